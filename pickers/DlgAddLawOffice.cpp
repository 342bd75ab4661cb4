/*
 * Collects a province, a city and an office name and passes them on by signal. Showing the dialog
 * requests the provinces; the reply fills the first combo box, and a change of its text refills
 * the second with that province's cities. Filling, refilling and the final lookup of identifiers
 * share m_provinces and match entries by their displayed name.
 */
#include "pickers/DlgAddLawOffice.h"
#include "ui_DlgAddLawOffice.h"

#include "common/Global.h"
#include "common/SheetDrawnRows.h"
#include "network/net/UserNetOption.h"

#include <QEvent>

DlgAddLawOffice::DlgAddLawOffice(QWidget *parent)
    : CommonDialog(QStringLiteral("添加律所"), parent), ui(std::make_unique<Ui::DlgAddLawOffice>())
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox, ui->comboBox_2});

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalProvincelist, this, &DlgAddLawOffice::OnProvincelist);

    installEventFilter(this);
    ui->comboBox->installEventFilter(this);
    ui->comboBox_2->installEventFilter(this);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &DlgAddLawOffice::OnCurrentTextChanged);
}

// Defined here because the unique_ptr can delete the form only where its type is complete; the
// header merely declares it.
DlgAddLawOffice::~DlgAddLawOffice() = default;

void DlgAddLawOffice::showEvent(QShowEvent *event)
{
    m_userNet->provincelist();
    CommonDialog::showEvent(event);
}

bool DlgAddLawOffice::eventFilter(QObject *watched, QEvent *event)
{
    // The combo boxes keep the pointer to themselves: a move over them must
    // not reach the frame's drag handling beneath.
    if (event->type() == QEvent::MouseMove && (watched == ui->comboBox || watched == ui->comboBox_2))
        return true;
    return CommonDialog::eventFilter(watched, event);
}

void DlgAddLawOffice::OnProvincelist(QVector<UserNet::provinceInfo> provinceInfos)
{
    // The list is replaced before the combo box is filled: filling makes the
    // first province current, which looks its cities up here.
    m_provinces = provinceInfos;
    ui->comboBox->clear();
    for (const UserNet::provinceInfo &province : qAsConst(m_provinces))
        ui->comboBox->addItem(province.name);
}

void DlgAddLawOffice::OnCurrentTextChanged(const QString &text)
{
    // An empty text, as when the first box is cleared, normally matches no province; the cities
    // shown then stay until a known province becomes current.
    const UserNet::provinceInfo *province = findProvince(text);
    if (!province)
        return;
    ui->comboBox_2->clear();
    for (const UserNet::cityInfo &city : province->cityList)
        ui->comboBox_2->addItem(city.name);
}

const UserNet::provinceInfo *DlgAddLawOffice::findProvince(const QString &name) const
{
    // The pointer returned aims into m_provinces, so it must not be kept past the next
    // OnProvincelist, which replaces the list. Among equal names the first entry wins.
    for (const UserNet::provinceInfo &province : m_provinces) {
        if (province.name == name)
            return &province;
    }
    return nullptr;
}

void DlgAddLawOffice::on_pushButton_clicked()
{
    close();
}

void DlgAddLawOffice::on_pushButton_2_clicked()
{
    const QString name = ui->lineEdit->text();
    if (name.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请输入律所名称"));
        return;
    }
    // Both stay empty when no province matches, as before the first reply; the signal goes out all
    // the same.
    QString provinceId;
    QString cityId;
    if (const UserNet::provinceInfo *province = findProvince(ui->comboBox->currentText())) {
        provinceId = province->provinceId;
        // Searching only the chosen province keeps a city of the same name elsewhere from
        // supplying its identifier.
        for (const UserNet::cityInfo &city : province->cityList) {
            if (city.name == ui->comboBox_2->currentText()) {
                cityId = city.cityId;
                break;
            }
        }
    }
    emit signalAddLawOffice(provinceId, cityId, name);
    close();
}
