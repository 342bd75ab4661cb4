/*
 * Exercises the profile form, its photo and sample dialogs, the expertise picker and the price
 * form as real widgets talking to a local fake service. A test usually routes a reply, shows the
 * form, waits until the loaded state is visible, then presses buttons or calls slots and checks
 * child widgets, posted fields or the last tip. init() restores the routes, the global user and
 * the pictures before each test and data row, because tests replace them. Loading is asynchronous,
 * so tests that edit loaded data first wait for a sign of it, such as two style photos; a late
 * reply would overwrite their edits.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "SolidPng.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/SelvardFolders.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigFillInfomation.h"
#include "marketplace/WigLawyerAdvisoryType.h"
#include "marketplace/WigPriceSet.h"
#include "marketplace/WigSelfIntroductionTemplate.h"
#include "marketplace/WigfczPic.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

// The lawyer's profile form with its photos, samples and expertise, and the
// price form, against the fake marketplace service.
class tst_SelvardProfileForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void showingLoadsTheProfile();
    void savingChecksInOrder_data();
    void savingChecksInOrder();
    void aSaveSendsTheProfile();
    void theSaveReplyFinishesByHost();
    void photos();
    void samples();
    void expertiseAllowsFour();
    void pricesLoadAndCheck_data();
    void pricesLoadAndCheck();
    void pricesSaveAndReply();

private:
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    void answerProfile();
    static QPixmap pixmap(QColor colour);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_SelvardProfileForms::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Keeps the picture cache inside the temporary directory, so that earlier runs cannot supply a
    // picture which the test expects to be requested.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_SelvardProfileForms::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Requests without a route succeed by default, so a test needs to route a save only when it
    // wants a refusal.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // Set before each test, not once, because the "head" row of savingChecksInOrder() clears
    // headUrl on the global user.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.headUrl = m_service.url(QStringLiteral("/heads/u1001.png"));
    Global::instance()->setUserInfo(user);
    m_service.serveFile(QStringLiteral("/heads/u1001.png"), solidPng(Qt::red, QSize(30, 20)));
    // These three paths are the ones that answerProfile() puts into its reply as the image photo
    // and the style photos f1 and f2.
    m_service.serveFile(QStringLiteral("/photos/top.png"), solidPng(Qt::blue, QSize(30, 20)));
    m_service.serveFile(QStringLiteral("/photos/f1.png"), solidPng(Qt::green, QSize(30, 20)));
    m_service.serveFile(QStringLiteral("/photos/f2.png"), solidPng(Qt::yellow, QSize(30, 20)));
}

void tst_SelvardProfileForms::cleanupTestCase()
{
    m_service.stop();
}

QPixmap tst_SelvardProfileForms::pixmap(QColor colour)
{
    QPixmap picture(30, 20);
    picture.fill(colour);
    return picture;
}

// Takes the last path segment: "lawyerInfo" stands for /hetong/quorbel/lawyerInfo. The vector is
// returned by value, so callers copy the request they want to keep; a reference to an element
// would dangle once the temporary is gone.
QVector<FakeService::Request> tst_SelvardProfileForms::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/hetong/quorbel/") + path);
}

// Has to be called before the form is shown, since showing sends the request. The other tests
// count on its numbers: types 3 and 7 checked out of six, two style photos, and b1001 as the id
// that names the downloaded image photo.
void tst_SelvardProfileForms::answerProfile()
{
    const QJsonObject body{
        {"result", true},
        {"topImage", m_service.url(QStringLiteral("/photos/top.png"))},
        {"advisoryTypeIds", QJsonArray{"3", "7"}},
        {"advisoryTypeList", QJsonArray{QJsonObject{{"id", "1"}, {"name", QStringLiteral("婚姻家庭")}},
                                        QJsonObject{{"id", "3"}, {"name", QStringLiteral("劳动争议")}},
                                        QJsonObject{{"id", "5"}, {"name", QStringLiteral("刑事辩护")}},
                                        QJsonObject{{"id", "7"}, {"name", QStringLiteral("知识产权")}},
                                        QJsonObject{{"id", "8"}, {"name", QStringLiteral("交通事故")}},
                                        QJsonObject{{"id", "9"}, {"name", QStringLiteral("债权债务")}}}},
        {"fcFiles",
         QJsonArray{
             QJsonObject{{"id", "f1"}, {"filename", "f1.png"}, {"url", m_service.url("/photos/f1.png")}},
             QJsonObject{{"id", "f2"}, {"filename", "f2.png"}, {"url", m_service.url("/photos/f2.png")}}}},
        {"lawyerInfo", QJsonObject{{"allUserId", "b1001"},
                                   {"description", QStringLiteral("执业十二年")},
                                   {"address", QStringLiteral("杭州市西湖区文三路 90 号")},
                                   {"latitude", "30.27"},
                                   {"longitude", "120.13"}}}};
    m_service.onPath("/hetong/quorbel/lawyerInfo",
                     FakeService::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// Walks the layout and not the form's children, so the list follows the order on screen: service
// photos come first and the latest pick last. Spacers have no widget, and other widgets fail the
// cast, so both are skipped.
static QList<WigfczPic *> stylePhotos(WigFillInfomation &form)
{
    QList<WigfczPic *> photos;
    auto *row = form.findChild<QHBoxLayout *>("horizontalLayout_fcz");
    for (int i = 0; i < row->count(); ++i) {
        if (auto *photo = qobject_cast<WigfczPic *>(row->itemAt(i)->widget()))
            photos << photo;
    }
    return photos;
}

void tst_SelvardProfileForms::showingLoadsTheProfile()
{
    answerProfile();
    // Removes a leftover download, so that finding the file later proves it was fetched by this
    // form.
    QFile::remove(QDir(getHeadImageDir()).filePath("b1001_xxz.png"));
    WigFillInfomation form(nullptr, true);
    // Gives a request sent by the constructor time to arrive; the check after it shows that
    // loading begins with show().
    TestEnv::settle(50);
    QVERIFY(requestsTo("lawyerInfo").isEmpty());
    form.show();
    QTRY_COMPARE(requestsTo("lawyerInfo").size(), 1);
    QCOMPARE(requestsTo("lawyerInfo").first().field("bindAllUserId"), QStringLiteral("b1001"));
    // The first field is waited for; the others come from the same reply and can be compared
    // without a further wait.
    QTRY_COMPARE(form.findChild<QTextEdit *>("textEdit_grjj")->toPlainText(), QStringLiteral("执业十二年"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_contractOfficeAddr")->text(),
             QStringLiteral("杭州市西湖区文三路 90 号"));
    QCOMPARE(form.advisoryTypes()->checkedTypeIds(), (QStringList{"3", "7"}));
    QCOMPARE(stylePhotos(form).size(), 2);
    // The top image lands beside the heads as allUserId + "_xxz.png".
    const QString top = QDir(getHeadImageDir()).filePath("b1001_xxz.png");
    QTRY_VERIFY(QFileInfo::exists(top));
    QTRY_VERIFY(
        form.findChild<QFrame *>("frame_xxz")->styleSheet().contains(QStringLiteral("b1001_xxz.png")));
    // isVisibleTo() asks whether the button would show inside the form. The upload button has to
    // be hidden once there is an image photo.
    QVERIFY(!form.findChild<QPushButton *>("pushButton_xxzUpload")->isVisibleTo(&form));
    // The head picture comes from headUrl of the global user, not from the profile reply, and is
    // requested once.
    QTRY_COMPARE(m_service.requestsForPath("/heads/u1001.png").size(), 1);
    QTRY_VERIFY(!form.findChild<QLabel *>("label_SelvardHeadIcon")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(form.findChild<QPushButton *>("pushButton_save")->isVisibleTo(&form));

    // The head opens the user centre's head dialog.
    QSignalSpy head(SelvardGlobal::instance(), &SelvardGlobal::signalModifyHeader);
    QTest::mouseClick(form.findChild<QLabel *>("label_SelvardHeadIcon"), Qt::LeftButton);
    QCOMPARE(head.size(), 1);

    // Each show reloads; a failed load changes nothing.
    m_service.onPath("/hetong/quorbel/lawyerInfo", FakeService::Reply::json(R"({"result":false})"));
    AnswerProbe answers;
    form.hide();
    form.show();
    QTRY_COMPARE(requestsTo("lawyerInfo").size(), 2);
    // The refusal has to arrive before the photos are counted; otherwise two photos would be found
    // merely because nothing had changed yet.
    QVERIFY(answers.waitFor(1));
    QCOMPARE(stylePhotos(form).size(), 2);
    // The second constructor argument decides whether the form has its own save button.
    // isVisibleTo() works here although this form is never shown.
    WigFillInfomation wizardStep(nullptr, false);
    QVERIFY(!wizardStep.findChild<QPushButton *>("pushButton_save")->isVisibleTo(&wizardStep));
}

// The rows from "head" to "expertise" stand in the order of the checks. Some of them spoil a later
// field as well, so the expected message also proves which check comes first.
void tst_SelvardProfileForms::savingChecksInOrder_data()
{
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("message");
    QTest::newRow("head") << "head" << QStringLiteral("请上传头像");
    QTest::newRow("image photo") << "top" << QStringLiteral("请上传形象照");
    QTest::newRow("introduction") << "intro" << QStringLiteral("请填写个人简介");
    QTest::newRow("style photos") << "photos" << QStringLiteral("请上传风采照");
    QTest::newRow("address") << "address" << QStringLiteral("请填写办公地址");
    QTest::newRow("expertise") << "types" << QStringLiteral("请选择擅长领域");
    // Spaces count as filled in, because the fields are not trimmed before the check. An empty
    // message marks the row that has to reach the service.
    QTest::newRow("blanks pass") << "blanks" << QString();
}

void tst_SelvardProfileForms::savingChecksInOrder()
{
    QFETCH(QString, blank);
    QFETCH(QString, message);
    answerProfile();
    WigFillInfomation form(nullptr, true);
    form.show();
    QTRY_COMPARE(stylePhotos(form).size(), 2);
    if (blank == "head") {
        // The user is changed after the form has loaded, so the check has to read the global user
        // at the time of saving.
        UserNet::UserInfo user = Global::instance()->userInfo();
        user.headUrl.clear();
        Global::instance()->setUserInfo(user);
        // Everything after the head fails too: the head comes first.
        form.findChild<QTextEdit *>("textEdit_grjj")->clear();
    } else if (blank == "top") {
        // Feeds the reply slot directly with a profile that has a description and an address but
        // no image photo. Style photos and expertise are missing too, so the image photo has to be
        // reported before them.
        SelvardNet::HetongLawyerInfo info;
        info.lawyerInfo.description = QStringLiteral("简介");
        info.lawyerInfo.address = QStringLiteral("地址");
        form.slotLawyerInfo(true, info);
    } else if (blank == "intro") {
        // The address is cleared as well; the introduction must still be the one reported.
        form.findChild<QTextEdit *>("textEdit_grjj")->clear();
        form.findChild<QLineEdit *>("lineEdit_contractOfficeAddr")->clear();
    } else if (blank == "photos") {
        // stylePhotos() returns its own list, so removing photos from the layout while looping
        // does not disturb the loop.
        for (WigfczPic *photo : stylePhotos(form))
            photo->findChild<QPushButton *>("pushButton_fczClose")->click();
    } else if (blank == "address") {
        form.findChild<QLineEdit *>("lineEdit_contractOfficeAddr")->clear();
    } else if (blank == "types") {
        // One type is offered and none is checked, so the failure comes from the empty selection
        // and not from an empty list of types.
        form.advisoryTypes()->setAdvisoryTypes({}, {Network::CommonStrPair{"1", "x"}});
    } else {
        form.findChild<QTextEdit *>("textEdit_grjj")->setPlainText(QStringLiteral("  "));
        form.findChild<QLineEdit *>("lineEdit_contractOfficeAddr")->setText(QStringLiteral(" "));
    }
    // Drops the tip left by an earlier row, which could otherwise satisfy the comparison below.
    TipProbe::clearTip();
    form.validateAndSave(false);
    // Gives a request that should not have been sent time to arrive before the test checks that
    // there is none.
    TestEnv::settle();
    if (message.isEmpty()) {
        QTRY_COMPARE(requestsTo("updateLawyerInfo").size(), 1);
    } else {
        QCOMPARE(TipProbe::lastTip(), message);
        QVERIFY(requestsTo("updateLawyerInfo").isEmpty());
    }
}

void tst_SelvardProfileForms::aSaveSendsTheProfile()
{
    answerProfile();
    WigFillInfomation form(nullptr, true);
    form.show();
    QTRY_COMPARE(stylePhotos(form).size(), 2);
    // A service photo removed is named for deletion; a new one is sent as a part.
    stylePhotos(form).first()->findChild<QPushButton *>("pushButton_fczClose")->click();
    // The id comes from fcFiles in the loaded profile. It is only noted here; the service hears of
    // it with the next save.
    QCOMPARE(form.delFileIds(), QStringList{"f1"});
    const QString picture = m_dir.filePath(QStringLiteral("pick.png"));
    QVERIFY(pixmap(Qt::cyan).save(picture));
    // Opens the editor on the picked file and records what the picture is for. The slot called
    // below uses that mode to decide where the edited picture goes.
    form.editPhoto(WigFillInfomation::PickStylePhoto, picture);
    QCOMPARE(form.pickMode(), WigFillInfomation::PickStylePhoto);
    form.slotPicEditOk(pixmap(Qt::cyan));
    form.pictureEditor()->close();
    form.validateAndSave(false);
    QTRY_COMPARE(requestsTo("updateLawyerInfo").size(), 1);
    // A copy, since requestsTo() returns a temporary and the variable is filled again for the
    // second save.
    FakeService::Request save = requestsTo("updateLawyerInfo").first();
    QCOMPARE(save.field("latitude"), QStringLiteral("30.27"));
    QCOMPARE(save.field("longitude"), QStringLiteral("120.13"));
    QCOMPARE(save.field("address"), QStringLiteral("杭州市西湖区文三路 90 号"));
    QCOMPARE(save.field("description"), QStringLiteral("执业十二年"));
    // Lists travel as JSON text inside a form field. Parsing them first makes the check
    // independent of spacing.
    QCOMPARE(QJsonDocument::fromJson(save.field("advisoryTypeId").toUtf8()).array(), (QJsonArray{"3", "7"}));
    QCOMPARE(QJsonDocument::fromJson(save.field("delFileId").toUtf8()).array(), QJsonArray{"f1"});
    QStringList parts;
    for (const FakeService::Part &part : save.parts) {
        if (!part.fileName.isEmpty())
            parts << part.fileName;
    }
    // One photo was removed, f2 is already on the service and one is new, so exactly one file is
    // sent: photos that were loaded are not uploaded again.
    QCOMPARE(parts.size(), 1);
    QVERIFY(parts.first().startsWith(QStringLiteral("hetongLawyerfcz")));

    // A pick on the map moves the office; a removed local photo names nothing.
    form.slotPosition(121.47, 31.23, QStringLiteral("上海市黄浦区人民大道 200 号"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_contractOfficeAddr")->text(),
             QStringLiteral("上海市黄浦区人民大道 200 号"));
    // The last photo is the local pick. It has no id on the service, so the deletion list has to
    // stay at f1 and not gain an empty entry.
    stylePhotos(form).last()->findChild<QPushButton *>("pushButton_fczClose")->click();
    QCOMPARE(form.delFileIds(), QStringList{"f1"});
    form.validateAndSave(false);
    // The first save is still in the recorded list, so the second is found by waiting for a count
    // of two and taking the last.
    QTRY_COMPARE(requestsTo("updateLawyerInfo").size(), 2);
    save = requestsTo("updateLawyerInfo").last();
    QCOMPARE(save.field("latitude"), QStringLiteral("31.23"));
    QCOMPARE(save.field("longitude"), QStringLiteral("121.47"));
    QCOMPARE(QJsonDocument::fromJson(save.field("delFileId").toUtf8()).array(), QJsonArray{"f1"});
}

void tst_SelvardProfileForms::theSaveReplyFinishesByHost()
{
    answerProfile();
    WigFillInfomation form(nullptr, false);
    form.show();
    QTRY_COMPARE(stylePhotos(form).size(), 2);
    QSignalSpy wizard(&form, &WigFillInfomation::siganlUpdateFillInfoSuccess);
    QSignalSpy recheck(SelvardGlobal::instance(), &SelvardGlobal::signalGotoStep);
    // The argument chooses how a successful save ends: true emits the form's own success signal
    // and leaves signalGotoStep alone, false does the reverse. The counts of both spies are
    // checked after each call.
    form.validateAndSave(true);
    QTRY_COMPARE(wizard.size(), 1);
    QVERIFY(wizard.first().first().toBool());
    QCOMPARE(recheck.size(), 0);
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("保存成功"));
    form.validateAndSave(false);
    QTRY_COMPARE(recheck.size(), 1);
    QCOMPARE(wizard.size(), 1);

    // A refusal replaces the default success. The tip has to change and the success signal must
    // not fire a second time, so its count stays at 1.
    m_service.onPath("/hetong/quorbel/updateLawyerInfo", FakeService::Reply::json(R"({"result":false})"));
    form.validateAndSave(true);
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("保存失败"));
    QCOMPARE(wizard.size(), 1);
}

void tst_SelvardProfileForms::photos()
{
    answerProfile();
    WigFillInfomation form(nullptr, true);
    form.show();
    QTRY_COMPARE(stylePhotos(form).size(), 2);
    // The profile's image photo is fetched into the user's head-image file.
    QTRY_COMPARE(QDir::cleanPath(form.imagePhotoPath()),
                 QDir::cleanPath(QDir(getHeadImageDir()).filePath("b1001_xxz.png")));
    const QString picture = m_dir.filePath(QStringLiteral("pick.png"));
    QVERIFY(pixmap(Qt::cyan).save(picture));

    // The image photo is cropped, kept as hetongLawyerxxz.png and sent at once.
    form.editPhoto(WigFillInfomation::PickImagePhoto, picture);
    QCOMPARE(form.pickMode(), WigFillInfomation::PickImagePhoto);
    QVERIFY(form.pictureEditor()->isVisible());
    // Calling the slot stands in for confirming the crop, and its pixmap is what gets stored. The
    // editor is closed by hand because the dialog's own button is not pressed.
    form.slotPicEditOk(pixmap(Qt::magenta));
    form.pictureEditor()->close();
    const QString imagePhoto = QDir(getHeadImageDir()).filePath("hetongLawyerxxz.png");
    QVERIFY(QFileInfo::exists(imagePhoto));
    QVERIFY(
        form.findChild<QFrame *>("frame_xxz")->styleSheet().contains(QStringLiteral("hetongLawyerxxz.png")));
    // No validateAndSave() comes before this, so the upload is started by the edit itself. Style
    // photos differ: they wait for the save.
    QTRY_COMPARE(requestsTo("updateLawyerTopimage").size(), 1);
    QCOMPARE(requestsTo("updateLawyerTopimage").first().parts.last().fileName,
             QStringLiteral("hetongLawyerxxz.png"));

    // Style photos count on across reloads; a missing file picks nothing.
    const auto pickStyle = [&] {
        form.editPhoto(WigFillInfomation::PickStylePhoto, picture);
        form.slotPicEditOk(pixmap(Qt::cyan));
        form.pictureEditor()->close();
    };
    pickStyle();
    pickStyle();
    pickStyle();
    // Two photos from the profile and three picks make five, while the counter covers the picks
    // alone and stands at 3, which is also the number in the newest file name.
    QCOMPARE(stylePhotos(form).size(), 5);
    QCOMPARE(form.stylePhotoCounter(), 3);
    QCOMPARE(stylePhotos(form).last()->fileInfo().path,
             QDir(getHeadImageDir()).filePath("hetongLawyerfcz3.png"));
    QVERIFY(stylePhotos(form).last()->fileInfo().local);
    form.hide();
    form.show();
    QTRY_COMPARE(requestsTo("lawyerInfo").size(), 2);
    // The layout still holds five photos until the reply arrives, so reaching two shows that the
    // reload has dropped the unsaved picks.
    QTRY_COMPARE(stylePhotos(form).size(), 2);
    // The counter is kept although the picks are gone, so the next file is number 4 and does not
    // reuse the name of an earlier pick.
    pickStyle();
    QCOMPARE(stylePhotos(form).last()->fileInfo().path,
             QDir(getHeadImageDir()).filePath("hetongLawyerfcz4.png"));
    // pickStyle() closed the editor, so it can be visible here only if the missing file had opened
    // it again.
    form.editPhoto(WigFillInfomation::PickStylePhoto, m_dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(!form.pictureEditor()->isVisible());
}

void tst_SelvardProfileForms::samples()
{
    m_service.onPath(
        "/hetong/quorbel/contentTemplet",
        FakeService::Reply::json(
            R"({"result":true,"data":[{"id":"t1","content":"样例一"},{"id":"t2","content":"样例二"}]})"));
    answerProfile();
    WigFillInfomation form(nullptr, true);
    form.show();
    // The profile has to be in place before a sample is applied, or its late reply could overwrite
    // the introduction.
    QTRY_COMPARE(stylePhotos(form).size(), 2);
    QTest::mouseClick(form.findChild<QLabel *>("label_slmb"), Qt::LeftButton);
    QTRY_COMPARE(requestsTo("contentTemplet").size(), 1);
    QCOMPARE(requestsTo("contentTemplet").first().field("type"), QStringLiteral("1"));
    // The same pointer is used after the dialog has closed, so closing must hide the dialog and
    // not delete it.
    WigSelfIntroductionTemplate *dialog = form.templateDialog();
    QTRY_VERIFY(dialog->isVisible());
    QList<QToolButton *> tabs;
    // Tabs are recognised by the start of their text, which leaves out other tool buttons of the
    // dialog. They are numbered from 1 in the order of the reply: t1 becomes 模板1.
    for (QToolButton *button : dialog->findChildren<QToolButton *>()) {
        if (button->text().startsWith(QStringLiteral("模板")))
            tabs << button;
    }
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(tabs.at(0)->text(), QStringLiteral("模板1"));
    QCOMPARE(tabs.at(1)->text(), QStringLiteral("模板2"));
    QVERIFY(tabs.at(0)->isChecked());
    QCOMPARE(dialog->findChild<QTextEdit *>("textEdit")->toPlainText(), QStringLiteral("样例一"));
    tabs.at(1)->click();
    QCOMPARE(dialog->findChild<QTextEdit *>("textEdit")->toPlainText(), QStringLiteral("样例二"));
    // Takes the sample shown at that moment, so the second one replaces the loaded introduction,
    // and closes the dialog.
    dialog->findChild<QPushButton *>("pushButton_yymb")->click();
    QCOMPARE(form.findChild<QTextEdit *>("textEdit_grjj")->toPlainText(), QStringLiteral("样例二"));
    QVERIFY(!dialog->isVisible());

    m_service.onPath("/hetong/quorbel/contentTemplet", FakeService::Reply::json(R"({"result":false})"));
    QTest::mouseClick(form.findChild<QLabel *>("label_slmb"), Qt::LeftButton);
    // After a refusal the tip is the only response; the dialog must stay hidden although it still
    // exists with its old samples.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("获取模板失败"));
    QVERIFY(!dialog->isVisible());
}

// Works on the picker alone, with six types of which three are checked, so that one more choice
// fits and the next does not.
void tst_SelvardProfileForms::expertiseAllowsFour()
{
    WigLawyerAdvisoryType picker(nullptr, false);
    QVector<Network::CommonStrPair> types;
    for (int i = 1; i <= 6; ++i)
        types << Network::CommonStrPair{QString::number(i), QStringLiteral("领域%1").arg(i)};
    picker.setAdvisoryTypes({"1", "2", "3"}, types);
    // The buttons share one object name, so findChildren() collects them all, in the order in
    // which they were added.
    QList<QPushButton *> buttons = picker.findChildren<QPushButton *>("pushButton_adeptDomain");
    QCOMPARE(buttons.size(), 6);
    // Positions count from 0, so index 4 is type 5, the fourth choice. Index 5, type 6, would be
    // the fifth and has to uncheck itself again and show the tip.
    buttons.at(4)->click();
    QCOMPARE(picker.checkedTypeIds(), (QStringList{"1", "2", "3", "5"}));
    buttons.at(5)->click();
    QVERIFY(!buttons.at(5)->isChecked());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("最多允许选择4个"));
    QCOMPARE(picker.checkedTypeIds().size(), 4);
    QVERIFY(!picker.findChild<QPushButton *>("pushButton_save")->isVisibleTo(&picker));
}

// Each failing row but one has a single price under its minimum of 50, 100, 200 or 100; the last
// row sits exactly on all four and has to pass.
void tst_SelvardProfileForms::pricesLoadAndCheck_data()
{
    QTest::addColumn<QStringList>("prices"); // text, phone, meeting, video
    QTest::addColumn<QString>("message");
    QTest::newRow("text 49") << QStringList{"49", "100", "200", "100"}
                             << QStringLiteral("图文咨询价格不能低于50元");
    QTest::newRow("phone 99") << QStringList{"50", "99", "200", "100"}
                              << QStringLiteral("电话咨询价格不能低于100元");
    // Phone and video are both 99 here, and the video message is expected, so the checks do not
    // follow the order of the columns.
    QTest::newRow("video before phone")
        << QStringList{"50", "99", "200", "99"} << QStringLiteral("视频咨询价格不能低于100元");
    // An empty field is treated like a price below the minimum and has no message of its own.
    QTest::newRow("empty meeting") << QStringList{"50", "100", "", "100"}
                                   << QStringLiteral("约见律师价格不能低于200元");
    QTest::newRow("all at the minimum") << QStringList{"50", "100", "200", "100"} << QString();
}

void tst_SelvardProfileForms::pricesLoadAndCheck()
{
    QFETCH(QStringList, prices);
    QFETCH(QString, message);
    // The loaded prices differ from those in the rows, so the values saved later must come from
    // the fields and not from this reply.
    m_service.onPath(
        "/hetong/quorbel/lawyerServicePrice",
        FakeService::Reply::json(R"({"result":true,"data":{"hetongAdvisoryPrice":80,"hetongPhonePrice":150,
                         "hetongMeetPrice":500,"videoAdvisoryPrice":200}})"));
    WigPriceSet form(nullptr, true);
    form.show();
    // The first price is waited for before the fields are overwritten; a reply arriving later
    // would replace the prices under test.
    QTRY_COMPARE(form.findChild<QLineEdit *>("lineEdit_twzx")->text(), QStringLiteral("80"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_dhzx")->text(), QStringLiteral("150"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_yjls")->text(), QStringLiteral("500"));
    QCOMPARE(form.findChild<QLineEdit *>("lineEdit_spzx")->text(), QStringLiteral("200"));
    // The names follow the column order of the data rows, text, phone, meeting, video, because the
    // loop pairs them by index.
    const char *edits[] = {"lineEdit_twzx", "lineEdit_dhzx", "lineEdit_yjls", "lineEdit_spzx"};
    for (int i = 0; i < 4; ++i)
        form.findChild<QLineEdit *>(edits[i])->setText(prices.at(i));
    TipProbe::clearTip();
    QCOMPARE(form.validateAndSave(), message.isEmpty());
    TestEnv::settle();
    if (message.isEmpty()) {
        QTRY_COMPARE(requestsTo("updateServicePrice").size(), 1);
        const FakeService::Request save = requestsTo("updateServicePrice").first();
        QCOMPARE(save.field("hetongAdvisoryPrice"), QStringLiteral("50"));
        QCOMPARE(save.field("hetongPhonePrice"), QStringLiteral("100"));
        QCOMPARE(save.field("hetongMeetPrice"), QStringLiteral("200"));
        QCOMPARE(save.field("videoAdvisoryPrice"), QStringLiteral("100"));
        // These two fields have no edit on the form, yet they are part of the request and go out
        // as 0.
        QCOMPARE(save.field("hetongprice"), QStringLiteral("0"));
        QCOMPARE(save.field("hetongauditprice"), QStringLiteral("0"));
    } else {
        QCOMPARE(TipProbe::lastTip(), message);
        QVERIFY(requestsTo("updateServicePrice").isEmpty());
    }
}

void tst_SelvardProfileForms::pricesSaveAndReply()
{
    // The form is never shown and no prices are routed, so the fields hold only what the test
    // enters.
    WigPriceSet form(nullptr, false);
    QVERIFY(!form.findChild<QPushButton *>("pushButton_save")->isVisibleTo(&form));
    // Letters and numbers above 99999 cannot be typed.
    QLineEdit *text = form.findChild<QLineEdit *>("lineEdit_twzx");
    // Keys have to be typed, because a line edit filters typing but not setText(). The a is
    // refused, 1 to 5 are accepted, and 6 would make 123456, above 99999, so the text stops at
    // 12345.
    QTest::keyClicks(text, QStringLiteral("12a345678"));
    QCOMPARE(text->text(), QStringLiteral("12345"));
    const char *edits[] = {"lineEdit_twzx", "lineEdit_dhzx", "lineEdit_yjls", "lineEdit_spzx"};
    // 300 meets all four minimums, so the calls below always pass the checks and differ only in
    // the service's answer.
    for (const char *edit : edits)
        form.findChild<QLineEdit *>(edit)->setText(QStringLiteral("300"));
    QVERIFY(form.validateAndSave());
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("价格更新成功"));
    m_service.onPath("/hetong/quorbel/updateServicePrice", FakeService::Reply::json(R"({"result":false})"));
    // Still true, although the service refuses: the return value tells whether the checks passed,
    // and the outcome of the save arrives later as a tip.
    QVERIFY(form.validateAndSave());
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("价格更新失败"));
    // A refused save leaves the typed prices in place, so the user can try again without entering
    // them anew.
    QCOMPARE(text->text(), QStringLiteral("300"));
}

QTEST_MAIN(tst_SelvardProfileForms)
#include "tst_SelvardProfileForms.moc"
