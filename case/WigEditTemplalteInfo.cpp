/*
 * Fills the form's type list from the service and turns the fields into a template record. The
 * widget watches its own events: the first showing sends the request, and the answer arrives later
 * in slotGetLawCaseFlowTempletType, which fills the combo. Nothing typed is stored beside the
 * widgets, so templetInfo reads whatever they hold at that moment.
 */
#include "case/WigEditTemplalteInfo.h"
#include "ui_WigEditTemplalteInfo.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/SheetDrawnRows.h"

#include <QEvent>

WigEditTemplalteInfo::WigEditTemplalteInfo(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigEditTemplalteInfo>()), m_option(new LawCaseOption(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_type});
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowTempletType, this,
            &WigEditTemplalteInfo::slotGetLawCaseFlowTempletType);
    installEventFilter(this);
}

WigEditTemplalteInfo::~WigEditTemplalteInfo() = default;

void WigEditTemplalteInfo::clear()
{
    ui->lineEdit_name->clear();
    ui->lineEdit_authors->clear();
    ui->textEdit_details->clear();
    ui->comboBox_type->setCurrentIndex(0);
}

LawCaseNet::TempletInfoDetail WigEditTemplalteInfo::templetInfo() const
{
    LawCaseNet::TempletInfoDetail info;
    info.name = ui->lineEdit_name->text();
    info.templetType = ui->comboBox_type->currentText();
    info.publisher = ui->lineEdit_authors->text();
    info.describe = ui->textEdit_details->toPlainText();
    return info;
}

void WigEditTemplalteInfo::slotGetLawCaseFlowTempletType(QVector<LawCaseNet::TempletType> reply)
{
    for (const LawCaseNet::TempletType &type : qAsConst(reply))
        ui->comboBox_type->addItem(type.templetType, type.templetTypeId);
}

bool WigEditTemplalteInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show && !m_typesAsked) {
        // Set before the request goes out, so a later showing asks nothing; the slot appends
        // without clearing, and a second answer would list each type twice.
        m_typesAsked = true;
        m_option->getLawCaseFlowTempletType(Global::instance()->userInfo().allUserId);
    }
    return QWidget::eventFilter(watched, event);
}
