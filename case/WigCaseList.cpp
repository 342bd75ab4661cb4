/*
 * Turns a set of filter fields into a paged, scrolling list of cases, and mouse actions on the
 * rows into signals. A show event asks for the categories; their reply fills the bar, stores the
 * first tag id and starts the pager, whose callback sends the list request with what the fields
 * hold at that moment. The reply must pass the pager's check before its rows reach the model. A
 * filter change thus takes two steps: store the field, then restart the pager. Mouse moves,
 * scrolling and resizing all lead to one routine that places the hover card.
 */
#include "case/WigCaseList.h"

#include "ui_WigCaseList.h"

#include "case/CaseListDelegate.h"
#include "case/CaseListModel.h"
#include "case/WigCaseShowItem.h"
#include "case/net/CaseTagOption.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "common/UiUtils.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The most a category's name takes in the bar, at 96 dpi: ten characters.
constexpr int kMostTagWidth = 140;

} // namespace

WigCaseList::WigCaseList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseList), m_caseOption(new LawCaseOption(this)),
      m_tagOption(new CaseTagOption(this)), m_tagLayout(new QHBoxLayout), m_model(new CaseListModel(this)),
      m_delegate(new CaseListDelegate(this)), m_pager(new ListPager(this))
{
    ui->setupUi(this);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseList, this, &WigCaseList::slotGetLawCaseList);
    connect(m_tagOption, &CaseTagOption::signalGetLawCaseTagList, this, &WigCaseList::slotGetLawCaseTagList);
    installEventFilter(this);

    QListView *view = ui->listView;
    view->setModel(m_model);
    view->setItemDelegate(m_delegate);
    // Cards are all alike in height: the view places them without measuring each.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves arrive only while a button is held, and the hover card would not
    // follow the mouse.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    // The first request asks for page 0, which the service answers as page 1.
    m_pager->setFirstPage(0);
    // The callback reads the filter fields when it runs, so the setters need not register it
    // again. The token travels with the request, and slotGetLawCaseList gives the reply's user
    // data to the pager to decide whether the reply still counts.
    m_pager->setRequest(m_caseOption, [this](int page, const QString &token) {
        Global::showProgress(ui->listView->mapToGlobal(ui->listView->rect().center()));
        m_caseOption->getLawCaseList(Global::instance()->userInfo().allUserId, page, m_status, m_order,
                                     m_parameter, m_jointType, m_keyword, m_advisoryUnitId, QString(),
                                     m_tagId, m_pageSize, m_caseManage, token);
    });
    m_pager->follow(view);
    connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        // A press on the live card reaches the view too: the card has told it already.
        const QString &caseId = m_model->caseAt(index.row()).lawCaseId;
        if (!m_hoverCard->isVisible() || m_hoverCard->caseInfo().lawCaseId != caseId)
            slotItemClicked(caseId);
    });
    connect(m_delegate, &CaseListDelegate::signalRowsChanged, view->viewport(),
            QOverload<>::of(&QWidget::update));
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &WigCaseList::hideHoverCard);

    // The one live card: it stands over the row under the mouse, with the
    // row's buttons, tips and clicks.
    m_hoverCard = new WigCaseShowItem(view->viewport());
    m_hoverCard->hide();
    connect(m_hoverCard, &WigCaseShowItem::signalCaseOperation, this, &WigCaseList::slotCaseOperation);
    connect(m_hoverCard, &WigCaseShowItem::signalTopping, this, &WigCaseList::signalTopping);
    connect(m_hoverCard, &WigCaseShowItem::signalendCase, this, &WigCaseList::signalCluster);
    connect(m_hoverCard, &WigCaseShowItem::signalClicked, this, &WigCaseList::slotItemClicked);
    connect(m_hoverCard, &WigCaseShowItem::signalHeadImageArrived, view->viewport(),
            QOverload<>::of(&QWidget::update));
    // Rows move under a still mouse when the list scrolls.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { hoverRowAt(ui->listView->viewport()->mapFromGlobal(QCursor::pos())); });

    ui->scrollArea_tag->setFixedHeight(scaleByDpi(40));
    m_tagLayout->setContentsMargins(0, 0, 0, 0);
    // The layout was made without a parent; from here on the contents widget owns it.
    ui->scrollAreaWidgetContents_2->setLayout(m_tagLayout);
}

