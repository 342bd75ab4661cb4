#include "marketplace/WigArticleItem.h"

#include "ui_WigArticleItem.h"

#include "common/UiUtils.h"

#include <QEvent>
#include <QMouseEvent>

WigArticleItem::WigArticleItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigArticleItem)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
    installEventFilter(this);
    // The service's text is shown as it is, never as markup.
    ui->label_articleTitle->setTextFormat(Qt::PlainText);
    ui->label_articleContent->setTextFormat(Qt::PlainText);
    // The labels pass their clicks on to the card.
    ui->label_articleTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label_articleContent->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title is elided to the room the card leaves it: its text must not
    // widen the card (cards drawn from one widget would grow with each title).
    ui->label_articleTitle->setMinimumWidth(1);
}

WigArticleItem::~WigArticleItem()
{
    delete ui;
}

void WigArticleItem::setArticle(const LawyerArticleNet::LawyerArticle &article)
{
    m_article = article;
    // The labels let the mouse through to the card: the card shows the
    // whole title as its tip.
    setToolTip(article.title);
    showTitle();
    ui->label_articleContent->setText(article.content);
}

void WigArticleItem::showTitle()
{
    elideInRow(this, ui->label_articleTitle, QStringLiteral("《%1》").arg(m_article.title));
}

void WigArticleItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showTitle();
}

void WigArticleItem::on_pushButton_delete_clicked()
{
    emit signalDeleteArticel(m_article.id);
}

bool WigArticleItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit signalEditLawyerArticel(m_article.id);
    return QWidget::eventFilter(watched, event);
}
