#include "case/CaseListDelegate.h"

#include "case/CaseListModel.h"
#include "case/WigCaseShowItem.h"
#include "common/UiUtils.h"

#include <QPainter>

CaseListDelegate::CaseListDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_stamp(new WigCaseShowItem)
{
    // Shown without a window, so that its layouts and style work as on screen.
    m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
    m_stamp->setAttribute(Qt::WA_QuitOnClose, false);
    m_stamp->setObjectName(QStringLiteral("caseListStamp"));
    m_stamp->show();
    connect(m_stamp, &WigCaseShowItem::signalHeadImageArrived, this, &CaseListDelegate::signalRowsChanged);
}

CaseListDelegate::~CaseListDelegate()
{
    delete m_stamp;
}

int CaseListDelegate::rowHeight()
{
    return scaleByDpi(80);
}

QSize CaseListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every card has the same height; the view gives rows its whole width.
    return QSize(scaleByDpi(300), rowHeight());
}

void CaseListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const auto *model = qobject_cast<const CaseListModel *>(index.model());
    if (!model)
        return;
    m_stamp->showCase(model->caseAt(index.row()), option.rect.width());
    // Drawn into a picture of its own first: rendering a widget tree straight
    // into the view's painter places the children off by their own offsets.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize pixels = m_stamp->size() * ratio;
    if (m_buffer.size() != pixels) {
        m_buffer = QPixmap(pixels);
        m_buffer.setDevicePixelRatio(ratio);
    }
    m_buffer.fill(Qt::transparent);
    m_stamp->render(&m_buffer, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->drawPixmap(option.rect.topLeft(), m_buffer);
}
