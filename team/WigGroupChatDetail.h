#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"
#include "team/net/FriendNet.h"

#include <memory>

class DlgAddPerson;
class DlgModifyGroupAffiche;
class DlgUpdateMsgFlag;
class FriendOption;
class GroupMemberGrid;
class IMServerObject;
class RowWidgetView;
class WidAddFile;

namespace Ui {
class WigGroupChatDetail;
}

// The settings panel of one chat group, team, case group or task group:
// avatar, name (the owner renames it), members (changed through the people
// picker), notice (the owner edits it), the user's message option and the
// shared files; it sends a message to the group, and dissolves it (owner) or
// leaves it (member). Owners keep one panel: showGroup loads a group by its
// IM identifier, then the owner shows the panel; the fields fill when the
// service answers.
class WigGroupChatDetail final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigGroupChatDetail)

public:
    explicit WigGroupChatDetail(QWidget *parent);
    ~WigGroupChatDetail() override;

    void showGroup(const QString &groupId);

    FriendNet::FriendGroup teamInfo() const { return m_teamInfo; }
    QString msgFlag() const { return m_msgFlag; }
    bool isOwner() const { return m_isOwner; }
    DlgAddPerson *personPicker() const { return m_picker; }
    DlgModifyGroupAffiche *noticeDialog() const { return m_notice; }
    DlgUpdateMsgFlag *msgFlagPopup() const { return m_msgFlagPopup; }
    WidAddFile *fileList() const { return m_files; }
    // The member grid: each row a row of tiles.
    RowWidgetView *memberView() const { return m_memberView; }

signals:
    void signalUpdateGroup();
    void signalRenameGroup(QString groupId, QString name);
    void signalUpdateMsgFlag(QString groupId, QString falg);
    void signalSendMsg(QString id, QString name, int convType);

public slots:
    void setHeadPixmap(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_groupAddFile_clicked();
    void on_pushButton_groupChatAddPerson_clicked();
    void on_pushButton_quitFroupChat_clicked();
    void slotGetTeamDetailReply(FriendNet::GroupDetailInfo info);
    void slotUpdateTeamNameReply(bool result);
    void slotUpdateTeamNoticeReply(bool result);
    void OnUpdateTeamMemberReply(bool result);
    void slotUpdateTeamFile(bool res);
    void slotUpdateMsgFlag(bool result);
    void slotDeleteTeamGroupReply(bool result);
    void slotQuitTeamGroupReply(bool result);
    void slotChangeAffiche(QString groupAffiche);
    void slotAddPerson(QVector<Network::LawyerInfo> person);
    void slotMsgFlag(QString msgFlag);
    // The conversation of a dissolved group is gone; the conversation list
    // was told of the group's end when the deletion was asked, so the answer
    // needs nothing more.
    void OnDeleteConvReply(QString convId);

private:
    // Empties every field and forgets the loaded group, then asks for the
    // remembered one again.
    void clearPanel();
    void reload();
    void fillPanel();
    void finishRename();
    // A group is loaded and may be changed.
    bool hasGroup() const;
    QString currentUserId() const;

    std::unique_ptr<Ui::WigGroupChatDetail> ui;
    FriendOption *m_option;
    IMServerObject *m_imObject;
    WidAddFile *m_files;
    RowWidgetView *m_memberView;
    GroupMemberGrid *m_members;
    DlgModifyGroupAffiche *m_notice;
    DlgAddPerson *m_picker;
    DlgUpdateMsgFlag *m_msgFlagPopup;

    FriendNet::FriendGroup m_teamInfo;
    QString m_msgFlag;
    bool m_isOwner = false;
    QString m_groupId;
    // What was sent last, and for which group, until the service answers.
    QString m_pendingName;
    QString m_pendingNameGroupId;
    QString m_pendingNotice;
    QString m_pendingNoticeGroupId;
    QString m_pendingMsgFlag;
    QString m_pendingMsgFlagGroupId;
    QString m_leavingGroupId;
    static constexpr int kColumns = 5;
};
