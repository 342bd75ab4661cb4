#include "FakeService.h"
#include "LookFaults.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "marketplace/WigAnswerOne.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "platform/ScreenCapture.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigServiceDetails.h"
#include "service/WigServiceItem.h"
#include "service/WigServiceLawyerReply.h"
#include "service/WigServiceList.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

// Picks the file in the file chooser the next time one opens, or cancels
// it when path is empty.
void pickFile(const QString &path)
{
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"'));
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

const QString kSearchPath = QStringLiteral("/sfj/quorbel/searchAdvisory");
const QString kDetailPath = QStringLiteral("/sfj/quorbel/advisoryInfoDetail");
const QString kReplyPath = QStringLiteral("/sfj/quorbel/addPersonAdvisoryReply");

// A capture that has already put its picture on the clipboard, or not.
class FakeCapture final : public ScreenCapture
{
public:
    FakeCapture(int exitCode, bool picture) : m_exitCode(exitCode), m_picture(picture) {}
    void start() override
    {
        if (m_picture)
            QApplication::clipboard()->setImage(QImage(8, 6, QImage::Format_RGB32));
        QTimer::singleShot(0, this, [this] { emit finished(m_exitCode); });
    }

private:
    int m_exitCode;
    bool m_picture;
};

QJsonObject advisory(const QString &id, const QString &content = QStringLiteral("工资被拖欠三个月\n第二行"))
{
    return QJsonObject{{"id", id},
                       {"personName", "王女士"},
                       {"personInfoId", "p-" + id},
                       {"cooperationUnitStr", "杭州市"},
                       {"cooperationUnitManagerAreaStr", "西湖区"},
                       {"advisoryContent", content},
                       {"createdStr", "2026-12-14 09:30"},
                       {"replayCount", 3},
                       {"publishMoney", 20}};
}

QByteArray searchPage(const QJsonArray &list, int pageNum, int totalPage, int totleNum)
{
    return QJsonDocument(QJsonObject{{"pageNum", pageNum},
                                     {"totalPage", totalPage},
                                     {"totleNum", totleNum},
                                     {"res", "1"},
                                     {"personAdvisoryList", list}})
        .toJson(QJsonDocument::Compact);
}

QJsonArray advisories(int from, int count)
{
    QJsonArray list;
    for (int i = from; i < from + count; ++i)
        list << advisory(QStringLiteral("a%1").arg(i));
    return list;
}

QJsonObject reply(const QString &lawyer, bool byLawyer, const QString &text, const QJsonArray &files = {})
{
    return QJsonObject{{"allUserId", lawyer},
                       {"isLawyerToOpenid", byLawyer},
                       {"replyContent", text},
                       {"createdStr", "12-14 10:00"},
                       {"personAdvisoryReplyFileBeans", files}};
}

QByteArray detail(bool replyAble)
{
    QJsonObject bean = advisory(QStringLiteral("a1"), QStringLiteral("工资被拖欠\n怎么办"));
    bean.insert("isfinish", false);
    const QJsonArray files{QJsonObject{{"id", "f1"},
                                       {"filename", "材料清单.docx"},
                                       {"filepath", "/upload/f1.docx"},
                                       {"filepathUrl", "http://127.0.0.1:1/f1.docx"}}};
    const QJsonArray groups{
        QJsonObject{{"allUserId", "b1001"},
                    {"lawyerName", "张明远"},
                    {"officeName", "明理律师事务所"},
                    {"win", true},
                    {"replys", QJsonArray{reply("b1001", true, "可以申请劳动仲裁", files),
                                          reply("b1001", false, "<img src=x>需要哪些材料？")}}},
        QJsonObject{{"allUserId", "b1002"},
                    {"lawyerName", "李思涵"},
                    {"officeName", "正源律所"},
                    {"replys", QJsonArray{reply("b1002", true, "先协商")}}}};
    return QJsonDocument(QJsonObject{{"advisoryBean", bean},
                                     {"money", 20},
                                     {"replyAble", replyAble},
                                     {"replyBeans", groups},
                                     {"res", "1"}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// The consultation library and the lawyer's answers, their cards and the
// detail panel with its reply composer, against the service stand-in.
class tst_WigConsultingLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void filtersSendTheirFields_data();
    void filtersSendTheirFields();
    void cardsShowTheConsultation();
    void pagingAndEmptyList();
    void aLateReplyOfAnEarlierSearchIsDropped();
    void aNewSearchLeavesOneScrollBarForItsRows();
    void cardClickSlidesTheDetailIn();
    void detailShowsGroupsAndBubbles();
    void sendingTextAppendsToTheLawyersGroup();
    void aRefusedOrLostReplyKeepsTheText();
    void wordFilesAndScreenshots();

private:
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    static QList<WigServiceItem *> cards(WigConsultingLibrary &page);
    // The library shown at a given size, its list answered with one page.
    void showPage(WigConsultingLibrary &page);
    // Opens the detail of the first card and waits until it has slid in.
    WigServiceDetails *openDetail(WigConsultingLibrary &page, bool replyAble);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigConsultingLibrary::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.bindAllUserId = QStringLiteral("b1001");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);
}

void tst_WigConsultingLibrary::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
}

void tst_WigConsultingLibrary::cleanupTestCase()
{
    m_service.stop();
}

QVector<FakeService::Request> tst_WigConsultingLibrary::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(path);
}

