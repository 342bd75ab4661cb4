#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookTour.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "WheelTurn.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/RowWidgetView.h"
#include "marketplace/UploadContractModel.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigProfessionalServices.h"
#include "marketplace/WigSelvardBench.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "service/WigVideoAdvisoryList.h"
#include "signin/WinLogin.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString kSite = QStringLiteral("/hetong/quorbel/");
// The message of the service's refusal.
const QString kBusy = QStringLiteral("繁忙");
// The service's page of contract samples and of sold contracts.
constexpr int kServicePageRows = 10;

// How a page goes missing.
enum class Missing
{
    Lost,
    Refused
};

// Where a list asks for its pages and what a page holds.
struct Paged
{
    QString path;
    // The request's field that names the page.
    QString pageField = QStringLiteral("pageNum");
    // A page reply holding one row for each id.
    std::function<QByteArray(const QStringList &ids, int pageNum, int totalPage)> page;
};

// One of the marketplace's contract tables as the user reaches it.
struct ContractTable : Paged
{
    // Opens the table from the work bench.
    std::function<void(QWidget *bench)> open;
    // Back to the work bench.
    std::function<void(QWidget *bench)> close;
    std::function<QTableView *(QWidget *bench)> view;
    std::function<UploadContractModel *(QWidget *bench)> model;
    // What the table tells the user of a refused page.
    QString refusedTip;
};

void clickButton(QWidget *within, const char *name)
{
    auto *button = within->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTRY_VERIFY2(button->isVisible(), name);
    // The user clicks a control once it stopped moving.
    QTRY_VERIFY(!Global::instance()->isSliding());
    QTest::mouseClick(button, Qt::LeftButton);
}

WigJionUploadContract *contractsOf(QWidget *bench)
{
    return bench->window()->findChild<WigJionUploadContract *>();
}

