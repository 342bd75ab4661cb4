/*
 * Shows one unit's fields and files and passes the same record on to an edit form.
 * setAdvisoryUnitId stores the id and sends a request; the reply comes back through m_option's
 * signal into slotGetAdvisoryUnitInfo, which keeps the record in m_unit and fills the labels. The
 * edit form is filled from m_unit, and its update signal repeats the request for the stored id, so
 * saved changes reach the labels by way of a fresh reply and not from the form.
 */
#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "ui_WigAdvisoryUnitBaseInfo.h"

#include "advisory/DlgEditAdvisoryUnit.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "workrecord/WorkRecordDir.h"

WigAdvisoryUnitBaseInfo::WigAdvisoryUnitBaseInfo(QWidget *parent, bool modifiable)
    : QWidget(parent), ui(std::make_unique<Ui::WigAdvisoryUnitBaseInfo>()),
      m_option(new AdvisoryUnitOption(this))
{
    ui->setupUi(this);
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryUnitInfo, this,
            &WigAdvisoryUnitBaseInfo::slotGetAdvisoryUnitInfo);
    ui->pushButton_modofyUnitInfo->setVisible(modifiable);
    // Nothing to modify until the unit has arrived.
    ui->pushButton_modofyUnitInfo->setEnabled(false);
    m_files = new WidAddFile(getWorkRecordDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files, 1);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigAdvisoryUnitBaseInfo::signalFanhui);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
WigAdvisoryUnitBaseInfo::~WigAdvisoryUnitBaseInfo() = default;

void WigAdvisoryUnitBaseInfo::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    // Stored before the request goes out, since the reply is matched against this id.
    m_advisoryUnitId = advisoryUnitId;
    ui->pushButton_modofyUnitInfo->setEnabled(false);
    m_option->getAdvisoryUnitInfo(Global::instance()->userInfo().allUserId, advisoryUnitId);
}

void WigAdvisoryUnitBaseInfo::slotGetAdvisoryUnitInfo(AdvisoryUnitNet::AdvisoryUnit info)
{
    // A unit asked for before the last setAdvisoryUnitId is not shown.
    if (info.advisoryUnitId != m_advisoryUnitId && !info.advisoryUnitId.isEmpty())
        return;
    // With A and then B asked for, a reply for A has been dropped by now and one for B gets here.
    // A record with an empty id gets here too: it overwrites the labels, and the last line leaves
    // the modify button disabled.
    m_unit = info;
    ui->label_advsUnitName->setText(info.name);
    ui->label_advsUnitStatus->setText(info.statusStr);
    ui->label_advsUnitLevel->setText(QStringLiteral("%1星").arg(info.level));
    ui->label_advsUnitType->setText(info.industry);
    ui->label_advsUnitContact->setText(info.linkMan);
    ui->label_advsUnitCode->setText(info.code);
    ui->label_advsUnitAddr->setText(info.address);
    ui->label_advsUnitEmail->setText(info.email);
    ui->label_advsUnitPhone->setText(info.phone);
    ui->label_advsUnitWeb->setText(info.web);
    m_files->setFileList(info.fileList, true, false);
    ui->pushButton_modofyUnitInfo->setEnabled(!info.advisoryUnitId.isEmpty());
}

void WigAdvisoryUnitBaseInfo::on_pushButton_modofyUnitInfo_clicked()
{
    // The form is built on the first click and then reused, so its signal is connected once;
    // connecting on each click would send one more reload per earlier click.
    if (!m_unitForm) {
        m_unitForm = new DlgEditAdvisoryUnit(this);
        connect(m_unitForm, &DlgEditAdvisoryUnit::signalUpdateAdvistoryUnit, this,
                &WigAdvisoryUnitBaseInfo::slotUpdateAdvistoryUnit);
    }
    m_unitForm->slotGetAdvisoryUnitInfo(m_unit);
    m_unitForm->show();
    emit signalModifyAdvisUnitInfo(m_unit);
}

void WigAdvisoryUnitBaseInfo::slotUpdateAdvistoryUnit()
{
    // The id is unchanged, so the reply passes the check in slotGetAdvisoryUnitInfo.
    m_option->getAdvisoryUnitInfo(Global::instance()->userInfo().allUserId, m_advisoryUnitId);
}
