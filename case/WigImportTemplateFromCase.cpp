#include "case/WigImportTemplateFromCase.h"
#include "ui_WigImportTemplateFromCase.h"

#include "case/net/LawCaseOption.h"
#include "case/wigImportWidget.h"
#include "common/Global.h"

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {
QString allUserId()
{
    return Global::instance()->userInfo().allUserId;
}
} // namespace

WigImportTemplateFromCase::WigImportTemplateFromCase(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigImportTemplateFromCase>()),
      m_option(new LawCaseOption(this))
{
    ui->setupUi(this);
    {
        // Filling the combo is no choice of the user's and loads nothing.
        const QSignalBlocker blocker(ui->comboBox_caseType);
        ui->comboBox_caseType->addItem(QStringLiteral("全部"), QString());
    }
    m_model = new QStandardItemModel(ui->listView);
    ui->listView->setModel(m_model);
    ui->listView->setAlternatingRowColors(true);
    ui->listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview = new wigImportWidget(this);
    ui->stackedWidget->addWidget(m_preview);
    ui->stackedWidget->setCurrentIndex(0);

    connect(m_option, &LawCaseOption::signalGetCausenature, this,
            &WigImportTemplateFromCase::slotGetCausenature);
    connect(m_option, &LawCaseOption::signalGetLawCaseList, this,
            &WigImportTemplateFromCase::slotGetLawCaseList);
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowStage, this,
            &WigImportTemplateFromCase::slotGetLawCaseFlowStage);
    connect(ui->listView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigImportTemplateFromCase::slotTableViewBottom);
    connect(m_preview, &wigImportWidget::signalReturn, this, &WigImportTemplateFromCase::slotShowFirstPage);
    connect(m_preview, &wigImportWidget::signalAplyTemplate, this,
            &WigImportTemplateFromCase::slotAplyTemplate);
    installEventFilter(this);
}

WigImportTemplateFromCase::~WigImportTemplateFromCase() = default;

bool WigImportTemplateFromCase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show && !m_typesLoaded) {
        m_typesLoaded = true;
        m_option->getCausenature(allUserId());
    }
    return QWidget::eventFilter(watched, event);
}

void WigImportTemplateFromCase::slotGetCausenature(QVector<LawCaseNet::CaseCommonReply> reply)
{
    for (const LawCaseNet::CaseCommonReply &type : qAsConst(reply))
        ui->comboBox_caseType->addItem(type.name, type.id);
    ui->comboBox_caseType->setCurrentIndex(0);
}

void WigImportTemplateFromCase::reloadFirstPage()
{
    // The counters are reset before any row goes: emptying the list moves
    // the scroll bar, which must not page the former listing.
    m_pageNum = 0;
    m_totalPage = 0;
    m_keyword = ui->lineEdit->text();
    m_replaceList = true;
    ++m_generation;
    load();
}

void WigImportTemplateFromCase::load()
{
    m_option->getLawCaseList(allUserId(), m_pageNum, QString(), QString(), QString(), QString(), m_keyword,
                             QString(), ui->comboBox_caseType->currentData().toString(), QString(), PageSize,
                             QString(), QString::number(m_generation));
}

void WigImportTemplateFromCase::on_pushButton_sarch_clicked()
{
    reloadFirstPage();
}

void WigImportTemplateFromCase::on_comboBox_caseType_currentIndexChanged(int)
{
    reloadFirstPage();
}

void WigImportTemplateFromCase::on_lineEdit_textChanged(const QString &)
{
    reloadFirstPage();
}

void WigImportTemplateFromCase::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    // A reply that was not JSON has a note appended to its number.
    if (m_option->replyUserData().section(QLatin1Char(' '), 0, 0) != QString::number(m_generation))
        return;
    if (m_replaceList) {
        m_replaceList = false;
        // Back to the top first: a scroll bar left at the former list's end
        // would otherwise page the new listing as soon as it is laid out.
        ui->listView->verticalScrollBar()->setValue(0);
        m_model->removeRows(0, m_model->rowCount());
    }
    if (reply.list.isEmpty())
        return;
    m_totalPage = reply.totalPage;
    m_pageNum = reply.pageNum;
    for (const LawCaseNet::LawCase &lawCase : qAsConst(reply.list)) {
        auto *item = new QStandardItem(lawCase.name);
        item->setData(QVariant::fromValue(lawCase), Qt::WhatsThisRole);
        m_model->appendRow(item);
    }
    requestMoreIfNotFilled();
}

void WigImportTemplateFromCase::slotTableViewBottom(int value)
{
    if (value != ui->listView->verticalScrollBar()->maximum() || m_pageNum >= m_totalPage)
        return;
    m_replaceList = false;
    ++m_pageNum;
    load();
}

void WigImportTemplateFromCase::requestMoreIfNotFilled()
{
    if (!ui->listView->isVisible())
        return;
    ui->listView->doItemsLayout();
    const QScrollBar *bar = ui->listView->verticalScrollBar();
    if (bar->maximum() == 0)
        slotTableViewBottom(bar->value());
}

void WigImportTemplateFromCase::on_listView_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const auto lawCase = index.data(Qt::WhatsThisRole).value<LawCaseNet::LawCase>();
    m_option->getLawCaseFlowStage(allUserId(), lawCase.lawCaseId);
}

void WigImportTemplateFromCase::slotGetLawCaseFlowStage(QVector<LawCaseNet::Stage> reply)
{
    m_preview->setCaseStages(reply);
    ui->stackedWidget->setCurrentWidget(m_preview);
}

void WigImportTemplateFromCase::slotAplyTemplate(LawCaseNet::TempletInfoDetail stuTemplate, bool bSave)
{
    const QModelIndex current = ui->listView->currentIndex();
    if (!current.isValid())
        return;
    const auto lawCase = current.data(Qt::WhatsThisRole).value<LawCaseNet::LawCase>();
    emit signalAplyTemplate(stuTemplate, lawCase.lawCaseId, bSave);
    emit signalReturn();
}

void WigImportTemplateFromCase::slotShowFirstPage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigImportTemplateFromCase::on_pushButton_return_clicked()
{
    emit signalReturn();
}
