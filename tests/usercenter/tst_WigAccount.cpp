/*
 * Checks the account page, its office dialog and the head-picture editor by filling fields,
 * clicking buttons and sending wheel events while a local service gives scripted answers. A test
 * first sets the logged-in user, then scripts the answer it needs, acts on the widgets and waits
 * for the result. Results are read in three places: the widgets, the user record held by Global,
 * and the requests the service received. The service, the user record and the last tip outlive a
 * single test, so init() clears routes, requests and tip, and setUser() replaces the record and
 * removes that user's cached picture.
 */
#include "FakeService.h"
#include "SolidPng.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "im/ChatListModel.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "pickers/DlgLawOffice.h"
#include "usercenter/DlgChangeOffice.h"
#include "usercenter/DlgModifyHeader.h"
#include "usercenter/WigAccount.h"
#include "usercenter/WigImageView.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

// The account page with its office change, and the head-image editor,
// against the service stand-in.
class tst_WigAccount : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, while init() runs again before each test function and each data
    // row.
    void initTestCase();
    void init();

    void everyShowingReadsTheAccount();
    void savingSendsTheFieldsAndTakesOnlyTheUsersAnswer();
    void officeChangeNeedsAPickedOffice();
    void cachedHeadShowsWithoutFetch();
    void chosenPictureIsCroppedIntoThePreview();
    void seededHeadShowsRoundAndCentred_data();
    void seededHeadShowsRoundAndCentred();
    void wheelMovesTheSliderButZoomsOneStep();
    void uploadAnswer_data();
    void uploadAnswer();
    void defaultPictureIsNeverUploaded();

private:
    // Reads the current user id from Global, so setUser() has to come first or the answer carries
    // the previous user's id.
    static QJsonObject lawyer(const QString &realname, const QString &headUrl = QString());
    void setUser(const QString &allUserId, const QString &headUrl = QString());
    int headFetches() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    // Created in initTestCase(), after the service is listening. As the last member it is
    // destroyed first, ahead of the temporary directory and the service.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigAccount::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The network cache lies in the test's own temporary directory, so replies cached by an
    // earlier run cannot stand in for a fetch that a test counts.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
}

void tst_WigAccount::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A request without a scripted answer gets an empty JSON object. Tests therefore script only
    // the actions they are about.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Several tests wait for lastTip() to take a certain text. A tip left by the test before could
    // end such a wait before the answer arrives.
    TipProbe::clearTip();
}

QJsonObject tst_WigAccount::lawyer(const QString &realname, const QString &headUrl)
{
    // Phone and e-mail differ on purpose from those in setUser(): 13900000000 here, 13800000001
    // there. A check on the field can then tell which source filled it.
    return {{"allUserId", Global::instance()->userInfo().allUserId},
            {"realname", realname},
            {"address", "杭州市西湖区文三路 1 号"},
            {"allOfficeId", "o1"},
            {"officeName", "杭州明理律师事务所"},
            {"lawyerLicense", "13301201810123456"},
            {"phone", "13900000000"},
            {"email", "other@x.cn"},
            {"headUrl", headUrl}};
}

// Leaves allOfficeId empty, so an id found in the record later must have come from an answer.
void tst_WigAccount::setUser(const QString &allUserId, const QString &headUrl)
{
    UserNet::UserInfo me;
    me.allUserId = allUserId;
    me.realname = QStringLiteral("张明远");
    me.phone = QStringLiteral("13800000001");
    me.email = QStringLiteral("zhang@mingli.law");
    me.allOfficeName = QStringLiteral("旧律所");
    me.headUrl = headUrl;
    Global::instance()->setUserInfo(me);
    // Without a cached file the picture has to be fetched. A test that wants a cached picture must
    // write it after this call, or it is deleted here.
    QFile::remove(PersonAvatar::cachePath(allUserId));
}

int tst_WigAccount::headFetches() const
{
    // Counts GET requests whatever their path. The account actions do not disturb the count: after
    // two showings the first test expects two getLawyerInfo requests and still only two GETs.
    int count = 0;
    for (const FakeService::Request &request : m_service.requests())
        count += request.method == QLatin1String("GET") ? 1 : 0;
    return count;
}

