/*
 * Tests the appraisals page, one of its rows and the dialog for answering an appraisal, with a
 * fake service that makes up its replies from the request. One helper turns a number into a
 * complete appraisal, so expected names, ids and scores can be worked out from that number. The
 * list route builds pages from the page number and filter it is sent, and the detail route echoes
 * the service id. Tests act through scroll bar, combo box and buttons, then check both the
 * recorded requests and what the widgets show.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "common/WigAdviserStarClass.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigLawyerAppraise.h"
#include "marketplace/WigMyAppraiseItem.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

const QString kPraiseSite = QStringLiteral("/hetong/quorbel/");

// Every field follows from n: 3 gives ap3, s3, 客户3 and a score of 3 % 5 + 1 = 4. Scores stay
// within 1 to 5. Without an answer both the reply and its time are empty strings.
QJsonObject appraisal(int n, bool answered)
{
    return QJsonObject{{"id", QStringLiteral("ap%1").arg(n)},
                       {"serviceId", QStringLiteral("s%1").arg(n)},
                       {"name", QStringLiteral("客户%1").arg(n)},
                       {"score", n % 5 + 1},
                       {"create", "2026-12-01 10:00"},
                       {"content", QStringLiteral("评价%1").arg(n)},
                       {"lawyerReply", answered ? "谢谢" : ""},
                       {"laywerReplyTime", answered ? "2026-12-02 09:00" : ""}};
}

} // namespace

// The appraisals page, its rows and the detail dialog against the fake
// marketplace service.
class tst_WigLawyerAppraise : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void filterAndPages();
    void aShowStartsAgainFromPageOne();
    void rowsKeepOneHeightAcrossFilters();
    void rowsShowTheAppraisal();
    void detailShowsAnswerOrEditor_data();
    void detailShowsAnswerOrEditor();
    void answering();

private:
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    void servePages(int totalPage, int perPage);
    void serveDetail(bool answered, const QByteArray &replyResult = R"({"result":true})");

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigLawyerAppraise::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_WigLawyerAppraise::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // The user is set anew before each test, so a test starts with the same ids whatever ran
    // before it.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigLawyerAppraise::cleanupTestCase()
{
    m_service.stop();
}

QVector<FakeService::Request> tst_WigLawyerAppraise::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(kPraiseSite + path);
}

// Serves any page asked for. Ids come from page * 100 + i, so the fourth row of page 2 is ap203,
// and rows stay distinct while a page has at most 100. With noReply "1" no row is answered;
// otherwise rows 0, 2, 4 and so on are.
void tst_WigLawyerAppraise::servePages(int totalPage, int perPage)
{
    m_service.onPath(kPraiseSite + "lawyerAppraise",
                     [totalPage, perPage](const FakeService::Request &request) {
                         const int page = request.field("pageNum").toInt();
                         const bool unanswered = request.field("noReply") == QLatin1String("1");
                         QJsonArray list;
                         for (int i = 0; i < perPage; ++i)
                             list.append(appraisal(page * 100 + i, !unanswered && i % 2 == 0));
                         const QJsonObject data{{"list", list}, {"pageNum", page}, {"totalPage", totalPage}};
                         return FakeService::Reply::json(
                             QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson());
                     });
}

// Sets the detail reply and the result of sending an answer together. A test may call it again
// midway to change what the service says from then on, as answering() does.
void tst_WigLawyerAppraise::serveDetail(bool answered, const QByteArray &replyResult)
{
    m_service.onPath(kPraiseSite + "praiseDetailInfo", [answered](const FakeService::Request &request) {
        const QJsonObject body{{"result", true},
                               {"praiseBean", appraisal(7, answered)},
                               {"serviceBean", QJsonObject{{"id", request.field("serviceInfoId")},
                                                           {"serviceTypeStr", "图文咨询"},
                                                           {"content", "咨询内容"},
                                                           {"personName", "客户7"}}}};
        return FakeService::Reply::json(QJsonDocument(body).toJson());
    });
    m_service.onPath(kPraiseSite + "lawyerReplyPraise", FakeService::Reply::json(replyResult));
}

void tst_WigLawyerAppraise::filterAndPages()
{
    servePages(2, 10);
    WigLawyerAppraise page(nullptr);
    // At a height of 400 the ten rows do not fit, which gives the scroll bar the range the paging
    // needs.
    page.resize(800, 400);
    page.show();
    RowWidgetView *list = page.list();
    QTRY_COMPARE(list->rowCount(), 10);
    QCOMPARE(requestsTo("lawyerAppraise").first().field("noReply"), QString("0"));
    QCOMPARE(requestsTo("lawyerAppraise").first().field("pageNum"), QString("1"));

    QScrollBar *bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(list->rowCount(), 20);
    QCOMPARE(requestsTo("lawyerAppraise").last().field("pageNum"), QString("2"));
    // The range has to grow for the added rows first. While the bar still stood at its maximum,
    // setting it there again would be no change and would trigger nothing.
    QTRY_VERIFY(bar->maximum() > bar->value());
    bar->setValue(bar->maximum());
    TestEnv::settle(150);
    QCOMPARE(requestsTo("lawyerAppraise").size(), 2); // the last page

    page.findChild<QComboBox *>("comboBox")->setCurrentIndex(1);
    QTRY_COMPARE(requestsTo("lawyerAppraise").size(), 3);
    QCOMPARE(requestsTo("lawyerAppraise").last().field("noReply"), QString("1"));
    QCOMPARE(requestsTo("lawyerAppraise").last().field("pageNum"), QString("1"));
    // A new filter replaces the rows: 10 are left, not 20 + 10.
    QTRY_COMPARE(list->rowCount(), 10);
    // Under the first filter row 0 was answered, so an empty reply shows that the row belongs to
    // the new filter.
    QVERIFY(list->record(0).value<SelvardNet::AppraiseInfo>().lawyerReply.isEmpty());
}

void tst_WigLawyerAppraise::aShowStartsAgainFromPageOne()
{
    // Short pages fit: they are asked one after the other up to page 3.
    servePages(3, 1);
    WigLawyerAppraise page(nullptr);
    page.resize(800, 600);
    page.show();
    // With one row per page nothing scrolls, so the page has to go on asking by itself until page
    // 3 of 3 is in.
    QTRY_COMPARE(page.list()->rowCount(), 3);
    QCOMPARE(page.currentPage(), 3);
    page.hide();
    page.show();
    // Three requests for the first show and three for the second. The one at index 3 opens the
    // second round and must ask for page 1 again.
    QTRY_COMPARE(requestsTo("lawyerAppraise").size(), 6);
    QCOMPARE(requestsTo("lawyerAppraise").at(3).field("pageNum"), QString("1"));
    // The second round starts from an empty list; added to the old rows it would end at 6.
    QTRY_COMPARE(page.list()->rowCount(), 3);
    QCOMPARE(page.list()->record(0).value<SelvardNet::AppraiseInfo>().id, QString("ap100"));
}

// The list measures its rows by the first appraisal of a filter: a long
// first comment under one filter and a short one under the other give the
// rows one height all the same.
void tst_WigLawyerAppraise::rowsKeepOneHeightAcrossFilters()
{
    m_service.onPath(kPraiseSite + "lawyerAppraise", [](const FakeService::Request &request) {
        QJsonObject first = appraisal(1, false);
        if (request.field("noReply") == QLatin1String("1"))
            first.insert("content", QString(QStringLiteral("合同条款解释得很清楚，回复及时。")).repeated(12));
        const QJsonObject data{
            {"list", QJsonArray{first, appraisal(2, false)}}, {"pageNum", 1}, {"totalPage", 1}};
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson());
    });
    WigLawyerAppraise page(nullptr);
    page.resize(800, 600);
    page.show();
    RowWidgetView *list = page.list();
    QTRY_COMPARE(list->rowCount(), 2);
    // Noted under the first filter, whose first comment is the short one.
    const int height = list->rowHeight();
    QVERIFY(height > 0);
    page.findChild<QComboBox *>("comboBox")->setCurrentIndex(1);
    QTRY_COMPARE(requestsTo("lawyerAppraise").size(), 2);
    // A request having arrived does not mean that its rows are in. The long comment in row 0 does,
    // and only then is the height worth comparing.
    QTRY_VERIFY(list->record(0).value<SelvardNet::AppraiseInfo>().content.size() > 100);
    QCOMPARE(list->rowHeight(), height);
}

void tst_WigLawyerAppraise::rowsShowTheAppraisal()
{
    WigMyAppraiseItem row(nullptr);
    QSignalSpy edit(&row, &WigMyAppraiseItem::signalEditAppraise);
    row.setAppraise(SelvardNet::parseAppraiseInfo(appraisal(3, false)));
    // Wide enough for the whole name beside stars and time drawn without the
    // program's sheet; a narrower row elides it.
    row.resize(1000, row.height());
    row.show();
    QCOMPARE(row.findChild<QLabel *>("label_appraiseUserName")->text(), QString("客户3"));
    QCOMPARE(row.findChild<QLabel *>("label_appraiseUserName")->toolTip(), QString("客户3"));
    QCOMPARE(row.findChild<QLabel *>("label_appraiseDateTime")->text(), QString("2026-12-01 10:00"));
    QCOMPARE(row.findChild<QLabel *>("label_content")->text(), QString("评价3"));
    QCOMPARE(row.findChild<WigAdviserStarClass *>()->starCount(), 4);
    // The appraisal carries no picture address, yet the icon label must not be empty.
    QVERIFY(!row.findChild<QLabel *>("label_appraiseIcon")->pixmap(Qt::ReturnByValue).isNull());
    auto *frame = row.findChild<QFrame *>("frame_MyAppriaiseItem");
    // The release alone opens the appraisal; no press is sent before it.
    QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->rect().center());
    QCOMPARE(edit.size(), 1);
    // The service id comes first and the appraisal id second, the order in which loadAppraise
    // takes them.
    QCOMPARE(edit.first(), (QList<QVariant>{"s3", "ap3"}));
}

void tst_WigLawyerAppraise::detailShowsAnswerOrEditor_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered") << true;
    QTest::newRow("unanswered") << false;
}

void tst_WigLawyerAppraise::detailShowsAnswerOrEditor()
{
    QFETCH(bool, answered);
    serveDetail(answered);
    WigEditAppraiseItem dialog(nullptr);
    // No appraisal id is passed, so the ap7 checked below can only have come from the reply.
    dialog.loadAppraise("s7", QString());
    // The dialog stays hidden while its data is on the way and shows itself once the reply has
    // been handled.
    QVERIFY(!dialog.isVisible());
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(requestsTo("praiseDetailInfo").first().field("serviceInfoId"), QString("s7"));
    QCOMPARE(dialog.appraiseId(), QString("ap7"));
    QCOMPARE(dialog.findChild<QLabel *>("label_yhpj_content")->text(), QString("评价7"));
    // One of the two frames is visible at a time: the answer if there is one, otherwise the
    // editor.
    QCOMPARE(dialog.findChild<QFrame *>("frame_reply")->isVisible(), answered);
    QCOMPARE(dialog.findChild<QFrame *>("frame_replying")->isVisible(), !answered);
    if (answered) {
        QCOMPARE(dialog.findChild<QLabel *>("label_myReply")->text(), QString("谢谢"));
        QCOMPARE(dialog.findChild<QLabel *>("label_appraiseDateTime")->text(), QString("2026-12-02 09:00"));
    } else {
        QVERIFY(dialog.findChild<QTextEdit *>("textEdit_MyReply")->toPlainText().isEmpty());
    }
}

// Takes one dialog through an empty answer, a refused one and an accepted one, in this order: the
// text kept after the refusal is what the last click sends.
void tst_WigLawyerAppraise::answering()
{
    serveDetail(false, R"({"result":false})");
    WigEditAppraiseItem dialog(nullptr);
    dialog.loadAppraise("s7", "ap7");
    QTRY_VERIFY(dialog.isVisible());
    auto *editor = dialog.findChild<QTextEdit *>("textEdit_MyReply");
    auto *reply = dialog.findChild<QPushButton *>("pushButton_reply");
    reply->click();
    QCOMPARE(TipProbe::lastTip(), QString("回复内容不能为空"));
    // Time for a request to get through, so that the count of 0 means none was sent and not that
    // it was still on its way.
    TestEnv::settle();
    QCOMPARE(requestsTo("lawyerReplyPraise").size(), 0);

    editor->setPlainText("感谢好评");
    reply->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加回复失败"));
    // After a refusal the text stays in the editor, ready to be sent again.
    QCOMPARE(editor->toPlainText(), QString("感谢好评"));
    QCOMPARE(requestsTo("lawyerReplyPraise").first().field("id"), QString("ap7"));
    QCOMPARE(requestsTo("lawyerReplyPraise").first().field("replyContent"), QString("感谢好评"));

    // From here on sending succeeds and the detail comes back answered, as the service would
    // report it after a reply.
    serveDetail(true);
    reply->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("回复成功"));
    // One request from opening the dialog and one more after the accepted answer: the dialog loads
    // the detail again and so changes over to the answer frame.
    QTRY_COMPARE(requestsTo("praiseDetailInfo").size(), 2);
    QTRY_VERIFY(dialog.findChild<QFrame *>("frame_reply")->isVisible());
    QVERIFY(!dialog.findChild<QFrame *>("frame_replying")->isVisible());
}

// The moc output is included last because the class it describes is defined in this source file.
QTEST_MAIN(tst_WigLawyerAppraise)
#include "tst_WigLawyerAppraise.moc"
