/*
 * Shows one work record as a card and turns clicks into signals that carry the data of m_record.
 * setWorkRecord copies the record and sets the texts, marks and menu entries from it; it can be
 * called again for another record on the same widget. The menu is picked and its share entries are
 * set only when it is asked for. An event filter on the frame and on the case name handles
 * hovering, clicking and the case's tip.
 */
#include "workrecord/WigWorkRecord.h"
#include "ui_WigWorkRecord.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "workrecord/WorkRecordDir.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

WigWorkRecord::WigWorkRecord(QWidget *parent, bool showRelationCase)
    : QWidget(parent), ui(std::make_unique<Ui::WigWorkRecord>()), m_showRelationCase(showRelationCase),
      m_files(nullptr), m_longMenu(nullptr), m_shortMenu(nullptr)
{
    ui->setupUi(this);
    // One signal is connected to another here, so a request to open the case reaches Global
    // without any work by the card's owner.
    connect(this, &WigWorkRecord::signalCaseInfo, Global::instance(), &Global::signalGotoCase);
    ui->label_WorkRecordCaseName->installEventFilter(this);
    ui->frame_workRecord->installEventFilter(this);
    m_files = new WidAddFile(getWorkRecordDir(), this, false);
    ui->verticalLayout_file->addWidget(m_files, 1);
    const int margin = scaleByDpi(20);
    ui->horizontalLayout_header->setContentsMargins(margin, 0, 0, 0);
    ui->verticalLayout_content->setContentsMargins(margin, 0, 0, 0);
    ui->horizontalLayout_header->setSpacing(margin);

    m_longMenu = new QMenu(this);
    m_shortMenu = new QMenu(this);
    m_longMenu->setObjectName(QStringLiteral("menu_workRecord"));
    m_shortMenu->setObjectName(QStringLiteral("menu_workRecord"));
    m_longMenu->setFixedWidth(scaleByDpi(100));
    m_shortMenu->setFixedWidth(scaleByDpi(100));
    m_relationCase = makeAction(QStringLiteral("&关联案件"), QStringLiteral(":/images/workRecord/case.png"),
                                &WigWorkRecord::slotRecordRelationCase);
    m_schedule = makeAction(QStringLiteral("&设为日程"), QStringLiteral(":/images/workRecord/schedule.png"),
                            &WigWorkRecord::slotRecordSchedule);
    m_edit = makeAction(QStringLiteral("&编辑"), QStringLiteral(":/images/workRecord/edit.png"),
                        &WigWorkRecord::slotRecordEdit);
    m_delete = makeAction(QStringLiteral("&删除"), QStringLiteral(":/images/workRecord/delete.png"),
                          &WigWorkRecord::slotRecordDelete);
    m_share = makeAction(QStringLiteral("&分享"), QStringLiteral(":/images/workRecord/share.png"),
                         &WigWorkRecord::slotShareWorkRecord);
    // Both share entries run the same slot, which flips the current state; only the text differs,
    // and currentMenu shows the one that fits.
    m_cancelShare = makeAction(QStringLiteral("&取消分享"), QStringLiteral(":/images/workRecord/share.png"),
                               &WigWorkRecord::slotShareWorkRecord);
    m_longMenu->addActions({m_relationCase, m_schedule, m_edit, m_delete, m_share, m_cancelShare});
    // Edit and delete are the same actions in both menus, so hiding them for a record of someone
    // else works in either.
    m_shortMenu->addActions({m_edit, m_delete});
}

WigWorkRecord::~WigWorkRecord() = default;

void WigWorkRecord::showNames()
{
    // A list draws its cards from one widget filled before it has the row's
    // width: the lawyer's name, then the case's in what the header has left,
    // are elided to the room that width leaves them (whole as their tips).
    elideInRow(this, ui->label_userName, m_record.lawyerName);
    ui->label_userName->setToolTip(m_record.lawyerName);
    elideInRow(this, ui->label_WorkRecordCaseName, m_record.lawCaseName);
}

void WigWorkRecord::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showNames();
}

