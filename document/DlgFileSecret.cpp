/*
 * Shows a case document's lawyers as chips in two vertical lists, those who may read it and those
 * who may not, and sends the choice to the service. setPermissions fills both lists from a
 * permission reply, and eventFilter moves a clicked chip to the other one. The layouts are the
 * only record of the choice: the OK slot reads the user ids straight from the second list, so
 * setPermissions has to run first to supply the case and document ids.
 */
#include "document/DlgFileSecret.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "contacts/WigLawerSecret.h"
#include "network/net/TextList.h"
#include "ui_DlgFileSecret.h"

#include <QEvent>

DlgFileSecret::DlgFileSecret(QWidget *parent)
    : CommonDialog(tr("查看权限设置"), parent), ui(new Ui::DlgFileSecret),
      m_caseOption(new LawCaseOption(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgFileSecret"));
    ui->verticalLayout_hasSecret->setAlignment(Qt::AlignTop);
    ui->verticalLayout_noSecret->setAlignment(Qt::AlignTop);
    updateHeights();
}

DlgFileSecret::~DlgFileSecret()
{
    delete ui;
}

QVBoxLayout *DlgFileSecret::hasSecretLayout() const
{
    return ui->verticalLayout_hasSecret;
}

QVBoxLayout *DlgFileSecret::noSecretLayout() const
{
    return ui->verticalLayout_noSecret;
}

void DlgFileSecret::setPermissions(const QString &lawCaseId, const QString &lawCaseDocId,
                                   const LawCaseNet::FilePermissionReply &reply)
{
    m_lawCaseId = lawCaseId;
    m_lawCaseDocId = lawCaseDocId;
    emptyList(ui->verticalLayout_hasSecret);
    emptyList(ui->verticalLayout_noSecret);
    for (const Network::LawyerInfo &lawyer : reply.visible)
        addChip(ui->verticalLayout_hasSecret, lawyer);
    for (const Network::LawyerInfo &lawyer : reply.invisible)
        addChip(ui->verticalLayout_noSecret, lawyer);
    updateHeights();
}

void DlgFileSecret::addChip(QVBoxLayout *layout, const Network::LawyerInfo &lawyer)
{
    auto *chip = new WigLawerSecret(this, false);
    chip->setLawyerInfo(lawyer);
    // The dialog filters the chip's events itself; without this line a click would never reach
    // eventFilter and the chip could not change lists.
    chip->installEventFilter(this);
    layout->addWidget(chip);
}

void DlgFileSecret::emptyList(QVBoxLayout *layout)
{
    // takeAt hands over the layout item but not its widget, so both are disposed of here.
    // Unparenting takes the chip off the dialog at once, while deleteLater keeps the object alive
    // until control is back in the event loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void DlgFileSecret::updateHeights()
{
    // Each chip is 50 pixels high; the lists grow with their lawyers.
    ui->scrollArea_hasSecret->setFixedHeight(50 * ui->verticalLayout_hasSecret->count() + 10);
    // Three chips give 3 * 50 + 10 = 160 pixels, an empty list 10. The count comes from the
    // layout, so this has to run after each change to the lists.
    ui->scrollArea_noSecret->setFixedHeight(50 * ui->verticalLayout_noSecret->count() + 10);
}

bool DlgFileSecret::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *chip = qobject_cast<WigLawerSecret *>(watched)) {
            const bool hasSecret = ui->verticalLayout_hasSecret->indexOf(chip) >= 0;
            QVBoxLayout *from = hasSecret ? ui->verticalLayout_hasSecret : ui->verticalLayout_noSecret;
            QVBoxLayout *to = hasSecret ? ui->verticalLayout_noSecret : ui->verticalLayout_hasSecret;
            // A chip found in neither layout also ends up with the second list as its source; this
            // check then leaves it alone instead of adding it to the first.
            if (from->indexOf(chip) >= 0) {
                from->removeWidget(chip);
                to->addWidget(chip);
                updateHeights();
            }
        }
    }
    return CommonDialog::eventFilter(watched, event);
}

void DlgFileSecret::on_pushButton__Ok_clicked()
{
    TextList userIds;
    // Only the lawyers without permission are sent; when everyone may read the document the list
    // goes out empty.
    for (int i = 0; i < ui->verticalLayout_noSecret->count(); ++i) {
        if (auto *chip = qobject_cast<WigLawerSecret *>(ui->verticalLayout_noSecret->itemAt(i)->widget()))
            userIds.append(chip->lawyerInfo().allUserId);
    }
    m_caseOption->updateLawCaseDocSecret(Global::instance()->userInfo().allUserId, m_lawCaseId,
                                         m_lawCaseDocId, userIds, QStringLiteral("lawCase"));
    close();
}

void DlgFileSecret::on_pushButton_cancle_clicked()
{
    close();
}
