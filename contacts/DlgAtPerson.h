#pragma once

#include "network/net/NetworkDefine.h"

#include <QDialog>
#include <QVector>

class QPoint;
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

    // Replaces the rows; the pop-up takes the height they need at once.
    void setPersons(const QVector<Network::LawyerInfo> &persons);
    void setCheckedPersons(const QVector<Network::LawyerInfo> &persons);
    // Shows the pop-up at topLeft (global coordinates), moved only as far as
    // the screen there needs: where the rows do not fit on it, the table
    // shows those that do and scrolls the rest.
    void showAt(const QPoint &topLeft);
    QTableWidget *table() const { return m_table; }
    QVector<WigAtPerson *> rows() const { return m_rows; }

signals:
    void signalPerson(QVector<Network::LawyerInfo> person);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void slotRowChecked(bool checked);
    // The table shows this many rows, the pop-up around it.
    void fitRows(int shownRows);
    int heightAroundTable() const;

    QTableWidget *m_table = nullptr;
    QVector<WigAtPerson *> m_rows;
    bool m_singleChoice = false;
};
