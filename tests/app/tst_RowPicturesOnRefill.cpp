/*
 * Checks that filling an already shown list a second time makes it request the pictures of its new
 * rows. Each data row pairs a function that makes a page with one that fills it from person
 * identifiers, and one test body drives every kind of list through that pair. An identifier
 * becomes part of a picture address on the fake service, so requests can be counted per person
 * from the service's log. That log is not cleared between data rows, so an identifier must belong
 * to one data row alone for its count to mean anything.
 */
#include "FakeService.h"
#include "TestEnv.h"

#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "im/WigSarchChat.h"
#include "im/WigSingalChat.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "team/GroupMemberGrid.h"
#include "team/net/FriendNet.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A list that shows people with their pictures, and how it is filled with
// a listing of them (the persons' identifiers).
struct PictureList
{
    // Returns the page not yet shown; the test shows it and owns it.
    std::function<std::unique_ptr<QWidget>()> make;
    // Casts the widget statically to the type its own make built, so the two functions of one
    // PictureList must stay together.
    std::function<void(QWidget *list, const QStringList &persons)> fill;
};

QString pictureUrl(const FakeService &service, const QString &person)
{
    // The path must stay the same as the one fetchesOf counts, or no fetch is ever found.
    return service.url(QStringLiteral("/head/%1.png").arg(person));
}

QVector<FriendNet::FriendGroupMember> members(const FakeService &service, const QStringList &persons)
{
    QVector<FriendNet::FriendGroupMember> list;
    for (const QString &person : persons) {
        FriendNet::FriendGroupMember member;
        member.allUserId = person;
        member.memberAccount = person;
        member.name = QStringLiteral("成员") + person;
        member.role = QStringLiteral("Member");
        member.headUrl = pictureUrl(service, person);
        list.append(member);
    }
    return list;
}

// A grid of member tiles as a group's panel holds it.
class GridPage final : public QWidget
{
public:
    GridPage() : view(new RowWidgetView(this)), grid(new GroupMemberGrid(view, 5)) { view->resize(400, 300); }

    // Declared before grid because members are initialised in declaration order and grid is built
    // from view.
    RowWidgetView *view;
    GroupMemberGrid *grid;
};

} // namespace

// Lets a PictureList travel through the test's data table. It stands outside the unnamed namespace
// because the macro specialises a Qt template, and must come before the first addColumn or QFETCH
// of the type.
Q_DECLARE_METATYPE(PictureList)

// Lists that fetch their rows' pictures as the rows are first drawn: a new
// listing fetches them for its own rows, whether it shows the people shown
// before or others in their places.
class tst_RowPicturesOnRefill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRefillFetchesItsRowsPictures_data();
    void aRefillFetchesItsRowsPictures();

private:
    // Counts since the service started, over all data rows run so far.
    int fetchesOf(const QString &person) const
    {
        return m_service.requestsForPath(QStringLiteral("/head/%1.png").arg(person)).size();
    }
    // At least that many fetches for each person; extra ones do no harm, and an empty list passes
    // at once.
    bool eachFetched(const QStringList &persons, int times) const
    {
        for (const QString &person : persons) {
            if (fetchesOf(person) < times)
                return false;
        }
        return true;
    }

    // Raised at the start of each data row and built into its people's identifiers.
    int m_row = 0;
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_RowPicturesOnRefill::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Identifiers repeat from run to run, and a picture answered from an old cache would not reach
    // the service to be counted. The temporary directory is new for each run.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // No handler is registered in this test, so picture requests end here and everybody gets the
    // same image. The lambda holds its own copy of the bytes, as it is called long after this
    // function has returned.
    m_service.setFallback([png](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::text(png);
        reply.contentType = "image/png";
        return reply;
    });
}

void tst_RowPicturesOnRefill::cleanupTestCase()
{
    m_service.stop();
}

