/*
 * Shows the user's points page from the web inside a dialog. The constructor asks the web page
 * factory for a page limited by isPointsPage, loads the address from pointsUrl and lays a back
 * button over the view. Without a factory no page is made and m_page stays null, which the
 * destructor and the back slot check.
 */
#include "usercenter/WigIntegral.h"
#include "ui_WigIntegral.h"

#include "common/Global.h"
#include "common/WebPageFactory.h"
#include "common/WebPages.h"
#include "network/net/ServerSetting.h"

#include <QEvent>
#include <QPushButton>
#include <QUrlQuery>

namespace {

const QString kPointsPath = QStringLiteral("/vkq/spread/spread/index");

} // namespace

WigIntegral::WigIntegral(QWidget *parent) : CommonDialog2(parent), ui(std::make_unique<Ui::WigIntegral>())
{
    auto *content = new QWidget(this);
    ui->setupUi(content);
    setObjectName(QStringLiteral("WigIntegral"));
    setContentWidget(content);

    WebPageSetup setup;
    setup.isAllowed = &WigIntegral::isPointsPage;
    setup.localContentAccess = false;
    if (WebPageFactory *factory = WebPages::factory()) {
        m_page = factory->createPage(setup, ui->frame);
        QWidget *view = m_page->widget();
        view->setObjectName(QStringLiteral("WebIntergral"));
        view->setContextMenuPolicy(Qt::NoContextMenu);
        ui->verticalLayout_2->addWidget(view);
        m_page->load(pointsUrl(Global::instance()->userInfo().allUserId));
        // The back button floats over the page's top-left corner.
        auto *back = new QPushButton(view);
        back->setObjectName(QStringLiteral("pushButton_fanhui"));
        back->setCursor(Qt::PointingHandCursor);
        back->setToolTip(QStringLiteral("返回"));
        back->move(8, 8);
        // Connected by hand because the button is created after setupUi has made its connections
        // by name.
        connect(back, &QPushButton::clicked, this, &WigIntegral::on_pushButton_fanhui_clicked);
        // The engine adds its drawing surface above the earlier children.
        connect(view, SIGNAL(loadFinished(bool)), back, SLOT(raise()));
    }
    installEventFilter(this);
}

WigIntegral::~WigIntegral()
{
    if (m_page) {
        // The page is stopped before its widget is handed over for deletion. If the parent deletes
        // the widget first, Qt drops the pending deletion.
        m_page->stop();
        m_page->widget()->deleteLater();
    }
}

QUrl WigIntegral::pointsUrl(const QString &allUserId)
{
    QUrl url(ServerSetting::pointsBase() + kPointsPath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), allUserId);
    url.setQuery(query);
    return url;
}

bool WigIntegral::isPointsPage(const QUrl &url)
{
    const QUrl server(ServerSetting::pointsBase());
    // The path is not compared, so other pages of the same server pass too. port() is -1 for a
    // port that is not written out.
    return url.scheme() == server.scheme() && url.host() == server.host() && url.port() == server.port();
}

bool WigIntegral::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog filters its own events and swallows these mouse events, so the base class does
    // not act on them; the web view and the button receive theirs directly.
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return CommonDialog2::eventFilter(watched, event);
}

void WigIntegral::on_pushButton_fanhui_clicked()
{
    if (m_page)
        m_page->back();
}
