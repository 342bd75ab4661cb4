/*
 * Feeds the search pop-up with scripted searchChat answers and checks its rows, its signal and the
 * pixels it draws. hits() joins the records of person() and team() into one answer, search() sends
 * the keyword, and the reply that comes back through FriendOption fills the table. A row under the
 * mouse has a live WigSarchChatItem, so the tests about tips and drawing move the mouse first and
 * then look that widget up. Routes are cleared before each test, so each one sets its answer
 * before it searches.
 */
#include "RestingMouse.h"
#include "SolidPng.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/WidgetHead.h"
#include "devservice/core/FakeService.h"
#include "im/WigSarchChat.h"
#include "im/WigSarchChatItem.h"
#include "team/net/FriendOption.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <atomic>
#include <memory>

namespace {

const QString kController = QStringLiteral("teamOrgGroupController");

// Both arguments are ready JSON records joined by commas, and an empty string gives an empty
// array. Passing them to arg() in one call replaces both markers in a single pass, so a percent
// sign within a record, say in a picture's address, is not taken for a marker.
QByteArray hits(const QString &friends, const QString &groups)
{
    return QStringLiteral(R"({"friendList":[%1],"teamList":[%2]})").arg(friends, groups).toUtf8();
}

// The account fills two fields that differ on purpose: person("li", ...) has the id "id-li" and
// the account "li", so a test can tell which of them the pop-up hands on.
QString person(const QString &account, const QString &name, const QString &headUrl = QString())
{
    return QStringLiteral(R"({"allUserId":"id-%1","memberAccount":"%1","name":"%2","headUrl":"%3"})")
        .arg(account, name, headUrl);
}

QString team(const QString &groupId, const QString &name)
{
    return QStringLiteral(R"({"groupId":"%1","name":"%2","teamType":""})").arg(groupId, name);
}

} // namespace

// The chat search pop-up: friends, then groups, for the newest keyword only.
// It runs on an X server: the name tips are real tool-tip windows, which Qt on the
// offscreen platform fails to create for a tip shown where a label ends in
// its ellipsis.
class tst_WigSarchChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void friendsThenGroupsAndChoosing();
    void emptyKeywordAndOlderReplies();
    void noHitsShowTheEmptyPicture();
    void avatars();
    void nameTipStaysWhileTheMouseRests();
    void drawnRowsShowTheirNames_data();
    void drawnRowsShowTheirNames();

private:
    // Gives null when the row has no widget of this type, so callers wait for the expected row
    // count first.
    WigSarchChatItem *item(WigSarchChat &popup, int row) const
    {
        return qobject_cast<WigSarchChatItem *>(popup.table()->rowWidget(row));
    }

    // Declared before the service and therefore destroyed after it: the sandbox outlives the
    // server that runs in it.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
};

void tst_WigSarchChat::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    // The user's id goes out with each search, so it has to be set before the first one.
    Global::instance()->setUserInfo(user);
}