QList<WigServiceItem *> tst_WigConsultingLibrary::cards(WigConsultingLibrary &page)
{
    // The rows of the list shown, each as a card of its own.
    QList<WigServiceItem *> found;
    for (RowWidgetView *view : page.findChildren<RowWidgetView *>(QStringLiteral("listView_cards"))) {
        if (!view->isVisible())
            continue;
        for (int row = 0; row < view->rowCount(); ++row)
            found << qobject_cast<WigServiceItem *>(view->rowWidget(row));
    }
    return found;
}

void tst_WigConsultingLibrary::showPage(WigConsultingLibrary &page)
{
    page.resize(560, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));
}

void tst_WigConsultingLibrary::filtersSendTheirFields_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("steps");    // r reload, b first tab, q second tab, 0/1 combo index
    QTest::addColumn<QStringList>("sent"); // isLocal, isFinish, isReplay, isWin

    QTest::newRow("library, local, open") << 0 << "r" << QStringList{"local", "false", "0", ""};
    QTest::newRow("library, local, ended") << 0 << "r1" << QStringList{"local", "true", "0", ""};
    QTest::newRow("library, national, open") << 0 << "rq" << QStringList{"", "false", "0", ""};
    QTest::newRow("library, national, ended") << 0 << "rq1" << QStringList{"", "true", "0", ""};
    QTest::newRow("answers, in progress") << 1 << "r" << QStringList{"", "false", "1", ""};
    QTest::newRow("answers, ended, all") << 1 << "rq" << QStringList{"", "true", "1", ""};
    QTest::newRow("answers, ended, won") << 1 << "rq1" << QStringList{"", "true", "1", "1"};
    QTest::newRow("answers, reload after won") << 1 << "rq1r" << QStringList{"", "false", "1", ""};
}

void tst_WigConsultingLibrary::filtersSendTheirFields()
{
    QFETCH(int, mode);
    QFETCH(QString, steps);
    QFETCH(QStringList, sent);
    m_service.onPath(kSearchPath, FakeService::Reply::json(searchPage({}, 1, 1, 0)));
    WigConsultingLibrary page(nullptr, mode);
    showPage(page);
    auto *combo = page.findChild<QComboBox *>("comboBox");
    int expected = 0;
    for (const QChar step : steps) {
        if (step == QLatin1Char('r'))
            page.reload();
        else if (step == QLatin1Char('b'))
            page.findChild<QToolButton *>("toolButton_bdzx")->click();
        else if (step == QLatin1Char('q'))
            page.findChild<QToolButton *>("toolButton_qgzx")->click();
        else
            combo->setCurrentIndex(step.digitValue());
        ++expected;
        QTRY_COMPARE(requestsTo(kSearchPath).size(), expected);
    }
    const FakeService::Request last = requestsTo(kSearchPath).last();
    QCOMPARE((QStringList{last.field("isLocal"), last.field("isFinish"), last.field("isReplay"),
                          last.field("isWin")}),
             sent);
    QCOMPARE(last.field("bindAllUserId"), QStringLiteral("u1001"));
    QCOMPARE(last.field("pageNum"), QStringLiteral("1"));
    if (mode == 1)
        QCOMPARE(combo->isVisible(), steps.endsWith(QLatin1Char('1')) || steps.endsWith(QLatin1Char('q')));
}

