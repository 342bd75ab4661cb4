#include "usercenter/WigMyFeedBackFlow.h"
#include "ui_WigMyFeedBackFlow.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"

#include <QEvent>
#include <QFileInfo>
#include <QStyle>

WigMyFeedBackFlow::WigMyFeedBackFlow(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigMyFeedBackFlow>())
{
    ui->setupUi(this);
    ui->horizontalLayout->setSpacing(scaleByDpi(10));
    ui->label_workPersonnelIcon->setFixedSize(scaleByDpi(30), scaleByDpi(30));
    ui->label_workPersonnelIcon->hide();
    ui->label_workPersonnelName->hide();
    ui->label_myFeedFlowChatIcon->hide();
    ui->label_4->hide();
    ui->label_FLowDuration->hide();
    ui->label_myFeedFlowChatIcon->installEventFilter(this);
}

WigMyFeedBackFlow::~WigMyFeedBackFlow() = default;

void WigMyFeedBackFlow::setFlowInfo(const UserFeedbackNet::FeedBackReply &reply)
{
    m_content = reply.content;
    ui->label_feedBackFlowContent->setText(reply.content);
    const QStringList when = reply.replydate.split(QLatin1Char(' '));
    if (when.size() == 2) {
        ui->label_flowDate->setText(when.at(0));
        ui->label_flowTime->setText(when.at(1));
    }
    const bool timed = reply.workHours != 0 || reply.workMinute != 0;
    ui->label_4->setVisible(timed);
    ui->label_FLowDuration->setVisible(timed);
    if (timed)
        ui->label_FLowDuration->setText(
            QStringLiteral("%1小时%2分").arg(reply.workHours).arg(reply.workMinute));
    ui->label_stayusIcon->setProperty("bFinished", reply.status != 0);
    ui->label_stayusIcon->style()->unpolish(ui->label_stayusIcon);
    ui->label_stayusIcon->style()->polish(ui->label_stayusIcon);
}

void WigMyFeedBackFlow::setWorkPersonnel(const UserFeedbackNet::WorkPersonnel &worker)
{
    m_worker = worker;
    ui->label_workPersonnelIcon->show();
    ui->label_workPersonnelName->show();
    ui->label_myFeedFlowChatIcon->show();
    // The list fetches the handler's picture; a step shows what the cache
    // holds and keeps the default look until it arrives.
    const QString path =
        worker.headUrl.isEmpty() ? QString() : PersonAvatar::cachePath(worker.workPersonnelId);
    if (!path.isEmpty() && QFileInfo::exists(path))
        setHeadPixmap(path);
    ui->label_workPersonnelName->setToolTip(worker.name);
    showWorkerName();
}

void WigMyFeedBackFlow::showWorkerName()
{
    // The step is drawn in a card filled before it has the card's width: the
    // handler's name is elided to the room its line leaves it at that width.
    if (ui->label_workPersonnelName->isVisibleTo(this))
        elideInRow(this, ui->label_workPersonnelName, m_worker.name);
}

void WigMyFeedBackFlow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showWorkerName();
}

void WigMyFeedBackFlow::setHeadPixmap(QString path)
{
    ui->label_workPersonnelIcon->setStyleSheet(QString());
    ui->label_workPersonnelIcon->setPixmap(loadAvatarPixmap(path, ui->label_workPersonnelIcon->size(), 8));
}

bool WigMyFeedBackFlow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_myFeedFlowChatIcon && event->type() == QEvent::MouseButtonRelease)
        emit signalChatWithWorker(m_worker.memberAccount, m_worker.name);
    return QWidget::eventFilter(watched, event);
}

void WigMyFeedBackFlow::showEvent(QShowEvent *event)
{
    // Chinese text has no blanks to break at: wrap it at the label's width.
    QLabel *label = ui->label_feedBackFlowContent;
    label->setText(wrapTextToWidth(label->font(), m_content, label->width()));
    QWidget::showEvent(event);
}
