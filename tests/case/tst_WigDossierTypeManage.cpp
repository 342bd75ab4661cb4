/*
 * Drives the dossier-type editor and its rows as a user would, and checks the requests they send,
 * the tips they raise and the signal the editor emits on closing. A fake service started once
 * answers them; before each test its routes are reset to a fixed catalogue of two categories, the
 * first holding two types. The editor tests build their own dialog, wait in open() for that
 * catalogue to load, act on rows found by object name and then read back the recorded requests.
 * The shared m_editOk flag decides whether edits are accepted, so a test can switch to refusals
 * midway. The last test looks at a numbered entry widget by itself, outside the dialog.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/WigDossiderType.h"
#include "case/WigDossierTypeItem.h"
#include "case/WigDossierTypeItemEdit.h"
#include "case/WigDossierTypeManage.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using FakeRequest = FakeService::Request;
using FakeReply = FakeService::Reply;
using LawCaseEleDossierDefine::DossierTypeInfo;

namespace {

// Used both to register the routes and to look up recorded requests in sent(); the two must agree
// or the tests would see no traffic.
const QString kController = QStringLiteral("dossierController");

// Builds one catalogue entry as the service would send it. An empty parentId makes it a category,
// anything else a type below that category. The office is fixed to the one initTestCase gives the
// user.
QJsonObject type(const QString &id, const QString &parentId, const QString &name)
{
    return {{"parentId", parentId}, {"dossierTypeId", id}, {"name", name}, {"allOfficeId", "of1"}};
}

// Wraps the entries in a success envelope. An empty list still carries result true, so a category
// without types is a normal answer and not a failure.
FakeReply data(const QJsonArray &list)
{
    return FakeReply::json(
        QJsonDocument(QJsonObject{{"result", true}, {"data", list}}).toJson(QJsonDocument::Compact));
}

// Answers an edit or a delete. The msg texts differ from the tips the tests expect, so a tip that
// merely repeated the service's message would fail them.
FakeReply answer(bool ok)
{
    return FakeReply::json(ok ? R"({"result":true,"msg":"ok"})" : R"({"result":false,"msg":"no"})");
}

// Types text into the next input dialog and presses OK.
void answerInput(const QString &text)
{
    // Call this before the click that opens the dialog. The zero timer fires only when an event
    // loop runs, and by then that is the dialog's own modal loop, with the dialog as the active
    // modal widget.
    QTimer::singleShot(0, [text] {
        auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget());
        // A failed check here returns from the lambda only; the failure is recorded, but the
        // dialog stays open and unanswered.
        QVERIFY(input);
        input->findChild<QLineEdit *>("lineEdit")->setText(text);
        input->findChild<QPushButton *>("pushButton_Ok")->click();
    });
}

// Goes through the parser instead of filling the struct by hand, so the entry is read from the
// same JSON keys that the fake service sends.
DossierTypeInfo entry(const QString &id, const QString &parentId, const QString &name)
{
    return LawCaseEleDossierDefine::parseDossierTypeInfo(type(id, parentId, name));
}

} // namespace

// The catalogue editor, its category rows and dossier-type rows against a
// fake service, and the numbered entry of the dossier dialog's column.
class tst_WigDossierTypeManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingListsCollapsedCategories();
    void addingACategory();
    void closingReportsOnlyAfterAChange();
    void renameSendsOnReturnOnly_data();
    void renameSendsOnReturnOnly();
    void renamingBackIsSent();
    void deletingACategoryAtOnce();
    void dossierTypeRowRenamesAndDeletes();
    void arrowFoldsTheTypes();
    void typeEntryShowsNumberAndName();

private:
    // Returns the category rows in layout order, so index 0 is cat1 and index 1 is cat2. A layout
    // item without a widget gives null, which qobject_cast passes on as null, so spacers and
    // foreign widgets are skipped. Fetch the rows again after a reload, since the old ones are
    // deleted.
    static QList<WigDossiderType *> categories(WigDossierTypeManage &dialog)
    {
        QList<WigDossiderType *> list;
        auto *layout = dialog.findChild<QVBoxLayout *>("verticalLayout_list");
        for (int i = 0; i < layout->count(); ++i) {
            if (auto *row = qobject_cast<WigDossiderType *>(layout->itemAt(i)->widget()))
                list << row;
        }
        return list;
    }
    // The same walk one level down. Hidden widgets stay in their layout, so this finds the types
    // of a collapsed category too, which open() depends on.
    static QList<WigDossierTypeItemEdit *> types(WigDossiderType &category)
    {
        QList<WigDossierTypeItemEdit *> list;
        auto *layout = category.findChild<QVBoxLayout *>("verticalLayout");
        for (int i = 0; i < layout->count(); ++i) {
            if (auto *row = qobject_cast<WigDossierTypeItemEdit *>(layout->itemAt(i)->widget()))
                list << row;
        }
        return list;
    }
    // Shows the editor and waits until the rows of an earlier showing are
    // gone and both categories and their types are loaded again.
    void open(WigDossierTypeManage &dialog)
    {
        // Must be collected before show(), which replaces the rows. A QPointer turns null when its
        // row is deleted, so the wait below can see the deletion where a plain pointer would
        // dangle.
        QList<QPointer<WigDossiderType>> earlier;
        for (WigDossiderType *category : categories(dialog))
            earlier << category;
        dialog.show();
        dialog.activateWindow();
        // The check macros return from open() only. After a timeout here the calling test still
        // runs on, with whatever rows there are.
        QVERIFY(QTest::qWaitForWindowActive(&dialog, TestEnv::waitMs));
        // Without this wait the size checks below could be met by the rows of the earlier showing,
        // and the test would go on with rows that are about to be deleted.
        for (const QPointer<WigDossiderType> &category : qAsConst(earlier))
            QTRY_VERIFY(category.isNull());
        // The types come by a separate request for each category, so two category rows do not yet
        // mean loaded types. Only the first category's types are waited for; the request of the
        // second may still be on its way when open() returns.
        QTRY_COMPARE(categories(dialog).size(), 2);
        QTRY_COMPARE(types(*categories(dialog).at(0)).size(), 2);
    }
    // Gives the requests of one action recorded since the last clearRequests(). The result is a
    // copy and does not grow, so a wait has to call this again each time.
    QVector<FakeRequest> sent(const QString &actId) const
    {
        return m_service.requestsFor(kController, actId);
    }

    FakeService m_service;
    // Holds the disk cache and the download directory of the run, and is removed from disk with
    // the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Read by the editDossierType route at the moment it answers, so changing it affects the next
    // edit without registering the route again.
    bool m_editOk = true;
};

// Runs once. The user must be set before the first dialog opens, because the catalogue is asked
// for by office: the tests expect of1 in the first request.
void tst_WigDossierTypeManage::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.allOfficeId = QStringLiteral("of1");
    Global::instance()->setUserInfo(user);
}

// Runs before each test, so a delete route registered by one test, or a refusal left in m_editOk,
// does not reach the next.
void tst_WigDossierTypeManage::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_editOk = true;
    TipProbe::clearTip();
    m_service.onAction(kController, "getDossierType", [](const FakeRequest &request) {
        // An empty parent asks for the categories, cat1 has two types, and any other parent has
        // none. One showing therefore makes 1 + 2 = 3 requests.
        const QString parent = request.field("parentId");
        if (parent.isEmpty())
            return data({type("cat1", "", "诉讼卷宗"), type("cat2", "", "执行卷宗")});
        if (parent == "cat1")
            return data({type("dt1", "cat1", "起诉材料"), type("dt2", "cat1", "证据材料")});
        return data({});
    });
    m_service.onAction(kController, "editDossierType",
                       [this](const FakeRequest &) { return answer(m_editOk); });
    // Actions without a route of their own are answered with success, so side requests of the
    // widgets raise no failure in the tests.
    m_service.setFallback([](const FakeRequest &) { return answer(true); });
}

void tst_WigDossierTypeManage::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigDossierTypeManage::showingListsCollapsedCategories()
{
    WigDossierTypeManage dialog(nullptr);
    open(dialog);
    // One request for the categories and one for the types of each. open() does not wait for the
    // second category's types, so the third request has to be waited for here.
    QTRY_COMPARE(sent("getDossierType").size(), 3);
    const QVector<FakeRequest> asked = sent("getDossierType");
    // The userData header tells the two kinds of query apart. The category query is bound to come
    // first, because the others need the ids it returns.
    QCOMPARE(asked.at(0).header("userData"), QByteArray("parentType"));
    QCOMPARE(asked.at(0).field("allOfficeId"), QString("of1"));
    QStringList childTags, parents;
    for (int i = 1; i < asked.size(); ++i) {
        childTags << QString::fromUtf8(asked.at(i).header("userData"));
        parents << asked.at(i).field("parentId");
    }
    QCOMPARE(childTags, (QStringList{"childType", "childType"}));
    // The two categories ask side by side; their requests may arrive in either order.
    parents.sort();
    QCOMPARE(parents, (QStringList{"cat1", "cat2"}));
    // The types are loaded already, yet the rows start folded and their names cannot be typed into
    // until editing is switched on.
    for (WigDossiderType *category : categories(dialog)) {
        QVERIFY(!category->isExpanded());
        QVERIFY(!category->findChild<QFrame *>("frame")->isVisible());
        QVERIFY(!category->findChild<QLineEdit *>("lineEdit_dossierParentType_name")->isEnabled());
    }
    QCOMPARE(categories(dialog).at(1)->findChild<QLineEdit *>()->text(), QString("执行卷宗"));
    QCOMPARE(types(*categories(dialog).at(0)).at(1)->findChild<QLineEdit *>()->text(), QString("证据材料"));
}

void tst_WigDossierTypeManage::addingACategory()
{
    WigDossierTypeManage dialog(nullptr);
    open(dialog);
    // Drops the requests of the loading, so that the counts below begin at zero.
    m_service.clearRequests();

    answerInput("审计卷宗");
    dialog.findChild<QPushButton *>("pushButton")->click();
    QTRY_COMPARE(sent("editDossierType").size(), 1);
    const FakeRequest request = sent("editDossierType").at(0);
    // Comparing the whole list fixes the order of the fields as well as their names, so a field
    // added to the request has to be added here too.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "dossierTypeId", "allOfficeId",
                                                "parentId", "name", "clientFlag"}));
    // The empty id stands for a new entry and the empty parent for a category; a rename of cat1
    // differs from this by sending its id.
    QCOMPARE(request.field("dossierTypeId"), QString());
    QCOMPARE(request.field("parentId"), QString());
    QCOMPARE(request.field("name"), QString("审计卷宗"));
    QTRY_COMPARE(TipProbe::tipText(), QString("增加成功"));
    // The categories are asked for again (a category's late request for its own types may come in too).
    const auto categoriesAsked = [this] {
        const QVector<FakeRequest> asked = sent("getDossierType");
        return std::any_of(asked.cbegin(), asked.cend(), [](const FakeRequest &request) {
            return request.header("userData") == "parentType";
        });
    };
    QTRY_VERIFY(categoriesAsked());

    TipProbe::clearTip();
    m_editOk = false;
    answerInput("x");
    dialog.findChild<QPushButton *>("pushButton")->click();
    QTRY_COMPARE(TipProbe::tipText(), QString("增加失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
}

void tst_WigDossierTypeManage::closingReportsOnlyAfterAChange()
{
    WigDossierTypeManage dialog(nullptr);
    QSignalSpy refresh(&dialog, &WigDossierTypeManage::sigRefreshDossierType);
    open(dialog);
    dialog.close();
    QCOMPARE(refresh.count(), 0);

    // A rename alone reloads nothing here, yet the dossier dialog must hear of it.
    open(dialog);
    WigDossiderType *category = categories(dialog).at(0);
    // The name field is disabled until this slot is called, so the text and the Return key below
    // need it first.
    category->OnEditParentType();
    auto *edit = category->findChild<QLineEdit *>("lineEdit_dossierParentType_name");
    edit->setText("民事卷宗");
    QTest::keyClick(edit, Qt::Key_Return);
    // Waits until the service's answer has been handled; closing earlier could come before the
    // change is known.
    QTRY_COMPARE(TipProbe::tipText(), QString("修改成功"));
    dialog.close();
    QCOMPARE(refresh.count(), 1);

    // The next showing starts unchanged.
    open(dialog);
    dialog.close();
    // The spy counts over the dialog's whole life, so a count still at 1 means that this third
    // showing emitted nothing.
    QCOMPARE(refresh.count(), 1);
}

// The unchanged row repeats the name init gives cat1. The row where focus leaves uses a name that
// would be sent on Return, so only the missing key can hold the request back.
void tst_WigDossierTypeManage::renameSendsOnReturnOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pressReturn");
    QTest::addColumn<bool>("sends");
    QTest::newRow("new name") << "民事卷宗" << true << true;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("unchanged") << "诉讼卷宗" << true << false;
    QTest::newRow("focus left") << "民事卷宗" << false << false;
}

void tst_WigDossierTypeManage::renameSendsOnReturnOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, pressReturn);
    QFETCH(bool, sends);
    WigDossierTypeManage dialog(nullptr);
    open(dialog);
    m_service.clearRequests();
    WigDossiderType *category = categories(dialog).at(0);
    auto *edit = category->findChild<QLineEdit *>("lineEdit_dossierParentType_name");

    category->OnEditParentType();
    QCOMPARE(edit->property("status").toString(), QString("edit"));
    QVERIFY(edit->isEnabled());
    edit->setText(text);
    if (pressReturn) {
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        // What leaving the field by a click elsewhere sends.
        emit edit->editingFinished();
    }
    // A request that must not come cannot be waited for, so an unwanted one is given some time to
    // arrive before the count.
    TestEnv::settle(50);
    // Return ends the editing even when nothing is sent: with the empty text the field is
    // disabled, its status is normal and the count is 0. Losing the focus leaves the field in edit
    // mode.
    QCOMPARE(edit->isEnabled(), !pressReturn);
    QCOMPARE(edit->property("status").toString(), pressReturn ? QString("normal") : QString("edit"));
    QCOMPARE(sent("editDossierType").size(), sends ? 1 : 0);
    if (sends) {
        const FakeRequest request = sent("editDossierType").at(0);
        QCOMPARE(request.field("dossierTypeId"), QString("cat1"));
        QCOMPARE(request.field("parentId"), QString());
        QCOMPARE(request.field("name"), text);
    }
}

// Renames cat1 away and back again. The row has to compare with the last accepted name; compared
// with the name first loaded, the second rename would look unchanged and would not be sent.
void tst_WigDossierTypeManage::renamingBackIsSent()
{
    WigDossierTypeManage dialog(nullptr);
    open(dialog);
    WigDossiderType *category = categories(dialog).at(0);
    auto *edit = category->findChild<QLineEdit *>("lineEdit_dossierParentType_name");
    for (const QString &name : {QStringLiteral("民事卷宗"), QStringLiteral("诉讼卷宗")}) {
        category->OnEditParentType();
        edit->setText(name);
        // The requests are not cleared between the passes, so the count goes from 0 to 1 and then
        // from 1 to 2.
        const int before = sent("editDossierType").size();
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(sent("editDossierType").size(), before + 1);
        QCOMPARE(sent("editDossierType").last().field("name"), name);
        // The accepted name is stored only after the answer, and the next pass is compared with
        // it, so the loop must not go on earlier.
        QTRY_COMPARE(category->typeInfo().name, name);
    }
    QCOMPARE(sent("editDossierType").size(), 2);

    // A refused rename keeps the old name, so the same text goes again.
    m_editOk = false;
    category->OnEditParentType();
    edit->setText("刑事卷宗");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(TipProbe::tipText(), QString("修改失败"));
    QCOMPARE(category->typeInfo().name, QString("诉讼卷宗"));
}

// No dialog is answered in this test: the delete slot posts straight away, without a question that
// would block the call.
void tst_WigDossierTypeManage::deletingACategoryAtOnce()
{
    m_service.onAction(kController, "deleteDossierType", answer(true));
    WigDossierTypeManage dialog(nullptr);
    QSignalSpy refresh(&dialog, &WigDossierTypeManage::sigRefreshDossierType);
    open(dialog);
    m_service.clearRequests();

    categories(dialog).at(1)->OnDeleteParentType();
    QTRY_COMPARE(sent("deleteDossierType").size(), 1);
    const FakeRequest request = sent("deleteDossierType").at(0);
    // A delete names just the id; neither the name nor the parent is sent.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "dossierTypeId", "clientFlag"}));
    QCOMPARE(request.field("dossierTypeId"), QString("cat2"));
    QTRY_COMPARE(TipProbe::tipText(), QString("删除成功"));
    QTRY_VERIFY(!sent("getDossierType").isEmpty());
    dialog.close();
    QCOMPARE(refresh.count(), 1);

    TipProbe::clearTip();
    // Takes the place of the accepting route for the second half.
    m_service.onAction(kController, "deleteDossierType", answer(false));
    // The fake catalogue is fixed and still lists both categories after the delete, so open()
    // finds two again and index 1 is cat2 once more.
    open(dialog);
    categories(dialog).at(1)->OnDeleteParentType();
    QTRY_COMPARE(TipProbe::tipText(), QString("删除失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
}

void tst_WigDossierTypeManage::dossierTypeRowRenamesAndDeletes()
{
    m_service.onAction(kController, "deleteDossierType", answer(true));
    WigDossierTypeManage dialog(nullptr);
    QSignalSpy refresh(&dialog, &WigDossierTypeManage::sigRefreshDossierType);
    open(dialog);
    m_service.clearRequests();
    WigDossiderType *category = categories(dialog).at(0);
    // Unfolds the category, so that the type row is visible when its field is typed into.
    QTest::mouseClick(category->findChild<QLabel *>("label_legalDbType_icon"), Qt::LeftButton);
    // The pointer is used again for the delete after the rename, which works because a rename does
    // not rebuild the rows.
    WigDossierTypeItemEdit *second = types(*category).at(1);

    second->OnEditItem();
    auto *edit = second->findChild<QLineEdit *>("lineEdit_dossierTypeItem");
    edit->setText("证据清单");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(TipProbe::tipText(), QString("修改成功"));
    const FakeRequest rename = sent("editDossierType").at(0);
    QCOMPARE(rename.field("dossierTypeId"), QString("dt2"));
    // A type sends its category as the parent, where a category's own rename sends an empty one.
    QCOMPARE(rename.field("parentId"), QString("cat1"));
    QCOMPARE(rename.field("name"), QString("证据清单"));

    TipProbe::clearTip();
    second->OnDeleteItem();
    QTRY_COMPARE(TipProbe::tipText(), QString("删除成功"));
    QCOMPARE(sent("deleteDossierType").at(0).field("dossierTypeId"), QString("dt2"));
    QTRY_COMPARE(categories(dialog).size(), 2);
    dialog.close();
    // A rename and a delete were made, but the signal is sent once for the closing and not once
    // for each change.
    QCOMPARE(refresh.count(), 1);
}

void tst_WigDossierTypeManage::arrowFoldsTheTypes()
{
    WigDossierTypeManage dialog(nullptr);
    open(dialog);
    WigDossiderType *category = categories(dialog).at(0);
    auto *arrow = category->findChild<QLabel *>("label_legalDbType_icon");
    QTest::mouseClick(arrow, Qt::LeftButton);
    QVERIFY(category->isExpanded());
    QCOMPARE(arrow->property("dropDown").toBool(), true);
    QVERIFY(category->findChild<QFrame *>("frame")->isVisible());
    // The arrow reacts to either button: the right one folds what the left one unfolded.
    QTest::mouseClick(arrow, Qt::RightButton);
    QVERIFY(!category->isExpanded());
    QVERIFY(!category->findChild<QFrame *>("frame")->isVisible());
}

void tst_WigDossierTypeManage::typeEntryShowsNumberAndName()
{
    // The host on the stack owns the layout and the item, so both go with it at the end of the
    // test.
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *item = new WigDossierTypeItem(3, &host);
    item->setTypeInfo(entry("dt9", "cat1", "一个非常非常非常非常非常非常非常非常非常非常长的目录名称"));
    layout->addWidget(item);
    auto *label = item->findChild<QLabel *>("label_dossierType_name");
    const QString full = QStringLiteral("3、一个非常非常非常非常非常非常非常非常非常非常长的目录名称");
    // Before the first showing the label holds the number, the mark and the whole name, whatever
    // its width.
    QCOMPARE(label->text(), full);
    QCOMPARE(label->toolTip(), full);

    host.resize(120, 60);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host, TestEnv::waitMs));
    // The host has its narrow size by now, so showing the item again lets it fit the text to a
    // settled width. The shortened text is checked only after this.
    item->hide();
    item->show();
    QVERIFY(label->text() != full);
    // U+2026 is the ellipsis character that Qt puts where it cuts a text; the tooltip keeps the
    // full name.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QCOMPARE(label->toolTip(), full);

    QSignalSpy clicked(item, &WigDossierTypeItem::sigClicked);
    // Unlike the arrow of a category, an entry ignores the right button: no signal and no
    // selection.
    QTest::mouseClick(item, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!item->findChild<QFrame *>("frame_dossierTypeItem")->property("select").toBool());
    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(item->findChild<QFrame *>("frame_dossierTypeItem")->property("select").toBool());
}

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_WigDossierTypeManage)
#include "tst_WigDossierTypeManage.moc"
