#include "signin/WinLogin.h"
#include "ui_WinLogin.h"

#include "common/FormScale.h"
#include "common/UiUtils.h"
#include "network/net/RegisterDataOption.h"
#include "signin/WigLogin.h"
#include "signin/WigShowRegisterLawyer.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

constexpr int CarouselIntervalMs = 3000;
constexpr int SlideDurationMs = 800;

} // namespace

WinLogin::WinLogin(QWidget *parent) : QWidget(parent), ui(new Ui::WinLogin)
{
    // The digit boxes are styled in Impact, which Linux lacks; unmapped,
    // fontconfig may fall back to a symbol font that draws "3" as a tick.
    if (QFont::substitutes(QStringLiteral("Impact")).isEmpty())
        QFont::insertSubstitution(QStringLiteral("Impact"), QStringLiteral("DejaVu Sans Condensed"));
    ui->setupUi(this);
    scaleFormByDpi(this);

    m_registerDataOption = new RegisterDataOption(this);
    connect(m_registerDataOption, &RegisterDataOption::signalGetRegisterData, this,
            &WinLogin::slotGetRegisterData);

    // Made in the stack it is shown in: a page moved there afterwards would be
    // styled a second time, every one of its widgets, for its new ancestors.
    m_login = new WigLogin(ui->stackedWidget);
    ui->stackedWidget->addWidget(m_login);
    ui->stackedWidget->setCurrentWidget(m_login);
    connect(m_login, &WigLogin::signalLogin, this, &WinLogin::signalLogin);

    ui->verticalLayout_logWidth->setSpacing(scaleByDpi(18));
    ui->horizontalLayout_total->setSpacing(scaleByDpi(9));
    ui->frame_registerLawyer->setFixedHeight(scaleByDpi(80));

    installEventFilter(this);
    m_carouselTimer = new QTimer(this);
    m_carouselTimer->setInterval(CarouselIntervalMs);
    connect(m_carouselTimer, &QTimer::timeout, this, &WinLogin::slotTimeout);
}

WinLogin::~WinLogin()
{
    delete ui;
}

void WinLogin::logout()
{
    m_login->logout();
}

bool WinLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show) {
            // Sent from the event loop once the window is shown: the request
            // goes out while the window system maps the window, not before.
            QMetaObject::invokeMethod(m_registerDataOption, &RegisterDataOption::getRegisterData,
                                      Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide)
            m_carouselTimer->stop();
    }
    return QWidget::eventFilter(watched, event);
}

void WinLogin::makeCards()
{
    auto makeCard = [this](WigShowRegisterLawyer *&card, QPropertyAnimation *&animation) {
        card = new WigShowRegisterLawyer(ui->frame_registerLawyer);
        card->hide();
        animation = new QPropertyAnimation(card, "geometry", this);
        animation->setDuration(SlideDurationMs);
    };
    makeCard(m_card1, m_animation1);
    makeCard(m_card2, m_animation2);
}

void WinLogin::slotGetRegisterData(RegisterNet::RegisterData data)
{
    // The cards wait for the first list: made with the window, they would be
    // styled before its first frame although nothing shows them yet.
    if (!m_card1)
        makeCards();
    // A shorter list starts the round again; an index past its end would
    // otherwise stop the carousel for good.
    if (data.list.size() < m_registerData.list.size() || m_carouselIndex >= data.list.size())
        m_carouselIndex = 0;
    m_registerData = data;
    rebuildCount(data.totalNum);
    m_carouselTimer->start(CarouselIntervalMs);
    slotTimeout();
}

void WinLogin::rebuildCount(int total)
{
    while (QLayoutItem *item = ui->horizontalLayout_total->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    const QString digits = QString::number(total);
    for (const QChar digit : digits) {
        auto *label = new QLabel(QString(digit), this);
        label->setObjectName(QStringLiteral("lawCountNum"));
        label->setAlignment(Qt::AlignCenter);
        ui->horizontalLayout_total->addWidget(label);
        // Shown here, not later from the event loop as a layout shows a
        // widget it takes: the row is laid out at once with every box at its
        // styled size. Shown later, the boxes came one by one into a row
        // already laid out and drawn without them, and a frame caught in
        // between showed a box squeezed or half drawn.
        label->show();
    }
}

void WinLogin::slotTimeout()
{
    if (m_carouselIndex >= m_registerData.list.size())
        return;
    const Network::LawyerInfo lawyer = m_registerData.list.at(m_carouselIndex);
    ++m_carouselIndex;

    const int width = ui->frame_registerLawyer->width();
    const int height = ui->frame_registerLawyer->height();
    const QRect below(0, height, width, height);
    const QRect shown(0, 0, width, height);
    const QRect above(0, -height, width, height);

    WigShowRegisterLawyer *incoming = m_lastIncoming == m_card1 ? m_card2 : m_card1;
    WigShowRegisterLawyer *outgoing = incoming == m_card1 ? m_card2 : m_card1;
    QPropertyAnimation *incomingAnimation = incoming == m_card1 ? m_animation1 : m_animation2;
    QPropertyAnimation *outgoingAnimation = incoming == m_card1 ? m_animation2 : m_animation1;
    m_lastIncoming = incoming;

    incoming->setLawyerInfo(lawyer.officename, lawyer.realname, lawyer.allUserId, lawyer.headUrl);
    incomingAnimation->setStartValue(below);
    incomingAnimation->setEndValue(shown);
    incoming->show();
    incomingAnimation->start();
    if (!m_firstStep) {
        outgoingAnimation->setStartValue(shown);
        outgoingAnimation->setEndValue(above);
        outgoing->show();
        outgoingAnimation->start();
    }
    m_firstStep = false;

    if (m_carouselIndex == m_registerData.list.size())
        m_carouselIndex = 0;
}
