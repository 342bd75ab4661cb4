/*
 * Lets the user build a tag line from chips laid out in a grid, two to a row. Adding asks for a
 * name and puts in a checked chip; closing a chip takes it out; OK joins the checked texts with
 * commas and emits them. Only the grid holds the tags, so there is no separate list to keep in
 * step.
 */
#include "marketplace/WigContractTag.h"
#include "ui_WigContractTag.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "marketplace/ChipGrid.h"
#include "marketplace/WigCheckTag.h"

namespace {

constexpr int kContractChipsPerRow = 2;
constexpr int kContractTagMaxLength = 10;

} // namespace

WigContractTag::WigContractTag(QWidget *parent)
    : CommonDialog(QStringLiteral("请选择标签"), parent), ui(std::make_unique<Ui::WigContractTag>())
{
    setObjectName(QStringLiteral("WigContractTag"));
    setupForm(*ui);
    setTitle(QStringLiteral("请选择标签"));
    ui->gridLayout_tag->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

WigContractTag::~WigContractTag() = default;

void WigContractTag::on_pushButton_addArticleTag_clicked()
{
    InputDialog input(tr("新增标签"), tr("请输入标签名称"), this);
    input.setMaxLength(kContractTagMaxLength);
    if (input.exec() != QDialog::Accepted)
        return;
    if (input.text().isEmpty()) {
        Global::showErrorTip(tr("页签名称不能为空"));
        return;
    }
    addChip(input.text());
}

void WigContractTag::addChip(const QString &text)
{
    auto *chip = new WigCheckTag(ui->widgetlawyerArticleTag, false);
    chip->setObjectName(QStringLiteral("ContractCheckTag"));
    connect(chip, &WigCheckTag::signalClose, this, &WigContractTag::slotDeleteTag);
    chip->setCheckedText(text, true);
    // A removed chip leaves its cell empty; a new chip never lands on another.
    const int cell = ChipGrid::nextFreeCell(ui->gridLayout_tag, kContractChipsPerRow);
    // Cells are numbered row by row: cell 5 gives row 5 / 2 = 2 and column 5 % 2 = 1.
    ui->gridLayout_tag->addWidget(chip, cell / kContractChipsPerRow, cell % kContractChipsPerRow,
                                  Qt::AlignLeft | Qt::AlignTop);
}

void WigContractTag::slotDeleteTag()
{
    auto *chip = qobject_cast<WigCheckTag *>(sender());
    if (!chip)
        return;
    ChipGrid::removeChip(ui->gridLayout_tag, chip);
}

void WigContractTag::on_pushButton_ok_clicked()
{
    QStringList texts;
    for (int i = 0; i < ui->gridLayout_tag->count(); ++i) {
        auto *chip = qobject_cast<WigCheckTag *>(ui->gridLayout_tag->itemAt(i)->widget());
        // Unchecked chips stay in the grid but are left out; with none checked an empty string is
        // emitted, which clears the form's tag line.
        if (chip && chip->isChecked())
            texts << chip->text();
    }
    emit signalTypeTag(texts.join(QLatin1Char(',')));
    close();
}
