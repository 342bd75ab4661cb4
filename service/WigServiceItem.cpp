#include "service/WigServiceItem.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "ui_WigServiceItem.h"

namespace {

QString advisoryFirstLine(const QString &text)
{
    const int end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}

} // namespace

WigServiceItem::WigServiceItem(QWidget *parent, int mode)
    : QWidget(parent), m_mode(mode), ui(new Ui::WigServiceItem)
{
    ui->setupUi(this);
    ui->label_service_head->setFixedSize(QSize(scaleByDpi(26), scaleByDpi(26)));
}

WigServiceItem::~WigServiceItem()
{
    delete ui;
}

void WigServiceItem::setAdvisory(const ServiceDefine::PersonAdvisory &advisory)
{
    m_advisory = advisory;
    ui->label_name->setToolTip(advisory.personName);
    ui->label_service_area->setText(advisory.cooperationUnitStr + QLatin1Char(' ') +
                                    advisory.cooperationUnitManagerAreaStr);
    ui->label_service_time->setText(advisory.createdStr);
    ui->label_service_answer->setText(QString::number(advisory.replayCount) + QStringLiteral("人解答"));
    ui->label_service_advisory->setText(QStringLiteral("咨询：￥") + QString::number(advisory.publishMoney));
    ui->label_service_answer->setVisible(m_mode == 0);
    // Once the parts beside them show this record's texts.
    elideContent();
    // The list fetches the picture; a card shows what the cache holds.
    OnIamgeFinish(advisory.personHeadImg.isEmpty() ? QString()
                                                   : PersonAvatar::cachePath(advisory.personInfoId));
}

void WigServiceItem::OnIamgeFinish(QString path)
{
    ui->label_service_head->setPixmap(loadAvatarPixmap(path, ui->label_service_head->size(), 8));
}

void WigServiceItem::elideContent()
{
    // A list draws its cards from one widget filled before it has the row's
    // width: the name is elided to the room the card leaves it, whole as the tip.
    elideInRow(this, ui->label_name, m_advisory.personName);
    elideLabelText(ui->label_squareitem_content, shownText(advisoryFirstLine(m_advisory.advisoryContent)));
}

void WigServiceItem::showEvent(QShowEvent *event)
{
    elideContent();
    QWidget::showEvent(event);
}

// The card follows the page's width; the line is cut again to the new width.
void WigServiceItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elideContent();
}