void tst_WigSarchChat::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_WigSarchChat::friendsThenGroupsAndChoosing()
{
    m_service.onAction(kController, QStringLiteral("searchChat"),
                       FakeService::Reply::json(hits(person("li", "李思涵") + "," + person("li2", "李四"),
                                                     team("@TGS#g1", "李案群"))));
    QWidget page;
    // The page owns the pop-up, which is why a plain pointer is enough. The page stays shown to
    // the end, so a pop-up found hidden after the click was closed by the click and not by its
    // parent.
    auto *popup = new WigSarchChat(&page);
    page.show();
    popup->show();
    QCOMPARE(popup->table()->objectName(), QStringLiteral("WigTeamManagerTableWidget"));
    QSignalSpy chosen(popup, &WigSarchChat::signalConvInfo);

    popup->search(QStringLiteral("李"));
    QTRY_COMPARE(popup->table()->rowCount(), 3);
    const auto request = m_service.requestsFor(kController, QStringLiteral("searchChat")).first();
    QCOMPARE(request.field(QStringLiteral("allUserId")), QStringLiteral("u1001"));
    QCOMPARE(request.field(QStringLiteral("keyword")), QStringLiteral("李"));
    QString id;
    QString name;
    // convInfo() writes id and name through its reference arguments and returns the conversation
    // type, 1 for a friend and 2 for a group.
    QCOMPARE(item(*popup, 0)->convInfo(id, name), 1);
    // The account is the conversation id, not the allUserId of the same record, which would read
    // "id-li".
    QCOMPARE(id, QStringLiteral("li"));
    QCOMPARE(name, QStringLiteral("李思涵"));
    QCOMPARE(item(*popup, 1)->convInfo(id, name), 1);
    QCOMPARE(id, QStringLiteral("li2"));
    QCOMPARE(item(*popup, 2)->convInfo(id, name), 2);
    QCOMPARE(id, QStringLiteral("@TGS#g1"));
    QCOMPARE(item(*popup, 2)->findChild<QLabel *>(QStringLiteral("label_chatName"))->text(),
             QStringLiteral("李案群"));

    // A click names the conversation and closes the pop-up.
    QTest::mouseClick(item(*popup, 2), Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    // Id, name and type come in the same form convInfo() gives them, so a receiver can open the
    // chat without another lookup.
    QCOMPARE(chosen.first(), (QVariantList{"@TGS#g1", "李案群", 2}));
    QVERIFY(!popup->isVisible());
}

void tst_WigSarchChat::emptyKeywordAndOlderReplies()
{
    m_service.onAction(kController, QStringLiteral("searchChat"), [](const FakeService::Request &request) {
        const QString keyword = request.field(QStringLiteral("keyword"));
        // The keyword is worked into the account, so a row tells which search it came from: "a-李思"
        // for the second one.
        FakeService::Reply reply = FakeService::Reply::json(hits(person("a-" + keyword, keyword), QString()));
        // The first keyword's answer comes last.
        if (keyword == QLatin1String("李"))
            reply.delayMs = 600;
        return reply;
    });
    QWidget page;
    auto *popup = new WigSarchChat(&page);
    // Watches the replies and not the table. The table is filled by the quick second answer, so
    // its row count would end the wait too early; a count of two means the late first answer has
    // come in as well and had its chance to overwrite the list.
    QSignalSpy replies(popup->findChild<FriendOption *>(), &FriendOption::signalSearchChat);
    popup->search(QStringLiteral("李"));
    popup->search(QStringLiteral("李思"));
    // The older keyword's late answer is dropped.
    QTRY_COMPARE(replies.size(), 2);
    QCOMPARE(popup->table()->rowCount(), 1);
    QString id;
    QString name;
    item(*popup, 0)->convInfo(id, name);
    QCOMPARE(id, QStringLiteral("a-李思"));

    // Clearing the keyword empties the list and asks nothing.
    popup->search(QString());
    QCOMPARE(popup->table()->rowCount(), 0);
    // Still the two searches from above: an empty keyword is handled without the service.
    QCOMPARE(m_service.requestsFor(kController, QStringLiteral("searchChat")).size(), 2);
}

void tst_WigSarchChat::noHitsShowTheEmptyPicture()
{
    m_service.onAction(kController, QStringLiteral("searchChat"),
                       FakeService::Reply::json(hits(QString(), QString())));
    // The picture comes from a style sheet rule, so the application's sheet must be set for it to
    // appear. It is taken off at the end, because it would otherwise apply to the tests that
    // follow.
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    QWidget page;
    auto *popup = new WigSarchChat(&page);
    popup->resize(300, 240);
    page.show();
    popup->show();
    // Taken at the same size and with the same sheet as the later picture, so that the empty state
    // is what differs.
    const QImage before = popup->table()->grab().toImage();
    popup->search(QStringLiteral("无此人"));
    // The style rule depends on this property. It is set by the answer and not by the search,
    // since a list without rows may also mean that no answer has come yet.
    QTRY_COMPARE(popup->table()->property("empty").toBool(), true);
    QCOMPARE(popup->table()->rowCount(), 0);
    // A rule draws it: the empty list looks different from a plain one.
    QVERIFY(popup->table()->grab().toImage() != before);
    popup->search(QStringLiteral("无此"));
    // Compared at once, before the second answer can arrive: starting a search already takes the
    // picture away.
    QCOMPARE(popup->table()->property("empty").toBool(), false);
    qApp->setStyleSheet(QString());
}

void tst_WigSarchChat::avatars()
{
    // Atomic, so the handler may count on another thread than the one the test reads on.
    std::atomic<int> fetches{0};
    m_service.onPath(QStringLiteral("/heads/li.png"), [&fetches](const FakeService::Request &) {
        ++fetches;
        return FakeService::Reply::text(solidPng(Qt::red, 8));
    });
    const QString url = m_service.url(QStringLiteral("/heads/li.png"));
    m_service.onAction(kController, QStringLiteral("searchChat"),
                       FakeService::Reply::json(
                           hits(person("nohead", "无头像") + "," + person("li", "李思涵", url), QString())));
    const QString cached = PersonAvatar::cachePath(QStringLiteral("li"));
    // A file left in the cache would be shown without a download and the count would stay at 0, so
    // the first search has to start without one.
    QFile::remove(cached);
    const QString cacheDir = QFileInfo(cached).absolutePath();

    QWidget page;
    auto *popup = new WigSarchChat(&page);
    popup->resize(300, 430);
    page.show();
    popup->show();
    popup->search(QStringLiteral("李"));
    QTRY_COMPARE(popup->table()->rowCount(), 2);
    // Without an address the default picture shows, and no file is made.
    QVERIFY(!item(*popup, 0)->head()->pixmap().isNull());
    QVERIFY(!QFile::exists(PersonAvatar::cachePath(QStringLiteral("nohead"))));
    // The other is fetched into the cache once ...
    QTRY_VERIFY(QFile::exists(cached));
    // The colour tells the downloaded picture from the default one. It is polled separately
    // because the file can exist before the row shows it.
    QTRY_COMPARE(item(*popup, 1)->head()->pixmap().toImage().pixelColor(
                     item(*popup, 1)->head()->pixmap().rect().center()),
                 QColor(Qt::red));
    QCOMPARE(fetches.load(), 1);

    // ... and a second search shows the cached file without fetching.
    popup->search(QStringLiteral("李"));
    QTRY_COMPARE(popup->table()->rowCount(), 2);
    QVERIFY(!item(*popup, 1)->head()->pixmap().isNull());
    // Proves that the second search really went out, so the single download is due to the cache.
    QCOMPARE(m_service.requestsFor(kController, QStringLiteral("searchChat")).size(), 2);
    QCOMPARE(fetches.load(), 1);
    QVERIFY(QDir(cacheDir).exists());
}

// A long name's tip, shown as the mouse enters it, stays when the mouse
// rests on the row: the list does not take it away.
void tst_WigSarchChat::nameTipStaysWhileTheMouseRests()
{
    const QString name = QStringLiteral("北京市朝阳区人民法院民事审判第一庭法官助理李思涵");
    m_service.onAction(kController, QStringLiteral("searchChat"),
                       FakeService::Reply::json(hits(person("li", name), QString())));
    auto *popup = new WigSarchChat(nullptr);
    // Without a parent the pop-up is a window of its own, which is needed to wait for its
    // exposure, and nothing else would delete it.
    const std::unique_ptr<WigSarchChat> owner(popup);
    popup->resize(300, 430);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->search(QStringLiteral("李"));
    QTRY_COMPARE(popup->table()->rowCount(), 1);

    // The mouse over the row: the row's live widget stands there.
    QWidget *viewport = popup->table()->viewport();
    const QPoint at = popup->table()->visualRect(popup->table()->model()->index(0, 0)).center();
    QCursor::setPos(viewport->mapToGlobal(at));
    // The cursor is really moved for code that asks where it is, while the event sent by hand
    // reaches the view at once instead of whenever the window system delivers one.
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // childAt() returns the innermost widget, often a label inside the row, so the loop climbs
    // until it meets the row itself or runs out of parents.
    QWidget *row = viewport->childAt(at);
    while (row && !qobject_cast<WigSarchChatItem *>(row))
        row = row->parentWidget();
    QVERIFY(row);
    auto *label = row->findChild<QLabel *>(QStringLiteral("label_chatName"));
    const QPoint onName = label->rect().center();
    // The event needs the same point three times: in the label, in its window and on the screen.
    QEnterEvent enter(onName, label->mapTo(row->window(), onName), label->mapToGlobal(onName));
    QApplication::sendEvent(label, &enter);
    QTRY_VERIFY(QToolTip::isVisible());
    // The tip carries the whole name, whatever part of it the label has room for.
    QCOMPARE(QToolTip::text(), name);

    RestingMouse::rest(label, onName);
    QVERIFY(RestingMouse::tipStays());
    QCOMPARE(QToolTip::text(), name);
    // The tip is a window shared by the whole application; left open, it would still be there in
    // the next test.
    QToolTip::hideText();
}

void tst_WigSarchChat::drawnRowsShowTheirNames_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrowest") << 300;
    QTest::newRow("wide") << 700;
}

