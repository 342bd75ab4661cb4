#pragma once

#include "common/RequestGeneration.h"
#include "marketplace/net/SelvardNet.h"
#include "network/net/ImServerDefine.h"
#include "network/net/NetworkDefine.h"

#include <QString>
#include <QVector>
#include <QWidget>

class DlgClientFile;
class IMServerObject;
class SelvardOrderOption;
class WigEditAppraiseItem;
class WigOrderResultArea;
class WigOrderWorkArea;
class WigSelvardSquareItem;
class WigSingalChat;

namespace Ui {
class WigOrderflow;
}

// The page on which the lawyer carries out a contract order he holds: the
// order card, the work area with the order's stage links, the result area
// (reachable once every stage link is finished), the files the client sent
// and a chat with the client, each with a dot for what is new. One page
// serves every such order in turn.
class WigOrderflow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderflow)

public:
    explicit WigOrderflow(QWidget *parent);
    ~WigOrderflow() override;

    void setOrderInfo(const SelvardNet::orderInfo &info);
    SelvardNet::orderInfo orderInfo() const { return m_info; }

signals:
    void signalReturn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotFanui();
    void on_pushButton_orderChat_clicked();
    void on_toolButton_workArea_clicked();
    void on_toolButton_resultArea_clicked();
    void on_pushButton_clientFile_clicked();
    void OnGotoResultArea();
    void on_pushButton_Evaluated_clicked();
    void slotGetReceiveFileList(bool result, const QVector<Network::CaseFile> &files);
    void slotGetConvList(const QVector<ImServerDefine::ConvInfo> &list);
    void slotUpdateOrderMsg(const QString &id);
    void slotUpdateChatMsg(const ImServerDefine::MsgC2CMsg &msg, bool flag);

private:
    Ui::WigOrderflow *ui;
    WigSelvardSquareItem *m_card;
    WigOrderWorkArea *m_workArea;
    WigOrderResultArea *m_resultArea;
    WigSingalChat *m_chat;
    DlgClientFile *m_clientFiles;
    WigEditAppraiseItem *m_appraisal;
    SelvardOrderOption *m_option;
    IMServerObject *m_im;
    SelvardNet::orderInfo m_info;
    QString m_lawCaseId;
    QVector<Network::CaseFile> m_receivedFiles;
    // Answers about an earlier order leave this one's dot alone.
    RequestGeneration m_receiveGeneration;
};
