/*
 * Drives the real marketplace widgets against one fake service. A test routes replies, shows a
 * widget, works its child controls by object name, then compares what the widget shows with the
 * requests the service recorded. Routes, requests, opened urls and the last tip are wiped before
 * each test and each data row, so counts inside a test start from zero. Replies arrive through the
 * event loop, so results are polled with the QTRY macros. A modal box blocks the click that opens
 * it, so its answer is queued before that click.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "OpenedUrls.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "common/XTableView.h"
#include "marketplace/UploadContractDelegate.h"
#include "marketplace/UploadContractModel.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/WigCheckTag.h"
#include "marketplace/WigContractPutAway.h"
#include "marketplace/WigContractTag.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/net/SelvardOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QBuffer>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// Prefix of the marketplace paths. answer() and requestsTo() add it themselves, while a direct
// onPath() call has to add it by hand, or the route misses and the fallback answers.
const QString kSite = QStringLiteral("/hetong/quorbel/");

// One contract of a list reply. The number shows up again in the id and the preview url, so a test
// can tell which row it got. The day is n % 9 + 1, which stays within 1 to 9 and so fits behind
// the fixed 0: n = 20 gives 2026-12-03.
QJsonObject sample(int n, int status, const QString &title)
{
    return QJsonObject{{"hetongInfoId", QStringLiteral("ht%1").arg(n)},
                       {"title", title},
                       {"status", status},
                       {"statusStr", QStringLiteral("s%1").arg(status)},
                       {"created", QStringLiteral("2026-12-0%1 10:00").arg(n % 9 + 1)},
                       {"previewUrl", QStringLiteral("http://preview.example/ht%1").arg(n)}};
}

// Wraps the rows in the reply envelope that the contract list and the sold records share. pageNum
// and totalPage decide whether the widget goes on asking: with 1 and 1 there is no further page to
// fetch.
QByteArray page(const QJsonArray &list, int pageNum, int totalPage)
{
    const QJsonObject data{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}};
    return QJsonDocument(QJsonObject{{"result", true}, {"msg", "ok"}, {"data", data}}).toJson();
}

// Contracts numbered from first upwards, their status running through 0 to 4. samples(10, 2) gives
// ht10 with status 0 and ht11 with status 1. The status ignores the filter a request carried, so
// these rows can't be used to check filtering.
QJsonArray samples(int first, int count)
{
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(sample(i, i % 5, QStringLiteral("合同%1.docx").arg(i)));
    return list;
}

} // namespace

// The contract samples page, the sold panel, the listing form and the tag
// dialog against the fake marketplace service.
class tst_ContractSamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showAndFilterReloadFromPageOne();
    void lateRepliesOfAnEarlierListAreDropped();
    void pagesFollowOneAnother();
    void hostsShowTheirButtons();
    // QtTest calls this to fill the table, then runs the slot of the same name without _data once
    // for each row, with init() before each run.
    void rowsShowKindStatusAndButtons_data();
    void rowsShowKindStatusAndButtons();
    void rowActions();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void uploadSendsTheChosenFiles();
    void soldContractsPage();

    void listingFormShowsTheStatus_data();
    void listingFormShowsTheStatus();
    void classificationsArrivingLateKeepTheSelection();
    void checksComeInOrder_data();
    void checksComeInOrder();
    void saveSendsTheListing();
    void commitCyclesWithTheStatus();
    void failedUpdateChangesNothing();
    void tagDialogComposesTheLine();

private:
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    void answer(const QString &path, const QByteArray &body, int delayMs = 0);
    std::unique_ptr<WigJionUploadContract> showPage(bool bench);
    void clickButton(XTableView *view, int row, int button);
    void answerNextBox(bool ok);
    void pickFiles(QWidget *page, const QStringList &paths);
    std::unique_ptr<WigContractPutAway> loadForm(const QJsonObject &detail);
    QJsonObject detail(int status) const;

    FakeService m_service;
    // Holds the disk cache, the files the upload test writes and the folder given to
    // FileUpDownLoadDataBase. It is removed together with the test object.
    QTemporaryDir m_dir;
    // Created once the fake service is in use and kept for the whole run. Being declared after the
    // service and the folder, it is destroyed before them.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Receives the http and file urls that are to be opened on the desktop. It has to outlive the
    // handlers, which cleanupTestCase() takes back.
    OpenedUrls m_opened;
};

// Runs once before the tests. If the service can't start, QVERIFY leaves the method here and
// QtTest runs none of the tests, so they need not check for it.
void tst_ContractSamples::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // Both schemes are caught for rowActions(): http to see a preview open, and file so that an
    // unwanted opening of its local url would be recorded in the list and not reach the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_opened, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
}

// Gives each test a clean start. Without the two clear calls, request counts such as "one list
// request" would include those of the test before, and an old route could answer for a path the
// test left alone.
void tst_ContractSamples::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Answers paths the test doesn't route with a success that has no data.
    // hostsShowTheirButtons() relies on it: it shows the page without routing a list.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    m_opened.urls.clear();
    // Tips are compared by their text, so one left from the test before could satisfy a wait
    // before the new tip is there.
    TipProbe::clearTip();
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

// The handlers go before m_opened is destroyed, so QDesktopServices isn't left with a receiver
// that no longer exists.
void tst_ContractSamples::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

// The requests recorded for a path since the last clearRequests(), oldest first, which is what the
// first(), last() and at(2) calls in the tests depend on. The list is a copy: call again to see
// later requests.
QVector<FakeService::Request> tst_ContractSamples::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(kSite + path);
}

// Gives a path one fixed reply. Calling it again for the same path changes the reply from then on,
// which the tests use to turn a success into a failure halfway. A delay keeps the reply back long
// enough to look at the widget while it waits.
void tst_ContractSamples::answer(const QString &path, const QByteArray &body, int delayMs)
{
    FakeService::Reply reply = FakeService::Reply::json(body);
    reply.delayMs = delayMs;
    m_service.onPath(kSite + path, reply);
}

// Shows the page without waiting for its list. Showing sends the list request, so the route has to
// be set before this call and the rows polled for after it.
std::unique_ptr<WigJionUploadContract> tst_ContractSamples::showPage(bool bench)
{
    auto contracts = std::make_unique<WigJionUploadContract>(nullptr, bench);
    contracts->resize(800, 500);
    contracts->show();
    return contracts;
}

// Column 2 has no button widgets to call click() on: the delegate knows where its buttons are. The
// click therefore goes to the viewport at the centre of the delegate's rectangle, in the viewport
// coordinates visualRect() returns. The button numbers used here are 0 for the preview, 1 for
// putting away and 2 for deleting.
void tst_ContractSamples::clickButton(XTableView *view, int row, int button)
{
    auto *delegate = qobject_cast<UploadContractDelegate *>(view->itemDelegateForColumn(2));
    // A failed check returns from this helper alone; the calling test runs on and fails later at
    // what the click should have caused.
    QVERIFY(delegate);
    const QPoint centre =
        delegate->buttonRect(view->visualRect(view->model()->index(row, 2)), button).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre);
}

// Must be called right before the click that opens the box. That click doesn't return until the
// box closes, so the zero timer waits and fires inside the box's own event loop. If events were
// processed in between, the timer would find no box and the check would fail.
void tst_ContractSamples::answerNextBox(bool ok)
{
    QTimer::singleShot(0, this, [ok] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->findChild<QLabel *>("label_text")->text(), QStringLiteral("是否确定删除?"));
        QCOMPARE(box->findChild<QPushButton *>("pushButton")->text(), QStringLiteral("删除"));
        // Closes the box either way, which lets the blocked click return to the test.
        box->findChild<QPushButton *>(ok ? "pushButton" : "pushButton_cancle")->click();
    });
}

void tst_ContractSamples::showAndFilterReloadFromPageOne()
{
    answer("contractList", page(samples(1, 3), 1, 1));
    auto contracts = showPage(true);
    QTRY_COMPARE(contracts->model()->rowCount(), 3);
    QVector<FakeService::Request> sent = requestsTo("contractList");
    QCOMPARE(sent.size(), 1);
    // Compares the names in the order they were sent, so a field added, dropped or moved in the
    // request fails here.
    QCOMPARE(sent.first().fieldNames(), (QStringList{"bindAllUserId", "status", "pageNum", "clientFlag"}));
    // 100 is the value behind the filter's first entry, the one for contracts of any status.
    QCOMPARE(sent.first().field("status"), QString("100"));
    QCOMPARE(sent.first().field("pageNum"), QString("1"));

    auto *filter = contracts->findChild<QComboBox *>("comboBox_contractType");
    QStringList texts;
    // Joins each text with the value behind it, because that value goes out as the status and it
    // differs from the entry's index.
    for (int i = 0; i < filter->count(); ++i)
        texts << filter->itemText(i) + QLatin1Char('=') + filter->itemData(i).toString();
    QCOMPARE(texts,
             (QStringList{"全部=100", "未编辑=0", "审核中=1", "审核不通过=2", "已上架=3", "已下架=4"}));

    // The delay leaves a gap of 300 ms between emptying and refilling. With a reply at once, the
    // empty table checked below could be missed.
    answer("contractList", page(samples(10, 2), 1, 1), 300);
    // Entry 3 is the rejected one and carries status 2: the entry for any status comes first and
    // shifts the others by one.
    filter->setCurrentIndex(3);
    QCOMPARE(contracts->model()->rowCount(), 0); // emptied before the reply
    QTRY_COMPARE(requestsTo("contractList").size(), 2);
    QCOMPARE(requestsTo("contractList").last().field("status"), QString("2"));
    QCOMPARE(requestsTo("contractList").last().field("pageNum"), QString("1"));
    QTRY_COMPARE(contracts->model()->rowCount(), 2);

    // Every show reloads.
    contracts->hide();
    contracts->show();
    // The delayed route is still in place, so the two old rows must already be gone here and not
    // merely be replaced when the reply comes.
    QCOMPARE(contracts->model()->rowCount(), 0);
    QTRY_COMPARE(requestsTo("contractList").size(), 3);
    QTRY_COMPARE(contracts->model()->rowCount(), 2);
}

// Sends two list requests whose replies arrive in the wrong order. The filtered list has one row,
// ht20, and the older one four rows, ht1 to ht4, so the row count and the id both tell whose reply
// is on show.
void tst_ContractSamples::lateRepliesOfAnEarlierListAreDropped()
{
    m_service.onPath(kSite + "contractList", [](const FakeService::Request &request) {
        // The list of all answers slowly, the filtered one at once.
        const bool all = request.field("status") == QLatin1String("100");
        FakeService::Reply reply = FakeService::Reply::json(page(all ? samples(1, 4) : samples(20, 1), 1, 1));
        reply.delayMs = all ? 400 : 0;
        return reply;
    });
    // Set up before the page is shown, so that it is in place when the first list request goes
    // out.
    AnswerProbe answers(m_service);
    auto contracts = showPage(false);
    contracts->findChild<QComboBox *>("comboBox_contractType")->setCurrentIndex(1);
    QTRY_COMPARE(contracts->model()->rowCount(), 1);
    // The check above passes before the slow reply is in. Only after waiting for it does a second
    // look at the same row show that it was dropped.
    QVERIFY(answers.waitForAll());
    QCOMPARE(contracts->model()->rowCount(), 1);
    QCOMPARE(contracts->model()->itemAt(0).hetongInfoId, QString("ht20"));
}

void tst_ContractSamples::pagesFollowOneAnother()
{
    // Ten rows a page on a page high enough for about five: page 1 asks for
    // nothing more by itself, the bottom of the table asks for page 2, and
    // the bottom of the last page for nothing.
    m_service.onPath(kSite + "contractList", [](const FakeService::Request &request) {
        const int number = request.field("pageNum").toInt();
        // Page 1 holds ht10 to ht19 and page 2 ht20 to ht29, so 10 rows and then 20 mean that the
        // second page was added below the first.
        return FakeService::Reply::json(page(samples(number * 10, 10), number, 2));
    });
    auto contracts = showPage(true);
    contracts->resize(800, 260);
    QTRY_COMPARE(contracts->model()->rowCount(), 10);
    // Gives an unwanted request for page 2 the time to go out, so that the count of one below
    // means something.
    TestEnv::settle();
    QCOMPARE(requestsTo("contractList").size(), 1);
    auto *table = contracts->findChild<XTableView *>("tableView");
    QScrollBar *bar = table->verticalScrollBar();
    // Without a scroll range the next step would set the bar from 0 to 0, which moves nothing and
    // asks for nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(contracts->model()->rowCount(), 20);
    QCOMPARE(requestsTo("contractList").last().field("pageNum"), QString("2"));
    QCOMPARE(contracts->currentPage(), 2);
    bar->setValue(bar->maximum());
    TestEnv::settle(150);
    // Still pages 1 and 2: the reply named 2 as the last page, so reaching the bottom again sends
    // nothing.
    QCOMPARE(requestsTo("contractList").size(), 2);

    // A first page that fits asks for the next one by itself.
    m_service.clearRequests();
    contracts->resize(800, 900);
    m_service.onPath(kSite + "contractList", [](const FakeService::Request &request) {
        // Three pages of two rows each. At a height of 900 none of them fills the table, so the
        // page goes on by itself until 2 + 2 + 2 = 6 rows are there.
        const int number = request.field("pageNum").toInt();
        return FakeService::Reply::json(page(samples(number * 10, 2), number, 3));
    });
    contracts->updatContractList();
    // The 20 rows from before are gone as well: the reload starts the list over and doesn't add to
    // it.
    QTRY_COMPARE(contracts->model()->rowCount(), 6);
    QCOMPARE(requestsTo("contractList").size(), 3);
}

// The constructor's flag decides about the back button, the sold button and the background
// property, while the upload button shows in both cases. isVisible() needs the page itself to be
// shown, which showPage() has done.
void tst_ContractSamples::hostsShowTheirButtons()
{
    for (const bool bench : {true, false}) {
        auto contracts = showPage(bench);
        QCOMPARE(contracts->findChild<QPushButton *>("pushButton_fanhui")->isVisible(), bench);
        QCOMPARE(contracts->findChild<QPushButton *>("pushButton_saleContrsct")->isVisible(), bench);
        QVERIFY(contracts->findChild<QPushButton *>("pushButton_upLoad")->isVisible());
        QCOMPARE(
            contracts->findChild<QFrame *>("frame_uploadContractBackground")->property("backGround").toBool(),
            bench);
    }
}

void tst_ContractSamples::rowsShowKindStatusAndButtons_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("colour");
    // The icon follows the suffix of the title and the colour follows the status; the two don't
    // affect each other. A title without a suffix and one with an unknown suffix get the same
    // icon.
    QTest::newRow("docx listed") << "租赁合同.docx" << 3 << ":/images/lawCase/wordIcon.png"
                                 << QColor(255, 181, 33);
    QTest::newRow("doc rejected") << "借款合同.doc" << 2 << ":/images/lawCase/wordIcon.png"
                                  << QColor(234, 6, 6);
    QTest::newRow("no suffix in review")
        << "保密协议" << 1 << ":/images/lawCase/unknowIcon.png" << QColor(86, 110, 212);
    QTest::newRow("odd suffix draft")
        << "协议.xyz" << 0 << ":/images/lawCase/unknowIcon.png" << QColor(0, 0, 0);
}

// Tests the model without a view, asking for each role as a view would.
void tst_ContractSamples::rowsShowKindStatusAndButtons()
{
    QFETCH(QString, title);
    QFETCH(int, status);
    QFETCH(QString, icon);
    QFETCH(QColor, colour);
    UploadContractModel model(nullptr, false);
    SelvardNet::ContractList list;
    SelvardNet::ContractItem item;
    item.title = title;
    item.status = status;
    item.statusStr = QStringLiteral("状态");
    item.created = QStringLiteral("2026-12-01 10:00");
    // The same contract twice: row 1 gets the hover, and row 0 shows what the same data looks like
    // without it.
    list.list << item << item;
    model.appendRows(list);
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), title);
    const QImage shown =
        model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    // QIcon has no comparison, so both icons are drawn at the same size and their pixels compared.
    QCOMPARE(shown, QIcon(icon).pixmap(16, 16).toImage());
    QCOMPARE(model.data(model.index(0, 1), Qt::ForegroundRole).value<QColor>(), colour);
    QCOMPARE(model.data(model.index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    model.setHoverRow(1);
    QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), item.created);
    // The hovered row gives up its date, since column 2 is where the delegate has its buttons.
    QCOMPARE(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QString());
    QCOMPARE(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(243, 243, 243));
    // An invalid value leaves the background to the view, so the hover colour must not reach the
    // other row.
    QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("  文件名称"));
    // The model has two rows. A row past the end gives an empty item, so callers can tell it by
    // its empty id.
    QCOMPARE(model.itemAt(5).hetongInfoId, QString());
}

void tst_ContractSamples::rowActions()
{
    QJsonArray list = samples(1, 2);
    // The third row has a file url as its preview, as opposed to the web urls of ht1 and ht2.
    QJsonObject local = sample(3, 0, "本地.docx");
    local.insert("previewUrl", "file:///etc/passwd");
    list.append(local);
    answer("contractList", page(list, 1, 1));
    auto contracts = showPage(true);
    QTRY_COMPARE(contracts->model()->rowCount(), 3);
    auto *table = contracts->findChild<XTableView *>("tableView");
    // The spy records from here on, so it has to exist before the button is clicked.
    QSignalSpy putaway(contracts.get(), &WigJionUploadContract::signalPutawayContract);

    // The hovered row shows tips over its buttons.
    emit table->sigHoverRow(1);
    // The signal is emitted by hand because the helper sends a press and a release but no mouse
    // move that would set the hover.
    QCOMPARE(contracts->model()->hoverRow(), 1);
    clickButton(table, 1, 0);
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl("http://preview.example/ht2")});
    clickButton(table, 2, 0);
    QCOMPARE(m_opened.urls.size(), 1); // not a web address: nothing opens
    clickButton(table, 1, 1);
    QCOMPARE(putaway.size(), 1);
    // The signal carries the id of the clicked row: row 1 holds ht2, since the samples start at 1.
    QCOMPARE(putaway.first().first().toString(), QString("ht2"));
}

void tst_ContractSamples::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("tip");
    // The list requests expected by the end: one from showing the page, and a second when a
    // granted deletion loads the list again.
    QTest::addColumn<int>("lists");
    QTest::newRow("deleted") << true << QByteArray(R"({"result":true})") << "删除成功" << 2;
    QTest::newRow("refused") << true << QByteArray(R"({"result":false})") << "删除失败" << 1;
    // An empty reply means no route, as a cancelled box must not lead to a deletion request.
    QTest::newRow("cancelled") << false << QByteArray() << "" << 1;
}

void tst_ContractSamples::deleteAsksFirst()
{
    QFETCH(bool, confirm);
    QFETCH(QByteArray, reply);
    QFETCH(QString, tip);
    QFETCH(int, lists);
    answer("contractList", page(samples(1, 2), 1, 1));
    if (!reply.isEmpty())
        answer("deleteContract", reply);
    auto contracts = showPage(true);
    QTRY_COMPARE(contracts->model()->rowCount(), 2);
    Global::showInfoTip(QString());
    // Queued before the click, which blocks in the box until this answer closes it.
    answerNextBox(confirm);
    clickButton(contracts->findChild<XTableView *>("tableView"), 1, 2);
    if (confirm) {
        QTRY_COMPARE(TipProbe::lastTip(), tip);
        QCOMPARE(requestsTo("deleteContract").size(), 1);
        QCOMPARE(requestsTo("deleteContract").first().field("hetongInfoId"), QString("ht2"));
    } else {
        // There is no tip to wait for after a cancel, so a wrongly sent deletion is given time to
        // show up before the count is taken.
        TestEnv::settle();
        QCOMPARE(requestsTo("deleteContract").size(), 0);
    }
    QTRY_COMPARE(requestsTo("contractList").size(), lists);
}

// Works like answerNextBox(): the upload button blocks in a modal file dialog, so the choice is
// queued first. It needs Qt's own dialog, since a native one has no child line edit to fill in.
void tst_ContractSamples::pickFiles(QWidget *page, const QStringList &paths)
{
    QTimer::singleShot(0, this, [this, paths] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        QCOMPARE(chooser->nameFilters(), QStringList{"(*.doc *.docx)"});
        // The names below are given without a path, so the dialog has to be in their folder first.
        chooser->setDirectory(m_dir.path());
        QStringList quoted;
        // Qt's dialog takes several files as quoted names with spaces between, here "a.doc"
        // "b.docx".
        for (const QString &path : paths)
            quoted << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
        chooser->findChild<QLineEdit *>("fileNameEdit")->setText(quoted.join(QLatin1Char(' ')));
        // accept() is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    page->findChild<QPushButton *>("pushButton_upLoad")->click();
}

void tst_ContractSamples::uploadSendsTheChosenFiles()
{
    QStringList paths;
    for (const char *name : {"a.doc", "b.docx"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("word");
        paths << file.fileName();
    }
    answer("contractList", page(samples(1, 1), 1, 1));
    answer("contractUpload", R"({"result":true})");
    auto contracts = showPage(false);
    // Waits for the list request of the first show, so that the second one further down can only
    // come from the upload.
    QTRY_COMPARE(requestsTo("contractList").size(), 1);
    pickFiles(contracts.get(), paths);
    // Both files travel in one request, as two parts with the same field name.
    QTRY_COMPARE(requestsTo("contractUpload").size(), 1);
    QStringList sent;
    // Kept in a variable because the loop below runs over a member of its first element. Looping
    // over the call's result directly would leave the loop reading a list already destroyed.
    const auto uploads = requestsTo("contractUpload");
    for (const FakeService::Part &part : uploads.first().parts) {
        // A part without a file name is a plain form field and is left out of the comparison.
        if (!part.fileName.isEmpty())
            sent << part.name + QLatin1Char(':') + part.fileName;
    }
    QCOMPARE(sent, (QStringList{"uploaded_file:a.doc", "uploaded_file:b.docx"}));
    QTRY_COMPARE(requestsTo("contractList").size(), 2);

    answer("contractUpload", R"({"result":false,"msg":"文件过大"})");
    pickFiles(contracts.get(), paths.mid(0, 1));
    QTRY_COMPARE(TipProbe::lastTip(), QString("上传合同失败,文件过大"));
    // Still two: a refused upload shows the service's message and doesn't load the list again.
    QCOMPARE(requestsTo("contractList").size(), 2);
}

void tst_ContractSamples::soldContractsPage()
{
    answer("contractList", page(samples(1, 1), 1, 1));
    // Draws the buyer's picture in memory, 8 by 8 pixels in plain red, so no image file is needed
    // and one pixel is enough to recognise it later.
    m_service.serveFile("/heads/c1.png", [] {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }());
    m_service.onPath(kSite + "hetongSellRecordList", [this](const FakeService::Request &request) {
        // Three buyers a page on two pages. The names hold the page number times ten plus the
        // index, so page 1 gives 10 to 12 and page 2 gives 20 to 22.
        const int number = request.field("pageNum").toInt();
        QJsonArray list;
        for (int i = 0; i < 3; ++i)
            list.append(QJsonObject{{"personName", QStringLiteral("买家%1").arg(number * 10 + i)},
                                    {"title", "租赁合同.docx"},
                                    {"price", 49},
                                    {"headimgurl", m_service.url("/heads/c1.png")}});
        return FakeService::Reply::json(page(list, number, 2));
    });
    auto contracts = showPage(true);
    contracts->findChild<QPushButton *>("pushButton_saleContrsct")->click();
    WidSaleContract *panel = contracts->salePanel();
    QTRY_COMPARE(panel->geometry(), contracts->rect());
    // The first page fits, so the second follows by itself.
    QTRY_COMPARE(panel->model()->rowCount(), 6);
    QCOMPARE(requestsTo("hetongSellRecordList").first().field("pageNum"), QString("1"));
    QCOMPARE(requestsTo("hetongSellRecordList").last().field("pageNum"), QString("2"));
    UploadContractModel *model = panel->model();
    QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QString("买家10"));
    QCOMPARE(model->data(model->index(0, 1), Qt::DisplayRole).toString(), QString("租赁合同.docx"));
    QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole).toString(), QString("￥49"));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("  用户"));
    // The buyer's head arrives and replaces the default picture.
    QTRY_VERIFY(
        model->data(model->index(0, 0), Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(4, 4) ==
        QColor(Qt::red));

    // Again from page 1, replacing the rows.
    contracts->findChild<QPushButton *>("pushButton_saleContrsct")->click();
    // Four requests are pages 1 and 2 of the first opening and the same two again. Index 2 is
    // therefore the first request of the second opening, and it must start at page 1.
    QTRY_COMPARE(requestsTo("hetongSellRecordList").size(), 4);
    QCOMPARE(requestsTo("hetongSellRecordList").at(2).field("pageNum"), QString("1"));
    // Six and not twelve: the second opening replaces the rows of the first.
    QTRY_COMPARE(model->rowCount(), 6);

    panel->findChild<QPushButton *>("pushButton_fanhui")->click();
    QTRY_VERIFY(!panel->isVisible());

    // Replaces the paging route, so opening the panel once more gets a refusal. The tip is the
    // fixed text followed directly by the service's message.
    m_service.onPath(kSite + "hetongSellRecordList",
                     FakeService::Reply::json(R"({"result":false,"msg":"无权查看"})"));
    contracts->findChild<QPushButton *>("pushButton_saleContrsct")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("获取失败无权查看"));
}

// A listing with its text fields filled, so that it passes the form's checks as it stands. The
// classification ids point at a second child (hc12) and at a second parent's child (ic21), so a
// form that just took the first entries would be noticed. descripition is spelled as in the update
// request.
QJsonObject tst_ContractSamples::detail(int status) const
{
    return QJsonObject{{"hetongInfoId", "ht7"},      {"title", "租赁合同"},
                       {"hetongClassifyId", "hc12"}, {"industryClassifyId", "ic21"},
                       {"industryCategory", "住宅"}, {"descripition", "双方权利"},
                       {"attentionPoint", "注意点"}, {"backgroundNote", "背景"},
                       {"interpretation", "解释"},   {"priceDescription", "价格"},
                       {"tag", "租赁,房屋"},         {"sellPrice", 0},
                       {"status", status},           {"auditview", "资料齐全"}};
}

// Takes the form through its normal order: classification lists first, then the contract. The
// reverse order has its own test in classificationsArrivingLateKeepTheSelection(). The routes are
// set before the form is built, because it asks for the lists without being told to.
std::unique_ptr<WigContractPutAway> tst_ContractSamples::loadForm(const QJsonObject &info)
{
    const QJsonArray hetong{
        QJsonObject{{"id", "hc1"},
                    {"name", "民事"},
                    {"childrenClassify", QJsonArray{QJsonObject{{"id", "hc11"}, {"name", "租赁"}},
                                                    QJsonObject{{"id", "hc12"}, {"name", "买卖"}}}}},
        QJsonObject{{"id", "hc2"},
                    {"name", "商事"},
                    {"childrenClassify", QJsonArray{QJsonObject{{"id", "hc21"}, {"name", "股权"}}}}}};
    const QJsonArray industry{
        QJsonObject{{"id", "ic1"},
                    {"name", "地产"},
                    {"childrenClassify", QJsonArray{QJsonObject{{"id", "ic11"}, {"name", "住宅"}}}}},
        QJsonObject{{"id", "ic2"},
                    {"name", "互联网"},
                    {"childrenClassify", QJsonArray{QJsonObject{{"id", "ic21"}, {"name", "软件"}}}}}};
    answer("getHetongClassify", QJsonDocument(QJsonObject{{"result", true}, {"data", hetong}}).toJson());
    answer("getIndustryClassify", QJsonDocument(QJsonObject{{"result", true}, {"data", industry}}).toJson());
    answer("contractInfo", QJsonDocument(QJsonObject{{"result", true}, {"data", info}}).toJson());
    auto form = std::make_unique<WigContractPutAway>(nullptr);
    form->resize(800, 700);
    form->show();
    // Checked by each caller: the lists and the details arrived.
    (void)QTest::qWaitFor(
        [&form] {
            // Three entries: an empty one at the top and the two parents.
            return form->findChild<QComboBox *>("comboBox_industryClassify")->count() == 3 &&
                   form->findChild<QComboBox *>("comboBox_hetongClassify")->count() == 3;
        },
        TestEnv::waitMs);
    // The form reports the new id once the details are in, which makes contractId() the sign to
    // wait for.
    form->loadContract(info.value("hetongInfoId").toString());
    (void)QTest::qWaitFor(
        [&form, &info] { return form->contractId() == info.value("hetongInfoId").toString(); },
        TestEnv::waitMs);
    return form;
}

void tst_ContractSamples::listingFormShowsTheStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("note");
    // Draft, rejected and taken down contracts can be saved and submitted; one in review can only
    // be withdrawn, and a listed one only taken down. The auditor's words are in the details for
    // each status, but the note uses them just for rejected and listed contracts.
    QTest::newRow("draft") << 0 << "提交审核" << true << "";
    QTest::newRow("in review") << 1 << "撤回" << false << "等待审核";
    QTest::newRow("rejected") << 2 << "提交审核" << true << "审核不通过：资料齐全";
    QTest::newRow("listed") << 3 << "下架" << false << "审核通过：资料齐全";
    QTest::newRow("taken down") << 4 << "提交审核" << true << "";
}

void tst_ContractSamples::listingFormShowsTheStatus()
{
    QFETCH(int, status);
    QFETCH(QString, commit);
    QFETCH(bool, save);
    QFETCH(QString, note);
    auto form = loadForm(detail(status));
    QCOMPARE(form->contractId(), QString("ht7"));
    QCOMPARE(form->findChild<QPushButton *>("pushButton_commitCheck")->text(), commit);
    QCOMPARE(form->findChild<QPushButton *>("pushButton_Save")->isVisible(), save);
    QCOMPARE(form->findChild<QLabel *>("label_red_2")->text(), note);
    QCOMPARE(form->findChild<QComboBox *>("comboBox_hetongClassify")->currentText(), QString("民事"));
    QCOMPARE(form->findChild<QComboBox *>("comboBox_hetongChildClassify")->currentText(), QString("买卖"));
    // An empty entry and the two children of 民事.
    QCOMPARE(form->findChild<QComboBox *>("comboBox_hetongChildClassify")->count(), 3);
    QCOMPARE(form->findChild<QComboBox *>("comboBox_industryClassify")->currentText(), QString("互联网"));
    QCOMPARE(form->findChild<QComboBox *>("comboBox_industryChildClassify")->currentText(), QString("软件"));
    QCOMPARE(form->findChild<QSpinBox *>("spinBox_xzjg")->value(), 1); // 0 from the service
    QCOMPARE(form->findChild<QLineEdit *>("lineEdit_bq")->text(), QString("租赁,房屋"));

    // The child follows its parent.
    form->findChild<QComboBox *>("comboBox_hetongClassify")->setCurrentIndex(2);
    // Index 2 is 商事, as the empty entry comes first. Its child list starts with an empty entry
    // too, and the two children of the old parent are gone.
    QStringList children;
    auto *child = form->findChild<QComboBox *>("comboBox_hetongChildClassify");
    for (int i = 0; i < child->count(); ++i)
        children << child->itemText(i);
    QCOMPARE(children, (QStringList{"", "股权"}));
}

void tst_ContractSamples::classificationsArrivingLateKeepTheSelection()
{
    // The lists fail at first and arrive after the details.
    answer("getHetongClassify", R"({"result":false})");
    answer("getIndustryClassify", R"({"result":false})");
    answer("contractInfo", QJsonDocument(QJsonObject{{"result", true}, {"data", detail(0)}}).toJson());
    WigContractPutAway form(nullptr);
    // The form isn't shown here, so building it is enough to send the requests for the lists.
    QTRY_COMPARE(requestsTo("getIndustryClassify").size(), 1);
    form.loadContract("ht7");
    QTRY_COMPARE(form.contractId(), QString("ht7"));
    // A failed list leaves the box without entries, not even the empty one, although the
    // contract's ids are already known.
    QCOMPARE(form.findChild<QComboBox *>("comboBox_hetongClassify")->count(), 0);

    // Builds by hand the classification that holds the contract's id, with hc12 as its only child.
    SelvardNet::ContractClassify civil;
    civil.id = "hc1";
    civil.name = "民事";
    SelvardNet::ChildClassify sale;
    sale.id = "hc12";
    sale.name = "买卖";
    civil.childrenClassify << sale;
    auto *option = form.findChild<SelvardOption *>();
    // Emitting the network object's own signals stands for the late replies. The form has kept the
    // contract's ids and now selects from them.
    emit option->signalGetHetongClassify(true, {civil});
    // The industry list arrives empty, so the contract's ic21 matches nothing in it. The update
    // request further down therefore carries an empty industry id.
    emit option->signalGetIndustryClassify(true, {});
    QCOMPARE(form.findChild<QComboBox *>("comboBox_hetongClassify")->currentText(), QString("民事"));
    QCOMPARE(form.findChild<QComboBox *>("comboBox_hetongChildClassify")->currentText(), QString("买卖"));

    // An id no listed classification holds is sent empty.
    answer("updateContractInfo", R"({"result":true})");
    form.findChild<QPushButton *>("pushButton_Save")->click();
    QTRY_COMPARE(requestsTo("updateContractInfo").size(), 1);
    QCOMPARE(requestsTo("updateContractInfo").first().field("hetongClassifyId"), QString("hc12"));
    QCOMPARE(requestsTo("updateContractInfo").first().field("industryClassifyId"), QString());
}

// The single-field rows empty one field each and name the tip it must cause, while the other
// fields keep the values from detail().
void tst_ContractSamples::checksComeInOrder_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("title") << "lineEdit_contractTitle"
                           << ""
                           << "标题不能为空";
    QTest::newRow("industry") << "lineEdit_industryClassify"
                              << ""
                              << "行业类别不能为空";
    QTest::newRow("rights") << "textEdit_qlyw"
                            << ""
                            << "请简要概括双方权利和义务";
    QTest::newRow("attention") << "textEdit_htzys"
                               << ""
                               << "请输入本合同个性化注意点";
    QTest::newRow("tags") << "lineEdit_bq"
                          << ""
                          << "请输入标签";
    // The middle tag has eleven characters, one over the limit; its neighbours are short, so a
    // long tag is found wherever it stands.
    QTest::newRow("long tag") << "lineEdit_bq"
                              << "合同，一二三四五六七八九十一,短"
                              << "标签不能超过10个字符";
}

void tst_ContractSamples::checksComeInOrder()
{
    QFETCH(QString, widget);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    auto form = loadForm(detail(0));
    // A blank title counts as filled; a long tag is found before any empty field.
    form->findChild<QLineEdit *>("lineEdit_contractTitle")->setText(" ");
    // Empties a required field as well, so this row passes only if the tag's length is checked
    // before the empty fields.
    if (tip == QStringLiteral("标签不能超过10个字符"))
        form->findChild<QTextEdit *>("textEdit_qlyw")->clear();
    // The name may belong to a line edit or a text edit. findChild() returns null when the type
    // doesn't match, which sends text edits to the other branch.
    if (auto *line = form->findChild<QLineEdit *>(widget))
        line->setText(text);
    else
        form->findChild<QTextEdit *>(widget)->setPlainText(text);
    for (const char *button : {"pushButton_Save", "pushButton_commitCheck"}) {
        // Overwrites the tip of the first button. Otherwise the second button would pass on it
        // even if it checked nothing.
        Global::showInfoTip(QString());
        form->findChild<QPushButton *>(button)->click();
        // Read without waiting: the checks run within the click, before anything is sent.
        QCOMPARE(TipProbe::lastTip(), tip);
    }
    TestEnv::settle();
    QCOMPARE(requestsTo("updateContractInfo").size(), 0);
}

// Starts from a rejected contract with status 2 and expects 0 in the request: saving turns it back
// into a draft. The changed fields must go out with their new values and the untouched ones as
// they were loaded.
void tst_ContractSamples::saveSendsTheListing()
{
    answer("updateContractInfo", R"({"result":true})");
    auto form = loadForm(detail(2));
    QSignalSpy updated(form.get(), &WigContractPutAway::signalUpdateContractList);
    form->findChild<QLineEdit *>("lineEdit_contractTitle")->setText("新标题");
    form->findChild<QLineEdit *>("lineEdit_bq")->setText("一，二,三");
    form->findChild<QSpinBox *>("spinBox_xzjg")->setValue(88);
    form->findChild<QPushButton *>("pushButton_Save")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作成功"));
    QCOMPARE(updated.size(), 1);
    const FakeService::Request sent = requestsTo("updateContractInfo").first();
    QCOMPARE(
        sent.fieldNames(),
        (QStringList{"bindAllUserId", "hetongInfoId", "title", "industryCategory", "descripition",
                     "attentionPoint", "backgroundNote", "interpretation", "priceDescription",
                     "hetongClassifyId", "industryClassifyId", "tag", "sellPrice", "status", "clientFlag"}));
    QCOMPARE(sent.field("hetongInfoId"), QString("ht7"));
    QCOMPARE(sent.field("title"), QString("新标题"));
    QCOMPARE(sent.field("hetongClassifyId"), QString("hc12"));
    QCOMPARE(sent.field("industryClassifyId"), QString("ic21"));
    // The line is sent as typed, with both kinds of comma.
    QCOMPARE(sent.field("tag"), QString("一，二,三"));
    QCOMPARE(sent.field("sellPrice"), QString("88"));
    QCOMPARE(sent.field("status"), QString("0"));
    QCOMPARE(sent.field("descripition"), QString("双方权利"));
    QCOMPARE(sent.field("interpretation"), QString("解释"));
}

void tst_ContractSamples::commitCyclesWithTheStatus()
{
    answer("updateContractInfo", R"({"result":true})");
    auto form = loadForm(detail(0));
    auto *commit = form->findChild<QPushButton *>("pushButton_commitCheck");
    // The draft is complete, so the submission passes the checks and goes out with status 1.
    commit->click();
    QTRY_COMPARE(commit->text(), QString("撤回"));
    QCOMPARE(requestsTo("updateContractInfo").last().field("status"), QString("1"));
    QVERIFY(!form->findChild<QPushButton *>("pushButton_Save")->isVisible());
    QCOMPARE(form->findChild<QLabel *>("label_red_2")->text(), QString("等待审核"));

    // The withdrawal tests nothing; the status changed without a new read.
    form->findChild<QTextEdit *>("textEdit_qlyw")->clear();
    commit->click();
    QTRY_COMPARE(commit->text(), QString("提交审核"));
    QCOMPARE(requestsTo("updateContractInfo").last().field("status"), QString("0"));
    QVERIFY(form->findChild<QPushButton *>("pushButton_Save")->isVisible());
    // Checked before the second form below, which reads contract details of its own.
    QCOMPARE(requestsTo("contractInfo").size(), 1);

    // A listed contract is taken down without tests.
    auto listed = loadForm(detail(3));
    listed->findChild<QLineEdit *>("lineEdit_contractTitle")->clear();
    listed->findChild<QPushButton *>("pushButton_commitCheck")->click();
    // The text changes after the reply, so by then the last recorded update is the one from this
    // second form.
    QTRY_COMPARE(listed->findChild<QPushButton *>("pushButton_commitCheck")->text(), QString("提交审核"));
    QCOMPARE(requestsTo("updateContractInfo").last().field("status"), QString("4"));
    QCOMPARE(listed->contractStatus(), 4);
}

// Status, button text and list signal must all wait for the service's consent. If the status
// changed too early, the next click would send a withdrawal for a contract that was never
// submitted.
void tst_ContractSamples::failedUpdateChangesNothing()
{
    answer("updateContractInfo", R"({"result":false})");
    auto form = loadForm(detail(0));
    QSignalSpy updated(form.get(), &WigContractPutAway::signalUpdateContractList);
    form->findChild<QPushButton *>("pushButton_commitCheck")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作失败"));
    QCOMPARE(form->findChild<QPushButton *>("pushButton_commitCheck")->text(), QString("提交审核"));
    QCOMPARE(form->contractStatus(), 0);
    QCOMPARE(updated.size(), 0);
}

void tst_ContractSamples::tagDialogComposesTheLine()
{
    auto form = loadForm(detail(0));
    auto *line = form->findChild<QLineEdit *>("lineEdit_bq");
    QTest::mouseDClick(line, Qt::LeftButton);
    auto *dialog = form->findChild<WigContractTag *>();
    QVERIFY(dialog->isVisible());
    auto *add = dialog->findChild<QPushButton *>("pushButton_addArticleTag");
    // Adds one tag by way of the modal input dialog. Its answer is queued first, because the click
    // on the add button doesn't return until the dialog is closed.
    const auto addTag = [this, add](const QString &text) {
        QTimer::singleShot(0, this, [text] {
            auto *input = qobject_cast<InputDialog *>(QApplication::activeModalWidget());
            QVERIFY(input);
            auto *edit = input->findChild<QLineEdit *>("lineEdit");
            // The same limit of ten characters that the form checks when the line is typed by
            // hand.
            QCOMPARE(edit->maxLength(), 10);
            edit->setText(text);
            input->findChild<QPushButton *>("pushButton_Ok")->click();
        });
        add->click();
    };
    for (const char *tag : {"甲", "乙", "丙"})
        addTag(QString::fromUtf8(tag));
    auto *grid = dialog->findChild<QGridLayout *>("gridLayout_tag");
    // Numbers the grid's cells from left to right in two columns, so row 1, column 0 is cell 2.
    // The layout's index i isn't the position, which has to be asked for. The result is -1 when no
    // chip has the text.
    const auto cellOf = [grid](const QString &text) {
        for (int i = 0; i < grid->count(); ++i) {
            auto *chip = qobject_cast<WigCheckTag *>(grid->itemAt(i)->widget());
            if (chip && chip->text() == text) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                return row * 2 + column;
            }
        }
        return -1;
    };
    QCOMPARE(cellOf("丙"), 2);
    // A removed chip leaves its cell; the next goes after the last in use.
    QList<WigCheckTag *> chips = dialog->findChildren<WigCheckTag *>("ContractCheckTag");
    // The list was taken before the loop, so closing a chip doesn't disturb the walk through it.
    for (WigCheckTag *chip : chips) {
        if (chip->text() == QStringLiteral("乙"))
            chip->findChild<QPushButton *>("pushButton_tagClose")->click();
    }
    addTag("丁");
    // Cell 1 is free after 乙 was removed, yet the new chip goes behind 丙 in cell 2, which makes it
    // cell 3.
    QCOMPARE(cellOf("丁"), 3);
    QCOMPARE(cellOf("甲"), 0);
    for (WigCheckTag *chip : dialog->findChildren<WigCheckTag *>("ContractCheckTag")) {
        if (chip->text() == QStringLiteral("丙"))
            chip->findChild<QPushButton *>("pushButton_articleTag")->click(); // unchecks
    }
    dialog->findChild<QPushButton *>("pushButton_ok")->click();
    // 乙 was removed and 丙 unchecked, which leaves the first and the last tag, in the order of
    // their cells. The line's earlier text, 租赁,房屋, is replaced and not added to.
    QCOMPARE(line->text(), QString("甲,丁"));
    QVERIFY(!dialog->isVisible());

    // None checked empties the line.
    QTest::mouseDClick(line, Qt::LeftButton);
    for (WigCheckTag *chip : dialog->findChildren<WigCheckTag *>("ContractCheckTag")) {
        // A click toggles a chip, so 丙, still unchecked from before, has to be passed over or it
        // would be checked again.
        if (chip->isChecked())
            chip->findChild<QPushButton *>("pushButton_articleTag")->click();
    }
    dialog->findChild<QPushButton *>("pushButton_ok")->click();
    QCOMPARE(line->text(), QString());
}

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it for the program to link.
QTEST_MAIN(tst_ContractSamples)
#include "tst_ContractSamples.moc"
