#pragma once

#include "case/DlgManhourProgress.h"
#include "case/WigStageLinkInfo.h"
#include "contacts/DlgAtPerson.h"
#include "im/ConvListDelegate.h"
#include "im/WigCommonReplyItem.h"
#include "im/WigMsgTaskManager.h"
#include "team/DlgPrivacySetting.h"
#include "team/DlgUpdateMsgFlag.h"
#include "team/WigGroupChatDetail.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/WigRecordAddrEdit.h"

#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <vector>

// The pop-ups the program opens where the pointer is, each as a user opens
// it: its owner is built and shown, and the control that opens it pressed.
// The pop-up is given back shown (or about to be).
namespace PopUpOpeners {

using Open = QWidget *(*)(std::unique_ptr<QWidget> &owner);

struct Opener
{
    const char *name;
    Open open;
};

inline QWidget *shownOwner(std::unique_ptr<QWidget> &owner, QWidget *made)
{
    owner.reset(made);
    owner->resize(owner->sizeHint().expandedTo(QSize(600, 480)));
    owner->show();
    return owner.get();
}

inline void releaseOn(QWidget *widget)
{
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

inline Network::LawyerInfo candidate(int i)
{
    Network::LawyerInfo info;
    info.allUserId = QStringLiteral("u%1").arg(2000 + i);
    info.realname = QStringLiteral("候选人%1").arg(i);
    return info;
}

inline const std::vector<Opener> &all()
{
    static const std::vector<Opener> openers{
        {"隐私设置",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *page = new WigMsgTaskManager;
             shownOwner(owner, page);
             page->findChild<QPushButton *>(QStringLiteral("pushButton_privacySet"))->click();
             return page->privacyDialog();
         }},
        {"新增工作记录's 地点",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *editor = new DlgAddWorkRecord(0, nullptr);
             shownOwner(owner, editor);
             editor->findChild<QPushButton *>(QStringLiteral("pushButton_recordAddr"))->click();
             return editor->placePicker();
         }},
        {"a stage link's hours",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *panel = new WigStageLinkInfo(nullptr);
             LawCaseNet::CaseStageLinkDetail detail;
             detail.stageLinkBean.stageLinkId = QStringLiteral("l1");
             detail.stageLinkBean.lawCaseId = QStringLiteral("c1");
             detail.stageLinkBean.hours = 5;
             detail.authority = 1;
             panel->setLinkDetail(detail);
             shownOwner(owner, panel);
             releaseOn(panel->findChild<QFrame *>(QStringLiteral("frame_caseTime")));
             return panel->manhourPopup();
         }},
        {"a group's message setting",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *panel = new WigGroupChatDetail(nullptr);
             shownOwner(owner, panel);
             releaseOn(panel->findChild<QLabel *>(QStringLiteral("label_groupNoNoticeText")));
             return panel->msgFlagPopup();
         }},
        // Right-clicked where the pointer is, as the chat lists' menus are.
        {"a conversation's menu",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *list = new QListView;
             auto *model = new QStandardItemModel(list);
             model->appendRow(new QStandardItem);
             list->setModel(model);
             auto *delegate = new ConvListDelegate(list);
             list->setItemDelegate(delegate);
             shownOwner(owner, list);
             QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                               list->visualRect(model->index(0, 0)).center());
             return delegate->contextMenu();
         }},
        {"a reply's @ picker with 20 names",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *composer = new WigCommonReplyItem(nullptr, false);
             QVector<Network::LawyerInfo> persons;
             for (int i = 0; i < 20; ++i)
                 persons.append(candidate(i));
             composer->setAtPersons(false, persons);
             shownOwner(owner, composer);
             composer->findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
             return composer->atPersonPicker();
         }},
    };
    return openers;
}

} // namespace PopUpOpeners
