/*
 * Shows a person as a row of check box, avatar and name, and reports ticks through signalPerson.
 * There are two paths to a tick: the check box's own click, and a mouse release on the rest of the
 * row, which the widget catches by filtering its own events.
 */
#include "contacts/WigAtPerson.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>

WigAtPerson::WigAtPerson(QWidget *parent)
    : QWidget(parent), m_checkBox(new QCheckBox(this)), m_avatar(new QLabel(this)), m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("WigAtPerson"));
    setWindowTitle(QStringLiteral("Form"));
    resize(286, 66);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 0, 0);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setFixedWidth(20);
    m_checkBox->setCursor(Qt::PointingHandCursor);
    m_avatar->setObjectName(QStringLiteral("label_icon"));
    m_avatar->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    m_name->setObjectName(QStringLiteral("label_name"));
    layout->addWidget(m_checkBox);
    layout->addWidget(m_avatar);
    layout->addWidget(m_name, 1);
    // clicked, unlike toggled, is not emitted by setChecked or toggle, so changes made in code do
    // not reach this slot.
    connect(m_checkBox, &QCheckBox::clicked, this, &WigAtPerson::on_checkBox_clicked);
    installEventFilter(this);
}

WigAtPerson::~WigAtPerson() = default;

void WigAtPerson::setLawyerInfo(const Network::LawyerInfo &info)
{
    m_info = info;
    m_name->setText(info.realname);
    PersonAvatar::load(info.allUserId, info.headUrl, this, &WigAtPerson::setHeadPixmap);
}

bool WigAtPerson::isChecked() const
{
    return m_checkBox->isChecked();
}

void WigAtPerson::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

void WigAtPerson::setHeadPixmap(QString path)
{
    m_avatar->setPixmap(loadAvatarPixmap(path, m_avatar->size(), 8));
}

void WigAtPerson::on_checkBox_clicked(bool checked)
{
    if (checked)
        emit signalPerson(true);
}

bool WigAtPerson::eventFilter(QObject *watched, QEvent *event)
{
    // Releases on the check box itself go to the box; the rest of the row
    // toggles it here.
    if (watched == this && event->type() == QEvent::MouseButtonRelease) {
        // toggle() does not emit clicked, so on_checkBox_clicked is not run and signalPerson goes
        // out once, with the state after the toggle.
        m_checkBox->toggle();
        emit signalPerson(m_checkBox->isChecked());
    }
    // The base filter returns false, so the release still goes on to the widget's normal handling.
    return QWidget::eventFilter(watched, event);
}
