/*
 * Edits one contract sample's marketplace listing and moves it between draft, review, listed and
 * taken down. loadContract asks m_option for the details; the reply is kept in contract and spread
 * over the widgets by fillForm. The two classification lists come through separate requests, so
 * details and lists may arrive in any order and each slot copes with the other being late. Saving
 * or committing sends a copy built from contract and the widgets, and contract.status changes only
 * once the service confirms. That status decides what the commit button does.
 */
#include "marketplace/WigContractPutAway.h"
#include "ui_WigContractPutAway.h"

#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "marketplace/WigContractTag.h"
#include "marketplace/net/SelvardOption.h"

#include <QEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// Values of ContractDetailInfo::status as this form reads and sends them. lastAction starts at -1,
// which matches none of them.
constexpr int kListingDraft = 0;
constexpr int kListingInReview = 1;
constexpr int kListingRejected = 2;
constexpr int kListingListed = 3;
constexpr int kListingTakenDown = 4;
constexpr int kListingTagMaxLength = 10;

} // namespace

WigContractPutAway::WigContractPutAway(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigContractPutAway>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_industryClassify, ui->comboBox_industryChildClassify,
                     ui->comboBox_hetongClassify, ui->comboBox_hetongChildClassify});
    setAttribute(Qt::WA_StyledBackground, true);
    connect(m_option, &SelvardOption::signalGetHetongClassify, this,
            &WigContractPutAway::slotGetHetongClassify);
    connect(m_option, &SelvardOption::signalGetIndustryClassify, this,
            &WigContractPutAway::slotGetIndustryClassify);
    connect(m_option, &SelvardOption::signalContractInfo, this, &WigContractPutAway::slotContractInfo);
    connect(m_option, &SelvardOption::signalUpdateContractInfo, this,
            &WigContractPutAway::slotUpdateContractInfo);
    {
        const QSignalBlocker industry(ui->comboBox_industryChildClassify);
        const QSignalBlocker hetong(ui->comboBox_hetongChildClassify);
        ui->comboBox_industryChildClassify->addItem(QString());
        ui->comboBox_hetongChildClassify->addItem(QString());
    }
    m_tagDialog = new WigContractTag(this);
    m_tagDialog->hide();
    connect(m_tagDialog, &WigContractTag::signalTypeTag, this, &WigContractPutAway::slotTypeTag);
    ui->lineEdit_bq->installEventFilter(this);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigContractPutAway::signalFanhui);
    m_option->getHetongClassify();
    m_option->getIndustryClassify();
}

WigContractPutAway::~WigContractPutAway() = default;

bool WigContractPutAway::eventFilter(QObject *watched, QEvent *event)
{
    // The chips compose the tag line; typing into it stays possible.
    if (watched == ui->lineEdit_bq && event->type() == QEvent::MouseButtonDblClick)
        m_tagDialog->show();
    return QWidget::eventFilter(watched, event);
}

void WigContractPutAway::loadContract(const QString &id)
{
    m_option->contractInfo(id);
}

void WigContractPutAway::fillParentCombo(QComboBox *parent, QComboBox *child,
                                         const QVector<SelvardNet::ContractClassify> &list)
{
    {
        // clear() and the first addItem() can both change the current index. Unblocked, they would
        // run the index slot and refill the child combo halfway through.
        const QSignalBlocker blocker(parent);
        parent->clear();
        parent->addItem(QString());
        for (const SelvardNet::ContractClassify &classify : list)
            parent->addItem(classify.name, classify.id);
    }
    fillChildCombo(child, list, 0);
}

void WigContractPutAway::fillChildCombo(QComboBox *child, const QVector<SelvardNet::ContractClassify> &list,
                                        int index)
{
    const QSignalBlocker blocker(child);
    child->clear();
    child->addItem(QString());
    // The empty entry shifts the combo by one against the list: with three classifications, index
    // 1 reads list.at(0) and index 3 reads list.at(2). Index 0 (empty entry), -1 (no selection)
    // and anything past the list stop here with only the empty child entry.
    if (index <= 0 || index > list.size())
        return;
    for (const SelvardNet::ChildClassify &classify : list.at(index - 1).childrenClassify)
        child->addItem(classify.name, classify.id);
}

