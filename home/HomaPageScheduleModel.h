#pragma once

#include "home/net/MessageNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The entries of one day of the dashboard's schedule: start time with the
// finished check box, content, number of reminders.
class HomaPageScheduleModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(HomaPageScheduleModel)

public:
    explicit HomaPageScheduleModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Ticking column 0 flips the row's finish state and reports it; nothing
    // else is editable.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void clear();
    void setAgendaList(const QVector<MessageNet::HomePageAgendaInfo> &rows);
    // A default record for a row the model does not have.
    MessageNet::HomePageAgendaInfo itemAt(int row) const;
    void setHoverRow(int row);

signals:
    void signalUpdateAgendaFinishStatus(QString id, int finished);

private:
    QVector<MessageNet::HomePageAgendaInfo> m_rows;
    int m_hoverRow = -1;
};