WigCaseList::~WigCaseList()
{
    delete ui;
}

// The pager follows the view, so it is stopped before the view scrolls and loses its rows.
void WigCaseList::resetPaging()
{
    m_pager->stop();
    ui->listView->scrollToTop();
    clearItems();
}

// The rows go at once, even when request is false; the new values then wait for the next list
// request, whoever starts it.
void WigCaseList::setSearchCondition(const QString &status, const QString &order, const QString &parameter,
                                     const QString &jointType, const QString &keyword, bool request)
{
    resetPaging();
    m_status = status;
    m_order = order;
    m_parameter = parameter;
    m_jointType = jointType;
    m_keyword = keyword;
    if (request)
        requestCaseList(false);
}

// With reset the old rows vanish now; without it they stay up until the first page arrives and
// slotGetLawCaseList clears them.
void WigCaseList::requestCaseList(bool reset)
{
    if (reset)
        resetPaging();
    m_pager->restart();
}

// Only stores the id. It takes effect with the next request, for the categories as well as for the
// cases.
void WigCaseList::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
}

void WigCaseList::setCaseManage(const QString &caseManage)
{
    m_caseManage = caseManage;
}

void WigCaseList::clearItems()
{
    m_model->clear();
}

int WigCaseList::caseCount() const
{
    return m_model->rowCount();
}

void WigCaseList::requestTags()
{
    m_tagOption->getLawCaseTagList(Global::instance()->userInfo().allUserId,
                                   m_advisoryUnitId.isEmpty() ? 0 : 1, m_advisoryUnitId);
}

// Watches the widget itself for being shown and the list's viewport for mouse moves and resizing.
// The events are observed, not consumed: they go on to their usual handling.
bool WigCaseList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        // Drops the stored order, so the list request that follows the categories carries none
        // unless setSearchCondition sets one in the meantime.
        m_order.clear();
        resetPaging();
        requestTags();
    } else if (watched == ui->listView->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            hoverRowAt(static_cast<QMouseEvent *>(event)->pos());
            break;
        // A resize changes the row's rectangle and carries no mouse position, so the cursor is
        // asked and the card fitted again.
        case QEvent::Resize:
            hoverRowAt(ui->listView->viewport()->mapFromGlobal(QCursor::pos()));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Callers may pass a point outside the viewport, since after a scroll or resize the cursor can be
// anywhere; such a point counts as no row.
void WigCaseList::hoverRowAt(const QPoint &pos)
{
    const QModelIndex index =
        ui->listView->viewport()->rect().contains(pos) ? ui->listView->indexAt(pos) : QModelIndex();
    if (!index.isValid()) {
        hideHoverCard();
        return;
    }
    const QRect rect = ui->listView->visualRect(index);
    const LawCaseNet::LawCase &lawCase = m_model->caseAt(index.row());
    // Spares refilling the card on every mouse move within a row. Both tests are needed: with rows
    // 100 pixels high, a scroll by 100 puts another case into the same rectangle, and only the id
    // tells them apart.
    if (m_hoverCard->isVisible() && m_hoverCard->geometry() == rect &&
        m_hoverCard->caseInfo().lawCaseId == lawCase.lawCaseId)
        return;
    m_hoverCard->setFixedWidth(rect.width());
    m_hoverCard->move(rect.topLeft());
    m_hoverCard->setCaseInfo(lawCase);
    m_hoverCard->show();
}

void WigCaseList::hideHoverCard()
{
    m_hoverCard->hide();
}

// The detail is ignored and no row is patched: the whole listing is fetched again from its first
// page.
void WigCaseList::slotUpdateCaseSucceed(LawCaseNet::CaseDetailTwo)
{
    requestCaseList(true);
}

// The reply rebuilds the bar and selects its first category, so the category chosen before is not
// kept.
void WigCaseList::slotUpdateCaseTag()
{
    requestTags();
}

void WigCaseList::slotItemClicked(QString caseId)
{
    emit signalCaseBaseInfo(caseId, Common::CasePageDetails, false);
}

// Maps the card's operation numbers to the list's signals; a number without a case here is dropped
// silently.
void WigCaseList::slotCaseOperation(int index, QString caseId)
{
    switch (index) {
    case 0:
        emit signalModify(caseId);
        break;
    case 1:
        emit signalAddPerson(caseId);
        break;
    case 3:
        emit signalDelete(caseId);
        break;
    case 5:
        emit signalQuitCase(caseId);
        break;
    default:
        break;
    }
}

// A reply the pager refuses changes nothing, not even the progress display. Only the first page of
// a listing clears the rows, later ones add to them: 30 cases at 12 a page leave 12, then 24, then
// 30 rows.
void WigCaseList::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    if (!m_pager->accept(m_caseOption->replyUserData()))
        return;
    Global::hideProgress();
    if (m_pager->firstOfListing())
        clearItems();
    m_pager->received(reply.pageNum, reply.totalPage);
    appendCases(reply.list);
    ui->listView->setVisible(!reply.list.isEmpty());
}

