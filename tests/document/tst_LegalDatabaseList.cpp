/*
 * Works the legal database list and its add and rename dialog as a user would, finding child
 * widgets by object name and clicking them, then checks the requests the fake service recorded,
 * the tip shown and the rows left. The user and service are set up once. Before each test the
 * routes, requests and tip are reset and a reply with two databases is registered; shownList()
 * then builds the widget and waits for its rows, and cleanup() destroys it. Routes a click depends
 * on must be registered before that click.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "document/DlgAddLegalDatabase.h"
#include "document/LegalDatabaseItem.h"
#include "document/WigLegalDatabaseList.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

const QString kLegal = QStringLiteral("legalDatabaseController");
// Stored as the current user in initTestCase() and expected back in the allUserId field of the
// list request.
const QString kUser = QStringLiteral("u1");

// The order matters: tests take d1 as the first row and d2 as the row at index 1.
const QByteArray kTwoDatabases =
    R"({"result":true,"data":[{"legalDatabaseId":"d1","name":"劳动","introduce":"劳动法规","allUserId":"u1"},)"
    R"({"legalDatabaseId":"d2","name":"公司","introduce":"公司合规","allUserId":"u1"}]})";

QString titleOf(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text();
}

} // namespace

// The list of legal databases against the fake service: rows from each list
// reply, the add and rename dialog, deleting and opening a database.
class tst_LegalDatabaseList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listIsAskedForWheneverShown();
    void rowsHoverAndOpen();
    void emptyFieldsSendNothing_data();
    void emptyFieldsSendNothing();
    void addWaitsForItsReplyAndReloads();
    void refusedAddKeepsTheDialog();
    void unansweredAddMaySendAgain();
    void renameRefillsFromTheRow();
    void deleteAtOnce_data();
    void deleteAtOnce();

private:
    WigLegalDatabaseList *shownList(int expectedRows = 2);
    QVector<LegalDatabaseItem *> rows() const;
    DlgAddLegalDatabase *visibleDialog() const;

    FakeService m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Filled by shownList() and emptied by cleanup(); rows() and visibleDialog() dereference it,
    // so shownList() has to run first.
    std::unique_ptr<WigLegalDatabaseList> m_list;
};

void tst_LegalDatabaseList::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    UserNet::UserInfo user;
    user.allUserId = kUser;
    Global::instance()->setUserInfo(user);
}

void tst_LegalDatabaseList::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A tip left by the previous test could satisfy a polled comparison at once, since several
    // tests expect the same text.
    TipProbe::clearTip();
    // Answers each list request until a test registers another reply for the same action.
    m_service.onAction(kLegal, "getLegalDatabaseList", FakeService::Reply::json(kTwoDatabases));
}

void tst_LegalDatabaseList::cleanup()
{
    // Destroying the list also destroys the dialogs below it, so the next test starts with none
    // open.
    m_list.reset();
}

// Replaces m_list with a new widget and shows it, which sends the list request, then polls until
// the row count matches, so callers can index rows() straight away. The default of 2 fits
// kTwoDatabases. On a timeout the failure is recorded and the list is still returned.
WigLegalDatabaseList *tst_LegalDatabaseList::shownList(int expectedRows)
{
    m_list = std::make_unique<WigLegalDatabaseList>();
    m_list->resize(700, 500);
    m_list->show();
    // QTRY_COMPARE returns on failure, which a function with a result cannot.
    [&] {
        QTRY_COMPARE(rows().size(), expectedRows);
    }();
    return m_list.get();
}

// Walks the layout rather than all child objects, so rows come in layout order and one already
// taken out of the layout is not counted. Items without a widget, such as spacers, give null in
// the cast and are skipped; a missing layout gives an empty result.
QVector<LegalDatabaseItem *> tst_LegalDatabaseList::rows() const
{
    QVector<LegalDatabaseItem *> found;
    auto *layout = m_list->findChild<QLayout *>(QStringLiteral("verticalLayout_list"));
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (auto *row = qobject_cast<LegalDatabaseItem *>(layout->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

// The search goes through all levels, because the add dialog is opened from the list while a
// rename dialog is a child of its row. Closed dialogs stay alive and are passed over; with none
// visible the result is null.
DlgAddLegalDatabase *tst_LegalDatabaseList::visibleDialog() const
{
    for (auto *dialog : m_list->findChildren<DlgAddLegalDatabase *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void tst_LegalDatabaseList::listIsAskedForWheneverShown()
{
    WigLegalDatabaseList *list = shownList();
    const auto asked = m_service.requestsFor(kLegal, "getLegalDatabaseList");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().fieldNames(), (QStringList{"urlId", "actId", "allUserId", "clientFlag"}));
    QCOMPARE(asked.first().field("allUserId"), kUser);
    QCOMPARE(rows().first()->findChild<QLabel *>("label_legalDb_name")->text(), QString("劳动"));
    auto *content = list->findChild<QWidget *>("widgetCommonEmpty");
    // An unset property would read as false too, so the true expected after the empty reply is
    // what shows that the widget sets it.
    QCOMPARE(content->property("empty").toBool(), false);

    // Coming back into view asks again; an empty answer leaves no rows.
    m_service.onAction(kLegal, "getLegalDatabaseList",
                       FakeService::Reply::json(R"({"result":true,"data":[]})"));
    list->hide();
    list->show();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseList").size(), 2);
    // The request is recorded before its reply is handled, so the rows need a poll of their own.
    // The property is read right after, and must have changed by the time the rows are gone.
    QTRY_COMPARE(rows().size(), 0);
    QCOMPARE(content->property("empty").toBool(), true);
}

void tst_LegalDatabaseList::rowsHoverAndOpen()
{
    WigLegalDatabaseList *list = shownList();
    LegalDatabaseItem *row = rows().at(1);
    auto *buttons = row->findChild<QFrame *>("frame_oparet");
    auto *frame = row->findChild<QFrame *>("frame_legalDb_item");
    QVERIFY(!buttons->isVisibleTo(row));
    // Sending the event by hand makes the hover independent of the real pointer, and sendEvent()
    // returns only after it was handled, so no wait is needed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    QVERIFY(buttons->isVisibleTo(row));
    QCOMPARE(frame->property("enter").toBool(), true);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    QVERIFY(!buttons->isVisibleTo(row));
    QCOMPARE(frame->property("enter").toBool(), false);

    QSignalSpy opened(list, &WigLegalDatabaseList::sigItemClicked);
    // Clicks on either label must reach the row, with the left or the right button, which makes
    // two signals.
    QTest::mouseClick(row->findChild<QLabel *>("label_legalDb_name"), Qt::LeftButton);
    QTest::mouseClick(row->findChild<QLabel *>("label_legalDb_introduce"), Qt::RightButton);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.first().first().value<LegalDatabaseNet::LegalDatabaseInfo>().legalDatabaseId,
             QString("d2"));

    // The row's buttons do not open the database.
    QApplication::sendEvent(row, &enter);
    // A simulated mouse click sends press and release events that could pass on to the row;
    // calling click() on the button would not test that.
    QTest::mouseClick(row->findChild<QPushButton *>("pushButton_legalDB_edit"), Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QVERIFY(visibleDialog());
    visibleDialog()->close();
}

void tst_LegalDatabaseList::emptyFieldsSendNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("introduce");
    QTest::addColumn<bool>("sent");
    QTest::newRow("no name") << ""
                             << "简介" << false;
    QTest::newRow("no introduction") << "新库"
                                     << "" << false;
    // Only emptiness counts, not blank content: the two spaces are posted and must arrive
    // untrimmed.
    QTest::newRow("spaces are a name") << "  "
                                       << "简介" << true;
}

void tst_LegalDatabaseList::emptyFieldsSendNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, introduce);
    QFETCH(bool, sent);
    // Refusing the one row that does send gives it a failure tip to wait for.
    m_service.onAction(kLegal, "updateLegalDatabase", FakeService::Reply::json(R"({"result":false})"));
    WigLegalDatabaseList *list = shownList();
    list->findChild<QPushButton *>("pushButton_addDatabase")->click();
    DlgAddLegalDatabase *dialog = visibleDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>("lineEdit")->setText(name);
    dialog->findChild<QTextEdit *>("textEdit")->setPlainText(introduce);
    dialog->findChild<QPushButton *>("pushButton_addLealDbOk")->click();
    if (sent) {
        QTRY_COMPARE(m_service.requestsFor(kLegal, "updateLegalDatabase").size(), 1);
        QCOMPARE(m_service.requestsFor(kLegal, "updateLegalDatabase").first().field("name"), name);
        QTRY_COMPARE(TipProbe::lastTip(), QString("添加失败"));
    } else {
        // No poll here: the check for empty fields has to show its tip within the click itself.
        QCOMPARE(TipProbe::lastTip(), QString("信息不能为空"));
        QCOMPARE(TipProbe::tipType(), QString("error"));
        // A count of 0 is true at once, so some time passes first in which a wrongly sent request
        // could show up.
        TestEnv::settle(50);
        QCOMPARE(m_service.requestsFor(kLegal, "updateLegalDatabase").size(), 0);
    }
    dialog->close();
}

void tst_LegalDatabaseList::addWaitsForItsReplyAndReloads()
{
    auto reply = FakeService::Reply::json(R"({"result":true})");
    // The delay keeps the request pending while both clicks and the check of the disabled button
    // take place.
    reply.delayMs = 300;
    m_service.onAction(kLegal, "updateLegalDatabase", reply);
    WigLegalDatabaseList *list = shownList();
    list->findChild<QPushButton *>("pushButton_addDatabase")->click();
    DlgAddLegalDatabase *dialog = visibleDialog();
    QCOMPARE(titleOf(dialog), QString("新增资料库"));
    dialog->findChild<QLineEdit *>("lineEdit")->setText("新库");
    dialog->findChild<QTextEdit *>("textEdit")->setPlainText("新简介");
    auto *ok = dialog->findChild<QPushButton *>("pushButton_addLealDbOk");
    ok->click();
    // The first click disables the button, and click() does nothing on a disabled button, so one
    // request is expected below.
    ok->click();
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加成功"));
    // Read without polling, so the dialog must be hidden and its button enabled again by the time
    // the tip appears.
    QVERIFY(!dialog->isVisible());
    QVERIFY(ok->isEnabled());
    const auto sent = m_service.requestsFor(kLegal, "updateLegalDatabase");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().fieldNames(), (QStringList{"urlId", "actId", "legalDatabaseId", "name", "introduce",
                                                     "allUserId", "clientFlag"}));
    // Adding and renaming share the action updateLegalDatabase; an empty id goes with a new
    // database, while a rename sends the row's id.
    QCOMPARE(sent.first().field("legalDatabaseId"), QString());
    QCOMPARE(sent.first().field("introduce"), QString("新简介"));
    // One request came from showing the list, the second from the reload after the add.
    QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseList").size(), 2);

    // Opened again, the dialog is empty.
    list->findChild<QPushButton *>("pushButton_addDatabase")->click();
    // The same dialog object is used again, so its fields have to be emptied on opening.
    QCOMPARE(visibleDialog(), dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit")->text(), QString());
    QCOMPARE(dialog->findChild<QTextEdit *>("textEdit")->toPlainText(), QString());
    dialog->close();
}

void tst_LegalDatabaseList::refusedAddKeepsTheDialog()
{
    // The result is the string "false" here, not a JSON boolean, and must count as a refusal all
    // the same.
    m_service.onAction(kLegal, "updateLegalDatabase", FakeService::Reply::json(R"({"result":"false"})"));
    WigLegalDatabaseList *list = shownList();
    list->findChild<QPushButton *>("pushButton_addDatabase")->click();
    DlgAddLegalDatabase *dialog = visibleDialog();
    dialog->findChild<QLineEdit *>("lineEdit")->setText("新库");
    dialog->findChild<QTextEdit *>("textEdit")->setPlainText("新简介");
    dialog->findChild<QPushButton *>("pushButton_addLealDbOk")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit")->text(), QString("新库"));
    QVERIFY(dialog->findChild<QPushButton *>("pushButton_addLealDbOk")->isEnabled());
    // Still the one request from showing the list: a refused add does not reload.
    QCOMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseList").size(), 1);
    dialog->close();
}

void tst_LegalDatabaseList::unansweredAddMaySendAgain()
{
    m_service.onAction(kLegal, "updateLegalDatabase", FakeService::Reply::noAnswer());
    const int timeout = NetworkOption::formPostTimeoutMs();
    // The timeout is a setting shared by the whole process. It is lowered before the click so that
    // the request expires well within the polling time, and the saved value is put back for the
    // tests that follow.
    NetworkOption::setFormPostTimeoutMs(200);
    WigLegalDatabaseList *list = shownList();
    list->findChild<QPushButton *>("pushButton_addDatabase")->click();
    DlgAddLegalDatabase *dialog = visibleDialog();
    dialog->findChild<QLineEdit *>("lineEdit")->setText("新库");
    dialog->findChild<QTextEdit *>("textEdit")->setPlainText("新简介");
    auto *ok = dialog->findChild<QPushButton *>("pushButton_addLealDbOk");
    ok->click();
    QVERIFY(!ok->isEnabled());
    // With no reply coming, only the end of the request by timeout can enable the button again.
    QTRY_VERIFY(ok->isEnabled());
    NetworkOption::setFormPostTimeoutMs(timeout);
    QVERIFY(dialog->isVisible());
    dialog->close();
}

void tst_LegalDatabaseList::renameRefillsFromTheRow()
{
    m_service.onAction(kLegal, "updateLegalDatabase", FakeService::Reply::json(R"({"result":true})"));
    shownList();
    LegalDatabaseItem *row = rows().first();
    row->findChild<QPushButton *>("pushButton_legalDB_edit")->click();
    DlgAddLegalDatabase *dialog = visibleDialog();
    // As a child of the row, the dialog is destroyed along with it, so after the save the test
    // looks only at the tip and the requests.
    QCOMPARE(dialog->parent(), row);
    QCOMPARE(titleOf(dialog), QString("修改资料库"));
    auto *name = dialog->findChild<QLineEdit *>("lineEdit");
    QCOMPARE(name->text(), QString("劳动"));
    QCOMPARE(dialog->findChild<QTextEdit *>("textEdit")->toPlainText(), QString("劳动法规"));
    name->setText("劳动争议");
    dialog->close();
    // Reopened, it shows the row's record again, not what was typed.
    row->findChild<QPushButton *>("pushButton_legalDB_edit")->click();
    // The pointer from the first opening is still used, so this also shows that the dialog is kept
    // and refilled: it held the typed text when it was closed.
    QCOMPARE(name->text(), QString("劳动"));
    name->setText("劳动争议");
    dialog->findChild<QPushButton *>("pushButton_addLealDbOk")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改成功"));
    const auto sent = m_service.requestsFor(kLegal, "updateLegalDatabase");
    // Closing the dialog the first time, without the OK button, sent nothing.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().field("legalDatabaseId"), QString("d1"));
    QCOMPARE(sent.first().field("name"), QString("劳动争议"));
    QTRY_COMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseList").size(), 2);
}

void tst_LegalDatabaseList::deleteAtOnce_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("deleted") << true;
    QTest::newRow("refused") << false;
}

// One click on the row's button must send the request, with no question in between. An accepted
// delete reloads the list; a refused one leaves it alone.
void tst_LegalDatabaseList::deleteAtOnce()
{
    QFETCH(bool, accepted);
    m_service.onAction(kLegal, "deleteLegalDatabase",
                       FakeService::Reply::json(accepted ? R"({"result":true})" : R"({"result":false})"));
    shownList();
    // Swapped only after the first load, which needs two rows. From here a reload would show d2
    // alone, so the row count tells whether one took place.
    m_service.onAction(
        kLegal, "getLegalDatabaseList",
        FakeService::Reply::json(R"({"result":true,"data":[{"legalDatabaseId":"d2","name":"公司"}]})"));
    rows().first()->findChild<QPushButton *>("pushButton_legalDb_delete")->click();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "deleteLegalDatabase").size(), 1);
    const auto sent = m_service.requestsFor(kLegal, "deleteLegalDatabase").first();
    QCOMPARE(sent.fieldNames(),
             (QStringList{"urlId", "actId", "legalDatabaseId", "allUserId", "clientFlag"}));
    QCOMPARE(sent.field("legalDatabaseId"), QString("d1"));
    if (accepted) {
        QTRY_COMPARE(TipProbe::lastTip(), QString("删除成功"));
        QTRY_COMPARE(rows().size(), 1);
        QCOMPARE(rows().first()->info().legalDatabaseId, QString("d2"));
    } else {
        QTRY_COMPARE(TipProbe::lastTip(), QString("删除失败"));
        QCOMPARE(TipProbe::tipType(), QString("error"));
        // Two rows and one list request already hold at this point; the pause gives an unwanted
        // reload time to change them.
        TestEnv::settle(50);
        QCOMPARE(rows().size(), 2);
        QCOMPARE(m_service.requestsFor(kLegal, "getLegalDatabaseList").size(), 1);
    }
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_LegalDatabaseList)
#include "tst_LegalDatabaseList.moc"
