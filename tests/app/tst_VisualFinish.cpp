#include "../devservice/DevServiceProcess.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "app/TourDriver.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseFlowNet.h"
#include "network/net/ServerSetting.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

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

// The colours of a picture, 5 bits a channel, that cover at least two
// pixels: a blank control has its background and perhaps a border.
int colourCount(const QImage &picture)
{
    QHash<QRgb, int> counts;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] & 0xf8f8f8];
    }
    int colours = 0;
    for (int count : qAsConst(counts))
        colours += count >= 2 ? 1 : 0;
    return colours;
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
        if (qobject_cast<QAbstractButton *>(widget) &&
            shown == QRect(widget->mapTo(window, QPoint()), widget->size())) {
            const QRect pixels(shown.topLeft() * ratio, shown.size() * ratio);
            if (colourCount(picture.copy(pixels)) < 3)
                faults.append(QStringLiteral("%1: %2 is blank").arg(shot, objectPath(widget)));
        }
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
    void everyPageAndDialogIsDrawn();

private:
    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
};

void tst_VisualFinish::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    const QString base = m_service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    qputenv("TORVALE_IM_WORLD", TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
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

void tst_VisualFinish::everyPageAndDialogIsDrawn()
{
    TorvaleMainWindow window(QtSingleApplication::applicationStyleSheet(true),
                             QtSingleApplication::applicationStyleSheet(false), nullptr);
    window.resize(1400, 900);
    window.show();
    QStringList faults;
    TourDriver driver(TourDriver::readScript(QStringLiteral(TORVALE_SOURCE_DIR "/scripts/tour.steps")),
                      {3, 4, 5, 6, 7, 8, 9},
                      [&faults](const QString &name, QWidget *shown) { faults += faultsOf(name, shown); });
    driver.start();
    QTRY_VERIFY_WITH_TIMEOUT(driver.isFinished(), 280000);
    QVERIFY2(driver.failures().isEmpty(), qPrintable(driver.failures().join(QLatin1Char('\n'))));
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_VisualFinish)
#include "tst_VisualFinish.moc"
