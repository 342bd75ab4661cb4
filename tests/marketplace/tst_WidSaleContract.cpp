/*
 * Checks the sold mode of the contract table model on its own, then the sold-contracts panel that
 * fills the same model. Rows are built by two small helpers and handed straight to the model or
 * the panel, so the fake service has only pictures to deliver. The paging test goes through the
 * panel's round: reset the paging, hand back the token of the page, set the records, scroll to ask
 * for more. Recorded requests are cleared before each test, which lets the avatar test count
 * downloads exactly.
 */
#include "FakeService.h"
#include "SolidPng.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/UploadContractModel.h"
#include "marketplace/WidSaleContract.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An empty head means a buyer without a picture. The default price of 49 is what the price test
// reads back as ￥49.
SelvardNet::ContractItem soldItem(const QString &buyer, const QString &head, int price = 49)
{
    SelvardNet::ContractItem item;
    item.personName = buyer;
    item.title = QStringLiteral("租赁合同.docx");
    item.price = price;
    item.headimgurl = head;
    return item;
}

// pageNum against totalPage tells the panel whether more can be asked for: 1 of 2 leaves a page, 2
// of 2 leaves none.
SelvardNet::ContractList soldPage(const QVector<SelvardNet::ContractItem> &items, int pageNum, int totalPage)
{
    SelvardNet::ContractList list;
    list.list = items;
    list.pageNum = pageNum;
    list.totalPage = totalPage;
    return list;
}

} // namespace

// The sold-contracts panel and the sold mode of the contract table model.
class tst_WidSaleContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void headerTitlesByMode_data();
    void headerTitlesByMode();
    void rowsAreReadRemovedAndReplaced();
    void avatarIsFetchedOncePerAddress();
    void pagingAsksWhilePagesRemainAndStartsOverOnReset();

private:
    int headRequests(const QString &path) const;

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WidSaleContract::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Held by pointer so that it is built here, once the service runs and its address is in use,
    // and not together with the test object.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // A picture cached on disk by an earlier run could be shown without a request and upset the
    // download counts, so the cache lives in this run's temporary directory.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_WidSaleContract::init()
{
    m_service.clearRequests();
}

void tst_WidSaleContract::cleanupTestCase()
{
    m_service.stop();
}

int tst_WidSaleContract::headRequests(const QString &path) const
{
    return m_service.requestsForPath(path).size();
}

// The first title of either mode starts with two spaces. They are part of the expected text, as
// the comparison is exact.
void tst_WidSaleContract::headerTitlesByMode_data()
{
    QTest::addColumn<bool>("sold");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("sold") << true << QStringList{"  用户", "文件名称", "价格"};
    QTest::newRow("uploaded") << false << QStringList{"  文件名称", "状态", "时间"};
}

void tst_WidSaleContract::headerTitlesByMode()
{
    QFETCH(bool, sold);
    QFETCH(QStringList, titles);
    UploadContractModel model(nullptr, sold);
    for (int section = 0; section < 3; ++section) {
        for (int role : {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleTextRole})
            QCOMPARE(model.headerData(section, Qt::Horizontal, role).toString(), titles.at(section));
        const int alignment = model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        // Only the first column is left-aligned; the other two are centred in both modes.
        QCOMPARE(alignment, section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter));
        // The rows' header is the base model's: numbers, none of the titles.
        QVERIFY(!titles.contains(model.headerData(section, Qt::Vertical, Qt::DisplayRole).toString()));
    }
    // Section 3 is one past the last column. No value at all or some other text both pass, as long
    // as no title is repeated there.
    QVERIFY(!model.headerData(3, Qt::Horizontal, Qt::DisplayRole).isValid() ||
            !titles.contains(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString()));
}

void tst_WidSaleContract::rowsAreReadRemovedAndReplaced()
{
    UploadContractModel model(nullptr, true);
    model.appendRows(soldPage({soldItem("甲", ""), soldItem("乙", "", 80), soldItem("丙", "")}, 1, 1));
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("乙"));
    QCOMPARE(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("￥80"));
    // The hovered row leaves its price blank.
    model.setHoverRow(1);
    // An invalid variant and an empty string both convert to an empty string, so either counts as
    // blank.
    QCOMPARE(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QString());
    QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("￥49"));

    QCOMPARE(model.itemAt(2).personName, QStringLiteral("丙"));
    // The rows are 0 to 2, so -1 and 3 lie just outside on either side. Both must yield a default
    // item, with an empty name and price 0, instead of reading past the list.
    QCOMPARE(model.itemAt(-1).personName, QString());
    QCOMPARE(model.itemAt(3).price, 0);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(model.removeRows(0, 2));
    // Two rows go in one removal and one signal, and the buyer of row 2 moves up to row 0.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.itemAt(0).personName, QStringLiteral("丙"));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setRows(soldPage({soldItem("丁", ""), soldItem("戊", "")}, 1, 1));
    // setRows replaces the content under a single model reset, unlike appendRows: two rows remain,
    // not three.
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.itemAt(0).personName, QStringLiteral("丁"));
}

