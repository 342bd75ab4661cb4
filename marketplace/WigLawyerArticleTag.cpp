/*
 * Lets the user pick one type and several tags, and emits the choice as a type id, a type name and
 * a comma-separated list of tag names. The first showing asks for the types; their reply selects
 * the preset type, and that selection asks for its tags, which become chips in a grid.
 * setTypeTag() supplies the preset and the names to check, which placeChip() looks up for each
 * chip. Adding and deleting tags go through the same option object, whose replies end in slots
 * here.
 */
#include "marketplace/WigLawyerArticleTag.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "marketplace/ChipGrid.h"
#include "marketplace/WigCheckTag.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "ui_WigLawyerArticleTag.h"

#include <QEvent>
#include <QSignalBlocker>

WigLawyerArticleTag::WigLawyerArticleTag(QWidget *parent)
    : CommonDialog(QStringLiteral("请选择标签"), parent), ui(std::make_unique<Ui::WigLawyerArticleTag>()),
      m_option(new LawyerArticleOption(this))
{
    setObjectName(QStringLiteral("WigLawyerArticleTag"));
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_type});
    setTitle(QStringLiteral("请选择标签"));
    // The chips gather at the top left, whatever room the dialog leaves.
    ui->gridLayout_tag->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_option, &LawyerArticleOption::signalGetAdvisoryType, this,
            &WigLawyerArticleTag::slotGetAdvisoryType);
    connect(m_option, &LawyerArticleOption::signalGetServiceTag, this,
            &WigLawyerArticleTag::slotGetServiceTag);
    connect(m_option, &LawyerArticleOption::signalDelServiceTag, this,
            &WigLawyerArticleTag::slotDelServiceTag);
    connect(m_option, &LawyerArticleOption::signalAddServiceTag, this,
            &WigLawyerArticleTag::slotAddServiceTag);
    installEventFilter(this);
}

WigLawyerArticleTag::~WigLawyerArticleTag() = default;

