/*
 * Offers places in a combo box whose entry 0 is reserved for the record's own place. The
 * constructor adds that entry empty and then asks the service for the remembered places, which are
 * appended behind it. setCurrentPlace can therefore overwrite entry 0 whether or not they have
 * arrived.
 */
#include "workrecord/WigRecordAddrEdit.h"
#include "ui_WigRecordAddrEdit.h"

#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"
#include "schedule/PopUpClosing.h"
#include "workrecord/net/CaseRecord.h"

WigRecordAddrEdit::WigRecordAddrEdit(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::WigRecordAddrEdit>()), m_option(new CaseRecord(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox});
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Its frame's drawn border has rounded corners; what lies outside them is
    // the see-through margin.
    WindowFrame::useTranslucency(this, ui->frame_scheduleAddr, scaleByDpi(4));
    setFixedSize(scaleByDpi(437), scaleByDpi(115));
    installEventFilter(this);
    ui->comboBox->addItem(QString());
    connect(m_option, &CaseRecord::signalgetLawCaseRecordParameters, this,
            &WigRecordAddrEdit::slotgetLawCaseRecordParameters);
    m_option->getLawCaseRecordParameters(QString(), Global::instance()->userInfo().allUserId);
}

WigRecordAddrEdit::~WigRecordAddrEdit() = default;

QString WigRecordAddrEdit::currentPlace() const
{
    return ui->comboBox->currentText();
}

void WigRecordAddrEdit::setCurrentPlace(const QString &place)
{
    ui->comboBox->setItemText(0, place);
    ui->comboBox->setCurrentIndex(0);
    // In an editable combo box this replaces the edit text, which is what currentPlace() returns,
    // so typed text gives way too.
    ui->comboBox->setCurrentText(place);
}

QStringList WigRecordAddrEdit::places() const
{
    QStringList entries;
    for (int i = 0; i < ui->comboBox->count(); ++i)
        entries << ui->comboBox->itemText(i);
    return entries;
}

void WigRecordAddrEdit::slotgetLawCaseRecordParameters(CaseRecordNet::RecordParametersReply reply)
{
    for (const QString &place : qAsConst(reply.recordPlaceList)) {
        // Empty places are skipped, so the service adds no blank line beside entry 0.
        if (!place.isEmpty())
            ui->comboBox->addItem(place);
    }
}

void WigRecordAddrEdit::on_pushButton_scheduleOk_clicked()
{
    emit signalRecordAddr(!currentPlace().isEmpty());
    accept();
}

bool WigRecordAddrEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog is its own event filter; the event is only looked at here and still goes on to
    // the base class.
    if (watched == this)
        closeWhenDeactivated(this, event);
    return QDialog::eventFilter(watched, event);
}
