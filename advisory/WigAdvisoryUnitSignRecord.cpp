/*
 * Shows a unit's signing records as cards that are rebuilt from scratch for each reply.
 * setAdvisoryUnitId stores the id and requests the list, and slotGetSignRecordList clears the
 * column and adds a card per record. A card's edit signal opens the shared form, and its delete
 * signal asks the user and then sends a request. Both ways end in updateSignRecord, which loads
 * the list of the stored unit again.
 */
#include "advisory/WigAdvisoryUnitSignRecord.h"
#include "ui_WigAdvisoryUnitSignRecord.h"

#include "advisory/DlgEditSignRecord.h"
#include "advisory/WigSignRecordItem.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"

WigAdvisoryUnitSignRecord::WigAdvisoryUnitSignRecord(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigAdvisoryUnitSignRecord>()),
      m_option(new AdvisoryUnitOption(this)), m_form(new DlgEditSignRecord(this))
{
    ui->setupUi(this);
    connect(m_option, &AdvisoryUnitOption::signalGetSignRecordList, this,
            &WigAdvisoryUnitSignRecord::slotGetSignRecordList);
    connect(m_option, &AdvisoryUnitOption::signaldeleteSigningRecord, this,
            &WigAdvisoryUnitSignRecord::slotdeleteSigningRecord);
    connect(m_form, &DlgEditSignRecord::signalUpdateSignRecord, this,
            &WigAdvisoryUnitSignRecord::updateSignRecord);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigAdvisoryUnitSignRecord::signalFanhui);
}

WigAdvisoryUnitSignRecord::~WigAdvisoryUnitSignRecord() = default;

void WigAdvisoryUnitSignRecord::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    m_option->getSignRecordList(Global::instance()->userInfo().allUserId, advisoryUnitId);
}

void WigAdvisoryUnitSignRecord::on_pushButton_extension_clicked()
{
    // The form is also used for editing, so it is reset to a new record of this unit before it is
    // shown.
    m_form->newSignRecord(m_advisoryUnitId);
    m_form->show();
}

void WigAdvisoryUnitSignRecord::clearCards()
{
    QLayout *layout = ui->verticalLayout_widget;
    // takeAt(0) returns null once the layout is empty, which ends the loop, and at once when there
    // are no cards. The stretch added below the cards is an item too, but its widget() is null, so
    // only the item is deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *card = item->widget()) {
            // Takes the card off the page at once. deleteLater destroys it only when control is
            // back in the event loop, and until then old cards would stand beside the new ones.
            card->setParent(nullptr);
            card->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete the widget it
        // held.
        delete item;
    }
}

void WigAdvisoryUnitSignRecord::slotGetSignRecordList(
    QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord> records)
{
    clearCards();
    for (const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record : records) {
        auto *card = new WigSignRecordItem(this);
        connect(card, &WigSignRecordItem::signalEditSignRecord, this,
                &WigAdvisoryUnitSignRecord::slotEditSignRecord);
        connect(card, &WigSignRecordItem::signalDeleteSignRecord, this,
                &WigAdvisoryUnitSignRecord::slotDeleteSignRecord);
        card->setSignRecord(record);
        // Stretch 0 leaves the spare height to the stretch of 1 at the end. Three records make
        // four layout items, three cards and the stretch; an empty reply leaves none.
        ui->verticalLayout_widget->addWidget(card, 0, Qt::AlignTop);
    }
    // The cards stay at the top however few there are.
    if (!records.isEmpty())
        ui->verticalLayout_widget->addStretch(1);
    ui->widgetCommonEmpty->setProperty("empty", records.isEmpty());
    // The style has to be applied again for a changed "empty" property to show.
    repolishWidget(ui->widgetCommonEmpty);
}

void WigAdvisoryUnitSignRecord::slotEditSignRecord(AdvisoryUnitNet::AdvisoryUnitSigningRecord record)
{
    m_form->setSignRecord(record);
    m_form->show();
}

void WigAdvisoryUnitSignRecord::slotDeleteSignRecord(QString id)
{
    // exec() runs its own event loop, so a reply may rebuild the cards while the box is open. The
    // id is a copy of its own and stays valid even if the card that sent it is gone.
    MessageBox box;
    box.setText(MSG_CONFIRM_DELETE.arg(QStringLiteral("签约记录")), QStringLiteral("删除"));
    if (box.exec() == QDialog::Accepted)
        m_option->deleteSigningRecord(Global::instance()->userInfo().allUserId, id);
}

void WigAdvisoryUnitSignRecord::slotdeleteSigningRecord(bool result)
{
    // On failure the cards stay as they are, since the records have not changed.
    if (!result) {
        Global::showErrorTip(QStringLiteral("删除签约记录失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除签约记录成功"));
    updateSignRecord();
}

void WigAdvisoryUnitSignRecord::updateSignRecord()
{
    m_option->getSignRecordList(Global::instance()->userInfo().allUserId, m_advisoryUnitId);
}
