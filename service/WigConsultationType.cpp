/*
 * Shows the consultation types as checkable tiles and saves which of them are pushed. Each showing
 * requests the types, and the answer rebuilds the tiles, checked according to the ids that
 * setPushTypes() stored. Saving reads the tiles and the radio buttons directly, so no other copy
 * of the user's choice has to be kept in step.
 */
#include "service/WigConsultationType.h"

#include "common/ElidedText.h"
#include "common/Global.h"
#include "service/net/ServiceOption.h"
#include "ui_WigConsultationType.h"

#include <QPushButton>

namespace {

// Tiles carry this object name, and on_pushButton_clicked() uses it to tell them from other
// widgets in the grid.
const QString kTypeTileName = QStringLiteral("pushButton_adeptDomain");
constexpr int kTilesPerRow = 4;

} // namespace

WigConsultationType::WigConsultationType(QWidget *parent)
    : QWidget(parent), m_option(new ServiceOption(this)), ui(new Ui::WigConsultationType)
{
    ui->setupUi(this);
    ui->gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_option, &ServiceOption::signalGetAdvisoryType, this, &WigConsultationType::OnGetAdvisoryType);
    connect(m_option, &ServiceOption::signalUpdateLawyerPushAdvisoryType, this,
            &WigConsultationType::OnUpdateLawyerPushAdvisoryType);
}

WigConsultationType::~WigConsultationType()
{
    delete ui;
}

// The answer to this request replaces every tile, so toggles made before it arrives are lost.
void WigConsultationType::showEvent(QShowEvent *event)
{
    m_option->getAdvisoryType();
    QWidget::showEvent(event);
}

// Tiles already built keep their state. setChecked() emits no clicked signal, so the radio
// buttons' click handlers don't run here and can't overwrite the tiles.
void WigConsultationType::setPushTypes(int kind, const QString &typeIds)
{
    m_chosenIds = typeIds;
    if (kind != 0)
        ui->radioButton->setChecked(true);
    else
        ui->radioButton_2->setChecked(true);
}

void WigConsultationType::OnGetAdvisoryType(QVector<ServiceDefine::AdvisoryType> vec)
{
    // keys() is a separate list, so the map can be cleared afterwards. Each tile leaves the grid
    // and its parent at once, while deleteLater() postpones the deletion until control is back in
    // the event loop.
    for (QPushButton *tile : m_tiles.keys()) {
        ui->gridLayout->removeWidget(tile);
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    m_tiles.clear();
    // The chosen ids are whole items of the list: "11,12" chooses neither 1 nor 2.
    const QStringList chosen = m_chosenIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < vec.size(); ++i) {
        auto *tile = new QPushButton(this);
        tile->setObjectName(kTypeTileName);
        // A long type ends in an ellipsis inside its tile, whole as the tip;
        // the choice is read by the tile's id.
        tile->setText(elideButtonText(tile, vec.at(i).name, QWIDGETSIZE_MAX));
        tile->setToolTip(vec.at(i).name);
        tile->setCheckable(true);
        tile->setCursor(Qt::PointingHandCursor);
        m_tiles.insert(tile, vec.at(i).id);
        tile->setChecked(chosen.contains(vec.at(i).id));
        connect(tile, &QPushButton::clicked, this, &WigConsultationType::OnButClicked);
        // With four tiles per row, index 5 lands in row 1, column 1, both counted from 0.
        ui->gridLayout->addWidget(tile, i / kTilesPerRow, i % kTilesPerRow);
    }
}

void WigConsultationType::OnButClicked() {}

void WigConsultationType::checkAllTiles(bool checked)
{
    for (QPushButton *tile : m_tiles.keys())
        tile->setChecked(checked);
}

// Choosing single types starts from an empty selection; the other radio button, for all types,
// checks every tile.
void WigConsultationType::on_radioButton_clicked()
{
    checkAllTiles(false);
}

void WigConsultationType::on_radioButton_2_clicked()
{
    checkAllTiles(true);
}

// Walks the grid instead of m_tiles, because the map is sorted by pointer and its order means
// nothing. Checked tiles with the ids 3 and 11 are sent as "3,11", and no checked tile gives an
// empty string. The ids go out with kind 0 as well.
void WigConsultationType::on_pushButton_clicked()
{
    QStringList ids;
    for (int i = 0; i < ui->gridLayout->count(); ++i) {
        auto *tile = qobject_cast<QPushButton *>(ui->gridLayout->itemAt(i)->widget());
        if (tile && tile->objectName() == kTypeTileName && tile->isChecked())
            ids << m_tiles.value(tile);
    }
    m_option->updateLawyerPushAdvisoryType(Global::instance()->userInfo().bindAllUserId,
                                           ui->radioButton->isChecked() ? 1 : 0, ids.join(QLatin1Char(',')));
}

void WigConsultationType::OnUpdateLawyerPushAdvisoryType(bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("保存成功"));
    else
        Global::showErrorTip(QStringLiteral("保存失败"));
}
