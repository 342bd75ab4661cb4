/*
 * Shows one payment record and gives it back with the edited amount and date. The date is text
 * throughout: the picker's signal, setData and getData exchange it through the line edit. Both the
 * date button and a click on the date field end in openDatePicker, and the close button only emits
 * a signal.
 */
#include "case/WigMoneyAccount.h"

#include "common/DateTimeCalendar.h"
#include "common/UiUtils.h"
#include "ui_WigMoneyAccount.h"

#include <QDate>
#include <QEvent>

WigMoneyAccount::WigMoneyAccount(QWidget *parent) : QWidget(parent), ui(new Ui::WigMoneyAccount)
{
    ui->setupUi(this);
    ui->lineEdit_dateTimeMoney->installEventFilter(this);
    m_calendar = new DateTimeCalendar(this, false);
    connect(m_calendar, &DateTimeCalendar::signalDateTime, this, &WigMoneyAccount::slotDateTime);
    ui->lineEdit_dateTimeMoney->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    setFixedSize(scaleByDpi(140), scaleByDpi(70));
}

WigMoneyAccount::~WigMoneyAccount()
{
    delete ui;
}

void WigMoneyAccount::setData(const LawCaseNet::LawCaseMoney &money)
{
    // Keeping the record lets getData return it with just the amount and date replaced.
    m_money = money;
    ui->doubleSpinBox_money->setValue(money.paymoney);
    ui->lineEdit_dateTimeMoney->setText(money.paydate);
}

LawCaseNet::LawCaseMoney WigMoneyAccount::getData()
{
    m_money.paymoney = ui->doubleSpinBox_money->value();
    m_money.paydate = ui->lineEdit_dateTimeMoney->text();
    return m_money;
}

void WigMoneyAccount::setEditable(bool editable)
{
    ui->doubleSpinBox_money->setEnabled(editable);
    ui->frame_moneyAccount->setEnabled(editable);
    ui->pushButton_closeMoney->setVisible(editable);
    ui->dateTimeButton->setVisible(editable);
    // Disabling the widgets does not stop the event filter, so it checks this flag before opening
    // the picker.
    m_editable = editable;
}

void WigMoneyAccount::setArrowHidden(bool hide)
{
    ui->label_Icon->setHidden(hide);
}

bool WigMoneyAccount::eventFilter(QObject *watched, QEvent *event)
{
    // The date field is disabled, so its own clicks never reach it; the
    // filter still sees them and opens the picker instead.
    if (watched == ui->lineEdit_dateTimeMoney && event->type() == QEvent::MouseButtonRelease && m_editable)
        openDatePicker();
    return QWidget::eventFilter(watched, event);
}

void WigMoneyAccount::slotDateTime(QString dateTime)
{
    ui->lineEdit_dateTimeMoney->setText(dateTime);
}

void WigMoneyAccount::on_pushButton_closeMoney_clicked()
{
    // The tile's own button is still handling its click, so the host must not delete the tile
    // within the slot.
    emit signalClose();
}

void WigMoneyAccount::on_dateTimeButton_clicked()
{
    openDatePicker();
}

void WigMoneyAccount::openDatePicker()
{
    const QString date = ui->lineEdit_dateTimeMoney->text();
    // An empty field gives the calendar no date, and it opens as it stands.
    if (!date.isEmpty())
        m_calendar->setDateTime(date);
    m_calendar->show();
}
