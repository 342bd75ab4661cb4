/*
 * Adds, edits or displays one lawyer article. showArticle requests it, and the reply fills the
 * form and picks edit or read-only mode from the status; setMode(ModeAdd) starts from a blank form
 * instead. m_article holds what the widgets cannot give back, such as the id and type id, and is
 * the base of what sendArticle sends. m_requestedId drops replies for another article, and
 * m_coverGeneration drops cover downloads that have been overtaken. The buttons are locked while a
 * request runs, and the dialog closes itself after success.
 */
#include "marketplace/WigEditLawyerArticle.h"

#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SafePath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "marketplace/WigLawyerArticleTag.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "network/net/ImageThread.h"
#include "ui_WigEditLawyerArticle.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>

namespace {

const QString kArticleCoverStyle = QStringLiteral("border-image: url(%1);");

} // namespace

WigEditLawyerArticle::WigEditLawyerArticle(QWidget *parent)
    : CommonDialog(QStringLiteral("编辑文章"), parent), ui(std::make_unique<Ui::WigEditLawyerArticle>()),
      m_option(new LawyerArticleOption(this)), m_tagPicker(new WigLawyerArticleTag(this)),
      m_picEdit(new DlgPictureEdit(this, scaleByDpi(200), scaleByDpi(200), 1, 1))
{
    setObjectName(QStringLiteral("WigEditLawyerArticle"));
    setupForm(*ui);
    setTitle(QStringLiteral("编辑文章"));
    connect(m_option, &LawyerArticleOption::signalGetLawyerArticleInfo, this,
            &WigEditLawyerArticle::slotGetLawyerArticleInfo);
    connect(m_option, &LawyerArticleOption::signalUpdateLawyerArticleStatus, this,
            &WigEditLawyerArticle::slotUpdateLawyerArticleStatus);
    connect(m_option, &LawyerArticleOption::signalEditLawyerArticle, this,
            &WigEditLawyerArticle::slotEditLawyerArticle);
    // A request that never reached the service gives the buttons back.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded)
            setWaiting(false);
    });
    connect(m_tagPicker, &WigLawyerArticleTag::signalTypeTag, this, &WigEditLawyerArticle::slotTypeTag);
    connect(m_picEdit, &DlgPictureEdit::signalPicEditOk, this, &WigEditLawyerArticle::slotPicEditOk);
    ui->frame_articleType->installEventFilter(this);
    ui->frame_articleTag->installEventFilter(this);
    clearForm();
}

WigEditLawyerArticle::~WigEditLawyerArticle() = default;

void WigEditLawyerArticle::setMode(int mode)
{
    switch (mode) {
    case ModeAdd:
        // Only adding clears the form. The other two modes are set after slotGetLawyerArticleInfo
        // has filled it, and clearing there would wipe the article.
        clearForm();
        setTitle(QStringLiteral("添加文章"));
        setEditable(true);
        break;
    case ModeEdit:
        setTitle(QStringLiteral("编辑文章"));
        setEditable(true);
        break;
    case ModeView:
        setTitle(QStringLiteral("查看文章"));
        setEditable(false);
        break;
    default:
        break;
    }
    show();
}

