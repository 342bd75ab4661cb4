#include "FakeService.h"
#include "LookFaults.h"
#include "TestChildProcess.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "common/UiUtils.h"
#include "signin/DialogWeixinLogin.h"
#include "signin/DlgForgot.h"
#include "signin/DlgPolicy.h"
#include "signin/DlgRegister.h"
#include "signin/DlgResetPassword.h"
#include "signin/WigShowRegisterLawyer.h"
#include "signin/WinLogin.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedLayout>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// Set in the program a row starts: the density it looks at.
const char *const kDensityVariable = "TORVALE_LOGIN_DENSITY";
// Where the pictures of each window go, when it names a folder.
const char *const kShotsVariable = "TORVALE_LOGIN_DENSITY_SHOTS";

QString pathOf(const QWidget *widget)
{
    return LookFaults::objectPath(widget);
}

// Items one layout places side by side (widgets and inner layouts) that lie
// over each other: the form needs more room than it is given, and Qt
// squeezes its parts onto each other.
QStringList crowded(const QString &shot, QWidget *window)
{
    QStringList faults;
    for (QLayout *layout : window->findChildren<QLayout *>()) {
        QWidget *owner = layout->parentWidget();
        if (qobject_cast<QStackedLayout *>(layout) || !owner || !owner->isVisibleTo(window) ||
            owner->window() != window->window())
            continue;
        QList<QLayoutItem *> items;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (!item->spacerItem() && !item->isEmpty() && !item->geometry().isEmpty())
                items.append(item);
        }
        const auto name = [](QLayoutItem *item) {
            return item->widget() ? pathOf(item->widget()) : item->layout()->objectName();
        };
        for (int i = 0; i < items.size(); ++i) {
            for (int j = i + 1; j < items.size(); ++j) {
                const QRect common = items[i]->geometry() & items[j]->geometry();
                if (common.width() > 1 && common.height() > 1)
                    faults.append(QStringLiteral("%1: %2 lies over %3 (%4x%5 px)")
                                      .arg(shot, name(items[i]), name(items[j]))
                                      .arg(common.width())
                                      .arg(common.height()));
            }
        }
    }
    return faults;
}

bool inScrollArea(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

bool inLayout(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || !parent->layout())
        return false;
    for (const QLayout *layout : parent->findChildren<QLayout *>()) {
        if (layout->indexOf(const_cast<QWidget *>(widget)) >= 0)
            return true;
    }
    return parent->layout()->indexOf(const_cast<QWidget *>(widget)) >= 0;
}

// Widgets a layout places that an ancestor cuts (outside scroll areas and
// the frames that slide widgets of their own through them, which cut by
// design), and buttons whose text does not fit the room the style gives it.
QStringList cut(const QString &shot, QWidget *window)
{
    QStringList faults;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->size().isEmpty() ||
            inScrollArea(widget, window))
            continue;
        const auto slides = [widget, window] {
            for (const QWidget *up = widget; up && up != window; up = up->parentWidget()) {
                if (!inLayout(up))
                    return true;
            }
            return false;
        };
        if (slides())
            continue;
        const QRect whole(widget->mapTo(window, QPoint()), widget->size());
        const QRect shown = LookFaults::visiblePart(widget);
        if (!shown.isEmpty() && shown != whole)
            faults.append(QStringLiteral("%1: %2 is cut to %3x%4 of its %5x%6")
                              .arg(shot, pathOf(widget))
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(whole.width())
                              .arg(whole.height()));
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button || button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        const QRect room = button->style()->subElementRect(
            box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        const int needs = button->fontMetrics().horizontalAdvance(button->text()) +
                          (button->icon().isNull() ? 0 : button->iconSize().width());
        if (needs > room.width() + 1)
            faults.append(QStringLiteral("%1: %2 cuts its text \"%3\" (%4 px of the %5 it needs)")
                              .arg(shot, pathOf(button), button->text())
                              .arg(room.width())
                              .arg(needs));
    }
    return faults;
}

void keep(const QString &shot, QWidget *window)
{
    const QString folder = qEnvironmentVariable(kShotsVariable);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    LookFaults::asShown(window).save(
        QStringLiteral("%1/%2-%3dpi.png").arg(folder, shot, qEnvironmentVariable(kDensityVariable)));
}

QStringList faultsOf(const QString &shot, QWidget *window)
{
    keep(shot, window);
    // Of the look test's checks, those of room: a widget laid past its
    // parent, a label that cuts its text, a button covered to nothing.
    static const QRegularExpression ofRoom(QStringLiteral(" (leaves its parent|cuts its text|is blank)"));
    // A lawyer's card is a few pixels taller than the frame it slides
    // through, which shows it down to the end of its last line.
    static const QRegularExpression cardInFrame(QStringLiteral(
        "/frame_registerLawyer/WigShowRegisterLawyer leaves its parent \\(0,0 (\\d+)x(\\d+) in \\1x"));
    QStringList faults;
    for (const QString &fault : LookFaults::of(shot, window)) {
        if (fault.contains(ofRoom) && !fault.contains(cardInFrame))
            faults.append(fault);
    }
    return faults + crowded(shot, window) + cut(shot, window);
}

