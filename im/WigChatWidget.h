#pragma once

#include "home/net/MessageNet.h"
#include "im/ChatModelInfo.h"
#include "im/VideoInfo.h"
#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QHash>
#include <QImage>
#include <QVector>
#include <QWidget>

#include <json/json.h>

#include <cstdint>
#include <ctime>
#include <memory>

class ChatListDelegate;
class ChatListModel;
class DlgEmojiPanel;
class FriendOption;
class IMServerObject;
class MessageOption;
class QTimer;
class ScreenCapture;
class SoundPlayer;
class VideoProbe;

namespace Ui {
class WigChatWidget;
}

// The chat pane of one conversation: its title bar, its history loaded page
// by page from the newest message backwards, and the input box from which
// texts with inline emoji, pictures, files, videos and screenshots are sent.
// A message, sent or received, shows only once the IM library has it.
class WigChatWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigChatWidget)

public:
    // bTask: the pane belongs to a task group and offers the edit button.
    explicit WigChatWidget(QWidget *parent = nullptr, bool bTask = false);
    ~WigChatWidget() override;

    void setConvInfo(const ImServerDefine::ConvInfo &conv);
    void setConvName(const QString &name);
    // "normal" beside a list; any other mode ("singalC2C", "singalGroup")
    // centres the title and shows the return button.
    void setFlag(const QString &flag);
    ImServerDefine::ConvInfo convInfo() const;
    void appendMessage(const ImServerDefine::MsgC2CMsg &msg);

    // Replaces the screen capture used by the screenshot button; the pane
    // takes ownership.
    void setScreenCapture(ScreenCapture *capture);

    // A video whose length or cover is still unknown after this long is
    // sent as a file.
    static constexpr int kVideoProbeTimeoutMs = 10000;

signals:
    void signalChatWidgetInfo();
    void signalEditInfo(QString id);
    void signalFanhui();
    void signalUpdateConv(QString conv_id);

public slots:
    // Shows the newest row when the view was at the bottom; rows measure
    // themselves when inserted or changed.
    void OnUpdateUi();

private slots:
    void on_pushButton_send_clicked();
    void on_pushButton_emoji_clicked();
    void on_pushButton_chatAddFile_clicked();
    void on_pushButton_screen_clicked();
    void on_pushButton_fanhui_clicked();
    void on_pushButton_chatPersons_clicked();
    void on_pushButton_chatEdit_clicked();

    void slotGetConvMsgList(QVector<ImServerDefine::MsgC2CMsg> msgs, Json::Value last);
    void OnSendMsgSuccessRet(ImServerDefine::MsgC2CMsg msg);
    void OnMsgDeleteRet(QString conv_id, uint64_t message_unique_id);
    void slotRevokeMsg(ImServerDefine::RevokeInfo info);
    void slotRecvNewC2CMsg(ImServerDefine::MsgC2CMsg msg, time_t time, QString sender);
    void slotGetTeamDetailReply(FriendNet::GroupDetailInfo info);

    void OnClickCustomDetails(modelInfo info);
    void OnGetModuleStatus(bool ret, MessageNet::ModuleStatusInfo info);
    void OnClickImage(QString path);
    void OnClickSound(modelInfo info);
    void OnRevokeMsg(uint64_t msgId);
    void OnDeleteMsg(uint64_t msgId);
    void OnMoreMsg();
    void OnRangeChanged(int min, int max);
    void saveScrollPosition(int value);
    void OnRowsInserted(const QModelIndex &parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void OnRowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void OnTimeOut();
    // The player reached the end of the sound (or could not play it): the
    // row stops its animation.
    void OnMediaStatusChanged();

    void OnSelectEmoji(QString emojiPath);
    void OnDurationChanged(qint64 durationMs);
    void OnCoverImage(QImage img);
    void OnProbeFailed();
    void slotProcessReadResult(int exitCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ImServerDefine::MsgC2CMsg newMessage(const ImServerDefine::MsgElemInfo &elem) const;
    void send(const ImServerDefine::MsgElemInfo &elem);
    void sendImage(const QString &path);
    void sendFile(const QString &path);
    void sendVideo(const VideoInfo &info);
    void startVideoProbe(const QString &path);
    // Sends the probed video once its length and cover are known.
    void finishVideoProbe();
    void stopVideoProbe();
    QString textOfInput() const;
    void reportReadIfShown();
    bool isAtBottom() const;
    int heightOfRows(int first, int last) const;
    // Asks whether the item of a card may still be opened.
    void askModuleStatus(const QString &moduleId, const QString &module);

    Ui::WigChatWidget *ui;
    IMServerObject *m_imObject;
    FriendOption *m_friendOption;
    MessageOption *m_messageOption;
    ChatListModel *m_model;
    ChatListDelegate *m_delegate;

    ImServerDefine::ConvInfo m_conv;
    QVector<ImServerDefine::MsgC2CMsg> m_msgs;
    Json::Value m_lastMsg;
    int m_savedScrollValue = 0;
    int m_savedScrollMax = 0;
    bool m_readReportPending = false;

    // Made on the first voice message played.
    std::unique_ptr<SoundPlayer> m_soundPlayer;
    QTimer *m_soundTimer = nullptr;
    uint64_t m_soundMsgId = 0;

    DlgEmojiPanel *m_emojiPanel = nullptr;

    // Made on the first video chosen.
    std::unique_ptr<VideoProbe> m_probe;
    QTimer *m_probeTimer;
    QString m_probeVideoPath;
    int m_probeSeconds = -1;
    QString m_probeCoverPath;

    ScreenCapture *m_screenCapture = nullptr;

    // The case tab and the messages page to open, per item asked about, so
    // that two cards clicked in a row each open their own.
    QHash<QString, int> m_caseTabs;
    QHash<QString, int> m_taskPages;
};