void tst_WigConsultingLibrary::cardsShowTheConsultation()
{
    for (int mode : {0, 1}) {
        m_service.onPath(kSearchPath, FakeService::Reply::json(searchPage(advisories(1, 2), 1, 1, 2)));
        WigConsultingLibrary page(nullptr, mode);
        showPage(page);
        page.reload();
        QTRY_COMPARE(cards(page).size(), 2);
        WigServiceItem *card = cards(page).first();
        QCOMPARE(card->findChild<QLabel *>("label_name")->text(), QStringLiteral("王女士"));
        QCOMPARE(card->findChild<QLabel *>("label_service_area")->text(), QStringLiteral("杭州市 西湖区"));
        // Elided to the card's width once the card is laid out.
        QTRY_COMPARE(card->findChild<QLabel *>("label_squareitem_content")->text(),
                     QStringLiteral("工资被拖欠三个月"));
        QCOMPARE(card->findChild<QLabel *>("label_service_answer")->text(), QStringLiteral("3人解答"));
        QCOMPARE(card->findChild<QLabel *>("label_service_answer")->isVisible(), mode == 0);
        QCOMPARE(card->findChild<QLabel *>("label_service_advisory")->text(), QStringLiteral("咨询：￥20"));
        QCOMPARE(card->findChild<QLabel *>("label_service_time")->text(), QStringLiteral("2026-12-14 09:30"));
        QVERIFY(!page.findChild<QWidget *>("scrollAreaWidgetContents")->property("empty").toBool());
    }
}

void tst_WigConsultingLibrary::pagingAndEmptyList()
{
    // Pages of ten cards: the first fills the view, the next comes by scrolling.
    m_service.onPath(kSearchPath, [](const FakeService::Request &request) {
        const int pageNum = request.field("pageNum").toInt();
        return FakeService::Reply::json(searchPage(advisories(pageNum * 10, 10), pageNum, 2, 20));
    });
    WigConsultingLibrary page(nullptr, 0);
    showPage(page);
    page.reload();
    QTRY_COMPARE(cards(page).size(), 10);
    // No second page unasked: the scroll's request below is the second one.
    QScrollBar *bar = page.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // A page lost in transport is asked again by the next scroll.
    bool failOnce = true;
    m_service.onPath(kSearchPath, [&failOnce](const FakeService::Request &request) {
        const int pageNum = request.field("pageNum").toInt();
        if (std::exchange(failOnce, false))
            return FakeService::Reply::json("{}", 502);
        return FakeService::Reply::json(searchPage(advisories(pageNum * 10, 10), pageNum, 2, 20));
    });
    QSignalSpy answered(Global::instance(), &Global::signalTransferFinished);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(requestsTo(kSearchPath).size(), 2);
    QCOMPARE(requestsTo(kSearchPath).last().field("pageNum"), QStringLiteral("2"));
    // The lost page has been reported before the list is scrolled again.
    QTRY_VERIFY(!answered.isEmpty());
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(page).size(), 20);
    QCOMPARE(requestsTo(kSearchPath).size(), 3);
    QCOMPARE(requestsTo(kSearchPath).last().field("pageNum"), QStringLiteral("2"));
    // The last page: the bottom asks nothing more, so the next request is
    // the reload's first page.
    QTRY_VERIFY(bar->value() < bar->maximum());
    bar->setValue(bar->maximum());
    page.reload();
    QTRY_COMPARE(requestsTo(kSearchPath).size(), 4);
    QCOMPARE(requestsTo(kSearchPath).last().field("pageNum"), QStringLiteral("1"));
    QTRY_COMPARE(cards(page).size(), 10);

    // A first page that fits asks for the next itself.
    m_service.clearRequests();
    m_service.onPath(kSearchPath, [](const FakeService::Request &request) {
        const int pageNum = request.field("pageNum").toInt();
        return FakeService::Reply::json(searchPage(advisories(pageNum * 10, 1), pageNum, 3, 3));
    });
    page.reload();
    QTRY_COMPARE(cards(page).size(), 3);
    QCOMPARE(requestsTo(kSearchPath).size(), 3);

    // No consultations: the no-data picture and no card.
    m_service.onPath(kSearchPath, FakeService::Reply::json(searchPage({}, 1, 0, 0)));
    page.reload();
    QTRY_VERIFY(page.findChild<QWidget *>("scrollAreaWidgetContents")->property("empty").toBool());
    QTRY_COMPARE(cards(page).size(), 0);
}

