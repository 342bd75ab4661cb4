#include "app/WigNewGuidelines.h"
#include "ui_WigNewGuidelines.h"

#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"

WigNewGuidelines::WigNewGuidelines(QWidget *parent) : QWidget(parent), ui(new Ui::WigNewGuidelines)
{
    ui->setupUi(this);
    ui->verticalLayout_2->setMargin(scaleByDpi(6));

    m_pictures = QStringList{
        QStringLiteral(":/images/NewGuid/caseType.png"),   QStringLiteral(":/images/NewGuid/relaCase.png"),
        QStringLiteral(":/images/NewGuid/UnitQycy.png"),   QStringLiteral(":/images/NewGuid/jqrc.png"),
        QStringLiteral(":/images/NewGuid/schedule.png"),   QStringLiteral(":/images/NewGuid/scheduleDay.png"),
        QStringLiteral(":/images/NewGuid/addSchedule.png")};
    const QVector<QSize> sizes = {{265, 87}, {214, 103}, {253, 115}, {205, 106},
                                  {241, 75}, {241, 75},  {289, 93}};
    for (const QSize &size : sizes)
        m_sizes.append(QSize(scaleByDpi(size.width()), scaleByDpi(size.height())));
}

WigNewGuidelines::~WigNewGuidelines()
{
    delete ui;
}

void WigNewGuidelines::setGuideStep(const QPixmap &grab, const QRect &target, int index)
{
    m_grab = grab;
    // Kept in the overlay's own coordinates: the window may move or resize
    // while the step shows, and the control moves with it.
    m_target = QRect(mapFromGlobal(target.topLeft()), target.size());
    m_index = index;
    layOutStep();
}

void WigNewGuidelines::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_index >= 0)
        layOutStep();
}

QRect WigNewGuidelines::darkArea() const
{
    const int margin = ui->verticalLayout_2->margin();
    return QRect(0, 0, width() - 2 * margin, height() - 2 * margin);
}

void WigNewGuidelines::layOutStep()
{
    const QRect &target = m_target;
    const int index = m_index;
    const QPoint centre = target.center();
    QRect highlight(0, 0, target.width() + scaleByDpi(12), target.height() + scaleByDpi(12));
    highlight.moveCenter(centre);
    ui->frame_newGuidBg->setGeometry(highlight);

    ui->label_newGuidHightLight->setFixedSize(target.size());
    ui->label_newGuidHightLight->setPixmap(m_grab);

    QLabel *picture = ui->label_newGuidIcon;
    if (index >= 0 && index < m_sizes.size())
        picture->setFixedSize(m_sizes.at(index));
    if (index >= 0 && index < m_pictures.size())
        picture->setStyleSheet(QStringLiteral("border-image: url(%1)").arg(m_pictures.at(index)));

    QPoint pos;
    if (index == 0 || index == 4 || index == 5 || index == 6) {
        pos = QPoint(highlight.right() + scaleByDpi(6), highlight.center().y());
    } else {
        int x = highlight.center().x() - picture->width() / 2;
        if (index == 2)
            x -= highlight.width();
        pos = QPoint(x, highlight.bottom() + scaleByDpi(6));
    }
    // Wherever the target lies, the picture and the close button stay where
    // the user can see and press them.
    const QRect area = darkArea();
    QPushButton *close = ui->pushButton_newGuidClose;
    const QRect withClose(pos, QSize(picture->width() + 10 + close->width(), picture->height()));
    picture->move(keptInside(withClose, area));
    close->move(keptInside(QRect(picture->geometry().topRight() + QPoint(10, 0), close->size()), area));
}

void WigNewGuidelines::on_pushButton_newGuidClose_clicked()
{
    close();
    emit signalNewGuidClose();
}
