/*
 * Loads the lawyer's video profile whenever the page is shown, and saves the edited fields
 * together on demand. The online switch takes a path of its own: its clicks wait in m_statusQueue
 * and go out one at a time through m_statusOption, while the profile and the save use m_option. A
 * map pick changes only the address and position held here until they are saved.
 */
#include "service/WigVideoMyCenter.h"

#include "common/Global.h"
#include "marketplace/WigMapLocation.h"
#include "service/WigVideoAdvisoryType.h"
#include "service/net/PaidVideoOption.h"
#include "ui_WigVideoMyCenter.h"

WigVideoMyCenter::WigVideoMyCenter(QWidget *parent)
    : QWidget(parent), m_option(new PaidVideoOption(this)), m_statusOption(new PaidVideoOption(this)),
      ui(new Ui::WigVideoMyCenter)
{
    ui->setupUi(this);
    // The finished status leaves the queue and the next one is sent. This works only because
    // m_statusOption carries nothing but status updates: a profile load on the same object would
    // also take an entry off.
    connect(m_statusOption, &NetworkOption::signalTransferFinished, this, [this] {
        if (m_statusQueue.isEmpty())
            return;
        m_statusQueue.removeFirst();
        if (!m_statusQueue.isEmpty())
            sendFirstStatus();
    });
    connect(m_option, &PaidVideoOption::signalVideoLawyerInfo, this, &WigVideoMyCenter::OnVideoLawyerInfo);
    connect(m_option, &PaidVideoOption::signalUpdateVideoLawyerInfo, this,
            &WigVideoMyCenter::OnUpdateVideoLawyerInfo);
    m_types = new WigVideoAdvisoryType(this);
    ui->verticalLayout_videoAdvisoryType->addWidget(m_types);
    // Nothing may be saved before a position is known: the profile or a map
    // pick gives it.
    setPositionKnown(false);
}

WigVideoMyCenter::~WigVideoMyCenter()
{
    delete ui;
}

void WigVideoMyCenter::setPositionKnown(bool known)
{
    // While the button is disabled it gives no click, so the initial position of 0.0, 0.0 is not
    // sent.
    ui->pushButton_videoCenterSave->setEnabled(known);
}

void WigVideoMyCenter::showEvent(QShowEvent *event)
{
    m_option->videoLawyerInfo(Global::instance()->userInfo().bindAllUserId);
    QWidget::showEvent(event);
}

void WigVideoMyCenter::OnVideoLawyerInfo(PaidVideoDefine::VideoLawyerInfo info)
{
    ui->lineEdit_contractOfficeAddr->setText(info.address);
    // setChecked does not emit clicked, so filling in the profile sends no status back to the
    // service.
    ui->radioButton_videoOnline->setChecked(info.lawyerOnlineStatus == 1);
    ui->textEdit_video_grjj->setPlainText(info.description);
    ui->lineEdit_videoMinutePrice->setText(QString::number(info.videoMinutePrice));
    m_longitude = info.longitude;
    m_latitude = info.latitude;
    setPositionKnown(true);
    m_types->setAdvisoryTypes(info.advisoryTypeList, info.advisoryTypeIds);
}

// The switch is a check box in a radio button's dress: each click flips it
// and is sent, one after the other. Sent together, two clicks could travel on
// two connections and reach the service in either order, leaving it with the
// state before the last click.
void WigVideoMyCenter::on_radioButton_videoOnline_clicked(bool checked)
{
    // Three quick clicks on, off, on give the queue 1, 0, 1. The first is sent at once because the
    // size is then 1; the others wait for the transfers before them, so the service gets the last
    // state last.
    m_statusQueue.append(checked ? 1 : 0);
    if (m_statusQueue.size() == 1)
        sendFirstStatus();
}

void WigVideoMyCenter::sendFirstStatus()
{
    // The entry stays in the queue while it is on its way; its presence keeps a further click from
    // sending at once.
    m_statusOption->updateLawyerOnlineStatus(Global::instance()->userInfo().bindAllUserId,
                                             m_statusQueue.first());
}

void WigVideoMyCenter::on_pushButton_contractOfficeAddr_clicked()
{
    // The connection is made together with the picker, so opening it again does not connect
    // OnPosition twice.
    if (!m_map) {
        m_map = new WigMapLocation(this);
        connect(m_map, &WigMapLocation::signalPosition, this, &WigVideoMyCenter::OnPosition);
    }
    m_map->show();
}

void WigVideoMyCenter::OnPosition(double longitude, double latitude, QString address)
{
    ui->lineEdit_contractOfficeAddr->setText(address);
    m_longitude = longitude;
    m_latitude = latitude;
    setPositionKnown(true);
    // The slot is public and can run before a picker was ever opened.
    if (m_map)
        m_map->close();
}

void WigVideoMyCenter::on_pushButton_videoCenterSave_clicked()
{
    const QString price = ui->lineEdit_videoMinutePrice->text();
    const QStringList typeIds = m_types->selectedTypeIds();
    const QString description = ui->textEdit_video_grjj->toPlainText();
    const QString address = ui->lineEdit_contractOfficeAddr->text();
    // Latitude goes first here, but OnPosition takes longitude first. Both are doubles, so the
    // compiler would not notice a swap.
    m_option->updateVideoLawyerInfo(Global::instance()->userInfo().bindAllUserId, m_latitude, m_longitude,
                                    address, description, typeIds, price);
}

void WigVideoMyCenter::OnUpdateVideoLawyerInfo(bool result, QString msg)
{
    if (result)
        Global::showInfoTip(QStringLiteral("保存成功"));
    else
        Global::showErrorTip(msg);
}