void WigEditLawyerArticle::setEditable(bool editable)
{
    ui->lineEdit_title->setEnabled(editable);
    ui->textEdit_contractContent->setEnabled(editable);
    ui->pushButton_addSurface->setEnabled(editable);
    // A read-only article offers neither a choice of type and tags nor an upload.
    ui->label_artivleTypeIcon->setVisible(editable);
    ui->label_articleTagIcon->setVisible(editable);
    // Must follow the setEnabled call on the cover button, because showCoverState reads its
    // enabled state.
    showCoverState();
    for (QFrame *row : {ui->frame_articleType, ui->frame_articleTag}) {
        // Disabled, the rows are drawn read-only like the title beside them.
        row->setEnabled(editable);
        // Installing a filter that is already there only moves it, so repeated calls do not open
        // the picker twice for one click.
        if (editable)
            row->installEventFilter(this);
        else
            row->removeEventFilter(this);
        row->setCursor(editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    ui->pushButton_save->setVisible(editable);
    ui->pushButton_commit->setVisible(editable);
    ui->pushButton_recall->setVisible(!editable);
}

void WigEditLawyerArticle::showArticle(const QString &id)
{
    clearForm();
    // Set after clearForm, which empties it; in the other order every reply would be dropped.
    m_requestedId = id;
    m_option->getLawyerArticleInfo(id);
}

void WigEditLawyerArticle::clearForm()
{
    // sendArticle starts from m_article, so a fresh one keeps the last article's id, type and tags
    // out of a new article.
    m_article = LawyerArticleNet::LawyerArticle();
    m_requestedId.clear();
    ui->lineEdit_title->clear();
    ui->label_articleTag->clear();
    ui->label_artivleType->clear();
    ui->textEdit_contractContent->clear();
    m_coverPath.clear();
    // Makes a download still running for the previous article arrive with an old number and be
    // ignored.
    ++m_coverGeneration;
    ui->pushButton_addSurface->setStyleSheet(QString());
    showCoverState();
    setWaiting(false);
}

void WigEditLawyerArticle::slotGetLawyerArticleInfo(bool resutl,
                                                    const LawyerArticleNet::LawyerArticle &article)
{
    // After opening article 7 and then 8, the reply for 7 no longer matches and is dropped. An
    // empty m_requestedId means the form was cleared for a new article meanwhile. A reply without
    // an id is accepted.
    if (!resutl || m_requestedId.isEmpty() || (!article.id.isEmpty() && article.id != m_requestedId))
        return;
    m_article = article;
    ui->lineEdit_title->setText(article.title);
    ui->label_artivleType->setText(article.advisoryTypeName);
    ui->label_articleTag->setText(article.tag);
    ui->textEdit_contractContent->setPlainText(article.content);
    if (!article.imagesPath.isEmpty() && !article.imagesFileId.isEmpty()) {
        // The file id names the local copy; an empty result means no usable path, and the article
        // opens without its cover.
        const QString target =
            SafePath::joinInside(getHeadImageDir(), article.imagesFileId + QStringLiteral(".png"));
        if (!target.isEmpty()) {
            auto *fetch = new ImageThread(article.imagesPath, target);
            // Copied into the handler: if the download starts at generation 5 and the user crops a
            // picture meanwhile, the counter is 6 and the late file is ignored. The queued
            // connection runs the handler in this dialog's thread, where widgets may be touched.
            const int generation = m_coverGeneration;
            connect(
                fetch, &ImageThread::signalIamgeFinish, this,
                [this, generation](const QString &path) {
                    if (generation == m_coverGeneration)
                        slotIamgeFinish(path);
                },
                Qt::QueuedConnection);
            fetch->start();
        }
    }
    const bool readOnly = article.status == LawyerArticleNet::StatusPublished ||
                          article.status == LawyerArticleNet::StatusWaitingReview;
    // Comes after the fields are filled, since it also shows the dialog. Published and waiting
    // articles can only be recalled; every other status can be edited.
    setMode(readOnly ? ModeView : ModeEdit);
}

void WigEditLawyerArticle::slotIamgeFinish(const QString &path)
{
    qCDebug(lcApp).noquote() << "path ==== " << path;
    // A failed download leaves no file to show or to send again.
    const QFileInfo file(path);
    if (file.isFile() && file.size() > 0)
        showCover(path);
}

void WigEditLawyerArticle::showCover(const QString &path)
{
    // Also the file sendArticle uploads, so a downloaded cover is sent again when the article is
    // saved.
    m_coverPath = path;
    ui->pushButton_addSurface->setStyleSheet(kArticleCoverStyle.arg(path));
    showCoverState();
}

// Without a cover the square offers the upload (the style sheet's picture
// while it is enabled) or, read-only, says there is none.
void WigEditLawyerArticle::showCoverState()
{
    QPushButton *cover = ui->pushButton_addSurface;
    cover->setText(m_coverPath.isEmpty() && !cover->isEnabled() ? QStringLiteral("暂无封面") : QString());
}

bool WigEditLawyerArticle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == ui->frame_articleType || watched == ui->frame_articleTag)) {
        // m_article holds the current choice, saved or just picked, so the picker opens with it.
        // The release event is still passed on to the row.
        m_tagPicker->setTypeTag(m_article.weixinAdvisoryTypeId, m_article.tag);
        m_tagPicker->show();
    }
    return CommonDialog::eventFilter(watched, event);
}