void WigCaseList::appendCases(const QVector<LawCaseNet::LawCase> &cases)
{
    m_model->appendCases(cases);
}

void WigCaseList::slotGetLawCaseTagList(QVector<CaseTagDefine::CaseTag> tags)
{
    // The stretch added at the end of the last fill is an item without a widget; it is taken out
    // too, or stretches would pile up. Detaching a button removes it from the bar at once, though
    // its deletion waits for the event loop.
    while (QLayoutItem *item = m_tagLayout->takeAt(0)) {
        if (QWidget *button = item->widget()) {
            button->setParent(nullptr);
            button->deleteLater();
        }
        delete item;
    }
    for (int i = 0; i < tags.size(); ++i) {
        auto *button = new QToolButton(ui->scrollAreaWidgetContents_2);
        // Exclusive among the checkable buttons of the same parent, so checking one unchecks the
        // last without a button group.
        button->setAutoExclusive(true);
        button->setProperty("underLine", true);
        // Each category keeps to a width of its own: a long name ends in
        // an ellipsis, whole as the tip, and the bar keeps its other names.
        const QString &name = tags.at(i).name;
        // Applies the style first, so that the font measured for the ellipsis is the one the
        // button is drawn with.
        button->ensurePolished();
        button->setText(elideText(name, button->font(), scaleByDpi(kMostTagWidth)));
        button->setToolTip(button->text() == shownText(name) ? QString() : name);
        // Carries the tag id to slotTagClicked, which reads it back from the button.
        button->setWhatsThis(tags.at(i).tagId);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, &WigCaseList::slotTagClicked);
        m_tagLayout->addWidget(button, 0, Qt::AlignLeft);
        // The id must be stored before the request, which reads it. setChecked does not emit
        // clicked, so the selection causes no second request.
        if (i == 0) {
            m_tagId = tags.at(i).tagId;
            requestCaseList(true);
            button->setChecked(true);
        }
    }
    m_tagLayout->addStretch(10);
    ui->scrollAreaWidgetContents_2->adjustSize();
}

// Relies on sender(), so it works only as a slot of a tool button; called directly it does
// nothing.
void WigCaseList::slotTagClicked()
{
    if (auto *button = qobject_cast<QToolButton *>(sender())) {
        m_tagId = button->whatsThis();
        requestCaseList(true);
    }
}
