/*
 * Runs one stage of a case: renaming, deleting, adding links and reordering go out as requests
 * through m_option, and the reply slots for the first three then update the widget or tell its
 * owner. The chips live in m_linkList, while this widget fixes its own height to the header plus
 * the unfolded list, so code that changes the list calls updateHeight and, where the surroundings
 * must follow, emits signalHeightChange with the row given by setRow. m_stage supplies the ids for
 * rename, delete and add requests, so setStage has to come first.
 */
#include "case/WigCaseSingleProgress.h"

#include "case/CaseCourListWidget.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseOption.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "ui_WigCaseSingleProgress.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>

WigCaseSingleProgress::WigCaseSingleProgress(bool isAdvisoryUnitCase, QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseSingleProgress), m_option(new LawCaseOption(this)),
      m_isAdvisoryUnitCase(isAdvisoryUnitCase)
{
    ui->setupUi(this);
    // m_option belongs to this widget alone, so a reply arriving here answers a request made for
    // this stage.
    connect(m_option, &LawCaseOption::signalUpdateLawCaseFlowStage, this,
            &WigCaseSingleProgress::slotUpdateLawCaseFlowStage);
    connect(m_option, &LawCaseOption::signalDeleteLawCaseFlowStage, this,
            &WigCaseSingleProgress::slotDeleteLawCaseFlowStage);
    connect(m_option, &LawCaseOption::signalAddLawCaseFlowStageLinkRecord, this,
            &WigCaseSingleProgress::slotAddLawCaseFlowStageLinkRecord);
    ui->label_WorkLinkIcon->installEventFilter(this);
    ui->lineEdit_progressName->installEventFilter(this);
    setAcceptDrops(true);

    m_linkList = new CaseCourListWidget(m_isAdvisoryUnitCase, this);
    connect(m_linkList, &CaseCourListWidget::signalItemClicked, this,
            &WigCaseSingleProgress::slotListWidgetItemClicked);
    connect(m_linkList, &CaseCourListWidget::signalUpdateStageLinkSort, this,
            &WigCaseSingleProgress::slotUpdateStageLinkSort);
    // Deleting a link is only passed on to the owner; the chip goes when removeStageLink is
    // called.
    connect(m_linkList, &CaseCourListWidget::signalDeleteStageLink, this,
            &WigCaseSingleProgress::signalDeleteStageLink);
    ui->verticalLayout->addWidget(m_linkList);

    m_menu = new QMenu(this);
    m_menu->addAction(QIcon(QStringLiteral(":/images/case/edit.svg")), QStringLiteral("&编辑案件进程"), this,
                      &WigCaseSingleProgress::slotEditCaseCourseName);
    m_menu->addAction(QIcon(QStringLiteral(":/images/case/delete.svg")), QStringLiteral("&删除案件进程"),
                      this, &WigCaseSingleProgress::slotDeleteCaseCourseName);

    // setFixedHeight takes effect at once, so updateHeight can read the frame's height before any
    // layout has run.
    ui->frame->setFixedHeight(scaleByDpi(32));
    ui->horizontalLayout_2->setContentsMargins(scaleByDpi(6), 0, scaleByDpi(9), 0);
}

WigCaseSingleProgress::~WigCaseSingleProgress()
{
    delete ui;
}

QString WigCaseSingleProgress::allUserId() const
{
    return Global::instance()->userInfo().allUserId;
}

void WigCaseSingleProgress::setStage(const LawCaseNet::Stage &stage)
{
    // setText does not emit editingFinished, so filling in the name sends no rename.
    ui->lineEdit_progressName->setText(stage.name);
    m_linkList->setStage(stage);
    m_stage = stage;
    // Comes after the list has its stage, because it reads the list's height.
    updateHeight();
}

void WigCaseSingleProgress::updateHeight()
{
    // With a header of 32 and a list of 100 the widget is 132 high unfolded and 32 folded.
    setFixedHeight(ui->frame->height() + (m_unfolded ? m_linkList->height() : 0));
}

void WigCaseSingleProgress::setHeaderChecked(bool checked)
{
    ui->lineEdit_progressName->setProperty("bChecked", checked);
    repolishWidget(ui->lineEdit_progressName);
}

