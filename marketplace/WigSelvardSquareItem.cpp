#include "marketplace/WigSelvardSquareItem.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/SelvardOrderLook.h"
#include "ui_WigSelvardSquareItem.h"

#include <QPointer>

WigSelvardSquareItem::WigSelvardSquareItem(QWidget *parent, bool squareMode)
    : QWidget(parent), ui(new Ui::WigSelvardSquareItem), m_squareMode(squareMode)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
}

WigSelvardSquareItem::~WigSelvardSquareItem()
{
    delete ui;
}

void WigSelvardSquareItem::setServiceInfo(const SelvardNet::ServiceInfo &info)
{
    m_order = info;
    fill({info.allUserId, info.orderNum, info.percentage, info.personName, info.createdStr,
          info.serviceTypeStr, info.content, info.finish, info.status, info.serviceType, info.personHeadImage,
          info.packageOrderId, info.model, info.lawyerType});
    setRead(info.read != 0);
}

void WigSelvardSquareItem::setServiceDetail(const SelvardNet::ServiceDetail &d)
{
    fill({d.allUserId, d.orderNum, d.percentage, d.personName, d.createdStr, d.serviceTypeStr, d.content,
          d.finish, d.status, d.serviceType, d.personHeadImage, d.packageOrderId, d.model, d.lawyerType});
    m_flowCard = true;
    setRead(true);
    // The flow page's card stands alone: it fetches its picture itself.
    QPointer<WigSelvardSquareItem> self(this);
    const QString url = d.personHeadImage;
    SelvardAvatar::load(url, this, [self, url](QString path) {
        if (self && self->m_avatarUrl == url)
            self->UpdateHeadImage(path);
    });
}

void WigSelvardSquareItem::fill(const Face &face)
{
    ui->label_squareitem_ddbh->setText(face.orderNum);
    ui->label_squareitem_price->setText(QStringLiteral("￥") + QString::number(face.percentage));
    m_name = face.personName;
    ui->label_squareitem_time->setText(face.createdStr);
    m_serviceType = face.serviceTypeStr;
    m_content = SelvardOrderLook::firstLine(face.content);

    const QString badge = SelvardOrderLook::holderBadge(
        face.allUserId, face.status, face.finish ? SelvardOrderLook::Won : SelvardOrderLook::Commissioned);
    ui->label_item_win_bid->setVisible(!badge.isEmpty());
    if (!badge.isEmpty()) {
        ui->label_item_win_bid->setProperty("showProperty", badge);
        repolishWidget(ui->label_item_win_bid);
    }
    const QString type = SelvardOrderLook::typePicture(face.serviceType);
    if (!type.isEmpty()) {
        ui->label_type_image->setProperty("showProperty", type);
        repolishWidget(ui->label_type_image);
    }

    // The list fetches the pictures of its rows; a card shows what the cache holds.
    m_avatarUrl = face.personHeadImage;
    UpdateHeadImage(SelvardAvatar::cachePath(face.personHeadImage));

    const bool package = !face.packageOrderId.isEmpty();
    ui->label_squareitem_price->setVisible(!package);
    ui->label_packge_icon->setVisible(package);
    ui->label_qiang_icon->setVisible(
        SelvardOrderLook::isGrabbable(face.model, face.serviceType, face.lawyerType));
    // Once the parts beside it show this record's texts.
    showName();
}

void WigSelvardSquareItem::setRead(bool read)
{
    ui->label_new_mak->setVisible(!read);
}

void WigSelvardSquareItem::UpdateHeadImage(QString path)
{
    ui->label_head_image->setPixmap(loadAvatarPixmap(path, QSize(scaleByDpi(26), scaleByDpi(26)), 8));
}

void WigSelvardSquareItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_flowCard)
        emit SelvardGlobal::instance()->signalShowSquareInfo(m_order.id, false);
    QWidget::mouseReleaseEvent(event);
}

void WigSelvardSquareItem::setHover(const QString &state)
{
    for (QWidget *part : {static_cast<QWidget *>(ui->square_item_frame_layer),
                          static_cast<QWidget *>(ui->label_squareitem_content),
                          static_cast<QWidget *>(ui->square_item_frame)}) {
        part->setProperty("showProperty", state);
        repolishWidget(part);
    }
}

void WigSelvardSquareItem::enterEvent(QEvent *event)
{
    setHover(QStringLiteral("Enter"));
    QWidget::enterEvent(event);
}

void WigSelvardSquareItem::leaveEvent(QEvent *event)
{
    setHover(QStringLiteral("Leave"));
    QWidget::leaveEvent(event);
}

void WigSelvardSquareItem::showName()
{
    // A list draws its rows from one widget filled before it has the row's
    // width: the name and the service are elided to the room the row leaves
    // them, whole as their tips (the service before the price and the order
    // number beside it, which keep their texts whole).
    elideInRow(this, ui->label_squareitem_name, m_name);
    ui->label_squareitem_name->setToolTip(m_name);
    elideInRow(this, ui->label_squareitem_service_type, m_serviceType);
    ui->label_squareitem_service_type->setToolTip(m_serviceType);
    // The question's first line, elided again at each width the row takes,
    // to the width the row's layout, just run, gave it.
    elideLabelText(ui->label_squareitem_content, m_content);
}

void WigSelvardSquareItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}
