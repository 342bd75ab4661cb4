#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QWidget>

namespace Ui {
class WigArticleContentItem;
}

// One article or video of a legal database: cover, title and synopsis on one
// line each. A click opens it; the delete button shows while hovered.
class WigArticleContentItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigArticleContentItem)

public:
    explicit WigArticleContentItem(QWidget *parent = nullptr);
    ~WigArticleContentItem() override;

    // Shows the entry with its cached cover (or the default); it fetches
    // nothing (the list draws every row with one item filled this way).
    void setArticle(const LegalDatabaseNet::LegalDatabaseArticle &article);
    // Where an entry's cover is kept: under the entry's id inside the
    // user's folder, or "" when the id would leave it.
    static QString coverPath(const LegalDatabaseNet::LegalDatabaseArticle &article);
    LegalDatabaseNet::LegalDatabaseArticle article() const { return m_article; }

signals:
    void SigDeleteArticle(QString legalDatabaseContentId);
    void SigContentClicked();

private slots:
    void on_pushButton_articleDelete_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Ui::WigArticleContentItem *ui;
    LegalDatabaseNet::LegalDatabaseArticle m_article;
};
