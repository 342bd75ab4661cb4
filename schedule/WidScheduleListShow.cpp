#include "schedule/WidScheduleListShow.h"

#include "common/Global.h"
#include "schedule/StyleProperty.h"
#include "ui_WidScheduleListShow.h"

#include <QDateTime>
#include <QMouseEvent>

WidScheduleListShow::WidScheduleListShow(QWidget *parent) : QWidget(parent), ui(new Ui::WidScheduleListShow)
{
    ui->setupUi(this);
    ui->label_ScheduleTitle->setWordWrap(true);
    ui->label_ScheduleTitle->setMaxLines(-1);
    // The content keeps its width, and so its lines, when the button shows
    // on hover: a row is as tall under the mouse as it was measured.
    QSizePolicy keepPlace = ui->pushButton_delete->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->pushButton_delete->setSizePolicy(keepPlace);
    ui->pushButton_delete->hide();
    setStyleProperty(ui->WidScheduleListShowFrame, "enter", false);
}

WidScheduleListShow::~WidScheduleListShow()
{
    delete ui;
}

void WidScheduleListShow::setSchedule(const ScheduleNet::AgendaItem &item)
{
    // Polished again only when the icon changes: the list shows record
    // after record in the one row that draws them.
    const QVariant hearing(item.type != 1401);
    if (ui->label_DayScheduleIcon->property("ktrc") != hearing)
        setStyleProperty(ui->label_DayScheduleIcon, "ktrc", hearing);
    ui->label_ScheduleTitle->setFullText(item.content);
    // A row shown again with another record keeps its width: its lines are
    // counted now, not at the next resize.
    ui->label_ScheduleTitle->fitHeight();
    ui->label_ScheduleTitle->update();
    if (item.startdate.isEmpty()) {
        ui->label_scheduleTime->hide();
    } else {
        const QDateTime start = QDateTime::fromString(item.startdate, QStringLiteral("yyyy-MM-dd HH:mm"));
        ui->label_scheduleTime->setText(start.isValid() ? start.toString(QStringLiteral("HH:mm"))
                                                        : QString());
        ui->label_scheduleTime->show();
    }
    m_item = item;
    setFinished(item.finish == 1);
}

void WidScheduleListShow::setFinished(bool finished)
{
    m_item.finish = finished ? 1 : 0;
    ui->checkBox_finished->setChecked(finished);
    setStruckOut(finished);
}

void WidScheduleListShow::on_checkBox_finished_clicked(bool checked)
{
    m_item.finish = checked ? 1 : 0;
    setStruckOut(checked);
    emit signalFinishedSchedule(m_item.id, checked);
}

void WidScheduleListShow::on_pushButton_delete_clicked()
{
    // The service checks again; this spares a request that must fail.
    if (m_item.allUserId != Global::instance()->userInfo().allUserId) {
        Global::showErrorTip(QStringLiteral("您不是创建人不能删除此日程"));
        return;
    }
    emit signalDeleteSchedule(m_item.id);
}

void WidScheduleListShow::enterEvent(QEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void WidScheduleListShow::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void WidScheduleListShow::mouseReleaseEvent(QMouseEvent *event)
{
    // The check box and the button take their own releases.
    if (event->button() == Qt::LeftButton)
        emit signalEditSchedule(m_item.id);
    QWidget::mouseReleaseEvent(event);
}

void WidScheduleListShow::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    ui->pushButton_delete->setVisible(hovered);
    setStyleProperty(ui->WidScheduleListShowFrame, "enter", hovered);
}

void WidScheduleListShow::setStruckOut(bool struck)
{
    QFont font = ui->label_ScheduleTitle->font();
    if (font.strikeOut() == struck)
        return;
    font.setStrikeOut(struck);
    ui->label_ScheduleTitle->setFont(font);
    ui->label_ScheduleTitle->update();
}