bool WigCaseSingleProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_WorkLinkIcon && event->type() == QEvent::MouseButtonRelease) {
        // m_unfolded still holds the old state on these lines: folding an open stage sets bHide to
        // true and hides the list. It has to flip before updateHeight, which reads the new state,
        // and the signal comes last so that size() is already the new one.
        ui->label_WorkLinkIcon->setProperty("bHide", m_unfolded);
        repolishWidget(ui->label_WorkLinkIcon);
        m_linkList->setVisible(!m_unfolded);
        m_unfolded = !m_unfolded;
        updateHeight();
        emit signalHeightChange(m_row, size());
    } else if (watched == ui->lineEdit_progressName) {
        if (event->type() == QEvent::ContextMenu) {
            m_menu->move(QCursor::pos());
            m_menu->show();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            setHeaderChecked(true);
            emit signalClearChecked();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WigCaseSingleProgress::slotEditCaseCourseName()
{
    // Enabling comes first: a disabled field does not accept focus, and the editingFinished slot
    // ignores one that is disabled.
    ui->lineEdit_progressName->setEnabled(true);
    ui->lineEdit_progressName->selectAll();
    ui->lineEdit_progressName->setFocus();
}

void WigCaseSingleProgress::on_lineEdit_progressName_editingFinished()
{
    // Disabling the focused field makes Qt report the end of editing once
    // more; only the edit that was opened sends a rename.
    if (!ui->lineEdit_progressName->isEnabled())
        return;
    ui->lineEdit_progressName->setEnabled(false);
    // Kept for the reply, since the field's text may have been edited again by the time it comes.
    m_sentName = ui->lineEdit_progressName->text();
    m_option->updateLawCaseFlowStage(allUserId(), m_sentName, m_stage.lawCaseId, m_stage.stageId);
}

void WigCaseSingleProgress::slotUpdateLawCaseFlowStage(LawCaseNet::RenameAndAddStageReply reply)
{
    // The new name enters m_stage only once the service has accepted it, so on failure
    // m_stage.name is still the old one and can be put back into the field.
    if (reply.code == QLatin1String("1")) {
        m_stage.name = m_sentName;
        m_linkList->setStageName(m_sentName);
        Global::showInfoTip(QStringLiteral("修改案件进程成功"));
        return;
    }
    ui->lineEdit_progressName->setText(m_stage.name);
    Global::showErrorTip(QStringLiteral("修改案件进程失败"));
}

void WigCaseSingleProgress::slotDeleteCaseCourseName()
{
    MessageBox box(this);
    box.setText(MSG_CONFIRM_DELETE.arg(QStringLiteral("进程")), QStringLiteral("删除"));
    // 1 is QDialog::Accepted; any other way of closing the box leaves the stage as it is.
    if (box.exec() != 1)
        return;
    m_option->deleteLawCaseFlowStage(allUserId(), m_stage.stageId);
}

void WigCaseSingleProgress::slotDeleteLawCaseFlowStage(QString code)
{
    if (code == QLatin1String("1")) {
        // The widget does not remove itself; the owner does so on this signal.
        emit signalDeleteStage(m_stage.stageId);
        Global::showInfoTip(QStringLiteral("删除案件进程成功"));
        return;
    }
    Global::showErrorTip(QStringLiteral("删除案件进程失败"));
}

void WigCaseSingleProgress::on_pushButton_addStageLink_clicked()
{
    InputDialog dialog(QStringLiteral("新增进程环节"), QStringLiteral("请输入环节名称"), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.text();
    // An empty name is refused here, before a request is made.
    if (name.isEmpty()) {
        Global::showErrorTip(QStringLiteral("环节名称不能为空"));
        return;
    }
    // A new link starts with its name and its place in the case only; the other details are sent
    // blank.
    m_option->addLawCaseFlowStageLinkRecord(allUserId(), name, m_stage.lawCaseId, m_stage.stageId, QString(),
                                            QString(), QString(), {}, {}, {});
}

void WigCaseSingleProgress::slotAddLawCaseFlowStageLinkRecord(LawCaseNet::AddStageLinkReply reply)
{
    if (reply.code != QLatin1String("1")) {
        Global::showErrorTip(QStringLiteral("新增案件环节失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("新增案件环节成功"));
    // The list must have grown before the height is taken, and the height must be set before
    // size() is reported.
    m_linkList->appendStageLink(reply.bean);
    updateHeight();
    emit signalHeightChange(m_row, size());
    emit signalAddLawCaseFlowStageLinkRecord(reply);
}

void WigCaseSingleProgress::slotUpdateStageLinkSort(const QString &toStageId, const QString &stageLinkId)
{
    // The ids are read from the list as it stands after the move, so the service gets the order
    // now on screen.
    const QStringList ids = m_linkList->stageLinkIds();
    updateHeight();
    emit signalHeightChange(m_row, size());
    m_option->updateStageLinkSort(allUserId(), ids, toStageId, stageLinkId);
}

void WigCaseSingleProgress::selectStageLink(const QString &stageLinkId)
{
    // If the link is not in this stage, the header stays unchecked and no signal goes out, so the
    // call can be tried on one stage after another.
    if (!m_linkList->selectStageLink(stageLinkId))
        return;
    setHeaderChecked(true);
    emit signalClearChecked();
}

bool WigCaseSingleProgress::removeStageLink(const QString &stageLinkId)
{
    // The row is looked up before the removal, because afterwards it belongs to the next link.
    // With links A, B, C, removing B (row 1) clicks C, now at row 1; removing C (row 2) finds no
    // chip there and returns false, so the caller can choose something else.
    const int row = m_linkList->indexOfStageLink(stageLinkId);
    m_linkList->removeStageLink(stageLinkId);
    return clickStageLinkAt(row);
}

bool WigCaseSingleProgress::clickStageLinkAt(int row)
{
    if (!m_linkList->chipAt(row))
        return false;
    // Takes the same path as a user's click, so the chip is checked and signalClickedStageLink is
    // emitted.
    slotListWidgetItemClicked(m_linkList->item(row));
    return true;
}

void WigCaseSingleProgress::updateStageLink(const LawCaseNet::StageLink &link)
{
    m_linkList->updateStageLink(link);
}

void WigCaseSingleProgress::slotListWidgetItemClicked(QListWidgetItem *item)
{
    // qobject_cast gives null for a null pointer too, so a missing item, an item without a widget
    // and one with another kind of widget all end at the check below.
    auto *chip = item ? qobject_cast<WigPhases *>(m_linkList->itemWidget(item)) : nullptr;
    if (!chip)
        return;
    chip->setChecked(true);
    // The link is read from the chip because m_stage keeps the stage as setStage gave it, apart
    // from a new name; links added later are not in it.
    emit signalClickedStageLink(chip->stageLink());
}