void WigContractPutAway::selectClassify(QComboBox *parent, QComboBox *child,
                                        const QVector<SelvardNet::ContractClassify> &list,
                                        const QString &childId)
{
    // A contract holds only the child's id, so the parent is looked up from it. A miss gives -1 or
    // the empty entry's 0, and both end on index 0 below.
    const int parentIndex = parent->findData(findParentClassifyId(list, childId));
    {
        // Blocked because the child combo is filled explicitly afterwards. Relying on the signal
        // would not be enough, since it stays silent when the parent index does not change.
        const QSignalBlocker blocker(parent);
        parent->setCurrentIndex(parentIndex > 0 ? parentIndex : 0);
    }
    fillChildCombo(child, list, parent->currentIndex());
    const int childIndex = childId.isEmpty() ? -1 : child->findData(childId);
    child->setCurrentIndex(childIndex > 0 ? childIndex : 0);
}

QString WigContractPutAway::findParentClassifyId(const QVector<SelvardNet::ContractClassify> &list,
                                                 const QString &childId)
{
    for (const SelvardNet::ContractClassify &classify : list) {
        for (const SelvardNet::ChildClassify &child : classify.childrenClassify) {
            if (child.id == childId)
                return classify.id;
        }
    }
    return QString();
}

void WigContractPutAway::slotGetHetongClassify(bool result, const QVector<SelvardNet::ContractClassify> &list)
{
    if (!result)
        return;
    // Kept for the index slot, which needs the children when the user picks another parent. A
    // non-empty hetongInfoId marks that details have already arrived; their selection found
    // nothing in the empty list then and is repeated now.
    hetongClassifyList = list;
    fillParentCombo(ui->comboBox_hetongClassify, ui->comboBox_hetongChildClassify, list);
    // Details read before the list keep their classification.
    if (!contract.hetongInfoId.isEmpty())
        selectClassify(ui->comboBox_hetongClassify, ui->comboBox_hetongChildClassify, list,
                       contract.hetongClassifyId);
}

void WigContractPutAway::slotGetIndustryClassify(bool result,
                                                 const QVector<SelvardNet::ContractClassify> &list)
{
    if (!result)
        return;
    industryClassifyList = list;
    fillParentCombo(ui->comboBox_industryClassify, ui->comboBox_industryChildClassify, list);
    if (!contract.hetongInfoId.isEmpty())
        selectClassify(ui->comboBox_industryClassify, ui->comboBox_industryChildClassify, list,
                       contract.industryClassifyId);
}

void WigContractPutAway::on_comboBox_industryClassify_currentIndexChanged(int index)
{
    fillChildCombo(ui->comboBox_industryChildClassify, industryClassifyList, index);
}

void WigContractPutAway::on_comboBox_hetongClassify_currentIndexChanged(int index)
{
    fillChildCombo(ui->comboBox_hetongChildClassify, hetongClassifyList, index);
}

void WigContractPutAway::slotContractInfo(bool result, const SelvardNet::ContractDetailInfo &info)
{
    if (!result)
        return;
    // Becomes the base of collectForm and the source of the status for the commit button. A failed
    // read leaves the previous contract and form as they were.
    contract = info;
    fillForm(info);
}

void WigContractPutAway::fillForm(const SelvardNet::ContractDetailInfo &info)
{
    ui->lineEdit_contractTitle->setText(info.title);
    // Before the lists have arrived both calls settle on the empty entries; the list slots select
    // again later.
    selectClassify(ui->comboBox_hetongClassify, ui->comboBox_hetongChildClassify, hetongClassifyList,
                   info.hetongClassifyId);
    selectClassify(ui->comboBox_industryClassify, ui->comboBox_industryChildClassify, industryClassifyList,
                   info.industryClassifyId);
    ui->lineEdit_industryClassify->setText(info.industryCategory);
    ui->textEdit_qlyw->setPlainText(info.descripition);
    ui->textEdit_htzys->setPlainText(info.attentionPoint);
    ui->textEdit_zzbj->setPlainText(info.backgroundNote);
    ui->textEdit_twjs->setPlainText(info.interpretation);
    ui->lineEdit_jgsm->setText(info.priceDescription);
    ui->lineEdit_bq->setText(info.tag);
    ui->spinBox_xzjg->setValue(info.sellPrice);
    if (info.status == kListingRejected)
        ui->label_red_2->setText(tr("审核不通过：") + info.auditview);
    else if (info.status == kListingListed)
        ui->label_red_2->setText(tr("审核通过：") + info.auditview);
    else
        ui->label_red_2->clear();
    // Has to come last: for a contract in review the branch above has just cleared the label, and
    // this call writes the waiting text into it.
    showStatusButtons(info.status);
}

