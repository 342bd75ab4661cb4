#pragma once

#include "network/net/RemindInfo.h"

#include <QPixmap>
#include <QRect>
#include <QVector>
#include <QWidget>

class WigRemind;

namespace Ui {
class WigRemindManger;
}

// The reminders of a record: an add line and a table of reminder rows in a
// fixed number of columns (1 or 2), filled row by row. It checks nothing and
// never talks to the service; the owner loads and collects the reminders.
class WigRemindManger final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigRemindManger)

public:
    WigRemindManger(QWidget *parent, int columnCount);
    ~WigRemindManger() override;

    // Table order: rows from the top, columns from the left.
    QVector<RemindInfo> reminds();
    void setReminds(const QVector<RemindInfo> &reminds);
    void clear();
    // The add line as a picture for the first-run guide, and where it lies.
    QPixmap grabNewGuidFrame(QRect &geometry);

    int placedCount() const { return m_placed; }

public slots:
    void on_pushButton_addRemind_clicked();
    void slotDeleteRemind();

private:
    QVector<WigRemind *> rows() const;
    WigRemind *createRow();

    Ui::WigRemindManger *ui;
    const int m_columnCount;
    int m_placed = 0;
    const int m_baseHeight;
};
