/*
 * Exercises the article-type widgets through their real child controls, looked up by object name,
 * while their requests go to a local fake service. A tree test usually scripts the reply with
 * answer(), fills a fresh group from mainType(), starts its signal spies and only then acts as the
 * user would. It next waits for a tip, signal or request, and compares what was sent with what the
 * widget now shows. The service and the last tip are shared by the whole run, so init() empties
 * both before each test and data row. The two chooser tests send nothing and look only at layout,
 * checked ids and one signal.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "document/WigArticleType.h"
#include "document/WigArticleTypeItem.h"
#include "document/WigSelectArticleType.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Replies are registered and requests looked up under this same name, so both sides stay in step.
const QString kController = QStringLiteral("legalDatabaseController");

// Builds the fixture that the expected ids rely on: mainType(3) gives m1 in database ld1 with
// children c1, c2 and c3, each naming m1 as its parent. With 0 the child list stays empty.
LegalDatabaseNet::LegalDatabaseTypeInfo mainType(int children, const QString &longName = QString())
{
    LegalDatabaseNet::LegalDatabaseTypeInfo info;
    info.legalDatabaseId = QStringLiteral("ld1");
    info.legalDatabaseTypeId = QStringLiteral("m1");
    info.name = QStringLiteral("劳动合同");
    for (int i = 1; i <= children; ++i) {
        LegalDatabaseNet::LegalDatabaseSubTypeInfo child;
        child.legalDatabaseId = info.legalDatabaseId;
        child.legalDatabaseTypeId = QStringLiteral("c%1").arg(i);
        child.parentTypeId = info.legalDatabaseTypeId;
        // The conditional binds looser than the &&, so only the last child takes longName, and
        // only if one is given. mainType(4, longName) keeps 子类型1 to 子类型3 and gives the long name
        // to c4.
        child.name = i == children && !longName.isEmpty() ? longName : QStringLiteral("子类型%1").arg(i);
        info.typeList.append(child);
    }
    return info;
}

// The search goes through the whole object tree below the group. A row counts for as long as it is
// still in that tree, which matters after a deletion.
QList<WigArticleTypeItem *> childRows(const WigArticleType &group)
{
    return group.findChildren<WigArticleTypeItem *>();
}

// The widget's own context menu entry, as a right click would offer it.
void triggerMenu(QWidget *owner, const QString &text)
{
    // Rows lie inside the group and have menus of their own, so a recursive search from the group
    // could return a row's menu instead.
    auto *menu = owner->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    // A failed check in a helper returns from the helper only; the calling test goes on to its
    // next line.
    QVERIFY(menu);
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            // Triggering the action runs its handler without the menu ever being open.
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no menu entry ") + text));
}

// Sends the release alone, with no press before it, so the widgets under test have to react to the
// release event. The point lies just inside the top left corner.
void leftRelease(QWidget *widget)
{
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// Types a new name into an edit opened by "编辑" and ends it with Return.
void finishRename(QLineEdit *edit, const QString &text)
{
    // The name field is disabled at rest, so the 编辑 entry has to be triggered before this helper
    // is called.
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->property("status").toString(), QString("edit"));
    // Replaces the whole old name, so an empty text stands for a user who cleared the field.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// The article-type tree of a legal database (a main type with its child
// rows) and the type chooser of the article editor, against a fake service:
// selection, folding, adding, renaming and deleting types and the tips and
// reloads that follow.
class tst_ArticleTypes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order, with initTestCase once at the start, init before each
    // test and data row, and cleanupTestCase at the end. A slot ending in _data supplies the rows
    // for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstChildIsSelectedAndClicksMoveTheSelection();
    void arrowFoldsAndSelectsTheMainType();
    void mainTypeWithoutChildrenShowsAnOpenEmptyGroup();
    void addingAChildType_data();
    void addingAChildType();
    void cancelledAddSendsNothing();
    void renamingTheMainType_data();
    void renamingTheMainType();
    void renamingAChildType_data();
    void renamingAChildType();
    void deletingAChildType_data();
    void deletingAChildType();
    void deletingTheMainType_data();
    void deletingTheMainType();
    void chooserLaysOutAndReportsCheckedTypes();
    void chooserRadioStandsAlone();

private:
    void answer(const QString &actId, bool result);

    FakeService m_service;
    // Holds the network disk cache during the run and removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Created in initTestCase, not with the object, and kept until the test object goes.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_ArticleTypes::initTestCase()
{
    registerMetaTypes();
    // The service is started before the application is pointed at it. If this check fails, Qt Test
    // skips the tests.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    // Requests carry an allUserId field, so a signed-in user is set up once for all tests.
    user.allUserId = QStringLiteral("u7");
    Global::instance()->setUserInfo(user);
}

// Tests take the first recorded request or expect a count of 0, which works only with an empty
// record. Clearing the tip keeps a wait from succeeding at once on the same text left by the row
// before.
void tst_ArticleTypes::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    TipProbe::clearTip();
}

void tst_ArticleTypes::cleanupTestCase()
{
    m_service.stop();
}

// Replies are keyed by action id. Adding and renaming both go through updateLegalDatabaseType, so
// one call covers either; deleting needs deleteLegalDatabaseType.
void tst_ArticleTypes::answer(const QString &actId, bool result)
{
    m_service.onAction(kController, actId,
                       FakeService::Reply::json(result ? R"({"result":true})" : R"({"result":false})"));
}

void tst_ArticleTypes::firstChildIsSelectedAndClicksMoveTheSelection()
{
    WigArticleType group(nullptr);
    // With true as the second argument the group starts with its first child selected; the test
    // without children passes false and finds the main row unchecked.
    group.setTypeInfo(mainType(3), true);
    group.show();
    auto *frame = group.findChild<QFrame *>("frame_legalDbType");
    const QList<WigArticleTypeItem *> rows = childRows(group);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(group.findChild<QLineEdit *>("lineEdit_legalDbType_name")->text(), QString("劳动合同"));
    QCOMPARE(group.findChild<QLineEdit *>("lineEdit_legalDbType_name")->toolTip(), QString("劳动合同"));
    QVERIFY(rows.at(0)->isSelected());
    QVERIFY(!rows.at(1)->isSelected());
    // The main row's checked look is on although a child is the selected one, so it marks the
    // group that holds the selection, not the main type alone.
    QCOMPARE(frame->property("checked").toBool(), true);
    QCOMPARE(rows.at(1)->findChild<QLineEdit *>()->text(), QString("子类型2"));

    // A click on the second child's name falls through the disabled field to its row.
    QSignalSpy clicked(&group, &WigArticleType::SigItemClicked);
    auto *name = rows.at(1)->findChild<QLineEdit *>("lineEdit_legalDbChildType_name");
    QVERIFY(!name->isEnabled());
    leftRelease(name);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toString(), QString("c2"));
    QVERIFY(!rows.at(0)->isSelected());
    QVERIFY(rows.at(1)->isSelected());
    QCOMPARE(rows.at(1)->findChild<QFrame *>("frame_articleTypeItem")->property("select").toBool(), true);
    QCOMPARE(rows.at(1)->findChild<QLabel *>("label_legalDbChildType_icon")->property("select").toBool(),
             true);
    // The name field's status is one of three texts in these tests: normal at rest, select in a
    // selected row and edit during a rename.
    QCOMPARE(name->property("status").toString(), QString("select"));
    QCOMPARE(rows.at(0)->findChild<QLineEdit *>()->property("status").toString(), QString("normal"));

    group.clearSelection();
    QCOMPARE(frame->property("checked").toBool(), false);
    for (WigArticleTypeItem *row : rows)
        QVERIFY(!row->isSelected());

    // A right click on the main row opens its menu and selects nothing.
    QTest::mouseRelease(frame, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    // Still the single entry from the child click, so neither clearSelection() nor the right
    // release has emitted the signal.
    QCOMPARE(clicked.size(), 1);
    auto *menu = group.findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    // Polled, because the menu may become visible only after the event loop has run.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QString("编辑"));
    QCOMPARE(menu->actions().at(1)->text(), QString("删除"));
    // An open popup takes the application's mouse and key input, so it is closed before the next
    // test.
    menu->hide();
}

void tst_ArticleTypes::arrowFoldsAndSelectsTheMainType()
{
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(2), true);
    // isVisible() is true only when the ancestors are shown too, so the folding checks need the
    // group on screen.
    group.show();
    auto *arrow = group.findChild<QLabel *>("label_legalDbType_icon");
    auto *children = group.findChild<QFrame *>("frame");
    QCOMPARE(arrow->property("dropDown").toBool(), true);
    QVERIFY(children->isVisible());

    QSignalSpy clicked(&group, &WigArticleType::SigItemClicked);
    // One release on the arrow does two things: it folds the children away and moves the selection
    // from c1 to m1.
    leftRelease(arrow);
    QCOMPARE(arrow->property("dropDown").toBool(), false);
    QVERIFY(!group.isExpanded());
    QVERIFY(!children->isVisible());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toString(), QString("m1"));
    for (WigArticleTypeItem *row : childRows(group))
        QVERIFY(!row->isSelected());
    QCOMPARE(group.findChild<QFrame *>("frame_legalDbType")->property("checked").toBool(), true);

    leftRelease(arrow);
    QCOMPARE(arrow->property("dropDown").toBool(), true);
    QVERIFY(children->isVisible());
    // Unfolding reports m1 a second time although it was already the selected type, so a receiver
    // has to cope with repeats.
    QCOMPARE(clicked.size(), 2);
}

void tst_ArticleTypes::mainTypeWithoutChildrenShowsAnOpenEmptyGroup()
{
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(0), false);
    group.show();
    QVERIFY(childRows(group).isEmpty());
    // An empty group still counts as open: the child area stays visible with no rows in it.
    QVERIFY(group.findChild<QFrame *>("frame")->isVisible());
    QCOMPARE(group.findChild<QFrame *>("frame_legalDbType")->property("checked").toBool(), false);

    QSignalSpy clicked(&group, &WigArticleType::SigItemClicked);
    // The release goes to the main row itself here, which selects m1 just as the arrow does.
    leftRelease(group.findChild<QFrame *>("frame_legalDbType"));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toString(), QString("m1"));
}

void tst_ArticleTypes::addingAChildType_data()
{
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("refreshes");
    // Qt Test turns a plain literal into a QString when the column has that type.
    QTest::newRow("accepted") << true << "添加成功" << 1;
    QTest::newRow("refused") << false << "添加失败" << 0;
}

void tst_ArticleTypes::addingAChildType()
{
    QFETCH(bool, result);
    QFETCH(QString, tip);
    QFETCH(int, refreshes);
    // The reply must be in place before the click, since the request goes out as soon as the
    // dialog is accepted.
    answer("updateLegalDatabaseType", result);
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(1), true);
    group.show();
    QSignalSpy refresh(&group, &WigArticleType::SigRefreshLegalDatabaseType);

    // The click below does not return while the modal dialog is open. The timer is therefore armed
    // first and fires inside the dialog's own event loop, where it fills in the name and presses
    // OK.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<InputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>("lineEdit");
        QCOMPARE(edit->placeholderText(), QString("请输入类型名称"));
        edit->setText(QStringLiteral("加班工资"));
        dialog->findChild<QPushButton *>("pushButton_Ok")->click();
    });
    group.findChild<QPushButton *>("pushButton_legalDbType_add")->click();
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    // Compared without waiting, so the refresh signal must be out by the time the tip is seen. In
    // the refused row this confirms that the tree is not reloaded.
    QCOMPARE(refresh.size(), refreshes);
    const FakeService::Request sent = m_service.requestsFor(kController, "updateLegalDatabaseType").first();
    // Comparing lists also fixes the order of the form fields, not just their presence.
    QCOMPARE(sent.fieldNames(),
             (QStringList{"urlId", "actId", "legalDatabaseId", "allUserId", "legalDatabaseTypeId", "name",
                          "introduce", "parentTypeId", "clientFlag"}));
    QCOMPARE(sent.field("legalDatabaseId"), QString("ld1"));
    // An empty type id with parent m1 marks a new child. A renamed child sends c1 with parent m1,
    // and a renamed main type sends m1 with an empty parent.
    QCOMPARE(sent.field("legalDatabaseTypeId"), QString());
    QCOMPARE(sent.field("name"), QString("加班工资"));
    QCOMPARE(sent.field("parentTypeId"), QString("m1"));
    // The header goes with the action: the deletion test expects 6 in the same place.
    QCOMPARE(sent.header("actionId"), QByteArray("5"));
}

// No reply is scripted, since a cancelled dialog must not lead to a request at all.
void tst_ArticleTypes::cancelledAddSendsNothing()
{
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(1), true);
    group.show();
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<InputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>("pushButton_cancle")->click();
    });
    group.findChild<QPushButton *>("pushButton_legalDbType_add")->click();
    QVERIFY(!QApplication::activeModalWidget());
    // A request sent late would otherwise arrive after the count and go unnoticed.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
}

void tst_ArticleTypes::renamingTheMainType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("shown");
    // Renaming the main type asks for a reload once it is accepted; the child version of this
    // table has no such column because a child rename never does.
    QTest::addColumn<int>("refreshes");
    QTest::newRow("accepted") << "劳动争议" << true << true << "修改成功"
                              << "劳动争议" << 1;
    QTest::newRow("refused") << "劳动争议" << false << true << "修改失败"
                             << "劳动合同" << 0;
    // Nothing is sent in this row or the next, so their result and tip values are never used.
    QTest::newRow("unchanged") << "劳动合同" << true << false << ""
                               << "劳动合同" << 0;
    QTest::newRow("emptied") << "" << true << false << ""
                             << "劳动合同" << 0;
}

void tst_ArticleTypes::renamingTheMainType()
{
    QFETCH(QString, typed);
    QFETCH(bool, result);
    QFETCH(bool, sent);
    QFETCH(QString, tip);
    QFETCH(QString, shown);
    QFETCH(int, refreshes);
    answer("updateLegalDatabaseType", result);
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(1), true);
    group.show();
    // Qt gives keyboard focus only within the active window, and the rename is ended from the
    // keyboard.
    QApplication::setActiveWindow(&group);
    QSignalSpy refresh(&group, &WigArticleType::SigRefreshLegalDatabaseType);
    auto *edit = group.findChild<QLineEdit *>("lineEdit_legalDbType_name");

    triggerMenu(&group, "编辑");
    finishRename(edit, typed);
    // Even in a checked group the main name returns to normal, unlike a selected child's name.
    QCOMPARE(edit->property("status").toString(), QString("normal"));
    QVERIFY(!edit->isEnabled());
    if (sent) {
        QTRY_COMPARE(TipProbe::lastTip(), tip);
        const auto requests = m_service.requestsFor(kController, "updateLegalDatabaseType");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().field("legalDatabaseTypeId"), QString("m1"));
        QCOMPARE(requests.first().field("name"), typed);
        QCOMPARE(requests.first().field("parentTypeId"), QString());
    } else {
        TestEnv::settle(50);
        QCOMPARE(m_service.requestCount(), 0);
    }
    // By now the reply has been handled. In the refused row the field held 劳动争议 while the request
    // ran and must be back at 劳动合同.
    QCOMPARE(edit->text(), shown);
    QCOMPARE(refresh.size(), refreshes);
}

void tst_ArticleTypes::renamingAChildType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("shown");
    QTest::newRow("accepted") << "违法解除" << true << true << "修改成功"
                              << "违法解除";
    QTest::newRow("refused") << "违法解除" << false << true << "修改失败"
                             << "子类型1";
    QTest::newRow("unchanged") << "子类型1" << true << false << ""
                               << "子类型1";
    // Two spaces, so a name made of blanks has to be treated like an empty one and dropped without
    // a request.
    QTest::newRow("blank") << "  " << true << false << ""
                           << "子类型1";
}

void tst_ArticleTypes::renamingAChildType()
{
    QFETCH(QString, typed);
    QFETCH(bool, result);
    QFETCH(bool, sent);
    QFETCH(QString, tip);
    QFETCH(QString, shown);
    answer("updateLegalDatabaseType", result);
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(2), true);
    group.show();
    QApplication::setActiveWindow(&group);
    QSignalSpy refresh(&group, &WigArticleType::SigRefreshLegalDatabaseType);
    // This is c1, which setTypeInfo() has selected; the status check after the rename depends on
    // that.
    WigArticleTypeItem *row = childRows(group).first();
    auto *edit = row->findChild<QLineEdit *>("lineEdit_legalDbChildType_name");

    triggerMenu(row, "编辑");
    finishRename(edit, typed);
    // The row was selected, so its name goes back to the selected look.
    QCOMPARE(edit->property("status").toString(), QString("select"));
    QVERIFY(!edit->isEnabled());
    if (sent) {
        QTRY_COMPARE(TipProbe::lastTip(), tip);
        const FakeService::Request request =
            m_service.requestsFor(kController, "updateLegalDatabaseType").first();
        QCOMPARE(request.field("legalDatabaseId"), QString("ld1"));
        QCOMPARE(request.field("legalDatabaseTypeId"), QString("c1"));
        QCOMPARE(request.field("parentTypeId"), QString("m1"));
        QCOMPARE(request.field("name"), typed);
        QCOMPARE(request.field("introduce"), QString());
    } else {
        TestEnv::settle(50);
        QCOMPARE(m_service.requestCount(), 0);
    }
    QCOMPARE(edit->text(), shown);
    // The row's stored data must agree with the field. After a refusal both hold 子类型1, so a later
    // rename starts from the name the service knows.
    QCOMPARE(row->info().name, shown);
    // A child's name is updated in place, so even an accepted rename asks for no reload.
    QCOMPARE(refresh.size(), 0);
}

void tst_ArticleTypes::deletingAChildType_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<QString>("tip");
    // Deleting the selected child leaves the group without its selection and asks for a reload,
    // while deleting another row only removes that row. Success shows no tip in either case.
    QTest::newRow("selected") << 0 << true << 2 << 1 << "";
    QTest::newRow("another") << 1 << true << 2 << 0 << "";
    QTest::newRow("refused") << 1 << false << 3 << 0 << "删除失败";
}

void tst_ArticleTypes::deletingAChildType()
{
    QFETCH(int, index);
    QFETCH(bool, result);
    QFETCH(int, rowsLeft);
    QFETCH(int, refreshes);
    QFETCH(QString, tip);
    answer("deleteLegalDatabaseType", result);
    WigArticleType group(nullptr);
    group.setTypeInfo(mainType(3), true);
    group.show();
    QSignalSpy refresh(&group, &WigArticleType::SigRefreshLegalDatabaseType);
    WigArticleTypeItem *row = childRows(group).at(index);
    // The spy keeps its own record, so it can still be read after the deleted row is gone.
    QSignalSpy removed(row, &WigArticleTypeItem::sigItemDelete);

    triggerMenu(row, "删除");
    QTRY_COMPARE(m_service.requestsFor(kController, "deleteLegalDatabaseType").size(), 1);
    const FakeService::Request request =
        m_service.requestsFor(kController, "deleteLegalDatabaseType").first();
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "legalDatabaseTypeId", "clientFlag"}));
    // Rows count from 0 and ids from 1, so index 1 must delete c2.
    QCOMPARE(request.field("legalDatabaseTypeId"), QString("c%1").arg(index + 1));
    QCOMPARE(request.header("actionId"), QByteArray("6"));
    // An accepted deletion is silent, so the row's signal is the thing to wait for; a refused one
    // is recognised by its tip.
    if (result)
        QTRY_COMPARE(removed.size(), 1);
    else
        QTRY_COMPARE(TipProbe::lastTip(), tip);
    // Polled because the row may leave the object tree later than it emits its signal.
    QTRY_COMPARE(childRows(group).size(), rowsLeft);
    QCOMPARE(refresh.size(), refreshes);
    // For an accepted deletion this compares with the empty text set by init(), which shows that
    // no success message appeared.
    QCOMPARE(TipProbe::lastTip(), tip);
}

void tst_ArticleTypes::deletingTheMainType_data()
{
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("refreshes");
    // Unlike a child, a deleted main type is confirmed with a tip, and it always asks for a
    // reload.
    QTest::newRow("accepted") << true << "删除成功" << 1;
    QTest::newRow("refused") << false << "删除失败" << 0;
}

void tst_ArticleTypes::deletingTheMainType()
{
    QFETCH(bool, result);
    QFETCH(QString, tip);
    QFETCH(int, refreshes);
    answer("deleteLegalDatabaseType", result);
    WigArticleType group(nullptr);
    // The group is never shown here, as triggering a menu action needs no visible widget.
    group.setTypeInfo(mainType(1), true);
    QSignalSpy refresh(&group, &WigArticleType::SigRefreshLegalDatabaseType);

    triggerMenu(&group, "删除");
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    QCOMPARE(refresh.size(), refreshes);
    QCOMPARE(
        m_service.requestsFor(kController, "deleteLegalDatabaseType").first().field("legalDatabaseTypeId"),
        QString("m1"));
}

void tst_ArticleTypes::chooserLaysOutAndReportsCheckedTypes()
{
    const QString longName = QStringLiteral("因用人单位未依法缴纳社会保险费而解除劳动合同的经济补偿");
    WigSelectArticleType chooser(nullptr);
    // The ids to check may name children and the main type alike: c1 and c3 set boxes, m1 sets the
    // radio button.
    chooser.setTypeInfo(mainType(4, longName), {"c1", "c3", "m1"});
    QCOMPARE(chooser.mainTypeButton()->text(), QString("劳动合同"));
    QVERIFY(chooser.mainTypeButton()->isChecked());

    auto *grid = chooser.findChild<QGridLayout *>("gridLayout");
    // Each grid cell holds a layout whose first item is the check box. An empty cell, or one
    // without a layout, gives a null pointer.
    const auto boxAt = [grid](int row, int column) -> QCheckBox * {
        QLayoutItem *cell = grid->itemAtPosition(row, column);
        return cell && cell->layout() ? qobject_cast<QCheckBox *>(cell->layout()->itemAt(0)->widget())
                                      : nullptr;
    };
    QVERIFY(boxAt(0, 2));
    // Three boxes fill a row, so c1 to c3 take columns 0 to 2 and c4 starts the next row.
    QCheckBox *fourth = boxAt(1, 0);
    QVERIFY(fourth);
    QCOMPARE(fourth->property("legalDatabaseTypeId").toString(), QString("c4"));
    QCOMPARE(fourth->toolTip(), longName);
    QVERIFY(fourth->text() != longName);
    // U+2026 is the ellipsis: the long name is shortened on the box, and the tooltip keeps it in
    // full.
    QVERIFY(fourth->text().endsWith(QChar(0x2026)));
    QCOMPARE(boxAt(0, 1)->text(), QString("子类型2"));
    QCOMPARE(chooser.checkedTypeIds(), (QStringList{"c1", "c3", "m1"}));

    fourth->setChecked(true);
    boxAt(0, 0)->setChecked(false);
    // From c1, c3 and m1, checking c4 and clearing c1 leaves c3, c4 and m1. Children come in their
    // own order whatever the order of clicks, and the main type comes last.
    QCOMPARE(chooser.checkedTypeIds(), (QStringList{"c3", "c4", "m1"}));

    WigSelectArticleType other(nullptr);
    // Neither id belongs to this type, which has only m1, c1 and c2, so both are ignored and
    // nothing is checked.
    other.setTypeInfo(mainType(2), {"x1", "c9"});
    QVERIFY(other.checkedTypeIds().isEmpty());
}

void tst_ArticleTypes::chooserRadioStandsAlone()
{
    WigSelectArticleType chooser(nullptr);
    chooser.setTypeInfo(mainType(1), {});
    chooser.show();
    QSignalSpy checked(&chooser, &WigSelectArticleType::SigChecked);
    QRadioButton *radio = chooser.mainTypeButton();
    // A radio button reacts only on its indicator and label, so the click goes near the left edge
    // at half height.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, radio->height() / 2));
    QVERIFY(radio->isChecked());
    QCOMPARE(checked.size(), 1);
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, radio->height() / 2));
    QVERIFY(!radio->isChecked());
    // The second click clears the button without a signal: SigChecked reports checking only.
    QCOMPARE(checked.size(), 1);
    QCOMPARE(chooser.checkedTypeIds(), QStringList());
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included here,
// after the class.
QTEST_MAIN(tst_ArticleTypes)
#include "tst_ArticleTypes.moc"
