/*
 * Builds a table of named functions, each of which makes the widget that owns a pop-up, shows it,
 * sends it the click or release that opens the pop-up, and returns the pop-up's widget. A caller
 * goes through all(), hands each function a unique_ptr, and receives the pop-up while that pointer
 * holds the owner. The pop-up is reached through its owner or the owner's delegate, so the owner
 * has to be kept until the caller is done with it. Records an owner needs are filled in by hand
 * before the click.
 */
#pragma once

#include "case/DlgManhourProgress.h"
#include "case/WigStageLinkInfo.h"
#include "contacts/DlgAtPerson.h"
#include "document/WigClassifiedCollectionCatalog.h"
#include "document/WigWebPageShare.h"
#include "home/DlgArticlesOfLaw.h"
#include "home/DlgSetArticleLaw.h"
#include "im/ChatListDelegate.h"
#include "im/ConvListDelegate.h"
#include "im/WigCommonReplyItem.h"
#include "im/WigMsgTaskManager.h"
#include "schedule/WidgetScheduleType.h"
#include "schedule/WigAddModifySchedule.h"
#include "team/DlgPrivacySetting.h"
#include "team/DlgUpdateMsgFlag.h"
#include "team/WigGroupChatDetail.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/WigRecordAddrEdit.h"
#include "workrecord/WigWorkRecordType.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

