/*
 * Displays one legal database entry and turns mouse actions into signals for its owner. setArticle
 * keeps a copy of the record, from which the delete signal takes its id, and loads the cover from
 * the path that coverPath builds. The widget neither opens nor deletes anything itself.
 */
#include "document/WigArticleContentItem.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "network/net/UserNet.h"
#include "ui_WigArticleContentItem.h"

#include <QEvent>

namespace {

const QString kDefaultCover = QStringLiteral(":/images/LegalDatabase/articleIcon.png");

} // namespace

WigArticleContentItem::WigArticleContentItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigArticleContentItem)
{
    ui->setupUi(this);
    ui->frame_articleContentItem_delete->hide();
    // The widget filters its own events, so eventFilter sees a release before the normal handling
    // does.
    installEventFilter(this);
}

WigArticleContentItem::~WigArticleContentItem()
{
    delete ui;
}

void WigArticleContentItem::setArticle(const LegalDatabaseNet::LegalDatabaseArticle &article)
{
    m_article = article;
    ui->label_DBarticleTitle->setFullText(article.title);
    ui->label_DBarticleTitle->setMaxLines(1);
    ui->label_DBarticleSynopsis->setFullText(article.synopsis);
    ui->label_DBarticleSynopsis->setMaxLines(1);
    ui->label_DBarticleCover->setPixmap(
        loadPixmapWithDefault(coverPath(article), ui->label_DBarticleCover->size(), kDefaultCover, 0));
}

// Static, so that the page downloading covers and the item showing them agree on one path per
// entry. An entry with id 12 gets the file 12.png.
QString WigArticleContentItem::coverPath(const LegalDatabaseNet::LegalDatabaseArticle &article)
{
    // The name comes from the service, so it is held inside the user's folder.
    return SafePath::joinInside(userDataDir(Global::instance()->userInfo().realname, DIR_OTHER_FILE),
                                article.legalDatabaseContentId + QStringLiteral(".png"));
}

void WigArticleContentItem::on_pushButton_articleDelete_clicked()
{
    emit SigDeleteArticle(m_article.legalDatabaseContentId);
}

bool WigArticleContentItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease)
        emit SigContentClicked();
    // The release is only observed: the base class returns false, so normal handling goes on.
    return QWidget::eventFilter(watched, event);
}

void WigArticleContentItem::enterEvent(QEvent *event)
{
    // The frame starts hidden in the constructor, and just the enter and leave events switch it,
    // so the delete button takes no clicks until the mouse is over the item.
    ui->frame_articleContentItem_delete->show();
    QWidget::enterEvent(event);
}

void WigArticleContentItem::leaveEvent(QEvent *event)
{
    ui->frame_articleContentItem_delete->hide();
    QWidget::leaveEvent(event);
}
