/*
 * Rebuilds a scrollable list of results from the vector it is given, in that order, one entry
 * widget for each result. The back button is passed on as signalFanhui, so closing the view is
 * left to the listener.
 */
#include "marketplace/WigCommitHistory.h"
#include "ui_WigCommitHistory.h"

#include "common/UiUtils.h"
#include "marketplace/wigCommitHistoryItem.h"

WigCommitHistory::WigCommitHistory(QWidget *parent) : QWidget(parent), ui(new Ui::WigCommitHistory)
{
    ui->setupUi(this);
    // It slides over the result area: it paints its own ground.
    setAttribute(Qt::WA_StyledBackground, true);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigCommitHistory::signalFanhui);
}

WigCommitHistory::~WigCommitHistory()
{
    delete ui;
}

void WigCommitHistory::setHistory(const QVector<SelvardOrderNet::ResultAreaInfo> &results)
{
    // Old entries go first, so a second call replaces the list instead of extending it.
    clearLayout(ui->verticalLayout_entries);
    for (const SelvardOrderNet::ResultAreaInfo &info : results) {
        auto *entry = new wigCommitHistoryItem(ui->scrollAreaWidgetContents);
        entry->setResultInfo(info);
        ui->verticalLayout_entries->addWidget(entry, 0, Qt::AlignTop);
    }
    // The stretch takes the height left over, which keeps a few entries together at the top.
    ui->verticalLayout_entries->addStretch();
}
