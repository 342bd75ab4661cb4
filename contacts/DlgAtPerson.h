#pragma once

#include "network/net/NetworkDefine.h"

#include <QDialog>
#include <QVector>

class QTableWidget;
class WigAtPerson;

// The frameless pop-up in which the persons to mention are ticked. It has
// no OK button: leaving it (a click anywhere outside) delivers the ticked
// persons in row order and hides it.
class DlgAtPerson final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAtPerson)

public:
    // With a non-zero singleChoice ticking a row unticks every other row.
    DlgAtPerson(QWidget *parent, int singleChoice);
    ~DlgAtPerson() override;

    void setPersons(const QVector<Network::LawyerInfo> &persons);
    void setCheckedPersons(const QVector<Network::LawyerInfo> &persons);
    QTableWidget *table() const { return m_table; }
    QVector<WigAtPerson *> rows() const { return m_rows; }

signals:
    void signalPerson(QVector<Network::LawyerInfo> person);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void slotRowChecked(bool checked);

    QTableWidget *m_table = nullptr;
    QVector<WigAtPerson *> m_rows;
    bool m_singleChoice = false;
};
