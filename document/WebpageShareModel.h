#pragma once

#include "document/net/WebPageNet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

// The saved web pages of one catalogue: title (editable), address and date
// of saving, with the background of the row under the mouse. A refused
// rename can be undone with restoreTitle.
class WebpageShareModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(WebpageShareModel)

public:
    explicit WebpageShareModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setShareList(const QVector<WebPageNet::WebpageShare> &shares);
    // Appends a page of rows; the rows already shown stay as they are.
    void appendShareList(const QVector<WebPageNet::WebpageShare> &shares);
    void updateShare(const QString &id, const WebPageNet::WebpageShare &share);
    WebPageNet::WebpageShare shareAt(int row) const;
    void setHoverRow(int row);

    // Puts back the title the web page had before the user's edits.
    void restoreTitle(const QString &id);

private:
    QVector<WebPageNet::WebpageShare> m_shares;
    // Titles as the service last confirmed them, for web pages edited since.
    QHash<QString, QString> m_storedTitles;
    int m_hoverRow = -1;
};