QByteArray contractPage(const QStringList &ids, int pageNum, int totalPage)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{"hetongInfoId", id}, {"title", id}, {"status", 3}, {"statusStr", "已上架"}});
    const QJsonObject data{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}};
    return QJsonDocument(QJsonObject{{"result", true}, {"msg", "ok"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

ContractTable contractTable(bool sold)
{
    ContractTable table;
    table.page = contractPage;
    if (!sold) {
        table.path = kSite + "contractList";
        table.open = [](QWidget *bench) {
            clickButton(bench, "pushButton_ContractBenchhtfb");
        };
        table.close = [](QWidget *bench) {
            clickButton(contractsOf(bench), "pushButton_fanhui");
        };
        table.view = [](QWidget *bench) {
            return contractsOf(bench)->findChild<QTableView *>("tableView");
        };
        table.model = [](QWidget *bench) {
            return contractsOf(bench)->model();
        };
        table.refusedTip = kBusy;
        return table;
    }
    table.path = kSite + "hetongSellRecordList";
    table.open = [](QWidget *bench) {
        clickButton(bench, "pushButton_ContractBenchhtfb");
        if (!QTest::currentTestFailed())
            clickButton(contractsOf(bench), "pushButton_saleContrsct");
    };
    table.close = [](QWidget *bench) {
        clickButton(contractsOf(bench)->salePanel(), "pushButton_fanhui");
        if (!QTest::currentTestFailed())
            clickButton(contractsOf(bench), "pushButton_fanhui");
    };
    table.view = [](QWidget *bench) {
        return contractsOf(bench)->salePanel()->findChild<QTableView *>("tableView");
    };
    table.model = [](QWidget *bench) {
        return contractsOf(bench)->salePanel()->model();
    };
    table.refusedTip = QStringLiteral("获取失败") + kBusy;
    return table;
}

// One of the lists of cards as the user reaches it: the lawyer's articles
// and professional services (the work bench's personal settings) and the
// video consultation square (the consultation service's page).
struct CardList : Paged
{
    // Opens the list from the work bench, and back.
    std::function<void(QWidget *bench)> open;
    std::function<void(QWidget *bench)> close;
    // The list's page, whose scroll area and rows are looked for in it.
    std::function<QWidget *(QWidget *bench)> list;
    std::function<QString(const QVariant &record)> idOf;
};

QByteArray dataPage(const QJsonArray &list, int pageNum, int totalPage)
{
    const QJsonObject data{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}, {"totleNum", 999}};
    return QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QWidget *personalSettingsPage(QWidget *bench, const char *pageClass)
{
    for (QWidget *page : bench->window()->findChildren<QWidget *>()) {
        if (page->inherits(pageClass))
            return page;
    }
    return nullptr;
}

CardList cardList(const QString &which, const FakeService &service)
{
    CardList cards;
    if (which == QLatin1String("video")) {
        cards.path = QStringLiteral("/sfj/quorbel/im/videoAdvisoryRecord");
        cards.page = [](const QStringList &ids, int pageNum, int totalPage) {
            QJsonArray list;
            for (const QString &id : ids)
                list.append(QJsonObject{{"id", id},
                                        {"personName", QStringLiteral("客户") + id},
                                        {"unitName", QStringLiteral("杭州市西湖区")},
                                        {"advisoryContent", QStringLiteral("问题") + id},
                                        {"payMoney", 30}});
            return dataPage(list, pageNum, totalPage);
        };
        // The program keeps the video tab out of sight; the page behind it
        // works all the same.
        cards.open = [&service](QWidget *bench) {
            QWidget *window = bench->window();
            // Entering the service page checks the lawyer's licence, and its
            // answer brings the consultation library to the front: the user
            // picks the video tab after that.
            const int checks = service.requestsFor("allUserController", "checkLawyerLicense").size();
            AnswerProbe answers(service);
            clickButton(window, "rabtn_service");
            QTRY_VERIFY(service.requestsFor("allUserController", "checkLawyerLicense").size() > checks);
            QVERIFY(answers.waitForAll());
            QAbstractButton *tab = nullptr;
            QTRY_VERIFY((tab = window->findChild<QAbstractButton *>(QStringLiteral("toolButton_spzx"))));
            tab->show();
            clickButton(window, "toolButton_spzx");
            if (!QTest::currentTestFailed())
                clickButton(window, "toolButton_videoSquare");
        };
        cards.close = [](QWidget *bench) {
            clickButton(bench->window(), "rabtn_svd");
        };
        cards.list = [](QWidget *bench) -> QWidget * {
            return bench->window()->findChild<WigVideoAdvisoryList *>();
        };
        cards.idOf = [](const QVariant &record) {
            return record.value<PaidVideoDefine::videoAdvisoryInfo>().id;
        };
        return cards;
    }
    const bool articles = which == QLatin1String("articles");
    cards.path = kSite + (articles ? "lawyerArticleList" : "getLawyerSubjectList");
    if (articles)
        cards.pageField = QStringLiteral("page");
    cards.page = [](const QStringList &ids, int pageNum, int totalPage) {
        QJsonArray list;
        for (const QString &id : ids)
            list.append(QJsonObject{{"id", id},
                                    {"title", id},
                                    {"subject", id},
                                    {"content", QStringLiteral("正文") + id},
                                    {"servicename", QStringLiteral("合同审查")},
                                    {"price", 300},
                                    {"status", 0}});
        return dataPage(list, pageNum, totalPage);
    };
    cards.open = [articles](QWidget *bench) {
        clickButton(bench, "pushButton_ContractBenchgrsz");
        if (!QTest::currentTestFailed())
            clickButton(bench->window(),
                        articles ? "radioButton_LawyerArticle" : "radioButton_professionalServices");
    };
    cards.close = [](QWidget *bench) {
        clickButton(personalSettingsPage(bench, "WigPersonalSetting"), "pushButton_fanhui");
    };
    cards.list = [articles](QWidget *bench) {
        return personalSettingsPage(bench, articles ? "WigLawyerArticle" : "WigProfessionalServices");
    };
    if (articles)
        cards.idOf = [](const QVariant &record) {
            return record.value<LawyerArticleNet::LawyerArticle>().id;
        };
    else
        cards.idOf = [](const QVariant &record) {
            return record.value<ProfessionalNet::LawyerSubject>().id;
        };
    return cards;
}

} // namespace

// The marketplace's contract tables and the lists of cards (the lawyer's
// articles and professional services, the video consultation square) in the
// whole main window, at the size the program gives it, driven as a user
// drives them: a page that goes missing is asked for again by itself while
// the list is unfilled, and by one more wheel turn at the end of a full list.
class tst_PagedListsInMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void unfilledTableGetsEveryRowByItself_data();
    void unfilledTableGetsEveryRowByItself();
    void wheelAtTheEndAsksAMissingPageOnce_data();
    void wheelAtTheEndAsksAMissingPageOnce();
    void unfilledCardListGetsEveryCardByItself_data();
    void unfilledCardListGetsEveryCardByItself();
    void wheelAtTheEndAsksAMissingCardPageOnce_data();
    void wheelAtTheEndAsksAMissingCardPageOnce();

private:
    static void tableRows();
    static void cardListRows();
    // Answers the list's pages out of totalPage with rowsOfPage rows, ids
    // "p<page>-<n>"; the page missingPage names goes missing the first time
    // it is asked for.
    void servePages(const Paged &list, int totalPage, std::function<int(int page)> rowsOfPage,
                    std::shared_ptr<std::atomic<int>> missingPage, Missing missing);
    QStringList askedPages(const Paged &list) const;
    // The page numbers of the rows shown, each once: a page shown twice or
    // left out shows.
    static QString shownPages(const QStringList &ids);
    static QString shownPages(UploadContractModel *model);
    static QString shownPages(const CardList &cards, const RowWidgetView *view);

    FakeService m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<TorvaleMainWindow> m_window;
    QWidget *m_bench = nullptr;
};

void tst_PagedListsInMainWindow::initTestCase()
{
    registerMetaTypes();
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    FileUpDownLoadDataBase::setDirectory(m_sandbox->root());
    ImSdkTestControl::reset();
    // Retries come at once here.
    ListPager::setRetryDelayMs(20);
    LookTour::skipFirstRunGuides();

    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // The certificate check passes and the lawyer has joined the marketplace.
    m_service.onAction("allUserController", "checkLawyerLicense",
                       FakeService::Reply::json(R"({"result":"1","msg":""})"));
    m_service.onPath(kSite + "checkHetongLawyer",
                     FakeService::Reply::json(R"({"result":true,"status":1,"lawyerGrade":1,"option":""})"));

    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    user.lawyerLicense = QStringLiteral("13101200710888888");
    // The daily article of law was shown today.
    user.lawArticles = 1;
    Global::instance()->setUserInfo(user);

    m_window = std::make_unique<TorvaleMainWindow>(
        QtSingleApplication::applicationStyleSheet(true),
        [] { return QtSingleApplication::applicationStyleSheet(false); }, nullptr);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    emit m_window->loginWindow()->signalLogin();
    clickButton(m_window.get(), "rabtn_svd");
    QTRY_VERIFY((m_bench = m_window->findChild<WigSelvardBench *>()) != nullptr);
    QTRY_VERIFY(m_bench->isVisible());
}

void tst_PagedListsInMainWindow::cleanup()
{
    m_service.clearRequests();
    // A list left open by a failed check is closed, so that the next one
    // starts at the work bench.
    if (m_bench && !m_bench->isVisible()) {
        QWidget *settings = personalSettingsPage(m_bench, "WigPersonalSetting");
        if (settings && settings->isVisible())
            clickButton(settings, "pushButton_fanhui");
        else
            clickButton(m_window.get(), "rabtn_svd");
    }
}

void tst_PagedListsInMainWindow::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_service.stop();
}

