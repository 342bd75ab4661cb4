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
    ui->label_name->setText(shownText(info.personName));
    ui->label_service_area->setText(shownText(info.unitName));
    ui->label_videoPayMoney->setText(QStringLiteral("￥") + QString::number(info.payMoney));
    ui->label_service_time->setText(info.created);
    elideQuestion();
    // The list fetches the picture; a card shows what the cache holds (the
    // default head until it is there).
    OnIamgeFinish(PersonAvatar::cachePath(info.personInfoId));
}

void WigVideoAdvisoryItem::OnIamgeFinish(QString path)
{
    ui->label_service_head->setPixmap(loadAvatarPixmap(path, ui->label_service_head->size(), 8));
}

void WigVideoAdvisoryItem::elideQuestion()
{
    elideLabelText(ui->label_squareitem_content, shownText(videoQuestionFirstLine(m_info.advisoryContent)));
}

bool WigVideoAdvisoryItem::eventFilter(QObject *watched, QEvent *event)
{
    // The line is cut again to the width the card's layout gives it.
    if (watched == ui->label_squareitem_content && event->type() == QEvent::Resize)
        elideQuestion();
    if (watched == ui->frame_service_item && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit SigItemClicked();
    return QWidget::eventFilter(watched, event);
}
