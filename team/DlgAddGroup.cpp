/*
 * Gathers the name, members and files of a new group and hands them on in one signal when OK finds
 * a name and members. The picker's answer is kept twice: as records in m_persons, to start the
 * picker from next time, and as ids in m_memberIds, for the signal. Titles, labels and error tips
 * depend on the group type, which reset() leaves as it is.
 */
#include "team/DlgAddGroup.h"

#include "ui_DlgAddGroup.h"

#include "common/Global.h"
#include "common/SelvardFolders.h"
#include "common/WidAddFile.h"
#include "contacts/DlgAddPerson.h"

#include <QEvent>
#include <QFileDialog>

namespace {

bool isTeam(const QString &type)
{
    return type == QLatin1String("organization");
}

} // namespace

DlgAddGroup::DlgAddGroup(QWidget *parent)
    : CommonDialog(tr("新增群组"), parent), ui(new Ui::DlgAddGroup), m_picker(new DlgAddPerson(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgAddGroup"));
    m_files = new WidAddFile(getOtherFileDir(), this, true);
    ui->verticalLayout_file->addWidget(m_files);
    connect(m_picker, &DlgAddPerson::signalChossePerson, this, &DlgAddGroup::slotAddPerson);
    ui->lineEdit_groupTeamer->installEventFilter(this);
}

DlgAddGroup::~DlgAddGroup() = default;

void DlgAddGroup::reset()
{
    m_memberIds.clear();
    m_persons.clear();
    ui->lineEdit_groupTeamer->clear();
    ui->lineEdit_groupName->clear();
    m_files->clear(true);
}

void DlgAddGroup::setGroupType(const QString &type)
{
    m_groupType = type;
    setTitle(isTeam(type) ? tr("添加团队") : tr("添加群组"));
    ui->label->setText(isTeam(type) ? tr("团队名") : tr("群组名"));
}

bool DlgAddGroup::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the member field works like the button beside it. The event is still passed on,
    // so the field handles it as usual.
    if (watched == ui->lineEdit_groupTeamer && event->type() == QEvent::MouseButtonRelease)
        on_pushButton_addTeamer_clicked();
    return CommonDialog::eventFilter(watched, event);
}

void DlgAddGroup::on_pushButton_addTeamer_clicked()
{
    // Starts the picker from the members taken over last, so that opening it again adds to or
    // reduces that choice.
    m_picker->setSelectedPersons(m_persons, QString());
    m_picker->show();
}

void DlgAddGroup::slotAddPerson(QVector<Network::LawyerInfo> person)
{
    // The answer is the complete choice, not an addition, so ids and names are built anew, both in
    // the order of the persons.
    m_memberIds.clear();
    m_persons = person;
    QStringList names;
    for (const Network::LawyerInfo &info : qAsConst(person)) {
        names << info.realname;
        m_memberIds << info.allUserId;
    }
    ui->lineEdit_groupTeamer->setText(names.join(QLatin1Char(',')));
}

void DlgAddGroup::on_pushButton_addFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("附件"), QString(), QString(), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void DlgAddGroup::on_pushButton_ok_clicked()
{
    // A missing name or member list shows a tip and leaves the dialog open with everything entered
    // so far.
    if (ui->lineEdit_groupName->text().isEmpty()) {
        Global::showErrorTip(isTeam(m_groupType) ? tr("团队名不能为空") : tr("群名不能为空"));
        return;
    }
    if (ui->lineEdit_groupTeamer->text().isEmpty()) {
        Global::showErrorTip(tr("成员不能为空"));
        return;
    }
    emit signalAddGroupFromWidget(ui->lineEdit_groupName->text(), m_groupType, m_memberIds,
                                  m_files->addedFilePaths());
    close();
}
