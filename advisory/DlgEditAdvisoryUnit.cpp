/*
 * Fills, checks and posts the form of one advisory unit. A caller picks the mode before showing
 * it: setAddMode(true) empties the form, while loadAdvisoryUnit empties it and lets
 * slotGetAdvisoryUnitInfo fill it from the reply. The id in m_advisoryUnitId is empty for a new
 * unit and is posted with the fields. The industry list is fetched separately at the first show,
 * so it may arrive before or after the unit; m_industryName lets either order end in the right
 * selection. The answer to a save arrives in slotEditAdvisoryUnit, after the form has closed.
 */
#include "advisory/DlgEditAdvisoryUnit.h"
#include "ui_DlgEditAdvisoryUnit.h"

#include "advisory/AdvisoryUnitDir.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SheetDrawnRows.h"
#include "common/WidAddFile.h"
#include "common/WigAdviserStarClass.h"

#include <QEvent>
#include <QFileDialog>

DlgEditAdvisoryUnit::DlgEditAdvisoryUnit(QWidget *parent)
    : CommonDialog(QStringLiteral("顾问单位"), parent), ui(std::make_unique<Ui::DlgEditAdvisoryUnit>()),
      m_option(new AdvisoryUnitOption(this))
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox_AdvisStatus, ui->comboBox_IndustryType});
    setTitle(QStringLiteral("顾问单位"));
    m_stars = new WigAdviserStarClass(ui->frame_guwenGrade);
    ui->horizontalLayout_guwenGrade->addWidget(m_stars);
    ui->horizontalLayout_guwenGrade->addStretch();
    m_files = new WidAddFile(getAdvisoryUnitDir(), this, true);
    ui->verticalLayout_fujian->addWidget(m_files);
    connect(m_option, &AdvisoryUnitOption::signalEditAdvisoryUnit, this,
            &DlgEditAdvisoryUnit::slotEditAdvisoryUnit);
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryUnitInfo, this,
            &DlgEditAdvisoryUnit::slotGetAdvisoryUnitInfo);
    connect(m_option, &AdvisoryUnitOption::signalGetIndustry, this, &DlgEditAdvisoryUnit::slotGetIndustry);
    installEventFilter(this);
    // The label serves as the upload button; eventFilter catches the mouse release on it.
    ui->label_AdvisUploadFile->installEventFilter(this);
    // Comes last because it uses m_stars and m_files, which must exist by then.
    clearForm();
}

DlgEditAdvisoryUnit::~DlgEditAdvisoryUnit() = default;

// Only the OK button is locked, so a form that is still loading can be cancelled.
void DlgEditAdvisoryUnit::setWaiting(bool waiting)
{
    ui->pushButton_Ok->setEnabled(!waiting);
}

// Also drops the unit id, so what is saved next counts as a new unit unless a reply sets the id
// again.
void DlgEditAdvisoryUnit::clearForm()
{
    ui->lineEdit_AdvisName->clear();
    ui->lineEdit_AdvisAddr->clear();
    ui->lineEdit_AdvisContact->clear();
    ui->lineEdit_postalCode->clear();
    ui->lineEdit_AdvisPhone->clear();
    ui->lineEdit_AdvisEmail->clear();
    ui->lineEdit_AdvisWebsite->clear();
    ui->comboBox_AdvisStatus->setCurrentIndex(0);
    ui->comboBox_IndustryType->setCurrentIndex(0);
    m_stars->setStarCount(0);
    m_advisoryUnitId.clear();
    m_files->clear(true);
}

// Passing false only records the mode; fields, id and waiting state stay as they are.
void DlgEditAdvisoryUnit::setAddMode(bool add)
{
    m_addMode = add;
    if (add) {
        clearForm();
        // A unit still on its way must not fill the new one.
        m_requestedUnitId.clear();
        setWaiting(false);
    }
}

// The id is recorded before the request goes out, because slotGetAdvisoryUnitInfo compares the
// reply with it. When unit A and then unit B are asked for, A's late reply differs from B and is
// ignored. The OK button stays locked until a matching reply or setAddMode(true).
void DlgEditAdvisoryUnit::loadAdvisoryUnit(const QString &advisoryUnitId)
{
    clearForm();
    m_requestedUnitId = advisoryUnitId;
    setWaiting(true);
    m_option->getAdvisoryUnitInfo(Global::instance()->userInfo().allUserId, advisoryUnitId);
}

