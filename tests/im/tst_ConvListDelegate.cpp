#include "common/UiUtils.h"
#include "im/ConvListDelegate.h"
#include "im/ConvModelInfo.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

constexpr int kWidth = 260;

ConvModelInfo row(const QString &name = QStringLiteral("李思涵"), int unread = 0)
{
    ConvModelInfo info;
    info.convId = QStringLiteral("lawyer_li");
    info.name = name;
    info.lastMsg = QStringLiteral("好的");
    info.timeText = QStringLiteral("09:05");
    info.unReadNum = unread;
    return info;
}

} // namespace

class tst_ConvListDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void badge_data();
    void badge();
    void backgrounds();
    void defaultHeadPicture();
    void longNameIsElidedBeforeTheTime();
    void receiveOptionIcon_data();
    void receiveOptionIcon();
    void clicksAndMenu();
    void disabledMenu();

private:
    // The row painted alone into an image of the row's size.
    QImage paintRow(const ConvModelInfo &info, int row = 0);
    void send(QEvent::Type type, int row, Qt::MouseButton button);

    ConvListDelegate *m_delegate = nullptr;
    QStandardItemModel m_model;
};

void tst_ConvListDelegate::initTestCase()
{
    for (int i = 0; i < 3; ++i)
        m_model.appendRow(new QStandardItem);
}

// A delegate of its own for each function: a switched-off delete menu, a
// hovered row or an open menu stays with the delegate that had it.
void tst_ConvListDelegate::init()
{
    delete m_delegate;
    m_delegate = new ConvListDelegate(this);
}

QImage tst_ConvListDelegate::paintRow(const ConvModelInfo &info, int row)
{
    m_model.item(row)->setData(QVariant::fromValue(info), Qt::UserRole + 1);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, kWidth, 1);
    option.rect.setHeight(m_delegate->sizeHint(option, m_model.index(row, 0)).height());
    QImage canvas(option.rect.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    m_delegate->paint(&painter, option, m_model.index(row, 0));
    return canvas;
}

void tst_ConvListDelegate::send(QEvent::Type type, int row, Qt::MouseButton button)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, row * scaleByDpi(60), kWidth, scaleByDpi(60));
    QMouseEvent event(type, option.rect.center(), button, button, Qt::NoModifier);
    static_cast<QAbstractItemDelegate *>(m_delegate)
        ->editorEvent(&event, &m_model, option, m_model.index(row, 0));
}

void tst_ConvListDelegate::badge_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("99") << 99 << "99";
    QTest::newRow("100") << 100 << "99+";
    QTest::newRow("5000") << 5000 << "99+";
}

void tst_ConvListDelegate::badge()
{
    QFETCH(int, unread);
    QFETCH(QString, text);
    const QImage canvas = paintRow(row(QStringLiteral("李思涵"), unread));
    QCOMPARE(canvas.height(), scaleByDpi(60));
    // The badge sits on the head picture's upper right corner.
    const int margin = scaleByDpi(8);
    const int headRight = margin + scaleByDpi(42) - 1;
    const QColor badgeEdge = canvas.pixelColor(headRight, margin - scaleByDpi(16) / 2 + 1);
    QCOMPARE(badgeEdge == QColor(255, 81, 81), unread > 0);
    if (text.isEmpty())
        return;
    // The white text is the only white inside the badge.
    const QRect badge(headRight - scaleByDpi(16) / 2, margin - scaleByDpi(16) / 2, scaleByDpi(16),
                      scaleByDpi(16));
    int whites = 0;
    for (int x = badge.left() + 3; x < badge.right() - 3; ++x)
        whites += canvas.pixelColor(x, badge.center().y()).lightness() > 200 ? 1 : 0;
    QVERIFY(whites > 0);
}

void tst_ConvListDelegate::backgrounds()
{
    ConvModelInfo info = row();
    QCOMPARE(paintRow(info).pixelColor(kWidth - 2, scaleByDpi(58)), QColor(Qt::white));
    m_delegate->setHoverRow(0);
    QCOMPARE(paintRow(info).pixelColor(kWidth - 2, scaleByDpi(58)), QColor(243, 243, 243));
    info.isCurrent = true;
    QCOMPARE(paintRow(info).pixelColor(kWidth - 2, scaleByDpi(58)), QColor(232, 232, 232));
    m_delegate->setHoverRow(1);
    QCOMPARE(paintRow(info).pixelColor(kWidth - 2, scaleByDpi(58)), QColor(232, 232, 232));
}

