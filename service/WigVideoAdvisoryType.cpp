/*
 * Builds the grid of type buttons and reads the lawyer's choice back from it. Each button's type
 * id is kept in a hash under the button itself, so the shortened caption plays no part in the
 * result. WigVideoMyCenter fills the grid from every profile reply and reads it when saving.
 */
#include "service/WigVideoAdvisoryType.h"

#include "common/ElidedText.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "ui_WigVideoAdvisoryType.h"

#include <QPushButton>

namespace {

constexpr int kVideoTypesPerRow = 4;

} // namespace

WigVideoAdvisoryType::WigVideoAdvisoryType(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigVideoAdvisoryType)
{
    ui->setupUi(this);
}

WigVideoAdvisoryType::~WigVideoAdvisoryType()
{
    delete ui;
}

void WigVideoAdvisoryType::setAdvisoryTypes(const QVector<PaidVideoDefine::videoAdvisoryType> &types,
                                            const QStringList &selectedIds)
{
    clearLayout(ui->gridLayout_2);
    // The keys are the buttons of the grid just cleared, so the hash has to be emptied along with
    // it.
    m_typeIds.clear();
    m_selectedIds = selectedIds;
    for (int i = 0; i < types.size(); ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("pushButton_adeptDomain"));
        // A long type ends in an ellipsis inside its button, whole as the
        // tip. The choice is read by the type's id.
        button->setText(elideButtonText(button, types.at(i).name, QWIDGETSIZE_MAX));
        button->setToolTip(types.at(i).name);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        // A selected id that matches none of the types gets no button, and so is not among the ids
        // read back.
        button->setChecked(selectedIds.contains(types.at(i).advisoryTypeId));
        m_typeIds.insert(button, types.at(i).advisoryTypeId);
        // The sixth type, i = 5, lands in row 1, column 1.
        ui->gridLayout_2->addWidget(button, i / kVideoTypesPerRow, i % kVideoTypesPerRow);
    }
}

QStringList WigVideoAdvisoryType::selectedTypeIds()
{
    // Built anew from the buttons on each call, so clicks made since setAdvisoryTypes count.
    m_selectedIds.clear();
    for (int i = 0; i < ui->gridLayout_2->count(); ++i) {
        auto *button = qobject_cast<QAbstractButton *>(ui->gridLayout_2->itemAt(i)->widget());
        // The cast gives null for a layout item that holds no button, such as a spacer.
        if (!button || !button->isChecked())
            continue;
        qCDebug(lcApp) << "id = " << m_typeIds.value(button);
        m_selectedIds.append(m_typeIds.value(button));
    }
    qCDebug(lcApp) << "select ids == " << m_selectedIds;
    return m_selectedIds;
}