void tst_WigAccount::everyShowingReadsTheAccount()
{
    setUser(QStringLiteral("uc-read"), m_service.url(QStringLiteral("/heads/read.png")));
    m_service.serveFile(QStringLiteral("/heads/read.png"), solidPng(Qt::darkCyan, QSize(40, 40)));
    m_service.onAction(
        "allUserController", "getLawyerInfo",
        FakeService::Reply::json(
            QJsonDocument(lawyer("张明远律师", m_service.url(QStringLiteral("/heads/read.png")))).toJson()));
    QSignalSpy names(Global::instance(), &Global::signalModifyName);

    WigAccount page(nullptr);
    for (int showing = 1; showing <= 2; ++showing) {
        // Unsaved text marks the field before each showing. Without it the second pass would find
        // the name from the first answer and succeed even if nothing had been read again.
        page.findChild<QLineEdit *>("led_UserCenterName")->setText(QStringLiteral("未保存"));
        // show() on a visible widget sends no show event, so the page is hidden first to make the
        // second pass a real new showing.
        page.hide();
        page.show();
        QTRY_COMPARE(m_service.requestsFor("allUserController", "getLawyerInfo").size(), showing);
        QCOMPARE(m_service.requestsFor("allUserController", "getLawyerInfo").last().field("allUserId"),
                 QStringLiteral("uc-read"));
        // Waiting for the answer, not just for the request, keeps a late reply from overwriting
        // the marker text of the next pass.
        QTRY_COMPARE(page.findChild<QLineEdit *>("led_UserCenterName")->text(), QStringLiteral("张明远律师"));
        QTRY_COMPARE(headFetches(), showing);
    }
    QCOMPARE(page.findChild<QLineEdit *>("led_lawoffice")->text(), QStringLiteral("杭州明理律师事务所"));
    // The office field holds two values: its text is the office name and its whatsThis is the
    // office id. Code that changes one must change the other, since saving sends the id.
    QCOMPARE(page.findChild<QLineEdit *>("led_lawoffice")->whatsThis(), QStringLiteral("o1"));
    QCOMPARE(page.findChild<QLineEdit *>("led_lawcode")->text(), QStringLiteral("13301201810123456"));
    QCOMPARE(page.findChild<QLineEdit *>("led_address")->text(), QStringLiteral("杭州市西湖区文三路 1 号"));
    // Phone and e-mail come from the record of the login, not from this reply.
    QCOMPARE(page.findChild<QLineEdit *>("led_UserCenterPhone")->text(), QStringLiteral("13800000001"));
    QCOMPARE(page.findChild<QLineEdit *>("led_email")->text(), QStringLiteral("zhang@mingli.law"));
    // Two showings must announce the name at least twice; further announcements are allowed.
    QVERIFY(names.count() >= 2);
    QCOMPARE(Global::instance()->userInfo().realname, QStringLiteral("张明远律师"));
    QCOMPARE(Global::instance()->userInfo().allOfficeId, QStringLiteral("o1"));
    // A new name is a new folder: files received into it count from now on.
    QVERIFY(QFile::exists(QFileInfo(QDir::cleanPath(ChatListModel::chatRecvDir())).path() +
                          QStringLiteral("/chatRecvFiles.json")));

    // The fetched picture is drawn in the head label.
    auto *head = page.findChild<QLabel *>("lb_header");
    // The fetch count rises when the service sees the request, before the label has its picture,
    // so this check has to wait as well. The picture is one solid colour, which makes the centre
    // pixel enough to recognise it.
    QTRY_COMPARE(head->pixmap(Qt::ReturnByValue).toImage().pixelColor(head->width() / 2, head->height() / 2),
                 QColor(Qt::darkCyan));
}

