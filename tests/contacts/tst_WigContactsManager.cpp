/*
 * Exercises the address book page, the contact picker built on it and the home page button that
 * opens it, all against a local fake service. Most tests load a page with known groups and
 * contacts, forget the loading requests, act through buttons or context menus, and then compare
 * the recorded requests, the model's rows and the last tip. Modal dialogs block the code that
 * opens them, so their answer is queued before the action that brings them up. Service, folder and
 * sandbox are shared, while routes, requests and the tip are reset before each test.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookFaults.h"
#include "SheetProbe.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/ContactModel.h"
#include "contacts/DlgContact.h"
#include "contacts/DlgRelationContacts.h"
#include "contacts/WigContactsManager.h"
#include "home/HomePageManger.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs action on the next modal dialog; never lets a broken test hang in it.
void onNextModal(const std::function<void(QWidget *)> &action)
{
    // Must be queued before the click that opens the dialog. That click does not return until the
    // dialog closes, and the timer fires inside the dialog's own event loop. If no modal widget is
    // active at that moment, the action is dropped.
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // Ends the nested event loop of a dialog still open after five seconds, so the blocked click
    // returns and the test can fail normally.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// The lambda copies the pointers, not the string behind text, so that string must live until the
// dialog has been answered. A null typed means the dialog has no input to fill; an empty but
// non-null string would still look up the line edit.
void pressOnNextModal(const char *button, QString *text = nullptr, const QString &typed = QString())
{
    onNextModal([=](QWidget *modal) {
        // Read before the button is pressed, because the press may close the dialog and the label
        // with it.
        if (text)
            *text = modal->findChild<QLabel *>("label_text")
                        ? modal->findChild<QLabel *>("label_text")->text()
                        : QString();
        if (!typed.isNull())
            modal->findChild<QLineEdit *>("lineEdit")->insert(typed);
        modal->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

// Builds contacts c0, c1 and so on, with perLetter neighbours sharing a letter. With perLetter 2,
// contact 4 gets 'A' + 4 / 2, which is C. A count of 0 gives an empty array; perLetter must not be
// 0, and more than 26 groups would run past Z.
QByteArray contactsJson(int count, int perLetter = 1)
{
    QByteArray body = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        // The first arg() fills both places marked %1, the id and the name, so the letter is the
        // second argument.
        body += QStringLiteral(R"({"id":"c%1","name":"联系人%1","letter":"%2"})")
                    .arg(i)
                    .arg(QChar('A' + i / perLetter))
                    .toUtf8();
    }
    return body + "]";
}

} // namespace

// The address book page and the contact picker against the fake service:
// what each filter, group and menu sends, and what the answers change.
class tst_WigContactsManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showResetsFiltersAndKeepsTheSearch();
    void filtersAndGroupsCombine();
    void onlyTheNewestListIsShown();
    void ungroupedMenuOffersOnlyAdding();
    void deletingSelectedRows();
    void movingSendsOnePerContact();
    void relating();
    void groupChangesShowTheirTips_data();
    void groupChangesShowTheirTips();
    void letterScrollsToItsFirstRow();
    void pickerHandsOverTheChecked();
    void homePageOpensTheAddressBookOnce();
    void groupsAndRowsInTheProgramsLook();

private:
    // The contact list requests recorded since the last clearRequests(). Tests take first() and
    // last() as the oldest and the newest.
    QVector<FakeService::Request> lists() const
    {
        return m_service.requestsFor("userContactsController", "getUserContactsList");
    }
    void serve(const char *action, const QByteArray &body)
    {
        m_service.onAction("userContactsController", action, FakeService::Reply::json(body));
    }
    // A shown page with its two groups and n contacts loaded.
    std::unique_ptr<WigContactsManager> shownPage(
        int contacts = 5,
        const QByteArray &groups =
            R"([{"groupId":"g1","name":"客户","num":"2"},{"groupId":"none","name":"未分组","num":"1"}])")
    {
        serve("groupList", groups);
        serve("getUserContactsList", contactsJson(contacts));
        auto page = std::make_unique<WigContactsManager>(nullptr, 0);
        page->resize(800, 600);
        page->show();
        // QTRY_COMPARE leaves the enclosing function with a plain return, which would not compile
        // in a function that returns a value. Inside the lambda it only leaves the lambda: the
        // test is marked as failed and the page is still returned.
        [&] {
            QTRY_COMPARE(page->model()->rowCount(), contacts);
        }();
        [&] {
            // Expects two group buttons, so a caller passing its own groups must pass exactly two.
            QTRY_COMPARE(page->findChildren<QRadioButton *>("contactGroupRadioButton").size(), 2);
        }();
        // Cleared only after both answers have arrived, so the tests count their own requests from
        // zero.
        m_service.clearRequests();
        return page;
    }
    // value() gives null for an index out of range instead of asserting.
    QRadioButton *group(WigContactsManager &page, int index)
    {
        return page.findChildren<QRadioButton *>("contactGroupRadioButton").value(index);
    }
    QTableView *table(WigContactsManager &page) { return page.findChild<QTableView *>("tableView_List"); }
    // Selects whole rows one by one, which allows gaps such as 1, 2, 4. The first row becomes the
    // current one without being selected by that step. The list must not be empty.
    void selectRows(WigContactsManager &page, const QList<int> &rows)
    {
        QTableView *view = table(page);
        view->clearSelection();
        view->selectionModel()->setCurrentIndex(view->model()->index(rows.first(), 0),
                                                QItemSelectionModel::NoUpdate);
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Sends the event directly and then looks for a visible menu among the top-level widgets. This
    // relies on the menu opening without blocking. A menu must be hidden before the next call, or
    // the old one could be found instead.
    QMenu *contextMenu(QWidget *target)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &event);
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
                return menu;
        }
        return nullptr;
    }
    // Compares the complete text, so callers must include the ampersand that marks the shortcut.
    // Gives null when no entry matches.
    QAction *action(QMenu *menu, const QString &text)
    {
        for (QAction *one : menu->actions()) {
            if (one->text() == text)
                return one;
        }
        return nullptr;
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    // Declared last and so destroyed first, while the folder and the service still exist.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Prepares what all tests share. The service must be running before the clients are directed to
// it; if it does not start, Qt Test runs none of the test functions.
void tst_WigContactsManager::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    Global::instance()->setUserInfo(user);
}

// Called before each test and each data row, so no route, request or tip is carried over. Actions
// without a route are answered with an empty object.
void tst_WigContactsManager::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
}

void tst_WigContactsManager::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigContactsManager::showResetsFiltersAndKeepsTheSearch()
{
    serve("getUserContactsList", "[]");
    WigContactsManager page(nullptr, 0);
    // Gives an unwanted request time to arrive; merely constructing the page must send nothing.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
    page.show();
    // Showing the page asks for the groups and for the contacts, one request each.
    QVERIFY(m_service.waitForRequests(2));
    QCOMPARE(m_service.requestsFor("userContactsController", "groupList").size(), 1);
    QCOMPARE(lists().size(), 1);
    // Compares names and order, so adding or moving a field in the request breaks this check.
    QCOMPARE(lists().first().fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "keyword", "category", "groupId", "clientFlag"}));
    QCOMPARE(lists().first().field("allUserId"), QString("u1001"));
    // An empty list hides the table; a full one shows it again.
    QTRY_VERIFY(table(page)->isHidden());

    page.findChild<QPushButton *>("pushButton_UnitContact")->click();
    page.findChild<QLineEdit *>("lineEdit_sarch")->setText("陈");
    // Two requests from showing, one from the category button and one from the changed search text
    // make four.
    QVERIFY(m_service.waitForRequests(4));
    serve("getUserContactsList", contactsJson(2));
    page.hide();
    m_service.clearRequests();
    page.show();
    QVERIFY(m_service.waitForRequests(2));
    // The search text outlives hiding and showing, while the category is back to empty and the
    // button for all contacts is checked.
    const FakeService::Request shown = lists().first();
    QCOMPARE(shown.field("keyword"), QString("陈"));
    QCOMPARE(shown.field("category"), QString());
    QVERIFY(page.findChild<QPushButton *>("pushButton_allContact")->isChecked());
    QTRY_VERIFY(!table(page)->isHidden());
}

// Category and group narrow the list together: after both clicks the request carries U and g1. The
// button for all contacts drops both at once and unchecks the group.
void tst_WigContactsManager::filtersAndGroupsCombine()
{
    auto page = shownPage();
    page->findChild<QPushButton *>("pushButton_UnitContact")->click();
    QVERIFY(m_service.waitForRequests(1));
    group(*page, 0)->click();
    QVERIFY(m_service.waitForRequests(2));
    FakeService::Request last = lists().last();
    QCOMPARE(last.field("category"), QString("U"));
    QCOMPARE(last.field("groupId"), QString("g1"));

    page->findChild<QPushButton *>("pushButton_allContact")->click();
    QVERIFY(m_service.waitForRequests(3));
    last = lists().last();
    QCOMPARE(last.field("category"), QString());
    QCOMPARE(last.field("groupId"), QString());
    QVERIFY(!group(*page, 0)->isChecked());

    // A group click with a search text asks twice: the old text, then none.
    page->findChild<QLineEdit *>("lineEdit_sarch")->setText("李");
    // The search request has to arrive before the clearing, or it would be counted with those of
    // the group click.
    QVERIFY(m_service.waitForRequests(4));
    m_service.clearRequests();
    group(*page, 1)->click();
    QVERIFY(m_service.waitForRequests(2));
    QStringList keywords;
    for (const FakeService::Request &one : lists()) {
        keywords << one.field("keyword");
        QCOMPARE(one.field("groupId"), QString("none"));
    }
    // The check does not depend on which request arrives first. After sorting, the empty keyword
    // comes before the other.
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"", "李"}));
    QVERIFY(page->findChild<QLineEdit *>("lineEdit_sarch")->text().isEmpty());
}

void tst_WigContactsManager::onlyTheNewestListIsShown()
{
    auto page = shownPage(2);
    // The older search answers last; its rows must not replace the newer.
    m_service.onAction(
        "userContactsController", "getUserContactsList", [](const FakeService::Request &request) {
            // Different row counts, 7 for the old search and 3 for anything else, show whose
            // answer filled the model.
            FakeService::Reply reply =
                FakeService::Reply::json(contactsJson(request.field("keyword") == "旧" ? 7 : 3));
            // Holds the old answer back by 400 ms, so it comes after the new one although it was
            // asked for first.
            reply.delayMs = request.field("keyword") == "旧" ? 400 : 0;
            return reply;
        });
    AnswerProbe answers(m_service);
    auto *search = page->findChild<QLineEdit *>("lineEdit_sarch");
    search->setText("旧");
    search->setText("新");
    QTRY_COMPARE(page->model()->rowCount(), 3);
    // Without this wait the second count would be taken before the delayed answer had its chance
    // to overwrite the rows.
    QVERIFY(answers.waitForAll());
    QCOMPARE(page->model()->rowCount(), 3);
}

// The group with the id none offers just the two entries for adding contacts, while an ordinary
// group has four entries. The table's menu is checked as well, since its edit entry depends on how
// many rows are selected.
void tst_WigContactsManager::ungroupedMenuOffersOnlyAdding()
{
    auto page = shownPage();
    QMenu *menu = contextMenu(group(*page, 1));
    QVERIFY(menu);
    QStringList texts;
    for (QAction *one : menu->actions())
        texts << one->text();
    QCOMPARE(texts, (QStringList{"&新增单位", "&新增个人"}));
    menu->hide();
    menu = contextMenu(group(*page, 0));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 4);
    menu->hide();

    // The table's menu offers editing only for one selected row.
    selectRows(*page, {0, 1});
    menu = contextMenu(table(*page));
    QVERIFY(menu);
    // The entry still exists for several rows, it is only hidden. That is why visibility is
    // checked and not a null result.
    QVERIFY(!action(menu, "&查看/编辑")->isVisible());
    menu->hide();
    selectRows(*page, {2});
    menu = contextMenu(table(*page));
    QVERIFY(action(menu, "&查看/编辑")->isVisible());
    menu->hide();
}

void tst_WigContactsManager::deletingSelectedRows()
{
    auto page = shownPage(5);
    // Success for this action is the plain text true, not a JSON object; the second half of the
    // test relies on the difference.
    m_service.onAction("userContactsController", "deleteContacts", FakeService::Reply::text("true"));
    selectRows(*page, {1, 2, 4});
    QMenu *menu = contextMenu(table(*page));
    QString asked;
    // Queued first, because trigger() returns only after the question has been answered. By then
    // asked holds the question's text.
    pressOnNextModal("pushButton", &asked);
    action(menu, "&删除")->trigger();
    QCOMPARE(asked, QString("一旦删除该联系人,其相关资料都会一并被删除,您确定要删除吗?"));
    QVERIFY(m_service.waitForRequests(1));
    const QVector<FakeService::Request> sent =
        m_service.requestsFor("userContactsController", "deleteContacts");
    QCOMPARE(sent.size(), 1);
    // One request covers all rows: contactsId holds the first id, contactsIds the whole selection
    // as a JSON array.
    QCOMPARE(sent.first().field("contactsId"), QString("c1"));
    QCOMPARE(sent.first().field("contactsIds"), QString(R"(["c1","c2","c4"])"));
    // Rows 1, 2 and 4 of five go, leaving c0 and c3. No list request follows, so the page removes
    // the rows from its model itself.
    QTRY_COMPARE(page->model()->rowCount(), 2);
    QCOMPARE(page->model()->contactAt(0).id, QString("c0"));
    QCOMPARE(page->model()->contactAt(1).id, QString("c3"));
    QCOMPARE(TipProbe::lastTip(), QString("删除联系人成功"));
    QCOMPARE(lists().size(), 0);

    // A JSON answer is no success: the rows stay.
    m_service.onAction("userContactsController", "deleteContacts",
                       FakeService::Reply::json(R"({"result":true})"));
    selectRows(*page, {0});
    menu = contextMenu(table(*page));
    pressOnNextModal("pushButton");
    action(menu, "&删除")->trigger();
    // Waiting for the failure tip ensures the answer has been handled before the rows are counted.
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除联系人失败"));
    QCOMPARE(page->model()->rowCount(), 2);
}

// Unlike deleting, moving sends a separate request for each selected contact, and each success
// loads the list again.
void tst_WigContactsManager::movingSendsOnePerContact()
{
    auto page = shownPage(4);
    m_service.onAction("userContactsController", "updateContactGroupId",
                       FakeService::Reply::json(R"({"result":true})"));
    selectRows(*page, {0, 2, 3});
    QMenu *menu = contextMenu(table(*page));
    QMenu *move = action(menu, "&移动到")->menu();
    // The submenu has one entry for each of the two groups; the first one stands for g1.
    QCOMPARE(move->actions().size(), 2);
    move->actions().at(0)->trigger();
    // Three moves and the three reloads they cause make six.
    QVERIFY(m_service.waitForRequests(6));
    const QVector<FakeService::Request> moves =
        m_service.requestsFor("userContactsController", "updateContactGroupId");
    QCOMPARE(moves.size(), 3);
    QStringList ids;
    for (const FakeService::Request &one : moves) {
        QCOMPARE(one.field("groupId"), QString("g1"));
        ids << one.field("contactsId");
    }
    // Sorted so that the check does not depend on the order in which the requests arrive.
    ids.sort();
    QCOMPARE(ids, (QStringList{"c0", "c2", "c3"}));
    // Each success reloads.
    QTRY_COMPARE(lists().size(), 3);
    QCOMPARE(TipProbe::lastTip(), QString("移动成功"));
}

void tst_WigContactsManager::relating()
{
    auto page = shownPage(8);
    auto *relate = page->findChild<QPushButton *>("pushButton_relation");
    selectRows(*page, {0});
    QString said;
    pressOnNextModal("pushButton", &said);
    // Blocks until the queued press has closed the message, so the text can be compared on the
    // next line.
    relate->click();
    QCOMPARE(said, QString("请至少选择两个联系人"));
    // With a single contact selected the relation dialog is not even created.
    QVERIFY(!page->findChild<DlgRelationContacts *>());

    selectRows(*page, {0, 1, 2, 3, 4, 5, 6});
    // This time the click returns with the dialog still open, so the test can work on it directly.
    relate->click();
    auto *dialog = page->findChild<DlgRelationContacts *>();
    QVERIFY(dialog && dialog->isVisible());
    auto *grid = dialog->findChild<QGridLayout *>("gridLayout");
    QCOMPARE(grid->count(), 7);
    QCOMPARE(grid->rowCount(), 3);
    int lastRow = 0;
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rows, columns;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // Contacts fill the grid in rows of three: the seventh, with index 6, sits in row 2,
        // column 0.
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
        lastRow = row;
    }
    QCOMPARE(lastRow, 2);

    // An empty relation is refused; a failure keeps the dialog and its text.
    pressOnNextModal("pushButton", &said);
    dialog->findChild<QPushButton *>("pushButton_OK")->click();
    QCOMPARE(said, QString("请输入关联关系"));
    QCOMPARE(m_service.requestsFor("userContactsController", "addContactsRelation").size(), 0);
    m_service.onAction("userContactsController", "addContactsRelation",
                       FakeService::Reply::json(R"({"result":false})"));
    // A single space counts as a relation. It is neither refused nor trimmed, and the request
    // below carries it unchanged.
    dialog->findChild<QLineEdit *>("lineEdit_relation")->setText(" ");
    dialog->findChild<QPushButton *>("pushButton_OK")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("关联失败"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit_relation")->text(), QString(" "));
    const FakeService::Request sent =
        m_service.requestsFor("userContactsController", "addContactsRelation").first();
    // The ids are sent as a repeated field, one value per contact in row order, and not as the
    // JSON array used for deleting.
    QCOMPARE(sent.fields("contactsIds"), (QStringList{"c0", "c1", "c2", "c3", "c4", "c5", "c6"}));
    QCOMPARE(sent.field("relation"), QString(" "));

    // Here the result is the string "true" and not a boolean; it must count as success too.
    m_service.onAction("userContactsController", "addContactsRelation",
                       FakeService::Reply::json(R"({"result":"true"})"));
    dialog->findChild<QPushButton *>("pushButton_OK")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("关联成功"));
    QVERIFY(!dialog->isVisible());
}

// Each row gives the change, the raw answer, the tip and how often the groups are loaded again:
// once after success, not at all after a refusal.
void tst_WigContactsManager::groupChangesShowTheirTips_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("reloads");
    // Adding succeeds when the answer is the new group itself, while renaming and deleting expect
    // the plain text true.
    QTest::newRow("add") << "add" << QByteArray(R"({"groupId":"g9","name":"新组","num":"0"})")
                         << "添加分组成功" << 1;
    QTest::newRow("add refused") << "add" << QByteArray(R"({"result":false})") << "添加分组失败" << 0;
    QTest::newRow("rename") << "rename" << QByteArray("true") << "重命名分组成功" << 1;
    QTest::newRow("rename refused") << "rename" << QByteArray("false") << "重命名分组失败" << 0;
    QTest::newRow("delete") << "delete" << QByteArray("true") << "删除分组成功" << 1;
    // An object saying true is still a failure for deleting, because only the plain text counts.
    QTest::newRow("delete as json") << "delete" << QByteArray(R"({"result":true})") << "删除分组失败" << 0;
}

void tst_WigContactsManager::groupChangesShowTheirTips()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, answer);
    QFETCH(QString, tip);
    QFETCH(int, reloads);
    auto page = shownPage();
    // Maps the change to the service's action name; whatever is neither add nor rename is treated
    // as delete.
    const char *action = change == "add"      ? "addGroup"
                         : change == "rename" ? "updateGroup"
                                              : "deleteContactGroup";
    // An answer starting with a brace is served as JSON, the bare words true and false as text.
    m_service.onAction("userContactsController", action,
                       answer.startsWith('{') ? FakeService::Reply::json(answer)
                                              : FakeService::Reply::text(answer));
    if (change == "add") {
        pressOnNextModal("pushButton_Ok", nullptr, "新组");
        page->findChild<QPushButton *>("pushButton_addGroup")->click();
    } else {
        QMenu *menu = contextMenu(group(*page, 0));
        if (change == "rename") {
            pressOnNextModal("pushButton_Ok", nullptr, "改名");
            // The local variable action hides the helper of the same name, hence the explicit
            // this.
            this->action(menu, "&重命名分组")->trigger();
        } else {
            pressOnNextModal("pushButton");
            this->action(menu, "&删除分组")->trigger();
        }
    }
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    const FakeService::Request sent = m_service.requestsFor("userContactsController", action).first();
    if (change != "add")
        QCOMPARE(sent.field("groupId"), QString("g1"));
    if (change != "delete")
        QVERIFY(sent.field("name") == "新组" || sent.field("name") == "改名");
    // Leaves time for a reload that should not happen; counting at once could miss it.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestsFor("userContactsController", "groupList").size(), reloads);
    // Changing a group reloads the groups but not the contacts.
    QCOMPARE(lists().size(), 0);
}

void tst_WigContactsManager::letterScrollsToItsFirstRow()
{
    serve("groupList", "[]");
    // Two contacts per letter and 40 in all reach from A to T. C begins at row 4, and nobody has
    // Z.
    serve("getUserContactsList", contactsJson(40, 2));
    WigContactsManager page(nullptr, 0);
    page.resize(800, 600);
    page.show();
    QTRY_COMPARE(page.model()->rowCount(), 40);
    QScrollBar *bar = table(page)->verticalScrollBar();
    // The rows must be laid out and overflow the page first; with a maximum of 0 the bar could not
    // move.
    QTRY_VERIFY(bar->maximum() > 0);
    QPushButton *letterC = nullptr;
    QPushButton *letterZ = nullptr;
    for (QPushButton *button : page.findChildren<QPushButton *>("contactLetter")) {
        if (button->text() == "C")
            letterC = button;
        if (button->text() == "Z")
            letterZ = button;
    }
    QCOMPARE(page.findChildren<QPushButton *>("contactLetter").size(), 27);
    letterC->click();
    // The bar counts in rows here, so the value 4 is the index of the first contact under C.
    QCOMPARE(bar->value(), 4);
    QVERIFY(letterC->isChecked());
    // A letter nobody has leaves the table where it was.
    letterZ->click();
    QCOMPARE(bar->value(), 4);
}

void tst_WigContactsManager::pickerHandsOverTheChecked()
{
    serve("getUserContactsList", contactsJson(3));
    DlgContact picker(nullptr);
    picker.setSingleSelection(true);
    // The spy collects across all three openings of the picker, so later checks read the last
    // entry or the total.
    QSignalSpy chosen(&picker, &DlgContact::signalContacts);
    picker.show();
    ContactModel *model = picker.contactsPage()->model();
    QTRY_COMPARE(model->rowCount(), 3);
    // Rows in the picker can be ticked by the user, which is how contacts are chosen here.
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);

    // Cancel hands over nothing.
    picker.findChild<QPushButton *>("pushButton_cancle")->click();
    QVERIFY(!picker.isVisible());
    QCOMPARE(chosen.size(), 0);

    // Nothing checked: an empty list, and the dialog closes.
    picker.show();
    QTRY_COMPARE(model->rowCount(), 3);
    picker.findChild<QPushButton *>("pushButton_ok")->click();
    // Confirming with nothing ticked still emits the signal once, with an empty list. Receivers
    // must be ready for that.
    QCOMPARE(chosen.size(), 1);
    QVERIFY(chosen.first().first().value<QVector<UserContactNet::ContactListItem>>().isEmpty());
    QVERIFY(!picker.isVisible());

    // Single selection keeps one.
    picker.show();
    QTRY_COMPARE(model->rowCount(), 3);
    model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // Ticking a second contact replaces the first, so c2 is handed over and c0 is not.
    model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    picker.findChild<QPushButton *>("pushButton_ok")->click();
    const auto contacts = chosen.last().first().value<QVector<UserContactNet::ContactListItem>>();
    QCOMPARE(contacts.size(), 1);
    QCOMPARE(contacts.first().id, QString("c2"));
}

void tst_WigContactsManager::homePageOpensTheAddressBookOnce()
{
    serve("getUserContactsList", contactsJson(2));
    HomePageManger home(nullptr);
    home.show();
    // The address book does not exist until its button is first clicked.
    QVERIFY(!home.findChild<WigContactsManager *>());
    auto *entry = home.findChild<QPushButton *>("btn_contact");
    // The two spaces at the end belong to the button's text and are compared too.
    QCOMPARE(entry->text(), QString("电话簿  "));
    entry->click();
    auto *page = home.findChild<WigContactsManager *>();
    QVERIFY(page && page->isVisible());
    QTRY_COMPARE(page->model()->rowCount(), 2);
    // Back home and in again: the same page, loaded again.
    home.setCurrentIndex(0);
    QVERIFY(!page->isVisible());
    // Forgets the first load, so the two requests awaited below can only come from entering the
    // page again.
    m_service.clearRequests();
    entry->click();
    // The second click shows the existing page again instead of building another.
    QCOMPARE(home.findChildren<WigContactsManager *>().size(), 1);
    QVERIFY(page->isVisible());
    QVERIFY(m_service.waitForRequests(2));
}

// A long group name ends in an ellipsis at the panel's edge, with the whole
// name as its tip; a chosen contact's row is in the program's light blue.
void tst_WigContactsManager::groupsAndRowsInTheProgramsLook()
{
    const ProgramSheet sheet;
    // Thirteen characters repeated five times make 65, too wide for the group panel, so the name
    // has to be cut.
    const QString longName = QStringLiteral("长期合作的企业法律顾问客户").repeated(5);
    auto page = shownPage(5, QStringLiteral(R"([{"groupId":"g1","name":"%1","num":"2"},)"
                                            R"({"groupId":"g2","name":"客户","num":"1"}])")
                                 .arg(longName)
                                 .toUtf8());
    // The complete name stays in a property, because the button's text is replaced by the
    // shortened one.
    QCOMPARE(group(*page, 0)->property("groupName").toString(), longName);
    QRadioButton *shortName = group(*page, 1);
    QRadioButton *cut = group(*page, 0);
    auto *panel = page->findChild<QScrollArea *>()->viewport();
    // U+2026 is the single ellipsis character, not three dots. The check retries because the cut
    // depends on the laid-out width.
    QTRY_VERIFY(cut->text().endsWith(QChar(0x2026)));
    // right() is the last pixel column inside the button, so being less than the panel's width
    // means the button does not stick out.
    QVERIFY(cut->geometry().right() < panel->width());
    QCOMPARE(cut->toolTip(), longName);
    QCOMPARE(shortName->text(), QString("客户"));
    // A name that fits is left as it is and gets no tip.
    QVERIFY(shortName->toolTip().isEmpty());
    // Both buttons are equally wide, however long their names are.
    QCOMPARE(shortName->width(), cut->width());

    QTableView *view = table(*page);
    QCOMPARE(qtHighlightInChosenRow(view, 1), 0);
    const QImage picture = view->viewport()->grab(rowRect(view, 1)).toImage();
    LookFaults::keepShot(QStringLiteral("contacts-page"), page.get());
    // Samples the row's background two pixels in from the right edge at half height; an image 600
    // pixels wide is read at x = 598.
    QCOMPARE(QColor(picture.pixel(picture.width() - 2, picture.height() / 2)), QColor("#E8F0FF"));
}

QTEST_MAIN(tst_WigContactsManager)
#include "tst_WigContactsManager.moc"
