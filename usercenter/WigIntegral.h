#pragma once

#include "common/CommonDialog2.h"

#include <QUrl>

#include <memory>

class QPushButton;
class WebPage;

namespace Ui {
class WigIntegral;
}

// The points and referral page: a web page of the points server for the
// logged-in user, with a back button for its history. The dialog does not
// move when dragged.
class WigIntegral final : public CommonDialog2
{
    Q_OBJECT
    Q_DISABLE_COPY(WigIntegral)

public:
    explicit WigIntegral(QWidget *parent);
    ~WigIntegral() override;

    // The points page of a user.
    static QUrl pointsUrl(const QString &allUserId);
    // Whether the view may show url: only pages of the points server.
    static bool isPointsPage(const QUrl &url);

    // The view, or null when the web-pages library is missing.
    WebPage *page() const { return m_page; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_fanhui_clicked();

private:
    WebPage *m_page = nullptr;
    std::unique_ptr<Ui::WigIntegral> ui;
};