void tst_WigAccount::savingSendsTheFieldsAndTakesOnlyTheUsersAnswer()
{
    // The page is not shown in this test, so no account reading competes with the values typed
    // below.
    setUser(QStringLiteral("uc-save"));
    WigAccount page(nullptr);
    page.findChild<QLineEdit *>("led_UserCenterName")->setText(QString());
    page.findChild<QLineEdit *>("led_lawcode")->setText(QStringLiteral("L-2"));
    page.findChild<QLineEdit *>("led_address")->setText(QStringLiteral("新地址"));
    // Sets name and id together, as a confirmed office dialog does. The id o9 differs from the o1
    // in the scripted answers, which shows later whose value the page holds.
    page.slotOfficeInfo(QStringLiteral("新律所"), QStringLiteral("o9"));

    // A complete answer except for its user id. The page must treat it as a failure and keep both
    // the record and the typed office.
    QJsonObject answer = lawyer(QStringLiteral("李律师"));
    answer.insert("allUserId", "someone-else");
    m_service.onAction("allUserController", "updateUserInfo",
                       FakeService::Reply::json(QJsonDocument(answer).toJson()));
    page.findChild<QPushButton *>("btn_save")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改信息失败"));
    const FakeService::Request sent = m_service.requestsFor("allUserController", "updateUserInfo").first();
    // The lists are compared in order, so adding, dropping or moving a form field fails here.
    QCOMPARE(sent.fieldNames(), (QStringList{"urlId", "actId", "lawyerLicense", "allUserId", "realname",
                                             "allOfficeId", "address", "clientFlag"}));
    QCOMPARE(sent.field("lawyerLicense"), QStringLiteral("L-2"));
    QCOMPARE(sent.field("allUserId"), QStringLiteral("uc-save"));
    QCOMPARE(sent.field("realname"), QString()); // empty fields are sent empty
    QCOMPARE(sent.field("allOfficeId"), QStringLiteral("o9"));
    QCOMPARE(sent.field("address"), QStringLiteral("新地址"));
    QCOMPARE(Global::instance()->userInfo().realname, QStringLiteral("张明远"));
    QCOMPARE(page.findChild<QLineEdit *>("led_lawoffice")->text(), QStringLiteral("新律所"));

    // The user's own answer fills the page and the record; the work area hears of the name.
    TipProbe::clearTip();
    // The same action is scripted again, and the second click must get this answer instead of the
    // foreign one.
    m_service.onAction("allUserController", "updateUserInfo",
                       FakeService::Reply::json(QJsonDocument(lawyer(QStringLiteral("李律师"))).toJson()));
    // Created after the refused save, so the count of exactly one belongs to the accepted save
    // alone.
    QSignalSpy names(Global::instance(), &Global::signalModifyName);
    page.findChild<QPushButton *>("btn_save")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改信息成功"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(Global::instance()->userInfo().realname, QStringLiteral("李律师"));
    QCOMPARE(page.findChild<QLineEdit *>("led_UserCenterName")->text(), QStringLiteral("李律师"));
    // The id goes from the typed o9 to the answered o1: after a successful save the page shows
    // what the service returned, not what was entered.
    QCOMPARE(page.findChild<QLineEdit *>("led_lawoffice")->whatsThis(), QStringLiteral("o1"));
}

void tst_WigAccount::officeChangeNeedsAPickedOffice()
{
    setUser(QStringLiteral("uc-office"));
    WigAccount page(nullptr);
    page.show();
    auto *office = page.findChild<QLineEdit *>("led_lawoffice");
    // The field gets a different name from the record's 旧律所. The dialog is expected to show the
    // record's name as the original office, not the text of this field.
    page.slotOfficeInfo(QStringLiteral("原律所"), QStringLiteral("o1"));

    // Every press makes a new dialog that starts with nothing picked.
    for (int press = 0; press < 2; ++press) {
        page.findChild<QPushButton *>("btn_law")->click();
        DlgChangeOffice *dialog = nullptr;
        // The assignment sits inside the condition so that each retry searches again. The dialog
        // is found as a child of the page, and click() has already returned while it is open.
        QTRY_VERIFY((dialog = page.findChild<DlgChangeOffice *>()) && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("修改律所"));
        QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit_original")->text(), QStringLiteral("旧律所"));
        QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit_now")->text(), QString());
        // The first press confirms with nothing picked and must leave name and id alone. The
        // second picks an office first and must change both.
        if (press == 0) {
            dialog->findChild<QPushButton *>("pushButton_OK")->click();
            QCOMPARE(office->text(), QStringLiteral("原律所"));
            QCOMPARE(office->whatsThis(), QStringLiteral("o1"));
        } else {
            // Emitting the picker's own signal stands for a choice made in it, so the office list
            // need not be opened or filled.
            emit dialog->officePicker()->getInput(QStringLiteral("新所"), QStringLiteral("o7"));
            QCOMPARE(dialog->findChild<QLineEdit *>("lineEdit_now")->text(), QStringLiteral("新所"));
            QCOMPARE(office->text(), QStringLiteral("原律所")); // only "确定" hands it over
            dialog->findChild<QPushButton *>("pushButton_OK")->click();
            QCOMPARE(office->text(), QStringLiteral("新所"));
            QCOMPARE(office->whatsThis(), QStringLiteral("o7"));
        }
        // The closed dialog must be gone before the next press, or findChild() could return the
        // old one with its old state.
        QTRY_VERIFY(!page.findChild<DlgChangeOffice *>());
    }
    // Confirming an office only changes the field; nothing is sent to the service until the user
    // saves.
    QCOMPARE(m_service.requestsFor("allUserController", "updateUserInfo").size(), 0);
}

