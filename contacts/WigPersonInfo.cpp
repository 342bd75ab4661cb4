#include "contacts/WigPersonInfo.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "network/net/UserNet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>

WigPersonInfo::WigPersonInfo(QWidget *parent)
    : QWidget(parent), m_checkBox(new QCheckBox(this)), m_avatar(new QLabel(this)), m_name(new QLabel(this)),
      m_office(new QLabel(this)), m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("WigPersonInfo"));
    resize(400, 56);
    setFixedHeight(scaleByDpi(56));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setCursor(Qt::PointingHandCursor);
    m_avatar->setObjectName(QStringLiteral("label_headPic"));
    m_avatar->setStyleSheet(QStringLiteral("border-radius:40px;"));
    m_avatar->setFixedSize(scaledAvatarSize40());
    m_name->setObjectName(QStringLiteral("label_name"));
    // The name is elided to the room the row leaves it: its text must not
    // widen the row (a row drawn from one widget would grow with each name).
    m_name->setMinimumWidth(1);
    m_office->setObjectName(QStringLiteral("label_addr"));
    m_office->setWordWrap(true);
    m_office->setMinimumWidth(1);
    m_close->setObjectName(QStringLiteral("pushButton_Personclose"));
    m_close->setCursor(Qt::PointingHandCursor);
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_name);
    texts->addWidget(m_office);
    auto *closeColumn = new QVBoxLayout;
    closeColumn->addWidget(m_close);
    // Without width of its own: a list row hides the button, and the room
    // its name is elided to counts no column that shows nothing.
    closeColumn->addSpacerItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_checkBox);
    layout->addWidget(m_avatar);
    layout->addLayout(texts, 1);
    layout->addLayout(closeColumn);

    connect(m_close, &QPushButton::clicked, this, &WigPersonInfo::on_pushButton_Personclose_clicked);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &WigPersonInfo::on_checkBox_stateChanged);
    for (QWidget *watched : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_name),
                             static_cast<QWidget *>(m_office), static_cast<QWidget *>(m_avatar)})
        watched->installEventFilter(this);
    setDeleteMode(true);
}

WigPersonInfo::~WigPersonInfo() = default;

void WigPersonInfo::setLawyerInfo(const Network::LawyerInfo &info)
{
    showTexts(info);
    PersonAvatar::load(info.allUserId, info.headUrl, this, &WigPersonInfo::setHeadPixmap);
}

void WigPersonInfo::showLawyerInfo(const Network::LawyerInfo &info)
{
    showTexts(info);
    setHeadPixmap(PersonAvatar::cachePath(info.allUserId));
}

void WigPersonInfo::showRow(QWidget *row, const Network::LawyerInfo &person, bool chosen)
{
    auto *shown = static_cast<WigPersonInfo *>(row);
    shown->showLawyerInfo(person);
    shown->showChecked(chosen);
}

void WigPersonInfo::showTexts(const Network::LawyerInfo &info)
{
    // The user's own card cannot be closed by its button.
    if (info.allUserId == Global::instance()->userInfo().allUserId)
        m_close->hide();
    m_info = info;
    showNameAndOffice();
}

void WigPersonInfo::showNameAndOffice()
{
    // A long name or office would widen its label past the row, or wrap
    // into more lines than the row's fixed height shows, and be cut; both
    // whole are in the tip the labels show.
    elideInRow(this, m_name, m_info.realname);
    elideInRow(this, m_office, m_info.officename);
}

void WigPersonInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showNameAndOffice();
}

void WigPersonInfo::setDeleteMode(bool deleteMode)
{
    m_close->setVisible(deleteMode);
    m_checkBox->setVisible(!deleteMode);
    showNameAndOffice();
}

void WigPersonInfo::setCloseButtonVisible(bool visible)
{
    m_close->setVisible(visible);
    // The button takes its room from the name's, or gives it back.
    showNameAndOffice();
}

bool WigPersonInfo::isCloseButtonVisible() const
{
    return !m_close->isHidden();
}

void WigPersonInfo::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

void WigPersonInfo::showChecked(bool checked)
{
    const QSignalBlocker quiet(m_checkBox);
    m_checkBox->setChecked(checked);
}

bool WigPersonInfo::isChecked() const
{
    return m_checkBox->isChecked();
}

void WigPersonInfo::setHeadPixmap(QString path)
{
    m_avatar->setPixmap(loadAvatarPixmap(path, m_avatar->size(), 8));
}

void WigPersonInfo::on_pushButton_Personclose_clicked()
{
    emit signalCloseWidget();
}

void WigPersonInfo::on_checkBox_stateChanged(int state)
{
    emit signalCheckState(state == Qt::Checked, m_info);
}

bool WigPersonInfo::eventFilter(QObject *watched, QEvent *event)
{
    const bool label = watched == m_avatar || watched == m_name || watched == m_office;
    if (event->type() == QEvent::Enter) {
        if (label) {
            const QPoint pos = QCursor::pos();
            QToolTip::showText(pos, QStringLiteral("%1\n%2").arg(m_info.realname, m_info.officename), this,
                               QRect(pos, QSize(120, 40)));
        } else if (watched == this) {
            QToolTip::hideText();
        }
    } else if (event->type() == QEvent::Leave) {
        QToolTip::hideText();
    } else if (event->type() == QEvent::MouseButtonRelease && label) {
        m_checkBox->toggle();
    }
    return QWidget::eventFilter(watched, event);
}
