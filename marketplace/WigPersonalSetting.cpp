/*
 * Joins a group of radio buttons to a stack of four pages, so that clicking a button shows the
 * page whose index equals the button's id. The pages are created together at the start and stay
 * alive. An event filter on the expertise page requests its data whenever it is shown.
 */
#include "marketplace/WigPersonalSetting.h"

#include "marketplace/WigLawyerAdvisoryType.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigPriceSet.h"
#include "marketplace/WigProfessionalServices.h"
#include "ui_WigPersonalSetting.h"

#include <QButtonGroup>
#include <QEvent>

WigPersonalSetting::WigPersonalSetting(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigPersonalSetting), m_pages(new QButtonGroup(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    // A button's id is the index of its page in the stack.
    m_pages->addButton(ui->radioButton_priceSetting, 0);
    m_pages->addButton(ui->radioButton_professionalServices, 1);
    m_pages->addButton(ui->radioButton_LawyerArticle, 2);
    m_pages->addButton(ui->radioButton_adeptTerritory, 3);
    connect(m_pages, &QButtonGroup::idClicked, ui->stackedWidget, &QStackedWidget::setCurrentIndex);

    m_prices = new WigPriceSet(this, true);
    m_services = new WigProfessionalServices(this);
    m_articles = new WigLawyerArticle(this);
    m_expertise = new WigLawyerAdvisoryType(this, true);
    // The order must match the button ids above: m_articles is added third, gets index 2, and
    // answers to the button with id 2. This also requires the form's stack to start out empty.
    for (QWidget *page : std::initializer_list<QWidget *>{m_prices, m_services, m_articles, m_expertise})
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentIndex(0);

    // The areas of expertise are loaded afresh each time their page shows.
    m_expertise->installEventFilter(this);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigPersonalSetting::signalFanhui);
}

WigPersonalSetting::~WigPersonalSetting()
{
    delete ui;
}

bool WigPersonalSetting::eventFilter(QObject *watched, QEvent *event)
{
    // Show also arrives when the whole settings page reappears with this page current, so that
    // reloads the types too.
    if (watched == m_expertise && event->type() == QEvent::Show)
        m_expertise->requestAdvisoryTypes();
    return QWidget::eventFilter(watched, event);
}