void DlgEditAdvisoryUnit::on_pushButton_Ok_clicked()
{
    // The name is the only field that must be filled; without it the form stays open and nothing
    // is sent.
    if (ui->lineEdit_AdvisName->text().isEmpty()) {
        MessageBox box(this);
        box.setText(QStringLiteral("请输入顾问单位名称!"), QStringLiteral("确定"));
        box.exec();
        return;
    }
    AdvisoryUnitNet::AdvisoryUnit unit;
    unit.advisoryUnitId = m_advisoryUnitId;
    unit.name = ui->lineEdit_AdvisName->text();
    unit.address = ui->lineEdit_AdvisAddr->text();
    unit.linkMan = ui->lineEdit_AdvisContact->text();
    unit.code = ui->lineEdit_postalCode->text();
    unit.phone = ui->lineEdit_AdvisPhone->text();
    unit.email = ui->lineEdit_AdvisEmail->text();
    unit.web = ui->lineEdit_AdvisWebsite->text();
    // The row number itself is the status value, so the order of the entries in the form must not
    // change: the third entry is posted as 2.
    unit.status = ui->comboBox_AdvisStatus->currentIndex();
    // The blank first entry carries no data and therefore gives an empty id.
    unit.industryId = ui->comboBox_IndustryType->currentData().toString();
    unit.level = m_stars->starCount();
    // Files travel as a difference: paths of those added and ids of those deleted.
    m_option->editAdvisoryUnit(Global::instance()->userInfo().allUserId, unit, m_files->addedFilePaths(),
                               m_files->deletedFileIds());
    close();
}

void DlgEditAdvisoryUnit::on_pushButton_cancle_clicked()
{
    close();
}

// A blank entry goes in first, so the industries start at index 1: the second one received sits at
// 2. Clearing the box loses the selection, hence the search for the name a unit reply may already
// have left.
void DlgEditAdvisoryUnit::slotGetIndustry(QVector<Network::CommonStrPair> industries)
{
    ui->comboBox_IndustryType->clear();
    ui->comboBox_IndustryType->addItem(QString());
    for (const Network::CommonStrPair &industry : industries)
        ui->comboBox_IndustryType->addItem(industry.name, industry.id);
    const int index = ui->comboBox_IndustryType->findText(m_industryName);
    if (index >= 0)
        ui->comboBox_IndustryType->setCurrentIndex(index);
}

// The id check applies only to replies from m_option; a call that comes another way fills the form
// at once.
void DlgEditAdvisoryUnit::slotGetAdvisoryUnitInfo(AdvisoryUnitNet::AdvisoryUnit unit)
{
    // Of the units asked for, only the last one fills the form.
    if (sender() == m_option && unit.advisoryUnitId != m_requestedUnitId)
        return;
    setWaiting(false);
    m_addMode = false;
    m_advisoryUnitId = unit.advisoryUnitId;
    ui->lineEdit_AdvisName->setText(unit.name);
    ui->lineEdit_AdvisAddr->setText(unit.address);
    ui->lineEdit_AdvisContact->setText(unit.linkMan);
    ui->lineEdit_postalCode->setText(unit.code);
    ui->lineEdit_AdvisPhone->setText(unit.phone);
    ui->lineEdit_AdvisEmail->setText(unit.email);
    ui->lineEdit_AdvisWebsite->setText(unit.web);
    // A status the list does not know shows, and saves, as none.
    const bool knownStatus = unit.status >= 0 && unit.status < ui->comboBox_AdvisStatus->count();
    // With three entries, both -1 and 5 select index 0.
    ui->comboBox_AdvisStatus->setCurrentIndex(knownStatus ? unit.status : 0);
    // Remembered for slotGetIndustry, as the search below finds nothing while the industries have
    // not arrived.
    m_industryName = unit.industry;
    const int industry = ui->comboBox_IndustryType->findText(unit.industry);
    if (industry >= 0)
        ui->comboBox_IndustryType->setCurrentIndex(industry);
    m_stars->setStarCount(unit.level);
    m_files->setFileList(unit.fileList, true, true);
}

// The wording depends on m_addMode, which close() does not touch. Lists are told to reload only
// after a success.
void DlgEditAdvisoryUnit::slotEditAdvisoryUnit(bool result)
{
    if (result) {
        Global::showInfoTip(m_addMode ? QStringLiteral("新增顾问单位成功")
                                      : QStringLiteral("修改顾问单位成功"));
        emit signalUpdateAdvistoryUnit();
    } else {
        Global::showErrorTip(m_addMode ? QStringLiteral("新增顾问单位失败")
                                       : QStringLiteral("修改顾问单位失败"));
    }
}

void DlgEditAdvisoryUnit::addImages()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("请选择图片"), QStringLiteral("/home"),
        QStringLiteral("Images (*.png *.xpm *.jpg)"), nullptr, QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty list and leaves the files as they were.
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

bool DlgEditAdvisoryUnit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show && !m_industryRequested) {
        // Set along with the first request, so that showing the form again does not ask once more.
        m_industryRequested = true;
        m_option->getIndustry();
    } else if (watched == ui->label_AdvisUploadFile && event->type() == QEvent::MouseButtonRelease) {
        addImages();
    }
    // Both events are passed on, so the dialog and the label still handle them as usual.
    return CommonDialog::eventFilter(watched, event);
}
