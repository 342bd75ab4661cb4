#pragma once

#include "workrecord/net/WorkRecordNet.h"

#include <QDialog>

#include <memory>

class CaseRecord;
namespace Ui {
class WigRecordAddrEdit;
}

// The record editor's place picker: an editable list of the places the
// service remembers, headed by the record's own place. "确定" only tells the
// editor whether a place is set; the editor reads the text when it sends. A
// click outside closes it and keeps what was chosen or typed.
class WigRecordAddrEdit final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigRecordAddrEdit)

public:
    explicit WigRecordAddrEdit(QWidget *parent);
    ~WigRecordAddrEdit() override;

    QString currentPlace() const;
    // The first entry becomes place, and place the current text.
    void setCurrentPlace(const QString &place);
    QStringList places() const;

signals:
    void signalRecordAddr(bool);

public slots:
    void slotgetLawCaseRecordParameters(CaseRecordNet::RecordParametersReply reply);
    void on_pushButton_scheduleOk_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigRecordAddrEdit> ui;
    CaseRecord *m_option;
};
