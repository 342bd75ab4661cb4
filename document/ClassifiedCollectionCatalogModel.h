#pragma once

#include "document/net/WebPageNet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

// The collection catalogues in one column: name, a picture that repeats
// every five rows, and the background of the row under the mouse. The name
// is editable; a refused rename can be undone with restoreName.
class ClassifiedCollectionCatalogModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ClassifiedCollectionCatalogModel)

public:
    explicit ClassifiedCollectionCatalogModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setCatalogList(const QVector<WebPageNet::WebpageShareCatalog> &catalogs);
    void addCatalog(const WebPageNet::WebpageShareCatalog &catalog);
    void updateCatalog(const QString &id, const WebPageNet::WebpageShareCatalog &catalog);
    WebPageNet::WebpageShareCatalog catalogAt(int row) const;
    void setHoverRow(int row);

    // Puts back the name the catalogue had before the user's edits.
    void restoreName(const QString &id);

private:
    QVector<WebPageNet::WebpageShareCatalog> m_catalogs;
    // Names as the service last confirmed them, for catalogues edited since.
    QHash<QString, QString> m_storedNames;
    int m_hoverRow = -1;
};
