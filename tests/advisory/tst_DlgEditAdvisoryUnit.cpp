/*
 * Fills in and saves the advisory unit form against a local fake service, then checks the recorded
 * requests, the update signal and the last tip shown. Each test builds its own dialog, reaches the
 * widgets by object name and presses OK. The service and the last tip outlive a test, so init()
 * resets both. The industry list and the unit come in separate replies that may arrive in either
 * order, and the tests set reply delays to force the awkward orders. Since replies need the event
 * loop, checks on their effects wait, while checks on immediate effects follow the call directly.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/DlgEditAdvisoryUnit.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/WidAddFile.h"
#include "common/WigAdviserStarClass.h"
#include "common/WigFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The unit form against the fake service: what adding and modifying send,
// how a loaded unit and the industry list meet, and the result tips.
class tst_DlgEditAdvisoryUnit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void emptyNameIsRefused();
    void addSendsTheFormAndTells();
    void modifyLoadsTheUnit();
    void industryArrivingLaterIsSelected();
    void saveWaitsForTheLoadedUnit();
    void refusedSaveTellsNothingMore();

private:
    // Holds what was recorded for one action since the last clearRequests(). A test that saves
    // twice must clear in between, or a wait for size 1 is met by the earlier save.
    QVector<FakeService::Request> sent(const QString &actId) const
    {
        return m_service.requestsFor("advisoryUnitController", actId);
    }

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
    QTemporaryDir m_dir;
};

namespace {

// Two industries give a combo box of three items, because an empty one comes first: index 0 is
// empty, 1 is in1 and 2 is in2.
const QByteArray kIndustries = R"([{"id":"in1","name":"建筑业"},{"id":"in2","name":"信息技术"}])";
// The adjacent raw strings join into one JSON text. The form should show status 1 as combo index
// 1, level 4 as four stars and the file as one chip.
const QByteArray kUnit =
    R"({"bean":{"advisoryUnitId":"au1","name":"志强建设","address":"杭州","linkMan":"赵志强",)"
    R"("code":"310051","phone":"0571","email":"a@b.c","web":"w","status":1,"level":4,)"
    R"("industry":"信息技术","industryId":"in2","type":"A"},)"
    R"("fileList":[{"allFileId":"f1","name":"执照.png"}]})";

// Gives null when no child has both this type and this object name. Callers use the result at
// once, so the names in the tests must follow those in the form.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// click() runs the connected slots before it returns and does nothing on a disabled button, so OK
// has to be enabled for a save to start.
void click(QWidget *dialog, const char *name)
{
    child<QPushButton>(dialog, name)->click();
}

} // namespace

void tst_DlgEditAdvisoryUnit::initTestCase()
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

void tst_DlgEditAdvisoryUnit::init()
{
    // Clearing comes first, since it would also drop the industry route set below. Actions without
    // a route of their own get an empty object from the fallback.
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction("advisoryUnitController", "getIndustry", FakeService::Reply::json(kIndustries));
    // A tip left by an earlier test would at once satisfy a wait for any non-empty tip, as in
    // refusedSaveTellsNothingMore().
    TipProbe::clearTip();
}

void tst_DlgEditAdvisoryUnit::cleanupTestCase()
{
    m_service.stop();
}

void tst_DlgEditAdvisoryUnit::emptyNameIsRefused()
{
    DlgEditAdvisoryUnit dialog(nullptr);
    dialog.setAddMode(true);
    dialog.show();
    QString boxText;
    // The message box blocks inside click(), so its closing must be queued beforehand. The timer
    // fires in the box's own event loop, reads the text and accepts, which lets click() return. If
    // no box is open by then, boxText stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget())) {
            boxText = box->findChild<QLabel *>("label_text")->text();
            box->accept();
        }
    });
    click(&dialog, "pushButton_Ok");
    QCOMPARE(boxText, QString("请输入顾问单位名称!"));
    QVERIFY(dialog.isVisible());
    // Gives a request sent by mistake time to arrive before the list is found empty.
    TestEnv::settle();
    QVERIFY(sent("editAdvisoryUnit").isEmpty());
    // The first showing asks for the industries once.
    dialog.hide();
    dialog.show();
    QTRY_COMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->count(), 3);
    QCOMPARE(sent("getIndustry").size(), 1);
    QCOMPARE(sent("getIndustry").first().fieldNames(), QStringList({"urlId", "actId", "clientFlag"}));
}

void tst_DlgEditAdvisoryUnit::addSendsTheFormAndTells()
{
    m_service.onAction("advisoryUnitController", "editAdvisoryUnit",
                       FakeService::Reply::json(R"({"result":true})"));
    const QString path = m_dir.filePath("执照.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    // Closing flushes the bytes to disk before the form is given the path.
    file.close();
    DlgEditAdvisoryUnit dialog(nullptr);
    QSignalSpy updated(&dialog, &DlgEditAdvisoryUnit::signalUpdateAdvistoryUnit);
    dialog.setAddMode(true);
    dialog.show();
    // Index 1 can be selected only once the industries have arrived.
    QTRY_COMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->count(), 3);
    child<QLineEdit>(&dialog, "lineEdit_AdvisName")->setText("文博科技");
    child<QLineEdit>(&dialog, "lineEdit_AdvisContact")->setText("周文博");
    // The status is chosen by its text but sent as a code, 3 for this one.
    child<QComboBox>(&dialog, "comboBox_AdvisStatus")->setCurrentText("历史客户");
    child<QComboBox>(&dialog, "comboBox_IndustryType")->setCurrentIndex(1);
    dialog.stars()->setStarCount(3);
    dialog.files()->addLocalFiles({path});
    click(&dialog, "pushButton_Ok");
    // The form hides as soon as OK is pressed, before the service has answered; the outcome is
    // told by the tip and the signal alone.
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(sent("editAdvisoryUnit").size(), 1);
    const FakeService::Request request = sent("editAdvisoryUnit").first();
    // An empty id marks the save as an addition.
    QCOMPARE(request.field("advisoryUnitId"), QString());
    QCOMPARE(request.field("name"), QString("文博科技"));
    QCOMPARE(request.field("linkMan"), QString("周文博"));
    QCOMPARE(request.field("status"), QString("3"));
    QCOMPARE(request.field("industryId"), QString("in1"));
    QCOMPARE(request.field("level"), QString("3"));
    QCOMPARE(request.field("type"), QString());
    // With no loaded file removed, the field is left out altogether, not sent empty.
    QVERIFY(!request.hasField("delFileIdList"));
    QCOMPARE(request.parts.last().name, QString("uploaded_file"));
    QTRY_COMPARE(updated.size(), 1);
    // Compared without waiting: the tip must already be there when the wait for the signal ends.
    QCOMPARE(TipProbe::lastTip(), QString("新增顾问单位成功"));

    m_service.onAction("advisoryUnitController", "editAdvisoryUnit",
                       FakeService::Reply::json(R"({"result":false})"));
    // Reuses the hidden form, as click() also works on a widget that is not visible.
    dialog.setAddMode(true);
    child<QLineEdit>(&dialog, "lineEdit_AdvisName")->setText("另一家");
    click(&dialog, "pushButton_Ok");
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增顾问单位失败"));
    // Still the one signal from the first save; a failed save shows its tip but must not announce
    // an update.
    QCOMPARE(updated.size(), 1);
}

void tst_DlgEditAdvisoryUnit::modifyLoadsTheUnit()
{
    m_service.onAction("advisoryUnitController", "getAdvisoryUnitInfo", FakeService::Reply::json(kUnit));
    m_service.onAction("advisoryUnitController", "editAdvisoryUnit",
                       FakeService::Reply::json(R"({"result":true})"));
    DlgEditAdvisoryUnit dialog(nullptr);
    dialog.show();
    QTRY_COMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->count(), 3);
    dialog.loadAdvisoryUnit("au1");
    QTRY_COMPARE(child<QLineEdit>(&dialog, "lineEdit_AdvisName")->text(), QString("志强建设"));
    QCOMPARE(sent("getAdvisoryUnitInfo").first().field("advisoryUnitId"), QString("au1"));
    // The industries are already listed here, so the loaded unit selects its item directly;
    // industryArrivingLaterIsSelected() covers the other order.
    QCOMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->currentText(), QString("信息技术"));
    QCOMPARE(child<QComboBox>(&dialog, "comboBox_AdvisStatus")->currentIndex(), 1);
    QCOMPARE(dialog.stars()->starCount(), 4);
    QCOMPARE(dialog.files()->chipCount(), 1);
    // Removing the licence sends its id.
    dialog.files()->chipAt(0, 0)->findChild<QPushButton *>("pushButton_closeFile")->click();
    click(&dialog, "pushButton_Ok");
    QTRY_COMPARE(sent("editAdvisoryUnit").size(), 1);
    const FakeService::Request request = sent("editAdvisoryUnit").first();
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
    QCOMPARE(request.field("industryId"), QString("in2"));
    // The unit was loaded with type "A", yet the form sends the field empty.
    QCOMPARE(request.field("type"), QString());
    // The removed ids travel as the text of a JSON array, here with the single element f1.
    QCOMPARE(request.field("delFileIdList"), QString(R"(["f1"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("修改顾问单位成功"));

    // An industry the list does not hold leaves the empty item.
    m_service.onAction(
        "advisoryUnitController", "getAdvisoryUnitInfo",
        FakeService::Reply::json(R"({"bean":{"advisoryUnitId":"au2","name":"海燕","industry":"渔业"}})"));
    dialog.loadAdvisoryUnit("au2");
    QTRY_COMPARE(child<QLineEdit>(&dialog, "lineEdit_AdvisName")->text(), QString("海燕"));
    QCOMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->currentIndex(), 0);
    // The first save is still recorded, so without this the wait below would pass before the
    // second one arrives.
    m_service.clearRequests();
    click(&dialog, "pushButton_Ok");
    QTRY_COMPARE(sent("editAdvisoryUnit").size(), 1);
    QCOMPARE(sent("editAdvisoryUnit").first().field("industryId"), QString());

    // Adding afterwards starts empty and speaks of adding.
    dialog.setAddMode(true);
    QVERIFY(child<QLineEdit>(&dialog, "lineEdit_AdvisName")->text().isEmpty());
    QCOMPARE(dialog.stars()->starCount(), 0);
    QCOMPARE(dialog.files()->chipCount(), 0);
    child<QLineEdit>(&dialog, "lineEdit_AdvisName")->setText("新单位");
    m_service.clearRequests();
    click(&dialog, "pushButton_Ok");
    QTRY_COMPARE(sent("editAdvisoryUnit").size(), 1);
    // Entering add mode must also drop the id of the loaded au2, or this save would modify that
    // unit.
    QCOMPARE(sent("editAdvisoryUnit").first().field("advisoryUnitId"), QString());
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增顾问单位成功"));
}

void tst_DlgEditAdvisoryUnit::industryArrivingLaterIsSelected()
{
    m_service.onAction("advisoryUnitController", "getIndustry", [](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::json(kIndustries);
        // The unit is answered without this delay, so it reaches the form while the industry list
        // is still under way.
        reply.delayMs = 400;
        return reply;
    });
    m_service.onAction("advisoryUnitController", "getAdvisoryUnitInfo", FakeService::Reply::json(kUnit));
    DlgEditAdvisoryUnit dialog(nullptr);
    dialog.loadAdvisoryUnit("au1");
    dialog.show();
    QTRY_COMPARE(child<QLineEdit>(&dialog, "lineEdit_AdvisName")->text(), QString("志强建设"));
    // Not even the empty item exists yet, so the loaded industry has nothing to select. The form
    // has to remember it and apply it when the list comes, which the next wait checks.
    QCOMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->count(), 0);
    QTRY_COMPARE(child<QComboBox>(&dialog, "comboBox_IndustryType")->currentText(), QString("信息技术"));
}

void tst_DlgEditAdvisoryUnit::saveWaitsForTheLoadedUnit()
{
    m_service.onAction("advisoryUnitController", "getAdvisoryUnitInfo",
                       [](const FakeService::Request &request) {
                           // The first unit asked for answers last.
                           FakeService::Reply reply = FakeService::Reply::json(
                               request.field("advisoryUnitId") == "au1"
                                   ? kUnit
                                   : QByteArray(R"({"bean":{"advisoryUnitId":"au2","name":"海燕"}})"));
                           // au2 is requested second but answers after 100 ms, au1 only after 500
                           // ms, so the outdated reply arrives when au2 is already shown.
                           reply.delayMs = request.field("advisoryUnitId") == "au1" ? 500 : 100;
                           return reply;
                       });
    AnswerProbe answers(m_service);
    DlgEditAdvisoryUnit dialog(nullptr);
    dialog.show();
    dialog.loadAdvisoryUnit("au1");
    // OK is disabled by the load call itself; no reply has been handled yet.
    QVERIFY(!child<QPushButton>(&dialog, "pushButton_Ok")->isEnabled());
    dialog.loadAdvisoryUnit("au2");
    QTRY_COMPARE(child<QLineEdit>(&dialog, "lineEdit_AdvisName")->text(), QString("海燕"));
    // The answer for au2 is enough to enable OK again, although au1 is still outstanding.
    QVERIFY(child<QPushButton>(&dialog, "pushButton_Ok")->isEnabled());
    // Waits for the late au1 reply too; only then does the unchanged name show that it was
    // ignored.
    QVERIFY(answers.waitForAll());
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_AdvisName")->text(), QString("海燕"));
}

void tst_DlgEditAdvisoryUnit::refusedSaveTellsNothingMore()
{
    // Here the request itself fails with HTTP status 500, unlike a normal reply whose result is
    // false.
    m_service.onAction("advisoryUnitController", "editAdvisoryUnit", FakeService::Reply::json("{}", 500));
    DlgEditAdvisoryUnit dialog(nullptr);
    QSignalSpy updated(&dialog, &DlgEditAdvisoryUnit::signalUpdateAdvistoryUnit);
    dialog.setAddMode(true);
    dialog.show();
    child<QLineEdit>(&dialog, "lineEdit_AdvisName")->setText("文博科技");
    click(&dialog, "pushButton_Ok");
    // The wording of this tip is left open; it only has to appear and differ from the form's own
    // failure tip, and no update may be signalled.
    QTRY_VERIFY(!TipProbe::lastTip().isEmpty());
    QVERIFY(TipProbe::lastTip() != QString("新增顾问单位失败"));
    QCOMPARE(updated.size(), 0);
}

QTEST_MAIN(tst_DlgEditAdvisoryUnit)
#include "tst_DlgEditAdvisoryUnit.moc"