void WigContractPutAway::showStatusButtons(int status)
{
    if (status == kListingInReview) {
        ui->pushButton_commitCheck->setText(tr("撤回"));
        ui->pushButton_Save->hide();
        ui->label_red_2->setText(tr("等待审核"));
    } else if (status == kListingListed) {
        ui->pushButton_commitCheck->setText(tr("下架"));
        ui->pushButton_Save->hide();
    } else {
        ui->pushButton_commitCheck->setText(tr("提交审核"));
        ui->pushButton_Save->show();
    }
}

bool WigContractPutAway::checkTags() const
{
    static const QRegularExpression separators(QStringLiteral("[，,]"));
    // Both the full-width and the ASCII comma separate tags. Two 8-character tags with a comma
    // pass although the line has 17 characters; a single tag of 11 fails. Spaces count, and an
    // empty piece passes.
    const QStringList tags = ui->lineEdit_bq->text().split(separators);
    for (const QString &tag : tags) {
        if (tag.length() > kListingTagMaxLength)
            return false;
    }
    return true;
}

bool WigContractPutAway::checkRequiredFields() const
{
    // Array order is the order of the checks, and only the first empty field is reported.
    const std::pair<QString, const char *> fields[] = {
        {ui->lineEdit_contractTitle->text(), "标题不能为空"},
        {ui->lineEdit_industryClassify->text(), "行业类别不能为空"},
        {ui->textEdit_qlyw->toPlainText(), "请简要概括双方权利和义务"},
        {ui->textEdit_htzys->toPlainText(), "请输入本合同个性化注意点"},
        {ui->lineEdit_bq->text(), "请输入标签"}};
    for (const auto &field : fields) {
        if (field.first.isEmpty()) {
            Global::showErrorTip(QString::fromUtf8(field.second));
            return false;
        }
    }
    return true;
}

SelvardNet::ContractDetailInfo WigContractPutAway::collectForm() const
{
    // Starting from the contract as read keeps its id and whatever else has no widget here.
    SelvardNet::ContractDetailInfo info = contract;
    info.title = ui->lineEdit_contractTitle->text();
    info.hetongClassifyId = ui->comboBox_hetongChildClassify->currentData().toString();
    info.industryClassifyId = ui->comboBox_industryChildClassify->currentData().toString();
    info.industryCategory = ui->lineEdit_industryClassify->text();
    info.descripition = ui->textEdit_qlyw->toPlainText();
    info.attentionPoint = ui->textEdit_htzys->toPlainText();
    info.backgroundNote = ui->textEdit_zzbj->toPlainText();
    info.interpretation = ui->textEdit_twjs->toPlainText();
    info.priceDescription = ui->lineEdit_jgsm->text();
    info.tag = ui->lineEdit_bq->text();
    info.sellPrice = ui->spinBox_xzjg->value();
    return info;
}

void WigContractPutAway::send(int status)
{
    SelvardNet::ContractDetailInfo info = collectForm();
    info.status = status;
    m_option->updateContractInfo(info);
    // The reply carries only success or failure, so the requested status is remembered for
    // slotUpdateContractInfo.
    lastAction = status;
}

void WigContractPutAway::on_pushButton_Save_clicked()
{
    if (!checkTags()) {
        Global::showErrorTip(tr("标签不能超过10个字符"));
        return;
    }
    if (checkRequiredFields())
        send(kListingDraft);
}

void WigContractPutAway::on_pushButton_commitCheck_clicked()
{
    if (!checkTags()) {
        Global::showErrorTip(tr("标签不能超过10个字符"));
        return;
    }
    // In review (1) goes back to draft (0) and listed (3) to taken down (4), both without the
    // required-field check. Draft, rejected and taken down go to review (1) and need the fields
    // filled.
    if (contract.status == kListingInReview)
        send(kListingDraft);
    else if (contract.status == kListingListed)
        send(kListingTakenDown);
    else if (checkRequiredFields())
        send(kListingInReview);
}

void WigContractPutAway::slotUpdateContractInfo(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("操作失败"));
        return;
    }
    emit signalUpdateContractList();
    Global::showInfoTip(tr("操作成功"));
    if (lastAction == kListingInReview) {
        showStatusButtons(kListingInReview);
    } else {
        // Reached after a save, a withdrawal and a take-down. Draft stands in for taken down here
        // because both show the same buttons; an old review remark is removed with the label text.
        showStatusButtons(kListingDraft);
        ui->label_red_2->clear();
    }
    // Set only on success, so a refused request leaves the next commit click choosing the same
    // action. After a submission the next click withdraws.
    contract.status = lastAction;
}

void WigContractPutAway::slotTypeTag(const QString &tag)
{
    ui->lineEdit_bq->setText(tag);
}