// Every row is drawn from one widget filled with each hit: each shows its
// own name, elided to the room the row gives it, as the row's own widget
// does when the mouse comes.
void tst_WigSarchChat::drawnRowsShowTheirNames()
{
    QFETCH(int, width);
    // The name has 24 characters, 72 when repeated three times, so it must be elided in the wide
    // case too.
    const QString longName = QStringLiteral("北京市朝阳区人民法院民事审判第一庭法官助理李思涵").repeated(3);
    // The long name stands between two short ones, so text or elision left over in the shared
    // widget from one row would show in the next.
    const QStringList names{QStringLiteral("李四"), longName, QStringLiteral("李思涵")};
    m_service.onAction(
        kController, QStringLiteral("searchChat"),
        FakeService::Reply::json(hits(person("li1", names.at(0)) + "," + person("li2", names.at(1)) + "," +
                                          person("li3", names.at(2)),
                                      QString())));
    // Together with the move() below this keeps the mouse off the pop-up, so no row has a live
    // widget when the first picture is taken.
    QCursor::setPos(0, 0);
    auto *popup = new WigSarchChat(nullptr);
    const std::unique_ptr<WigSarchChat> owner(popup);
    popup->resize(width, 430);
    popup->move(100, 100);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->search(QStringLiteral("李"));
    RowWidgetView *rows = popup->table();
    QTRY_COMPARE(rows->rowCount(), 3);
    TestEnv::settle();
    QWidget *viewport = rows->viewport();
    for (int row = 0; row < names.size(); ++row) {
        const QRect rect = rows->widgetRect(rows->model()->index(row, 0));
        // Taken before the mouse event, as afterwards the row is shown by its live widget and
        // there would be nothing to compare with.
        const QImage drawn = viewport->grab(rect).toImage();
        QMouseEvent move(QEvent::MouseMove, rect.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        WigSarchChatItem *live = nullptr;
        for (auto *found : viewport->findChildren<WigSarchChatItem *>()) {
            // The view may hold several widgets of this type; the one wanted is visible and covers
            // exactly the row's rectangle.
            if (found->isVisible() && found->geometry() == rect)
                live = found;
        }
        QVERIFY(live);
        RowWidgetView::settleStampLayouts(live);
        auto *label = live->findChild<QLabel *>(QStringLiteral("label_chatName"));
        if (row == 1) {
            // U+2026 is the ellipsis. More than 4 characters in all means that at least four of
            // the name remain in front of it.
            QVERIFY2(label->text().endsWith(QChar(0x2026)) && label->text().size() > 4,
                     qPrintable(label->text()));
            // Without its last character, the ellipsis, the text must be the beginning of the
            // name.
            QVERIFY(longName.startsWith(label->text().chopped(1)));
        } else {
            QCOMPARE(label->text(), names.at(row));
        }
        // Catches text that is merely cut off by the label's edge, which the checks on the string
        // alone would miss.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QStringLiteral("row %1: %2 px of text in %3 px")
                                .arg(row)
                                .arg(label->fontMetrics().horizontalAdvance(label->text()))
                                .arg(label->width())));
        // Pixel for pixel the same: the switch from drawn row to live widget must not be visible
        // to the user.
        QCOMPARE(viewport->grab(rect).toImage(), drawn);
    }
}

QTEST_MAIN(tst_WigSarchChat)
#include "tst_WigSarchChat_x11.moc"
