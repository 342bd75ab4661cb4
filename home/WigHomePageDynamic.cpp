/*
 * Shows one dynamic in a shadowed frame and reports a double click on it with the stored id. The
 * mouse events arrive at the inner frame, so the widget watches that frame through an event
 * filter, which also drives the hover look. setDynamicInfo may be called again to show another
 * entry, since it replaces both the texts and the id.
 */
#include "home/WigHomePageDynamic.h"
#include "ui_WigHomePageDynamic.h"

#include "common/UiUtils.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>

WigHomePageDynamic::WigHomePageDynamic(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigHomePageDynamic>())
{
    ui->setupUi(this);
    ui->verticalLayout->setContentsMargins(scaleByDpi(6), scaleByDpi(6), scaleByDpi(6), scaleByDpi(6));
    ui->verticalLayout_2->setContentsMargins(scaleByDpi(11), scaleByDpi(11), scaleByDpi(11), scaleByDpi(11));
    auto *shadow = new QGraphicsDropShadowEffect(ui->frame_homapgeDynamic);
    shadow->setColor(QColor(232, 232, 232));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 0);
    ui->frame_homapgeDynamic->setGraphicsEffect(shadow);
    ui->frame_homapgeDynamic->installEventFilter(this);
}

WigHomePageDynamic::~WigHomePageDynamic() = default;

void WigHomePageDynamic::setDynamicInfo(const MessageNet::DynamicInfo &info)
{
    m_dynamicId = info.dynamicId;
    ui->label_homapgeDynamicDate->setText(info.created);
    // The label shows rich text: the service's words are text, only the
    // name's colour is markup.
    QString content = info.content.toHtmlEscaped();
    const QString name = info.realname.toHtmlEscaped();
    // The name is escaped like the content, or a name such as "A&B" would not be found in
    // "A&amp;B". An empty name is skipped because replacing an empty string would insert the
    // markup between all the characters.
    if (!name.isEmpty())
        content.replace(name, QStringLiteral("<font color=#566ed3> %1 </font>").arg(name));
    ui->label_homaPageDynamicContent->setText(content);
}

bool WigHomePageDynamic::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frame_homapgeDynamic) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            emit signalGetDynamicModule(m_dynamicId);
            break;
        case QEvent::Enter:
            setEntered(true);
            break;
        case QEvent::Leave:
            setEntered(false);
            break;
        default:
            break;
        }
    }
    // The filter only observes: the event goes on to the frame after the signal or the hover
    // change.
    return QWidget::eventFilter(watched, event);
}

void WigHomePageDynamic::setEntered(bool entered)
{
    QFrame *frame = ui->frame_homapgeDynamic;
    frame->setProperty("enter", entered);
    // A style sheet rule that selects on a dynamic property is not evaluated again when the
    // property changes, so the frame has to be repolished.
    repolishWidget(frame);
    setCursor(entered ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
