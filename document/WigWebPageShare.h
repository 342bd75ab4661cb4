#pragma once

#include "document/net/WebPageNet.h"

#include <QModelIndex>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QAction;
class QMenu;
class ListPager;
class WebPageOption;
class WebpageShareModel;

namespace Ui {
class WigWebPageShare;
}

// The saved web pages of one collection catalogue, 20 to a page as the user
// scrolls, filtered by title. Pages are opened in the system browser,
// renamed in place, cut or copied and pasted into the catalogue shown (one
// instance serves every catalogue, so the clipboard carries pages across),
// deleted, or the list refreshed.
class WigWebPageShare final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWebPageShare)

public:
    explicit WigWebPageShare(QWidget *parent = nullptr);
    ~WigWebPageShare() override;

    // Shows the first page of catalogue id.
    void setCatalogId(const QString &id);

    QString catalogId() const { return m_catalogId; }
    WebpageShareModel *model() const { return m_model; }
    QMenu *rowMenu() const { return m_rowMenu; }
    QMenu *blankMenu() const { return m_blankMenu; }
    QAction *pasteAction() const { return m_pasteAction; }

signals:
    void signalreturn();

public slots:
    void on_lineEdit_sarch_textChanged(const QString &text);
    void slotGetWebpageShareList(WebPageNet::WebpageShareList reply);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slotOpenUrl();
    void slotRenameWebPage();
    void slotCutWebPage();
    void slotCopyWebPage();
    void slotDeleteWebPage();
    void slotUpdate();
    void slotPaste();
    void slotDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                         const QVector<int> &roles);
    void on_tableView_clicked(const QModelIndex &index);
    void slotUpdateWebpageShare(bool result, WebPageNet::WebpageShare catalog);
    void slotOperationWebpageShare(bool result);
    void slotHoverRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupTable();
    void createMenus();
    // Asks for page 0 and replaces the rows with it.
    void reloadFirstPage();
    // Sends the request for one page of the catalogue; the pager calls it.
    void requestWebpageShareList(int page, const QString &token);
    QVector<WebPageNet::WebpageShare> selectedShares() const;
    void openAddress(const QString &address);
    void takeToClipboard(int mode);

    Ui::WigWebPageShare *ui;
    WebPageOption *m_option = nullptr;
    WebpageShareModel *m_model = nullptr;
    QMenu *m_rowMenu = nullptr;
    QMenu *m_blankMenu = nullptr;
    QAction *m_pasteAction = nullptr;
    QString m_catalogId;
    ListPager *m_pager = nullptr;
    QTimer m_clickTimer;
    int m_lastClickedRow = -1;
    int m_clipboardMode = -1;
    QVector<WebPageNet::WebpageShare> m_clipboard;
};
