/*
 * Shows one opinion as a card and lets the viewer agree with it. setFeedBackInfo fills the card
 * from a record, and because one card serves many records it has to set the absent state of a part
 * as well as the present one. Names are kept whole in members, and showNames elides them after
 * each fill and each resize. A click on an agreement label arrives in eventFilter, which emits
 * signalWzt and updates the card at once. Pictures are only read from the cache here; fetching
 * them is left to the list.
 */
#include "usercenter/WigFeedBackItem.h"
#include "ui_WigFeedBackItem.h"

#include "common/PersonAvatar.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "common/WigAdviserStarClass.h"
#include "usercenter/FeedbackTypes.h"

#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QStyle>

namespace {

// Needed after setProperty on a widget whose style sheet rules depend on that property, since the
// change alone does not make the style apply them again.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The look a picture label has before a picture arrives.
const QString kFeedbackDefaultHead = QStringLiteral("border-image: url(:/images/ic_black_list.png);");

// The person's picture in the shared cache, which the list fills; "" when
// the record names none or it has not arrived yet.
QString cachedFeedbackHead(const QString &personId, const QString &headUrl)
{
    const QString path = headUrl.isEmpty() ? QString() : PersonAvatar::cachePath(personId);
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

void showDefaultFeedbackHead(QLabel *label)
{
    // The pixmap of the record before has to go as well, or it would be drawn over the default
    // border image.
    label->setPixmap(QPixmap());
    label->setStyleSheet(kFeedbackDefaultHead);
}

} // namespace

WigFeedBackItem::WigFeedBackItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigFeedBackItem>())
{
    ui->setupUi(this);
    ui->verticalLayout->setSpacing(scaleByDpi(10));
    ui->label_feedbackIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    ui->label_appraiseIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
    for (QLabel *chip : {ui->label_feedType1, ui->label_feedType2, ui->label_feedType3, ui->label_feedType4,
                         ui->label_feedType5, ui->label_feedType6})
        chip->hide();
    // Plain labels have no click signal, so the card watches their mouse events in eventFilter.
    for (QLabel *label : {ui->label_wztIcon, ui->label_wzt, ui->label_dzCount})
        label->installEventFilter(this);
    m_files = new WidAddFile(getOtherFileDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
    m_stars = new WigAdviserStarClass(this);
    // Disabled because the stars here only display the author's rating; the viewer cannot change
    // it.
    m_stars->setEnabled(false);
    ui->horizontalLayout_star->addWidget(m_stars);
}

WigFeedBackItem::~WigFeedBackItem() = default;

void WigFeedBackItem::setFeedBackInfo(const UserFeedbackNet::FeedBack &feedback)
{
    // A card is filled again with other records as the list is drawn: every
    // part shows this record's state, whatever the one before showed.
    m_feedbackId = feedback.id;
    FeedbackTypes::showChips({ui->label_feedType1, ui->label_feedType2, ui->label_feedType3,
                              ui->label_feedType4, ui->label_feedType5, ui->label_feedType6},
                             ui->label_typeName, feedback.type);
    ui->label_date->setText(feedback.created);
    ui->label_feedBackContent->setFullText(feedback.content);

    // Lifts the fixed height of 0 that a record without attachments leaves behind; otherwise the
    // files of the next record would stay squeezed out of sight.
    m_files->setMinimumHeight(0);
    m_files->setMaximumHeight(QWIDGETSIZE_MAX);
    m_files->setFileList(feedback.fileList, true, false);
    if (feedback.fileList.isEmpty())
        m_files->setFixedHeight(0);

    setAgreed(feedback.laud != 0);
    ui->label_dzCount->setText(QString::number(feedback.laudNum));
    m_author = feedback.realname;
    m_office = feedback.allOfficeName;
    ui->label_feedBackName->setToolTip(m_author);
    ui->label_office->setToolTip(m_office);
    // When a missing picture reaches the cache the list refreshes its rows, and filling the card
    // again then finds the file.
    const QString head = cachedFeedbackHead(feedback.allUserId, feedback.headUrl);
    if (head.isEmpty())
        showDefaultFeedbackHead(ui->label_feedbackIcon);
    else
        setHeadPixmap(head);

    ui->label_clscTime->setVisible(feedback.finish);
    ui->label_clsj->setVisible(feedback.finish);
    // Three hours and 20 minutes read "3小时20分". For an unfinished record the old text may remain,
    // but its label is hidden.
    if (feedback.finish)
        ui->label_clscTime->setText(
            QStringLiteral("%1小时%2分").arg(feedback.workHours).arg(feedback.workMinute));
    ui->frame_feedBackFinished->setProperty("finished", feedback.finish);
    repolish(ui->frame_feedBackFinished);

    ui->frame_replyList->setVisible(!feedback.replyList.isEmpty());
    if (!feedback.replyList.isEmpty()) {
        // The reply label is created on first need and found by its name afterwards, so filling
        // the card again does not add a second one.
        auto *result = ui->frame_replyList->findChild<QLabel *>(QStringLiteral("label_replyContent"));
        if (!result) {
            result = new QLabel(ui->frame_replyList);
            result->setObjectName(QStringLiteral("label_replyContent"));
            result->setWordWrap(true);
            ui->verticalLayout_replyList->addWidget(result);
        }
        // Only the last reply is shown, however many the record has.
        result->setText(feedback.replyList.last().content);
        const UserFeedbackNet::WorkPersonnel &worker = feedback.workPersonnelBean;
        const bool named = !worker.workPersonnelId.isEmpty();
        ui->label_appraiseName->setVisible(named);
        ui->label_appraiseIcon->setVisible(named);
        if (named) {
            const QString workerHead = cachedFeedbackHead(worker.workPersonnelId, worker.headUrl);
            if (workerHead.isEmpty())
                showDefaultFeedbackHead(ui->label_appraiseIcon);
            else
                setWorkPersonnelHeadPixmap(workerHead);
        }
        m_worker = named ? worker.name : QString();
        ui->label_appraiseName->setToolTip(m_worker);
    }

    const UserFeedbackNet::FeedBackPraise &praise = feedback.praiseBean;
    // Either a text or a score above 0 counts as a rating, so a comment with score 0 still shows
    // the frame.
    if (!praise.praiseContent.isEmpty() || praise.score > 0) {
        ui->label_appraiseContent->setText(praise.praiseContent);
        m_stars->setStarCount(praise.score);
        ui->frame_appraise->show();
    } else {
        ui->frame_appraise->hide();
    }
    // setLastItem only ever hides the separator, so it is brought back for each record here. For
    // that reason setLastItem must be called after this method, as fillFeedbackCard does.
    ui->label_last->show();
    // Once every part beside them shows this record's.
    showNames();
}

void WigFeedBackItem::showNames()
{
    // The list draws every card from one widget filled before it has the
    // card's width: the names are elided to the room their line leaves them
    // at that width, whole as their tips; the author's name before the
    // office's, which takes what the name leaves.
    ui->label_office->clear();
    elideInRow(this, ui->label_feedBackName, m_author);
    elideInRow(this, ui->label_office, m_office);
    // isVisibleTo is used because the card may be filled before it is on screen, when isVisible
    // would be false for all its labels.
    if (ui->label_appraiseName->isVisibleTo(this))
        elideInRow(this, ui->label_appraiseName, m_worker);
}

void WigFeedBackItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showNames();
}

