/*
 * Offers the days of the shown month as a row of checkable buttons, with the neighbouring months
 * at the ends. It holds no date of its own: user actions leave as signals, and the calendar's
 * answer comes back through slotMonthInfo and checkDay.
 */
#include "schedule/WigDayChoose.h"

#include "common/UiUtils.h"
#include "schedule/ChooserCard.h"
#include "ui_WigDayChoose.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int MaxDays = 31;

} // namespace

WigDayChoose::WigDayChoose(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigDayChoose), m_group(new QButtonGroup(this))
{
    ui->setupUi(this);
    m_group->setExclusive(true);
    initDayButtons();
}

WigDayChoose::~WigDayChoose()
{
    delete ui;
}

void WigDayChoose::initDayButtons()
{
    // The month labels are not buttons, so their mouse releases are caught in eventFilter.
    ui->label_monthPrev->installEventFilter(this);
    ui->label_monthNext->installEventFilter(this);
    for (int n = 1; n <= MaxDays; ++n) {
        auto *button = new QPushButton(QString::number(n), this);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("dayLabel"));
        // The day number is kept in whatsThis, where checkDay and slotDayClicked read it back.
        button->setWhatsThis(QString::number(n));
        button->setCursor(Qt::PointingHandCursor);
        // Ids start at 0, so day 1 has id 0 and day 31 has id 30; slotMonthInfo relies on this.
        m_group->addButton(button, n - 1);
        connect(button, &QPushButton::clicked, this, &WigDayChoose::slotDayClicked);
        ui->horizontalLayout_day->addWidget(button);
    }
}

// setChecked does not emit clicked, so marking a day here does not send the calendar a new
// selection. The exclusive group unchecks the former day.
void WigDayChoose::checkDay(const QString &day)
{
    for (int i = 0; i < ui->horizontalLayout_day->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(ui->horizontalLayout_day->itemAt(i)->widget());
        if (button && button->whatsThis() == day) {
            button->setChecked(true);
            return;
        }
    }
}

void WigDayChoose::slotMonthInfo(QVector<ScheduleNet::AgendaCalendarBean> reply, int month)
{
    // The names wrap at the year's ends: for month 1 the neighbours are 12 and 2, for month 12
    // they are 11 and 1.
    ui->label_monthPrev->setText(QStringLiteral("%1月").arg(month == 1 ? 12 : month - 1));
    ui->label_monthNext->setText(QStringLiteral("%1月").arg(month == 12 ? 1 : month + 1));
    ui->label_thisMonth->setText(QStringLiteral("%1月").arg(month));
    // The month's length is the number of entries flagged thisMonth. With 28 of them, ids 0 to 27
    // stay visible and the buttons 29 to 31 hide.
    const int days =
        int(std::count_if(reply.cbegin(), reply.cend(),
                          [](const ScheduleNet::AgendaCalendarBean &day) { return day.thisMonth; }));
    for (int id = 0; id < MaxDays; ++id)
        m_group->button(id)->setVisible(id < days);
}

void WigDayChoose::slotDayClicked()
{
    // The day comes from the sending button, so a direct call emits nothing.
    if (auto *button = qobject_cast<QAbstractButton *>(sender()))
        emit signalClickedDay(button->whatsThis());
}

void WigDayChoose::on_pushButton_monthPrev_clicked()
{
    emit signalPrevMonth();
}

void WigDayChoose::on_pushButton_monthNext_clicked()
{
    emit signalNextMonth();
}

bool WigDayChoose::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_monthPrev)
            emit signalPrevMonth();
        else if (watched == ui->label_monthNext)
            emit signalNextMonth();
    }
    // The release is only observed; the label still receives it.
    return QWidget::eventFilter(watched, event);
}

void WigDayChoose::paintEvent(QPaintEvent *)
{
    paintChooserCard(this);
}
