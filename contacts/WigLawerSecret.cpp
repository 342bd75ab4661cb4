/*
 * Shows one person as a picture and a name, stacked or side by side as the constructor's flag
 * says. setLawyerInfo keeps the record, shows the name at once and asks PersonAvatar for the
 * picture, whose path comes in through setHeadPixmap.
 */
#include "contacts/WigLawerSecret.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QBoxLayout>
#include <QLabel>

WigLawerSecret::WigLawerSecret(QWidget *parent, bool vertical)
    : QWidget(parent), m_avatar(new QLabel(this)), m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("WigLawerSecret"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 38);
    // Set before a picture can arrive, because setHeadPixmap passes this label's size on to
    // loadAvatarPixmap.
    m_avatar->setFixedSize(scaledAvatarSize40());
    auto *layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    if (vertical) {
        m_name->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_avatar, 0);
        layout->addWidget(m_name, 1);
    } else {
        m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(m_avatar, 1);
        layout->addWidget(m_name, 0);
    }
}

WigLawerSecret::~WigLawerSecret() = default;

void WigLawerSecret::setLawyerInfo(const Network::LawyerInfo &info)
{
    m_info = info;
    m_name->setText(info.realname);
    PersonAvatar::load(info.allUserId, info.headUrl, this, &WigLawerSecret::setHeadPixmap);
}

void WigLawerSecret::setHeadPixmap(QString path)
{
    m_avatar->setPixmap(loadAvatarPixmap(path, m_avatar->size(), 8));
}
