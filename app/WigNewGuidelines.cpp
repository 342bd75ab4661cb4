#include "app/WigNewGuidelines.h"
#include "ui_WigNewGuidelines.h"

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
    const QPoint centre = mapFromGlobal(target.center());
    QRect highlight(0, 0, target.width() + scaleByDpi(12), target.height() + scaleByDpi(12));
    highlight.moveCenter(centre);
    ui->frame_newGuidBg->setGeometry(highlight);

    ui->label_newGuidHightLight->setFixedSize(target.size());
    ui->label_newGuidHightLight->setPixmap(grab);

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
    picture->move(pos);
    ui->pushButton_newGuidClose->move(picture->geometry().topRight() + QPoint(10, 0));
}

void WigNewGuidelines::on_pushButton_newGuidClose_clicked()
{
    close();
    emit signalNewGuidClose();
}
