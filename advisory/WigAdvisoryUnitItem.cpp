/*
 * Draws one unit as a row and turns clicks on it into signals carrying the unit's ids.
 * setAdvisoryUnit keeps a copy in m_unit, and the button slots and the name label read that copy
 * later, so the signals speak of the unit last set. Enter and leave events go through setEntered,
 * which switches the highlight and the button frame together.
 */
#include "advisory/WigAdvisoryUnitItem.h"
#include "ui_WigAdvisoryUnitItem.h"

#include "common/UiUtils.h"

WigAdvisoryUnitItem::WigAdvisoryUnitItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigAdvisoryUnitItem>())
{
    ui->setupUi(this);
    // A new row starts without the pointer on it; enterEvent brings the buttons up.
    ui->frame_Operator->hide();
}

WigAdvisoryUnitItem::~WigAdvisoryUnitItem() = default;

void WigAdvisoryUnitItem::showName()
{
    // A list draws its rows from one widget filled before it has the row's
    // width: the name is elided to the room the row leaves it, whole as the tip.
    elideInRow(this, ui->label_AdvisUnitName, m_unit.name);
    ui->label_AdvisUnitName->setToolTip(m_unit.name);
}

void WigAdvisoryUnitItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Elides from m_unit.name and not from the label's text, so widening the row brings back
    // characters cut at a smaller width.
    showName();
}

void WigAdvisoryUnitItem::setAdvisoryUnit(const AdvisoryUnitNet::AdvisoryUnit &unit)
{
    m_unit = unit;
    showName();
    ui->label_AdvisContact->setText(unit.linkMan);
    ui->label_adviCase->setText(QString::number(unit.caseNum));
    ui->label_advisDealt->setText(QString::number(unit.toDoNum));
}

void WigAdvisoryUnitItem::on_pushButton_modifyAdvisUnit_clicked()
{
    emit signalModifyAdvisUnit(m_unit.advisoryUnitId);
}

void WigAdvisoryUnitItem::on_pushButton_deleteAdvisUnit_clicked()
{
    emit signalDeleteAdvisUnit(m_unit.advisoryUnitId);
}

void WigAdvisoryUnitItem::on_pushButton_advisUnitLawyer_clicked()
{
    emit signalAdvisUnitLawyer(m_unit.advisoryUnitId, m_unit.allUserId);
}

void WigAdvisoryUnitItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A single release is enough, despite the signal's name. An enabled push button handles its
    // own mouse events, so its clicks do not arrive here as well.
    emit signalDoubleClickedAdvisUnit(m_unit.advisoryUnitId, m_unit.name);
    QWidget::mouseReleaseEvent(event);
}

void WigAdvisoryUnitItem::setEntered(bool entered)
{
    ui->frame_advisBg->setProperty("enter", entered);
    // Qt does not evaluate style sheet property selectors again when a property changes, so the
    // frame is repolished after "enter" is set.
    repolishWidget(ui->frame_advisBg);
    ui->frame_Operator->setVisible(entered);
}

void WigAdvisoryUnitItem::enterEvent(QEvent *event)
{
    setEntered(true);
    QWidget::enterEvent(event);
}

void WigAdvisoryUnitItem::leaveEvent(QEvent *event)
{
    setEntered(false);
    QWidget::leaveEvent(event);
}
