/*
 * Collects the input of an interest calculation, sends it through m_option and writes the reply
 * into three disabled fields; nothing is computed here. The form itself holds the state: the
 * pickers write their dates into the text fields and slotCaculator reads them back from there.
 * slotReset restores the start values and runs on each show, so earlier input and results are gone
 * when the panel reappears.
 */
#include "home/WigCaLinterest.h"
#include "ui_WigCaLinterest.h"

#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "home/net/CaculatorOption.h"

#include <QDate>
#include <QDebug>
#include <QRegExpValidator>

namespace {

QString today()
{
    // The date fields are sent as they stand, so this format is part of the request to the
    // service.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

WigCaLinterest::WigCaLinterest(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigCaLinterest>()), m_option(new CaculatorOption(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_type});
    connect(m_option, &CaculatorOption::signalInterestFee, this, &WigCaLinterest::slotInterestFee);
    connect(ui->pushButton_caculator, &QPushButton::clicked, this, &WigCaLinterest::slotCaculator);
    connect(ui->pushButton_reset, &QPushButton::clicked, this, &WigCaLinterest::slotReset);
    ui->lineEdit_amount->setFixedWidth(scaleByDpi(230));
    ui->lineEdit_days->setFixedWidth(scaleByDpi(230));
    ui->label_bj->setFixedWidth(scaleByDpi(90));
    ui->label_jgts->setFixedWidth(scaleByDpi(90));
    ui->horizontalLayout_input->setContentsMargins(scaleByDpi(40), 0, 0, 0);
    ui->horizontalLayout_resultGrid->setContentsMargins(scaleByDpi(40), 0, 0, 0);
    m_startPicker = new DateTimeCalendar(this, false);
    m_endPicker = new DateTimeCalendar(this, false);
    // The signal carries the date text but not the field it is meant for, hence a separate picker
    // and slot for each end.
    connect(m_startPicker, &DateTimeCalendar::signalDateTime, this, &WigCaLinterest::slotDateTimeStart);
    connect(m_endPicker, &DateTimeCalendar::signalDateTime, this, &WigCaLinterest::slotDateTimeEnd);
    ui->lineEdit_dateTimeBegin->setText(today());
    ui->lineEdit_dateTimeEnd->setText(today());
    // Typing stops at ten digits. A shorter number counts as unfinished for the validator, but the
    // field accepts it and text() returns it.
    ui->lineEdit_amount->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{10}")), ui->lineEdit_amount));
    // Allows 0 to 99.99 with at most two decimals and no leading zero: 12.75 passes, while 05, 100
    // and 1.234 cannot be typed.
    ui->lineEdit_rate->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("^([1-9]\\d{0,1}|0)([.]?|(\\.\\d{0,2})?)$")), ui->lineEdit_rate));
    for (QLineEdit *result : {ui->lineEdit_days, ui->lineEdit_ratefee, ui->lineEdit_all})
        result->setEnabled(false);
}

WigCaLinterest::~WigCaLinterest() = default;

void WigCaLinterest::slotInterestFee(CaculatorNet::InterestFeeResult reply)
{
    // The day count arrives as a number and needs converting; the two sums are shown as the
    // service formatted them.
    ui->lineEdit_days->setText(QString::number(reply.dateCnt));
    ui->lineEdit_ratefee->setText(reply.interestFee);
    ui->lineEdit_all->setText(reply.principalAndinterest);
}

void WigCaLinterest::slotCaculator()
{
    const QString principal = ui->lineEdit_amount->text();
    const QString rate = ui->lineEdit_rate->text();
    // A missing entry is reported and no request is sent. The principal comes first, so with both
    // fields empty only its message appears.
    if (principal.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请输入金额"));
        return;
    }
    if (rate.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请输入利率"));
        return;
    }
    // The period is sent as its position counted from 1: the first entry, index 0, goes out as
    // "1". The order of the entries in the box is therefore part of the request.
    m_option->calcInterestFee(principal, ui->lineEdit_dateTimeBegin->text(), ui->lineEdit_dateTimeEnd->text(),
                              QString::number(ui->comboBox_type->currentIndex() + 1), rate);
}

void WigCaLinterest::slotReset()
{
    for (QLineEdit *field :
         std::initializer_list<QLineEdit *>{ui->lineEdit_all, ui->lineEdit_days, ui->lineEdit_rate,
                                            ui->lineEdit_amount, ui->lineEdit_ratefee})
        field->clear();
    ui->comboBox_type->setCurrentIndex(0);
    ui->lineEdit_dateTimeBegin->setText(today());
    ui->lineEdit_dateTimeEnd->setText(today());
}

void WigCaLinterest::on_dateTimeButton_start_clicked()
{
    // No connect call names this slot: setupUi links it through the pattern on_object_signal, so
    // renaming the button or the slot breaks the link without a compile error.
    m_startPicker->show();
}

void WigCaLinterest::slotDateTimeStart(QString dateTime)
{
    ui->lineEdit_dateTimeBegin->setText(dateTime);
}

void WigCaLinterest::slotDateTimeEnd(QString dateTime)
{
    qCDebug(lcApp) << "WigCaLinterest::slotDateTimeEnd-->" << dateTime;
    ui->lineEdit_dateTimeEnd->setText(dateTime);
}

void WigCaLinterest::on_dateTimeButton_end_clicked()
{
    m_endPicker->show();
}

void WigCaLinterest::showEvent(QShowEvent *event)
{
    slotReset();
    QWidget::showEvent(event);
}
