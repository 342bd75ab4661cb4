#include "service/WigServiceList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "marketplace/CardColumn.h"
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
        m_option->searchAdvisory(Global::instance()->userInfo().allUserId, m_isLocal, m_isFinish, m_isReplay,
                                 page, m_isWin, token);
        Global::showProgress(mapToGlobal(rect().center()));
    });
    m_pager->follow(ui->scrollArea);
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
    // Pages of the previous filters still on their way are dropped when
    // they arrive.
    m_pager->restart();
}

void WigServiceList::OnSearchAdvisory(ServiceDefine::SearchAdvisorys info)
{
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    ui->scrollAreaWidgetContents->setProperty("empty", info.totleNum == 0);
    repolishWidget(ui->scrollAreaWidgetContents);
    m_totleNum = info.totleNum;
    m_pager->received(info.pageNum, info.totalPage);
    CardColumn::openForCards(ui->verticalLayout);
    for (const ServiceDefine::PersonAdvisory &advisory : qAsConst(info.personAdvisoryList)) {
        auto *card = new WigServiceItem(this, m_mode);
        card->setAdvisory(advisory);
        ui->verticalLayout->addWidget(card);
        card->installEventFilter(this);
    }
    ui->verticalLayout->addStretch();
    Global::hideProgress();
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
