#include "service/WigVideoAdvisoryList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "service/WigVideoAdvisoryItem.h"
#include "service/net/PaidVideoOption.h"
#include "ui_WigVideoAdvisoryList.h"

#include <QFileInfo>
#include <QScrollBar>

namespace {

constexpr int kVideoSquareList = 0;
constexpr int kOwnVideoList = 1;

} // namespace

WigVideoAdvisoryList::WigVideoAdvisoryList(QWidget *parent)
    : QWidget(parent), m_option(new PaidVideoOption(this)), m_pager(new ListPager(this)),
      ui(new Ui::WigVideoAdvisoryList)
{
    ui->setupUi(this);
    connect(m_option, &PaidVideoOption::signalVideoAdvisoryRecord, this,
            &WigVideoAdvisoryList::OnVideoAdvisoryRecord);
    connect(m_option, &PaidVideoOption::signalLawyerVideoRecord, this,
            &WigVideoAdvisoryList::OnLawyerVideoRecord);
    // A page that failed in transport (the request layer has told the user
    // and hidden the busy indicator) is asked again by the next scroll. A
    // list that fits asks for its next page without the busy indicator.
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        requestPage(page, token);
        if (!m_pager->firstOfListing() && ui->scrollArea->verticalScrollBar()->maximum() > 0)
            Global::showProgress(mapToGlobal(rect().center()));
    });
    // The list's own slot takes the scroll bar's moves to the pager.
    m_pager->follow(ui->scrollArea, false);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigVideoAdvisoryList::OnScrollValueChange);
    // The card column holds one list of rows drawn from their consultations;
    // only the card under the mouse is a widget. The list grows inside the
    // scroll area, so a page appended lays out none of the cards shown.
    m_cards = new RowWidgetView(ui->scrollAreaWidgetContents);
    m_cards->setObjectName(QStringLiteral("listView_videoCards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setFitsRows(true);
    m_cards->setRowWidgets(
        [this](QWidget *parent) -> QWidget * {
            auto *card = new WigVideoAdvisoryItem(parent);
            connect(card, &WigVideoAdvisoryItem::SigItemClicked, this, &WigVideoAdvisoryList::OnItemClicked);
            return card;
        },
        [](QWidget *card, const QVariant &record) {
            static_cast<WigVideoAdvisoryItem *>(card)->setInfo(
                record.value<PaidVideoDefine::videoAdvisoryInfo>());
        });
    ui->verticalLayout->addWidget(m_cards);
    ui->verticalLayout->addStretch(1);
}

WigVideoAdvisoryList::~WigVideoAdvisoryList()
{
    delete ui;
}

void WigVideoAdvisoryList::OnScrollValueChange(int value)
{
    m_pager->scrolled(value);
}

void WigVideoAdvisoryList::showEvent(QShowEvent *event)
{
    qCDebug(lcApp) << "WigVideoAdvisoryList::showEvent";
    QWidget::showEvent(event);
}

void WigVideoAdvisoryList::reloadList(int type, int finish)
{
    m_type = type;
    m_finish = finish;
    m_cards->clearRecords();
    ui->scrollAreaWidgetContents->setProperty("empty", false);
    repolishWidget(ui->scrollAreaWidgetContents);
    // Pages of the earlier type or filter still on their way are dropped
    // when they arrive.
    if (type != kVideoSquareList && type != kOwnVideoList) {
        m_pager->stop();
        return;
    }
    m_pager->restart();
}

void WigVideoAdvisoryList::requestPage(int page, const QString &token)
{
    const QString lawyer = Global::instance()->userInfo().bindAllUserId;
    if (m_type == kVideoSquareList)
        m_option->videoAdvisoryRecord(lawyer, m_finish, page, token);
    else
        m_option->lawyerVideoRecord(lawyer, m_finish, page, token);
}

void WigVideoAdvisoryList::OnVideoAdvisoryRecord(PaidVideoDefine::videoAdvisoryRecordInfo info)
{
    qCDebug(lcApp) << "size------------->" << info.list.size() << info.totleNum << info.totalPage;
    appendPage(info);
}

void WigVideoAdvisoryList::OnLawyerVideoRecord(PaidVideoDefine::videoAdvisoryRecordInfo info)
{
    appendPage(info);
}

void WigVideoAdvisoryList::appendPage(const PaidVideoDefine::videoAdvisoryRecordInfo &info)
{
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    Global::hideProgress();
    // A refused page is asked for again.
    if (!info.result)
        return;
    m_pager->received(info.pageNum, info.totalPage);
    QVector<QVariant> rows;
    rows.reserve(info.list.size());
    for (const PaidVideoDefine::videoAdvisoryInfo &record : info.list) {
        rows.append(QVariant::fromValue(record));
        // Each client's picture is fetched once into the shared cache; the
        // rows are drawn again when it arrives.
        PersonAvatar::fetchMissing(record.personInfoId, record.headimageUrl, m_cards,
                                   [this](QString) { m_cards->refreshRows(); });
    }
    m_cards->appendRecords(rows);
    const bool empty = m_cards->rowCount() == 0;
    if (ui->scrollAreaWidgetContents->property("empty").toBool() != empty) {
        ui->scrollAreaWidgetContents->setProperty("empty", empty);
        repolishWidget(ui->scrollAreaWidgetContents);
    }
}

void WigVideoAdvisoryList::OnItemClicked()
{
    if (auto *card = qobject_cast<WigVideoAdvisoryItem *>(sender()))
        emit SigGotoVideoAdvisoryDetail(card->info());
}
