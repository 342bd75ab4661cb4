/*
 * Shows one video consultation and sends the lawyer's grab for it. A request empties the panel,
 * then goes out with a new generation number, and its reply is drawn only while that number is
 * current. showAdvisory draws the blank and the loaded state alike and keeps the record in
 * m_shown, from which the grab takes its id. The grab's answer comes back separately and is
 * matched by id.
 */
#include "service/WigVideoAdvisoryDetail.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "service/net/PaidVideoOption.h"
#include "ui_WigVideoAdvisoryDetail.h"

#include <QScrollBar>

WigVideoAdvisoryDetail::WigVideoAdvisoryDetail(QWidget *parent)
    : QWidget(parent), m_option(new PaidVideoOption(this)), ui(new Ui::WigVideoAdvisoryDetail)
{
    // setupUi also connects the on_..._clicked slots by object name, so renaming a button or its
    // slot breaks the link without a compile error.
    ui->setupUi(this);
    ui->label_service_details_head->setFixedSize(scaledAvatarSize47());
    connect(m_option, &PaidVideoOption::signalRobbingOrder, this, &WigVideoAdvisoryDetail::OnRobbingOrder);
    connect(m_option, &PaidVideoOption::signalVideoAdvisoryInfo, this,
            &WigVideoAdvisoryDetail::OnVideoAdvisoryInfo);
    m_files = new WidAddFile(getOtherFileDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
    // Comes after m_files is made, because a blank record clears and hides that list.
    showAdvisory({});
}

WigVideoAdvisoryDetail::~WigVideoAdvisoryDetail()
{
    delete ui;
}

void WigVideoAdvisoryDetail::requestAdvisoryDetail(const PaidVideoDefine::videoAdvisoryInfo &info)
{
    // Until the reply the panel shows nothing, and offers no grab.
    showAdvisory({});
    m_option->videoAdvisoryInfo(Global::instance()->userInfo().bindAllUserId, info.id, m_generation.next());
}

void WigVideoAdvisoryDetail::OnVideoAdvisoryInfo(PaidVideoDefine::videoAdvisoryDetailInfo info)
{
    // If A is opened and then B, A's late reply carries the older number and is dropped; otherwise
    // it would replace B on screen.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    showAdvisory(info);
}

void WigVideoAdvisoryDetail::showAdvisory(const PaidVideoDefine::videoAdvisoryDetailInfo &info)
{
    m_shown = info;
    // An empty id marks the blank record, such as the {} passed before a reply.
    const bool loaded = !info.id.isEmpty();
    ui->label_service_details_name->setText(shownText(info.personName));
    ui->label_service_details_time->setText(info.created);
    ui->label_service_details_money->setText(info.videoAdvisoryTypeName);
    ui->label_service_details_status->setText(!loaded       ? QString()
                                              : info.finish ? QStringLiteral("已结束")
                                                            : QStringLiteral("进行中"));
    ui->label_service_details_content->setText(info.advisoryContent);
    ui->label_service_details_area->setText(shownText(info.unitName));
    ui->label_service_videoTime->setText(info.videoTimeStr);
    if (loaded)
        PersonAvatar::load(info.personInfoId, info.headimageUrl, this,
                           &WigVideoAdvisoryDetail::OnIamgeFinish);
    else
        ui->label_service_details_head->clear();
    // Taken means a lawyer's id is set or the consultation is finished. With no lawyer and finish
    // false the grab button shows; with finish true the duration shows instead; a blank record
    // shows neither.
    const bool taken = !info.allUserId.isEmpty() || info.finish;
    ui->pushButton_grabOrder->setVisible(loaded && !taken);
    ui->frame_videoTime->setVisible(loaded && taken);
    if (info.fileList.isEmpty()) {
        m_files->clear(true);
        m_files->hide();
    } else {
        // The chips download a client's file by its id.
        QVector<Network::AllFileModel> files = info.fileList;
        // The ids are set on a copy, so m_shown keeps the files as they were received.
        for (Network::AllFileModel &file : files)
            file.allFileId = file.id;
        m_files->setDownloadFolder(getOtherFileDir());
        m_files->setFileList(files, true, false);
        m_files->show();
    }
    // Otherwise a new consultation would open at the scroll position of the one before.
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void WigVideoAdvisoryDetail::OnIamgeFinish(QString path)
{
    ui->label_service_details_head->setPixmap(
        loadAvatarPixmap(path, ui->label_service_details_head->size(), 8));
}

void WigVideoAdvisoryDetail::on_pushButton_fanhui_clicked()
{
    emit signalDetailFanhui();
}

void WigVideoAdvisoryDetail::on_pushButton_grabOrder_clicked()
{
    if (m_shown.id.isEmpty())
        return;
    // Kept apart from m_shown, which may hold another consultation by the time the answer arrives.
    m_grabbingId = m_shown.id;
    m_option->robbingOrder(Global::instance()->userInfo().bindAllUserId, m_shown.id);
}

// A refused grab keeps the button, so the lawyer can try again. A grab
// granted while another consultation has been opened leaves that one's
// button alone.
void WigVideoAdvisoryDetail::OnRobbingOrder(bool result, QString msg)
{
    Global::showInfoTip(msg);
    if (result && m_grabbingId == m_shown.id)
        ui->pushButton_grabOrder->hide();
}
