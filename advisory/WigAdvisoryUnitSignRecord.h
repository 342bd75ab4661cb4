/*
 * Declares a page that holds the id of one unit, the cards for its signing records and one form
 * for both new and existing records. The host sets the id, and replies to the requests rebuild the
 * cards.
 */
#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QWidget>

#include <memory>

class AdvisoryUnitOption;
class DlgEditSignRecord;
namespace Ui {
class WigAdvisoryUnitSignRecord;
}

// The signing records of one unit as a column of cards, with adding,
// modifying and deleting; every change reloads the list.
class WigAdvisoryUnitSignRecord final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdvisoryUnitSignRecord)

public:
    explicit WigAdvisoryUnitSignRecord(QWidget *parent);
    ~WigAdvisoryUnitSignRecord() override;

    // The cards of the previous unit stay until slotGetSignRecordList runs.
    void setAdvisoryUnitId(const QString &advisoryUnitId);

    DlgEditSignRecord *signRecordForm() const { return m_form; }

signals:
    void signalFanhui();

public slots:
    void on_pushButton_extension_clicked();
    void slotGetSignRecordList(QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord> records);
    void slotEditSignRecord(AdvisoryUnitNet::AdvisoryUnitSigningRecord record);
    // Starts a deletion by asking the user; slotdeleteSigningRecord, which differs little in name,
    // takes the service's answer to it.
    void slotDeleteSignRecord(QString id);
    void slotdeleteSigningRecord(bool result);
    void updateSignRecord();

private:
    void clearCards();

    // Ui's class is only declared here, so the destructor has to be defined in the source file.
    std::unique_ptr<Ui::WigAdvisoryUnitSignRecord> ui;
    AdvisoryUnitOption *m_option;
    DlgEditSignRecord *m_form;
    QString m_advisoryUnitId;
};