void tst_WigConsultingLibrary::aLateReplyOfAnEarlierSearchIsDropped()
{
    m_service.onPath(kSearchPath, [](const FakeService::Request &request) {
        const bool national = request.field("isLocal").isEmpty();
        FakeService::Reply reply =
            FakeService::Reply::json(searchPage(advisories(national ? 50 : 1, national ? 2 : 4), 1, 1, 4));
        reply.delayMs = national ? 0 : 400;
        return reply;
    });
    WigConsultingLibrary page(nullptr, 0);
    showPage(page);
    // Every request layer passes a reply on, dropped or not, before it
    // reports the transfer finished.
    QSignalSpy answered(Global::instance(), &Global::signalTransferFinished);
    page.reload();
    page.findChild<QToolButton *>("toolButton_qgzx")->click();
    // Both searches have arrived before their answers are counted: one
    // still on its way on a busy machine would reach the next test.
    QTRY_COMPARE(requestsTo(kSearchPath).size(), 2);
    QTRY_COMPARE(cards(page).size(), 2);
    QTRY_COMPARE(answered.size(), m_service.requestCount());
    QCOMPARE(cards(page).size(), 2);
    QCOMPARE(cards(page).first()->advisory().id, QStringLiteral("a50"));
}

// A scrolled list searched again scrolls its new rows alone: one scroll bar,
// its range the new rows' height, nothing left of the old scroll.
void tst_WigConsultingLibrary::aNewSearchLeavesOneScrollBarForItsRows()
{
    int perPage = 10;
    int pages = 2;
    int delayMs = 0;
    m_service.onPath(kSearchPath, [&perPage, &pages, &delayMs](const FakeService::Request &request) {
        const int pageNum = request.field("pageNum").toInt();
        FakeService::Reply reply = FakeService::Reply::json(
            searchPage(advisories(pageNum * 10, perPage), pageNum, pages, pages * perPage));
        reply.delayMs = delayMs;
        return reply;
    });
    // The program's own scroll bars and card looks.
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const std::unique_ptr<QObject, void (*)(QObject *)> plainAgain(
        qApp, [](QObject *) { qApp->setStyleSheet(QString()); });
    WigConsultingLibrary page(nullptr, 0);
    showPage(page);
    page.reload();
    QTRY_COMPARE(cards(page).size(), 10);
    auto *area = page.findChild<QScrollArea *>("scrollArea");
    QScrollBar *bar = area->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(page).size(), 20);
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());

    // A shorter list that still scrolls, then one that fits; each opens at
    // its top.
    pages = 1;
    delayMs = 600;
    for (const int rows : {7, 2}) {
        perPage = rows;
        page.findChild<QToolButton *>(rows == 7 ? "toolButton_qgzx" : "toolButton_bdzx")->click();
        // While the new rows are on their way the old ones are gone, and
        // their scroll with them.
        QTRY_VERIFY(!bar->isVisible());
        const QStringList waiting = LookFaults::of(QStringLiteral("consultations waiting"), &page);
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1Char('\n'))));
        QTRY_COMPARE(cards(page).size(), rows);
        const auto *list = page.findChild<RowWidgetView *>(QStringLiteral("listView_cards"));
        const int beyond = qMax(0, list->rowsHeight() - area->viewport()->height());
        QTRY_COMPARE(bar->maximum(), beyond);
        QList<QScrollBar *> shown;
        for (QScrollBar *any : page.findChildren<QScrollBar *>()) {
            if (any->isVisibleTo(&page) && any->orientation() == Qt::Vertical)
                shown << any;
        }
        QCOMPARE(shown.size(), beyond > 0 ? 1 : 0);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(list->geometry().top(), 0);
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        LookFaults::keepShot(QStringLiteral("consultations-%1").arg(rows), &page);
        const QStringList faults = LookFaults::of(QStringLiteral("consultations"), &page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
}

