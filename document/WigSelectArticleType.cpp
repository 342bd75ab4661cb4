/*
 * Offers one main type and its child types for choosing and reports the chosen ids. setTypeInfo
 * builds the check boxes and stores each id on its box as a property; checkedTypeIds walks the
 * same grid to read them back. setTypeInfo adds boxes without removing earlier ones, so a widget
 * takes it once.
 */
#include "document/WigSelectArticleType.h"

#include "ui_WigSelectArticleType.h"

#include "common/UiUtils.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace {

const char kTypeIdProperty[] = "legalDatabaseTypeId";
constexpr int kPerRow = 3;

} // namespace

WigSelectArticleType::WigSelectArticleType(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigSelectArticleType>())
{
    ui->setupUi(this);
}

WigSelectArticleType::~WigSelectArticleType() = default;

void WigSelectArticleType::setTypeInfo(const LegalDatabaseNet::LegalDatabaseTypeInfo &info,
                                       const QStringList &checkedIds)
{
    m_info = info;
    ui->radioButton_mainType->setText(info.name);
    ui->radioButton_mainType->setChecked(checkedIds.contains(info.legalDatabaseTypeId));
    for (int i = 0; i < info.typeList.size(); ++i) {
        const LegalDatabaseNet::LegalDatabaseSubTypeInfo &child = info.typeList.at(i);
        auto *box = new QCheckBox(this);
        box->setProperty(kTypeIdProperty, child.legalDatabaseTypeId);
        box->setCursor(Qt::PointingHandCursor);
        box->setToolTip(child.name);
        box->setFixedWidth(scaleByDpi(120));
        // The text gets 100 of the box's 120 units, which leaves room for the check mark; the tool
        // tip has the whole name.
        box->setText(elideText(child.name, box->font(), scaleByDpi(100)));
        box->setChecked(checkedIds.contains(child.legalDatabaseTypeId));
        auto *cell = new QHBoxLayout;
        cell->addWidget(box);
        cell->addStretch();
        // Fills row by row: the fifth child, i = 4, lands in row 1, column 1.
        ui->gridLayout->addLayout(cell, i / kPerRow, i % kPerRow);
    }
}

QStringList WigSelectArticleType::checkedTypeIds() const
{
    QStringList ids;
    for (int row = 0; row < ui->gridLayout->rowCount(); ++row) {
        for (int column = 0; column < ui->gridLayout->columnCount(); ++column) {
            QLayoutItem *cell = ui->gridLayout->itemAtPosition(row, column);
            // Each box sits in a layout of its own, so it has to be reached through the cell. With
            // four children two cells of the second row are empty and give null here.
            QLayout *layout = cell ? cell->layout() : nullptr;
            QLayoutItem *first = layout && layout->count() > 0 ? layout->itemAt(0) : nullptr;
            auto *box = first ? qobject_cast<QCheckBox *>(first->widget()) : nullptr;
            if (box && box->isChecked())
                ids << box->property(kTypeIdProperty).toString();
        }
    }
    if (ui->radioButton_mainType->isChecked())
        ids << m_info.legalDatabaseTypeId;
    return ids;
}

QRadioButton *WigSelectArticleType::mainTypeButton() const
{
    return ui->radioButton_mainType;
}

void WigSelectArticleType::on_radioButton_mainType_clicked()
{
    // Qt sends clicked for user clicks and not for setChecked, so unchecking this button from code
    // doesn't come back here; a click that unchecks it emits nothing.
    if (ui->radioButton_mainType->isChecked())
        emit SigChecked();
}
