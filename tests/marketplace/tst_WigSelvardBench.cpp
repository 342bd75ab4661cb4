/*
 * Exercises a work bench, the panels it opens over its shell and two of these panels on their own.
 * A test sets the replies first, then builds a shell and shows it, because showing is what makes
 * the bench load. Row, tab and button actions are then followed through to models, signals and
 * requests. Some actions are triggered by emitting a panel's signal or invoking a slot by name,
 * which skips the mouse but runs the same connections. The service is shared, while shells and
 * panels live only within a test.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/XTableView.h"
#include "marketplace/AccountModel.h"
#include "marketplace/BacklogOrdersModel.h"
#include "marketplace/ContractAdvisoryUnitList.h"
#include "marketplace/PackageOrderModel.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigContractPutAway.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigMyAccount.h"
#include "marketplace/WigSelvardBench.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The lawyer's work bench, its order table, package orders and account page,
// against the fake marketplace service.
class tst_WigSelvardBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingLoadsTheFiguresAndTheHead();
    void indexRepliesShowTheOrdersInProgress();
    void rowsOpenTheirOrderAndFollowTheMouse();
    void panelsAreMadeOnceAndSlideOverTheShell();
    void moreOpensTheOrderListAndThePackages();
    void packageOrderList();
    void accountPagesAndBalance();
    void accountDropsLateRepliesAndAsksWhileItFits();

private:
    // The host owns the bench as its child widget, so the plain pointer is valid as long as the
    // Shell is. The struct is handed out by unique_ptr because a QWidget can be neither copied nor
    // moved.
    struct Shell
    {
        QWidget host;
        WigSelvardBench *bench = nullptr;
    };
    // A shell of the given size whose one page is the bench.
    static std::unique_ptr<Shell> makeShell(QSize size = QSize(1000, 700));
    // The two numbers are independent of the lengths of the lists, so a test can tell whether a
    // figure was read from the reply or counted from the rows.
    void answerIndex(int doing, int finished, const QJsonArray &doingList, const QJsonArray &finishedList,
                     const QJsonArray &packages);
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    static QJsonObject order(const QString &id, const QString &packageOrderId = QString());
    static QByteArray moneyPage(int first, int count, int pageNum, int totalPage, bool withMoney = true);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigSelvardBench::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    user.allOfficeName = QStringLiteral("明远律师事务所");
    // The head is served by the fake service itself, so its address can be formed only once the
    // service is running.
    user.headUrl = m_service.url(QStringLiteral("/heads/u1001.png"));
    Global::instance()->setUserInfo(user);
}

void tst_WigSelvardBench::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // A small red PNG is built in memory, so the test needs no image file. The buffer writes
    // straight into png.
    QImage head(8, 8, QImage::Format_ARGB32);
    head.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    head.save(&buffer, "PNG");
    // Has to come after clearRoutes(), which would remove it; hence it is done for each test and
    // not once.
    m_service.serveFile(QStringLiteral("/heads/u1001.png"), png);
}

void tst_WigSelvardBench::cleanupTestCase()
{
    m_service.stop();
}

std::unique_ptr<tst_WigSelvardBench::Shell> tst_WigSelvardBench::makeShell(QSize size)
{
    auto shell = std::make_unique<Shell>();
    // The bench gets the host as its parent at construction. Panels are later expected to be
    // children of this host, not of the bench.
    shell->bench = new WigSelvardBench(&shell->host);
    auto *layout = new QVBoxLayout(&shell->host);
    // Without margins the bench covers the host completely.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell->bench);
    shell->host.resize(size);
    // Returned unshown, so the caller can still set replies or check that nothing has been
    // requested.
    return shell;
}

// An order without a package still carries packageOrderId, as an empty text. A filled one, such as
// pk1, makes it a package order, which the table marks with an icon.
QJsonObject tst_WigSelvardBench::order(const QString &id, const QString &packageOrderId)
{
    return {{"id", id},
            {"serviceTypeStr", QStringLiteral("合同代写")},
            {"content", QStringLiteral("内容%1").arg(id)},
            {"createdStr", "2026-12-01 09:00"},
            {"packageOrderId", packageOrderId}};
}

void tst_WigSelvardBench::answerIndex(int doing, int finished, const QJsonArray &doingList,
                                      const QJsonArray &finishedList, const QJsonArray &packages)
{
    const QJsonObject body{{"result", true},
                           {"doingNum", doing},
                           {"finishNum", finished},
                           {"serviceInfoList", doingList},
                           {"finishServiceInfoList", finishedList},
                           {"packageOrderList", packages}};
    m_service.onPath("/hetong/quorbel/service/hetongIndex",
                     FakeService::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

QVector<FakeService::Request> tst_WigSelvardBench::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/hetong/quorbel/") + path);
}

QByteArray tst_WigSelvardBench::moneyPage(int first, int count, int pageNum, int totalPage, bool withMoney)
{
    // The rows run from first to first + count - 1, with income on odd numbers and outgoings on
    // even ones. moneyPage(1, 2, 1, 1) gives 客户1 with 1500 and 客户2 with -1500, on page 1 of 1.
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{"created", QStringLiteral("2026-12-%1").arg(i)},
                                {"serviceTypeStr", QStringLiteral("合同代写")},
                                {"personName", QStringLiteral("客户%1").arg(i)},
                                {"money", i % 2 ? 1500 : -1500}});
    QJsonObject body{{"result", true},
                     {"data", QJsonObject{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}}}};
    // The balance lies beside data, not in it, and is left out on request to show what the page
    // makes of a reply without one.
    if (withMoney)
        body.insert("money", 12500);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void tst_WigSelvardBench::showingLoadsTheFiguresAndTheHead()
{
    // Seven finished orders are announced but only one is listed, so the label below has to take
    // its 7 from finishNum.
    answerIndex(2, 7, {order("s1"), order("s2", "pk1")}, {order("s9")}, {});
    auto shell = makeShell();
    TestEnv::settle(50);
    QVERIFY(m_service.requests().isEmpty()); // nothing before the bench shows
    const QString headPath = PersonAvatar::cachePath(QStringLiteral("u1001"));
    // A head left in the cache by an earlier run would satisfy the check for the file before
    // anything was downloaded.
    QFile::remove(headPath);
    shell->host.show();
    QTRY_COMPARE(requestsTo("service/hetongIndex").size(), 1);
    QCOMPARE(requestsTo("service/hetongIndex").first().field("bindAllUserId"), QStringLiteral("b1001"));
    QTRY_COMPARE(m_service.requestsFor("lawCaseServiceController", "getServiceTeamList").size(), 1);
    // This request names the user by allUserId, u1001, while the index above uses bindAllUserId,
    // b1001. The ids differ so that a mix-up is seen.
    QCOMPARE(
        m_service.requestsFor("lawCaseServiceController", "getServiceTeamList").first().field("allUserId"),
        QStringLiteral("u1001"));
    QTRY_COMPARE(m_service.requestsForPath("/heads/u1001.png").size(), 1);
    QTRY_VERIFY(QFileInfo::exists(headPath));
    QCOMPARE(shell->bench->findChild<QLabel *>("label_selvardName")->text(), QStringLiteral("张明远"));
    QCOMPARE(shell->bench->findChild<QLabel *>("label_selvardOffice")->text(),
             QStringLiteral("明远律师事务所"));
    QTRY_COMPARE(shell->bench->findChild<QLabel *>("label_jxz_num")->text(), QStringLiteral("2"));
    QCOMPARE(shell->bench->findChild<QLabel *>("label_yjs_num")->text(), QStringLiteral("7"));
    QTRY_VERIFY(!shell->bench->findChild<QLabel *>("label_selvardHead")->pixmap(Qt::ReturnByValue).isNull());

    shell->bench->hide();
    TestEnv::settle();
    // Hiding must not load, so the count is still one after the pause; showing again then asks for
    // both the index and the head, cached or not.
    QCOMPARE(requestsTo("service/hetongIndex").size(), 1);
    shell->bench->show();
    QTRY_COMPARE(requestsTo("service/hetongIndex").size(), 2);
    QTRY_COMPARE(m_service.requestsForPath("/heads/u1001.png").size(), 2);

    // The grade badge.
    auto *badge = shell->bench->findChild<QLabel *>("label_selvardVip");
    // isVisibleTo asks whether the badge would show within the bench, whatever the state of the
    // window around it.
    QVERIFY(!badge->isVisibleTo(shell->bench));
    // Only grade 1 shows the badge. Grade 2 is included, and comes after a hidden state, to rule
    // out a simple test for any grade above 0.
    for (const auto &[grade, shown] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        shell->bench->setLawyerGrade(grade);
        QCOMPARE(badge->isVisibleTo(shell->bench), shown);
    }
}

void tst_WigSelvardBench::indexRepliesShowTheOrdersInProgress()
{
    answerIndex(2, 1, {order("s1"), order("s2")}, {order("s9")}, {});
    auto shell = makeShell();
    shell->host.show();
    BacklogOrdersModel *model = shell->bench->model();
    QTRY_COMPARE(model->rowCount(), 2);
    auto *doing = shell->bench->findChild<QToolButton *>("toolButton_order_jxz");
    auto *finished = shell->bench->findChild<QToolButton *>("toolButton_order_yjs");
    auto *doingCount = shell->bench->findChild<QLabel *>("label_jxz_num");
    auto *finishedCount = shell->bench->findChild<QLabel *>("label_yjs_num");
    QVERIFY(doing->isChecked());
    QVERIFY(doingCount->property("checked").toBool());

    finished->click();
    // No wait is needed: one index reply brought both lists, and the tab only swaps which of them
    // the model holds.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->orderAt(0).id, QStringLiteral("s9"));
    QVERIFY(finished->isChecked() && !doing->isChecked());
    QVERIFY(finishedCount->property("checked").toBool() && !doingCount->property("checked").toBool());

    // A new index puts the orders in progress back, the tab staying as it is.
    shell->bench->hide();
    shell->bench->show();
    QTRY_COMPARE(requestsTo("service/hetongIndex").size(), 2);
    // One row was shown before, so two rows mean that the new reply has replaced the finished
    // order.
    QTRY_COMPARE(model->rowCount(), 2);
    QVERIFY(finished->isChecked());
    // The count label acts as its tab.
    QTest::mouseClick(finishedCount, Qt::LeftButton);
    QCOMPARE(model->orderAt(0).id, QStringLiteral("s9"));
    QTest::mouseClick(doingCount, Qt::LeftButton);
    QCOMPARE(model->orderAt(0).id, QStringLiteral("s1"));

    // A failed index changes nothing.
    AnswerProbe answers(m_service);
    m_service.onPath("/hetong/quorbel/service/hetongIndex",
                     FakeService::Reply::json(R"({"result":false,"doingNum":9})"));
    shell->bench->hide();
    shell->bench->show();
    QTRY_COMPARE(requestsTo("service/hetongIndex").size(), 3);
    QVERIFY(answers.waitForAll());
    // The failed reply carries doingNum 9, which would appear here if the figures were read before
    // the result was checked.
    QCOMPARE(doingCount->text(), QStringLiteral("2"));
    QCOMPARE(model->rowCount(), 2);
}

void tst_WigSelvardBench::rowsOpenTheirOrderAndFollowTheMouse()
{
    BacklogOrdersModel model(nullptr);
    model.setOrders(
        {SelvardNet::parseServiceInfo(order("s1")), SelvardNet::parseServiceInfo(order("s2", "pk1"))});
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("订单内容"));
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("内容s2"));
    // The package mark shows on package orders; the others keep its room empty.
    const QImage plain = qvariant_cast<QPixmap>(model.data(model.index(0, 0), Qt::DecorationRole)).toImage();
    const QImage package =
        qvariant_cast<QPixmap>(model.data(model.index(1, 0), Qt::DecorationRole)).toImage();
    QCOMPARE(plain.size(), package.size());
    QVERIFY(!plain.isNull());
    const QPoint middle(package.width() / 2, package.height() / 2);
    QCOMPARE(qAlpha(plain.pixel(middle)), 0);
    QVERIFY(qAlpha(package.pixel(middle)) > 0);
    QVERIFY(!model.data(model.index(0, 1), Qt::DecorationRole).isValid());
    // With two rows, 2 is one past the end; the model answers with an empty order instead of
    // failing.
    QCOMPARE(model.orderAt(2).id, QString());
    // Rows 1 and 2 are asked for, but only 0 and 1 exist. The whole removal is refused, and the
    // next call, taking away s1, still finds both rows.
    QVERIFY(!model.removeRows(1, 2));
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(model.orderAt(0).id, QStringLiteral("s2"));

    answerIndex(2, 0, {order("s1"), order("s2")}, {}, {});
    auto shell = makeShell();
    shell->host.show();
    QTRY_COMPARE(shell->bench->model()->rowCount(), 2);
    auto *table = shell->bench->findChild<QTableView *>("ContractTableView");
    QVERIFY(table);
    QSignalSpy open(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo);
    // The slot is called by its name as text. Renaming it would not break the build, only make
    // this call fail at run time. Any column should do; 2 is used to show that the row alone
    // decides the order.
    QMetaObject::invokeMethod(shell->bench, "on_tableView_service_doubleClicked",
                              Q_ARG(QModelIndex, shell->bench->model()->index(1, 2)));
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first().at(0).toString(), QStringLiteral("s2"));
    QCOMPARE(open.first().at(1).toBool(), false);

    BacklogOrdersModel *benchModel = shell->bench->model();
    QVERIFY(!benchModel->data(benchModel->index(1, 0), Qt::BackgroundRole).isValid());
    // The hover signal is emitted in place of a real mouse move. It belongs to XTableView, hence
    // the cast from the type used for the search.
    emit static_cast<XTableView *>(table)->sigHoverRow(1);
    QCOMPARE(benchModel->hoverRow(), 1);
    // Column 2 stands for the rest of the row: the grey follows the hovered row across its cells
    // and stays off row 0.
    QCOMPARE(qvariant_cast<QColor>(benchModel->data(benchModel->index(1, 2), Qt::BackgroundRole)),
             QColor(243, 243, 243));
    QVERIFY(!benchModel->data(benchModel->index(0, 2), Qt::BackgroundRole).isValid());
    // Row -1 means that the mouse is over no row and takes the grey away again.
    emit static_cast<XTableView *>(table)->sigHoverRow(-1);
    QVERIFY(!benchModel->data(benchModel->index(1, 2), Qt::BackgroundRole).isValid());
}

void tst_WigSelvardBench::panelsAreMadeOnceAndSlideOverTheShell()
{
    m_service.onPath("/hetong/quorbel/moneyRecord", FakeService::Reply::json(moneyPage(1, 2, 1, 1)));
    auto shell = makeShell();
    shell->host.show();
    QSignalSpy homePage(shell->bench, &WigSelvardBench::signalShowPersonalHomePage);
    // Only a press is sent, without a release, so the home page has to open on the press.
    QTest::mousePress(shell->bench->findChild<QFrame *>("frame"), Qt::LeftButton);
    QCOMPARE(homePage.size(), 1);

    auto *account = shell->bench->findChild<QPushButton *>("pushButton_ContractBenchwdzh");
    account->click();
    QTRY_COMPARE(requestsTo("moneyRecord").size(), 1);
    WigMyAccount *page = shell->bench->accountPanel();
    QVERIFY(page);
    // As a child of the host, the panel can cover the whole shell, not just the bench.
    QCOMPARE(page->parentWidget(), &shell->host);
    // Panels slide in, so the final geometry is reached only after a while and has to be waited
    // for.
    QTRY_COMPARE(page->geometry(), shell->host.rect());
    emit page->signalFanhui();
    QTRY_VERIFY(!page->isVisible());
    account->click();
    // The panel is kept when it is left, yet each opening loads again, and from page 1 as the loop
    // below checks. A single WigMyAccount in the host shows that no second one was made.
    QTRY_COMPARE(requestsTo("moneyRecord").size(), 2);
    for (const FakeService::Request &request : requestsTo("moneyRecord"))
        QCOMPARE(request.field("pageNum"), QStringLiteral("1"));
    QCOMPARE(shell->host.findChildren<WigMyAccount *>().size(), 1);

    // 合同范本 and the shell's page 0 open the samples panel; its modify action the listing form.
    shell->bench->findChild<QPushButton *>("pushButton_ContractBenchhtfb")->click();
    WigJionUploadContract *contracts = shell->bench->contractsPanel();
    QVERIFY(contracts && contracts->isBench());
    QTRY_COMPARE(contracts->geometry(), shell->host.rect());
    // The same panel is asked for by the other route, its panel number. Finding one child
    // afterwards shows that both routes share it.
    shell->bench->slotContractBenchInfo(WigSelvardBench::PanelContracts);
    QCOMPARE(shell->host.findChildren<WigJionUploadContract *>().size(), 1);
    // Stands in for choosing the action in the panel. The id h7 has to travel through the bench to
    // the form, which then requests this contract's details.
    emit contracts->signalPutawayContract(QStringLiteral("h7"));
    QVERIFY(shell->bench->listingForm());
    QTRY_COMPARE(requestsTo("contractInfo").size(), 1);
    QCOMPARE(requestsTo("contractInfo").first().field("hetongInfoId"), QStringLiteral("h7"));
    QTRY_COMPARE(shell->bench->listingForm()->geometry(), shell->host.rect());

    // Open panels follow the shell's size.
    shell->host.resize(1100, 760);
    QTRY_COMPARE(contracts->geometry(), QRect(0, 0, 1100, 760));
    // Nothing is compared afterwards; the test passes if a number without a panel is simply
    // ignored.
    shell->bench->slotContractBenchInfo(99); // no such panel
}

void tst_WigSelvardBench::moreOpensTheOrderListAndThePackages()
{
    const QJsonArray packages{
        QJsonObject{{"packageOrderId", "pk1"}, {"unitName", QStringLiteral("志强建设")}}};
    m_service.onPath(
        "/hetong/quorbel/service/orderList",
        FakeService::Reply::json(R"({"result":true,"data":{"list":[],"pageNum":1,"totalPage":1}})"));
    auto shell = makeShell();
    // Before any index the full package list is empty and says so.
    m_service.onPath("/hetong/quorbel/service/hetongIndex", FakeService::Reply::noAnswer());
    shell->host.show();
    // Opens the full list while the index is still unanswered, so the bench has no packages to
    // hand over.
    emit shell->bench->unitList()->signalMoreUnitList();
    ContractAdvisoryUnitList *full = shell->bench->fullUnitList();
    QVERIFY(full);
    QCOMPARE(full->model()->rowCount(), 0);
    // The full list replaces its table with a notice when it is empty. The compact form, tested in
    // packageOrderList, keeps the empty table and shows no notice.
    QVERIFY(full->findChild<QFrame *>("frame_fgdw_nodata")->isVisibleTo(full));
    QVERIFY(!full->findChild<QTableView *>("ContractTableView")->isVisibleTo(full));
    QVERIFY(full->findChild<QFrame *>("frame_background")->isVisibleTo(full));
    QVERIFY(!full->findChild<QFrame *>("frame_contractUnitTitle")->isVisibleTo(full));
    emit full->signalFanhui();

    answerIndex(0, 0, {}, {}, packages);
    shell->bench->hide();
    shell->bench->show();
    // The compact list on the bench shows when the index has arrived. Opening the full list before
    // that would hand over the old, empty packages.
    QTRY_COMPARE(shell->bench->unitList()->model()->rowCount(), 1);
    emit shell->bench->unitList()->signalMoreUnitList();
    // full is the pointer from the first opening, so the existing list is filled again and not
    // replaced by another.
    QCOMPARE(full->model()->rowCount(), 1);
    QVERIFY(!full->findChild<QFrame *>("frame_fgdw_nodata")->isVisibleTo(full));

    // 更多 of the orders opens the full list, which loads itself.
    shell->bench->findChild<QFrame *>("frame_orderMore")
        ->findChild<QPushButton *>("pushButton_serviceMore")
        ->click();
    // The button was searched for inside frame_orderMore because the package list has one of the
    // same name, and a search from the bench might find that one.
    WigSelvardSquare *list = shell->host.findChild<WigSelvardSquare *>();
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    QTRY_COMPARE(requestsTo("service/orderList").size(), 1);
    // An empty package id asks for the orders of no particular package.
    QCOMPARE(requestsTo("service/orderList").first().field("packageOrderId"), QString());
}

void tst_WigSelvardBench::packageOrderList()
{
    // The second argument, false, selects the compact form that sits on the bench, without the
    // background frame of the full list.
    ContractAdvisoryUnitList compact(nullptr, false);
    compact.resize(600, 300);
    compact.setPackageOrders({});
    QVERIFY(!compact.findChild<QFrame *>("frame_fgdw_nodata")->isVisibleTo(&compact));
    QVERIFY(compact.findChild<QTableView *>("ContractTableView")->isVisibleTo(&compact));
    QVERIFY(!compact.findChild<QFrame *>("frame_background")->isVisibleTo(&compact));

    SelvardNet::PackageOrderInfo package;
    package.advisoryUnitId = QStringLiteral("au3001");
    package.packageOrderId = QStringLiteral("pk1");
    package.unitName = QStringLiteral("浙江志强建设集团有限公司");
    package.packageName = QStringLiteral("常年法律顾问");
    package.endDate = QStringLiteral("2026-12-31");
    compact.setPackageOrders({package});
    PackageOrderModel *model = compact.model();
    const QStringList headers{QStringLiteral("公司名称"), QStringLiteral("项目名称"), QStringLiteral("待办"),
                              QStringLiteral("到期时间")};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headers.at(column));
    QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), package.unitName);
    // The number of open items was not set on the package, and the column shows it as 0 and not as
    // an empty cell.
    QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole), QVariant(0));
    QCOMPARE(model->data(model->index(0, 3), Qt::DisplayRole).toString(), package.endDate);
    // A row far outside the one in the model gives an empty package, so a stale index does no
    // harm.
    QCOMPARE(model->packageOrderAt(5).packageOrderId, QString());

    QSignalSpy more(&compact, &ContractAdvisoryUnitList::signalMoreUnitList);
    compact.findChild<QPushButton *>("pushButton_serviceMore")->click();
    QCOMPARE(more.size(), 1);
    QSignalSpy bench(SelvardGlobal::instance(), &SelvardGlobal::signalShowAdvisBench);
    // Called by name like the slot of the order table, so a rename shows only at run time. The
    // signal carries the unit's id first and the package order's id second; both are texts, so
    // swapping them would still compile.
    QMetaObject::invokeMethod(&compact, "on_tableView_contractUnit_doubleClicked",
                              Q_ARG(QModelIndex, model->index(0, 1)));
    QCOMPARE(bench.size(), 1);
    QCOMPARE(bench.first().at(0).toString(), QStringLiteral("au3001"));
    QCOMPARE(bench.first().at(1).toString(), QStringLiteral("pk1"));
}

void tst_WigSelvardBench::accountPagesAndBalance()
{
    AccountModel records(nullptr);
    // Takes the way of a real reply: text to JSON, then the data object to the parser, whose list
    // goes into the model.
    records.setRecords(SelvardNet::parseAccountList(
                           QJsonDocument::fromJson(moneyPage(1, 2, 1, 1)).object().value("data").toObject())
                           .list);
    QCOMPARE(records.data(records.index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("￥1500"));
    // The minus stands after the currency sign because the amount is simply appended to it.
    QCOMPARE(records.data(records.index(1, 3), Qt::DisplayRole).toString(), QStringLiteral("￥-1500"));
    QCOMPARE(records.data(records.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("客户2"));
    QCOMPARE(records.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("支付当事人"));

    // Pages of 20 rows overflow the table; three pages are there in all.
    m_service.onPath("/hetong/quorbel/moneyRecord", [](const FakeService::Request &request) {
        // Page 1 holds 客户1 to 客户20, page 2 客户21 to 客户40 and page 3 客户41 to 客户60. Only page 2 comes
        // without a balance.
        const int page = request.field("pageNum").toInt();
        return FakeService::Reply::json(moneyPage((page - 1) * 20 + 1, 20, page, 3, page != 2));
    });
    WigMyAccount account(nullptr);
    // Low enough that 20 rows do not fit. With a taller widget the pages would load without
    // scrolling, as the next test shows.
    account.resize(800, 400);
    account.show();
    auto *balance = account.findChild<QLabel *>("label_myAccount");
    QCOMPARE(balance->text(), QString()); // no made-up balance before a reply
    account.loadFirstPage();
    QTRY_COMPARE(account.model()->rowCount(), 20);
    QCOMPARE(balance->text(), QStringLiteral("12500"));
    QScrollBar *bar = account.findChild<QTableView *>("tableView")->verticalScrollBar();
    // The scroll range is worked out after the rows have been added. Until it is above 0 there is
    // no bottom to scroll to.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(account.model()->rowCount(), 40);
    QCOMPARE(requestsTo("moneyRecord").last().field("pageNum"), QStringLiteral("2"));
    // The balance is taken from each successful reply, so one without money turns the 12500 of
    // page 1 into 0.
    QCOMPARE(balance->text(), QStringLiteral("0")); // page 2 carries no balance
    // The new rows first have to lengthen the range. While the maximum still equals the value,
    // setting it again would change nothing and so ask for nothing.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    QTRY_COMPARE(account.model()->rowCount(), 60);
    // The bottom of the last page asks for nothing.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    TestEnv::settle(150);
    QCOMPARE(requestsTo("moneyRecord").size(), 3);

    account.loadFirstPage();
    QTRY_COMPARE(requestsTo("moneyRecord").size(), 4);
    // Dropping from 60 rows to 20 shows that a first page replaces the records, where later pages
    // are added to them.
    QTRY_COMPARE(account.model()->rowCount(), 20);
    QCOMPARE(account.model()->data(account.model()->index(0, 2), Qt::DisplayRole).toString(),
             QStringLiteral("客户1"));

    // A failed reply keeps what is shown.
    m_service.onPath("/hetong/quorbel/moneyRecord",
                     FakeService::Reply::json(R"({"result":false,"money":3})"));
    AnswerProbe answers;
    account.loadFirstPage();
    QTRY_COMPARE(requestsTo("moneyRecord").size(), 5);
    // Waits for the refused reply itself, since the 20 rows and the balance are on show before it
    // arrives. Its money of 3 must not reach the label.
    QVERIFY(answers.waitFor(1));
    QCOMPARE(account.model()->rowCount(), 20);
    QCOMPARE(balance->text(), QStringLiteral("12500"));
}

void tst_WigSelvardBench::accountDropsLateRepliesAndAsksWhileItFits()
{
    // Pages of two rows fit: the page asks for the next ones by itself, one at a time.
    m_service.onPath("/hetong/quorbel/moneyRecord", [](const FakeService::Request &request) {
        const int page = request.field("pageNum").toInt();
        // Two rows per page, starting at 10, 20 and 30, so records of different pages never share
        // a name.
        return FakeService::Reply::json(moneyPage(page * 10, 2, page, 3));
    });
    WigMyAccount account(nullptr);
    account.resize(800, 600);
    account.show();
    account.loadFirstPage();
    // Three pages of two rows come in without any scrolling: as long as there is nothing to
    // scroll, no scroll movement could ask for the next page.
    QTRY_COMPARE(account.model()->rowCount(), 6);
    // Nothing after the last page.
    TestEnv::settle();
    QVector<FakeService::Request> pages = requestsTo("moneyRecord");
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.at(1).field("pageNum"), QStringLiteral("2"));
    QCOMPARE(pages.at(2).field("pageNum"), QStringLiteral("3"));

    // The first of two reloads answers last: its page must not join the second's.
    auto calls = std::make_shared<QAtomicInt>(0);
    m_service.onPath("/hetong/quorbel/moneyRecord", [calls](const FakeService::Request &) {
        // The first call waits and then sends four rows from 50, the second answers at once with
        // two rows from 70. The number and the names of the rows tell which reply is on show.
        if (calls->fetchAndAddOrdered(1) == 0) {
            QThread::msleep(400);
            return FakeService::Reply::json(moneyPage(50, 4, 1, 1));
        }
        return FakeService::Reply::json(moneyPage(70, 2, 1, 1));
    });
    AnswerProbe answers(m_service);
    account.loadFirstPage();
    // The second reload may start only when the first has reached the handler. Otherwise the two
    // could arrive in the other order and the wrong one would be delayed.
    QTRY_COMPARE(calls->loadAcquire(), 1);
    account.loadFirstPage();
    QTRY_COMPARE(account.model()->rowCount(), 2);
    // Two rows are shown before the slow reply is in. Only after it has arrived does the repeated
    // count prove that it was dropped; taken in, it would leave four rows or six.
    QVERIFY(answers.waitForAll());
    QCOMPARE(account.model()->rowCount(), 2);
    QCOMPARE(account.model()->data(account.model()->index(0, 2), Qt::DisplayRole).toString(),
             QStringLiteral("客户70"));
}

QTEST_MAIN(tst_WigSelvardBench)
#include "tst_WigSelvardBench.moc"
