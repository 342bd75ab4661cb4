/*
 * Offers the twelve months as checkable buttons between the neighbouring years. Clicks leave as
 * signals without changing any year or month here; the labels and the checked button are set when
 * the month view calls slotMonthInfo with what it now shows.
 */
#include "schedule/WigMonthChoose.h"

#include "common/Constants.h"
#include "common/UiUtils.h"
#include "schedule/ChooserCard.h"
#include "ui_WigMonthChoose.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>

WigMonthChoose::WigMonthChoose(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMonthChoose), m_group(new QButtonGroup(this))
{
    ui->setupUi(this);
    m_group->setExclusive(true);
    initMonthButtons();
}

WigMonthChoose::~WigMonthChoose()
{
    delete ui;
}

void WigMonthChoose::initMonthButtons()
{
    for (int month = 1; month <= 12; ++month) {
        // The name list is indexed from 0 while months count from 1, so month 3 takes entry 2. The
        // group id follows the same shift.
        auto *button = new QPushButton(MONTH_NAMES.at(month - 1), this);
        connect(button, &QPushButton::clicked, this, &WigMonthChoose::slotMonthClicked);
        m_group->addButton(button, month - 1);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("monthLabel"));
        button->setCursor(Qt::PointingHandCursor);
        // Holds the month as a number, independent of the button's caption; slotMonthClicked sends
        // it on.
        button->setWhatsThis(QString::number(month));
        ui->horizontalLayout_month->addWidget(button);
    }
    // The year labels have no clicked signal, so eventFilter listens for their mouse releases.
    ui->label_prevYear->installEventFilter(this);
    ui->label_nextYear->installEventFilter(this);
}

void WigMonthChoose::slotMonthInfo(QVector<ScheduleNet::AgendaCalendarBean> reply, int year, int month)
{
    Q_UNUSED(reply)
    ui->label_prevYear->setText(QStringLiteral("%1年").arg(year - 1));
    ui->label_thisYear->setText(QStringLiteral("%1年").arg(year));
    ui->label_nextYear->setText(QStringLiteral("%1年").arg(year + 1));
    // Month 3 is expected at layout position 2. A position outside the layout gives a null item
    // and checks nothing.
    QLayoutItem *item = ui->horizontalLayout_month->itemAt(month - 1);
    auto *button = item ? qobject_cast<QPushButton *>(item->widget()) : nullptr;
    // The stored number is compared too, so another widget at that position cannot be checked by
    // mistake. setChecked emits no clicked, so this does not start a new request.
    if (button && button->whatsThis() == QString::number(month))
        button->setChecked(true);
}

void WigMonthChoose::on_pushButton_prevYear_clicked()
{
    emit signalPrevYear();
}

void WigMonthChoose::on_pushButton_nextYear_clicked()
{
    emit signalNextYear();
}

void WigMonthChoose::slotMonthClicked()
{
    // The month is read from the sending button; a direct call has no sender and emits nothing.
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        emit signalClickedMonth(button->whatsThis().toInt());
}

bool WigMonthChoose::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_prevYear)
            emit signalPrevYear();
        else if (watched == ui->label_nextYear)
            emit signalNextYear();
    }
    // The event goes on to the label after the signal.
    return QWidget::eventFilter(watched, event);
}

void WigMonthChoose::paintEvent(QPaintEvent *)
{
    paintChooserCard(this);
}