void tst_WidSaleContract::avatarIsFetchedOncePerAddress()
{
    m_service.serveFile(QStringLiteral("/heads/red.png"), solidPng(Qt::red, 8));
    m_service.serveFile(QStringLiteral("/heads/blue.png"), solidPng(Qt::blue, 8));
    const QString red = m_service.url(QStringLiteral("/heads/red.png"));
    const QString blue = m_service.url(QStringLiteral("/heads/blue.png"));
    WidSaleContract panel(nullptr);
    panel.resetPaging();
    // Namesakes with other pictures, one buyer on several rows, one without.
    panel.setSellRecords(soldPage(
        {soldItem("张三", red), soldItem("张三", blue), soldItem("李四", red), soldItem("王五", QString())},
        1, 2));
    UploadContractModel *model = panel.model();
    // The pictures have one colour throughout, so a single pixel identifies them. While a row has
    // no pixmap the image is null and pixelColor gives an invalid colour, which matches none of
    // those expected.
    const auto colourAt = [model](int row) {
        return model->data(model->index(row, 0), Qt::DecorationRole)
            .value<QPixmap>()
            .toImage()
            .pixelColor(4, 4);
    };
    QTRY_COMPARE(colourAt(0), QColor(Qt::red));
    QTRY_COMPARE(colourAt(1), QColor(Qt::blue));
    // Row 2 shares its address with row 0, whose picture has already come, so it is compared
    // without waiting.
    QCOMPARE(colourAt(2), QColor(Qt::red));
    QVERIFY(colourAt(3) != QColor(Qt::red) && colourAt(3) != QColor(Qt::blue));
    // A later page with the same buyers fetches nothing again; a new
    // buyer's picture, asked for with them, shows once it has come.
    m_service.serveFile(QStringLiteral("/heads/green.png"), solidPng(Qt::green, 8));
    panel.setSellRecords(soldPage({soldItem("张三", red), soldItem("李四", blue),
                                   soldItem("赵六", m_service.url(QStringLiteral("/heads/green.png")))},
                                  2, 2));
    // The first page holds rows 0 to 3, so the third item of the second page is row 6.
    QTRY_COMPARE(colourAt(6), QColor(Qt::green));
    QCOMPARE(headRequests(QStringLiteral("/heads/red.png")), 1);
    QCOMPARE(headRequests(QStringLiteral("/heads/blue.png")), 1);
    // Seven rows name three different addresses: one request each for red, blue and green.
    QCOMPARE(m_service.requests().size(), 3);
}

void tst_WidSaleContract::pagingAsksWhilePagesRemainAndStartsOverOnReset()
{
    WidSaleContract panel(nullptr);
    panel.resize(553, 478);
    panel.show();
    QSignalSpy next(&panel, &WidSaleContract::signalGetNextPage);
    QSignalSpy back(&panel, &WidSaleContract::signalFanhui);
    QVector<SelvardNet::ContractItem> rows;
    for (int i = 0; i < 30; ++i)
        rows << soldItem(QStringLiteral("买家%1").arg(i), QString());
    panel.resetPaging();
    QCOMPARE(panel.currentPage(), 1);
    // The test plays the part of whoever fetches the pages: it takes the token of the current page
    // and hands it back as the reply to that page would.
    QVERIFY(panel.acceptReply(panel.pageToken()));
    panel.setSellRecords(soldPage(rows, 1, 2));
    auto *table = panel.findChild<QTableView *>(QStringLiteral("tableView"));
    QScrollBar *bar = table->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // A value of 0 never asks.
    bar->setValue(1);
    bar->setValue(0);
    QCOMPARE(next.size(), 0);
    bar->setValue(bar->maximum());
    QCOMPARE(next.size(), 1);
    // The page number moves on with the request, before any records of page 2 have been set.
    QCOMPARE(panel.currentPage(), 2);
    QVERIFY(panel.acceptReply(panel.pageToken()));
    panel.setSellRecords(soldPage(rows, 2, 2));
    // Page 2 is added below page 1: 30 + 30 rows.
    QCOMPARE(panel.model()->rowCount(), 60);
    // At the end of the last page nothing more is asked.
    bar->setValue(0);
    QTRY_VERIFY(bar->maximum() > 0);
    // Coming from 0, the jump to the end is a change the panel notices, so the unchanged count
    // shows that it declined to ask after page 2 of 2.
    bar->setValue(bar->maximum());
    QCOMPARE(next.size(), 1);

    // Opened again: page 1 replaces the rows.
    panel.resetPaging();
    QCOMPARE(panel.currentPage(), 1);
    QVERIFY(panel.acceptReply(panel.pageToken()));
    panel.setSellRecords(soldPage(rows.mid(0, 3), 1, 1));
    QCOMPARE(panel.model()->rowCount(), 3);
    QCOMPARE(panel.model()->itemAt(0).personName, QStringLiteral("买家0"));

    // Children are found by object name. Another name in the form would give a null pointer here.
    panel.findChild<QPushButton *>(QStringLiteral("pushButton_fanhui"))->click();
    QCOMPARE(back.size(), 1);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(tst_WidSaleContract)
#include "tst_WidSaleContract.moc"
