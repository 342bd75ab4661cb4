/*
 * Builds a small tile in code, without a form: a fixed-size avatar centred above a name.
 * setLawyerInfo keeps the whole record for lawyerInfo and draws just the name and the default
 * picture from it.
 */
#include "team/WigLawerSecret.h"

#include "common/UiUtils.h"

#include <QLabel>
#include <QVBoxLayout>

WigLawerSecret::WigLawerSecret(QWidget *parent)
    : QWidget(parent), m_avatar(new QLabel(this)), m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("WigLawerSecret"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    m_avatar->setFixedSize(scaledAvatarSize40());
    // The pixmap is stretched to the label, so the avatar keeps its size whatever the picture
    // measures.
    m_avatar->setScaledContents(true);
    m_name->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_avatar, 0, Qt::AlignHCenter);
    layout->addWidget(m_name, 0, Qt::AlignHCenter);
}

WigLawerSecret::~WigLawerSecret() = default;

void WigLawerSecret::setLawyerInfo(const Network::LawyerInfo &info)
{
    m_info = info;
    m_name->setText(info.realname);
    m_name->setToolTip(info.realname);
    // Remote avatars are not fetched for a chip; the shared default stands in.
    m_avatar->setPixmap(loadAvatarPixmap(QString(), scaledAvatarSize40(), 4));
}

QString WigLawerSecret::nameText() const
{
    return m_name->text();
}