void tst_PagedListsInMainWindow::tableRows()
{
    QTest::addColumn<bool>("sold");
    QTest::addColumn<int>("missing");
    QTest::newRow("contract samples, page lost") << false << int(Missing::Lost);
    QTest::newRow("contract samples, page refused") << false << int(Missing::Refused);
    QTest::newRow("sold contracts, page lost") << true << int(Missing::Lost);
    QTest::newRow("sold contracts, page refused") << true << int(Missing::Refused);
}

void tst_PagedListsInMainWindow::servePages(const Paged &list, int totalPage,
                                            std::function<int(int page)> rowsOfPage,
                                            std::shared_ptr<std::atomic<int>> missingPage, Missing missing)
{
    auto missed = std::make_shared<std::atomic<bool>>(false);
    m_service.onPath(list.path, [=](const FakeService::Request &request) {
        const int page = qMax(1, request.field(list.pageField).toInt());
        if (page == missingPage->load() && !missed->exchange(true)) {
            return missing == Missing::Lost
                       ? FakeService::Reply::json("{}", 500)
                       : FakeService::Reply::json(
                             QJsonDocument(QJsonObject{{"result", false}, {"msg", kBusy}}).toJson());
        }
        QStringList ids;
        for (int i = 0; i < rowsOfPage(page); ++i)
            ids << QStringLiteral("p%1-%2").arg(page).arg(i);
        return FakeService::Reply::json(list.page(ids, page, totalPage));
    });
    // The other table of the contract page has nothing to show.
    if (list.path.endsWith(QLatin1String("hetongSellRecordList")))
        m_service.onPath(kSite + "contractList", FakeService::Reply::json(contractPage({}, 1, 1)));
}