QSize scaled(int width, int height)
{
    return QSize(scaleByDpi(width), scaleByDpi(height));
}

} // namespace

// The login window and its dialogs at the densities screens commonly have:
// every size follows the density, and nothing lies over anything or is cut.
// The density is read once, as a program starts; each row starts this
// program on a screen of its own at that density.
class tst_LoginAtEveryDensity : public QObject
{
    Q_OBJECT

private slots:
    void nothingLiesOverOrIsCut_data();
    void nothingLiesOverOrIsCut();
    // What each row's program does.
    void atThisDensity();
};

void tst_LoginAtEveryDensity::nothingLiesOverOrIsCut_data()
{
    QTest::addColumn<int>("dpi");
    for (int dpi : {96, 120, 144})
        QTest::newRow(qPrintable(QStringLiteral("%1 dpi").arg(dpi))) << dpi;
}

void tst_LoginAtEveryDensity::nothingLiesOverOrIsCut()
{
    QFETCH(int, dpi);
    // A full HD screen of its own, so the density alone differs.
    TestChildProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1920x1080x24")});
    QVERIFY2(server.waitForStarted(), "Xvfb did not start (scripts/setup installs it)");
    QTRY_VERIFY(server.canReadLine());
    const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());

    TestChildProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt takes it over the server's own density, which follows the
    // screen's millimetres and is never a whole number.
    environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
    environment.insert(QString::fromLatin1(kDensityVariable), QString::number(dpi));
    // The WeChat dialog's web view, as the web tests run it.
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                       QStringLiteral("--disable-gpu --no-sandbox"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("atThisDensity")});
    QVERIFY(program.waitForStarted());
    QVERIFY(QTest::qWaitFor([&program] { return program.state() == QProcess::NotRunning; }, 120000));
    const QByteArray output = program.readAll();
    server.kill();
    server.waitForFinished();
    const bool passed = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0 &&
                        output.contains("PASS   : tst_LoginAtEveryDensity::atThisDensity()");
    if (!passed)
        qWarning("%s", output.constData());
    QVERIFY2(passed, "the program at this density failed, its output above");
}

void tst_LoginAtEveryDensity::atThisDensity()
{
    const int dpi = qEnvironmentVariableIntValue(kDensityVariable);
    if (dpi == 0)
        QSKIP("run by the rows of nothingLiesOverOrIsCut");
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), qreal(dpi));

    TestEnv::Sandbox sandbox;
    FakeService service;
    QVERIFY(service.start());
    TestEnv::useFakeService(service);
    registerMetaTypes();
    service.onAction(
        "allUserController", "getRegisterData",
        FakeService::Reply::text(R"({"totalNum":3,"list":[{"allUserId":"u1","realname":"王律师",)"
                                 R"("officename":"北京市中正律师事务所","headUrl":""}]})"));

    TorvaleMainWindow window(
        QtSingleApplication::applicationStyleSheet(true),
        [] { return QtSingleApplication::applicationStyleSheet(false); }, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *login = window.findChild<WinLogin *>();
    QVERIFY(login);
    QTRY_VERIFY(login->findChild<QLabel *>(QStringLiteral("lawCountNum")));
    // The first lawyer has slid into place.
    QWidget *carousel = login->findChild<QWidget *>(QStringLiteral("frame_registerLawyer"));
    QTRY_VERIFY(
        std::any_of(carousel->children().cbegin(), carousel->children().cend(), [carousel](QObject *child) {
            auto *card = qobject_cast<WigShowRegisterLawyer *>(child);
            return card && card->isVisible() && card->pos() == QPoint(0, 0);
        }));

    QStringList faults = faultsOf(QStringLiteral("login"), &window);
    // The page that signs in with a code sent by text message.
    QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("pushButton_dtmm")), Qt::LeftButton);
    faults += faultsOf(QStringLiteral("login-code"), &window);
    QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("pushButton_zhdl")), Qt::LeftButton);

    const auto look = [&faults](const QString &shot, QWidget *dialog) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        faults += faultsOf(shot, dialog);
        dialog->close();
    };
    look(QStringLiteral("register"), new DlgRegister(&window));
    look(QStringLiteral("forgot"), new DlgForgot(&window));
    look(QStringLiteral("reset"), new DlgResetPassword(&window));
    look(QStringLiteral("policy"), new DlgPolicy(&window));
    look(QStringLiteral("weixin"), new DialogWeixinLogin(&window));
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));

    // The sizes the form is drawn with, scaled.
    QCOMPARE(login->findChild<QWidget *>(QStringLiteral("frame_loginBgsmall"))->size(), scaled(750, 475));
    QCOMPARE(login->findChild<QWidget *>(QStringLiteral("frame_logWidth"))->width(), scaleByDpi(295));
    QCOMPARE(login->findChild<QWidget *>(QStringLiteral("label_LogoPic"))->size(), scaled(234, 90));
    QCOMPARE(login->findChild<QWidget *>(QStringLiteral("label_logPIc"))->size(), scaled(270, 165));
    QCOMPARE(carousel->height(), scaleByDpi(80));
}

QTEST_MAIN(tst_LoginAtEveryDensity)
#include "tst_LoginAtEveryDensity.moc"