void tst_WigAccount::cachedHeadShowsWithoutFetch()
{
    // Nothing is served at this address. If the editor ignored the cached file, the request would
    // show up in the check at the end.
    setUser(QStringLiteral("uc-cached"), m_service.url(QStringLiteral("/heads/never.png")));
    QFile cached(PersonAvatar::cachePath(QStringLiteral("uc-cached")));
    QVERIFY(cached.open(QIODevice::WriteOnly));
    cached.write(solidPng(Qt::darkRed, QSize(40, 40)));
    // Closing writes the buffered bytes out, so the editor reads a complete picture.
    cached.close();

    // A click on the head picture opens the editor with the cached picture.
    WigAccount page(nullptr);
    auto *head = page.findChild<QLabel *>("lb_header");
    auto *editor = page.findChild<DlgModifyHeader *>();
    // The click goes to the label although the page is not shown. The account is therefore not
    // read, and the GETs counted below come from the editor alone.
    QTest::mouseClick(head, Qt::LeftButton);
    QVERIFY(editor->isVisible());
    const QImage shown = editor->imageView()->headPixmap().toImage();
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkRed));

    // A missing file is fetched first. Its fetch comes after anything the
    // first opening asked for, and the cached picture's address never was.
    setUser(QStringLiteral("uc-fetched"), m_service.url(QStringLiteral("/heads/fetched.png")));
    m_service.serveFile(QStringLiteral("/heads/fetched.png"), solidPng(Qt::darkGreen, QSize(40, 40)));
    QTest::mouseClick(head, Qt::LeftButton);
    // The same editor is opened again and may still hold the dark red picture, so the check
    // repeats until the fetched green one has replaced it.
    QTRY_COMPARE(editor->imageView()->headPixmap().toImage().pixelColor(editor->imageView()->width() / 2,
                                                                        editor->imageView()->height() / 2),
                 QColor(Qt::darkGreen));
    QCOMPARE(headFetches(), 1);
    QCOMPARE(m_service.requestsForPath(QStringLiteral("/heads/never.png")).size(), 0);
    QVERIFY(editor->imageView()->hasOwnPicture());
}

