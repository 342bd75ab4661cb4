#include "../devservice/DevServiceProcess.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "app/TourDriver.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseFlowNet.h"
#include "common/Constants.h"
#include "contacts/DlgAddPerson.h"
#include "network/net/ServerSetting.h"
#include "team/DlgAddEditTask.h"
#include "team/WigReplyTask.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// How a widget is found from its window: object names (or the class where a
// widget has none) joined by "/".
QString objectPath(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QString name = w->objectName();
        names.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
    }
    return names.join(QLatin1Char('/'));
}

// The part of widget that its ancestors leave visible, in window
// coordinates.
QRect visiblePart(const QWidget *widget)
{
    QRect rect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        rect &= QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return rect;
}

// Whether anything is drawn inside a control: pixels away from its edge
// (where a border would be) that differ clearly from its most common colour.
// A missing picture, or a white one on white, leaves none.
bool showsNothing(const QImage &picture, int inset)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xf0f0f0];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int drawn = 0;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = qAbs(qRed(pixel) - qRed(background)) +
                                 qAbs(qGreen(pixel) - qGreen(background)) +
                                 qAbs(qBlue(pixel) - qBlue(background));
            drawn += distance > 60 ? 1 : 0;
        }
    }
    return drawn < 4;
}

// The control as drawn over what lies behind it in the window: its own
// rendering laid on the window's colour at its corner, so a page sliding over
// it does not hide it, while a white picture on white still shows nothing.
QImage asDrawn(QWidget *widget, const QImage &window, const QPoint &at)
{
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage shown(own.size(), QImage::Format_RGB32);
    shown.fill(window.pixel(at));
    QPainter painter(&shown);
    painter.drawImage(0, 0, own);
    return shown;
}

// Widgets laid past their parent on purpose: the contents of scroll areas
// and the parts of Qt's composite controls.
bool mayLeaveParent(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return true;
    if (qobject_cast<const QScrollBar *>(widget))
        return true;
    const QWidget *grand = parent->parentWidget();
    if (auto *area = qobject_cast<const QAbstractScrollArea *>(grand)) {
        if (area->viewport() == parent)
            return true;
    }
    return widget->objectName().startsWith(QLatin1String("qt_")) ||
           parent->objectName().startsWith(QLatin1String("qt_"));
}

// What a user would see as unfinished in one window: buttons that show
// nothing and children cut off by their parent.
QStringList faultsOf(const QString &shot, QWidget *window)
{
    QStringList faults;
    const QImage picture = window->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow() || widget->size().isEmpty())
            continue;
        const QRect shown = visiblePart(widget);
        if (shown.isEmpty())
            continue;
        if (!mayLeaveParent(widget)) {
            const QRect inParent = widget->geometry();
            if (!widget->parentWidget()->rect().adjusted(-1, -1, 1, 1).contains(inParent))
                faults.append(QStringLiteral("%1: %2 leaves its parent (%3,%4 %5x%6 in %7x%8)")
                                  .arg(shot, objectPath(widget))
                                  .arg(inParent.x())
                                  .arg(inParent.y())
                                  .arg(inParent.width())
                                  .arg(inParent.height())
                                  .arg(widget->parentWidget()->width())
                                  .arg(widget->parentWidget()->height()));
        }
        const QRect whole(widget->mapTo(window, QPoint()), widget->size());
        if (qobject_cast<QAbstractButton *>(widget) && shown == whole &&
            // A check box's indicator is its whole picture; elsewhere the edge
            // may be a mere border.
            showsNothing(asDrawn(widget, picture, whole.topLeft() * ratio),
                         qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget) ? 0 : 3))
            faults.append(QStringLiteral("%1: %2 is blank").arg(shot, objectPath(widget)));
    }
    return faults;
}

} // namespace

// Walks the case, progress, document, schedule, messaging, contact and team
// pages and their main dialogs over the development service's seeded data,
// the way the screenshot tour does, and finds what looks unfinished.
class tst_VisualFinish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linkChipStatesAreDrawn();
    void dialogsOpenAtTheirOwnSize();
    void everyPageAndDialogIsDrawn();

private:
    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
};

void tst_VisualFinish::initTestCase()
{
    // As start-up does: records travel through queued signals.
    registerMetaTypes();
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    const QString base = m_service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    qputenv("TORVALE_IM_WORLD", TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
    // The first-run guides would lay their dark layer over every page.
    QSettings settings;
    for (const QString &key :
         {KEY_NEW_GUID_CASE_TYPE, KEY_NEW_GUID_CASE_RELEVANCE, KEY_NEW_GUID_SCHEDULE_MANGER,
          KEY_NEW_GUID_SCHEDULE_CALENDER, KEY_NEW_GUID_SCHEDULE_DAY, KEY_NEW_GUID_SCHEDULE_ADD,
          KEY_NEW_GUID_UNIT_MEMBER})
        settings.setValue(key, true);
}

// What the chip's properties say, the style sheet shows: a finished link is
// struck through, a shared one has its mark, the selected one its colours.
void tst_VisualFinish::linkChipStatesAreDrawn()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto render = [](int status, int share, bool checked) {
        WigPhases chip(true, nullptr);
        LawCaseNet::StageLink link;
        link.name = QStringLiteral("证据交换");
        link.status = status;
        link.share = share;
        chip.setStageLink(link);
        chip.setChecked(checked);
        chip.resize(240, chip.height());
        return chip.grab().toImage();
    };
    const QImage plain = render(0, 0, false);
    QVERIFY(plain != render(1, 0, false));
    QVERIFY(plain != render(0, 1, false));
    QVERIFY(plain != render(0, 0, true));
    qApp->setStyleSheet(QString());
}

// The frame fixes a dialog's size when it takes the content: a dialog built
// in code sizes itself first, or it stays at the frame's 359 × 310.
void tst_VisualFinish::dialogsOpenAtTheirOwnSize()
{
    DlgAddPerson picker(nullptr);
    DlgAddEditTask task(false, nullptr);
    WigReplyTask detail(nullptr);
    for (QWidget *dialog : std::initializer_list<QWidget *>{&picker, &task, &detail})
        QVERIFY2(dialog->width() > 400 && dialog->height() > 400, dialog->metaObject()->className());
}

void tst_VisualFinish::everyPageAndDialogIsDrawn()
{
    TorvaleMainWindow window(
        QtSingleApplication::applicationStyleSheet(true),
        [] { return QtSingleApplication::applicationStyleSheet(false); }, nullptr);
    window.resize(1400, 900);
    window.show();
    QStringList faults;
    TourDriver driver(TourDriver::readScript(QStringLiteral(TORVALE_SOURCE_DIR "/scripts/tour.steps")),
                      {3, 4, 5, 6, 7, 8, 9},
                      [&faults](const QString &name, QWidget *shown) { faults += faultsOf(name, shown); });
    driver.start();
    QTRY_VERIFY_WITH_TIMEOUT(driver.isFinished(), 280000);
    const QStringList problems = driver.failures() + faults;
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "unfinished looks, listed above");
}

QTEST_MAIN(tst_VisualFinish)
#include "tst_VisualFinish_web.moc"
