/*
 * Sends a case type, a property flag and an amount to the service and shows the three court fees
 * of the reply. The code of the selected case type sets up the form: it decides which check box is
 * checked, whether the user may change it and whether the amount row shows. Filling the box from
 * the dictionary triggers that setup too, so the form fits the first entry as soon as the list
 * arrives. Each show starts with a reset of the fields.
 */
#include "home/WigCalLitigation.h"
#include "ui_WigCalLitigation.h"

#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "home/net/CaculatorOption.h"

#include <QRegExpValidator>

namespace {

// Case types whose fee always depends on property, and those where it may.
const QStringList PropertyCodes{QStringLiteral("101"), QStringLiteral("204"), QStringLiteral("201")};
// For these codes the user decides, so the check boxes stay enabled; for the codes above they are
// locked on property.
const QStringList OptionalPropertyCodes{QStringLiteral("105"), QStringLiteral("104"), QStringLiteral("103")};

} // namespace

WigCalLitigation::WigCalLitigation(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigCalLitigation>()), m_option(new CaculatorOption(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox});
    connect(m_option, &CaculatorOption::signalLawsuitFee, this, &WigCalLitigation::slotLawsuitFee);
    connect(m_option, &CaculatorOption::signalGetDictList, this, &WigCalLitigation::slotGetDictList);
    ui->comboBox->setFixedWidth(scaleByDpi(230));
    ui->label_8->setFixedWidth(scaleByDpi(80));
    ui->label_slf->setFixedWidth(scaleByDpi(80));
    ui->lineEdit_AcceptanceFee->setFixedWidth(scaleByDpi(230));
    ui->horizontalLayout_input->setContentsMargins(scaleByDpi(40), 0, 0, 0);
    ui->horizontalLayout_resultGrid->setContentsMargins(scaleByDpi(40), 0, 0, 0);
    // This is the only dictionary the panel requests, so slotGetDictList takes each entry without
    // looking at its group.
    m_option->getDictList(QStringLiteral("3"));
    connect(ui->pbtn_caculator, &QPushButton::clicked, this, &WigCalLitigation::slotCaculator);
    connect(ui->pbtn_reset, &QPushButton::clicked, this, &WigCalLitigation::slotReset);
    // Ten digits at most: 1234567890 can be typed, an eleventh digit is refused.
    ui->lineEdit_amount->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{10}")), ui->lineEdit_amount));
    for (QLineEdit *result :
         {ui->lineEdit_AcceptanceFee, ui->lineEdit_ExecutionFee, ui->lineEdit_PreservationFee})
        result->setEnabled(false);
}

WigCalLitigation::~WigCalLitigation() = default;

void WigCalLitigation::slotLawsuitFee(CaculatorNet::LawsuitFeeResult reply)
{
    // With a code other than "1" the field result holds the message for the user, and the fees of
    // the previous calculation stay on display.
    if (reply.code != QLatin1String("1")) {
        Global::showErrorTip(reply.result);
        return;
    }
    ui->lineEdit_AcceptanceFee->setText(reply.acceptFee);
    ui->lineEdit_ExecutionFee->setText(reply.executeFee);
    ui->lineEdit_PreservationFee->setText(reply.maintainFee);
}

void WigCalLitigation::slotGetDictList(QVector<CaculatorNet::AllDictionary> reply)
{
    // Emptied first, so that a repeated reply replaces the list. The first item added moves the
    // index from -1 to 0, which runs on_comboBox_currentIndexChanged.
    ui->comboBox->clear();
    for (const CaculatorNet::AllDictionary &entry : qAsConst(reply))
        ui->comboBox->addItem(entry.valueCn, entry.valueCode);
}

void WigCalLitigation::slotCaculator()
{
    // The amount counts as missing only while its row is shown; a case without property passes
    // with an empty field.
    if (ui->lineEdit_amount->text().isEmpty() && !ui->lineEdit_amount->isHidden()) {
        Global::showErrorTip(QStringLiteral("请输入金额"));
        return;
    }
    m_option->calcLawsuitFee(ui->comboBox->currentData().toString(),
                             ui->checkBox_assetYes->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                             ui->lineEdit_amount->text());
}

void WigCalLitigation::slotReset()
{
    for (QLineEdit *field :
         std::initializer_list<QLineEdit *>{ui->lineEdit_amount, ui->lineEdit_ExecutionFee,
                                            ui->lineEdit_AcceptanceFee, ui->lineEdit_PreservationFee})
        field->clear();
    // The panel can be shown before the dictionary has arrived; the empty box then keeps -1, its
    // index for no selection.
    ui->comboBox->setCurrentIndex(ui->comboBox->count() > 0 ? 0 : -1);
}

void WigCalLitigation::on_comboBox_currentIndexChanged(int)
{
    // Code "201" checks property, locks both boxes and shows the amount. Code "105" starts the
    // same way but leaves the boxes enabled. A code in neither list, or the empty one of an
    // unfilled box, checks no property, locks both boxes and hides the amount.
    const QString code = ui->comboBox->currentData().toString();
    const bool always = PropertyCodes.contains(code);
    const bool optional = OptionalPropertyCodes.contains(code);
    (always || optional ? ui->checkBox_assetYes : ui->checkBox_assetNo)->setChecked(true);
    ui->checkBox_assetYes->setEnabled(optional);
    ui->checkBox_assetNo->setEnabled(optional);
    setAmountRowVisible(always || optional);
}

void WigCalLitigation::on_checkBox_assetYes_clicked()
{
    // clicked comes from the user and not from setChecked, so this slot does not run when a new
    // case type sets the boxes; that slot updates the row itself.
    setAmountRowVisible(ui->checkBox_assetYes->isChecked());
}

void WigCalLitigation::on_checkBox_assetNo_clicked()
{
    setAmountRowVisible(ui->checkBox_assetYes->isChecked());
}

void WigCalLitigation::showEvent(QShowEvent *event)
{
    slotReset();
    QWidget::showEvent(event);
}

void WigCalLitigation::setAmountRowVisible(bool visible)
{
    // The amount's label is the widest of the column: the column keeps its
    // width without it, so that the fields stay where they are.
    ui->gridLayout_2->setColumnMinimumWidth(0, ui->label_sjccje->sizeHint().width());
    // The typed amount survives hiding and is back when the row is shown again.
    for (QWidget *widget : {static_cast<QWidget *>(ui->label_sjccje),
                            static_cast<QWidget *>(ui->lineEdit_amount), static_cast<QWidget *>(ui->label_8)})
        widget->setVisible(visible);
}
