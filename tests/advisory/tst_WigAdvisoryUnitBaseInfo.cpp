/*
 * Checks the detail page of a unit: the labels and file chips it fills from the service's answer,
 * and the edit form it opens. Setting a unit id sends getAdvisoryUnitInfo, and the modify button
 * stays disabled until the answer is in. A successful save in the form makes the page request the
 * unit again. The default route answers au1 with a level and other units without one, which lets
 * the tests tell the two apart and see what a missing value does.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "advisory/DlgEditAdvisoryUnit.h"
#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The unit detail page against the fake service: what it shows, when it can
// be modified, and the reload after a save.
class tst_WigAdvisoryUnitBaseInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showsTheUnit();
    void modifyWaitsForTheUnitAndReloads();
    void readOnlyPage();

private:
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    QTemporaryDir m_dir;
};

namespace {

// level is a raw piece of JSON with its own trailing comma, such as "level":5, and an empty string
// leaves the key out while the object stays valid. The three values are filled in by one arg()
// call, so a % inside one of them is not replaced again.
QByteArray unitReply(const QString &id, const QString &name, const QString &level)
{
    return QStringLiteral(R"({"bean":{"advisoryUnitId":"%1","name":"%2",%3"statusStr":"现有客户",)"
                          R"("industry":"建筑业","industryId":"in1","linkMan":"赵志强","web":"www.zq.com"},)"
                          R"("fileList":[{"allFileId":"f1","name":"执照.png"}]})")
        .arg(id, name, level)
        .toUtf8();
}

QString label(QWidget *page, const char *name)
{
    return page->findChild<QLabel *>(QLatin1String(name))->text();
}

QPushButton *modifyButton(QWidget *page)
{
    return page->findChild<QPushButton *>("pushButton_modofyUnitInfo");
}

} // namespace

void tst_WigAdvisoryUnitBaseInfo::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WigAdvisoryUnitBaseInfo::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Any id other than au1 is answered as 文博科技 under the requested id and without a level.
    m_service.onAction(
        "advisoryUnitController", "getAdvisoryUnitInfo", [](const FakeService::Request &request) {
            const QString id = request.field("advisoryUnitId");
            return FakeService::Reply::json(id == "au1" ? unitReply("au1", "志强建设", R"("level":5,)")
                                                        : unitReply(id, "文博科技", QString()));
        });
}

void tst_WigAdvisoryUnitBaseInfo::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigAdvisoryUnitBaseInfo::showsTheUnit()
{
    // The second argument allows modifying; readOnlyPage passes false and finds the button hidden.
    WigAdvisoryUnitBaseInfo page(nullptr, true);
    page.setAdvisoryUnitId("au1");
    QTRY_COMPARE(label(&page, "label_advsUnitName"), QString("志强建设"));
    QCOMPARE(sent("getAdvisoryUnitInfo").first().field("allUserId"), QString("u1001"));
    QCOMPARE(label(&page, "label_advsUnitLevel"), QString("5星"));
    QCOMPARE(label(&page, "label_advsUnitStatus"), QString("现有客户"));
    QCOMPARE(label(&page, "label_advsUnitType"), QString("建筑业"));
    QCOMPARE(label(&page, "label_advsUnitContact"), QString("赵志强"));
    QCOMPARE(page.files()->chipCount(), 1);
    // The page is never shown in this test, so isVisible() would be false whatever the chip does.
    // isVisibleTo() asks whether the close button would appear if its chip did, and on this page
    // it must not.
    QVERIFY(!page.files()
                 ->chipAt(0, 0)
                 ->findChild<QPushButton *>("pushButton_closeFile")
                 ->isVisibleTo(page.files()->chipAt(0, 0)));
    page.setAdvisoryUnitId("au2");
    QTRY_COMPARE(label(&page, "label_advsUnitName"), QString("文博科技"));
    // The second answer has no level, so the label must fall to 0 and not keep the 5 of the first
    // unit.
    QCOMPARE(label(&page, "label_advsUnitLevel"), QString("0星"));
}

void tst_WigAdvisoryUnitBaseInfo::modifyWaitsForTheUnitAndReloads()
{
    // The industry list is answered with an empty array, and saving still has to work without any
    // entries.
    m_service.onAction("advisoryUnitController", "getIndustry", FakeService::Reply::json("[]"));
    m_service.onAction("advisoryUnitController", "editAdvisoryUnit",
                       FakeService::Reply::json(R"({"result":true})"));
    WigAdvisoryUnitBaseInfo page(nullptr, true);
    QVERIFY(!modifyButton(&page)->isEnabled());
    page.setAdvisoryUnitId("au1");
    // Disabled at both moments: before any unit is set and while its answer is on the way. The
    // form is filled from the loaded unit, so opening it sooner would show nothing to edit.
    QVERIFY(!modifyButton(&page)->isEnabled());
    QTRY_VERIFY(modifyButton(&page)->isEnabled());
    QSignalSpy modified(&page, &WigAdvisoryUnitBaseInfo::signalModifyAdvisUnitInfo);
    modifyButton(&page)->click();
    DlgEditAdvisoryUnit *form = page.unitForm();
    QVERIFY(form && form->isVisible());
    QCOMPARE(modified.size(), 1);
    QCOMPARE(form->findChild<QLineEdit *>("lineEdit_AdvisName")->text(), QString("志强建设"));
    // Removes the first load from the log, so the single getAdvisoryUnitInfo counted below is the
    // reload after the save.
    m_service.clearRequests();
    form->findChild<QPushButton *>("pushButton_Ok")->click();
    QTRY_COMPARE(sent("editAdvisoryUnit").size(), 1);
    QCOMPARE(sent("editAdvisoryUnit").first().field("advisoryUnitId"), QString("au1"));
    QTRY_COMPARE(sent("getAdvisoryUnitInfo").size(), 1);

    // A later unit disables modifying until it arrives.
    page.setAdvisoryUnitId("au2");
    QVERIFY(!modifyButton(&page)->isEnabled());
    // The old name stays on the page until the new unit arrives. Disabling the button keeps the
    // form from being opened on that outdated data.
    QCOMPARE(label(&page, "label_advsUnitName"), QString("志强建设"));
    QTRY_VERIFY(modifyButton(&page)->isEnabled());
}

void tst_WigAdvisoryUnitBaseInfo::readOnlyPage()
{
    WigAdvisoryUnitBaseInfo page(nullptr, false);
    // The page has to be shown first, since on a hidden page isVisible() is false for the button
    // in any case.
    page.show();
    QVERIFY(!modifyButton(&page)->isVisible());
    QSignalSpy back(&page, &WigAdvisoryUnitBaseInfo::signalFanhui);
    page.findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(back.size(), 1);
}

QTEST_MAIN(tst_WigAdvisoryUnitBaseInfo)
#include "tst_WigAdvisoryUnitBaseInfo.moc"
