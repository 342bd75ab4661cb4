/*
 * Drives the settings panel as a user would, by clicking its buttons, and checks the pages shown,
 * the requests that reach a local fake service and the tips raised. The service, the user ids and
 * the directories are set up once. The routes, the recorded requests, the last tip and the panel
 * are renewed before each test, so request counts start at zero. Most checks wait for a reply to
 * arrive, and the buttons are looked up again after a load because a reply can rebuild them.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/WigLawyerAdvisoryType.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigPersonalSetting.h"
#include "marketplace/WigPriceSet.h"
#include "marketplace/WigProfessionalServices.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "tests/support/TipProbe.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kExpertiseSite = QStringLiteral("/hetong/quorbel/");

// A reply of the lawyer's areas: all types named 领域1…, the chosen ids.
QByteArray expertiseReply(int types, const QStringList &chosen)
{
    QByteArrayList list;
    // One arg() call fills both places marked %1, so i = 2 gives id "2" with the name 领域2. The
    // tests rely on this pairing when they turn a button's position into an id.
    for (int i = 1; i <= types; ++i)
        list << QStringLiteral(R"({"id":"%1","name":"领域%1"})").arg(i).toUtf8();
    // The chosen ids are not checked against the types, so a reply can choose an id that its own
    // list does not hold, as "gone" does in the reload test.
    QByteArrayList ids;
    for (const QString &id : chosen)
        ids << '"' + id.toUtf8() + '"';
    return R"({"result":true,"advisoryTypeIds":[)" + ids.join(',') + R"(],"advisoryTypeList":[)" +
           list.join(',') + "]}";
}

} // namespace

// The personal settings panel and its areas-of-expertise page against the
// fake service.
class tst_WigPersonalSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensOnPricesAndEachButtonShowsItsPage();
    void expertiseLoadsEachTimeItsPageShows();
    void clicksAllowFourChoices();
    void savingSendsTheChoice();

private:
    QVector<FakeService::Request> sentTo(const QString &path) const;
    QList<QPushButton *> typeButtons() const;
    WigLawyerAdvisoryType *picker() const;
    void showExpertise();

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Declared last and so destroyed first: a panel still alive at the end goes before the
    // sandbox, the directory and the service it may use.
    std::unique_ptr<WigPersonalSetting> m_panel;
};

void tst_WigPersonalSetting::initTestCase()
{
    registerMetaTypes();
    // QVERIFY leaves the function when the service does not start, so the settings below are made
    // only with a running service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the download directory both lie in the temporary directory, which
    // QTemporaryDir removes when the test object is destroyed.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigPersonalSetting::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Paths without a route of their own get a plain success with no data, so a page a test merely
    // passes through does not need a route.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    m_service.onPath(kExpertiseSite + QStringLiteral("getLawyerAdvisoryType"),
                     FakeService::Reply::json(expertiseReply(9, {"2", "3"})));
    // The last tip outlives a panel. Without this, a test could find the text left by the one
    // before it.
    TipProbe::clearTip();
    m_panel = std::make_unique<WigPersonalSetting>(nullptr);
    m_panel->resize(839, 605);
}

void tst_WigPersonalSetting::cleanup()
{
    m_panel.reset();
}

void tst_WigPersonalSetting::cleanupTestCase()
{
    m_service.stop();
}

QVector<FakeService::Request> tst_WigPersonalSetting::sentTo(const QString &path) const
{
    return m_service.requestsForPath(kExpertiseSite + path);
}

WigLawyerAdvisoryType *tst_WigPersonalSetting::picker() const
{
    return m_panel->findChild<WigLawyerAdvisoryType *>();
}

// Position i in the result is expected to hold type i + 1, so at(8) is the button of id 9. The
// click tests index the list on that ground, and the reload test checks it by the buttons' texts.
QList<QPushButton *> tst_WigPersonalSetting::typeButtons() const
{
    QList<QPushButton *> shown;
    const auto all = picker()->findChildren<QPushButton *>(QStringLiteral("pushButton_adeptDomain"));
    for (QPushButton *button : all) {
        if (button->parentWidget())
            shown << button;
    }
    return shown;
}

void tst_WigPersonalSetting::showExpertise()
{
    m_panel->show();
    m_panel->findChild<QRadioButton *>(QStringLiteral("radioButton_adeptTerritory"))->click();
    // The click only starts the load. Waiting for nine buttons means the reply of init() has been
    // turned into the page, with ids 2 and 3 checked.
    QTRY_COMPARE(typeButtons().size(), 9);
}

void tst_WigPersonalSetting::opensOnPricesAndEachButtonShowsItsPage()
{
    QSignalSpy back(m_panel.get(), &WigPersonalSetting::signalFanhui);
    m_panel->show();
    auto *stack = m_panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(m_panel->findChild<QRadioButton *>(QStringLiteral("radioButton_priceSetting"))->isChecked());
    QVERIFY(qobject_cast<WigPriceSet *>(stack->currentWidget()));
    struct Page
    {
        const char *button;
        const QMetaObject *page;
    };
    // The price page comes last because it is already open at the start. In this order each click
    // has to change the page, so a button that does nothing is noticed.
    const Page pages[] = {{"radioButton_professionalServices", &WigProfessionalServices::staticMetaObject},
                          {"radioButton_LawyerArticle", &WigLawyerArticle::staticMetaObject},
                          {"radioButton_adeptTerritory", &WigLawyerAdvisoryType::staticMetaObject},
                          {"radioButton_priceSetting", &WigPriceSet::staticMetaObject}};
    for (const Page &page : pages) {
        m_panel->findChild<QRadioButton *>(QLatin1String(page.button))->click();
        // Comparing meta objects asks for exactly this class, where qobject_cast would also accept
        // a subclass. There is no wait, so the page has to change within the click itself.
        QCOMPARE(stack->currentWidget()->metaObject(), page.page);
    }
    // The service page loads its list when it shows (and the expertise page its types: waited for too, so
    // that the request does not come in during the next test).
    QTRY_VERIFY(!sentTo(QStringLiteral("getLawyerSubjectList")).isEmpty());
    QTRY_VERIFY(!sentTo(QStringLiteral("getLawyerAdvisoryType")).isEmpty());
    m_panel->findChild<QPushButton *>(QStringLiteral("pushButton_fanhui"))->click();
    QCOMPARE(back.size(), 1);
}

void tst_WigPersonalSetting::expertiseLoadsEachTimeItsPageShows()
{
    m_panel->show();
    TestEnv::settle(50);
    QVERIFY(sentTo(QStringLiteral("getLawyerAdvisoryType")).isEmpty());
    showExpertise();
    // Nine types: two full rows of four, then one in the first column.
    auto *grid = picker()->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    for (int i = 0; i < 9; ++i) {
        // The row and column start at -1 so that a button missing from the grid fails the
        // comparison: getItemPosition leaves them untouched for an index it does not know.
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(typeButtons().at(i)), &row, &column, &rows, &columns);
        QCOMPARE(typeButtons().at(i)->text(), QStringLiteral("领域%1").arg(i + 1));
        // QPoint takes x first, hence column before row. For i = 5 the expected place is column 1,
        // row 1; for i = 8 it is column 0, row 2.
        QCOMPARE(QPoint(column, row), QPoint(i % 4, i / 4));
    }
    QCOMPARE(picker()->checkedTypeIds(), (QStringList{"2", "3"}));

    // Away and back again: asked again and rebuilt from the new reply.
    m_service.onPath(kExpertiseSite + QStringLiteral("getLawyerAdvisoryType"),
                     FakeService::Reply::json(expertiseReply(5, {"5", "gone"})));
    m_panel->findChild<QRadioButton *>(QStringLiteral("radioButton_priceSetting"))->click();
    m_panel->findChild<QRadioButton *>(QStringLiteral("radioButton_adeptTerritory"))->click();
    QTRY_COMPARE(typeButtons().size(), 5);
    QCOMPARE(sentTo(QStringLiteral("getLawyerAdvisoryType")).size(), 2);
    QCOMPARE(sentTo(QStringLiteral("getLawyerAdvisoryType")).last().fieldNames(),
             (QStringList{"bindAllUserId", "clientFlag"}));
    // "gone" belongs to no button and therefore drops out of the choice; only 5 is left of the two
    // ids sent.
    QCOMPARE(picker()->checkedTypeIds(), QStringList{"5"});

    // A failed load keeps the buttons.
    m_service.onPath(kExpertiseSite + QStringLiteral("getLawyerAdvisoryType"),
                     FakeService::Reply::json(R"({"result":false})"));
    // Five buttons are there before this load as well, so their number proves nothing until the
    // failed reply has come in. The request count shows only that the page asked; the probe, set
    // up before the clicks, covers the answer.
    AnswerProbe answers(m_service);
    m_panel->findChild<QRadioButton *>(QStringLiteral("radioButton_priceSetting"))->click();
    m_panel->findChild<QRadioButton *>(QStringLiteral("radioButton_adeptTerritory"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerAdvisoryType")).size(), 3);
    QVERIFY(answers.waitForAll());
    QCOMPARE(typeButtons().size(), 5);
}

void tst_WigPersonalSetting::clicksAllowFourChoices()
{
    showExpertise();
    QList<QPushButton *> buttons = typeButtons();
    buttons.at(0)->click();
    buttons.at(5)->click();
    // Ids 2 and 3 come from the reply, 1 and 6 from the clicks. They are listed in the order of
    // the buttons, not in the order of the clicks.
    QCOMPARE(picker()->checkedTypeIds(), (QStringList{"1", "2", "3", "6"}));
    buttons.at(8)->click();
    QVERIFY(!buttons.at(8)->isChecked());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("最多允许选择4个"));
    QCOMPARE(picker()->checkedTypeIds().size(), 4);
    // Unchecking one makes room for another.
    buttons.at(0)->click();
    buttons.at(8)->click();
    QCOMPARE(picker()->checkedTypeIds(), (QStringList{"2", "3", "6", "9"}));

    // A stored choice of six stays as loaded; a click that leaves five
    // still warns.
    TipProbe::clearTip();
    picker()->setAdvisoryTypes({"1", "2", "3", "4", "5", "6"},
                               {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {"6", "f"}});
    QTRY_COMPARE(typeButtons().size(), 6);
    QCOMPARE(picker()->checkedTypeIds().size(), 6);
    typeButtons().at(0)->click();
    // The two warnings differ in their effect. Above, a fifth check was undone; here six become
    // five, which is still over four, so the tip appears but the unchecking stands.
    QCOMPARE(picker()->checkedTypeIds().size(), 5);
    QVERIFY(!typeButtons().at(0)->isChecked());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("最多允许选择4个"));
}

void tst_WigPersonalSetting::savingSendsTheChoice()
{
    showExpertise();
    auto *save = picker()->findChild<QPushButton *>(QStringLiteral("pushButton_save"));
    QVERIFY(save->isVisible());
    m_service.onPath(kExpertiseSite + QStringLiteral("updateLawyerAdvisoryType"),
                     FakeService::Reply::json(R"({"result":true})"));
    typeButtons().at(6)->click();
    save->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("更新成功"));
    FakeService::Request sent = sentTo(QStringLiteral("updateLawyerAdvisoryType")).last();
    QCOMPARE(sent.fieldNames(), (QStringList{"bindAllUserId", "advisoryTypeId", "clientFlag"}));
    // The ids travel as one JSON array in a single form field: the loaded 2 and 3, then 7 from the
    // button at position 6.
    QCOMPARE(sent.field("advisoryTypeId"), QStringLiteral(R"(["2","3","7"])"));

    // None checked: the request names no type.
    for (QPushButton *button : typeButtons()) {
        if (button->isChecked())
            button->click();
    }
    m_service.onPath(kExpertiseSite + QStringLiteral("updateLawyerAdvisoryType"),
                     FakeService::Reply::json(R"({"result":false})"));
    save->click();
    // The tip still reads 更新成功 from the first save, so waiting for the other text cannot succeed
    // early.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("更新失败"));
    sent = sentTo(QStringLiteral("updateLawyerAdvisoryType")).last();
    // With nothing checked the advisoryTypeId field is left out altogether instead of being sent
    // as an empty array.
    QCOMPARE(sent.fieldNames(), (QStringList{"bindAllUserId", "clientFlag"}));
    // A failed save keeps the buttons as they are.
    QVERIFY(picker()->checkedTypeIds().isEmpty());
    QCOMPARE(typeButtons().size(), 9);
}

// QTEST_MAIN supplies main() and runs the private slots in the order of their declaration. As the
// Q_OBJECT class stands in a .cpp file, the moc code has to be included after it.
QTEST_MAIN(tst_WigPersonalSetting)
#include "tst_WigPersonalSetting.moc"
