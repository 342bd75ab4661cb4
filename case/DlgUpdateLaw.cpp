/*
 * Turns the case members into a list of tickable chips and reads the ticked ones back when the
 * choice is confirmed. The chips hold both the ticks and the member records, so setData must have
 * filled the list before a confirmation can report anyone.
 */
#include "case/DlgUpdateLaw.h"

#include "common/Global.h"
#include "contacts/WigHeadShow.h"
#include "ui_DlgUpdateLaw.h"

#include <algorithm>

DlgUpdateLaw::DlgUpdateLaw(QWidget *parent)
    : CommonDialog(QStringLiteral("承办人员"), parent), ui(new Ui::DlgUpdateLaw)
{
    setupForm(*ui);
    ui->listWidget->setSpacing(5);
}

DlgUpdateLaw::~DlgUpdateLaw()
{
    delete ui;
}

void DlgUpdateLaw::setData(const QVector<Network::LawyerInfo> &members,
                           const QVector<Network::LawyerInfo> &checked)
{
    ui->listWidget->clear(); // deletes the chips with their items
    const QString self = Global::instance()->userInfo().allUserId;
    for (const Network::LawyerInfo &member : members) {
        // Matched by id, so a namesake of the user still gets a chip.
        if (member.allUserId == self)
            continue;
        auto *chip = new WigHeadShow(this);
        chip->setDeleteMode(false);
        // Only ids are compared. Someone in checked who is not among the members gets no chip and
        // so drops out of the result.
        const bool ticked = std::any_of(checked.begin(), checked.end(), [&](const Network::LawyerInfo &c) {
            return c.allUserId == member.allUserId;
        });
        chip->setChecked(ticked);
        chip->setLawyerInfo(member);
        auto *item = new QListWidgetItem(ui->listWidget);
        item->setSizeHint(chip->sizeHint());
        ui->listWidget->setItemWidget(item, chip);
    }
}

void DlgUpdateLaw::on_pushButton_OK_clicked()
{
    QVector<Network::LawyerInfo> picked;
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        auto *chip = qobject_cast<WigHeadShow *>(ui->listWidget->itemWidget(ui->listWidget->item(row)));
        if (chip && chip->isChecked())
            picked.append(chip->lawyerInfo());
    }
    // Sent with an empty list too when nothing is ticked.
    emit signalCheckedMember(picked);
    close();
}
