/*
 * Converts between two time edits and the text form of a period, and reports a click on the close
 * button.
 */
#include "service/WigTimeRange.h"

#include "ui_WigTimeRange.h"

#include <QTime>

namespace {

// HH forces the 24-hour clock: five past three in the afternoon becomes "15:05:00".
const QString kPeriodTimeFormat = QStringLiteral("HH:mm:ss");

} // namespace

WigTimeRange::WigTimeRange(QWidget *parent) : QWidget(parent), ui(new Ui::WigTimeRange)
{
    ui->setupUi(this);
}

WigTimeRange::~WigTimeRange()
{
    delete ui;
}

void WigTimeRange::setPeriod(const QString &start, const QString &end)
{
    // A text that does not match the format gives an invalid QTime, which the edit ignores,
    // keeping its previous time.
    ui->timeEdit->setTime(QTime::fromString(start, QStringLiteral("hh:mm:ss")));
    ui->timeEdit_2->setTime(QTime::fromString(end, QStringLiteral("hh:mm:ss")));
}

QString WigTimeRange::startTime() const
{
    return ui->timeEdit->time().toString(kPeriodTimeFormat);
}

QString WigTimeRange::endTime() const
{
    return ui->timeEdit_2->time().toString(kPeriodTimeFormat);
}

void WigTimeRange::on_pushButton_timeRange_close_clicked()
{
    // The widget does not close itself; that is left to whoever receives the signal.
    emit signalClose();
}
