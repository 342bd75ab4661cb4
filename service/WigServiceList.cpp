/*
 * Runs a paged consultation search and shows its results as rows drawn from records. search()
 * stores the filters, empties the rows and restarts the pager, whose request callback sends the
 * query; OnSearchAdvisory then appends each accepted page. A click on a card travels through the
 * event filter to a second request object, and the detail leaves as a signal. Both paths send a
 * token with the request and compare it with the one in the reply, so late answers are ignored.
 */
#include "service/WigServiceList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "service/WigServiceItem.h"
#include "service/net/ServiceOption.h"
#include "ui_WigServiceList.h"

#include <QEvent>

WigServiceList::WigServiceList(QWidget *parent)
    : QWidget(parent), m_pager(new ListPager(this)), m_option(new ServiceOption(this)),
      m_detailOption(new ServiceOption(this)), ui(new Ui::WigServiceList)
{
    ui->setupUi(this);
    connect(m_option, &ServiceOption::signalSearchAdvisory, this, &WigServiceList::OnSearchAdvisory);
    connect(m_detailOption, &ServiceOption::signalAdvisoryInfoDetail, this,
            &WigServiceList::OnAdvisoryInfoDetail);
    // A page that failed in transport (the request layer has told the user)
    // is asked again by the next scroll.
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        // The filters are read from the members at the time of each request, so later pages use
        // the same ones as the first. The token returns as replyUserData() and is checked in
        // OnSearchAdvisory.
        m_option->searchAdvisory(Global::instance()->userInfo().allUserId, m_isLocal, m_isFinish, m_isReplay,
                                 page, m_isWin, token);
        Global::showProgress(mapToGlobal(rect().center()));
    });
    m_pager->follow(ui->scrollArea);
    // The cards are rows drawn from their consultations; only the card under
    // the mouse is a widget. The list grows inside the scroll area.
    m_cards = new RowWidgetView(ui->scrollAreaWidgetContents);
    m_cards->setObjectName(QStringLiteral("listView_cards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setFitsRows(true);
    ui->verticalLayout->addWidget(m_cards);
    ui->verticalLayout->addStretch();
    // m_cards has to exist by now, since setCardWidgets() works on it.
    setCardWidgets();
}

WigServiceList::~WigServiceList()
{
    delete ui;
}

void WigServiceList::setMode(int mode)
{
    m_mode = mode;
    setCardWidgets();
}

void WigServiceList::setCardWidgets()
{
    // The mode is copied into the factory, so a changed m_mode reaches new cards only when this
    // method runs again, as setMode() sees to.
    const int mode = m_mode;
    m_cards->setRowWidgets(
        [this, mode](QWidget *parent) -> QWidget * {
            // The filter is what turns a click on a card into a detail request; a card made
            // without a parent gets none.
            auto *card = new WigServiceItem(parent, mode);
            if (parent)
                card->installEventFilter(this);
            return card;
        },
        [](QWidget *card, const QVariant &advisory) {
            static_cast<WigServiceItem *>(card)->setAdvisory(advisory.value<ServiceDefine::PersonAdvisory>());
        });
}

void WigServiceList::search(const QString &isLocal, bool isFinish, int isReplay, const QString &isWin)
{
    m_isLocal = isLocal;
    m_isFinish = isFinish;
    m_isReplay = isReplay;
    m_isWin = isWin;
    // The filters are stored before the pager restarts because its request callback reads them.
    // Advancing the generation also makes the detail of a card clicked in the old results stale.
    m_cards->clearRecords();
    m_detailGeneration.next();
    // Pages of the previous filters still on their way are dropped when
    // they arrive.
    m_pager->restart();
}

void WigServiceList::OnSearchAdvisory(ServiceDefine::SearchAdvisorys info)
{
    // This check comes first so that a page of an earlier search changes neither the rows nor the
    // page count.
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    // The style sheet can select on this property, but Qt does not restyle a widget when a dynamic
    // property changes, hence the repolish.
    ui->scrollAreaWidgetContents->setProperty("empty", info.totleNum == 0);
    repolishWidget(ui->scrollAreaWidgetContents);
    m_totleNum = info.totleNum;
    m_pager->received(info.pageNum, info.totalPage);
    QVector<QVariant> rows;
    rows.reserve(info.personAdvisoryList.size());
    for (const ServiceDefine::PersonAdvisory &advisory : qAsConst(info.personAdvisoryList)) {
        rows.append(QVariant::fromValue(advisory));
        // Each client's picture is fetched once into the shared cache; the
        // rows are drawn again when it arrives.
        PersonAvatar::fetchMissing(advisory.personInfoId, advisory.personHeadImg, m_cards,
                                   [this](QString) { m_cards->refreshRows(); });
    }
    m_cards->appendRecords(rows);
    Global::hideProgress();
}

bool WigServiceList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Each click takes a new generation: after clicks on card A and then card B, only B's
        // token is current, and A's reply is dropped in OnAdvisoryInfoDetail. The event is still
        // passed on, so the card gets its release too.
        if (auto *card = qobject_cast<WigServiceItem *>(watched))
            m_detailOption->advisoryInfoDetail(Global::instance()->userInfo().bindAllUserId,
                                               card->advisory().id, m_detailGeneration.next());
    }
    return QWidget::eventFilter(watched, event);
}

void WigServiceList::OnAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info)
{
    qCDebug(lcApp) << "WigServiceList::OnAdvisoryInfoDetail";
    if (!m_detailGeneration.isCurrent(m_detailOption->replyUserData()))
        return;
    emit signalShowServiceDetail(info);
}
