/*
 * Shows one consultation with its replies and sends the lawyer's own reply as text, with Word
 * files or with a screenshot. All three ways meet in sendReply(), which locks the composer and
 * remembers the consultation the reply is for. The service's answer or a failed transfer unlocks
 * it. Because the panel may load another consultation in between, the answer is matched against
 * the remembered id before it is drawn.
 */
#include "service/WigServiceDetails.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "im/ChatFolders.h"
#include "platform/ScreenCapture.h"
#include "service/WigServiceLawyerReply.h"
#include "service/net/ServiceOption.h"
#include "ui_WigServiceDetails.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QPixmap>
#include <QScrollBar>

WigServiceDetails::WigServiceDetails(QWidget *parent)
    : QWidget(parent), m_option(new ServiceOption(this)), ui(new Ui::WigServiceDetails)
{
    ui->setupUi(this);
    ui->label_service_details_head->setFixedSize(scaledAvatarSize47());
    connect(m_option, &ServiceOption::signalAddPersonAdvisoryReply, this,
            &WigServiceDetails::slotAddPersonAdvisoryReply);
    connect(m_option, &NetworkOption::signalTransferFinished, this, &WigServiceDetails::slotRequestEnded);
    setScreenCapture(new ScreenCapture(this));
}

WigServiceDetails::~WigServiceDetails()
{
    delete ui;
}

// Takes ownership of the capture and deletes the one before, which also drops its connection. The
// argument must not be null or the capture already held, since that one is deleted first.
void WigServiceDetails::setScreenCapture(ScreenCapture *capture)
{
    delete m_capture;
    m_capture = capture;
    m_capture->setParent(this);
    connect(m_capture, &ScreenCapture::finished, this, &WigServiceDetails::slotProcessReadResult);
}

// Rebuilds the reply groups from the record but leaves the composer's text and lock alone, so a
// reply still on its way stays tied to the consultation it was written for.
void WigServiceDetails::setDetails(const ServiceDefine::AdvisoryDetails &details)
{
    m_details = details;
    const ServiceDefine::AdvisoryBean &bean = details.advisoryBean;
    ui->label_service_details_name->setText(bean.personName);
    ui->label_service_details_time->setText(bean.createdStr);
    ui->label_service_details_money->setText(QStringLiteral("咨询费：￥") + QString::number(details.money));
    ui->label_service_details_status->setText(bean.isfinish ? QStringLiteral("已结束")
                                                            : QStringLiteral("进行中"));
    ui->label_service_details_content->setText(bean.advisoryContent);
    ui->label_service_details_area->setText(bean.cooperationUnitStr + QLatin1Char(' ') +
                                            bean.cooperationUnitManagerAreaStr);
    PersonAvatar::load(bean.personInfoId, bean.personHeadImg, this, &WigServiceDetails::OnIamgeFinish);
    clearLayout(ui->verticalLayout_reply);
    for (const ServiceDefine::ReplyBean &replyBean : details.replyBeans) {
        auto *group = new WigServiceLawyerReply(this);
        group->setReplyBean(replyBean);
        ui->verticalLayout_reply->addWidget(group);
    }
    ui->frame_service_lawyer_answer->setVisible(details.replyAble);
    // The scroll area is reused, so without this the next consultation could open at the previous
    // one's position.
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void WigServiceDetails::OnIamgeFinish(QString path)
{
    ui->label_service_details_head->setPixmap(
        loadAvatarPixmap(path, ui->label_service_details_head->size(), 8));
}

void WigServiceDetails::on_pushButton_fanhui_clicked()
{
    emit signalFanhui();
}

void WigServiceDetails::sendReply(const QVector<QString> &filePaths)
{
    const ServiceDefine::AdvisoryBean &bean = m_details.advisoryBean;
    m_sendingAdvisoryId = bean.id;
    // Locking comes before the request, so an answer that arrived during the call would still find
    // a lock to release. The other order could leave the composer locked.
    setSending(true);
    m_option->addPersonAdvisoryReply(Global::instance()->userInfo().bindAllUserId, bean.id, bean.personInfoId,
                                     false, 0, ui->textEdit_service->toPlainText(), filePaths);
}

// While a reply is out the composer keeps its text and takes no second send.
void WigServiceDetails::setSending(bool sending)
{
    ui->pushButton_service_send->setEnabled(!sending);
    ui->pushButton_service_annex->setEnabled(!sending);
    ui->pushButton_service_cut->setEnabled(!sending);
    ui->textEdit_service->setReadOnly(sending);
    // Unlocking forgets the consultation id, so a caller that still needs it must read it first.
    if (!sending)
        m_sendingAdvisoryId.clear();
}

void WigServiceDetails::on_pushButton_service_send_clicked()
{
    sendReply({});
}

void WigServiceDetails::on_pushButton_service_annex_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, QStringLiteral("选择文件"), QString(),
                                                            QStringLiteral("(*.doc *.docx)"), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    // A cancelled chooser sends nothing: the user pressed no send.
    if (paths.isEmpty())
        return;
    // The text in the composer goes out together with the files.
    sendReply(paths.toVector());
    Global::showProgress(mapToGlobal(rect().center()));
}

void WigServiceDetails::on_pushButton_service_cut_clicked()
{
    // An old picture on the clipboard would otherwise be taken for the new capture if the user
    // cancels.
    QApplication::clipboard()->clear();
    m_capture->start();
}

// The capture hands its picture over on the clipboard. A non-zero exit code, a clipboard without a
// picture or a failed save ends here, and no reply is sent.
void WigServiceDetails::slotProcessReadResult(int exitCode)
{
    if (exitCode != 0)
        return;
    const QPixmap picture = QApplication::clipboard()->pixmap();
    if (picture.isNull())
        return;
    // "mm" is the minute in both places: the name carries no month.
    const QString path = chatSendDir() +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy_mm_dd_hh_mm_ss")) +
                         QStringLiteral(".png");
    if (!picture.save(path, "PNG"))
        return;
    sendReply({path});
}

void WigServiceDetails::slotAddPersonAdvisoryReply(bool result, ServiceDefine::Reply info)
{
    // Read before setSending(false), which clears the id. Read afterwards, it would be empty and
    // the comparison below could not recognise the consultation.
    const QString sentFor = m_sendingAdvisoryId;
    setSending(false);
    Global::hideProgress();
    if (!result) {
        Global::showErrorTip(QStringLiteral("回复失败"));
        return;
    }
    // Only an accepted reply clears the text; after a refusal it stays for another send.
    ui->textEdit_service->clear();
    // The panel may show another consultation by now; the reply then shows
    // with that one's next loading.
    if (sentFor != m_details.advisoryBean.id)
        return;
    // Replies are grouped by lawyer, so the new one is added to the first group whose lawyer id
    // equals the reply's allUserId.
    for (int i = 0; i < ui->verticalLayout_reply->count(); ++i) {
        auto *group = qobject_cast<WigServiceLawyerReply *>(ui->verticalLayout_reply->itemAt(i)->widget());
        if (group && group->lawyerId() == info.allUserId) {
            group->appendReply(info);
            return;
        }
    }
}

// A reply that failed in transport was already reported by the request
// layer; the composer takes the next send with its text unchanged.
void WigServiceDetails::slotRequestEnded(const QString &, bool succeeded)
{
    if (!succeeded)
        setSending(false);
}
