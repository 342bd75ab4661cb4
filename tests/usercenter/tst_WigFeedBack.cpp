/*
 * Drives a feedback page inside one process against a local service that serves canned JSON and
 * records each request, so a test can check both what is drawn and what was sent. Helpers build a
 * record, wrap records in a list page, open a tab and fetch the card standing on a row; most tests
 * chain them in that order. The service, the temporary folder and the signed-in user are set up
 * once and shared, while routes, recorded requests and the last tip are cleared before each test.
 * Answers arrive through the event loop, so checks that depend on them poll or wait first.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/WidAddFile.h"
#include "common/WigAdviserStarClass.h"
#include "im/WigChatWidget.h"
#include "im/net/ImServer.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "usercenter/DlgAppraise.h"
#include "usercenter/WigFeedBack.h"
#include "usercenter/WigFeedBackItem.h"
#include "usercenter/WigMyAppraise.h"
#include "usercenter/WigMyFeedBackFlow.h"
#include "usercenter/WigMyFeedBackItem.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <atomic>

// The feedback page, its cards and the rating dialog, against the service
// stand-in.
class tst_WigFeedBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ratingCloseMarkReadsOnAnyBackdrop_data();
    void ratingCloseMarkReadsOnAnyBackdrop();
    // Qt Test runs this before each test function and before each data row, wherever it is
    // declared among the slots, so the tests above it get it too.
    void init();
    void cleanupTestCase();

    void submitChecksAndSends_data();
    void submitChecksAndSends();
    void textIsCutAt300();
    void listTabsLoadFromPageOne();
    void scrollingAsksTheNextPage();
    void aLostPageIsAskedAgainAndShownOnce();
    void lateReplyOfAnEarlierShowingIsDropped();
    void publicCard();
    void agreeingOnce();
    void cardsFilledAgainShowOnlyTheNewRecord();
    void pictureArrivalsRefillTheCardUnderTheMouse();
    void eachPictureIsFetchedOnceAndDrawnWhenItArrives();
    void ownCardStepsAndRatingArea();
    void ratingSendsTheScoreAndReloads();
    void chatWithTheHandlerSlidesIn();

private:
    // A praise other than 0 also adds the rating itself; the default 0 gives a record nobody has
    // rated yet.
    static QJsonObject feedback(const QString &id, const QString &type, bool finish, int praise = 0);
    static QByteArray page(const QJsonArray &list, int pageNum, int totalPage);
    // Page pageNum of the public list: six opinions named after it.
    static QByteArray sixOpinions(int pageNum, int totalPage);
    // Shows the tab; for the two list tabs, returns the tab's list.
    QFrame *showTab(WigFeedBack &page, int index);
    // Shows the page at the size the tests use, on the tab.
    QFrame *openTab(WigFeedBack &page, int index);
    // The rows of a list frame, and the card standing on one of them.
    static int rowsOf(QWidget *list);
    // The definition can stay further down because the template is used in this source file alone.
    // Card is the widget class expected on the row.
    template <typename Card> static Card *cardAt(QWidget *list, int row);

    // Members are destroyed in reverse order: the sandbox goes first, then the temporary folder,
    // then the service.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// The service is started before its address is handed on. The cache and the download data go into
// the temporary folder, so one run leaves nothing for the next. The user's id comes back as
// allUserId in the submitted form, and the realname is the one the rating area of an own card
// shows, so changing either breaks those checks.
void tst_WigFeedBack::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);
}

// Clearing the recorded requests lets each test count from zero. The fallback answers an empty
// object for every action a test gave no route. The tip is cleared as well, since a tip left from
// the previous data row could satisfy a polling check at once.
void tst_WigFeedBack::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
}

void tst_WigFeedBack::cleanupTestCase()
{
    m_service.stop();
}

// The values are picked to be told apart on a card: 3 and 20 become "3小时20分", 4 agreements become
// 5 after a click. The two replies differ on purpose: the first has a status and a time of day but
// no duration, the second has hours only and a bare date. Several tests depend on exactly these
// gaps.
QJsonObject tst_WigFeedBack::feedback(const QString &id, const QString &type, bool finish, int praise)
{
    QJsonObject record{
        {"id", id},
        {"type", type},
        {"content", "意见" + id},
        {"created", "2026-12-01 10:00"},
        {"finish", finish},
        {"workHours", 3},
        {"workMinute", 20},
        {"laudNum", 4},
        {"realname", "李思涵"},
        {"allOfficeName", "明理"},
        {"praise", praise},
        {"replyList",
         QJsonArray{QJsonObject{{"content", "已收到"}, {"replydate", "2026-12-01 11:00"}, {"status", 1}},
                    QJsonObject{{"content", "已处理"}, {"replydate", "2026-12-02"}, {"workHours", 1}}}},
        {"workPersonnelBean", QJsonObject{{"workPersonnelId", "wp1"},
                                          {"name", "陈晓雨"},
                                          {"memberAccount", "VKQCustomerService"}}}};
    // The score 4 is what the public card's test reads back as four stars. Without praise the key
    // is left out altogether, not sent as an empty object.
    if (praise)
        record.insert("praiseBean",
                      QJsonObject{{"score", 4}, {"praiseContent", "很好"}, {"created", "2026-12-03"}});
    return record;
}

// Wraps records in the envelope the list actions answer with. pageNum and totalPage tell the page
// whether more can be asked: 1 of 3 leads to a further request at the bottom, 3 of 3 does not.
QByteArray tst_WigFeedBack::page(const QJsonArray &list, int pageNum, int totalPage)
{
    return QJsonDocument(
               QJsonObject{{"result", true}, {"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}})
        .toJson(QJsonDocument::Compact);
}

// Six matches the pageSize the list tabs ask for, so each such page is a full one. Page 2 holds
// the ids p2-0 to p2-5, and three pages make 18 rows.
QByteArray tst_WigFeedBack::sixOpinions(int pageNum, int totalPage)
{
    QJsonArray list;
    for (int i = 0; i < 6; ++i)
        list.append(feedback(QStringLiteral("p%1-%2").arg(pageNum).arg(i), "1", false));
    return page(list, pageNum, totalPage);
}

// Returns null for the form tab at index 0, so its result must not go to rowsOf or cardAt then.
// Selecting the tab that is already current changes nothing in a QTabWidget; a test that wants a
// second showing has to pass through another tab.
QFrame *tst_WigFeedBack::showTab(WigFeedBack &feedbackPage, int index)
{
    feedbackPage.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(index);
    const char *const lists[] = {nullptr, "frame_myFeed", "frame_allFeed"};
    // The range check comes before the array is read, so an index outside the three tabs gives
    // null, not a read past the end.
    return index > 0 && index < 3 ? feedbackPage.findChild<QFrame *>(lists[index]) : nullptr;
}

// The size is set before the page is shown, so the lists are laid out in the same space in each
// test. The scrolling tests need it small enough for six cards to overflow.
QFrame *tst_WigFeedBack::openTab(WigFeedBack &feedbackPage, int index)
{
    feedbackPage.resize(600, 560);
    feedbackPage.show();
    return showTab(feedbackPage, index);
}

// Gives -1 when the frame holds no row view, which keeps that case apart from a view with 0 rows.
// A polling comparison simply goes on until the view exists and is filled.
int tst_WigFeedBack::rowsOf(QWidget *list)
{
    auto *view = list->findChild<RowWidgetView *>();
    return view ? view->rowCount() : -1;
}

// Gives null when there is no view, when the row is past the end, or when the widget on the row is
// of another class. A negative row is not caught here, so callers pass 0 or more.
template <typename Card> Card *tst_WigFeedBack::cardAt(QWidget *list, int row)
{
    auto *view = list->findChild<RowWidgetView *>();
    return view && row < view->rowCount() ? qobject_cast<Card *>(view->rowWidget(row)) : nullptr;
}

// An empty reply marks a row that is stopped on the page itself: no route is set for it and no
// request may be counted. The other rows name the service's answer and the tip that follows from
// it.
void tst_WigFeedBack::submitChecksAndSends_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("no type") << ""
                             << "慢" << QByteArray() << "请选择意见类型" << false;
    QTest::newRow("no text") << "checkBox_ndxxq"
                             << "" << QByteArray() << "请输入意见内容" << false;
    // Two blanks count as text: they pass the check for content and are sent unchanged, so this
    // row is accepted where the empty text above is not.
    QTest::newRow("accepted") << "checkBox_ndxxq"
                              << "  " << QByteArray(R"({"result":true})") << "提交意见成功" << true;
    QTest::newRow("refused") << "checkBox_ndxxq"
                             << "想要夜间模式" << QByteArray(R"({"result":false})") << "提交意见失败"
                             << false;
}

void tst_WigFeedBack::submitChecksAndSends()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QByteArray, reply);
    QFETCH(QString, tip);
    QFETCH(bool, cleared);
    // Only the rows that get as far as the service need a route.
    if (!reply.isEmpty())
        m_service.onAction("userFeedbackController", "addFeedback", FakeService::Reply::json(reply));
    const QString attachment = m_dir.filePath(QStringLiteral("截图.png"));
    // The file must exist with its bytes written out before it is added to the form, hence the
    // close ahead of building the page.
    QFile file(attachment);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();

    WigFeedBack feedbackPage(nullptr);
    feedbackPage.show();
    if (!box.isEmpty())
        feedbackPage.findChild<QCheckBox *>(box)->setChecked(true);
    auto *edit = feedbackPage.findChild<QTextEdit *>("textEdit_feed");
    edit->setPlainText(text);
    feedbackPage.findChild<WidAddFile *>()->addLocalFiles({attachment});
    feedbackPage.findChild<QPushButton *>("pushButton_submit")->click();
    // The tip is the last thing to appear, either straight after the click or after the service's
    // answer. Once it is there, the requests recorded so far can be counted without another wait.
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    const auto sent = m_service.requestsFor("userFeedbackController", "addFeedback");
    QCOMPARE(sent.size(), reply.isEmpty() ? 0 : 1);
    // The form is compared as an ordered list, so a field added, dropped or moved shows up here.
    // The ticked box travels as type=3, and the empty phone is still sent as a field of its own.
    if (!sent.isEmpty()) {
        QStringList fields;
        for (const auto &field : sent.first().form)
            fields << field.first + '=' + field.second;
        QCOMPARE(fields,
                 (QStringList{"urlId=userFeedbackController", "actId=addFeedback", "allUserId=u1001",
                              "type=3", "content=" + text, "phone=", "client=4", "clientFlag=windows"}));
        // The attachment follows the form fields as the last part of the multipart body, and its
        // non-Latin file name has to arrive intact.
        QCOMPARE(sent.first().parts.last().name, QStringLiteral("uploaded_file"));
        QCOMPARE(sent.first().parts.last().fileName, QStringLiteral("截图.png"));
    }
    // The text is gone only after success, or if there was none. After a refusal it stays, so the
    // user can send it again.
    QCOMPARE(edit->toPlainText().isEmpty(), cleared || text.isEmpty());
    // In the "no type" row the box was not ticked to begin with; in "no text" and "refused" it
    // stays ticked; in "accepted" it is reset together with the text.
    QCOMPARE(feedbackPage.findChild<QCheckBox *>("checkBox_ndxxq")->isChecked(), !box.isEmpty() && !cleared);
}

// The limit holds for text inserted in one go, not just for typing: 500 characters come in, the
// first 300 stay, and the counter follows the shortened text, not the inserted one.
void tst_WigFeedBack::textIsCutAt300()
{
    WigFeedBack feedbackPage(nullptr);
    feedbackPage.show();
    auto *edit = feedbackPage.findChild<QTextEdit *>("textEdit_feed");
    auto *counter = feedbackPage.findChild<QLabel *>("label_3");
    QCOMPARE(counter->text(), QStringLiteral("0/300"));
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QChar(u'甲' + i % 20);
    edit->setFocus();
    edit->insertPlainText(text);
    QCOMPARE(edit->toPlainText(), text.left(300));
    QCOMPARE(counter->text(), QStringLiteral("300/300"));
    // Cutting the text must not throw the cursor back to the start; it stands behind the last
    // character kept.
    QCOMPARE(edit->textCursor().position(), 300);
    // A huge paste is cut once, without recursion.
    edit->clear();
    edit->insertPlainText(QString(100000, QLatin1Char('x')));
    QCOMPARE(edit->toPlainText().size(), 300);
    // Showing the page again clears the form.
    feedbackPage.close();
    // The form is reset by showing the page, so closing alone is not enough for this check.
    feedbackPage.show();
    QCOMPARE(counter->text(), QStringLiteral("0/300"));
}

// Opening a list tab sends one request for page 1 and marks the frame through its status property,
// "normal" with cards and "noData" without. Coming back to the tab sends a fresh request for it.
void tst_WigFeedBack::listTabsLoadFromPageOne()
{
    m_service.onAction(
        "userFeedbackController", "myFeedbackList",
        FakeService::Reply::json(page({feedback("m1", "1", true), feedback("m2", "2", false)}, 1, 1)));
    // An empty list with totalPage 0 is a valid answer, not a failure; it leads to the "noData"
    // state.
    m_service.onAction("userFeedbackController", "allFeedbackList", FakeService::Reply::json(page({}, 1, 0)));
    WigFeedBack feedbackPage(nullptr);
    auto *own = openTab(feedbackPage, 1);
    QTRY_COMPARE(rowsOf(own), 2);
    const auto asked = m_service.requestsFor("userFeedbackController", "myFeedbackList");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().field("pageNum"), QStringLiteral("1"));
    QCOMPARE(asked.first().field("pageSize"), QStringLiteral("6"));
    QCOMPARE(own->property("status").toString(), QStringLiteral("normal"));

    auto *all = showTab(feedbackPage, 2);
    QTRY_COMPARE(all->property("status").toString(), QStringLiteral("noData"));
    // 0 and not -1: the row view is there even though nothing was found.
    QVERIFY(rowsOf(all) == 0);

    // Showing the own tab again replaces its cards.
    showTab(feedbackPage, 1);
    // The count of two shows that the earlier result is not simply reused when the tab is shown
    // again.
    QTRY_COMPARE(m_service.requestsFor("userFeedbackController", "myFeedbackList").size(), 2);
    QTRY_COMPARE(rowsOf(own), 2);
}

void tst_WigFeedBack::scrollingAsksTheNextPage()
{
    // The route answers with whichever page was asked for, so the row count alone tells how many
    // pages were appended. Three is the total it reports each time.
    m_service.onAction("userFeedbackController", "allFeedbackList",
                       [this](const FakeService::Request &request) {
                           return FakeService::Reply::json(sixOpinions(request.field("pageNum").toInt(), 3));
                       });
    WigFeedBack feedbackPage(nullptr);
    auto *all = openTab(feedbackPage, 2);
    QTRY_COMPARE(rowsOf(all), 6);
    QScrollBar *bar = feedbackPage.findChild<QScrollArea *>("scrollArea_allFeed")->verticalScrollBar();
    // Each time the bottom is reached the next page is appended below.
    for (int shown = 6; shown < 18; shown = rowsOf(all)) {
        // Right after the rows arrive the bar may still stand at its old maximum. Setting it to
        // that same value would emit no change and ask for nothing, so the test waits until the
        // range has grown.
        QTRY_VERIFY(bar->maximum() > bar->value()); // the new cards are laid out
        bar->setValue(bar->maximum());
        QTRY_VERIFY(rowsOf(all) > shown);
    }
    QCOMPARE(rowsOf(all), 18);
    QStringList pages;
    for (const auto &request : m_service.requestsFor("userFeedbackController", "allFeedbackList"))
        pages << request.field("pageNum");
    // The order matters as much as the number: no page is skipped and none is asked twice.
    QCOMPARE(pages, (QStringList{"1", "2", "3"}));
    // The last page reached, the bottom asks nothing more.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    // Checking that something does not happen needs time: a fourth request would have to be
    // recorded within this pause.
    TestEnv::settle(200);
    QCOMPARE(m_service.requestsFor("userFeedbackController", "allFeedbackList").size(), 3);
}

// A page that fails in transport must not count as loaded. The next arrival at the bottom asks for
// page 2 again, not page 3, and its six cards join the first six once.
void tst_WigFeedBack::aLostPageIsAskedAgainAndShownOnce()
{
    // Atomic because the service's handler changes it while the test polls it, and the two need
    // not run in the same thread.
    std::atomic<int> secondAsked{0};
    m_service.onAction("userFeedbackController", "allFeedbackList",
                       [&secondAsked](const FakeService::Request &request) {
                           const int pageNum = request.field("pageNum").toInt();
                           // The counter moves for page 2 alone, since the left side of the
                           // condition is tested first. Its first request gets the 500, each later
                           // one the six opinions.
                           if (pageNum == 2 && ++secondAsked == 1)
                               return FakeService::Reply::json("{}", 500); // lost in transport
                           return FakeService::Reply::json(sixOpinions(pageNum, 2));
                       });
    // Created before the page, so that it is in place when the first request goes out.
    AnswerProbe answers(m_service);
    WigFeedBack feedbackPage(nullptr);
    auto *all = openTab(feedbackPage, 2);
    QTRY_COMPARE(rowsOf(all), 6);
    QScrollBar *bar = feedbackPage.findChild<QScrollArea *>("scrollArea_allFeed")->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // This says only that the request reached the service. The failed answer still has to come
    // back, so the row count is checked after the wait for the answers.
    QTRY_COMPARE(secondAsked.load(), 1);
    QVERIFY(answers.waitForAll());
    QCOMPARE(rowsOf(all), 6);
    // The next scroll asks for the lost page again; its cards come once.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(rowsOf(all), 12);
    QCOMPARE(secondAsked.load(), 2);
    // Waiting once more rules out a late answer that would add the same cards a second time and
    // make 18 rows.
    QVERIFY(answers.waitForAll());
    QCOMPARE(rowsOf(all), 12);
}

// Two showings of one tab give two requests, and the first is answered last. Only the newest may
// fill the list; if the late one were appended, there would be 2 rows where 1 is expected.
void tst_WigFeedBack::lateReplyOfAnEarlierShowingIsDropped()
{
    std::atomic<int> asked{0};
    m_service.onAction("userFeedbackController", "myFeedbackList", [&asked](const FakeService::Request &) {
        // The first showing's answer comes after the second's.
        FakeService::Reply reply =
            FakeService::Reply::json(page({feedback(++asked == 1 ? "old" : "new", "1", false)}, 1, 1));
        // The counter was already raised while the record was built, so it is 1 for the first
        // request, held back 400 ms, and 2 for the second, answered at once.
        reply.delayMs = asked == 1 ? 400 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    WigFeedBack feedbackPage(nullptr);
    openTab(feedbackPage, 1);
    // The first request has to be at the service before the tab is left, otherwise the wrong
    // showing might get the delayed answer.
    QTRY_COMPARE(asked.load(), 1);
    // The detour over the form tab makes the list tab change again and so load a second time.
    showTab(feedbackPage, 0);
    auto *own = showTab(feedbackPage, 1);
    QTRY_COMPARE(rowsOf(own), 1);
    QVERIFY(answers.waitForAll());
    // By now the delayed answer has come in as well, and the list still holds the one row.
    QCOMPARE(rowsOf(own), 1);
    QCOMPARE(cardAt<WigMyFeedBackItem>(own, 0)->findChild<QLabel *>("label_typeName")->text(),
             QStringLiteral("功能意见"));
    QCOMPARE(m_service.requestsFor("userFeedbackController", "myFeedbackList").size(), 2);
}

// A card is filled without a page around it. isVisible is true only for a widget whose parents are
// shown too, which is why each card is shown before its labels are checked.
void tst_WigFeedBack::publicCard()
{
    WigFeedBackItem card(nullptr);
    // A record can carry several types, parted by commas: "1,3" lights the first and third mark
    // and leaves the second dark, while the name shown is that of type 1.
    QJsonObject record = feedback("f1", "1,3", false);
    UserFeedbackNet::FeedBack data = UserFeedbackNet::parseFeedBack(record);
    card.setFeedBackInfo(data);
    card.show();
    QVERIFY(card.findChild<QLabel *>("label_feedType1")->isVisible());
    QVERIFY(!card.findChild<QLabel *>("label_feedType2")->isVisible());
    QVERIFY(card.findChild<QLabel *>("label_feedType3")->isVisible());
    QCOMPARE(card.findChild<QLabel *>("label_typeName")->text(), QStringLiteral("功能意见"));
    QVERIFY(!card.findChild<QLabel *>("label_clscTime")->isVisible()); // not finished
    const QLabel *result = card.findChild<QLabel *>("label_replyContent");
    QVERIFY(result);
    QCOMPARE(result->text(), QStringLiteral("已处理")); // the last step only
    QCOMPARE(card.findChild<QLabel *>("label_appraiseName")->text(), QStringLiteral("陈晓雨"));

    WigFeedBackItem finished(nullptr);
    // The opposite case: finished and rated, but without type and handler. The missing parts give
    // an empty name and a hidden label instead of leftover form text.
    record = feedback("f2", "", true, 1);
    record.remove("workPersonnelBean");
    finished.setFeedBackInfo(UserFeedbackNet::parseFeedBack(record));
    finished.show();
    QCOMPARE(finished.findChild<QLabel *>("label_clscTime")->text(), QStringLiteral("3小时20分"));
    QCOMPARE(finished.findChild<QLabel *>("label_typeName")->text(), QString());
    QVERIFY(!finished.findChild<QLabel *>("label_appraiseName")->isVisible());
    QVERIFY(finished.findChild<QFrame *>("frame_appraise")->isVisible());
    QCOMPARE(finished.findChild<WigAdviserStarClass *>()->starCount(), 4);
}

// The count goes from 4 to 5 on the first click. The second click, on the number instead of the
// mark, must neither make it 6 nor send another request.
void tst_WigFeedBack::agreeingOnce()
{
    m_service.onAction("userFeedbackController", "allFeedbackList",
                       FakeService::Reply::json(page({feedback("f9", "2", false)}, 1, 1)));
    WigFeedBack feedbackPage(nullptr);
    auto *all = openTab(feedbackPage, 2);
    QTRY_COMPARE(rowsOf(all), 1);
    WigFeedBackItem *card = cardAt<WigFeedBackItem>(all, 0);
    auto *agree = card->findChild<QLabel *>("label_wzt");
    QCOMPARE(agree->property("agree").toBool(), false);
    QTest::mouseClick(agree, Qt::LeftButton);
    QTest::mouseClick(card->findChild<QLabel *>("label_dzCount"), Qt::LeftButton);
    // Checked without waiting, so the card counts the agreement itself and does not hold back for
    // the service's answer.
    QCOMPARE(card->findChild<QLabel *>("label_dzCount")->text(), QStringLiteral("5"));
    QCOMPARE(agree->property("agree").toBool(), true);
    QTRY_COMPARE(m_service.requestsFor("userFeedbackController", "feedbackLaud").size(), 1);
    // Gives a second request time to show up before the count is checked again.
    TestEnv::settle();
    QCOMPARE(m_service.requestsFor("userFeedbackController", "feedbackLaud").size(), 1);
    QCOMPARE(m_service.requestsFor("userFeedbackController", "feedbackLaud").first().field("feedbackId"),
             QStringLiteral("f9"));
    // The row's record took the agreement: the card filled again from it
    // (as the row is drawn once the mouse moves on) counts it once.
    QCOMPARE(card->findChild<QLabel *>("label_dzCount")->text(), QStringLiteral("5"));
    QCOMPARE(agree->property("agree").toBool(), true);
    auto *view = all->findChild<RowWidgetView *>();
    // Writing the row's own record back fills the card anew from the stored data. Had only the
    // label been changed, it would fall back to 4; had the agreement been added twice, it would
    // show 6.
    view->setRecord(0, view->record(0));
    QCOMPARE(card->findChild<QLabel *>("label_dzCount")->text(), QStringLiteral("5"));
}

void tst_WigFeedBack::pictureArrivalsRefillTheCardUnderTheMouse()
{
    // Each arriving picture fills the card under the mouse again, steps and
    // all, while it is shown and used.
    m_service.onAction(
        "userFeedbackController", "myFeedbackList",
        FakeService::Reply::json(page({feedback("m4", "1", true, 1), feedback("m5", "2", true)}, 1, 1)));
    WigFeedBack feedbackPage(nullptr);
    auto *own = openTab(feedbackPage, 1);
    QTRY_COMPARE(rowsOf(own), 2);
    auto *view = own->findChild<RowWidgetView *>();
    // The middle of the first row, so the card under the mouse is the rated record m4.
    const QPoint onFirst = view->visualRect(view->model()->index(0, 0)).center();
    QTest::mouseMove(view->viewport(), onFirst);
    for (int round = 0; round < 20; ++round) {
        view->refreshRows();
        // The position alternates by one pixel so that each round is a real move; moving to the
        // same point again might not count as one.
        QTest::mouseMove(view->viewport(), round % 2 ? onFirst : onFirst + QPoint(0, 1));
        QCoreApplication::processEvents();
    }
    auto *card = cardAt<WigMyFeedBackItem>(own, 0);
    QVERIFY(card);
    view->refreshRows();
    // A widget given to deleteLater remains a child until its delete event runs, and findChildren
    // would still count it. Sending these events now leaves only the live steps, one for each of
    // the record's two replies.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(card->findChildren<WigMyFeedBackFlow *>().size(), 2);
    QVERIFY(card->findChild<WigMyAppraise *>()->isVisible());
}

// The author's picture is fetched by the list page for its rows and not by the cards. Three rows
// with one author must lead to a single request, and a card drawn before the picture arrived must
// still get it.
void tst_WigFeedBack::eachPictureIsFetchedOnceAndDrawnWhenItArrives()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    FakeService::Reply image;
    image.body = png;
    image.contentType = "image/png";
    const QString headPath = QStringLiteral("/heads/u2001.png");
    m_service.onPath(headPath, image);
    // Three opinions of one author: one picture to fetch, by the page.
    QJsonArray list;
    for (const char *id : {"h1", "h2", "h3"}) {
        QJsonObject record = feedback(id, "1", false);
        record.insert("allUserId", "u2001");
        record.insert("headUrl", m_service.url(headPath));
        list.append(record);
    }
    m_service.onAction("userFeedbackController", "allFeedbackList",
                       FakeService::Reply::json(page(list, 1, 1)));
    // A picture left in the cache from before would be used and no request would be made, so the
    // file is removed first.
    QFile::remove(PersonAvatar::cachePath(QStringLiteral("u2001")));
    WigFeedBack feedbackPage(nullptr);
    auto *all = openTab(feedbackPage, 2);
    QTRY_COMPARE(rowsOf(all), 3);
    // A card of the row drawn before the picture came shows it once it is there.
    auto *card = cardAt<WigFeedBackItem>(all, 2);
    QVERIFY(card);
    auto *head = card->findChild<QLabel *>("label_feedbackIcon");
    QTRY_VERIFY(!head->pixmap(Qt::ReturnByValue).isNull());
    TestEnv::settle(200);
    QCOMPARE(m_service.requestsForPath(headPath).size(), 1);
    // A card filled by itself shows what the cache holds and fetches nothing.
    QFile::remove(PersonAvatar::cachePath(QStringLiteral("u2001")));
    WigFeedBackItem lone(nullptr);
    lone.setFeedBackInfo(UserFeedbackNet::parseFeedBack(list.at(0).toObject()));
    TestEnv::settle(200);
    QCOMPARE(m_service.requestsForPath(headPath).size(), 1);
}

// The order is full record, bare record, full record: the second step shows that parts are hidden
// again, the third that they come back and are not doubled.
void tst_WigFeedBack::cardsFilledAgainShowOnlyTheNewRecord()
{
    // The lists fill one card with record after record: nothing of the
    // previous record may stay.
    QJsonObject handled = feedback("f1", "1", true, 1);
    QJsonObject bare = feedback("f2", "2", false);
    bare.remove("replyList");
    bare.remove("workPersonnelBean");
    WigFeedBackItem card(nullptr);
    card.show();
    // Being the last card is set apart from the record, so the two refills below must leave it as
    // it is.
    card.setLastItem(true);
    card.setFeedBackInfo(UserFeedbackNet::parseFeedBack(handled));
    card.setFeedBackInfo(UserFeedbackNet::parseFeedBack(bare));
    QVERIFY(!card.findChild<QFrame *>("frame_replyList")->isVisible());
    QVERIFY(!card.findChild<QFrame *>("frame_appraise")->isVisible());
    QVERIFY(!card.findChild<QLabel *>("label_clscTime")->isVisible());
    QVERIFY(card.findChild<QLabel *>("label_last")->isVisible());
    QVERIFY(!card.findChild<QLabel *>("label_feedType1")->isVisible());
    card.setFeedBackInfo(UserFeedbackNet::parseFeedBack(handled));
    QVERIFY(card.findChild<QFrame *>("frame_replyList")->isVisible());
    QVERIFY(card.findChild<QLabel *>("label_appraiseName")->isVisible());
    // Exactly one: filling the card again reuses or replaces the reply label and does not stack a
    // second one.
    QCOMPARE(card.findChildren<QLabel *>("label_replyContent").size(), 1);
    QCOMPARE(card.findChild<QLabel *>("label_replyContent")->text(), QStringLiteral("已处理"));

    WigMyFeedBackItem own(nullptr);
    own.show();
    QJsonObject oneStep = feedback("m2", "2", true);
    // One reply after a record with two, so a step that was not removed would give a count of 2 or
    // 3.
    oneStep.insert("replyList",
                   QJsonArray{QJsonObject{{"content", "已收到"}, {"replydate", "2026-12-01 11:00"}}});
    own.setFeedBackInfo(UserFeedbackNet::parseFeedBack(feedback("m1", "1", true, 1)));
    own.setFeedBackInfo(UserFeedbackNet::parseFeedBack(oneStep));
    // Steps waiting for deletion would still be found as children, so their delete events are run
    // before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(own.findChildren<WigMyFeedBackFlow *>().size(), 1);
    QVERIFY(own.findChild<QPushButton *>("pushButton_gotoAppraise")->isVisible());
    QVERIFY(!own.findChild<WigMyAppraise *>()->isVisible());
}

// The rating area has three states: nothing while the opinion is open, the button once it is
// finished but not rated, and the rating itself after that. Button and rating are not shown
// together.
void tst_WigFeedBack::ownCardStepsAndRatingArea()
{
    struct Row
    {
        bool finish;
        int praise;
        bool button;
        bool appraisal;
    };
    for (const Row &row :
         {Row{false, 0, false, false}, Row{true, 0, true, false}, Row{true, 1, false, true}}) {
        WigMyFeedBackItem card(nullptr);
        card.setFeedBackInfo(UserFeedbackNet::parseFeedBack(feedback("m", "4", row.finish, row.praise)));
        card.show();
        QCOMPARE(card.findChild<QPushButton *>("pushButton_gotoAppraise")->isVisible(), row.button);
        QCOMPARE(card.findChild<WigMyAppraise *>()->isVisible(), row.appraisal);
        // This name comes from the signed-in user set in initTestCase, not from the record, whose
        // realname is a different one.
        if (row.appraisal)
            QCOMPARE(card.findChild<WigMyAppraise *>()->findChild<QLabel *>("label_lawyerName")->text(),
                     QStringLiteral("张明远"));
        const auto steps = card.findChildren<WigMyFeedBackFlow *>();
        QCOMPARE(steps.size(), 2);
        // Date and time split at the blank; a date alone keeps the form's texts.
        QCOMPARE(steps.at(0)->findChild<QLabel *>("label_flowDate")->text(), QStringLiteral("2026-12-01"));
        QCOMPARE(steps.at(0)->findChild<QLabel *>("label_flowTime")->text(), QStringLiteral("11:00"));
        QCOMPARE(steps.at(1)->findChild<QLabel *>("label_flowDate")->text(), QStringLiteral("2020-6-8"));
        // The handler row on the first step only.
        QVERIFY(steps.at(0)->findChild<QLabel *>("label_workPersonnelName")->isVisible());
        QVERIFY(!steps.at(1)->findChild<QLabel *>("label_workPersonnelName")->isVisible());
        QVERIFY(!steps.at(0)->findChild<QLabel *>("label_FLowDuration")->isVisible());
        // A record with hours but no minutes reads as zero minutes; the first step has neither, so
        // its duration is hidden.
        QCOMPARE(steps.at(1)->findChild<QLabel *>("label_FLowDuration")->text(), QStringLiteral("1小时0分"));
        // The first reply carries the status 1 and the second has none, which leaves its icon
        // unfinished.
        QCOMPARE(steps.at(0)->findChild<QLabel *>("label_stayusIcon")->property("bFinished").toBool(), true);
        QCOMPARE(steps.at(1)->findChild<QLabel *>("label_stayusIcon")->property("bFinished").toBool(), false);
    }
}

// Covers the whole way: the button on the card opens the dialog, the dialog hands over stars and
// text, the page sends them, and success loads the list anew. A refusal gives a tip and no reload.
void tst_WigFeedBack::ratingSendsTheScoreAndReloads()
{
    std::atomic<int> listed{0};
    m_service.onAction("userFeedbackController", "myFeedbackList", [&listed](const FakeService::Request &) {
        // The counter is raised after the comparison: the first list is served unrated so that the
        // button shows, each later one rated.
        return FakeService::Reply::json(page({feedback("m7", "1", true, listed++ > 0 ? 1 : 0)}, 1, 1));
    });
    m_service.onAction("userFeedbackController", "feedbackPraise",
                       FakeService::Reply::json(R"({"result":true})"));
    WigFeedBack feedbackPage(nullptr);
    auto *own = openTab(feedbackPage, 1);
    QTRY_COMPARE(rowsOf(own), 1);
    QPushButton *rate =
        cardAt<WigMyFeedBackItem>(own, 0)->findChild<QPushButton *>("pushButton_gotoAppraise");
    QTRY_VERIFY(rate->isVisible());
    // Where the dialog stood and where the page's content was; checked after
    // the dialog is done, so a misplaced one does not stay open.
    QRect placed;
    QRect client;
    // The click below opens a modal dialog, which keeps control until it is closed. The timer has
    // to be set beforehand; it fires inside the dialog's own event loop, where the stars and text
    // can be filled in and the dialog sent off.
    QTimer::singleShot(0, [&feedbackPage, &placed, &client] {
        auto *dialog = qobject_cast<DlgAppraise *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto *content = feedbackPage.findChild<QWidget *>(QStringLiteral("CommonDialogFrame"));
        client = QRect(content->mapToGlobal(QPoint()), content->size());
        placed = dialog->frameGeometry();
        auto *stars = dialog->findChild<WigAdviserStarClass *>();
        // Buttons count from 0 and the last click wins: 3 and then 1 leaves two stars, which is
        // the score 2 checked below.
        stars->slotbuttonClicked(3);
        stars->slotbuttonClicked(1);
        dialog->findChild<QTextEdit *>("textEdit_myFeedBackAppraise")->setPlainText("及时");
        dialog->findChild<QPushButton *>("pushButton_sendAppraise")->click();
    });
    rate->click();
    // It opened on the page's content, clear of the page's title and close button.
    const auto where = [](const QRect &rect) {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    // A rectangle is null until the timer's function has stored the dialog's place, so this also
    // proves that the dialog did open.
    QTRY_VERIFY(!placed.isNull());
    QVERIFY2(client.contains(placed), qPrintable(where(placed) + QStringLiteral(" in ") + where(client)));
    QCOMPARE(placed.center(), client.center());
    QTRY_COMPARE(m_service.requestsFor("userFeedbackController", "feedbackPraise").size(), 1);
    const auto praise = m_service.requestsFor("userFeedbackController", "feedbackPraise").first();
    QCOMPARE(praise.field("feedbackId"), QStringLiteral("m7"));
    QCOMPARE(praise.field("score"), QStringLiteral("2"));
    QCOMPARE(praise.field("praiseContent"), QStringLiteral("及时"));
    // One request from opening the tab and one after the accepted rating.
    QTRY_COMPARE(m_service.requestsFor("userFeedbackController", "myFeedbackList").size(), 2);
    // The row count is tested first because the list may be empty while it reloads, and cardAt
    // would then give null.
    QTRY_VERIFY(rowsOf(own) == 1 &&
                cardAt<WigMyFeedBackItem>(own, 0)->findChild<WigMyAppraise *>()->isVisible());

    m_service.onAction("userFeedbackController", "feedbackPraise",
                       FakeService::Reply::json(R"({"result":false})"));
    TipProbe::clearTip();
    // The slot is called by its name, which skips the dialog; a wrong name or argument type would
    // only fail at run time.
    QMetaObject::invokeMethod(&feedbackPage, "slotSendApprise", Q_ARG(QString, "m7"), Q_ARG(int, 1),
                              Q_ARG(QString, ""));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("评论失败"));
    // Still 2: the refused rating did not load the list again.
    QCOMPARE(m_service.requestsFor("userFeedbackController", "myFeedbackList").size(), 2);
}

// The handler's mark on an own card opens a chat that is part of the page from the start and
// hidden until then. It slides over the page's content, and the back button slides it out again.
void tst_WigFeedBack::chatWithTheHandlerSlidesIn()
{
    ImSdkTestControl::reset();
    m_service.onAction("userFeedbackController", "myFeedbackList",
                       FakeService::Reply::json(page({feedback("m3", "1", false)}, 1, 1)));
    {
        WigFeedBack feedbackPage(nullptr);
        feedbackPage.resize(600, 560);
        feedbackPage.show();
        auto *chat = feedbackPage.findChild<WigChatWidget *>();
        QVERIFY(chat && !chat->isVisible());
        auto *own = showTab(feedbackPage, 1);
        QTRY_COMPARE(rowsOf(own), 1);
        auto *card = cardAt<WigMyFeedBackItem>(own, 0);
        QVERIFY(card);
        auto *icon = card->findChild<QLabel *>("label_myFeedFlowChatIcon");
        QTRY_VERIFY(icon->isVisible());
        QSignalSpy asked(card, &WigMyFeedBackItem::signalChatWithWorker);
        QTest::mouseClick(icon, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QVERIFY(chat->isVisible());
        // The conversation is addressed by the handler's memberAccount in the record and titled
        // with the handler's name.
        QCOMPARE(chat->convInfo().conv_id, QStringLiteral("VKQCustomerService"));
        QCOMPARE(chat->convInfo().conv_name, QStringLiteral("陈晓雨"));
        QCOMPARE(chat->convInfo().conv_type, 1u);
        const QFrame *frame = feedbackPage.findChild<QFrame *>("CommonDialogFrame");
        // The chat comes to rest exactly over the content frame. The frame's place is mapped to
        // the page's coordinates because the two geometries need one common origin; polling covers
        // the time of the slide.
        QTRY_COMPARE(chat->geometry(), QRect(frame->mapTo(&feedbackPage, QPoint(0, 0)), frame->size()));
        chat->findChild<QPushButton *>("pushButton_fanhui")->click();
        // At twice the frame's width the chat's left edge lies beyond the frame's right side, so
        // no part of it covers the content any more.
        QTRY_COMPARE(chat->x(), 2 * frame->width());
    }
    QVERIFY(ImSdkTestControl::waitForIdle());
    delete ImServer::instance();
}

void tst_WigFeedBack::ratingCloseMarkReadsOnAnyBackdrop_data()
{
    QTest::addColumn<int>("grey");
    // What shows through the see-through strip above the card: the page
    // below, or a compositor's shadow of any depth.
    for (const int grey : {255, 200, 166, 120, 60})
        QTest::newRow(qPrintable(QStringLiteral("grey %1").arg(grey))) << grey;
}

// The rating dialog's close mark floats above its card, in the window's
// see-through margin: it must read on whatever shows through there.
void tst_WigFeedBack::ratingCloseMarkReadsOnAnyBackdrop()
{
    QFETCH(int, grey);
    // The mark is drawn with the program's own style sheet, since its look depends on it. It is
    // taken off again before the check, so the tests that follow run unstyled.
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    DlgAppraise dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *close = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_AppraiseClose"));
    // The image has no alpha and starts out filled with the grey, which plays the part of whatever
    // lies behind the see-through margin.
    QImage drawn(close->size(), QImage::Format_RGB32);
    drawn.fill(QColor(grey, grey, grey));
    {
        QPainter painter(&drawn);
        // DrawChildren alone leaves out the window background, which would otherwise be painted
        // over the grey.
        close->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    qApp->setStyleSheet(QString());
    // The mark's strokes against what lies right around them.
    int darkest = 255;
    int lightest = 0;
    // Two pixels on each side are left out, so that an edge of the button cannot pass for the
    // mark.
    const QRect middle = drawn.rect().adjusted(2, 2, -2, -2);
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const int value = qGray(drawn.pixel(x, y));
            darkest = qMin(darkest, value);
            lightest = qMax(lightest, value);
        }
    }
    // The spread is measured, not a fixed colour: over grey 120, strokes at 200 give 80 and pass,
    // while a mark that blends in or is not drawn gives about 0 and fails.
    QVERIFY2(lightest - darkest >= 60,
             qPrintable(QStringLiteral("the mark spans only greys %1 to %2 over grey %3")
                            .arg(darkest)
                            .arg(lightest)
                            .arg(grey)));
}

QTEST_MAIN(tst_WigFeedBack)
#include "tst_WigFeedBack.moc"
