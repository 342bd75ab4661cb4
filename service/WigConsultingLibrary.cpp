/*
 * Turns two tab buttons and a combo box into searches of the list below them, and shows a chosen
 * consultation in a panel over the page. The mode given at construction decides what the controls
 * mean, so each handler branches on it. The list reports a chosen consultation by signal; the
 * panel is filled, slides in, and slides out again on its own back signal.
 */
#include "service/WigConsultingLibrary.h"

#include "common/Global.h"
#include "common/SlidePanel.h"
#include "service/WigServiceDetails.h"
#include "service/WigServiceList.h"
#include "ui_WigConsultingLibrary.h"

#include <QButtonGroup>
#include <QListView>

namespace {

const QString kLocalScope = QStringLiteral("local");
const QString kWonOnly = QStringLiteral("1");

} // namespace

WigConsultingLibrary::WigConsultingLibrary(QWidget *parent, int mode)
    : QWidget(parent), m_mode(mode), ui(new Ui::WigConsultingLibrary)
{
    ui->setupUi(this);
    m_list = new WigServiceList(this);
    ui->verticalLayout->addWidget(m_list);
    connect(m_list, &WigServiceList::signalShowServiceDetail, this,
            &WigConsultingLibrary::slotShowServiceDetail);
    auto *tabs = new QButtonGroup(this);
    // Checking one tab unchecks the other, so the handlers need to look at only one button to know
    // the current tab.
    tabs->setExclusive(true);
    tabs->addButton(ui->toolButton_bdzx);
    tabs->addButton(ui->toolButton_qgzx);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WigConsultingLibrary::OnComboBoxCurrentIndexChange);
    // The panel is not in the layout, so it can cover the list; resizeEvent() has to keep it at
    // the page's size.
    m_details = new WigServiceDetails(this);
    m_details->hide();
    connect(m_details, &WigServiceDetails::signalFanhui, this, &WigConsultingLibrary::slotFanhui);
    if (mode == 1) {
        ui->toolButton_bdzx->setText(QStringLiteral("进行中"));
        ui->toolButton_qgzx->setText(QStringLiteral("已结束"));
        ui->comboBox->setItemText(0, QStringLiteral("全部"));
        ui->comboBox->setItemText(1, QStringLiteral("中标"));
    }
    m_list->setMode(mode);
    ui->comboBox->setView(new QListView(ui->comboBox));
}

WigConsultingLibrary::~WigConsultingLibrary()
{
    delete ui;
}

// setChecked() emits no clicked signal, so the search has to be started by hand. The combo box
// keeps its choice, which still counts in mode 0.
void WigConsultingLibrary::reload()
{
    m_details->hide();
    ui->toolButton_bdzx->setChecked(true);
    searchFirstTab();
}

// In mode 0 entry 1 of the combo box asks for ended consultations. In mode 1 this tab lists
// answers in progress, where the won filter has no use, so the box is hidden.
void WigConsultingLibrary::searchFirstTab()
{
    if (m_mode == 0) {
        Global::showProgress(mapToGlobal(rect().center()));
        m_list->search(kLocalScope, ui->comboBox->currentIndex() == 1, 0, QString());
    } else {
        ui->comboBox->hide();
        m_list->search(QString(), false, 1, QString());
    }
}

void WigConsultingLibrary::on_toolButton_bdzx_clicked()
{
    searchFirstTab();
}

// In mode 1 the box comes back with the entry it had when it was hidden, and that entry filters
// this search at once.
void WigConsultingLibrary::on_toolButton_qgzx_clicked()
{
    if (m_mode == 0) {
        m_list->search(QString(), ui->comboBox->currentIndex() == 1, 0, QString());
    } else {
        ui->comboBox->show();
        m_list->search(QString(), true, 1, ui->comboBox->currentIndex() == 1 ? kWonOnly : QString());
    }
}

// Mode 1 shows the box only on the ended tab, so the search can pass true without looking at the
// tabs.
void WigConsultingLibrary::OnComboBoxCurrentIndexChange(int index)
{
    if (m_mode == 0)
        m_list->search(ui->toolButton_bdzx->isChecked() ? kLocalScope : QString(), index == 1, 0, QString());
    else
        m_list->search(QString(), true, 1, index == 1 ? kWonOnly : QString());
}

void WigConsultingLibrary::slotShowServiceDetail(ServiceDefine::AdvisoryDetails info)
{
    m_details->setDetails(info);
    SlidePanel::slideIn(m_details, this);
}

// The panel is taken from sender(), so a direct call that no signal started does nothing.
void WigConsultingLibrary::slotFanhui()
{
    auto *panel = qobject_cast<QWidget *>(sender());
    if (!panel)
        return;
    SlidePanel::slideOut(panel, this);
}

void WigConsultingLibrary::resizeEvent(QResizeEvent *event)
{
    m_details->setGeometry(rect());
    QWidget::resizeEvent(event);
}
