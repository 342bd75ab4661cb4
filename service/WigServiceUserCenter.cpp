/*
 * Edits the lawyer's certificate number and photos and submits them as a set of changes. Each
 * showing empties the photo row and asks for the stored data, which slotGetLawyerLicense fills in.
 * The layout holds the photos on display, while m_deletedFileIds remembers stored ones that were
 * closed. Saving sends those ids, the paths of the newly added photos and the number, and the
 * result code decides what follows.
 */
#include "service/WigServiceUserCenter.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "service/DlgVerificationCode.h"
#include "service/WigPicItem.h"
#include "service/net/ServiceOption.h"
#include "ui_WigServiceUserCenter.h"

#include <QFileDialog>

WigServiceUserCenter::WigServiceUserCenter(QWidget *parent)
    : QWidget(parent), m_option(new ServiceOption(this)), ui(new Ui::WigServiceUserCenter)
{
    ui->setupUi(this);
    m_codeDialog = new DlgVerificationCode(this);
    m_codeDialog->hide();
    connect(m_option, &ServiceOption::signalGetLawyerLicense, this,
            &WigServiceUserCenter::slotGetLawyerLicense);
    connect(m_option, &ServiceOption::signalCheckLawyerLicense, this,
            &WigServiceUserCenter::slotCheckLawyerLicense);
}

WigServiceUserCenter::~WigServiceUserCenter()
{
    delete ui;
}

// Every showing starts again from what the service keeps: removals not yet
// saved are forgotten with the photos they removed.
void WigServiceUserCenter::showEvent(QShowEvent *event)
{
    // The old photos and pending removals go before the request, because the answer appends its
    // photos to the row.
    clearLayout(ui->horizontalLayout_zjz);
    m_deletedFileIds.clear();
    m_option->getLawyerLicense();
    QWidget::showEvent(event);
}

// Stored photos come with a file id and isLocal false, photos from disk with a path and isLocal
// true. Closing and saving depend on that flag.
void WigServiceUserCenter::addPicture(const QString &source, const QString &name, const QString &localPath,
                                      const QString &fileId, bool isLocal)
{
    auto *item = new WigPicItem(this);
    connect(item, &WigPicItem::signalPicClose, this, &WigServiceUserCenter::slotCloseZjz);
    item->setPic(source, name, localPath, fileId, isLocal);
    ui->horizontalLayout_zjz->addWidget(item);
}

void WigServiceUserCenter::slotGetLawyerLicense(bool, ServiceDefine::LawyerLicenseInfo info)
{
    ui->lineEdit_lawyerIDNum->setText(info.lawyerLicense);
    for (const ServiceDefine::LicenseFile &file : qAsConst(info.fileList))
        addPicture(file.url, file.name, file.path, file.allFileId, false);
}

void WigServiceUserCenter::on_pushButton_uploadZjz_clicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("上传证件照"), QStringLiteral("/home/"),
                                                            tr("请选择证件照 (*.png *.jpg *.bmp)"), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty list, so nothing is added. A new photo has no file id
    // yet and serves as its own source.
    for (const QString &file : files)
        addPicture(file, QString(), file, QString(), true);
}

void WigServiceUserCenter::slotCloseZjz()
{
    // The photo is found through sender(), so this slot works only when invoked by a photo's
    // signal. One no longer in the layout was already closed, and is ignored so that its id is not
    // recorded twice.
    auto *item = qobject_cast<WigPicItem *>(sender());
    if (!item || ui->horizontalLayout_zjz->indexOf(item) < 0)
        return;
    // Only a stored photo needs a removal sent to the service; a local one simply drops out of the
    // next save.
    if (!item->isLocal())
        m_deletedFileIds << item->picId();
    ui->horizontalLayout_zjz->removeWidget(item);
    item->setParent(nullptr);
    // Deletion is deferred because the item is still in the middle of emitting the signal that led
    // here.
    item->deleteLater();
}

void WigServiceUserCenter::on_pushButton_save_clicked()
{
    QVector<QString> paths;
    for (int i = 0; i < ui->horizontalLayout_zjz->count(); ++i) {
        // Layout entries without a widget, such as spacers, give null and are skipped. Stored
        // photos are not sent again.
        auto *item = qobject_cast<WigPicItem *>(ui->horizontalLayout_zjz->itemAt(i)->widget());
        if (item && item->isLocal())
            paths << item->localPath();
    }
    m_option->checkLawyerLicense(m_deletedFileIds.toVector(), paths, ui->lineEdit_lawyerIDNum->text());
}

void WigServiceUserCenter::slotCheckLawyerLicense(QString result, QString msg)
{
    // "5" and "6" open the code dialog as type 1 and 2. Pending removals are kept then, and also
    // after an error, so the next save sends them again.
    if (result == QLatin1String("5") || result == QLatin1String("6")) {
        m_codeDialog->show();
        m_codeDialog->setType(result == QLatin1String("5") ? 1 : 2);
    } else if (result == QLatin1String("1")) {
        // The removals are done: a later save must not send them again.
        m_deletedFileIds.clear();
        emit signalCertificationResult(result, msg);
    } else {
        Global::showErrorTip(msg);
    }
}
