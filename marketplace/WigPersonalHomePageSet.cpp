#include "marketplace/WigPersonalHomePageSet.h"
#include "ui_WigPersonalHomePageSet.h"

#include "marketplace/WigFillInfomation.h"

WigPersonalHomePageSet::WigPersonalHomePageSet(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigPersonalHomePageSet>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    m_profile = new WigFillInfomation(this, true);
    ui->tabWidget->addTab(m_profile, QStringLiteral("基本信息"));
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigPersonalHomePageSet::signalFanhui);
}

WigPersonalHomePageSet::~WigPersonalHomePageSet() = default;
