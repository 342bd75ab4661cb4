#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

class WidAddFile;

namespace Ui {
class WigOrderMsg;
}

// The order card at the head of the order detail page: what the client asked
// for, with the client, the price or package mark, the files, the
// supplements, the meeting address or contract facts and the badge of an
// order the lawyer holds. It never talks to the service.
class WigOrderMsg final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderMsg)

public:
    explicit WigOrderMsg(QWidget *parent);
    ~WigOrderMsg() override;

    // brief: the one-line form (first line of the request, no files).
    void setServiceDetail(const SelvardNet::ServiceDetail &detail, bool brief);
    void setOrderInfo(const SelvardNet::orderInfo &info, bool brief);

public slots:
    void OnImageFinish(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showContractRow(const SelvardNet::ServiceDetail &detail);

    Ui::WigOrderMsg *ui;
    WidAddFile *m_files;
    QString m_avatarUrl;
    // The brief form's line, elided again whenever its label changes width:
    // the card is filled before its dialog is laid out.
    QString m_briefLine;
    bool m_brief = false;
};