WigServiceDetails *tst_WigConsultingLibrary::openDetail(WigConsultingLibrary &page, bool replyAble)
{
    m_service.onPath(kSearchPath, FakeService::Reply::json(searchPage(advisories(1, 2), 1, 1, 2)));
    m_service.onPath(kDetailPath, FakeService::Reply::json(detail(replyAble)));
    showPage(page);
    page.reload();
    if (!QTest::qWaitFor([&] { return cards(page).size() == 2; }, TestEnv::waitMs))
        return nullptr;
    QTest::mouseClick(cards(page).first(), Qt::LeftButton);
    WigServiceDetails *panel = page.detailPanel();
    if (!QTest::qWaitFor([&] { return panel->isVisible() && panel->geometry() == page.rect(); },
                         TestEnv::waitMs))
        return nullptr;
    return panel;
}

void tst_WigConsultingLibrary::cardClickSlidesTheDetailIn()
{
    WigConsultingLibrary page(nullptr, 0);
    WigServiceDetails *panel = openDetail(page, true);
    QVERIFY(panel);
    const FakeService::Request asked = requestsTo(kDetailPath).first();
    QCOMPARE(asked.field("bindAllUserId"), QStringLiteral("b1001"));
    QCOMPARE(asked.field("id"), QStringLiteral("a1"));

    // Back: out to the right, where the panel hides; a resize keeps it over
    // the page for the next slide, a reload leaves it hidden.
    panel->findChild<QPushButton *>("pushButton_fanhui")->click();
    QTRY_VERIFY(panel->x() > 0);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(panel->geometry(), QRect(2 * page.width(), 0, page.width(), page.height()));
    page.resize(600, 420);
    QTRY_COMPARE(panel->geometry(), page.rect());
    QTest::mouseClick(cards(page).last(), Qt::LeftButton);
    QTRY_COMPARE(requestsTo(kDetailPath).size(), 2);
    QTRY_VERIFY(panel->isVisible());
    QTRY_COMPARE(panel->geometry(), page.rect());
    page.reload();
    QVERIFY(!panel->isVisible());
}

