#pragma once

#include "network/net/UserFeedbackNet.h"

#include <QWidget>

#include <memory>

class DlgAppraise;
class WidAddFile;
class WigMyAppraise;

namespace Ui {
class WigMyFeedBackItem;
}

// One of the user's own opinions: its types, text and attachments, every
// processing step, and once processed either "去评价" or the user's rating.
class WigMyFeedBackItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyFeedBackItem)

public:
    explicit WigMyFeedBackItem(QWidget *parent);
    ~WigMyFeedBackItem() override;

    void setFeedBackInfo(const UserFeedbackNet::FeedBack &feedback);
    // The last card of a page draws no separator below it.
    void setLastItem(bool last);

signals:
    void signalSendApprise(QString id, int score, QString content);
    // id: the handler's IM account.
    void signalChatWithWorker(QString id, QString name);

private slots:
    void on_pushButton_gotoAppraise_clicked();
    void slotSendApprise(int score, QString content);

private:
    std::unique_ptr<Ui::WigMyFeedBackItem> ui;
    WigMyAppraise *m_appraise = nullptr;
    WidAddFile *m_files = nullptr;
    QString m_feedbackId;
    // The rating dialog, made on the first press of the rating button.
    DlgAppraise *m_dialog = nullptr;
    UserFeedbackNet::WorkPersonnel m_worker;
};
