/*
 * Declares a card that displays the record given to it and reports its two buttons as signals; it
 * sends no requests, so the host does the editing and deleting.
 */
#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QWidget>

#include <memory>

class WidAddFile;
namespace Ui {
class WigSignRecordItem;
}

// One signing record as a card: period, fee, files and remarks, with edit
// and delete buttons.
class WigSignRecordItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSignRecordItem)

public:
    explicit WigSignRecordItem(QWidget *parent);
    ~WigSignRecordItem() override;

    void setSignRecord(const AdvisoryUnitNet::AdvisoryUnitSigningRecord &record);

    // The widget belongs to the card as its Qt child; callers must not delete it.
    WidAddFile *files() const { return m_files; }

signals:
    void signalEditSignRecord(AdvisoryUnitNet::AdvisoryUnitSigningRecord record);
    void signalDeleteSignRecord(QString id);

public slots:
    void on_pushButton_modifySignReocrd_clicked();
    void on_pushButton_deletetSignRecord_clicked();

private:
    std::unique_ptr<Ui::WigSignRecordItem> ui;
    WidAddFile *m_files;
    // Filled by setSignRecord. Before that call the signals would carry a default record and an
    // empty id.
    AdvisoryUnitNet::AdvisoryUnitSigningRecord m_record;
};
