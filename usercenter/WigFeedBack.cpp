#include "usercenter/WigFeedBack.h"
#include "ui_WigFeedBack.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "im/WigChatWidget.h"
#include "network/net/ImServerDefine.h"
#include "network/net/UserFeedbackOption.h"
#include "platform/ScreenCapture.h"
#include "usercenter/WigFeedBackItem.h"
#include "usercenter/WigMyFeedBackItem.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>

namespace {

// The feedback client code the service expects of this program.
const QString kFeedbackClient = QStringLiteral("4");

} // namespace

WigFeedBack::WigFeedBack(QWidget *parent)
    : CommonDialog(QStringLiteral("意见反馈"), parent), ui(std::make_unique<Ui::WigFeedBack>())
{
    setupForm(*ui);
    m_option = new UserFeedbackOption(this);
    connect(m_option, &UserFeedbackOption::signalAllFeedbackList, this, &WigFeedBack::slotAllFeedbackList);
    connect(m_option, &UserFeedbackOption::signalMyFeedbackList, this, &WigFeedBack::slotMyFeedbackList);
    connect(m_option, &UserFeedbackOption::signalAddFeedback, this, &WigFeedBack::slotAddFeedback);
    connect(m_option, &UserFeedbackOption::signalFeedbackPraise, this, &WigFeedBack::updateMyFeedBackList);

    m_myList = {ui->scrollArea_myFeed, ui->frame_myFeed, ui->verticalLayout_myfeedback, new ListPager(this)};
    m_allList = {ui->scrollArea_allFeed, ui->frame_allFeed, ui->verticalLayout_allfeedback,
                 new ListPager(this)};
    m_myList.pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->myFeedbackList(Global::instance()->userInfo().allUserId, page, token);
    });
    m_allList.pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->allFeedbackList(Global::instance()->userInfo().allUserId, page, token);
    });
    m_myList.pager->follow(ui->scrollArea_myFeed);
    m_allList.pager->follow(ui->scrollArea_allFeed);
    ui->tab_2->installEventFilter(this);
    ui->tab_3->installEventFilter(this);
    m_files = new WidAddFile(getOtherFileDir(), this, true);
    ui->verticalLayout_file->addWidget(m_files);
    m_capture = new ScreenCapture(this);
    connect(m_capture, &ScreenCapture::finished, this, &WigFeedBack::slotProcessReadResult);

    m_chat = new WigChatWidget(this, false);
    m_chat->setFlag(QStringLiteral("singalC2C"));
    connect(m_chat, &WigChatWidget::signalFanhui, this, &WigFeedBack::slotHomePage);
    m_chat->hide();

    ui->verticalLayout_myfeedback->setSpacing(scaleByDpi(9));
    ui->verticalLayout_allfeedback->setSpacing(scaleByDpi(9));
    ui->checkBox_sjbyj->hide();
    ui->label_3->setText(QStringLiteral("%1/%2").arg(0).arg(kMaxTextLength));
}

WigFeedBack::~WigFeedBack() = default;

void WigFeedBack::clearInput()
{
    // Exclusive boxes refuse to be unchecked one by one.
    for (QCheckBox *box : {ui->checkBox_gnyj, ui->checkBox_jmyj, ui->checkBox_ndxxq, ui->checkBox_fw,
                           ui->checkBox_qt, ui->checkBox_sjbyj}) {
        box->setAutoExclusive(false);
        box->setChecked(false);
        box->setAutoExclusive(true);
    }
    ui->textEdit_feed->clear();
    m_files->clear(true);
}

void WigFeedBack::showEvent(QShowEvent *event)
{
    ui->tabWidget->setCurrentIndex(0);
    clearInput();
    CommonDialog::showEvent(event);
}

bool WigFeedBack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (watched == ui->tab_2)
            reload(m_myList);
        else if (watched == ui->tab_3)
            reload(m_allList);
    }
    return CommonDialog::eventFilter(watched, event);
}

void WigFeedBack::resizeEvent(QResizeEvent *event)
{
    if (m_chat)
        m_chat->setGeometry(frameRect());
    CommonDialog::resizeEvent(event);
}

void WigFeedBack::on_textEdit_feed_textChanged()
{
    QTextEdit *edit = ui->textEdit_feed;
    const QString text = edit->toPlainText();
    if (text.size() > kMaxTextLength) {
        // Cut the excess once, from the end, with the caret after the text.
        const QSignalBlocker blocker(edit);
        edit->setPlainText(text.left(kMaxTextLength));
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        edit->setTextCursor(cursor);
    }
    ui->label_3->setText(QStringLiteral("%1/%2").arg(edit->toPlainText().size()).arg(kMaxTextLength));
}

