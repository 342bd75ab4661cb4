/*
 * A small frameless dialog around one combo box, whose index is the chosen type; confirming
 * signals whether that index is other than 0 and then accepts.
 */
#include "workrecord/WigWorkRecordType.h"
#include "ui_WigWorkRecordType.h"

#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"
#include "schedule/PopUpClosing.h"

WigWorkRecordType::WigWorkRecordType(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::WigWorkRecordType>())
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox});
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Its frame's drawn border has rounded corners; what lies outside them is
    // the see-through margin.
    WindowFrame::useTranslucency(this, ui->frame, scaleByDpi(4));
    setFixedSize(scaleByDpi(268), scaleByDpi(97));
    installEventFilter(this);
}

WigWorkRecordType::~WigWorkRecordType() = default;

int WigWorkRecordType::currentType() const
{
    return ui->comboBox->currentIndex();
}

void WigWorkRecordType::setCurrentType(int index)
{
    ui->comboBox->setCurrentIndex(index);
}

void WigWorkRecordType::on_pushButton_workRecordOk_clicked()
{
    // Index 0 sends false, 1 and 2 both send true; a receiver that needs the exact type has to ask
    // currentType().
    emit signalWorkRecordType(currentType() != 0);
    accept();
}

bool WigWorkRecordType::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog filters its own events so that closeWhenDeactivated() sees them before normal
    // handling goes on.
    if (watched == this)
        closeWhenDeactivated(this, event);
    return QDialog::eventFilter(watched, event);
}