// The pop-ups the program opens where the pointer is, each as a user opens
// it: its owner is built and shown, and the control that opens it pressed.
// The pop-up is given back shown (or about to be).
namespace PopUpOpeners {

using Open = QWidget *(*)(std::unique_ptr<QWidget> &owner);

// One row of the table: a label that tells the pop-ups apart in messages, and the function that
// opens this one.
struct Opener
{
    const char *name;
    // A plain function pointer, so the lambdas in the table may capture nothing; what they need
    // they make themselves or take from the owner argument.
    Open open;
};

// Hands made to owner, which deletes whatever it held before, and shows it at its size hint but no
// smaller than 600 by 480: a hint of 300 by 700 becomes 600 by 700. The pointer returned is still
// owned by owner.
inline QWidget *shownOwner(std::unique_ptr<QWidget> &owner, QWidget *made)
{
    owner.reset(made);
    owner->resize(owner->sizeHint().expandedTo(QSize(600, 480)));
    owner->show();
    return owner.get();
}

// Sends a release with no press before it, two pixels in from the top left corner. It serves the
// frame and the label below, which are no buttons and so have no click() to call.
inline void releaseOn(QWidget *widget)
{
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

// Gives each i an id and a name of its own: 0 becomes u2000 and 候选人0, 19 becomes u2019 and 候选人19.
inline Network::LawyerInfo candidate(int i)
{
    Network::LawyerInfo info;
    info.allUserId = QStringLiteral("u%1").arg(2000 + i);
    info.realname = QStringLiteral("候选人%1").arg(i);
    return info;
}

// A right click on view as the user makes it: the view's own context-menu
// request, at the pointer.
inline void rightClickOn(QAbstractItemView *view)
{
    // The event carries the pointer's place twice, in the viewport's coordinates and in the
    // screen's. The pointer need not lie over the view, as the event is sent straight to it;
    // sendEvent returns after delivery, so the event can live on the stack.
    const QPoint at = view->viewport()->mapFromGlobal(QCursor::pos());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, QCursor::pos());
    QApplication::sendEvent(view, &event);
}

inline const std::vector<Opener> &all()
{
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid.
    static const std::vector<Opener> openers{
        {"隐私设置",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             // The typed pointer is kept beside owner because privacyDialog() is not part of
             // QWidget; it must not be deleted here.
             auto *page = new WigMsgTaskManager;
             shownOwner(owner, page);
             // Controls are found by their object names, and findChild gives null for a name that
             // matches nothing, so renaming a control in its form means changing it here too.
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
             // The link is filled before the panel is shown and its time frame released on, so the
             // pop-up opens over a link with ids and 5 hours.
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
             // Model and delegate are children of the list, so resetting owner frees all three.
             // One blank item is enough, as the click only needs a row to land on.
             auto *model = new QStandardItemModel(list);
             model->appendRow(new QStandardItem);
             list->setModel(model);
             auto *delegate = new ConvListDelegate(list);
             list->setItemDelegate(delegate);
             shownOwner(owner, list);
             // visualRect answers in the viewport's coordinates, which is why the click goes to
             // the viewport and not to the list.
             QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                               list->visualRect(model->index(0, 0)).center());
             return delegate->contextMenu();
         }},
        {"a chat message's menu",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *list = new QListView;
             auto *model = new QStandardItemModel(list);
             // A text message marked as one's own, stored under the role the delegate names for
             // its rows; the same info is needed again below to find where to click.
             modelInfo info;
             info.msgElem.elem_type = 0;
             info.msgElem.text_elem_content = QStringLiteral("合同已发");
             info.isSelf = true;
             auto *row = new QStandardItem;
             row->setData(QVariant::fromValue(info), ChatListDelegate::kRowRole);
             model->appendRow(row);
             list->setModel(model);
             auto *delegate = new ChatListDelegate(list);
             list->setItemDelegate(delegate);
             shownOwner(owner, list);
             // The delegate is asked which part of the row is active for this message, since the
             // middle of the row may lie outside it.
             const QRect bubble = delegate->activeRect(list->visualRect(model->index(0, 0)), info);
             QTest::mouseClick(list->viewport(), Qt::RightButton, {}, bubble.center());
             return delegate->contextMenu();
         }},
        {"a collection catalogue's menu",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *page = new WigClassifiedCollectionCatalog;
             shownOwner(owner, page);
             WebPageNet::WebpageShareCatalog catalog;
             catalog.id = QStringLiteral("c1");
             catalog.name = QStringLiteral("合同范本");
             // The slot is called directly with one catalogue, so the table has a row without any
             // answer from the service.
             page->slotGetWebpageShareCatalogList({catalog});
             auto *table = page->findChild<QTableView *>(QStringLiteral("tableView"));
             // Selected by hand, because the right click follows the pointer, which may not be
             // over this row.
             table->selectRow(0);
             rightClickOn(table);
             return page->contextMenu();
         }},
        {"the shared pages' menu",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *page = new WigWebPageShare;
             shownOwner(owner, page);
             // Unlike the catalogue above, no record is handed in and no row selected: the menu
             // wanted here is the one for blank space.
             rightClickOn(page->findChild<QTableView *>(QStringLiteral("tableView")));
             return page->blankMenu();
         }},
        {"新增工作记录's 类型",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *editor = new DlgAddWorkRecord(0, nullptr);
             shownOwner(owner, editor);
             // The name is matched letter for letter, so its odd spelling has to stay the same as
             // in the form.
             editor->findChild<QPushButton *>(QStringLiteral("pushButton_reocrdType"))->click();
             return editor->typePicker();
         }},
        {"a schedule's type",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *editor = new WigAddModifySchedule(nullptr);
             shownOwner(owner, editor);
             editor->findChild<QPushButton *>(QStringLiteral("pushButton_scheduleType"))->click();
             return editor->typePopUp();
         }},
        {"the daily article's settings",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *dialog = new DlgArticlesOfLaw(nullptr);
             shownOwner(owner, dialog);
             dialog->findChild<QPushButton *>(QStringLiteral("pushButton_artLawSet"))->click();
             // Found by its type among the dialog's children, so this works only while the
             // settings are built with the dialog as their parent; otherwise the result is null.
             return dialog->findChild<DlgSetArticleLaw *>();
         }},
        {"a reply's @ picker with 20 names",
         [](std::unique_ptr<QWidget> &owner) -> QWidget * {
             auto *composer = new WigCommonReplyItem(nullptr, false);
             QVector<Network::LawyerInfo> persons;
             for (int i = 0; i < 20; ++i)
                 persons.append(candidate(i));
             // The names are set before the button is pressed, so the picker opens with all
             // twenty, u2000 to u2019.
             composer->setAtPersons(false, persons);
             shownOwner(owner, composer);
             composer->findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
             return composer->atPersonPicker();
         }},
    };
    return openers;
}

} // namespace PopUpOpeners
