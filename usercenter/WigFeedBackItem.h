#pragma once

#include "network/net/UserFeedbackNet.h"

#include <QWidget>

#include <memory>

class WidAddFile;
class WigAdviserStarClass;

namespace Ui {
class WigFeedBackItem;
}

// One opinion of the public list: its author, types, text and attachments,
// how many agree, the handling result with its handler and time, and the
// author's rating. The viewer may agree once.
class WigFeedBackItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFeedBackItem)

public:
    explicit WigFeedBackItem(QWidget *parent);
    ~WigFeedBackItem() override;

    void setFeedBackInfo(const UserFeedbackNet::FeedBack &feedback);
    void setAgreed(bool agreed);
    // The last card of a page draws no separator below it.
    void setLastItem(bool last);

signals:
    // The viewer agreed with the opinion of this id.
    void signalWzt(QString id);

public slots:
    void setHeadPixmap(QString path);
    void setWorkPersonnelHeadPixmap(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The names are elided again to the room the card's new width leaves them.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showNames();

    std::unique_ptr<Ui::WigFeedBackItem> ui;
    WidAddFile *m_files = nullptr;
    WigAdviserStarClass *m_stars = nullptr;
    QString m_feedbackId;
    // The names the card shows, whole.
    QString m_author;
    QString m_office;
    QString m_worker;
    bool m_agreed = false;
};
