/*
 * Builds the three tabs once and leaves loading and saving to the pages inside them; the page
 * itself only reports the back button and forwards the home page button to m_option.
 */
#include "marketplace/WigPersonalHomePageSet.h"
#include "ui_WigPersonalHomePageSet.h"

#include "marketplace/WigFillInfomation.h"
#include "marketplace/WigLawyerAdvisoryUnits.h"
#include "marketplace/WigLawyerCases.h"
#include "marketplace/net/SelvardOption.h"

WigPersonalHomePageSet::WigPersonalHomePageSet(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigPersonalHomePageSet>()), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    m_profile = new WigFillInfomation(this, true);
    ui->tabWidget->addTab(m_profile, QStringLiteral("基本信息"));
    // This page and the next are not kept in members: the tab widget owns them and nothing here
    // addresses them later.
    ui->tabWidget->addTab(new WigLawyerAdvisoryUnits(this), QStringLiteral("顾问单位"));
    ui->tabWidget->addTab(new WigLawyerCases(this), QStringLiteral("成功案列"));
    ui->tabWidget->setCurrentIndex(0);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigPersonalHomePageSet::signalFanhui);
}

WigPersonalHomePageSet::~WigPersonalHomePageSet() = default;

void WigPersonalHomePageSet::on_pushButton_lsgrzy_clicked()
{
    m_option->openLawyerHomePage();
}
