/*
 * Lists appraisals page by page, with the combo box as filter. Showing the widget or changing the
 * filter calls reload(), which restarts the pager; the pager calls back with a page and a token,
 * and the request goes out through m_option. The reply is checked with the pager before it touches
 * the rows, then replaces or extends them. Missing avatars are fetched on the side and the rows
 * refreshed when they arrive.
 */
#include "marketplace/WigLawyerAppraise.h"
#include "ui_WigLawyerAppraise.h"

#include "common/ListPager.h"
#include "common/RowWidgetView.h"
#include "common/SheetDrawnRows.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigMyAppraiseItem.h"
#include "marketplace/net/SelvardOption.h"

#include <QEvent>
#include <QFileInfo>
#include <QPointer>

WigLawyerAppraise::WigLawyerAppraise(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigLawyerAppraise>()), m_option(new SelvardOption(this)),
      m_pager(new ListPager(this))
{
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox});
    setAttribute(Qt::WA_StyledBackground, true);
    connect(m_option, &SelvardOption::signalLawyerAppraise, this, &WigLawyerAppraise::slotLawyerAppraise);
    installEventFilter(this);
    // The first function makes a row widget, the second fills it from a record. Records must hold
    // a SelvardNet::AppraiseInfo, as value() yields a default-made one for a type it cannot
    // convert.
    ui->listWidget->setRowWidgets(
        [this](QWidget *parent) {
            auto *row = new WigMyAppraiseItem(parent);
            connect(row, &WigMyAppraiseItem::signalEditAppraise, this, &WigLawyerAppraise::slotEditAppraise);
            return row;
        },
        [](QWidget *row, const QVariant &record) {
            static_cast<WigMyAppraiseItem *>(row)->setAppraise(record.value<SelvardNet::AppraiseInfo>());
        });
    // The filter is read at each request, so every page is asked for with the entry current at
    // that moment.
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->lawyerAppraise(ui->comboBox->currentIndex(), page, token);
    });
    m_pager->follow(ui->listWidget);
    m_detail = new WigEditAppraiseItem(this);
    m_detail->hide();
}

WigLawyerAppraise::~WigLawyerAppraise() = default;

RowWidgetView *WigLawyerAppraise::list() const
{
    return ui->listWidget;
}

int WigLawyerAppraise::currentPage() const
{
    return m_pager->page();
}

bool WigLawyerAppraise::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        reload();
    return QWidget::eventFilter(watched, event);
}

void WigLawyerAppraise::reload()
{
    ui->listWidget->scrollToTop();
    m_pager->restart();
}

void WigLawyerAppraise::on_comboBox_currentIndexChanged(int)
{
    reload();
}

void WigLawyerAppraise::slotLawyerAppraise(bool result, const SelvardNet::AppraiseList &reply)
{
    // accept() stands first so that the pager also sees failed replies; a failure leaves the rows
    // already shown untouched.
    if (!m_pager->accept(m_option->replyUserData()) || !result)
        return;
    RowWidgetView *view = ui->listWidget;
    if (m_pager->firstOfListing())
        view->clearRecords();
    m_pager->received(reply.pageNum, reply.totalPage);
    QVector<QVariant> records;
    records.reserve(reply.list.size());
    // An avatar may arrive after this method has returned. The QPointer turns null when the view
    // is destroyed, so a late callback then does nothing.
    QPointer<RowWidgetView> guard(view);
    for (const SelvardNet::AppraiseInfo &appraisal : reply.list) {
        records.append(QVariant::fromValue(appraisal));
        const QString path = SelvardAvatar::cachePath(appraisal.headImageUrl);
        if (!path.isEmpty() && !QFileInfo::exists(path))
            SelvardAvatar::load(appraisal.headImageUrl, view, [guard](QString) {
                if (guard)
                    guard->refreshRows();
            });
    }
    view->appendRecords(records);
}

void WigLawyerAppraise::slotEditAppraise(const QString &serviceId, const QString &id)
{
    m_detail->loadAppraise(serviceId, id);
}

void WigLawyerAppraise::on_pushButton_fanhui_clicked()
{
    emit signalFanhui();
}
