/*
 * Joins two pages in a stacked widget and switches between them on their signals. The catalogue
 * page sends the id of the catalogue to open, which is passed on to the web-page list; that page's
 * return signal leads back. The widget also filters its own events, to go back to the first page
 * whenever it is shown.
 */
#include "document/ClassifiedCollectionManager.h"

#include "document/WigClassifiedCollectionCatalog.h"
#include "document/WigWebPageShare.h"
#include "ui_ClassifiedCollectionManager.h"

#include <QEvent>

ClassifiedCollectionManager::ClassifiedCollectionManager(QWidget *parent)
    : QWidget(parent), ui(new Ui::ClassifiedCollectionManager)
{
    ui->setupUi(this);
    installEventFilter(this);
    m_catalog = new WigClassifiedCollectionCatalog(this);
    // Pages are numbered in the order they are added, and eventFilter goes back by index, so the
    // catalogue has to be added before the web-page list.
    ui->stackedWidget->addWidget(m_catalog);
    m_webPage = new WigWebPageShare(this);
    connect(m_webPage, &WigWebPageShare::signalreturn, this, &ClassifiedCollectionManager::slotGotoFirstPage);
    ui->stackedWidget->addWidget(m_webPage);
    connect(m_catalog, &WigClassifiedCollectionCatalog::signalGotoWebPage, this,
            &ClassifiedCollectionManager::slotGotoWebPage);
}

ClassifiedCollectionManager::~ClassifiedCollectionManager()
{
    delete ui;
}

int ClassifiedCollectionManager::currentPage() const
{
    return ui->stackedWidget->currentIndex();
}

void ClassifiedCollectionManager::slotGotoWebPage(QString id)
{
    if (!m_webPage)
        return;
    ui->stackedWidget->setCurrentWidget(m_webPage);
    m_webPage->setCatalogId(id);
}

void ClassifiedCollectionManager::slotGotoFirstPage()
{
    ui->stackedWidget->setCurrentWidget(m_catalog);
}

bool ClassifiedCollectionManager::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class result is returned, so the showing itself goes on
    // as usual.
    if (watched == this && event->type() == QEvent::Show)
        ui->stackedWidget->setCurrentIndex(0);
    return QWidget::eventFilter(watched, event);
}
