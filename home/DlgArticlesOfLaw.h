#pragma once

#include "home/net/MessageNet.h"

#include <QDialog>
#include <QVector>

#include <memory>

namespace Ui {
class DlgArticlesOfLaw;
}

class DlgSetArticleLaw;
class MessageOption;
class ShadeTracker;
class WebPage;

// The daily article of law: a small card with today's month and day and the
// article's text, paged through the articles the service sends. It stays
// hidden until the service answers with success. The article is service
// HTML shown without scripts, and nothing in it navigates.
class DlgArticlesOfLaw final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgArticlesOfLaw)

public:
    explicit DlgArticlesOfLaw(QWidget *parent);
    ~DlgArticlesOfLaw() override;

    void getLawArticlesInfo();

    // An article's HTML as this screen shows it: pixel sizes scaled by
    // dpi / 96 and "微软雅黑" named "Microsoft YaHei"; the rest unchanged.
    static QString articleForScreen(const QString &html, double dpi);

public slots:
    void slotGetLawArticlesInfo(MessageNet::LawArticlesInfoList reply);

private slots:
    void on_pushButton_articleLeft_clicked();
    void on_pushButton_articleRight_clicked();
    void on_pushButton_artLawSet_clicked();
    void on_pushButton_articlesClose_clicked();
    void slotUpdateArticle(int lawArticles);
    void slotUpdateLawArticlesShow(bool result);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ensureWebView();
    void showHtml(const QString &html);
    void showArticle();
    void updatePageButtons();
    void placeWebView();

    std::unique_ptr<Ui::DlgArticlesOfLaw> ui;
    MessageOption *m_option;
    DlgSetArticleLaw *m_settings;
    ShadeTracker *m_shade;
    QWidget *m_placeholder;
    WebPage *m_page = nullptr;
    QVector<MessageNet::LawArticlesInfo> m_articles;
    int m_index = 0;
    int m_pendingLawArticles = 0;
    // Texts the dialog has asked the view to load and the view has not yet
    // started; it accepts only those navigations.
    int m_expectedLoads = 0;
    // Texts asked for so far, and how many had been asked when the view last started one of them.
    quint64 m_textsAsked = 0;
    quint64 m_textsAllowed = 0;
};