void WigEditLawyerArticle::slotTypeTag(const QString &typeId, const QString &typeName, const QString &tagName)
{
    m_article.tag = tagName;
    // The labels show names only; the type id is kept here for sending.
    m_article.weixinAdvisoryTypeId = typeId;
    ui->label_articleTag->setText(tagName);
    ui->label_artivleType->setText(typeName);
}

void WigEditLawyerArticle::on_pushButton_addSurface_clicked()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("请选择封面照"), QStringLiteral("/home"),
        QStringLiteral("Images (*.png *.xpm *.jpg)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    m_picEdit->setImagePath(file);
    m_picEdit->show();
}

void WigEditLawyerArticle::slotPicEditOk(const QPixmap &pix)
{
    // One fixed name, so each crop overwrites the one before.
    const QString path = SafePath::joinInside(getHeadImageDir(), QStringLiteral("articleSurface.png"));
    if (path.isEmpty() || !pix.save(path, "PNG")) {
        Global::showErrorTip(QStringLiteral("封面保存失败"));
        return;
    }
    // The crop wins over a cover download still on its way.
    ++m_coverGeneration;
    showCover(path);
}

void WigEditLawyerArticle::sendArticle(int status)
{
    QStringList files;
    // Only a cover that exists goes out: an unreadable file would stop the upload.
    if (!m_coverPath.isEmpty() && QFileInfo(m_coverPath).isFile())
        files << m_coverPath;
    // A copy, so a refused request leaves m_article and its status unchanged.
    LawyerArticleNet::LawyerArticle article = m_article;
    article.status = status;
    article.title = ui->lineEdit_title->text();
    article.content = ui->textEdit_contractContent->toPlainText();
    // Locked before sending, so that a failure reported at once still unlocks the buttons
    // afterwards.
    setWaiting(true);
    m_option->editLawyerArticle(article, files);
}

void WigEditLawyerArticle::on_pushButton_commit_clicked()
{
    sendArticle(LawyerArticleNet::StatusWaitingReview);
}

void WigEditLawyerArticle::on_pushButton_save_clicked()
{
    sendArticle(LawyerArticleNet::StatusDraft);
}

void WigEditLawyerArticle::on_pushButton_recall_clicked()
{
    setWaiting(true);
    // Sends only the id and the status; the form was read-only, so there are no edits to lose.
    m_option->updateLawyerArticleStatus(m_article.id, LawyerArticleNet::StatusDraft);
}

void WigEditLawyerArticle::setWaiting(bool waiting)
{
    for (QPushButton *button : {ui->pushButton_save, ui->pushButton_commit, ui->pushButton_recall})
        button->setEnabled(!waiting);
}

void WigEditLawyerArticle::slotEditLawyerArticle(bool result, const LawyerArticleNet::LawyerArticle &)
{
    // Unlocked on both outcomes: after a failure the form stays open with its contents for another
    // try.
    setWaiting(false);
    if (!result) {
        Global::showErrorTip(QStringLiteral("操作失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("操作成功"));
    emit signalUpdateArticle();
    close();
}

void WigEditLawyerArticle::slotUpdateLawyerArticleStatus(bool result)
{
    setWaiting(false);
    if (!result) {
        Global::showErrorTip(QStringLiteral("更新状态失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("更新状态成功"));
    emit signalUpdateArticle();
    close();
}
