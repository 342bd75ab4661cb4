#include "marketplace/WigLawyerAdvisoryType.h"
#include "ui_WigLawyerAdvisoryType.h"

#include "common/ElidedText.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "marketplace/net/SelvardOption.h"

#include <QPushButton>

namespace {
constexpr int kExpertiseColumns = 4;
constexpr int kMostExpertise = 4;
// The widest a type's button grows, in pixels at 96 dpi: four fit the picker.
constexpr int kMostTypeWidth = 120;
} // namespace

WigLawyerAdvisoryType::WigLawyerAdvisoryType(QWidget *parent, bool showSave)
    : QWidget(parent), ui(std::make_unique<Ui::WigLawyerAdvisoryType>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    ui->pushButton_save->setVisible(showSave);
    connect(m_option, &SelvardOption::signalGetLawyerAdvisoryType, this,
            &WigLawyerAdvisoryType::slotGetLawyerAdvisoryType);
    connect(m_option, &SelvardOption::signalUpdateLawyerAdvisoryType, this,
            &WigLawyerAdvisoryType::slotUpdateLawyerAdvisoryType);
}

WigLawyerAdvisoryType::~WigLawyerAdvisoryType() = default;

void WigLawyerAdvisoryType::requestAdvisoryTypes()
{
    m_option->getLawyerAdvisoryType();
}

QVector<QPushButton *> WigLawyerAdvisoryType::typeButtons() const
{
    // The grid holds the buttons in the order of the types.
    QVector<QPushButton *> buttons;
    for (int i = 0; i < ui->gridLayout->count(); ++i) {
        if (auto *button = qobject_cast<QPushButton *>(ui->gridLayout->itemAt(i)->widget()))
            buttons << button;
    }
    return buttons;
}

QStringList WigLawyerAdvisoryType::checkedTypeIds() const
{
    QStringList ids;
    for (const QPushButton *button : typeButtons()) {
        if (button->isChecked())
            ids << button->whatsThis();
    }
    return ids;
}

void WigLawyerAdvisoryType::setAdvisoryTypes(const QStringList &checkedIds,
                                             const QVector<Network::CommonStrPair> &types)
{
    while (QLayoutItem *item = ui->gridLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    int index = 0;
    for (const Network::CommonStrPair &type : types) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("pushButton_adeptDomain"));
        // A long type would widen its column past the picker: it ends in an
        // ellipsis, whole as the tip. The choice is read by the type's id.
        button->setText(elideButtonText(button, type.name, scaleByDpi(kMostTypeWidth)));
        button->setToolTip(type.name);
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setWhatsThis(type.id);
        button->setChecked(checkedIds.contains(type.id));
        connect(button, &QPushButton::clicked, this, &WigLawyerAdvisoryType::slotButtonClicked);
        ui->gridLayout->addWidget(button, index / kExpertiseColumns, index % kExpertiseColumns);
        ++index;
    }
}

void WigLawyerAdvisoryType::slotGetLawyerAdvisoryType(bool result, const QStringList &ids,
                                                      const QVector<Network::CommonStrPair> &list)
{
    if (result)
        setAdvisoryTypes(ids, list);
}

void WigLawyerAdvisoryType::slotButtonClicked()
{
    // The limit binds clicks only: a stored choice of more stays as loaded
    // until the lawyer brings it down to four.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || checkedTypeIds().size() <= kMostExpertise)
        return;
    button->setChecked(false);
    Global::showErrorTip(QStringLiteral("最多允许选择4个"));
}

void WigLawyerAdvisoryType::on_pushButton_save_clicked()
{
    m_option->updateLawyerAdvisoryType(checkedTypeIds());
}

void WigLawyerAdvisoryType::slotUpdateLawyerAdvisoryType(bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("更新成功"));
    else
        Global::showErrorTip(QStringLiteral("更新失败"));
}