void WigFeedBack::on_pushButton_submit_clicked()
{
    QString type;
    const QVector<QPair<QCheckBox *, QString>> boxes{
        {ui->checkBox_gnyj, QStringLiteral("1")},  {ui->checkBox_jmyj, QStringLiteral("2")},
        {ui->checkBox_ndxxq, QStringLiteral("3")}, {ui->checkBox_fw, QStringLiteral("4")},
        {ui->checkBox_qt, QStringLiteral("5")},    {ui->checkBox_sjbyj, QStringLiteral("6")}};
    for (const auto &box : boxes) {
        if (box.first->isChecked())
            type += box.second + QLatin1Char(',');
    }
    if (type.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请选择意见类型"));
        return;
    }
    type.chop(1);
    const QString content = ui->textEdit_feed->toPlainText();
    if (content.isEmpty()) {
        Global::showErrorTip(QStringLiteral("请输入意见内容"));
        return;
    }
    m_option->addFeedback(Global::instance()->userInfo().allUserId, type, content, m_files->addedFilePaths(),
                          QString(), kFeedbackClient);
}

void WigFeedBack::slotAddFeedback(bool result)
{
    if (result) {
        Global::showInfoTip(QStringLiteral("提交意见成功"));
        clearInput();
    } else {
        Global::showErrorTip(QStringLiteral("提交意见失败"));
    }
}

void WigFeedBack::on_pushButton_addFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, QStringLiteral("附件"));
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void WigFeedBack::on_pushButton_screen_clicked()
{
    QApplication::clipboard()->clear();
    m_capture->start();
}

void WigFeedBack::slotProcessReadResult(int exitCode)
{
    if (exitCode != 0)
        return;
    const QPixmap picture = QApplication::clipboard()->pixmap();
    if (picture.isNull())
        return;
    // "mm" is the minute here too: the name carries no month.
    const QString path = getOtherFileDir() + QStringLiteral("TempFile_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy_mm_dd_hh_mm_ss")) +
                         QStringLiteral(".png");
    if (picture.save(path, "PNG"))
        m_files->addLocalFiles({path});
}

void WigFeedBack::reload(FeedList &list)
{
    Global::showProgress(mapToGlobal(rect().center()));
    list.area->verticalScrollBar()->setValue(0);
    list.pager->restart();
}

void WigFeedBack::slotMyFeedbackList(UserFeedbackNet::FeedBackList reply)
{
    showPage(m_myList, reply);
}

void WigFeedBack::slotAllFeedbackList(UserFeedbackNet::FeedBackList reply)
{
    showPage(m_allList, reply);
}

void WigFeedBack::showPage(FeedList &list, const UserFeedbackNet::FeedBackList &reply)
{
    Global::hideProgress();
    if (!list.pager->accept(m_option->replyUserData()))
        return;
    if (list.pager->firstOfListing())
        clearLayout(list.layout);
    else if (isOwn(list) && list.layout->count() > 0)
        delete list.layout->takeAt(list.layout->count() - 1); // the stretch of the page before
    list.pager->received(reply.pageNum, reply.totalPage);
    QWidget *lastCard = nullptr;
    for (const UserFeedbackNet::FeedBack &feedback : reply.list) {
        if (isOwn(list)) {
            auto *card = new WigMyFeedBackItem(this);
            connect(card, &WigMyFeedBackItem::signalSendApprise, this, &WigFeedBack::slotSendApprise);
            connect(card, &WigMyFeedBackItem::signalChatWithWorker, this, &WigFeedBack::slotChatWithWorker);
            card->setFeedBackInfo(feedback);
            lastCard = card;
        } else {
            auto *card = new WigFeedBackItem(this);
            connect(card, &WigFeedBackItem::signalWzt, this, &WigFeedBack::slotWzt);
            card->setFeedBackInfo(feedback);
            lastCard = card;
        }
        list.layout->addWidget(lastCard, 0, Qt::AlignTop);
    }
    if (auto *own = qobject_cast<WigMyFeedBackItem *>(lastCard))
        own->setLastItem(true);
    else if (auto *card = qobject_cast<WigFeedBackItem *>(lastCard))
        card->setLastItem(true);
    list.frame->setProperty("status",
                            list.layout->count() > 0 ? QStringLiteral("normal") : QStringLiteral("noData"));
    list.frame->style()->unpolish(list.frame);
    list.frame->style()->polish(list.frame);
    if (isOwn(list))
        list.layout->addStretch();
}

void WigFeedBack::slotWzt(QString id)
{
    m_option->feedbackLaud(Global::instance()->userInfo().allUserId, id);
}

void WigFeedBack::slotSendApprise(QString id, int score, QString content)
{
    m_option->feedbackPraise(Global::instance()->userInfo().allUserId, id, score, content);
}

void WigFeedBack::updateMyFeedBackList(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("评论失败"));
        return;
    }
    m_myList.pager->restart();
}

QRect WigFeedBack::frameRect() const
{
    return QRect(ui->frame->mapTo(this, QPoint(0, 0)), ui->frame->size());
}

QRect WigFeedBack::parkedRect() const
{
    return QRect(2 * ui->frame->width(), 0, ui->frame->width(), ui->frame->height());
}

void WigFeedBack::slotChatWithWorker(QString id, QString name)
{
    ImServerDefine::ConvInfo conv;
    conv.conv_id = id;
    conv.conv_name = name;
    conv.conv_type = 1;
    m_chat->setConvInfo(conv);
    Global::instance()->animateGeometry(m_chat, parkedRect(), frameRect());
}

void WigFeedBack::slotHomePage()
{
    Global::instance()->animateGeometry(m_chat, frameRect(), parkedRect());
}
