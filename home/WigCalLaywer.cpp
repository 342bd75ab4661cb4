/*
 * Gathers the terms of a lawyer's fee and shows the fee that the service returns. The constructor
 * requests the regions and two dictionaries, whose replies fill the boxes later, so a reset may
 * meet boxes that are still empty. The selected case type drives the form: it shows either the
 * property check boxes with the amount or the case stage, and slotCaculator sends the matching set
 * of values. The amount is required only while its field is not hidden.
 */
#include "home/WigCalLaywer.h"
#include "ui_WigCalLaywer.h"

#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "home/net/CaculatorOption.h"
#include "network/net/ServerSetting.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QRegExpValidator>
#include <QUrl>

namespace {

// The case type whose fee follows property and amount.
const QString CivilCase = QStringLiteral("民事");
// These group codes go out with getDictList and return in each entry's groupCode, by which
// slotGetDictList picks the box to fill.
const QString CaseTypeGroup = QStringLiteral("1");
const QString CaseStageGroup = QStringLiteral("2");

} // namespace

WigCalLaywer::WigCalLaywer(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigCalLaywer>()), m_assetGroup(new QButtonGroup(this)),
      m_option(new CaculatorOption(this))
{
    ui->setupUi(this);
    drawRowsBySheet(
        {ui->comboBox_caseType, ui->comboBox_caseStage, ui->comboBox_location, ui->comboBox_caculatorType});
    ui->comboBox_caseType->setFixedWidth(scaleByDpi(230));
    ui->lineEdit_lawyerFee->setFixedWidth(scaleByDpi(230));
    ui->label_anjlxa->setFixedWidth(scaleByDpi(90));
    ui->label_lsf->setFixedWidth(scaleByDpi(90));
    ui->horizontalLayout_input->setContentsMargins(scaleByDpi(40), 0, 0, 0);
    ui->horizontalLayout_resultRow->setContentsMargins(scaleByDpi(40), 0, 0, 0);
    // Checking one box unchecks the other. The case type slot depends on this, as it sets only one
    // of them.
    m_assetGroup->setExclusive(true);
    m_assetGroup->addButton(ui->checkBox_assetYes, 0);
    m_assetGroup->addButton(ui->checkBox_assetNo, 1);
    // idClicked reports a user's click and not a setChecked call, so the case type slot has to
    // update the amount row itself.
    connect(m_assetGroup, &QButtonGroup::idClicked, this, &WigCalLaywer::slotButtonClicked);
    connect(m_option, &CaculatorOption::signalLawyerFee, this, &WigCalLaywer::slotLawyerFee);
    connect(m_option, &CaculatorOption::signalGetProvince, this, &WigCalLaywer::slotGetProvince);
    connect(m_option, &CaculatorOption::signalGetDictList, this, &WigCalLaywer::slotGetDictList);
    // Each list is requested once, after its reply slot is connected. The slots append to the
    // boxes, so a second request would double the entries.
    m_option->getProvince();
    m_option->getDictList(CaseTypeGroup);
    m_option->getDictList(CaseStageGroup);
    connect(ui->pbtn_caculator, &QPushButton::clicked, this, &WigCalLaywer::slotCaculator);
    connect(ui->pbtn_reset, &QPushButton::clicked, this, &WigCalLaywer::slotReset);
    ui->lineEdit_amount->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{10}")), ui->lineEdit_amount));
    ui->lineEdit_lawyerFee->setEnabled(false);
}

WigCalLaywer::~WigCalLaywer() = default;

void WigCalLaywer::slotLawyerFee(CaculatorNet::LawyerFeeResult reply)
{
    // The field result has two meanings: the fee when the code is "1", otherwise the message for
    // the user. After an error the previous fee stays in the field.
    if (reply.code == QLatin1String("1"))
        ui->lineEdit_lawyerFee->setText(reply.result);
    else
        Global::showErrorTip(reply.result);
}