QStringList tst_PagedListsInMainWindow::askedPages(const Paged &list) const
{
    QStringList pages;
    for (const FakeService::Request &request : m_service.requestsForPath(list.path))
        pages << request.field(list.pageField);
    return pages;
}

QString tst_PagedListsInMainWindow::shownPages(const QStringList &ids)
{
    QStringList pages;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (seen.contains(id))
            return QStringLiteral("%1 twice").arg(id);
        seen.insert(id);
        const QString page = id.section(QLatin1Char('-'), 0, 0);
        if (pages.isEmpty() || pages.last() != page)
            pages << page;
    }
    return pages.join(QLatin1Char(' '));
}

QString tst_PagedListsInMainWindow::shownPages(UploadContractModel *model)
{
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->itemAt(row).hetongInfoId;
    return shownPages(ids);
}

QString tst_PagedListsInMainWindow::shownPages(const CardList &cards, const RowWidgetView *view)
{
    QStringList ids;
    for (int row = 0; row < view->rowCount(); ++row)
        ids << cards.idOf(view->record(row));
    return shownPages(ids);
}

void tst_PagedListsInMainWindow::unfilledTableGetsEveryRowByItself_data()
{
    tableRows();
}

void tst_PagedListsInMainWindow::unfilledTableGetsEveryRowByItself()
{
    QFETCH(bool, sold);
    QFETCH(int, missing);
    const ContractTable table = contractTable(sold);
    // A page of the service's size and a short last page, page 2 missing at
    // first.
    constexpr int lastRows = 3;
    servePages(
        table, 2, [](int page) { return page == 1 ? kServicePageRows : lastRows; },
        std::make_shared<std::atomic<int>>(2), Missing(missing));

    table.open(m_bench);
    if (QTest::currentTestFailed())
        return;
    QTableView *view = table.view(m_bench);
    QTRY_VERIFY(view->isVisible());
    // Nobody scrolls: page 2 is asked for again by itself, once, and every
    // row arrives.
    QTRY_COMPARE(askedPages(table), (QStringList{"1", "2", "2"}));
    QTRY_COMPARE(table.model(m_bench)->rowCount(), kServicePageRows + lastRows);
    QCOMPARE(shownPages(table.model(m_bench)), QString("p1 p2"));
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    // At the program's size a page of the service leaves the table unfilled:
    // there was nothing to scroll.
    QVERIFY(view->rowHeight(0) * kServicePageRows < view->viewport()->height());
    table.close(m_bench);
}

