#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "common/FrameScale.h"
#include "common/UiUtils.h"
#include "marketplace/DlgJoinSelvard.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigFinishedPage.h"
#include "marketplace/WigMapLocation.h"
#include "marketplace/WigOrderMsg.h"
#include "marketplace/WigPackageInfo.h"
#include "marketplace/net/SelvardOption.h"
#include "usercenter/WigIntegral.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>

namespace {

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

// The marketplace's pages and the lighter dialog frame, drawn as the user
// sees them: pixels, not properties.
class tst_MarketplaceLooks : public QObject
{
    Q_OBJECT

private slots:
    void lighterFrameTakesItsContentSize();
    void marketplaceLooksShowWhatTheyHold();

private:
    TestEnv::Sandbox m_sandbox;
};

// The lighter frame takes its content form's size, whatever its own form's.
void tst_MarketplaceLooks::lighterFrameTakesItsContentSize()
{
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
void tst_MarketplaceLooks::marketplaceLooksShowWhatTheyHold()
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

QTEST_MAIN(tst_MarketplaceLooks)
#include "tst_MarketplaceLooks_web.moc"
