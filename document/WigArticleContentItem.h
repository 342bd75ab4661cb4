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

    void setArticle(const LegalDatabaseNet::LegalDatabaseArticle &article);
    LegalDatabaseNet::LegalDatabaseArticle article() const { return m_article; }

signals:
    void SigDeleteArticle(QString legalDatabaseContentId);
    void SigContentClicked();

private slots:
    void OnIamgeFinish(QString path);
    void on_pushButton_articleDelete_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Ui::WigArticleContentItem *ui;
    LegalDatabaseNet::LegalDatabaseArticle m_article;
};
