#pragma once

#include "marketplace/net/LawyerArticleNet.h"

#include <QWidget>

namespace Ui {
class WigArticleItem;
}

// One card of the lawyer's article list: the title in book-title marks and
// the text; a click opens the article, the delete button removes it.
class WigArticleItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigArticleItem)

public:
    explicit WigArticleItem(QWidget *parent);
    ~WigArticleItem() override;

    void setArticle(const LawyerArticleNet::LawyerArticle &article);
    QString articleId() const { return m_article.id; }

signals:
    void signalDeleteArticel(QString id);
    void signalEditLawyerArticel(QString id);

private slots:
    void on_pushButton_delete_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The title, elided to the room the card leaves it.
    void showTitle();
    Ui::WigArticleItem *ui;
    LawyerArticleNet::LawyerArticle m_article;
};
