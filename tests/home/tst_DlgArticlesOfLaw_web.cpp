/*
 * Drives the daily-article dialog with a real web view against an in-process fake service. The
 * service, sandbox and directories are set up once; before each test the routes, recorded
 * requests, user, tip and shade spy are reset. Most tests go through open(), which sets the reply,
 * sends the request and waits for the page title, because the title is how a test tells which
 * article the view holds. Page titles therefore carry the list index, from A0 to A4. Requests are
 * then checked on the service side, and the shade through a running balance of its signals.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "home/DlgArticlesOfLaw.h"
#include "home/DlgSetArticleLaw.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

// The views run as in the program: windows without OpenGL.
const bool s_programProcess = [] {
    // Runs during static initialisation, so before the main() made by QTEST_MAIN constructs the
    // application object. The bool exists to give the lambda something to initialise.
    QtSingleApplication::prepareProcess();
    return true;
}();

// Limit for waits on a page title. A web view loads in the background and can need longer than the
// five seconds QTRY_COMPARE allows by default.
constexpr int WebTimeoutMs = 20000;

// The two-argument arg() fills both places in one pass, so a %1 inside title or body is not
// replaced again. The body goes in unescaped, which lets a test pass in a script or a link.
QString page(const QString &title, const QString &body = QString())
{
    return QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>").arg(title, body);
}

// Builds a whole reply around the given contents. The number is passed on unchecked and may lie
// outside the list, which the paging rows rely on. The bean has a page of its own titled "bean",
// so a test can tell it from a list article.
QByteArray articlesReply(const QStringList &contents, int number, bool result = true)
{
    QJsonArray list;
    for (int i = 0; i < contents.size(); ++i)
        list.append(QJsonObject{{"id", QString::number(i)}, {"title", "t"}, {"content", contents.at(i)}});
    return QJsonDocument(QJsonObject{{"result", result},
                                     {"month", "3月"},
                                     {"day", 5},
                                     {"number", number},
                                     {"bean", QJsonObject{{"content", page("bean")}}},
                                     {"list", list}})
        .toJson(QJsonDocument::Compact);
}

// The digit in a title equals the article's index in the list, so "A3" is the fourth article.
QStringList fiveArticles()
{
    QStringList articles;
    for (int i = 0; i < 5; ++i)
        articles << page(QStringLiteral("A%1").arg(i));
    return articles;
}

} // namespace

// The daily article of law in a real web view: which article shows, paging,
// the settings pop-up, the shade, and that an article can neither run script
// nor navigate.
class tst_DlgArticlesOfLaw : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstArticleAndPaging_data();
    void firstArticleAndPaging();
    void quickPagingEndsOnTheLastArticle();
    void noDialogWithoutSuccess();
    void articleRunsNoScriptAndOpensNoLink();
    void settingsSwitchTheDailyArticle_data();
    void settingsSwitchTheDailyArticle();
    void clickOutsideClosesTheSettings();
    void escapeCloseAndShade();

private:
    // Answers the articles with body, asks, and waits for the shown title.
    void open(DlgArticlesOfLaw &dialog, const QByteArray &body, const QString &title);
    // Gives null while the dialog has no web view, which is why open() checks it before reading
    // the title.
    static QWebEngineView *view(DlgArticlesOfLaw &dialog) { return dialog.findChild<QWebEngineView *>(); }
    // Takes a plain QWidget so that it serves both the dialog and its settings pop-up.
    static QPushButton *button(QWidget &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(name);
    }
    // Adds 1 for each shade signal that carries true and takes off 1 for each that carries false.
    // Shown once gives 1, shown and closed gives 1 - 1 = 0. It reads m_shade, so init() must have
    // run.
    int shadeCount() const
    {
        int count = 0;
        for (const QList<QVariant> &arguments : *m_shade)
            count += arguments.first().toBool() ? 1 : -1;
        return count;
    }

    // Members are destroyed in reverse order, so the spy and the sandbox go before the directory
    // and the service.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<QSignalSpy> m_shade;
};

// The service has to be running before the request layer is pointed at it. If the start fails,
// QtTest runs none of the tests.
void tst_DlgArticlesOfLaw::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and downloads go to the temporary directory, which is removed together with the test
    // object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    ToolTips::displayMs = 60000;
}

// Gives each test the same start, whatever the one before it changed. Replacing the whole user
// record also undoes the lawArticles value that the settings test stores.
void tst_DlgArticlesOfLaw::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A request without a route of its own gets an empty JSON object instead of a route left by
    // another test.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
    // A new spy starts with no recorded signals, so the shade balance begins at 0 for each test.
    m_shade = std::make_unique<QSignalSpy>(Global::instance(), &Global::signalShadeEffect);
    // Tests wait for the tip to become non-empty or to match a text, so one left from an earlier
    // test would end that wait too soon.
    TipProbe::clearTip();
}

void tst_DlgArticlesOfLaw::cleanupTestCase()
{
    m_service.stop();
}

void tst_DlgArticlesOfLaw::open(DlgArticlesOfLaw &dialog, const QByteArray &body, const QString &title)
{
    // The route must be in place before the request goes out, or the fallback's "{}" would answer
    // it.
    m_service.onAction("msgController", "getLawArticlesInfo", FakeService::Reply::json(body));
    dialog.getLawArticlesInfo();
    // Nothing here calls show(): the dialog appears by itself once a successful reply has arrived,
    // so its visibility has to be waited for.
    QTRY_VERIFY(dialog.isVisible());
    QVERIFY(view(dialog));
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), title, WebTimeoutMs);
}

// Valid numbers run from 0 to count - 1, and the arrows are on where a neighbour exists. With five
// articles, 3 has neighbours on both sides, 4 has none on the right, and 7 and -1 fall back to the
// first article. An empty list shows the bean.
void tst_DlgArticlesOfLaw::firstArticleAndPaging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");

    QTest::newRow("fourth of five") << 5 << 3 << "A3" << true << true;
    QTest::newRow("last") << 5 << 4 << "A4" << true << false;
    QTest::newRow("past the end") << 5 << 7 << "A0" << false << true;
    QTest::newRow("negative") << 5 << -1 << "A0" << false << true;
    QTest::newRow("one article") << 1 << 0 << "A0" << false << false;
    QTest::newRow("no article") << 0 << 0 << "bean" << false << false;
}

void tst_DlgArticlesOfLaw::firstArticleAndPaging()
{
    QFETCH(int, count);
    QFETCH(int, number);
    QFETCH(QString, title);
    QFETCH(bool, left);
    QFETCH(bool, right);
    DlgArticlesOfLaw dialog(nullptr);
    // mid(0, count) keeps the first count articles: all five for 5, just A0 for 1 and an empty
    // list for 0.
    open(dialog, articlesReply(fiveArticles().mid(0, count), number), title);
    const FakeService::Request request = m_service.requestsFor("msgController", "getLawArticlesInfo").first();
    QCOMPARE(request.field("allUserId"), QStringLiteral("u1"));
    QCOMPARE(button(dialog, "pushButton_articleLeft")->isEnabled(), left);
    QCOMPARE(button(dialog, "pushButton_articleRight")->isEnabled(), right);
    QCOMPARE(dialog.findChild<QLabel *>("label_artivleMonth")->text(), QStringLiteral("3月"));
    QCOMPARE(dialog.findChild<QLabel *>("label_articleDay")->text(), QStringLiteral("5"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("今日法条"));
    QVERIFY(view(dialog)->isVisible());
    // The rows "last", "one article" and "no article" end here, as there is nothing to the right
    // to turn to.
    if (!right)
        return;
    // Paging changes the article, not the date.
    button(dialog, "pushButton_articleRight")->click();
    // The expected page comes from the digit in the title: "A3" gives 3 + 1 = 4, so "A4" must
    // show, and the left arrow must lead back to "A3". "bean" has no digit, but its row has
    // already returned above.
    const int shown = title.mid(1).toInt() + 1;
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("A%1").arg(shown), WebTimeoutMs);
    QVERIFY(button(dialog, "pushButton_articleLeft")->isEnabled());
    button(dialog, "pushButton_articleLeft")->click();
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), title, WebTimeoutMs);
    QCOMPARE(dialog.findChild<QLabel *>("label_articleDay")->text(), QStringLiteral("5"));
}

void tst_DlgArticlesOfLaw::quickPagingEndsOnTheLastArticle()
{
    // Each page is turned as soon as its title shows, while its load may still be ending.
    DlgArticlesOfLaw dialog(nullptr);
    // Number 0 starts on the first article, so four turns are needed to reach the last.
    open(dialog, articlesReply(fiveArticles(), 0), "A0");
    // Step 1 waits for A0 and turns to A1; step 4 waits for A3 and turns to A4. Waiting for the
    // title before each click ensures that every click starts from a known article.
    for (int step = 1; step < 5; ++step) {
        QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("A%1").arg(step - 1), WebTimeoutMs);
        button(dialog, "pushButton_articleRight")->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("A4"), WebTimeoutMs);
    QVERIFY(!button(dialog, "pushButton_articleRight")->isEnabled());
}

// Covers two ways to fail: a well-formed reply whose result is false although it holds five
// articles, and an HTTP 500. Neither may open the dialog or leave the shade on.
void tst_DlgArticlesOfLaw::noDialogWithoutSuccess()
{
    DlgArticlesOfLaw dialog(nullptr);
    m_service.onAction("msgController", "getLawArticlesInfo",
                       FakeService::Reply::json(articlesReply(fiveArticles(), 0, false)));
    // Created before the request so that it can follow the answer. Without waiting for the answer,
    // the visibility check could pass merely because nothing had arrived yet.
    AnswerProbe answers(m_service);
    dialog.getLawArticlesInfo();
    QVERIFY(m_service.waitForRequests(1));
    QVERIFY(answers.waitForAll());
    QVERIFY(!dialog.isVisible());
    // A refused request shows only the request layer's tip.
    m_service.onAction("msgController", "getLawArticlesInfo", FakeService::Reply::json("{}", 500));
    dialog.getLawArticlesInfo();
    // The tip shows that the failure has been handled, so the visibility check after it looks at
    // the final state.
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(shadeCount(), 0);
}

void tst_DlgArticlesOfLaw::articleRunsNoScriptAndOpensNoLink()
{
    DlgArticlesOfLaw dialog(nullptr);
    // The link leads to the fake service itself, so following it would leave a recorded request
    // for /clicked.
    const QString link = m_service.url("/clicked");
    // The script would turn the title from A to B if it ran. The link is a block of full width and
    // 600 pixels high, so a click near the top left corner hits it wherever its text is drawn.
    const QString article =
        page("A", QStringLiteral("<script>document.title = 'B';</script>"
                                 "<a href=\"%1\" style=\"display:block;width:100%;height:600px\">link</a>")
                      .arg(link));
    open(dialog, articlesReply({article}, 0), "A");
    // open() returns as soon as the title is A. The pause leaves time for a late change to B,
    // which would otherwise go unseen.
    TestEnv::settle(300);
    QCOMPARE(view(dialog)->title(), QStringLiteral("A"));

    // A web engine view takes its mouse input through an inner widget, its focus proxy. A click
    // sent to the view itself would not reach the page, and the test would then prove nothing.
    QWidget *target = view(dialog)->focusProxy();
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // Nothing signals that a link was not followed, so the test waits a fixed second before it
    // looks at the requests.
    TestEnv::settle(1000);
    for (const FakeService::Request &request : m_service.requests())
        QVERIFY(request.path != QLatin1String("/clicked"));
    QCOMPARE(view(dialog)->title(), QStringLiteral("A"));
}

// The row names give the stored value at the start, off for 0 and on for 1. The tick column says
// whether the test clicks the check box.
void tst_DlgArticlesOfLaw::settingsSwitchTheDailyArticle_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("off, accepted") << true << true;
    QTest::newRow("off, refused") << true << false;
    QTest::newRow("on, accepted") << false << true;
}

void tst_DlgArticlesOfLaw::settingsSwitchTheDailyArticle()
{
    QFETCH(bool, tick);
    QFETCH(bool, accepted);
    UserNet::UserInfo me = Global::instance()->userInfo();
    // A row that clicks the box starts from 0 and expects 1 to be sent. The row that leaves the
    // box alone starts from 1 and expects 0.
    me.lawArticles = tick ? 0 : 1;
    Global::instance()->setUserInfo(me);
    m_service.onAction("msgController", "updateLawArticlesShow",
                       FakeService::Reply::json(accepted ? R"({"result":true})" : R"({"result":false})"));
    DlgArticlesOfLaw dialog(nullptr);
    open(dialog, articlesReply(fiveArticles(), 0), "A0");
    // The pop-up opens at the mouse pointer, and click() on a button does not move the pointer, so
    // it is placed inside the dialog first.
    QCursor::setPos(dialog.mapToGlobal(QPoint(40, 60)));
    button(dialog, "pushButton_artLawSet")->click();
    auto *settings = dialog.findChild<DlgSetArticleLaw *>();
    QVERIFY(settings->isVisible());
    QCOMPARE(settings->pos(), QCursor::pos());
    if (tick)
        settings->findChild<QCheckBox *>("checkBox")->click();
    button(*settings, "pushButton_ok_small")->click();
    // The pop-up closes at once on OK, before the service has answered; the outcome is reported
    // later by the tip.
    QVERIFY(!settings->isVisible());
    QTRY_COMPARE(m_service.requestsFor("msgController", "updateLawArticlesShow").size(), 1);
    const FakeService::Request request =
        m_service.requestsFor("msgController", "updateLawArticlesShow").first();
    QCOMPARE(request.field("allUserId"), QStringLiteral("u1"));
    QCOMPARE(request.field("lawArticles"), QString(tick ? "1" : "0"));
    QTRY_COMPARE(TipProbe::lastTip(), QString(accepted ? "设置成功" : "设置失败"));
    // The stored value changes just on acceptance. In "off, refused" the request carried 1, but
    // the user record must still hold the 0 kept in the copy me.
    QCOMPARE(Global::instance()->userInfo().lawArticles, accepted ? (tick ? 1 : 0) : me.lawArticles);
    QVERIFY(dialog.isVisible());
}

// Moves activation between the two windows in place of a real click outside. The pop-up must close
// without saving.
void tst_DlgArticlesOfLaw::clickOutsideClosesTheSettings()
{
    DlgArticlesOfLaw dialog(nullptr);
    open(dialog, articlesReply(fiveArticles(), 0), "A0");
    button(dialog, "pushButton_artLawSet")->click();
    auto *settings = dialog.findChild<DlgSetArticleLaw *>();
    QVERIFY(settings->isVisible());
    // The pop-up has to be active first, since losing activation is what closes it.
    QApplication::setActiveWindow(settings);
    QTRY_VERIFY(settings->isActiveWindow());
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(!settings->isVisible());
    // Leaves time for a request to arrive, so that the empty list below means that none was sent.
    TestEnv::settle();
    QVERIFY(m_service.requestsFor("msgController", "updateLawArticlesShow").isEmpty());
}

// Follows the shade balance through show, Escape, close, a second show and deletion. Each time the
// dialog goes away, by closing or by being deleted, the balance must return to 0.
void tst_DlgArticlesOfLaw::escapeCloseAndShade()
{
    // Both objects are on the heap because the test deletes the owner, and the owner deletes the
    // dialog as its child.
    auto *owner = new QWidget;
    auto *dialog = new DlgArticlesOfLaw(owner);
    open(*dialog, articlesReply(fiveArticles(), 0), "A0");
    QCOMPARE(shadeCount(), 1);
    // Escape must leave the dialog open; the close button below is what hides it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    button(*dialog, "pushButton_articlesClose")->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!view(*dialog)->isVisible());
    QCOMPARE(shadeCount(), 0);

    // Shown again, then deleted with its owner while shown.
    dialog->show();
    QCOMPARE(shadeCount(), 1);
    QVERIFY(view(*dialog)->isVisible());
    // The dialog is deleted while visible, so the shade must be taken off without a close. Neither
    // pointer may be used after this line.
    delete owner;
    QCOMPARE(shadeCount(), 0);
}

// The generated main() creates the application and runs the private slots. The .moc file has to be
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_DlgArticlesOfLaw)
#include "tst_DlgArticlesOfLaw_web.moc"
