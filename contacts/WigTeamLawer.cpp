#include "contacts/WigTeamLawer.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "contacts/WigPersonInfo.h"
#include "network/net/UserNet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QStyle>

WigTeamLawer::WigTeamLawer(QWidget *parent)
    : QWidget(parent), m_fold(new QLabel), m_name(new QLabel), m_checkAll(new QCheckBox(this)),
      m_members(new QFrame(this))
{
    setObjectName(QStringLiteral("WigTeamLawer"));
    resize(410, 192);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    outer->setContentsMargins(0, 4, 0, 4);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->setContentsMargins(0, 0, 10, 0);
    auto *frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    auto *frameLayout = new QHBoxLayout(frame2);
    m_fold->setParent(frame2);
    m_name->setParent(frame2);
    m_fold->setObjectName(QStringLiteral("label_addPersonMore"));
    m_fold->setCursor(Qt::PointingHandCursor);
    m_fold->setProperty("bFolder", true);
    m_name->setObjectName(QStringLiteral("label_TeamName"));
    m_name->setCursor(Qt::PointingHandCursor);
    frameLayout->addWidget(m_fold);
    frameLayout->addWidget(m_name, 1);
    m_checkAll->setObjectName(QStringLiteral("checkBox_all"));
    m_checkAll->setCursor(Qt::PointingHandCursor);
    header->addWidget(frame2, 1);
    header->addWidget(m_checkAll);
    m_members->setObjectName(QStringLiteral("frame"));
    m_memberLayout = new QVBoxLayout(m_members);
    m_memberLayout->setObjectName(QStringLiteral("verticalLayout_widget"));
    m_memberLayout->setSpacing(2);
    m_memberLayout->setContentsMargins(6, 6, 0, 0);
    outer->addLayout(header);
    outer->addWidget(m_members, 1);
    connect(m_checkAll, &QCheckBox::clicked, this, &WigTeamLawer::on_checkBox_all_clicked);
    m_name->installEventFilter(this);
    m_fold->installEventFilter(this);
}

WigTeamLawer::~WigTeamLawer() = default;

void WigTeamLawer::setTeam(const QString &name, const QVector<Network::LawyerInfo> &members,
                           const QVector<Network::LawyerInfo> &chosen)
{
    m_name->setText(name);
    clearLayout(m_memberLayout);
    m_rows.clear();
    m_checkedCount = 0;
    const QString user = Global::instance()->userInfo().allUserId;
    for (const Network::LawyerInfo &member : members) {
        if (member.allUserId == user)
            continue;
        auto *row = new WigPersonInfo(this);
        row->setDeleteMode(false);
        row->setLawyerInfo(member);
        for (const Network::LawyerInfo &person : chosen) {
            if (person.allUserId == member.allUserId) {
                row->setChecked(true);
                ++m_checkedCount;
                break;
            }
        }
        connect(row, &WigPersonInfo::signalCheckState, this, &WigTeamLawer::slotCheckState);
        m_memberLayout->addWidget(row);
        m_rows.append(row);
    }
    updateCheckAll();
    setUnfolded(false);
}

bool WigTeamLawer::setMemberChecked(const QString &allUserId, bool checked)
{
    for (WigPersonInfo *row : qAsConst(m_rows)) {
        if (row->lawyerInfo().allUserId == allUserId) {
            row->setChecked(checked);
            return true;
        }
    }
    return false;
}

void WigTeamLawer::setUnfolded(bool unfolded)
{
    m_members->setVisible(unfolded);
    m_fold->setProperty("bFolder", unfolded);
    m_fold->style()->unpolish(m_fold);
    m_fold->style()->polish(m_fold);
}

Qt::CheckState WigTeamLawer::checkAllState() const
{
    return m_checkAll->checkState();
}

void WigTeamLawer::on_checkBox_all_clicked(bool checked)
{
    for (WigPersonInfo *row : qAsConst(m_rows))
        row->setChecked(checked);
    m_checkedCount = checked ? m_rows.size() : 0;
    updateCheckAll();
}

void WigTeamLawer::slotCheckState(bool bCheck, Network::LawyerInfo info)
{
    emit signalCheckState(bCheck, info);
    m_checkedCount += bCheck ? 1 : -1;
    updateCheckAll();
}

void WigTeamLawer::updateCheckAll()
{
    Qt::CheckState state = Qt::PartiallyChecked;
    if (m_checkedCount == 0)
        state = Qt::Unchecked;
    else if (m_checkedCount == m_rows.size())
        state = Qt::Checked;
    m_checkAll->setCheckState(state);
}

bool WigTeamLawer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_name || watched == m_fold))
        setUnfolded(m_members->isHidden());
    return QWidget::eventFilter(watched, event);
}