void tst_WigAccount::chosenPictureIsCroppedIntoThePreview()
{
    setUser(QStringLiteral("uc-crop"));
    const QString picture = m_dir.filePath(QStringLiteral("picked.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The picture is wider than it is high, so it cannot fill the preview in its own proportions
    // without being cropped.
    file.write(solidPng(Qt::blue, QSize(400, 300)));
    file.close();

    DlgModifyHeader editor(nullptr);
    editor.show();
    // Queued before the click because the file chooser runs its own event loop and click() does
    // not return until it closes. The timer fires inside that loop and finds the chooser as the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Pelvano头像选择"));
        chooser->selectFile(picture);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    editor.findChild<QPushButton *>("pushButton_choosePic")->click();
    auto *crop = editor.imageView()->findChild<DlgPictureEdit *>();
    QTRY_VERIFY(crop->isVisible());
    crop->findChild<QPushButton *>("pushButton_pic_cut")->click();

    WigImageView *view = editor.imageView();
    QVERIFY(view->hasOwnPicture());
    // The cropped picture is scaled to the view, so pixel positions in the preview match those in
    // the widget.
    QCOMPARE(view->headPixmap().size(), view->size());
    const QImage preview = view->headPixmap().toImage();
    QCOMPARE(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(Qt::blue));
    // The corners are rounded off.
    QCOMPARE(preview.pixelColor(0, 0).alpha(), 0);
}

void tst_WigAccount::seededHeadShowsRoundAndCentred_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("张明远") << "u1001";
    QTest::newRow("李思涵") << "u1002";
    QTest::newRow("王浩然") << "u1003";
}

// The development service's head pictures are discs: the preview shows each
// one round in its middle, as far from every edge of the view, not cut flat
// on two sides.
void tst_WigAccount::seededHeadShowsRoundAndCentred()
{
    QFETCH(QString, user);
    // The editor is not shown; grab() renders the view all the same.
    DlgModifyHeader editor(nullptr);
    WigImageView *view = editor.imageView();
    view->slotImage(QStringLiteral(TORVALE_SOURCE_DIR "/devservice/seed/heads/%1.png").arg(user));
    QVERIFY(view->hasOwnPicture());
    const QImage shown = view->grab().toImage();
    // The reference colour is taken on the vertical middle line, an eighth of the height down. For
    // a view 160 pixels high that is row 20. The point must lie inside the disc, since the scans
    // below compare against it.
    const QColor disc = shown.pixelColor(shown.width() / 2, shown.height() / 8);
    const auto isDisc = [&shown, &disc](int x, int y) {
        const QColor colour = shown.pixelColor(x, y);
        // Sums the differences of the three channels. Differences of 10, 15 and 10 make 35 and
        // still count as disc; 20, 10 and 10 make 40 and do not. This tolerates small shifts in
        // colour.
        return qAbs(colour.red() - disc.red()) + qAbs(colour.green() - disc.green()) +
                   qAbs(colour.blue() - disc.blue()) <
               40;
    };
    // How far in from each edge the disc starts, along the middle lines.
    const int middleX = shown.width() / 2;
    const int middleY = shown.height() / 2;
    // Each scan walks inwards from one edge and stops at the middle at the latest, so it ends even
    // if no disc pixel is met. The result is the number of pixels between that edge and the disc.
    int left = 0, right = 0, top = 0, bottom = 0;
    while (left < middleX && !isDisc(left, middleY))
        ++left;
    while (right < middleX && !isDisc(shown.width() - 1 - right, middleY))
        ++right;
    while (top < middleY && !isDisc(middleX, top))
        ++top;
    while (bottom < middleY && !isDisc(middleX, shown.height() - 1 - bottom))
        ++bottom;
    // How long the disc runs along each edge where it touches one.
    const auto run = [&](bool vertical, int line) {
        // With vertical set, line is a column and the loop runs down it; otherwise it is a row.
        // Matching pixels are counted along the whole line, whether or not they adjoin.
        int length = 0;
        for (int i = 0; i < (vertical ? shown.height() : shown.width()); ++i)
            length += vertical ? isDisc(line, i) : isDisc(i, line);
        return length;
    };
    // Built before the checks, so a failure of one of them prints the four distances and the four
    // run lengths together.
    const QString where =
        QStringLiteral("from the edges: left %1, right %2, top %3, bottom %4; along them: %5 %6 %7 %8")
            .arg(left)
            .arg(right)
            .arg(top)
            .arg(bottom)
            .arg(run(true, left))
            .arg(run(true, shown.width() - 1 - right))
            .arg(run(false, top))
            .arg(run(false, shown.height() - 1 - bottom));
    // One pixel of difference is allowed because a disc cannot always be centred exactly on whole
    // pixels: 4 and 5 pass, 4 and 6 fail.
    QVERIFY2(qAbs(left - right) <= 1 && qAbs(top - bottom) <= 1, qPrintable(where));
    // A disc cut flat on one side has a long straight run there and a short one opposite. Equal
    // distances alone would not reveal that, so the runs are compared too.
    QVERIFY2(qAbs(run(true, left) - run(true, shown.width() - 1 - right)) <= 2, qPrintable(where));
    QVERIFY2(qAbs(run(false, top) - run(false, shown.height() - 1 - bottom)) <= 2, qPrintable(where));
}

void tst_WigAccount::wheelMovesTheSliderButZoomsOneStep()
{
    DlgModifyHeader editor(nullptr);
    auto *slider = editor.findChild<QSlider *>("horizontalSlider");
    WigImageView *view = editor.imageView();
    // Sends the event straight to the view. Delivery is synchronous, so the slider and the zoom
    // can be checked without waiting. The delta uses Qt's unit, where 120 is one notch of a common
    // wheel.
    const auto turn = [view](int delta) {
        QWheelEvent wheel(QPointF(5, 5), view->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    };
    QCOMPARE(slider->value(), 10);
    // Two notches in one event move the slider by two, from 10 to 12, while the zoom grows by a
    // single step of 0.05.
    turn(240);
    QCOMPARE(slider->value(), 12);
    QCOMPARE(view->zoom(), 1.05);
    turn(-120);
    QCOMPARE(slider->value(), 11);
    QCOMPARE(view->zoom(), 1.0);
    turn(60); // less than a notch
    QCOMPARE(slider->value(), 11);
    // Twenty notches back from 11 would give -9, so the slider stops at 0. The zoom still drops by
    // just one step, from 1.0 to 0.95.
    turn(-2400);
    QCOMPARE(slider->value(), 0);
    turn(-120); // already at the end
    QCOMPARE(slider->value(), 0);
    // Still 0.95: the last turn could not move the slider, and without a slider change the zoom
    // stays as it is.
    QCOMPARE(view->zoom(), 0.95);
}

void tst_WigAccount::uploadAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("headUrl"); // as stored afterwards

    QTest::newRow("taken") << QByteArray(R"({"result":true,"headUrl":"https://h.example/new.png"})")
                           << "修改头像成功"
                           << "https://h.example/new.png";
    // The refused answer carries an address too, so the row shows that the result flag decides and
    // not the mere presence of headUrl.
    QTest::newRow("refused") << QByteArray(R"({"result":false,"headUrl":"https://h.example/x.png"})")
                             << "修改头像失败"
                             << "https://h.example/old.png";
}

void tst_WigAccount::uploadAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, tip);
    QFETCH(QString, headUrl);

    // The record starts with the old address. It must survive a refusal and be replaced after a
    // success.
    setUser(QStringLiteral("uc-upload"), QStringLiteral("https://h.example/old.png"));
    QFile cached(PersonAvatar::cachePath(QStringLiteral("uc-upload")));
    QVERIFY(cached.open(QIODevice::WriteOnly));
    cached.write(solidPng(Qt::darkYellow, QSize(40, 40)));
    cached.close();
    m_service.onAction("allUserController", "modifyUserHead", FakeService::Reply::json(answer));
    QSignalSpy heads(Global::instance(), &Global::signalModifyHead);

    DlgModifyHeader editor(nullptr);
    // The dark yellow file written above is the picture to load. Finding its colour in the upload
    // shows that the cached picture was the one sent.
    editor.loadHeadImage(Global::instance()->userInfo().headUrl, QStringLiteral("uc-upload"));
    editor.show();
    editor.findChild<QPushButton *>("pushButton_headOK")->click();
    // The editor closes at the click, before the answer is known; the tip reports the outcome
    // afterwards.
    QVERIFY(!editor.isVisible());
    QTRY_COMPARE(TipProbe::lastTip(), tip);

    const FakeService::Request sent = m_service.requestsFor("allUserController", "modifyUserHead").first();
    QCOMPARE(sent.field("allUserId"), QStringLiteral("uc-upload"));
    // The picture is the last part of the multipart body, behind the ordinary fields.
    QCOMPARE(sent.parts.last().name, QStringLiteral("uploaded_file"));
    QCOMPARE(sent.parts.last().fileName, QStringLiteral("changeHead.png"));
    QImage uploaded;
    QVERIFY(uploaded.loadFromData(sent.parts.last().data));
    // The upload has the size of the view, so the service receives the prepared preview and not
    // the 40 by 40 source.
    QCOMPARE(uploaded.size(), editor.imageView()->size());
    QCOMPARE(uploaded.pixelColor(uploaded.width() / 2, uploaded.height() / 2), QColor(Qt::darkYellow));
    QCOMPARE(Global::instance()->userInfo().headUrl, headUrl);
    // Neither the record nor the signal is waited for, so both must be settled by the time the tip
    // appears. A refusal must not announce a new head.
    QCOMPARE(heads.count(), tip == QStringLiteral("修改头像成功") ? 1 : 0);
}

void tst_WigAccount::defaultPictureIsNeverUploaded()
{
    // The fetch fails: only the default picture is shown.
    setUser(QStringLiteral("uc-default"), m_service.url(QStringLiteral("/heads/missing.png")));
    DlgModifyHeader editor(nullptr);
    editor.loadHeadImage(Global::instance()->userInfo().headUrl, QStringLiteral("uc-default"));
    // The default picture also fills the pixmap, so a pixmap alone does not mean the user has a
    // picture. hasOwnPicture() makes that distinction.
    QTRY_VERIFY(!editor.imageView()->headPixmap().isNull());
    QVERIFY(!editor.imageView()->hasOwnPicture());
    editor.show();
    editor.findChild<QPushButton *>("pushButton_headOK")->click();
    QVERIFY(!editor.isVisible());
    // A wait for zero requests would succeed at once. The pause gives an unwanted upload time to
    // reach the service before the count is read.
    TestEnv::settle(200);
    QCOMPARE(m_service.requestsFor("allUserController", "modifyUserHead").size(), 0);
}

// Provides main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(tst_WigAccount)
#include "tst_WigAccount.moc"