void tst_RowPicturesOnRefill::aRefillFetchesItsRowsPictures_data()
{
    QTest::addColumn<PictureList>("list");
    // The second listing shows the same people again, or others.
    QTest::addColumn<bool>("sameAgain");

    // The fill functions are copied into the data table and run after this function has returned,
    // so they capture this pointer by value; it points to a member that lives as long as the test
    // object.
    FakeService *service = &m_service;
    const PictureList memberColumn{[] {
                                       auto frame = std::make_unique<WigSingalChat>(nullptr);
                                       frame->setFlag(QStringLiteral("singalGroup"));
                                       frame->resize(904, 590);
                                       return frame;
                                   },
                                   [service](QWidget *list, const QStringList &persons) {
                                       // Handed straight to the slot that takes the group detail
                                       // reply, so the member list itself needs no request.
                                       FriendNet::GroupDetailInfo detail;
                                       detail.teamInfo.memberList = members(*service, persons);
                                       static_cast<WigSingalChat *>(list)->slotGetTeamDetailReply(detail);
                                   }};
    const PictureList memberGrid{[] { return std::make_unique<GridPage>(); },
                                 [service](QWidget *list, const QStringList &persons) {
                                     static_cast<GridPage *>(list)->grid->setMembers(
                                         members(*service, persons));
                                 }};
    const PictureList chatSearch{[] {
                                     auto popup = std::make_unique<WigSarchChat>(nullptr);
                                     popup->resize(300, 430);
                                     return popup;
                                 },
                                 [service](QWidget *list, const QStringList &persons) {
                                     QVector<FriendNet::Friend> friends;
                                     for (const FriendNet::FriendGroupMember &member :
                                          members(*service, persons)) {
                                         // The search takes friends, not group members, so the
                                         // fields are carried over, the picture address among
                                         // them.
                                         FriendNet::Friend person;
                                         person.memberAccount = member.memberAccount;
                                         person.name = member.name;
                                         person.headUrl = member.headUrl;
                                         friends.append(person);
                                     }
                                     // The pop-up closes when another window takes the focus.
                                     QApplication::setActiveWindow(list);
                                     static_cast<WigSarchChat *>(list)->slotSearchChat(friends, {});
                                 }};
    QTest::newRow("group chat member column, same group again") << memberColumn << true;
    QTest::newRow("group chat member column, another group") << memberColumn << false;
    QTest::newRow("group member grid, same group again") << memberGrid << true;
    QTest::newRow("group member grid, another group") << memberGrid << false;
    QTest::newRow("chat search, other hits") << chatSearch << false;
}

void tst_RowPicturesOnRefill::aRefillFetchesItsRowsPictures()
{
    QFETCH(PictureList, list);
    QFETCH(bool, sameAgain);
    // People of this row alone: pictures of the rows before may still be
    // on their way to their files.
    ++m_row;
    // In the first data row to run, m_row is 1: first holds r1a0, r1a1 and r1a2, others r1b0, r1b1
    // and r1b2.
    QStringList first;
    QStringList others;
    for (int i = 0; i < 3; ++i) {
        first << QStringLiteral("r%1a%2").arg(m_row).arg(i);
        others << QStringLiteral("r%1b%2").arg(m_row).arg(i);
    }
    const QStringList second = sameAgain ? first : others;
    // The picture folder outlives the test: no file of an earlier run counts.
    for (const QString &person : first + others)
        QFile::remove(PersonAvatar::cachePath(person));
    std::unique_ptr<QWidget> page = list.make();
    page->show();
    // Pictures are fetched when rows are first drawn, so the window has to be on screen before the
    // wait for fetches can succeed.
    QVERIFY(QTest::qWaitForWindowExposed(page.get(), TestEnv::waitMs));
    list.fill(page.get(), first);
    QVERIFY2(QTest::qWaitFor([&] { return eachFetched(first, 1); }, TestEnv::waitMs),
             "the first listing's pictures were not fetched");
    // Each picture is in its file before the next listing asks for it again.
    for (const QString &person : first)
        QTRY_VERIFY(QFile::exists(PersonAvatar::cachePath(person)));

    // Fills the same page, not a new one. The people shown before already have one fetch each from
    // the first listing, so the same group must reach 2, while others start from 0 and need only
    // 1.
    list.fill(page.get(), second);
    // Pictures of people shown before are fetched again: they may have changed.
    QVERIFY2(QTest::qWaitFor([&] { return eachFetched(second, sameAgain ? 2 : 1); }, TestEnv::waitMs),
             "the new listing's pictures were not fetched");
}

// The lists are widgets, so the test needs the application object this macro creates.
QTEST_MAIN(tst_RowPicturesOnRefill)
#include "tst_RowPicturesOnRefill.moc"
