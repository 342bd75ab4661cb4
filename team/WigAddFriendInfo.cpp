#include "team/WigAddFriendInfo.h"

#include "ui_WigAddFriendInfo.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>

namespace {

// The widest a name's label grows, in pixels at 96 dpi: about eight
// characters, more than most names take.
constexpr int kMostNameWidth = 120;

} // namespace

WigAddFriendInfo::WigAddFriendInfo(QWidget *parent) : QWidget(parent), ui(new Ui::WigAddFriendInfo)
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(56));
    ui->label_headPic->setFixedSize(scaledAvatarSize40());
    // The texts are elided to the room the card leaves them and must not
    // widen it (a list draws its rows from one card); a long name leaves the
    // office room of its own.
    ui->label_name->setMinimumWidth(1);
    ui->label_name->setMaximumWidth(scaleByDpi(kMostNameWidth));
    ui->label_addr->setMinimumWidth(1);
    installEventFilter(this);
    ui->label_name->installEventFilter(this);
    ui->label_addr->installEventFilter(this);
    ui->label_headPic->installEventFilter(this);
}

WigAddFriendInfo::~WigAddFriendInfo() = default;

void WigAddFriendInfo::setLawyerInfo(const Network::LawyerInfo &info)
{
    showLawyerInfo(info);
    const QString path = PersonAvatar::cachePath(info.allUserId);
    if (!info.headUrl.isEmpty() && !path.isEmpty())
        PersonAvatar::fetch(info.headUrl, path, this, [this](QString done) { setHeadPixmap(done); });
}

void WigAddFriendInfo::showLawyerInfo(const Network::LawyerInfo &info)
{
    m_info = info;
    showTexts();
    // A person without a picture address shows the default picture, whatever
    // the cache holds under the identifier.
    setHeadPixmap(info.headUrl.isEmpty() ? QString() : PersonAvatar::cachePath(info.allUserId));
}

void WigAddFriendInfo::showRow(QWidget *card, const Network::LawyerInfo &person)
{
    static_cast<WigAddFriendInfo *>(card)->showLawyerInfo(person);
}

void WigAddFriendInfo::showTexts()
{
    // The office is laid out after the name, in the room the name leaves.
    ui->label_addr->clear();
    elideInRow(this, ui->label_name, m_info.realname);
    elideInRow(this, ui->label_addr, m_info.officename);
}

void WigAddFriendInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showTexts();
}

void WigAddFriendInfo::setHeadPixmap(QString path)
{
    ui->label_headPic->setPixmap(loadAvatarPixmap(path, ui->label_headPic->size(), 8));
}

void WigAddFriendInfo::on_pushButton_inviteFriend_clicked()
{
    emit signalAddFriend(m_info.allUserId);
}

bool WigAddFriendInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && watched != this) {
        auto *widget = static_cast<QWidget *>(watched);
        const QPoint at = QCursor::pos();
        QToolTip::showText(at, QStringLiteral("%1\n%2").arg(m_info.realname, m_info.letter), widget,
                           QRect(widget->mapFromGlobal(at), QSize(120, 40)));
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        QToolTip::hideText();
    }
    return QWidget::eventFilter(watched, event);
}