void WigCalLaywer::slotGetDictList(QVector<CaculatorNet::AllDictionary> reply)
{
    for (const CaculatorNet::AllDictionary &entry : qAsConst(reply)) {
        if (entry.groupCode == CaseTypeGroup)
            ui->comboBox_caseType->addItem(entry.valueCn, entry.valueCode);
        else if (entry.groupCode == CaseStageGroup)
            ui->comboBox_caseStage->addItem(entry.valueCn, entry.valueCode);
    }
    // The group of the first entry tells which dictionary has arrived. Qt selects the first item
    // added to an empty box, so the civil case has to be selected explicitly, provided the list
    // contains it.
    if (!reply.isEmpty() && reply.first().groupCode == CaseTypeGroup) {
        const int civil = ui->comboBox_caseType->findText(CivilCase);
        if (civil >= 0)
            ui->comboBox_caseType->setCurrentIndex(civil);
    }
}

void WigCalLaywer::slotGetProvince(QVector<CaculatorNet::Province> reply)
{
    for (const CaculatorNet::Province &province : qAsConst(reply))
        ui->comboBox_location->addItem(province.name, province.code);
}

void WigCalLaywer::slotCaculator()
{
    // isHidden reads the field's own flag as set by setAmountRowVisible, so no amount is demanded
    // on a form that does not show one.
    if (ui->lineEdit_amount->text().isEmpty() && !ui->lineEdit_amount->isHidden()) {
        Global::showErrorTip(QStringLiteral("请输入金额"));
        return;
    }
    const QString province = ui->comboBox_location->currentData().toString();
    const QString caseType = ui->comboBox_caseType->currentData().toString();
    // Type "2" is priced by property and amount and sends an empty stage; type "1" is priced by
    // stage and sends "0" for property with an empty amount. With another code, or the empty one
    // of an unfilled box, no request goes out.
    if (caseType == QLatin1String("2")) {
        m_option->calcLawyerFee(province, caseType, QString(),
                                ui->checkBox_assetYes->isChecked() ? QStringLiteral("1")
                                                                   : QStringLiteral("0"),
                                ui->lineEdit_amount->text());
    } else if (caseType == QLatin1String("1")) {
        m_option->calcLawyerFee(province, caseType, ui->comboBox_caseStage->currentData().toString(),
                                QStringLiteral("0"), QString());
    }
}

void WigCalLaywer::slotReset()
{
    // findText gives -1 until the case types have arrived, and the panel may be shown before that.
    const int civil = ui->comboBox_caseType->findText(CivilCase);
    if (civil >= 0)
        ui->comboBox_caseType->setCurrentIndex(civil);
    for (QComboBox *box : {ui->comboBox_location, ui->comboBox_caseStage, ui->comboBox_caculatorType}) {
        if (box->count() > 0)
            box->setCurrentIndex(0);
    }
    ui->lineEdit_amount->clear();
    ui->lineEdit_lawyerFee->clear();
}

void WigCalLaywer::on_comboBox_caseType_currentIndexChanged(const QString &text)
{
    // For the civil case the property box is checked, both boxes can be changed and the amount row
    // shows. Other types check the opposite box, lock both and show the case stage instead.
    const bool civil = text == CivilCase;
    (civil ? ui->checkBox_assetYes : ui->checkBox_assetNo)->setChecked(true);
    ui->checkBox_assetYes->setEnabled(civil);
    ui->checkBox_assetNo->setEnabled(civil);
    setAmountRowVisible(civil);
    ui->label_ajjd->setVisible(!civil);
    ui->comboBox_caseStage->setVisible(!civil);
    // The casts give the braced list a single element type; label and check box pointers together
    // would not deduce one.
    for (QWidget *widget : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->checkBox_assetNo),
                            static_cast<QWidget *>(ui->checkBox_assetYes)})
        widget->setVisible(civil);
}

void WigCalLaywer::on_pushButton_lawyerGuide_clicked()
{
    QDesktopServices::openUrl(
        QUrl(ServerSetting::feeGuideBase() + QStringLiteral("/vkq/lawyerFee/110000/zhiyin.html")));
}

void WigCalLaywer::slotButtonClicked(int)
{
    setAmountRowVisible(ui->checkBox_assetYes->isChecked());
}

void WigCalLaywer::showEvent(QShowEvent *event)
{
    slotReset();
    QWidget::showEvent(event);
}

void WigCalLaywer::setAmountRowVisible(bool visible)
{
    // Hiding does not clear the field, so a typed amount is back when the row is shown again.
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->label_bde), static_cast<QWidget *>(ui->lineEdit_amount),
          static_cast<QWidget *>(ui->label_yuan)})
        widget->setVisible(visible);
}
