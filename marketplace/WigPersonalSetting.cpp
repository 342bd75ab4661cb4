#include "marketplace/WigPersonalSetting.h"

#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigPriceSet.h"
#include "ui_WigPersonalSetting.h"

#include <QButtonGroup>

WigPersonalSetting::WigPersonalSetting(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigPersonalSetting), m_pages(new QButtonGroup(this)),
      m_articles(new WigLawyerArticle(this)), m_prices(new WigPriceSet(this, true))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    ui->stackedWidget->addWidget(m_articles);
    m_pages->addButton(ui->radioButton_LawyerArticle, ui->stackedWidget->indexOf(m_articles));
    ui->stackedWidget->addWidget(m_prices);
    m_pages->addButton(ui->radioButton_servicePrice, ui->stackedWidget->indexOf(m_prices));
    connect(m_pages, &QButtonGroup::idClicked, ui->stackedWidget, &QStackedWidget::setCurrentIndex);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigPersonalSetting::signalFanhui);
}

WigPersonalSetting::~WigPersonalSetting()
{
    delete ui;
}
