/*
 * Shows one package order in a few labels and a read-only table. setPackageOrderId only sends the
 * request; the reply comes back through m_option's signal to slotAdviserPackageOrderContent, which
 * fills the labels and passes the items to the model behind the table.
 */
#include "marketplace/WigPackageInfo.h"
#include "ui_WigPackageInfo.h"

#include "common/UiUtils.h"
#include "marketplace/PackageContentModel.h"
#include "marketplace/net/SelvardOption.h"

#include <QHeaderView>

namespace {
// Width of the fixed columns before scaleByDpi adapts it to the screen.
constexpr int kPackageColumnWidth = 120;
}

WigPackageInfo::WigPackageInfo(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigPackageInfo>()), m_option(new SelvardOption(this)),
      m_model(new PackageContentModel(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigPackageInfo::signalFanhui);
    connect(m_option, &SelvardOption::signalAdviserPackageOrderContent, this,
            &WigPackageInfo::slotAdviserPackageOrderContent);
    QTableView *table = ui->tableView;
    // The model comes before the column settings below, because a resize mode can only be set for
    // a column that exists.
    table->setModel(m_model);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setObjectName(QStringLiteral("PackageHeaderView"));
    // Styled by its new name, not the one it was first polished under.
    repolishWidget(table->horizontalHeader());
    table->setAlternatingRowColors(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Overrides the Fixed mode just set for all columns: column 1 takes the width that columns 0,
    // 2 and 3 leave.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int column : {0, 2, 3})
        table->setColumnWidth(column, scaleByDpi(kPackageColumnWidth));
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setObjectName(QStringLiteral("PackageTableView"));
}

// Defined here, where the Ui type is complete; unique_ptr could not delete it from the header's
// forward declaration.
WigPackageInfo::~WigPackageInfo() = default;

void WigPackageInfo::setPackageOrderId(const QString &packageOrderId)
{
    m_option->adviserPackageOrderContent(packageOrderId);
}

void WigPackageInfo::slotAdviserPackageOrderContent(bool result, const SelvardNet::PackageContent &reply)
{
    // After a failed request the labels and the table keep their previous content.
    if (!result)
        return;
    ui->label_UnitName->setText(reply.unitName);
    ui->label_packageName->setText(reply.packageName);
    ui->label_packagePrice->setText(QStringLiteral("￥%1").arg(reply.price));
    ui->label_packageStartDate->setText(reply.startDate);
    ui->label_packageEndDate->setText(reply.endDate);
    m_model->setItems(reply.orderContentList);
}