void tst_PagedListsInMainWindow::wheelAtTheEndAsksAMissingPageOnce_data()
{
    QTest::addColumn<bool>("sold");
    QTest::addColumn<int>("missing");
    // The key the user presses at the end instead of one more wheel turn (0:
    // the wheel).
    QTest::addColumn<int>("key");
    QTest::newRow("contract samples, page lost, wheel") << false << int(Missing::Lost) << 0;
    QTest::newRow("contract samples, page refused, End")
        << false << int(Missing::Refused) << int(Qt::Key_End);
    QTest::newRow("sold contracts, page lost, End") << true << int(Missing::Lost) << int(Qt::Key_End);
    QTest::newRow("sold contracts, page refused, wheel") << true << int(Missing::Refused) << 0;
}

void tst_PagedListsInMainWindow::wheelAtTheEndAsksAMissingPageOnce()
{
    QFETCH(bool, sold);
    QFETCH(int, missing);
    QFETCH(int, key);
    const ContractTable table = contractTable(sold);
    // Pages enough to fill the table several times over.
    constexpr int pages = 12;
    auto missingPage = std::make_shared<std::atomic<int>>(0);
    servePages(
        table, pages, [](int) { return kServicePageRows; }, missingPage, Missing(missing));

    table.open(m_bench);
    if (QTest::currentTestFailed())
        return;
    QTableView *view = table.view(m_bench);
    QScrollBar *bar = view->verticalScrollBar();
    QTRY_VERIFY(view->isVisible());
    // The first pages fill the table by themselves (rows of an earlier
    // visit stay until page 1 replaces them).
    int filled = 0;
    QTRY_VERIFY([&] {
        filled = m_service.requestsForPath(table.path).size();
        const int rows = table.model(m_bench)->rowCount();
        return filled > 0 && rows == filled * kServicePageRows &&
               rows * view->rowHeight(0) > view->viewport()->height();
    }());
    QTRY_VERIFY(bar->maximum() > 0);

    // The user turns the wheel down to the end of the rows; the page asked
    // for there goes missing.
    missingPage->store(filled + 1);
    TipProbe::clearTip();
    QTRY_VERIFY([&] {
        turnWheel(view->viewport(), -1);
        return bar->value() == bar->maximum();
    }());
    QTRY_COMPARE(TipProbe::lastTip(),
                 Missing(missing) == Missing::Lost ? QStringLiteral("网络错误") : table.refusedTip);
    // A full table waits for the user.
    TestEnv::settle(200);
    QCOMPARE(askedPages(table).size(), filled + 1);
    QCOMPARE(table.model(m_bench)->rowCount(), filled * kServicePageRows);

    // One more wheel turn or key press at the end brings it, once.
    QCOMPARE(bar->value(), bar->maximum());
    if (key)
        QTest::keyClick(view, Qt::Key(key));
    else
        turnWheel(view->viewport(), -1);
    QTRY_COMPARE(table.model(m_bench)->rowCount(), (filled + 1) * kServicePageRows);
    const QString missingNumber = QString::number(filled + 1);
    QCOMPARE(askedPages(table).mid(filled), (QStringList{missingNumber, missingNumber}));
    QStringList expected;
    for (int page = 1; page <= filled + 1; ++page)
        expected << QStringLiteral("p%1").arg(page);
    QCOMPARE(shownPages(table.model(m_bench)), expected.join(QLatin1Char(' ')));
    table.close(m_bench);
}

void tst_PagedListsInMainWindow::cardListRows()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("missing");
    for (const char *which : {"articles", "services", "video"}) {
        QTest::addRow("%s, page lost", which) << QString::fromLatin1(which) << int(Missing::Lost);
        QTest::addRow("%s, page refused", which) << QString::fromLatin1(which) << int(Missing::Refused);
    }
}

