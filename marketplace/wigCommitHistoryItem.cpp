/*
 * Shows one submission as a title bar with its file list below, and folds the list when the bar is
 * clicked. Setting a result and clicking both end in fitHeight(), which fixes the widget's height
 * to what is visible.
 */
#include "marketplace/wigCommitHistoryItem.h"
#include "ui_wigCommitHistoryItem.h"

#include "common/UiUtils.h"
#include "marketplace/WigCommonFileList.h"

#include <QEvent>

namespace {

constexpr int kHistoryTitleHeight = 36;

} // namespace

wigCommitHistoryItem::wigCommitHistoryItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::wigCommitHistoryItem), m_fileList(new WigCommonFileList(this))
{
    ui->setupUi(this);
    // Fixed because fitHeight() adds the frame's height to that of the files.
    ui->frame->setFixedHeight(scaleByDpi(kHistoryTitleHeight));
    ui->verticalLayout_files->addWidget(m_fileList);
    ui->frame->installEventFilter(this);
}

wigCommitHistoryItem::~wigCommitHistoryItem()
{
    // Frees only the struct of pointers; the widgets go with their parent.
    delete ui;
}

void wigCommitHistoryItem::setResultInfo(const SelvardOrderNet::ResultAreaInfo &info)
{
    // Opinion "Too short" with status "Rejected" gives "Too short/Rejected"; without an opinion
    // the status stands alone.
    const QString title =
        info.opinion.isEmpty() ? info.statusName : info.opinion + QLatin1Char('/') + info.statusName;
    ui->label_title->setText(shownText(title));
    m_fileList->setFiles(info.docList, false);
    fitHeight();
}

bool wigCommitHistoryItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frame && event->type() == QEvent::MouseButtonRelease) {
        m_unfolded = !m_unfolded;
        ui->label_historyIcon->setProperty("unfold", m_unfolded);
        // Qt does not restyle a widget when a dynamic property changes, so the style is applied
        // again.
        repolishWidget(ui->label_historyIcon);
        m_fileList->setVisible(m_unfolded);
        fitHeight();
    }
    return QWidget::eventFilter(watched, event);
}

void wigCommitHistoryItem::fitHeight()
{
    // A folded list counts as 0, leaving the title bar alone.
    const int files = m_unfolded ? m_fileList->fitHeight() : 0;
    setFixedHeight(ui->frame->height() + files);
}
