/*
 * Hosts three calculator widgets in a stacked widget and switches between them from an exclusive
 * group of tab buttons. The button ids double as stack indexes, so clicking a tab needs no lookup.
 */
#include "home/WigHomeCal.h"
#include "ui_WigHomeCal.h"

#include "home/WigCaLinterest.h"
#include "home/WigCalLaywer.h"
#include "home/WigCalLitigation.h"

#include <QButtonGroup>

WigHomeCal::WigHomeCal(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigHomeCal>()), m_tabs(new QButtonGroup(this))
{
    ui->setupUi(this);
    ui->stackedWidget->addWidget(new WigCalLitigation(this));
    ui->stackedWidget->addWidget(new WigCalLaywer(this));
    ui->stackedWidget->addWidget(new WigCaLinterest(this));
    ui->stackedWidget->setCurrentIndex(0);
    // These ids must follow the order of the addWidget calls above; moving one without the other
    // opens the wrong calculator.
    m_tabs->addButton(ui->btn_litigation, 0);
    m_tabs->addButton(ui->btn_laywer, 1);
    m_tabs->addButton(ui->btn_interest1, 2);
    m_tabs->setExclusive(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, &WigHomeCal::slotBtnClicked);
}

WigHomeCal::~WigHomeCal() = default;

void WigHomeCal::slotBtnClicked(int index)
{
    // Callers may pass an index directly, so the tab is checked here too; setChecked does not emit
    // idClicked, so the slot is not entered again.
    if (QAbstractButton *tab = m_tabs->button(index))
        tab->setChecked(true);
    ui->stackedWidget->setCurrentIndex(index);
}

void WigHomeCal::on_pushButton_fanhui_clicked()
{
    emit signalGoHome();
}