void tst_PagedListsInMainWindow::unfilledCardListGetsEveryCardByItself_data()
{
    cardListRows();
}

void tst_PagedListsInMainWindow::unfilledCardListGetsEveryCardByItself()
{
    QFETCH(QString, which);
    QFETCH(int, missing);
    const CardList cards = cardList(which, m_service);
    // Three short pages, page 2 missing at first.
    servePages(
        cards, 3, [](int) { return 1; }, std::make_shared<std::atomic<int>>(2), Missing(missing));

    cards.open(m_bench);
    if (QTest::currentTestFailed())
        return;
    QWidget *list = cards.list(m_bench);
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    auto *view = list->findChild<RowWidgetView *>();
    auto *area = list->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    // Nobody scrolls: page 2 is asked for again by itself, once, and every
    // card arrives, in the order of its pages.
    QTRY_COMPARE(askedPages(cards), (QStringList{"1", "2", "2", "3"}));
    QTRY_COMPARE(view->rowCount(), 3);
    QCOMPARE(shownPages(cards, view), QString("p1 p2 p3"));
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    cards.close(m_bench);
}

void tst_PagedListsInMainWindow::wheelAtTheEndAsksAMissingCardPageOnce_data()
{
    cardListRows();
}

void tst_PagedListsInMainWindow::wheelAtTheEndAsksAMissingCardPageOnce()
{
    QFETCH(QString, which);
    QFETCH(int, missing);
    const CardList cards = cardList(which, m_service);
    // Pages enough to fill the list several times over.
    constexpr int pages = 12;
    constexpr int pageRows = 10;
    auto missingPage = std::make_shared<std::atomic<int>>(0);
    servePages(
        cards, pages, [](int) { return pageRows; }, missingPage, Missing(missing));

    cards.open(m_bench);
    if (QTest::currentTestFailed())
        return;
    QWidget *list = cards.list(m_bench);
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    auto *view = list->findChild<RowWidgetView *>();
    auto *area = list->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QScrollBar *bar = area->verticalScrollBar();
    // The first pages fill the list by themselves.
    int filled = 0;
    QTRY_VERIFY([&] {
        filled = askedPages(cards).size();
        return filled > 0 && view->rowCount() == filled * pageRows && bar->maximum() > 0;
    }());

    // The user turns the wheel down to the end of the cards; the page asked
    // for there goes missing.
    missingPage->store(filled + 1);
    AnswerProbe answers(m_service);
    QTRY_VERIFY([&] {
        turnWheel(area->viewport(), -1);
        return bar->value() == bar->maximum();
    }());
    QTRY_COMPARE(askedPages(cards).size(), filled + 1);
    QVERIFY(answers.waitForAll());
    // A full list waits for the user.
    TestEnv::settle(200);
    QCOMPARE(askedPages(cards).size(), filled + 1);
    QCOMPARE(view->rowCount(), filled * pageRows);

    // One more wheel turn at the end brings it, once.
    QCOMPARE(bar->value(), bar->maximum());
    turnWheel(area->viewport(), -1);
    QTRY_COMPARE(view->rowCount(), (filled + 1) * pageRows);
    // Drawn cards, not a widget each: the view holds its live card at most.
    QVERIFY2(view->rowWidgetCount() <= 1, qPrintable(QString::number(view->rowWidgetCount())));
    const QString missingNumber = QString::number(filled + 1);
    QCOMPARE(askedPages(cards).mid(filled), (QStringList{missingNumber, missingNumber}));
    QStringList expected;
    for (int page = 1; page <= filled + 1; ++page)
        expected << QStringLiteral("p%1").arg(page);
    QCOMPARE(shownPages(cards, view), expected.join(QLatin1Char(' ')));
    cards.close(m_bench);
}

QTEST_MAIN(tst_PagedListsInMainWindow)
#include "tst_PagedListsInMainWindow.moc"
