#include "marketplace/WigLawyerAdvisoryType.h"
#include "ui_WigLawyerAdvisoryType.h"

#include "common/Global.h"
#include "marketplace/net/SelvardOption.h"

#include <QPushButton>

namespace {
constexpr int kExpertiseColumns = 4;
constexpr int kMostExpertise = 4;
} // namespace

WigLawyerAdvisoryType::WigLawyerAdvisoryType(QWidget *parent, bool standalone)
    : QWidget(parent), ui(std::make_unique<Ui::WigLawyerAdvisoryType>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    ui->pushButton_saveAdvisoryType->setVisible(standalone);
    connect(m_option, &SelvardOption::signalUpdateLawyerAdvisoryType, this,
            &WigLawyerAdvisoryType::slotUpdateLawyerAdvisoryType);
}

WigLawyerAdvisoryType::~WigLawyerAdvisoryType() = default;

QStringList WigLawyerAdvisoryType::selectedTypeIds() const
{
    QStringList ids;
    for (const QPushButton *button : m_buttons) {
        if (button->isChecked())
            ids << button->whatsThis();
    }
    return ids;
}

void WigLawyerAdvisoryType::setAdvisoryTypes(const QStringList &selectedIds,
                                             const QVector<Network::CommonStrPair> &types)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const Network::CommonStrPair &type : types) {
        auto *button = new QPushButton(type.name, this);
        button->setObjectName(QStringLiteral("pushButton_adeptDomain"));
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setWhatsThis(type.id);
        button->setChecked(selectedIds.contains(type.id));
        connect(button, &QPushButton::clicked, this, [this, button] { slotTypeClicked(button); });
        const int index = m_buttons.size();
        ui->gridLayout_types->addWidget(button, index / kExpertiseColumns, index % kExpertiseColumns);
        m_buttons << button;
    }
}

void WigLawyerAdvisoryType::slotTypeClicked(QPushButton *button)
{
    if (button->isChecked() && selectedTypeIds().size() > kMostExpertise) {
        button->setChecked(false);
        Global::showErrorTip(QStringLiteral("最多允许选择4个"));
    }
}

void WigLawyerAdvisoryType::on_pushButton_saveAdvisoryType_clicked()
{
    m_option->updateLawyerAdvisoryType(selectedTypeIds());
}

void WigLawyerAdvisoryType::slotUpdateLawyerAdvisoryType(bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("保存成功"));
    else
        Global::showErrorTip(QStringLiteral("保存失败"));
}
