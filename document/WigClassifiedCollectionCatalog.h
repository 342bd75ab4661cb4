/*
 * Shows a user's catalogues in a table whose public slots take both the user's actions and the
 * service's replies, while signalGotoWebPage tells the outside which catalogue was opened.
 */
#pragma once

#include "document/net/WebPageNet.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

class ClassifiedCollectionCatalogModel;
class QMenu;
class WebPageOption;

namespace Ui {
class WigClassifiedCollectionCatalog;
}

// The user's collection catalogues: reloaded on every showing, created with
// "新建" (the new one opens for naming at once), renamed in place, deleted
// after a confirmation, and opened by double-click.
class WigClassifiedCollectionCatalog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigClassifiedCollectionCatalog)

public:
    explicit WigClassifiedCollectionCatalog(QWidget *parent = nullptr);
    ~WigClassifiedCollectionCatalog() override;

    // Both pointers stay owned by the widget's object tree; callers must not delete them or keep
    // them beyond the widget's life.
    ClassifiedCollectionCatalogModel *model() const { return m_model; }
    QMenu *contextMenu() const { return m_menu; }

signals:
    void signalGotoWebPage(QString id);

public slots:
    void slotGetWebpageShareCatalogList(QVector<WebPageNet::WebpageShareCatalog> reply);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_pushButton_addWebPageCatalog_clicked();
    void slotAddWebpageShareCatalog(bool result, WebPageNet::WebpageShareCatalog catalog);
    void slotDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                         const QVector<int> &roles);
    void slotUpdateWebpageShareCatalog(bool result, WebPageNet::WebpageShareCatalog catalog);
    void slotEdit();
    void slotDelete();
    void slotDelWebpageShareCatalog(bool isOk);
    void slotHoverRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupTable();
    void requestCatalogList();

    // Deleted by hand in the destructor; the three objects below need no delete, as Qt's parent
    // ownership frees them: the request object and the menu hang on the widget, the model on the
    // table.
    Ui::WigClassifiedCollectionCatalog *ui;
    WebPageOption *m_option = nullptr;
    ClassifiedCollectionCatalogModel *m_model = nullptr;
    QMenu *m_menu = nullptr;
};
