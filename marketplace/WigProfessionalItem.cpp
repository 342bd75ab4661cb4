#include "marketplace/WigProfessionalItem.h"

#include "ui_WigProfessionalItem.h"

#include <QEvent>
#include <QMouseEvent>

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
    ui->pushButton_servicename->setText(subject.servicename);
    ui->pushButton_servicename->setVisible(!subject.servicename.isEmpty());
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