// The action belongs to the card and not to a menu, as some actions are placed in two menus.
QAction *WigWorkRecord::makeAction(const QString &text, const QString &icon, void (WigWorkRecord::*slot)())
{
    auto *action = new QAction(QIcon(icon), text, this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void WigWorkRecord::setWorkRecord(const CaseRecordNet::CaseRecordData &record)
{
    m_record = record;
    // Kept for currentMenu, which decides on the share entries later.
    m_hasAdvisoryUnit = !record.advisoryUnitId.isEmpty();
    ui->pushButton_workRecordShared->setVisible(m_hasAdvisoryUnit && record.share != 0);
    // Needs both: a card made to offer the case entry, and a record that has a case.
    m_relationCase->setVisible(m_showRelationCase && !record.lawCaseId.isEmpty());
    ui->label_workecordMsg->setFullText(record.content);
    // A card drawn for row after row keeps its width: the text is measured here.
    ui->label_workecordMsg->fitHeight();
    ui->label_workRecordDate->setText(record.startTime);
    ui->label_durationHours->setText(QStringLiteral("%1小时").arg(record.hours));
    ui->label_durationHours->setVisible(record.hours != 0);
    ui->label_durationMin->setText(QStringLiteral("%1分钟").arg(record.minutes));
    ui->label_durationMin->setVisible(record.minutes != 0);
    // Ownership is decided by comparing allUserId with that of the current user. It is worked out
    // for every record, since the same card may have shown another person's record before.
    const bool own = record.allUserId == Global::instance()->userInfo().allUserId;
    m_edit->setVisible(own);
    m_delete->setVisible(own);
    ui->pushButton_hf->setText(QStringLiteral("回复(%1)").arg(record.replyCount));
    m_files->setFileList(record.fileList, true, false);
    // A new record does not have to change the card's width, so resizeEvent cannot be relied on to
    // set the names.
    showNames();
}

void WigWorkRecord::setMoreButtonHidden(bool hidden)
{
    ui->pushButton_workRecordMore->setVisible(!hidden);
    m_shortMenuMode = true;
}

void WigWorkRecord::setOperateHidden(bool hidden)
{
    ui->frame_workRecordOperate->setVisible(!hidden);
    m_shortMenuMode = true;
}

QMenu *WigWorkRecord::currentMenu()
{
    // The short menu holds only edit and delete, whose visibility setWorkRecord has already set,
    // so nothing is left to adjust.
    if (m_shortMenuMode)
        return m_shortMenu;
    // At most one of the two share entries is visible. A record with an advisory unit and share 1
    // offers "取消分享", with share 0 "分享"; without a unit neither appears.
    const bool shared = m_record.share != 0;
    m_share->setVisible(m_hasAdvisoryUnit && !shared);
    m_cancelShare->setVisible(m_hasAdvisoryUnit && shared);
    return m_longMenu;
}

void WigWorkRecord::slotRecordSchedule()
{
    emit signalTransformSchedule(m_record);
}

void WigWorkRecord::slotRecordDelete()
{
    emit signalDeleteWordRecord(m_record.id);
}

void WigWorkRecord::on_pushButton_hf_clicked()
{
    emit signalHfWorkRecord(m_record);
}

void WigWorkRecord::slotRecordEdit()
{
    emit signalEditRecord(m_record);
}

void WigWorkRecord::slotRecordRelationCase()
{
    emit signalCaseInfo(m_record.lawCaseId, Common::CasePageDetails);
}

void WigWorkRecord::on_pushButton_workRecordMore_clicked()
{
    QMenu *menu = currentMenu();
    const QPoint cursor = QCursor::pos();
    // Opens the menu to the left of the cursor: with the cursor at x 500 and a width of 100 it
    // starts at x 400. The long menu's width serves for both, as both are fixed to the same value.
    // popup() returns at once, and the choice arrives through the action's slot.
    menu->popup(QPoint(cursor.x() - m_longMenu->width(), cursor.y()));
}

void WigWorkRecord::slotShareWorkRecord()
{
    // The card's own copy is flipped first, 0 to 1 and any other value to 0, so the signal carries
    // the new state and the next opening of the menu offers the opposite entry.
    m_record.share = m_record.share == 0 ? 1 : 0;
    emit signalShareWorkRecord(m_record.id, m_record.share);
    ui->pushButton_workRecordShared->setVisible(m_record.share != 0);
}

void WigWorkRecord::on_pushButton_workRecordAt_clicked()
{
    emit signalWorkRecordAt(m_record.id, m_record.lawCaseId);
}

void WigWorkRecord::setFrameEntered(bool entered)
{
    ui->frame_workRecord->setProperty("enterFlag", entered);
    // Qt does not evaluate style sheet rules again when a dynamic property changes; without the
    // repolish the frame would keep its old look.
    repolishWidget(ui->frame_workRecord);
}

bool WigWorkRecord::eventFilter(QObject *watched, QEvent *event)
{
    const bool frame = watched == ui->frame_workRecord;
    const bool caseName = watched == ui->label_WorkRecordCaseName;
    if (frame && event->type() == QEvent::Enter) {
        setFrameEntered(true);
    } else if (frame && event->type() == QEvent::Leave) {
        setFrameEntered(false);
    } else if (frame && event->type() == QEvent::MouseButtonRelease) {
        // A mouse release that reaches the frame sends the same signal as the reply button.
        emit signalHfWorkRecord(m_record);
    } else if (caseName && event->type() == QEvent::Enter) {
        const QPoint cursor = QCursor::pos();
        const QPoint local = ui->label_WorkRecordCaseName->mapFromGlobal(cursor);
        // The rectangle is in the label's coordinates and begins at the cursor: the tip stays
        // while the mouse moves within those 120 by 40 pixels and disappears once it leaves them.
        QToolTip::showText(cursor, m_record.lawCaseName, ui->label_WorkRecordCaseName,
                           QRect(local, QSize(120, 40)));
    } else if ((frame || caseName) && event->type() == QEvent::Show) {
        // The room for the names is worked out again when the frame or the case name becomes
        // visible.
        showNames();
    }
    // The branches above only watch: the event is passed to the base class in every case, so the
    // frame and the label still handle it themselves.
    return QWidget::eventFilter(watched, event);
}
