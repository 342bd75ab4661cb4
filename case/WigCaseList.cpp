#include "case/WigCaseList.h"

#include "ui_WigCaseList.h"

#include "case/WigCaseShowItem.h"
#include "case/net/CaseTagOption.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/UiUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QToolButton>

WigCaseList::WigCaseList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseList), m_caseOption(new LawCaseOption(this)),
      m_tagOption(new CaseTagOption(this)), m_tagLayout(new QHBoxLayout)
{
    ui->setupUi(this);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseList, this, &WigCaseList::slotGetLawCaseList);
    connect(m_tagOption, &CaseTagOption::signalGetLawCaseTagList, this, &WigCaseList::slotGetLawCaseTagList);
    installEventFilter(this);
    ui->listWidget->installEventFilter(this);
    // Cards follow the viewport, which narrows when the scroll bar appears.
    ui->listWidget->viewport()->installEventFilter(this);
    connect(ui->listWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigCaseList::slotTableViewBottom);
    ui->listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    ui->listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->scrollArea_tag->setFixedHeight(scaleByDpi(40));
    m_tagLayout->setContentsMargins(0, 0, 0, 0);
    ui->scrollAreaWidgetContents_2->setLayout(m_tagLayout);
}

WigCaseList::~WigCaseList()
{
    delete ui;
}

void WigCaseList::resetPaging()
{
    m_resetPending = true;
    m_totalPage = 0;
    m_pageNum = 0;
    ui->listWidget->scrollToTop();
    clearItems();
}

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

void WigCaseList::requestCaseList(bool reset)
{
    if (reset)
        resetPaging();
    const QPoint centre = ui->listWidget->mapToGlobal(ui->listWidget->rect().center());
    Global::showProgress(centre);
    ++m_generation;
    m_caseOption->getLawCaseList(Global::instance()->userInfo().allUserId, m_pageNum, m_status, m_order,
                                 m_parameter, m_jointType, m_keyword, m_advisoryUnitId, QString(), m_tagId,
                                 m_pageSize, m_caseManage, QString::number(m_generation));
}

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
    while (ui->listWidget->count() > 0) {
        QListWidgetItem *item = ui->listWidget->item(0);
        if (QWidget *card = ui->listWidget->itemWidget(item))
            card->deleteLater();
        delete ui->listWidget->takeItem(0);
    }
}

void WigCaseList::requestTags()
{
    m_tagOption->getLawCaseTagList(Global::instance()->userInfo().allUserId,
                                   m_advisoryUnitId.isEmpty() ? 0 : 1, m_advisoryUnitId);
}

bool WigCaseList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        m_order.clear();
        resetPaging();
        requestTags();
    } else if ((watched == ui->listWidget || watched == ui->listWidget->viewport()) &&
               event->type() == QEvent::Resize) {
        fitCardsToView();
    }
    return QWidget::eventFilter(watched, event);
}

void WigCaseList::fitCardsToView()
{
    const int width = ui->listWidget->viewport()->width();
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        QListWidgetItem *item = ui->listWidget->item(row);
        if (QWidget *card = ui->listWidget->itemWidget(item))
            card->setFixedWidth(width);
        item->setSizeHint(QSize(width, item->sizeHint().height()));
    }
}

void WigCaseList::slotUpdateCaseSucceed(LawCaseNet::CaseDetailTwo)
{
    requestCaseList(true);
}

void WigCaseList::slotUpdateCaseTag()
{
    requestTags();
}

void WigCaseList::slotItemClicked(QString caseId)
{
    emit signalCaseBaseInfo(caseId, Common::CasePageDetails, false);
}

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

void WigCaseList::slotTableViewBottom(int value)
{
    if (value == 0 || value != ui->listWidget->verticalScrollBar()->maximum())
        return;
    if (m_pageNum < m_totalPage) {
        m_resetPending = false;
        ++m_pageNum;
        requestCaseList(false);
    }
}

void WigCaseList::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    if (m_caseOption->replyUserData() != QString::number(m_generation))
        return;
    Global::hideProgress();
    m_totalPage = reply.totalPage;
    m_pageNum = reply.pageNum;
    if (m_resetPending)
        clearItems();
    appendCases(reply.list);
    ui->listWidget->setVisible(!reply.list.isEmpty());
    fillView();
}

void WigCaseList::fillView()
{
    if (m_pageNum >= m_totalPage || ui->listWidget->count() == 0)
        return;
    int contentHeight = 0;
    for (int row = 0; row < ui->listWidget->count(); ++row)
        contentHeight += ui->listWidget->item(row)->sizeHint().height();
    if (contentHeight <= ui->listWidget->viewport()->height()) {
        m_resetPending = false;
        ++m_pageNum;
        requestCaseList(false);
    }
}

void WigCaseList::appendCases(const QVector<LawCaseNet::LawCase> &cases)
{
    const int width = ui->listWidget->viewport()->width();
    for (const LawCaseNet::LawCase &lawCase : cases) {
        auto *card = new WigCaseShowItem(this);
        connect(card, &WigCaseShowItem::signalCaseOperation, this, &WigCaseList::slotCaseOperation);
        connect(card, &WigCaseShowItem::signalTopping, this, &WigCaseList::signalTopping);
        connect(card, &WigCaseShowItem::signalendCase, this, &WigCaseList::signalCluster);
        connect(card, &WigCaseShowItem::signalClicked, this, &WigCaseList::slotItemClicked);
        card->setCaseInfo(lawCase);
        card->setFixedWidth(width);
        auto *item = new QListWidgetItem(ui->listWidget);
        item->setSizeHint(QSize(width, card->height()));
        ui->listWidget->setItemWidget(item, card);
    }
}

void WigCaseList::slotGetLawCaseTagList(QVector<CaseTagDefine::CaseTag> tags)
{
    while (QLayoutItem *item = m_tagLayout->takeAt(0)) {
        if (QWidget *button = item->widget()) {
            button->setParent(nullptr);
            button->deleteLater();
        }
        delete item;
    }
    for (int i = 0; i < tags.size(); ++i) {
        auto *button = new QToolButton(ui->scrollAreaWidgetContents_2);
        button->setAutoExclusive(true);
        button->setProperty("underLine", true);
        button->setText(tags.at(i).name);
        button->setWhatsThis(tags.at(i).tagId);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, &WigCaseList::slotTagClicked);
        m_tagLayout->addWidget(button, 0, Qt::AlignLeft);
        if (i == 0) {
            m_tagId = tags.at(i).tagId;
            requestCaseList(true);
            button->setChecked(true);
        }
    }
    m_tagLayout->addStretch(10);
    ui->scrollAreaWidgetContents_2->adjustSize();
}

void WigCaseList::slotTagClicked()
{
    if (auto *button = qobject_cast<QToolButton *>(sender())) {
        m_tagId = button->whatsThis();
        requestCaseList(true);
    }
}
