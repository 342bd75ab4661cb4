#include "service/WigVideoAdvisoryItem.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "ui_WigVideoAdvisoryItem.h"

#include <QMouseEvent>

namespace {

QString videoQuestionFirstLine(const QString &text)
{
    const int end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}

} // namespace

WigVideoAdvisoryItem::WigVideoAdvisoryItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigVideoAdvisoryItem)
{
    ui->setupUi(this);
    ui->label_service_head->setFixedSize(QSize(scaleByDpi(26), scaleByDpi(26)));
    ui->frame_service_item->installEventFilter(this);
    ui->label_squareitem_content->installEventFilter(this);
}

WigVideoAdvisoryItem::~WigVideoAdvisoryItem()
{
    delete ui;
}

void WigVideoAdvisoryItem::setInfo(const PaidVideoDefine::videoAdvisoryInfo &info)
{
    m_info = info;
    ui->label_videoPayMoney->setText(QStringLiteral("￥") + QString::number(info.payMoney));
    ui->label_service_time->setText(info.created);
    ui->label_name->setToolTip(shownText(info.personName));
    ui->label_service_area->setToolTip(shownText(info.unitName));
    // Once the time and amount beside them show this record's.
    elideNames();
    elideQuestion();
    // The list fetches the picture; a card shows what the cache holds (the
    // default head until it is there).
    OnIamgeFinish(PersonAvatar::cachePath(info.personInfoId));
}

void WigVideoAdvisoryItem::OnIamgeFinish(QString path)
{
    ui->label_service_head->setPixmap(loadAvatarPixmap(path, ui->label_service_head->size(), 8));
}

void WigVideoAdvisoryItem::elideNames()
{
    // The list draws every card from one widget filled before it has the
    // card's width: the client's name and unit are elided to the room the
    // time and the amount leave their column, whole as their tips.
    elideInRow(this, ui->label_name, shownText(m_info.personName));
    elideInRow(this, ui->label_service_area, shownText(m_info.unitName));
}

void WigVideoAdvisoryItem::elideQuestion()
{
    elideLabelText(ui->label_squareitem_content, shownText(videoQuestionFirstLine(m_info.advisoryContent)));
}

bool WigVideoAdvisoryItem::eventFilter(QObject *watched, QEvent *event)
{
    // The line is cut again to the width the card's layout gives it, the
    // names to the room the card's new width leaves them.
    if (watched == ui->label_squareitem_content && event->type() == QEvent::Resize)
        elideQuestion();
    if (watched == ui->frame_service_item && event->type() == QEvent::Resize)
        elideNames();
    if (watched == ui->frame_service_item && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit SigItemClicked();
    return QWidget::eventFilter(watched, event);
}
