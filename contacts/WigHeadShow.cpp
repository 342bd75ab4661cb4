/*
 * Builds a small person chip with a picture, a name and one of two controls, a delete button or a
 * check box. setLawyerInfo shows the name at once and asks PersonAvatar for the picture, whose
 * path comes in through setHeadPixmap. The mode decides which control is visible and whether the
 * tick counts.
 */
#include "contacts/WigHeadShow.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

WigHeadShow::WigHeadShow(QWidget *parent)
    : QWidget(parent), m_avatar(new QLabel(this)), m_name(new QLabel(this)), m_checkBox(new QCheckBox(this)),
      m_delete(new QPushButton(this))
{
    setObjectName(QStringLiteral("WigHeadShow"));
    setWindowTitle(QStringLiteral("Form"));
    resize(223, 50);
    setMinimumSize(0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    m_avatar->setObjectName(QStringLiteral("label_hearder"));
    m_avatar->setStyleSheet(
        QStringLiteral("border-radius:40px;\nborder-image: url(:/images/ic_black_list.png);"));
    m_avatar->setFixedSize(scaledAvatarSize40());
    m_name->setObjectName(QStringLiteral("label_name"));
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setCursor(Qt::PointingHandCursor);
    m_delete->setObjectName(QStringLiteral("pushButton_deleteWidget"));
    auto *column = new QVBoxLayout;
    column->addWidget(m_delete);
    // Pushes the button to the top and keeps this column at least 15 wide even while the button is
    // hidden.
    column->addSpacerItem(new QSpacerItem(15, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_avatar);
    layout->addWidget(m_name);
    layout->addWidget(m_checkBox);
    layout->addLayout(column);
    connect(m_delete, &QPushButton::clicked, this, &WigHeadShow::on_pushButton_deleteWidget_clicked);
    // m_deleteMode already starts as true, but the check box is not hidden yet; this call brings
    // both controls in line with the field.
    setDeleteMode(true);
    setFixedHeight(scaledAvatarSize40().height());
}

WigHeadShow::~WigHeadShow() = default;

void WigHeadShow::setLawyerInfo(const Network::LawyerInfo &info)
{
    m_info = info;
    m_name->setText(info.realname);
    PersonAvatar::load(info.allUserId, info.headUrl, this, &WigHeadShow::setHeadPixmap);
}

// The tick itself is left alone: a ticked chip reads false from isChecked in delete mode and true
// again after setDeleteMode(false).
void WigHeadShow::setDeleteMode(bool deleteMode)
{
    m_deleteMode = deleteMode;
    m_checkBox->setVisible(!deleteMode);
    m_delete->setVisible(deleteMode);
}

bool WigHeadShow::isChecked() const
{
    return !m_deleteMode && m_checkBox->isChecked();
}

void WigHeadShow::setChecked(bool checked)
{
    if (!m_deleteMode)
        m_checkBox->setChecked(checked);
}

void WigHeadShow::setHeadPixmap(QString path)
{
    m_avatar->setPixmap(loadAvatarPixmap(path, m_avatar->size(), 8));
}

void WigHeadShow::on_pushButton_deleteWidget_clicked()
{
    emit signalDeletePerson();
}