void WigLawyerArticleTag::setTypeTag(const QString &typeId, const QString &tagNames)
{
    // Before the types have arrived the combo box has no entry to find. The id is therefore kept
    // in m_presetTypeId, and slotGetAdvisoryType() selects it once the entries exist.
    const int index =
        ui->comboBox_type->findData(typeId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->comboBox_type->setCurrentIndex(index);
    m_presetTypeId = typeId;
    m_checkedNames = tagNames.split(QLatin1Char(','));
}

bool WigLawyerArticleTag::eventFilter(QObject *watched, QEvent *event)
{
    // A failed load is tried again at the next showing.
    if (watched == this && event->type() == QEvent::Show && !m_typesLoaded && !m_typesRequested) {
        // Set until the reply comes, so that hiding and showing the dialog meanwhile does not send
        // a second request, whose reply would add the types to the combo box twice.
        m_typesRequested = true;
        m_option->getAdvisoryType();
    }
    return CommonDialog::eventFilter(watched, event);
}

void WigLawyerArticleTag::slotGetAdvisoryType(bool result, const QVector<Network::CommonStrPair> &types)
{
    // Cleared on failure too, while m_typesLoaded stays false; together they let the next show
    // event ask again.
    m_typesRequested = false;
    if (!result)
        return;
    m_typesLoaded = true;
    QComboBox *combo = ui->comboBox_type;
    {
        // The first item added to an empty combo box becomes current and signals a change.
        // Unblocked, that would ask for the tags of entry 0 before the preset is looked up.
        const QSignalBlocker blocker(combo);
        for (const Network::CommonStrPair &type : types)
            combo->addItem(QIcon(), type.name, type.id);
    }
    if (combo->count() == 0)
        return;
    const int preset =
        combo->findData(m_presetTypeId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With the preset at entry 2, the current index moves from 0 to 2 and the change slot asks for
    // the tags. With no preset found, entry 0 is wanted and already current, so no change is
    // signalled and the request is made directly.
    const int wanted = preset >= 0 ? preset : 0;
    // The tags of the entry made current are asked for once: by the change,
    // or here when the entry already was current.
    if (wanted != combo->currentIndex())
        combo->setCurrentIndex(wanted);
    else
        m_option->getServiceTag(combo->itemData(wanted).toString());
}

void WigLawyerArticleTag::on_comboBox_type_currentIndexChanged(int index)
{
    // The index is -1 when the combo box has no current entry, and there is no type to ask for.
    if (index >= 0)
        m_option->getServiceTag(ui->comboBox_type->itemData(index).toString());
}

void WigLawyerArticleTag::slotGetServiceTag(bool result, const QVector<Network::CommonStrPair> &systemList,
                                            const QVector<Network::CommonStrPair> &userDefinedList)
{
    // The old chips go even when the load failed, so tags of the previous type never stand under
    // the new one.
    clearLayout(ui->gridLayout_tag);
    if (!result)
        return;
    // One count runs through both lists: after 4 system tags, the first user-defined tag gets
    // index 4 and follows directly.
    int index = 0;
    for (const Network::CommonStrPair &tag : systemList)
        placeChip(tag, false, index++);
    for (const Network::CommonStrPair &tag : userDefinedList)
        placeChip(tag, true, index++);
}

void WigLawyerArticleTag::placeChip(const Network::CommonStrPair &tag, bool removable, int index)
{
    auto *chip = new WigCheckTag(this, !removable);
    if (removable)
        connect(chip, &WigCheckTag::signalClose, this, &WigLawyerArticleTag::slotDeleteTag);
    // With three chips a row, index 4 gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle cell of
    // the second row.
    ui->gridLayout_tag->addWidget(chip, index / m_chipsPerRow, index % m_chipsPerRow,
                                  Qt::AlignLeft | Qt::AlignTop);
    chip->setTag(tag, m_checkedNames.contains(tag.name));
}

void WigLawyerArticleTag::slotDeleteTag()
{
    auto *chip = qobject_cast<WigCheckTag *>(sender());
    if (!chip)
        return;
    // The id is read before the chip is taken out of the grid.
    m_option->delServiceTag(chip->tagId());
    // The cell stays empty; the other chips keep their places.
    ChipGrid::removeChip(ui->gridLayout_tag, chip);
}

void WigLawyerArticleTag::slotDelServiceTag(bool result, const QString &)
{
    if (result)
        Global::showInfoTip(QStringLiteral("删除标签成功"));
    else
        Global::showErrorTip(QStringLiteral("删除标签失败"));
}

void WigLawyerArticleTag::on_pushButton_addArticleTag_clicked()
{
    InputDialog input(QStringLiteral("新增标签"), QStringLiteral("请输入标签名称"), this);
    input.setMaxLength(4);
    if (input.exec() == QDialog::Accepted)
        m_option->addServiceTag(input.text(), ui->comboBox_type->currentData().toString());
}

void WigLawyerArticleTag::slotAddServiceTag(bool result, const Network::CommonStrPair &tag)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("新增页签失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("新增页签成功"));
    // nextFreeCell() must be given the same row width that placeChip() divides by, or the index
    // would lead to a different cell.
    placeChip(tag, true, ChipGrid::nextFreeCell(ui->gridLayout_tag, m_chipsPerRow));
}

void WigLawyerArticleTag::on_pushButton_ok_clicked()
{
    QStringList names;
    for (int i = 0; i < ui->gridLayout_tag->count(); ++i) {
        auto *chip = qobject_cast<WigCheckTag *>(ui->gridLayout_tag->itemAt(i)->widget());
        // Layout items that are not chips give a null cast and are skipped. The names are joined
        // with the comma at which setTypeTag() splits them.
        if (chip && chip->isChecked())
            names << chip->tagName();
    }
    emit signalTypeTag(ui->comboBox_type->currentData().toString(), ui->comboBox_type->currentText(),
                       names.join(QLatin1Char(',')));
    close();
}
