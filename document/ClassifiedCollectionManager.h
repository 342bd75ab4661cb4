#pragma once

#include <QWidget>

class WigClassifiedCollectionCatalog;
class WigWebPageShare;

namespace Ui {
class ClassifiedCollectionManager;
}

// The collection tab of the knowledge repository: the catalogue list, and
// the saved web pages of the catalogue opened from it. Every showing starts
// on the catalogue list; the web-page list keeps its rows and clipboard.
class ClassifiedCollectionManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ClassifiedCollectionManager)

public:
    explicit ClassifiedCollectionManager(QWidget *parent = nullptr);
    ~ClassifiedCollectionManager() override;

    WigClassifiedCollectionCatalog *catalogPage() const { return m_catalog; }
    WigWebPageShare *webPagePage() const { return m_webPage; }
    int currentPage() const;

public slots:
    void slotGotoWebPage(QString id);
    void slotGotoFirstPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ClassifiedCollectionManager *ui;
    WigClassifiedCollectionCatalog *m_catalog = nullptr;
    WigWebPageShare *m_webPage = nullptr;
};