void tst_WigConsultingLibrary::detailShowsGroupsAndBubbles()
{
    WigConsultingLibrary page(nullptr, 0);
    WigServiceDetails *panel = openDetail(page, false);
    QVERIFY(panel);
    QCOMPARE(panel->findChild<QLabel *>("label_service_details_money")->text(),
             QStringLiteral("咨询费：￥20"));
    QCOMPARE(panel->findChild<QLabel *>("label_service_details_status")->text(), QStringLiteral("进行中"));
    QCOMPARE(panel->findChild<QLabel *>("label_service_details_content")->text(),
             QStringLiteral("工资被拖欠\n怎么办"));
    QCOMPARE(panel->findChild<QLabel *>("label_service_details_area")->text(),
             QStringLiteral("杭州市 西湖区"));
    QVERIFY(!panel->findChild<QWidget *>("frame_service_lawyer_answer")->isVisible());

    const QList<WigServiceLawyerReply *> groups = panel->findChildren<WigServiceLawyerReply *>();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->lawyerId(), QStringLiteral("b1001"));
    QCOMPARE(groups.at(0)->findChild<QLabel *>("label_office")->text(), QStringLiteral("明理律师事务所"));
    QVERIFY(groups.at(0)->findChild<QLabel *>("label_service_win")->isVisible());
    QVERIFY(!groups.at(1)->findChild<QLabel *>("label_service_win")->isVisible());

    const QList<WigAnswerOne *> bubbles = groups.at(0)->findChildren<WigAnswerOne *>();
    QCOMPARE(bubbles.size(), 2);
    const QString lawyerText = bubbles.at(0)->findChild<QLabel *>("label_answer_content")->text();
    QCOMPARE(lawyerText,
             QStringLiteral("<font color = #000000 >可以申请劳动仲裁</font>&nbsp;&nbsp;&nbsp;&nbsp;"
                            "<font color = #ababab >12-14 10:00</font>"));
    QCOMPARE(bubbles.at(0)->findChild<QLabel *>("label_answer_pic")->property("lawyerToPerson").toString(),
             QStringLiteral("true"));
    // The client's words are shown as text, in the client's colour.
    const QString clientText = bubbles.at(1)->findChild<QLabel *>("label_answer_content")->text();
    QVERIFY(clientText.startsWith(
        QStringLiteral("<font color = #cb7054 >&lt;img src=x&gt;需要哪些材料？</font>")));
    QCOMPARE(bubbles.at(1)->findChild<QLabel *>("label_answer_pic")->property("lawyerToPerson").toString(),
             QStringLiteral("false"));

    // The attachment is a read-only chip that downloads into the shared folder.
    auto *files = bubbles.at(0)->findChild<WidAddFile *>();
    QVERIFY(files);
    QCOMPARE(files->chipCount(), 1);
    QVERIFY(files->chipAt(0, 0));
    QVERIFY(!bubbles.at(1)->findChild<WidAddFile *>());
}

void tst_WigConsultingLibrary::sendingTextAppendsToTheLawyersGroup()
{
    WigConsultingLibrary page(nullptr, 0);
    WigServiceDetails *panel = openDetail(page, true);
    QVERIFY(panel);
    m_service.onPath(kReplyPath, [](const FakeService::Request &) {
        FakeService::Reply answer = FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"bean", reply("b1001", true, "补充：带上工资条")}})
                .toJson(QJsonDocument::Compact));
        answer.delayMs = 200;
        return answer;
    });
    auto *text = panel->findChild<QPlainTextEdit *>("textEdit_service");
    auto *send = panel->findChild<QPushButton *>("pushButton_service_send");
    text->setPlainText("补充：带上工资条");
    send->click();
    QVERIFY(!send->isEnabled());
    QTRY_COMPARE(requestsTo(kReplyPath).size(), 1);
    const FakeService::Request sent = requestsTo(kReplyPath).first();
    QStringList names;
    for (const FakeService::Part &part : sent.parts)
        names << part.name;
    QCOMPARE(names, (QStringList{"bindAllUserId", "id", "content", "personInfoId", "issound", "timesum",
                                 "clientFlag"}));
    QCOMPARE(sent.parts.at(0).data, QByteArray("b1001"));
    QCOMPARE(sent.parts.at(2).data, QStringLiteral("补充：带上工资条").toUtf8());
    QCOMPARE(sent.parts.at(3).data, QByteArray("p-a1"));
    QTRY_VERIFY(send->isEnabled());
    QVERIFY(text->toPlainText().isEmpty());
    const QList<WigServiceLawyerReply *> groups = panel->findChildren<WigServiceLawyerReply *>();
    QCOMPARE(groups.at(0)->findChildren<WigAnswerOne *>().size(), 3);
    QCOMPARE(groups.at(1)->findChildren<WigAnswerOne *>().size(), 1);

    // A lawyer without a group yet: nothing added until the next loading.
    m_service.onPath(kReplyPath,
                     FakeService::Reply::json(
                         QJsonDocument(QJsonObject{{"result", true}, {"bean", reply("b9", true, "你好")}})
                             .toJson(QJsonDocument::Compact)));
    send->click();
    QTRY_COMPARE(requestsTo(kReplyPath).size(), 2);
    QTRY_VERIFY(send->isEnabled());
    QCOMPARE(panel->findChildren<WigAnswerOne *>().size(), 4);
}