// Changes only the state and the look, not the count, and emits nothing, so it serves both filling
// a card and a click.
void WigFeedBackItem::setAgreed(bool agreed)
{
    m_agreed = agreed;
    for (QLabel *label : {ui->label_wztIcon, ui->label_wzt, ui->label_dzCount}) {
        label->setProperty("agree", agreed);
        repolish(label);
    }
    ui->label_dzCount->setCursor(agreed ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void WigFeedBackItem::setLastItem(bool last)
{
    if (last)
        ui->label_last->hide();
}

void WigFeedBackItem::setHeadPixmap(QString path)
{
    // The default picture is a border image from the style sheet, so the sheet is removed before
    // the real picture is set.
    ui->label_feedbackIcon->setStyleSheet(QString());
    ui->label_feedbackIcon->setPixmap(loadAvatarPixmap(path, ui->label_feedbackIcon->size(), 8));
}

void WigFeedBackItem::setWorkPersonnelHeadPixmap(QString path)
{
    ui->label_appraiseIcon->setStyleSheet(QString());
    ui->label_appraiseIcon->setPixmap(loadAvatarPixmap(path, ui->label_appraiseIcon->size(), 8));
}

bool WigFeedBackItem::eventFilter(QObject *watched, QEvent *event)
{
    const bool agreeLabel =
        watched == ui->label_wztIcon || watched == ui->label_wzt || watched == ui->label_dzCount;
    // Once m_agreed is set further clicks do nothing, so one agreement sends one signal.
    if (agreeLabel && event->type() == QEvent::MouseButtonRelease && !m_agreed) {
        emit signalWzt(m_feedbackId);
        // Raises the shown count from 7 to 8, for example, without waiting for a reply; the list's
        // queued keepAgreed makes the same change in the record.
        ui->label_dzCount->setText(QString::number(ui->label_dzCount->text().toInt() + 1));
        setAgreed(true);
    }
    return QWidget::eventFilter(watched, event);
}