void tst_ConvListDelegate::defaultHeadPicture()
{
    const QImage canvas = paintRow(row());
    const int side = scaleByDpi(42);
    const QRect head(scaleByDpi(8), scaleByDpi(8), side, side);
    QImage expected(canvas.size(), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawPixmap(head, loadAvatarPixmap(QString(), QSize(side, side), 8));
    painter.end();
    QCOMPARE(canvas.copy(head), expected.copy(head));
    QImage blank(head.size(), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    QVERIFY(canvas.copy(head) != blank);
}

void tst_ConvListDelegate::longNameIsElidedBeforeTheTime()
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPointSize(scaleByDpi(10));
    const QFontMetrics metrics(font);
    const int margin = scaleByDpi(8);
    const int timeLeft = kWidth - 1 - margin - metrics.horizontalAdvance(QStringLiteral("09:05"));
    const int nameRight = margin + scaleByDpi(42) - 1 + margin + kWidth - 2 * (margin + margin) -
                          scaleByDpi(42) - metrics.horizontalAdvance(QStringLiteral("09:05"));
    QVERIFY(nameRight <= timeLeft);
    const QString longName(80, QChar(0x5F8B));
    const QImage canvas = paintRow(row(longName));
    // Nothing dark between the name area and the time; the time is drawn whole.
    for (int x = nameRight + 1; x < timeLeft; ++x) {
        for (int y = margin; y < margin + metrics.height(); ++y)
            QVERIFY2(canvas.pixelColor(x, y).lightness() > 200, qPrintable(QString::number(x)));
    }
    const QImage shortName = paintRow(row(QStringLiteral("李")));
    QCOMPARE(canvas.copy(timeLeft, margin, kWidth - timeLeft, metrics.height()),
             shortName.copy(timeLeft, margin, kWidth - timeLeft, metrics.height()));
}

void tst_ConvListDelegate::receiveOptionIcon_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("shown");
    QTest::newRow("not notified") << "AcceptNotNotify" << true;
    QTest::newRow("discarded") << "Discard" << true;
    QTest::newRow("notified") << "AcceptAndNotify" << false;
    QTest::newRow("none") << "" << false;
}

void tst_ConvListDelegate::receiveOptionIcon()
{
    QFETCH(QString, option);
    QFETCH(bool, shown);
    ConvModelInfo info = row();
    QPixmap icon(15, 15);
    icon.fill(Qt::green);
    info.recvOptIcon = icon;
    info.recvOpt = option;
    const QImage canvas = paintRow(info);
    const int margin = scaleByDpi(8);
    const QPoint inIcon(kWidth - 1 - margin - scaleByDpi(15) / 2,
                        margin + scaleByDpi(42) - 1 - scaleByDpi(15) / 2);
    QCOMPARE(canvas.pixelColor(inIcon) == QColor(Qt::green), shown);
}

void tst_ConvListDelegate::clicksAndMenu()
{
    QSignalSpy clicked(m_delegate, &ConvListDelegate::SigItemClicked);
    QSignalSpy deleted(m_delegate, &ConvListDelegate::SigItemDelete);
    send(QEvent::MouseButtonRelease, 1, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 1);
    QVERIFY(!m_delegate->contextMenu()->isVisible());

    send(QEvent::MouseButtonRelease, 2, Qt::RightButton);
    QVERIFY(m_delegate->contextMenu()->isVisible());
    QCOMPARE(m_delegate->hoverRow(), 2);
    send(QEvent::MouseMove, 0, Qt::NoButton);
    QCOMPARE(m_delegate->hoverRow(), 0);
    QCOMPARE(m_delegate->contextMenu()->actions().size(), 1);
    m_delegate->contextMenu()->actions().first()->trigger();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().toInt(), 2);
}

void tst_ConvListDelegate::disabledMenu()
{
    QSignalSpy deleted(m_delegate, &ConvListDelegate::SigItemDelete);
    QSignalSpy clicked(m_delegate, &ConvListDelegate::SigItemClicked);
    send(QEvent::MouseButtonRelease, 1, Qt::RightButton);
    m_delegate->contextMenu()->hide();
    m_delegate->setHoverRow(-1);
    m_delegate->disableDeleteMenu();
    send(QEvent::MouseButtonRelease, 2, Qt::RightButton);
    QVERIFY(!m_delegate->contextMenu()->isVisible());
    QCOMPARE(m_delegate->hoverRow(), -1);
    m_delegate->contextMenu()->actions().first()->trigger();
    QCOMPARE(deleted.first().first().toInt(), 1);
    send(QEvent::MouseButtonRelease, 2, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

// Pixel positions are checked at the 96 DPI the constants are written for.
int main(int argc, char *argv[])
{
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    tst_ConvListDelegate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ConvListDelegate.moc"