void tst_WigConsultingLibrary::aRefusedOrLostReplyKeepsTheText()
{
    WigConsultingLibrary page(nullptr, 0);
    WigServiceDetails *panel = openDetail(page, true);
    QVERIFY(panel);
    auto *text = panel->findChild<QPlainTextEdit *>("textEdit_service");
    auto *send = panel->findChild<QPushButton *>("pushButton_service_send");
    m_service.onPath(kReplyPath, FakeService::Reply::json(R"({"result":false})"));
    text->setPlainText("请提供合同");
    send->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("回复失败"));
    QTRY_VERIFY(send->isEnabled());
    QCOMPARE(text->toPlainText(), QStringLiteral("请提供合同"));

    // A broken connection: the request layer reports it; the composer is free again.
    TipProbe::clearTip();
    m_service.onPath(kReplyPath, FakeService::Reply::json("{}", 500));
    send->click();
    QVERIFY(!send->isEnabled());
    QTRY_VERIFY(send->isEnabled());
    QCOMPARE(text->toPlainText(), QStringLiteral("请提供合同"));
}

void tst_WigConsultingLibrary::wordFilesAndScreenshots()
{
    WigConsultingLibrary page(nullptr, 0);
    WigServiceDetails *panel = openDetail(page, true);
    QVERIFY(panel);
    m_service.onPath(kReplyPath, FakeService::Reply::json(R"({"result":true,"bean":{}})"));
    auto *annex = panel->findChild<QPushButton *>("pushButton_service_annex");
    auto *cut = panel->findChild<QPushButton *>("pushButton_service_cut");

    QFile word(m_dir.filePath(QStringLiteral("意见.docx")));
    QVERIFY(word.open(QIODevice::WriteOnly));
    word.write("PK-word");
    word.close();
    // A cancelled chooser sends nothing: the file chosen next is the first
    // reply sent.
    pickFile(QString());
    annex->click();
    pickFile(word.fileName());
    annex->click();
    QTRY_VERIFY(!requestsTo(kReplyPath).isEmpty());
    QCOMPARE(requestsTo(kReplyPath).size(), 1);
    const FakeService::Part file = requestsTo(kReplyPath).first().parts.last();
    QCOMPARE(file.name, QStringLiteral("uploaded_file"));
    QCOMPARE(file.fileName, QStringLiteral("意见.docx"));
    QTRY_VERIFY(annex->isEnabled());

    // Captures: a cancelled one and one without a picture send nothing.
    panel->setScreenCapture(new FakeCapture(1, true));
    cut->click();
    panel->setScreenCapture(new FakeCapture(0, false));
    cut->click();
    panel->setScreenCapture(new FakeCapture(0, true));
    cut->click();
    QTRY_VERIFY(requestsTo(kReplyPath).size() >= 2);
    QCOMPARE(requestsTo(kReplyPath).size(), 2);
    const FakeService::Request shot = requestsTo(kReplyPath).last();
    int pictures = 0;
    for (const FakeService::Part &part : shot.parts) {
        if (part.name == QLatin1String("uploaded_file")) {
            ++pictures;
            QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.png$"))
                        .match(part.fileName)
                        .hasMatch());
        }
    }
    QCOMPARE(pictures, 1);
}

QTEST_MAIN(tst_WigConsultingLibrary)
#include "tst_WigConsultingLibrary.moc"
