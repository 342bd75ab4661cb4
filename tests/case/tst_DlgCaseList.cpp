/*
 * Opens the case picker, types, ticks and clicks in it, and compares its model and signals with
 * the requests that the fake service received. Rows are ticked through the model and not by mouse,
 * so these tests do not depend on how the list is drawn. Each test starts from a default answer of
 * twenty cases on a single page and replaces it when it needs other pages, delays or failures.
 * Paging, searching and reopening all use the same request, so the tests tell them apart by the
 * keyword and pageNum fields.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "pickers/DlgCaseList.h"
#include "pickers/LawCaseModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A page of cases named "<prefix>-<n>" with identifiers "<prefix><n>".
QByteArray page(const QString &prefix, int count, int pageNum, int totalPage)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"lawCaseId", prefix + QString::number(i)},
                                {"name", prefix + QLatin1Char('-') + QString::number(i)}});
    return QJsonDocument(QJsonObject{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// The case picker against the fake service: what it asks for, which replies
// fill it, the single tick and what "确定" and "取消" report.
class tst_DlgCaseList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingAsksForEveryCase();
    void tickingKeepsOneMark();
    void okReportsTheTickedCase();
    void cancelReportsNothing();
    void onlyTheLatestSearchFills();
    void reopeningKeepsTheSearch();
    void shortFirstPageAsksForTheNext();
    void refusedRequestKeepsTheRows();

private:
    // Counts only requests for the case list, so other traffic to the service does not disturb the
    // checks.
    QVector<FakeService::Request> caseRequests() const
    {
        return m_service.requestsFor("lawCaseController", "getLawCaseList");
    }
    static QListView *view(DlgCaseList &dialog) { return dialog.findChild<QListView *>("listView"); }
    static LawCaseModel *model(DlgCaseList &dialog)
    {
        return qobject_cast<LawCaseModel *>(view(dialog)->model());
    }
    static QStringList names(DlgCaseList &dialog)
    {
        QStringList shown;
        LawCaseModel *cases = model(dialog);
        for (int row = 0; row < cases->rowCount(); ++row)
            shown << cases->index(row, 0).data().toString();
        return shown;
    }
    // Gives the names of all ticked rows and not just the first, so a second mark would be
    // noticed.
    static QStringList ticked(DlgCaseList &dialog)
    {
        QStringList marks;
        LawCaseModel *cases = model(dialog);
        for (int row = 0; row < cases->rowCount(); ++row) {
            if (cases->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                marks << cases->index(row, 0).data().toString();
        }
        return marks;
    }
    // The value sent is Qt::Checked each time, also for a row that is already ticked. The model
    // treats it as a toggle, so a second call on the same row removes the mark.
    static void tick(DlgCaseList &dialog, int row)
    {
        model(dialog)->setData(model(dialog)->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// The service has to be running and in use before a test builds a dialog, because
// refusedRequestKeepsTheRows shows that a dialog keeps the service it was built with.
void tst_DlgCaseList::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_DlgCaseList::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Twenty cases, c0 to c19, on the only page, so no request for a further page follows.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page("c", 20, 1, 1)));
}

void tst_DlgCaseList::cleanupTestCase()
{
    m_service.stop();
}

// Building the dialog sends nothing; the request goes out when it is shown. The identifier passed
// in, c3, is ticked once the rows that contain it have loaded.
void tst_DlgCaseList::openingAsksForEveryCase()
{
    DlgCaseList dialog(nullptr);
    QVERIFY(!dialog.isVisible());
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);
    dialog.showWithSelectedCase("c3");
    QVERIFY(dialog.isVisible());
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = caseRequests().first();
    // Compares the whole list, so a field that is missing, added or moved fails the test.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "pageNum", "status", "order", "parameter",
                          "jointType", "keyword", "advisoryUnitId", "causenatureId", "tagId", "pageSize",
                          "caseManage", "clientFlag"}));
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    // The first request asks for page 0, although the service numbers its first page 1.
    QCOMPARE(request.field("pageNum"), QString("0"));
    QCOMPARE(request.field("pageSize"), QString("20"));
    // Fields without a filter are still sent, but empty. The third argument of QVERIFY2 puts the
    // name of the failing field into the message.
    for (const char *empty : {"status", "order", "parameter", "jointType", "keyword", "advisoryUnitId",
                              "causenatureId", "tagId", "caseManage"})
        QVERIFY2(request.field(empty).isEmpty(), empty);
    QTRY_COMPARE(model(dialog)->rowCount(), 20);
    QCOMPARE(ticked(dialog), QStringList{"c-3"});
    QVERIFY(model(dialog)->flags(model(dialog)->index(0, 0)) & Qt::ItemIsUserCheckable);
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_searchCase")->placeholderText(), QString("搜索"));
}

// At most one case is ticked: ticking row 5 takes the mark from row 2, and ticking row 5 again
// leaves none.
void tst_DlgCaseList::tickingKeepsOneMark()
{
    DlgCaseList dialog(nullptr);
    dialog.showWithSelectedCase(QString());
    QTRY_COMPARE(model(dialog)->rowCount(), 20);
    QVERIFY(ticked(dialog).isEmpty());
    tick(dialog, 2);
    QCOMPARE(ticked(dialog), QStringList{"c-2"});
    tick(dialog, 5);
    QCOMPARE(ticked(dialog), QStringList{"c-5"});
    tick(dialog, 5);
    QVERIFY(ticked(dialog).isEmpty());
    QCOMPARE(model(dialog)->selectedCaseId(), QString());

    // The choice is an identifier: a search that brings the case back shows it ticked.
    tick(dialog, 7);
    // Eight rows, c0 to c7, just include the ticked case. The change from 20 rows to 8 also shows
    // that the answer to the search is in.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page("c", 8, 1, 1)));
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_searchCase"), "c");
    QTRY_COMPARE(model(dialog)->rowCount(), 8);
    QCOMPARE(ticked(dialog), QStringList{"c-7"});
}

// signalCaseInfo carries the identifier first and the name second. The dialog is opened three
// times, so a choice left over from an earlier opening would appear in the later reports.
void tst_DlgCaseList::okReportsTheTickedCase()
{
    DlgCaseList dialog(nullptr);
    QSignalSpy chosen(&dialog, &DlgCaseList::signalCaseInfo);
    dialog.showWithSelectedCase(QString());
    QTRY_COMPARE(model(dialog)->rowCount(), 20);
    tick(dialog, 4);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().at(0).toString(), QString("c4"));
    QCOMPARE(chosen.first().at(1).toString(), QString("c-4"));
    QVERIFY(!dialog.isVisible());

    // A case that is not loaded is reported without a name; nothing ticked gives two empty texts.
    dialog.showWithSelectedCase("elsewhere");
    // The click does not wait for the rows, which makes no difference here, since no answer
    // contains this identifier.
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    QCOMPARE(chosen.last().at(0).toString(), QString("elsewhere"));
    QCOMPARE(chosen.last().at(1).toString(), QString());
    // An empty identifier also removes the choice from the previous opening.
    dialog.showWithSelectedCase(QString());
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
    QCOMPARE(chosen.size(), 3);
    QCOMPARE(chosen.last().at(0).toString(), QString());
    QCOMPARE(chosen.last().at(1).toString(), QString());
}

// The case is ticked on opening, so there is something to report, and cancelling must still close
// the dialog without a signal.
void tst_DlgCaseList::cancelReportsNothing()
{
    DlgCaseList dialog(nullptr);
    QSignalSpy chosen(&dialog, &DlgCaseList::signalCaseInfo);
    dialog.showWithSelectedCase("c1");
    QTRY_COMPARE(model(dialog)->rowCount(), 20);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_cancle"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(chosen.size(), 0);
}

// Rows are named after the keyword, so the first name tells which answer filled the list: all-0
// for the opening, a-0 or ab-0 for the searches.
void tst_DlgCaseList::onlyTheLatestSearchFills()
{
    // The reply for "a" comes after the one for "ab".
    m_service.onAction("lawCaseController", "getLawCaseList", [](const FakeService::Request &request) {
        const QString keyword = request.field("keyword");
        FakeService::Reply reply =
            FakeService::Reply::json(page(keyword.isEmpty() ? "all" : keyword, 20, 1, 1));
        reply.delayMs = keyword == "a" ? 400 : 0;
        return reply;
    });
    DlgCaseList dialog(nullptr);
    dialog.showWithSelectedCase(QString());
    QTRY_COMPARE(names(dialog).value(0), QString("all-0"));
    // Drops the opening request, so the count of two below covers only the two keystrokes.
    m_service.clearRequests();
    AnswerProbe answers(m_service);
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_searchCase"), "ab");
    QVERIFY(m_service.waitForRequests(2));
    const QVector<FakeService::Request> sent = caseRequests();
    QCOMPARE(sent.size(), 2);
    // The two requests travel on parallel connections: the service may see them in either order.
    QStringList keywords{sent.at(0).field("keyword"), sent.at(1).field("keyword")};
    keywords.sort();
    QCOMPARE(keywords, QStringList({"a", "ab"}));
    for (const FakeService::Request &request : sent) {
        // Each search starts again from the first page.
        QCOMPARE(request.field("pageNum"), QString("0"));
        QCOMPARE(request.field("pageSize"), QString("20"));
    }
    QTRY_COMPARE(names(dialog).value(0), QString("ab-0"));
    // The late reply, once in, must not replace the rows.
    QVERIFY(answers.waitForAll());
    QCOMPARE(names(dialog).value(0), QString("ab-0"));
    QCOMPARE(model(dialog)->rowCount(), 20);
}

// Cancelling closes the dialog but keeps the text in the search field, so the next opening asks
// for "x" again, from the first page.
void tst_DlgCaseList::reopeningKeepsTheSearch()
{
    // More rows than the list shows, in one page.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page("c", 60, 1, 1)));
    DlgCaseList dialog(nullptr);
    dialog.showWithSelectedCase(QString());
    QTRY_COMPARE(model(dialog)->rowCount(), 60);
    QTest::keyClicks(dialog.findChild<QLineEdit *>("lineEdit_searchCase"), "x");
    // One request for the opening and one for the keystroke. The dialog is closed only after both
    // have been recorded, so that neither slips in after the reset below.
    QTRY_COMPARE(caseRequests().size(), 2);
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_cancle"), Qt::LeftButton);

    m_service.clearRequests();
    dialog.showWithSelectedCase(QString());
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(caseRequests().first().field("keyword"), QString("x"));
    QCOMPARE(caseRequests().first().field("pageNum"), QString("0"));
    QTRY_COMPARE(model(dialog)->rowCount(), 60);

    // This was the last page: scrolling to its end asks for nothing.
    QScrollBar *bar = view(dialog)->verticalScrollBar();
    // The range stays at 0 until the rows are laid out, and setting the maximum before that would
    // not scroll at all.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    TestEnv::settle(200);
    // Only the request from reopening is there, so scrolling to the end added none.
    QCOMPARE(caseRequests().size(), 1);
}

// The service claims three pages of two rows each. The page after an answer is the number in that
// answer plus one: asked for 0, it answers as page 1, so the next requests are 2 and 3.
void tst_DlgCaseList::shortFirstPageAsksForTheNext()
{
    m_service.onAction("lawCaseController", "getLawCaseList", [](const FakeService::Request &request) {
        const int asked = request.field("pageNum").toInt();
        // Page 0 and page 1 are the same first page, as max(1, 0) gives 1.
        const int number = std::max(1, asked);
        return FakeService::Reply::json(page(QStringLiteral("p%1-").arg(number), 2, number, 3));
    });
    DlgCaseList dialog(nullptr);
    dialog.showWithSelectedCase(QString());
    // Two rows do not fill the list, so every page is fetched, each once.
    QTRY_COMPARE(model(dialog)->rowCount(), 6);
    // Leaves time for a fourth or repeated request, which would then show up in the list of pages.
    TestEnv::settle(200);
    QStringList pages;
    for (const FakeService::Request &request : caseRequests())
        pages << request.field("pageNum");
    QCOMPARE(pages, (QStringList{"0", "2", "3"}));
    // The prefix already ends in a hyphen and page() adds another, hence the double one. The first
    // and last names show that later pages are added below the earlier ones.
    QCOMPARE(names(dialog).first(), QString("p1--0"));
    QCOMPARE(names(dialog).last(), QString("p3--1"));
}

// Uses a service of its own that can be stopped without affecting the shared one. The dialog is
// built while that service is in use and keeps it, which the g rows confirm.
void tst_DlgCaseList::refusedRequestKeepsTheRows()
{
    FakeService gone;
    QVERIFY(gone.start());
    gone.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(page("g", 20, 1, 1)));
    TestEnv::useFakeService(gone);
    DlgCaseList dialog(nullptr);
    // Switched back before the first check that waits, so the tests that follow use the shared
    // service even if this one fails further down.
    TestEnv::useFakeService(m_service);
    dialog.showWithSelectedCase(QString());
    QTRY_COMPARE(model(dialog)->rowCount(), 20);
    gone.stop();
    // Removes a tip left by earlier actions, so the one found below belongs to the failed search.
    TipProbe::clearTip();
    QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_search"), Qt::LeftButton);
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络错误"));
    // The failed search must not empty the list: all twenty rows from before are still there.
    QCOMPARE(model(dialog)->rowCount(), 20);
    QCOMPARE(names(dialog).first(), QString("g-0"));
}

QTEST_MAIN(tst_DlgCaseList)
#include "tst_DlgCaseList.moc"
