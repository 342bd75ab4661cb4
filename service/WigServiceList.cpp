#include "service/WigServiceList.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "marketplace/CardColumn.h"
#include "service/WigServiceItem.h"
#include "service/net/ServiceOption.h"
#include "ui_WigServiceList.h"

#include <QEvent>

WigServiceList::WigServiceList(QWidget *parent)
    : QWidget(parent), m_option(new ServiceOption(this)), m_detailOption(new ServiceOption(this)),
      ui(new Ui::WigServiceList)
{
    ui->setupUi(this);
    connect(m_option, &ServiceOption::signalSearchAdvisory, this, &WigServiceList::OnSearchAdvisory);
    connect(m_detailOption, &ServiceOption::signalAdvisoryInfoDetail, this,
            &WigServiceList::OnAdvisoryInfoDetail);
    // A page that failed in transport (the request layer has told the user)
    // is asked again by the next scroll.
    m_paging.follow(ui->scrollArea, m_option, [this](const QString &token) { requestPage(token); });
}

WigServiceList::~WigServiceList()
{
    delete ui;
}

void WigServiceList::setMode(int mode)
{
    m_mode = mode;
}

void WigServiceList::search(const QString &isLocal, bool isFinish, int isReplay, const QString &isWin)
{
    m_isLocal = isLocal;
    m_isFinish = isFinish;
    m_isReplay = isReplay;
    m_isWin = isWin;
    clearLayout(ui->verticalLayout);
    m_detailGeneration.next();
    // A new generation: pages of the previous filters still on their way
    // are dropped when they arrive.
    requestPage(m_pager.restart());
}

void WigServiceList::requestPage(const QString &token)
{
    m_option->searchAdvisory(Global::instance()->userInfo().allUserId, m_isLocal, m_isFinish, m_isReplay,
                             m_pager.page(), m_isWin, token);
    Global::showProgress(mapToGlobal(rect().center()));
}

void WigServiceList::OnSearchAdvisory(ServiceDefine::SearchAdvisorys info)
{
    if (!m_pager.accept(m_option->replyUserData()))
        return;
    ui->scrollAreaWidgetContents->setProperty("empty", info.totleNum == 0);
    repolishWidget(ui->scrollAreaWidgetContents);
    m_totleNum = info.totleNum;
    m_pager.received(info.pageNum, info.totalPage);
    CardColumn::openForCards(ui->verticalLayout);
    for (const ServiceDefine::PersonAdvisory &advisory : qAsConst(info.personAdvisoryList)) {
        auto *card = new WigServiceItem(this, m_mode);
        card->setAdvisory(advisory);
        ui->verticalLayout->addWidget(card);
        card->installEventFilter(this);
    }
    ui->verticalLayout->addStretch();
    Global::hideProgress();
    m_paging.pageAdded();
}

bool WigServiceList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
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
