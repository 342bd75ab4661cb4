#include "home/DlgArticlesOfLaw.h"
#include "ui_DlgArticlesOfLaw.h"

#include "common/Global.h"
#include "common/ScreenPlacement.h"
#include "common/ShadeTracker.h"
#include "common/UiUtils.h"
#include "common/WebPageFactory.h"
#include "common/WebPages.h"
#include "home/DlgSetArticleLaw.h"
#include "home/net/MessageOption.h"
#include "platform/WindowFrame.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPointer>

DlgArticlesOfLaw::DlgArticlesOfLaw(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgArticlesOfLaw>()), m_option(new MessageOption(this))
{
    ui->setupUi(this);
    connect(m_option, &MessageOption::signalGetLawArticlesInfo, this,
            &DlgArticlesOfLaw::slotGetLawArticlesInfo);
    connect(m_option, &MessageOption::signalUpdateLawArticlesShow, this,
            &DlgArticlesOfLaw::slotUpdateLawArticlesShow);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame_artLaw, scaleByDpi(8), {ui->pushButton_articlesClose});
    m_shade = new ShadeTracker(this, [hub = QPointer<Global>(Global::instance())](bool on) {
        if (hub)
            emit hub->signalShadeEffect(on);
    });
    m_placeholder = new QWidget(this);
    m_placeholder->setObjectName(QStringLiteral("widget_articleWeb"));
    m_placeholder->setFixedSize(scaleByDpi(380), scaleByDpi(300));
    ui->verticalLayout_5->addWidget(m_placeholder);
    m_settings = new DlgSetArticleLaw(this);
    connect(m_settings, &DlgSetArticleLaw::signalUpdateArticle, this, &DlgArticlesOfLaw::slotUpdateArticle);
    ui->label_articleIdon->hide();
    setFixedSize(scaleByDpi(460), scaleByDpi(500));
}

DlgArticlesOfLaw::~DlgArticlesOfLaw()
{
    // A dialog deleted while shown (log-out) must not leave the main window dimmed.
    m_shade->release();
    if (m_page) {
        m_page->stop();
        QWidget *view = m_page->widget();
        view->hide();
        view->setParent(nullptr);
        view->deleteLater();
    }
}

void DlgArticlesOfLaw::getLawArticlesInfo()
{
    m_option->getLawArticlesInfo(Global::instance()->userInfo().allUserId);
}

QString DlgArticlesOfLaw::articleForScreen(const QString &html, double dpi)
{
    QString adapted = scaleStyleSheetPx(dpi, html);
    adapted.replace(QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"));
    return adapted;
}

void DlgArticlesOfLaw::slotGetLawArticlesInfo(MessageNet::LawArticlesInfoList reply)
{
    if (!reply.result)
        return;
    m_articles = reply.list;
    m_index = reply.number >= 0 && reply.number < m_articles.size() ? reply.number : 0;
    ui->label_artivleMonth->setText(reply.month);
    ui->label_articleDay->setNum(reply.day);
    ensureWebView();
    // The article at index takes the bean's place; an empty list leaves the
    // bean's text, with nothing to page.
    if (m_articles.isEmpty())
        showHtml(reply.bean.content);
    else
        showArticle();
    updatePageButtons();
    show();
}

void DlgArticlesOfLaw::on_pushButton_articleLeft_clicked()
{
    if (m_index <= 0)
        return;
    --m_index;
    showArticle();
    updatePageButtons();
}

void DlgArticlesOfLaw::on_pushButton_articleRight_clicked()
{
    if (m_index >= m_articles.size() - 1)
        return;
    ++m_index;
    showArticle();
    updatePageButtons();
}

void DlgArticlesOfLaw::on_pushButton_artLawSet_clicked()
{
    showOnScreen(m_settings, QCursor::pos());
    m_settings->activateWindow();
}

void DlgArticlesOfLaw::on_pushButton_articlesClose_clicked()
{
    close();
}

void DlgArticlesOfLaw::slotUpdateArticle(int lawArticles)
{
    m_pendingLawArticles = lawArticles;
    m_option->updateLawArticlesShow(Global::instance()->userInfo().allUserId, lawArticles);
}

void DlgArticlesOfLaw::slotUpdateLawArticlesShow(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("设置失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("设置成功"));
    UserNet::UserInfo user = Global::instance()->userInfo();
    user.lawArticles = m_pendingLawArticles;
    Global::instance()->setUserInfo(user);
}

void DlgArticlesOfLaw::showEvent(QShowEvent *event)
{
    // Centred on the main window and kept on the screen, like every dialog
    // frame: a main window near an edge must not push the title off it.
    move(centredOnScreen(size(), Global::centerPoint()));
    QDialog::showEvent(event);
    placeWebView();
}

void DlgArticlesOfLaw::hideEvent(QHideEvent *event)
{
    if (m_page)
        m_page->widget()->hide();
    QDialog::hideEvent(event);
}

void DlgArticlesOfLaw::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void DlgArticlesOfLaw::ensureWebView()
{
    if (m_page)
        return;
    WebPageFactory *factory = WebPages::factory();
    if (!factory)
        return;
    WebPageSetup setup;
    // Only the dialog's own loads; a link in an article opens nothing.
    setup.isAllowed = [dialog = QPointer<DlgArticlesOfLaw>(this)](const QUrl &) {
        if (!dialog || dialog->m_expectedLoads <= 0)
            return false;
        --dialog->m_expectedLoads;
        dialog->m_textsAllowed = dialog->m_textsAsked;
        return true;
    };
    // Once a load has ended, whatever navigates next is not the dialog's; but the end of an article's load
    // that comes after the next article was asked for (a quick page turn) must not refuse that one.
    setup.loadFinished = [dialog = QPointer<DlgArticlesOfLaw>(this)](bool) {
        if (dialog && dialog->m_textsAllowed == dialog->m_textsAsked)
            dialog->m_expectedLoads = 0;
    };
    setup.javaScript = false;
    setup.localContentAccess = false;
    m_page = factory->createPage(setup, m_placeholder);
    QWidget *view = m_page->widget();
    view->setObjectName(QStringLiteral("webView_article"));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setFixedSize(m_placeholder->size());
    // A window of its own, laid over the placeholder while the dialog shows.
    view->setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void DlgArticlesOfLaw::showHtml(const QString &html)
{
    if (!m_page)
        return;
    ++m_expectedLoads;
    ++m_textsAsked;
    m_page->setHtml(html, QUrl());
}

void DlgArticlesOfLaw::showArticle()
{
    showHtml(articleForScreen(m_articles.value(m_index).content, currentLogicalDpi()));
}

void DlgArticlesOfLaw::updatePageButtons()
{
    ui->pushButton_articleLeft->setEnabled(m_index > 0);
    ui->pushButton_articleRight->setEnabled(m_index < m_articles.size() - 1);
}

void DlgArticlesOfLaw::placeWebView()
{
    if (!m_page)
        return;
    QWidget *view = m_page->widget();
    view->move(m_placeholder->mapToGlobal(QPoint(0, 0)));
    view->show();
    view->raise();
}
