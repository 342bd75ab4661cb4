/*
 * Runs the task list page against a fake service and checks both the rows it shows and the
 * requests it sends. init installs a default answer of one page with three rows, which a test may
 * replace before it builds its own page and shows it through showPage. Showing triggers the first
 * list request, so whatever that request should carry has to be set earlier. Most actions end in a
 * new list request or a tip, and the tests wait for those before checking the rest. The service's
 * routes, its recorded requests and the last tip are shared, so init resets them.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "common/WidAddFile.h"
#include "network/net/UserNet.h"
#include "team/DlgAddEditTask.h"
#include "team/WidTeamListItem.h"
#include "team/WigReplyTask.h"
#include "team/WigTaskManager.h"
#include "team/net/TeamOption.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>

// The task list page over the real request layer: pages, filter and search,
// and publishing, opening, modifying and deleting from it.
class tst_WigTaskManager final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test and before each data row, so deleteAsksFirst gets clean
    // requests and tips for each of the rows that deleteAsksFirst_data adds.
    void initTestCase();
    void init();
    void firstShowAsksTheFirstPage();
    void pagesFollowTheScrollBar();
    void shortFirstPageAsksTheNext();
    void stateFilterAndToDoCount();
    void olderSearchRepliesAreDropped();
    void emptyList();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void publishFromTheList();
    void openAndModifyRows();
    void backReturns();

private:
    // Returns a copy of the list requests recorded since init, so a later request shows up only in
    // a new call. That is why the waiting checks call it again instead of holding a result.
    QVector<FakeService::Request> listRequests() const
    {
        return m_service.requestsFor("teamCaseTaskController", "getTeamCaseTaskListNew");
    }
    // The ids are set before show because the first list request carries them. The size matters
    // for paging: twenty rows overflow the view at this height, while a single row leaves it
    // without anything to scroll.
    void showPage(WigTaskManager &page)
    {
        page.setLawCaseId("c1002");
        page.setAdvisoryUnitId("au1");
        page.resize(773, 501);
        page.show();
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
};

namespace {

// Builds a task as the service sends it. With own true the creator is u1001, the user set in
// initTestCase, and the cooperator is u1002. The status goes out as a string but taskType as a
// number.
QJsonObject task(const QString &id, const QString &name, bool own = true, int status = 0)
{
    return {{"id", id},
            {"name", name},
            {"cooperator", "李思涵"},
            {"cooperatorList", QJsonArray{QJsonObject{{"allUserId", "u1002"}, {"realname", "李思涵"}}}},
            {"allUserId", own ? "u1001" : "u1002"},
            {"srcUserName", own ? "张明远" : "李思涵"},
            {"isSelf", own ? "1" : "0"},
            {"status", QString::number(status)},
            {"lawCaseId", "c1002"},
            {"caseName", "刘晓梅与郑某买卖合同纠纷"},
            {"taskType", 0}};
}

// One page of rows tasks named after their page.
QByteArray page(int pageNum, int totalPage, int rows, const QString &prefix = QStringLiteral("任务"))
{
    // Ids join page and row, so a row can be traced to its answer: page(2, 3, 20) yields tk2_0 to
    // tk2_19, with total 60 and totalPage 3. Page numbers start at 0. The pageSize stays 20 even
    // when fewer rows are sent.
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(task(QStringLiteral("tk%1_%2").arg(pageNum).arg(i), prefix + QString::number(i)));
    return QJsonDocument(QJsonObject{{"list", list},
                                     {"total", totalPage * rows},
                                     {"totalPage", totalPage},
                                     {"pageSize", 20},
                                     {"pageNum", pageNum}})
        .toJson(QJsonDocument::Compact);
}

FakeService::Reply json(const QJsonObject &object)
{
    return FakeService::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Answers the next modal message box with OK (true) or by closing it, and
// records its text.
void answerNextBox(bool ok, QString *text)
{
    // Has to be called before the click that opens the box. The box runs its own event loop inside
    // the click, so a zero timer set beforehand fires there, when the box is the active modal
    // widget. Without a box the text stays empty and the caller's comparison fails.
    QTimer::singleShot(0, [ok, text] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->findChild<QLabel *>(QStringLiteral("label_text"))->text();
        if (ok)
            box->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
        else
            box->reject();
    });
    // A broken test never hangs in the box.
    QTimer::singleShot(5000, qApp, [] {
        // This timer isn't cancelled when the box is answered in time; it then finds no modal
        // dialog and does nothing. The code -1 is neither Accepted nor Rejected.
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->done(-1);
    });
}

// The dialog's own widget of that name, not one of the pickers it owns.
template <typename T> T *own(QWidget *dialog, const char *name)
{
    // findChildren also goes down into the dialogs that this dialog owns, where the same object
    // names can occur. A widget inside such a picker has the picker as its window, so comparing
    // window() leaves only the dialog's own. The result is null if there is none.
    for (T *widget : dialog->findChildren<T *>(QLatin1String(name))) {
        if (widget->window() == dialog)
            return widget;
    }
    return nullptr;
}

} // namespace

void tst_WigTaskManager::initTestCase()
{
    // Comes before any page or spy is made, as queued signals and QSignalSpy need their argument
    // types known to Qt.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    // Matches the creator that task() gives to own tasks and the allUserId expected in list and
    // delete requests.
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_WigTaskManager::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // With totalPage 1 this answer is also the last page, so tests that keep the route see three
    // rows and no follow-up request.
    m_service.onAction("teamCaseTaskController", "getTeamCaseTaskListNew",
                       [](const FakeService::Request &request) {
                           return FakeService::Reply::json(page(request.field("pageNum").toInt(), 1, 3));
                       });
    // A tip left by the previous test could otherwise satisfy a wait for lastTip before the new
    // answer is in.
    TipProbe::clearTip();
}

void tst_WigTaskManager::firstShowAsksTheFirstPage()
{
    WigTaskManager manager(nullptr);
    QCOMPARE(manager.taskType(), 0);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 3);
    const auto asked = listRequests();
    QCOMPARE(asked.size(), 1);
    // Refers into asked, which therefore has to stay a named copy.
    const FakeService::Request &first = asked.first();
    // Compares names and order at once, so an added, missing or moved field fails here.
    QCOMPARE(first.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "advisoryUnitId", "keyword", "pageNum",
                          "taskType", "pageSize", "status", "clientFlag"}));
    QCOMPARE(first.field("allUserId"), QString("u1001"));
    QCOMPARE(first.field("lawCaseId"), QString("c1002"));
    QCOMPARE(first.field("advisoryUnitId"), QString("au1"));
    QCOMPARE(first.field("keyword"), QString());
    QCOMPARE(first.field("pageNum"), QString("0"));
    QCOMPARE(first.field("taskType"), QString("0"));
    QCOMPARE(first.field("pageSize"), QString("20"));
    QCOMPARE(first.field("status"), QString("100"));
    QCOMPARE(manager.rowAt(1)->findChild<QLabel *>("label_teamItemName")->text(), QString("任务1"));
    // The task is the user's own, and the label shows its cooperator rather than srcUserName.
    QCOMPARE(manager.rowAt(1)->findChild<QLabel *>("label_teamItemCreater")->text(), QString("李思涵"));

    // Every showing starts again from the first page.
    manager.hide();
    // Set while the page is hidden, so it is the next showing that sends the new type.
    manager.setTaskType(2);
    manager.show();
    QTRY_COMPARE(listRequests().size(), 2);
    QCOMPARE(listRequests().last().field("taskType"), QString("2"));
    // Three rows and not six: the new first page replaces the old rows instead of being added to
    // them.
    QTRY_COMPARE(manager.rowsView()->rowCount(), 3);
}

void tst_WigTaskManager::pagesFollowTheScrollBar()
{
    m_service.onAction("teamCaseTaskController", "getTeamCaseTaskListNew",
                       [](const FakeService::Request &request) {
                           return FakeService::Reply::json(page(request.field("pageNum").toInt(), 3, 20));
                       });
    WigTaskManager manager(nullptr);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 20);
    QScrollBar *bar = manager.rowsView()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(manager.rowsView()->rowCount(), 40);
    // The range has to grow past the current value before the next move. Setting a scroll bar to
    // the value it already has emits no valueChanged, so a move made too early would ask for
    // nothing.
    QTRY_VERIFY(bar->value() < bar->maximum());
    bar->setValue(bar->maximum());
    QTRY_COMPARE(manager.rowsView()->rowCount(), 60);
    QTRY_VERIFY(bar->value() < bar->maximum());
    bar->setValue(bar->maximum());
    QTRY_COMPARE(listRequests().size(), 3);
    // No fourth page after the last one.
    TestEnv::settle();
    // The pause gives an unwanted fourth request time to show up. totalPage is 3, so pages 0, 1
    // and 2 are the whole list.
    const auto asked = listRequests();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(1).field("pageNum"), QString("1"));
    QCOMPARE(asked.at(2).field("pageNum"), QString("2"));
    // The first and last ids show that pages are appended in order: row 0 comes from page 0, row
    // 59 from page 2.
    QCOMPARE(manager.rowAt(0)->taskInfo().id, QString("tk0_0"));
    QCOMPARE(manager.rowAt(manager.rowsView()->rowCount() - 1)->taskInfo().id, QString("tk2_19"));
}

void tst_WigTaskManager::shortFirstPageAsksTheNext()
{
    m_service.onAction("teamCaseTaskController", "getTeamCaseTaskListNew",
                       [](const FakeService::Request &request) {
                           // One row per page doesn't fill the view, so there is no scroll bar
                           // movement to ask for page 1. The page has to ask by itself, and it
                           // stops after two requests because totalPage is 2.
                           return FakeService::Reply::json(page(request.field("pageNum").toInt(), 2, 1));
                       });
    WigTaskManager manager(nullptr);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 2);
    QCOMPARE(listRequests().size(), 2);
    QCOMPARE(listRequests().last().field("pageNum"), QString("1"));
}

void tst_WigTaskManager::stateFilterAndToDoCount()
{
    m_service.onAction("teamCaseTaskController", "getTeamCaseTaskListNew",
                       [](const FakeService::Request &request) {
                           // Seven rows for status 100 and two for the others make it visible
                           // which answer the list is showing.
                           const int rows = request.field("status") == QString("100") ? 7 : 2;
                           return FakeService::Reply::json(page(0, 1, rows));
                       });
    WigTaskManager manager(nullptr);
    QSignalSpy counts(&manager, &WigTaskManager::signalUpdateTaskNum);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 7);
    QCOMPARE(counts.size(), 1);
    // The second value, 7, equals the total in the answer, which is one page of seven rows.
    QCOMPARE(counts.first(), (QList<QVariant>{0, 7}));

    auto *states = manager.findChild<QComboBox *>("comboBox_teamTaskType");
    QCOMPARE(states->count(), 3);
    QCOMPARE(states->itemText(1), QString("跟踪"));
    states->setCurrentIndex(1);
    // The rows go at once, before the answer.
    QCOMPARE(manager.rowsView()->rowCount(), 0);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 2);
    // The status sent follows the combo box index: 0 gave 100 on showing, 1 gives 101 and 2 gives
    // 102. Each change starts again at page 0.
    QCOMPARE(listRequests().last().field("status"), QString("101"));
    QCOMPARE(listRequests().last().field("pageNum"), QString("0"));
    states->setCurrentIndex(2);
    QTRY_COMPARE(listRequests().size(), 3);
    QCOMPARE(listRequests().last().field("status"), QString("102"));
    QTRY_COMPARE(manager.rowsView()->rowCount(), 2);
    // Still the one signal from the unfiltered list; the two filtered answers must not change the
    // reported count.
    QCOMPARE(counts.size(), 1);
}

void tst_WigTaskManager::olderSearchRepliesAreDropped()
{
    m_service.onAction(
        "teamCaseTaskController", "getTeamCaseTaskListNew", [](const FakeService::Request &request) {
            const QString keyword = request.field("keyword");
            // The row count tells the answers apart: the empty keyword gives 1 row, a keyword of
            // one character 2 rows, one of two characters 3. The names begin with the keyword too.
            FakeService::Reply reply = FakeService::Reply::json(page(0, 1, keyword.size() + 1, keyword));
            // The first search's answer comes after the second's.
            if (keyword == QString("证"))
                reply.delayMs = 400;
            return reply;
        });
    WigTaskManager manager(nullptr);
    showPage(manager);
    auto *option = manager.findChild<TeamOption *>();
    QSignalSpy replies(option, &TeamOption::signalGetTeamCaseTaskListNew);
    // Waits for the showing's own answer first, so that of the three replies counted below the
    // last two belong to the searches.
    QVERIFY(replies.wait(TestEnv::waitMs));
    auto *search = manager.findChild<QLineEdit *>("lineEdit_sarch");
    search->setText("证");
    search->setText("证据");
    // The third reply is the delayed one, so by now the outdated answer has come in. Had it been
    // used, the list would not hold three rows named after the second keyword.
    QTRY_COMPARE(replies.size(), 3);
    QCOMPARE(manager.rowsView()->rowCount(), 3);
    QCOMPARE(manager.rowAt(0)->taskInfo().name, QString("证据0"));
    // Both searches go out at once on their own connections, so the service
    // may see them in either order.
    QStringList keywords{listRequests().at(1).field("keyword"), listRequests().at(2).field("keyword")};
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"证", "证据"}));
}

void tst_WigTaskManager::emptyList()
{
    // The answer has neither a list nor a total; both have to count as zero.
    m_service.onAction("teamCaseTaskController", "getTeamCaseTaskListNew",
                       FakeService::Reply::json(R"({"pageNum":0,"totalPage":0})"));
    WigTaskManager manager(nullptr);
    QSignalSpy counts(&manager, &WigTaskManager::signalUpdateTaskNum);
    showPage(manager);
    QTRY_COMPARE(counts.size(), 1);
    QCOMPARE(counts.first(), (QList<QVariant>{0, 0}));
    auto *rows = manager.findChild<QWidget *>("widgetCommonEmpty");
    QCOMPARE(rows->property("empty").toBool(), true);

    m_service.onAction("teamCaseTaskController", "getTeamCaseTaskListNew",
                       FakeService::Reply::json(page(0, 1, 1)));
    // The edit dialog's update signal makes the page ask again, which here turns an empty list
    // into one with a row and must clear the empty property.
    emit manager.editDialog()->signalUpdateTaskList();
    QTRY_COMPARE(manager.rowsView()->rowCount(), 1);
    QCOMPARE(rows->property("empty").toBool(), false);
}

void tst_WigTaskManager::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("tip");
    QTest::newRow("deleted") << true << true << QString("删除任务成功");
    QTest::newRow("refused") << true << false << QString("删除任务失败");
    // When cancelled, the test returns before it looks at a tip or an answer, so the result and
    // tip of this row aren't used.
    QTest::newRow("cancelled") << false << true << QString();
}

void tst_WigTaskManager::deleteAsksFirst()
{
    QFETCH(bool, confirm);
    QFETCH(bool, result);
    QFETCH(QString, tip);
    m_service.onAction("teamCaseTaskController", "deleteTask", json({{"result", result}}));
    WigTaskManager manager(nullptr);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 3);
    QString asked;
    answerNextBox(confirm, &asked);
    manager.rowAt(1)->findChild<QPushButton *>("pushButton_deleteTeamItem")->click();
    // Needs no waiting: click() returns only after the modal box has been closed, and the text was
    // recorded by then.
    QCOMPARE(asked, QString("一旦删除该任务,其相关资料都会一并被删除,您确定要删除吗?"));
    if (!confirm) {
        // Gives a delete request that should not exist time to reach the service before it is
        // counted.
        TestEnv::settle();
        QCOMPARE(m_service.requestsFor("teamCaseTaskController", "deleteTask").size(), 0);
        return;
    }
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    const auto deleted = m_service.requestsFor("teamCaseTaskController", "deleteTask");
    QCOMPARE(deleted.size(), 1);
    // Row 1 of page 0 has the id tk0_1, so the request names the clicked row.
    QCOMPARE(deleted.first().field("taskId"), QString("tk0_1"));
    QCOMPARE(deleted.first().field("allUserId"), QString("u1001"));
    if (result) {
        // Only a successful delete loads the list again, from page 0. After a refusal the one
        // request from showing remains.
        QTRY_COMPARE(listRequests().size(), 2);
        QCOMPARE(listRequests().last().field("pageNum"), QString("0"));
    } else {
        QCOMPARE(listRequests().size(), 1);
    }
}

void tst_WigTaskManager::publishFromTheList()
{
    QFile attachment(m_sandbox.root() + "/证据清单.txt");
    QVERIFY(attachment.open(QIODevice::WriteOnly));
    attachment.write("清单");
    // Closing writes the buffered bytes to disk, so the upload reads the full content.
    attachment.close();
    // Atomic because the handler may run on another thread than the test. The route keeps a
    // reference to this local, so it must not be called after the test ends; init clears it before
    // the next one.
    std::atomic<bool> accept{false};
    m_service.onAction("teamCaseTaskController", "addTeamWork", [&accept](const FakeService::Request &) {
        return json({{"result", accept.load()}, {"bean", task("tk9", "新任务")}});
    });
    WigTaskManager manager(nullptr);
    manager.setTaskType(1);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 3);
    manager.findChild<QPushButton *>("pushButton_pubTask")->click();
    DlgAddEditTask *dialog = manager.editDialog();
    QVERIFY(dialog->isVisible());
    // The list's form offers company members, not a case.
    QVERIFY(!own<QWidget>(dialog, "frame_taskCase")->isVisibleTo(dialog));
    QVERIFY(own<QWidget>(dialog, "frame_UnitMember")->isVisibleTo(dialog));

    Network::LawyerInfo colleague;
    colleague.allUserId = "u1002";
    colleague.realname = "李思涵";
    // Feeds the choices straight into the dialog's slots, without opening the pickers.
    dialog->slotChossePerson({colleague});
    AdvisoryUnitNet::AdvisoryUnitMember member;
    member.memberId = "m1";
    member.name = "周经理";
    dialog->slotCheckedMembers({member});
    own<QLineEdit>(dialog, "lineEdit_title")->setText("准备庭审提纲");
    dialog->fileList()->addLocalFiles({attachment.fileName()});
    auto *ok = own<QPushButton>(dialog, "pushButton_ok");
    ok->click();
    // The button is off while the request is under way, which keeps a second click from sending
    // the task twice.
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增任务失败"));
    // A refused task keeps the form.
    QVERIFY(dialog->isVisible());
    // Checked without waiting, so the form has to be usable again by the time the failure tip is
    // seen.
    QVERIFY(ok->isEnabled());
    QCOMPARE(own<QLineEdit>(dialog, "lineEdit_title")->text(), QString("准备庭审提纲"));
    QCOMPARE(dialog->fileList()->addedFilePaths(), QStringList{attachment.fileName()});

    accept = true;
    ok->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增任务成功"));
    QVERIFY(!dialog->isVisible());
    const auto sent = m_service.requestsFor("teamCaseTaskController", "addTeamWork");
    // One refused and one accepted request. The fields are read from the last, which also shows
    // that the form kept its values over the refusal.
    QCOMPARE(sent.size(), 2);
    const FakeService::Request &request = sent.last();
    QCOMPARE(request.field("taskType"), QString("1"));
    QCOMPARE(request.field("lawCaseId"), QString("c1002"));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    QCOMPARE(request.field("name"), QString("准备庭审提纲"));
    QCOMPARE(request.field("completedate"), QString());
    // The people and the unit members are sent as JSON arrays of their ids, u1002 and m1.
    QCOMPARE(request.field("userList"), QString(R"(["u1002"])"));
    QCOMPARE(request.field("members"), QString(R"(["m1"])"));
    QCOMPARE(request.parts.last().name, QString("uploaded_file"));
    QCOMPARE(request.parts.last().data, QByteArray("清单"));
    // The list shows the new state.
    QTRY_COMPARE(listRequests().size(), 2);
}

void tst_WigTaskManager::openAndModifyRows()
{
    // Echoes the asked id but gives a name that differs from the row's, so the title checked below
    // proves that the form was filled from this answer and not from the row.
    m_service.onAction("teamCaseTaskController", "getTeamCaseTask", [](const FakeService::Request &request) {
        return json({{"bean", task(request.field("id"), "详情")}});
    });
    WigTaskManager manager(nullptr);
    showPage(manager);
    QTRY_COMPARE(manager.rowsView()->rowCount(), 3);
    WidTeamListItem *row = manager.rowAt(2);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(manager.detailDialog()->isVisible());
    // The detail dialog opens at once and gets its task later, so the id needs a wait.
    QTRY_COMPARE(manager.detailDialog()->task().id, QString("tk0_2"));
    manager.detailDialog()->hide();

    row->findChild<QPushButton *>("pushButton_editTeamItem")->click();
    // Here the dialog itself is awaited. Its title and button are compared right after, so it must
    // be filled by the time it shows.
    QTRY_VERIFY(manager.editDialog()->isVisible());
    QCOMPARE(own<QLineEdit>(manager.editDialog(), "lineEdit_title")->text(), QString("详情"));
    QCOMPARE(own<QPushButton>(manager.editDialog(), "pushButton_ok")->text(), QString("修改"));
    const auto fetched = m_service.requestsFor("teamCaseTaskController", "getTeamCaseTask");
    // Opening and editing each fetch the task again, both for tk0_2.
    QCOMPARE(fetched.size(), 2);
    QCOMPARE(fetched.last().field("id"), QString("tk0_2"));
}

void tst_WigTaskManager::backReturns()
{
    WigTaskManager manager(nullptr);
    QSignalSpy back(&manager, &WigTaskManager::signalReturn);
    showPage(manager);
    // The page only reports the wish to go back through signalReturn, exactly once per click.
    manager.findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(back.size(), 1);
}

QTEST_MAIN(tst_WigTaskManager)
#include "tst_WigTaskManager.moc"
