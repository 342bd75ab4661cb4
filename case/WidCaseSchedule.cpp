/*
 * Shows the schedules of one case in a list filtered by kind, member and keyword, with an editor
 * that slides over the page. Filter changes, the search icon and the update signals of the list
 * and the editor all end in search, which hands the filters to the list. Apart from the case id
 * the filters are not stored here but read from the input fields. setLawCaseId gives the id to the
 * editor and starts the first search for that case.
 */
#include "case/WidCaseSchedule.h"

#include "ui_WidCaseSchedule.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/SafePath.h"
#include "common/SheetDrawnRows.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigScheduleList.h"

#include <QEvent>
#include <QMouseEvent>

WidCaseSchedule::WidCaseSchedule(QWidget *parent)
    : QWidget(parent), ui(new Ui::WidCaseSchedule), m_list(nullptr), m_editor(nullptr)
{
    // setupUi also connects the on_... slots by name, so renaming a widget or its slot cuts the
    // connection.
    ui->setupUi(this);
    drawRowsBySheet({ui->comboBox_caseSchedule, ui->comboBox_schedulePerson});
    m_list = new WigScheduleList(this, true);
    ui->verticalLayout_widget->addWidget(m_list, 1);
    // The editor is in no layout, since it covers the whole page; resizeEvent gives it its size.
    m_editor = new WigAddModifySchedule(this);
    m_editor->hide();
    // A label has no click signal, so eventFilter recognises the click.
    ui->label_CommSarchIcon->installEventFilter(this);
    connect(m_list, &WigScheduleList::signalEditSchedule, this, &WidCaseSchedule::slotEditSchedule);
    connect(m_list, &WigScheduleList::signalUpdateSchelue, this, &WidCaseSchedule::slotUpdateSchelue);
    connect(m_editor, &WigAddModifySchedule::signalUpdateSchelue, this, &WidCaseSchedule::slotUpdateSchelue);
    connect(m_editor, &WigAddModifySchedule::signalReturn, this, &WidCaseSchedule::slotReturn);
}

WidCaseSchedule::~WidCaseSchedule() = default;

void WidCaseSchedule::setCaseMembers(const QVector<Network::LawyerInfo> &members)
{
    // Clearing, filling and selecting all change the current index, and each change would start a
    // search. The new selection therefore takes effect with the next search, such as the one in
    // setLawCaseId.
    const QSignalBlocker blocker(ui->comboBox_schedulePerson);
    ui->comboBox_schedulePerson->clear();
    // Carries no item data, so search passes an empty member id for it.
    ui->comboBox_schedulePerson->addItem(QStringLiteral("全部"));
    const QString headDir = cacheDir(DIR_HEAD_IMAGE);
    const QString userId = Global::instance()->userInfo().allUserId;
    for (const Network::LawyerInfo &member : members) {
        const QString path = SafePath::joinInside(headDir, member.allUserId + QStringLiteral(".png"));
        const QPixmap head = loadAvatarPixmap(path, ui->comboBox_schedulePerson->iconSize(), 0);
        // The id goes in as item data, where search reads it. If the user is not among the
        // members, the first entry stays selected.
        ui->comboBox_schedulePerson->addItem(QIcon(head), member.realname, member.allUserId);
        // The user's own entries first; people may share a name, not an id.
        if (!userId.isEmpty() && member.allUserId == userId)
            ui->comboBox_schedulePerson->setCurrentIndex(ui->comboBox_schedulePerson->count() - 1);
    }
}

void WidCaseSchedule::setLawCaseId(const QString &caseId)
{
    m_lawCaseId = caseId;
    m_editor->setRelevanceCase(true, caseId);
    search(ui->comboBox_caseSchedule->currentIndex(), ui->lineEdit_sarch->text());
}

void WidCaseSchedule::search(int kind, const QString &keyword)
{
    // The box counts from 0 and the request from 1: the first entry sends "1", the third "3". The
    // order of the entries in the form therefore decides what is asked for.
    m_list->searchAgendas(QString::number(kind + 1), m_lawCaseId, keyword,
                          ui->comboBox_schedulePerson->currentData().toString());
}

void WidCaseSchedule::slotUpdateSchelue()
{
    search(ui->comboBox_caseSchedule->currentIndex(), ui->lineEdit_sarch->text());
}

void WidCaseSchedule::on_lineEdit_sarch_textChanged(const QString &text)
{
    // Runs on every change of the text, so each typed character starts a search.
    search(ui->comboBox_caseSchedule->currentIndex(), text);
}

void WidCaseSchedule::on_comboBox_caseSchedule_currentIndexChanged(int index)
{
    search(index, ui->lineEdit_sarch->text());
}

void WidCaseSchedule::on_comboBox_schedulePerson_currentIndexChanged(int)
{
    // The member is not passed on, because search reads it from the box, which already holds the
    // new selection when this signal comes.
    search(ui->comboBox_caseSchedule->currentIndex(), ui->lineEdit_sarch->text());
}

bool WidCaseSchedule::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release inside the icon counts: pressing it and letting go elsewhere does nothing.
    // The event is not consumed.
    if (watched == ui->label_CommSarchIcon && event->type() == QEvent::MouseButtonRelease &&
        ui->label_CommSarchIcon->rect().contains(static_cast<QMouseEvent *>(event)->pos()))
        search(ui->comboBox_caseSchedule->currentIndex(), ui->lineEdit_sarch->text());
    return QWidget::eventFilter(watched, event);
}

void WidCaseSchedule::on_pushButton_newCaseSchedul_clicked()
{
    // One editor serves new and existing schedules, so the mode is set on every opening; it may
    // still be in the other one from the last use.
    m_editor->setModify(false);
    m_editor->setRelevanceCase(true, m_lawCaseId);
    slideEditorIn();
}

void WidCaseSchedule::slotEditSchedule(QString schedleId)
{
    m_editor->setModify(true);
    m_editor->setRelevanceCase(true, m_lawCaseId);
    m_editor->loadSchedule(schedleId);
    slideEditorIn();
}

void WidCaseSchedule::slideEditorIn()
{
    SlidePanel::slideIn(m_editor, this);
}

void WidCaseSchedule::slotReturn()
{
    SlidePanel::slideOut(m_editor, this);
}

void WidCaseSchedule::resizeEvent(QResizeEvent *event)
{
    // Still null if a resize arrives while the constructor is creating the children. The hidden
    // editor is sized as well, so it fits when it next slides in.
    if (m_editor)
        m_editor->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void WidCaseSchedule::on_pushButton_fanhui_clicked()
{
    // The page does not hide itself; leaving it is up to the receiver of the signal.
    emit signalReturn();
}
