#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DlgSetArticleLaw;
}

// The daily article's settings pop-up: stop the daily display. It closes
// itself when another window becomes active.
class DlgSetArticleLaw final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgSetArticleLaw)

public:
    explicit DlgSetArticleLaw(QWidget *parent);
    ~DlgSetArticleLaw() override;

signals:
    // 1: do not show the article again, 0: show it.
    void signalUpdateArticle(int lawArticles);

private slots:
    void on_pushButton_ok_small_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::DlgSetArticleLaw> ui;
};
