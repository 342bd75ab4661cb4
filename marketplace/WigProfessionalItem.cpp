#include "marketplace/WigProfessionalItem.h"

#include "ui_WigProfessionalItem.h"

#include "common/ElidedText.h"
#include "common/UiUtils.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

// The widest the service type's badge grows, in pixels at 96 dpi: room for
// a few words, the title beside it keeps the rest.
constexpr int kMostTypeWidth = 136;

} // namespace

WigProfessionalItem::WigProfessionalItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigProfessionalItem)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
    installEventFilter(this);
    // The service's texts are shown as they are, never as markup; the labels
    // and the type badge pass their clicks on to the card.
    for (QLabel *label : {ui->label_serviceTitle, ui->label_serviceContent, ui->label_professionPrice,
                          ui->label_serviceCount}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ui->pushButton_servicename->setAttribute(Qt::WA_TransparentForMouseEvents);
}

WigProfessionalItem::~WigProfessionalItem()
{
    delete ui;
}

void WigProfessionalItem::setSubject(const ProfessionalNet::LawyerSubject &subject)
{
    m_subject = subject;
    // A long type would crowd the title out of its line: it ends in an
    // ellipsis, whole as the card's tip (the badge lets the mouse through).
    QPushButton *badge = ui->pushButton_servicename;
    const QString type = elideButtonText(badge, subject.servicename, scaleByDpi(kMostTypeWidth));
    badge->setText(type);
    badge->setVisible(!subject.servicename.isEmpty());
    setToolTip(type == subject.servicename ? QString() : subject.servicename);
    ui->label_serviceTitle->setText(subject.subject);
    ui->label_serviceContent->setText(subject.content);
    ui->label_professionPrice->setText(QStringLiteral("￥%1/次").arg(subject.price));
    ui->label_serviceCount->setText(QStringLiteral("%1次服务").arg(subject.servicecount));
}

void WigProfessionalItem::on_pushButton_delete_clicked()
{
    emit signalDeleteLawyerSubject(m_subject.id);
}

bool WigProfessionalItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit signalEditLawyerSubject(m_subject.id);
    return QWidget::eventFilter(watched, event);
}
