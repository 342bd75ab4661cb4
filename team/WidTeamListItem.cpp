#include "team/WidTeamListItem.h"

#include "common/UiUtils.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

WidTeamListItem::WidTeamListItem(QWidget *parent)
    : QWidget(parent), m_frame(new QFrame(this)), m_name(new QLabel(m_frame)), m_creater(new QLabel(m_frame))
{
    setObjectName(QStringLiteral("WidTeamListItem"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(11, 11, 11, 11);
    outer->setSpacing(0);
    m_frame->setObjectName(QStringLiteral("frame_teamItem"));
    m_frame->setProperty("enter", false);
    auto *inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(20, 20, 20, 20);
    m_name->setObjectName(QStringLiteral("label_teamItemName"));
    m_creater->setObjectName(QStringLiteral("label_teamItemCreater"));
    inner->addWidget(m_name);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_creater, 1);
    auto *edit = new QPushButton(m_frame);
    edit->setObjectName(QStringLiteral("pushButton_editTeamItem"));
    edit->setToolTip(QStringLiteral("修改"));
    edit->setCursor(Qt::PointingHandCursor);
    auto *remove = new QPushButton(m_frame);
    remove->setObjectName(QStringLiteral("pushButton_deleteTeamItem"));
    remove->setToolTip(QStringLiteral("删除"));
    remove->setCursor(Qt::PointingHandCursor);
    row->addWidget(edit);
    row->addWidget(remove);
    inner->addLayout(row);
    outer->addWidget(m_frame);
    setCursor(Qt::PointingHandCursor);
    connect(edit, &QPushButton::clicked, this, [this] { emit signalModifyTeamItem(m_task.id); });
    connect(remove, &QPushButton::clicked, this, [this] { emit signalDeleteTeamItem(m_task.id); });
}

WidTeamListItem::~WidTeamListItem() = default;

void WidTeamListItem::showName()
{
    // A list draws its rows from one widget filled before it has the row's
    // width: the name is elided to the room the row leaves it, whole as the tip.
    elideInRow(this, m_name, m_task.name);
    m_name->setToolTip(m_task.name);
}

void WidTeamListItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}

void WidTeamListItem::setTaskInfo(const TeamNet::TeamCaseTaskBean &task)
{
    m_task = task;
    showName();
    m_creater->setText(task.cooperator);
}

void WidTeamListItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The buttons take their own clicks; this sees the rest of the row.
    emit signalClickedTeamItem(m_task.id);
    QWidget::mouseReleaseEvent(event);
}

void WidTeamListItem::enterEvent(QEvent *event)
{
    setEntered(true);
    QWidget::enterEvent(event);
}

void WidTeamListItem::leaveEvent(QEvent *event)
{
    setEntered(false);
    QWidget::leaveEvent(event);
}

void WidTeamListItem::setEntered(bool entered)
{
    m_frame->setProperty("enter", entered);
    m_frame->style()->unpolish(m_frame);
    m_frame->style()->polish(m_frame);
}
