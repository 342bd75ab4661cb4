#include "../devservice/DevServiceProcess.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "app/TourDriver.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseFlowNet.h"
#include "common/Constants.h"
#include "common/FrameScale.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "marketplace/DlgJoinSelvard.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigFinishedPage.h"
#include "marketplace/WigMapLocation.h"
#include "marketplace/WigOrderMsg.h"
#include "marketplace/WigPackageInfo.h"
#include "marketplace/net/SelvardOption.h"
#include "network/net/ServerSetting.h"
#include "team/DlgAddEditTask.h"
#include "team/WigReplyTask.h"
#include "usercenter/WigIntegral.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>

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

// The colour most pixels of the picture have, told apart by the bits of mask.
QRgb mostCommonColour(const QImage &image, QRgb mask = 0xffffff)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & mask];
    }
    QRgb colour = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    }
    return colour;
}

// A pixel that differs clearly from the background.
bool isInk(QRgb pixel, QRgb background)
{
    return qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background)) +
               qAbs(qBlue(pixel) - qBlue(background)) >
           60;
}

// Whether anything is drawn inside a control: pixels away from its edge
// (where a border would be) that differ clearly from its most common colour.
// A missing picture, or a white one on white, leaves none.
bool showsNothing(const QImage &picture, int inset)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = mostCommonColour(image, 0xf0f0f0);
    int drawn = 0;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x)
            drawn += isInk(image.pixel(x, y), background) ? 1 : 0;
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

// The size a form is designed at: its top widget's geometry in the .ui file.
QSize designedSize(const char *form)
{
    QFile file(QStringLiteral(TORVALE_SOURCE_DIR "/") + QLatin1String(form));
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    QXmlStreamReader xml(&file);
    QSize size;
    while (!xml.atEnd() && (size.width() <= 0 || size.height() <= 0)) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("width"))
            size.setWidth(xml.readElementText().toInt());
        else if (xml.name() == QLatin1String("height"))
            size.setHeight(xml.readElementText().toInt());
    }
    return size;
}

// A line drawn across the picture: a row inked over nearly its whole width.
bool hasLineAcross(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = mostCommonColour(image);
    for (int y = 0; y < image.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < image.width(); ++x)
            inked += isInk(image.pixel(x, y), background) ? 1 : 0;
        if (inked >= image.width() * 9 / 10)
            return true;
    }
    return false;
}

// The bands of rows that carry ink: the lines of text a label shows.
int inkedBands(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = mostCommonColour(image);
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = isInk(image.pixel(x, y), background);
        bands += inked && !inBand ? 1 : 0;
        inBand = inked;
    }
    return bands;
}

// The rightmost column with ink, -1 for none.
int inkRight(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb background = mostCommonColour(image);
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (isInk(image.pixel(x, y), background))
                return x;
        }
    }
    return -1;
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
    void marketplaceLooksShowWhatTheyHold();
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

    // The lighter frame takes its content form's size, whatever its own form's.
    WigMapLocation map(nullptr);
    DlgJoinSelvard join(nullptr);
    WigIntegral points(nullptr);
    const QVector<QPair<QWidget *, const char *>> framed{{&map, "marketplace/WigMapLocation.ui"},
                                                         {&join, "marketplace/DlgJoinSelvard.ui"},
                                                         {&points, "usercenter/WigIntegral.ui"}};
    for (const auto &dialog : framed) {
        const QSize form = designedSize(dialog.second);
        QVERIFY2(form.isValid(), dialog.second);
        QCOMPARE(dialog.first->size(), scaleFrameSize(form, currentLogicalDpi()));
    }
}

// The marketplace's looks show what their widgets hold: a struck-through
// price, flat table headers, a refusal opinion however long, an order's
// first line in the room it has.
void tst_VisualFinish::marketplaceLooksShowWhatTheyHold()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));

    // The client's quote replaced the price: the old one is struck through.
    const auto price = [](int quote) {
        WigOrderMsg card(nullptr);
        SelvardNet::orderInfo info;
        info.serviceInfoBean.percentage = 300;
        info.quoteBean.price = quote;
        card.setOrderInfo(info, false);
        card.resize(700, card.sizeHint().height());
        card.show();
        QLabel *label = card.findChild<QLabel *>(QStringLiteral("label_msg_price"));
        return label->grab().toImage();
    };
    QVERIFY(hasLineAcross(price(260)));
    QVERIFY(!hasLineAcross(price(300)));

    // The headers take their own flat colour, top to bottom.
    WigPackageInfo package(nullptr);
    WidSaleContract sold(nullptr);
    for (QWidget *page : std::initializer_list<QWidget *>{&package, &sold}) {
        page->resize(800, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QHeaderView *header = page->findChild<QTableView *>()->horizontalHeader();
        const QImage image = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int x = header->sectionSize(0) - 4;
        for (int y : {2, image.height() / 2, image.height() - 3})
            QVERIFY2(QColor(image.pixel(x, y)) == QColor(245, 245, 251), page->metaObject()->className());
        page->hide();
    }

    // A long refusal opinion shows whole, line after line, under the mark.
    WigFinishedPage result(nullptr);
    result.resize(700, 460);
    QString opinion;
    for (int i = 0; i < 40; ++i)
        opinion += QStringLiteral("合同样本的首页与年份不符，请核对后重新上传。");
    result.setStatus(2, opinion);
    result.show();
    QVERIFY(QTest::qWaitForWindowExposed(&result));
    QLabel *said = result.findChild<QLabel *>(QStringLiteral("label_7"));
    QTRY_VERIFY(said->height() >= said->heightForWidth(said->width()));
    QVERIFY(said->width() > 500);
    const int lines = said->heightForWidth(said->width()) / QFontMetrics(said->font()).lineSpacing();
    QVERIFY(lines > 5);
    QCOMPARE(inkedBands(said->grab().toImage()), lines);

    // The appraisal's order shows its first line whole where there is room,
    // and elided where the room shrinks.
    WigEditAppraiseItem appraisal(nullptr);
    SelvardNet::ServiceDetail order;
    order.content = QStringLiteral("房屋租赁合同审查，需要在本周内完成\n押金条款另议");
    emit appraisal.findChild<SelvardOption *>()->signalPraiseDetailInfo(true, SelvardNet::AppraiseInfo(),
                                                                        order);
    QTRY_VERIFY(appraisal.isVisible());
    QLabel *request =
        appraisal.findChild<WigOrderMsg *>()->findChild<QLabel *>(QStringLiteral("label_msg_content"));
    const QString line = QStringLiteral("房屋租赁合同审查，需要在本周内完成");
    QTRY_COMPARE(request->text(), line);
    QVERIFY(inkRight(request->grab().toImage()) >=
            QFontMetrics(request->font()).horizontalAdvance(line) * 9 / 10);
    request->resize(80, request->height());
    QVERIFY(request->text().endsWith(QChar(0x2026)));
    appraisal.hide();

    qApp->setStyleSheet(QString());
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
