/*
 * Shows one category with its child types and sends renames, additions and deletions to the
 * service. setTypeInfo stores the record and asks for the children, whose arrival rebuilds the
 * rows below the name. Renaming the category and adding a child share one request and one answer
 * signal, so m_adding records which was sent last and the answer handler branches on it. Accepted
 * changes, including those the child rows report, go up through SigRefreshDossierType with a code
 * for the kind of change.
 */
#include "case/WigDossiderType.h"

#include "ui_WigDossiderType.h"

#include "case/DossierNameEdit.h"
#include "case/WigDossierTypeItemEdit.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/UiUtils.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

using LawCaseEleDossierDefine::DossierTypeInfo;

WigDossiderType::WigDossiderType(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigDossiderType>()),
      m_option(new LawCaseEleDossierOption(this)), m_menu(new QMenu(this))
{
    ui->setupUi(this);
    connect(m_option, &LawCaseEleDossierOption::signalGetDossierType, this,
            &WigDossiderType::slotGetDossierType);
    connect(m_option, &LawCaseEleDossierOption::signalEditDossierType, this,
            &WigDossiderType::slotEditDossierType);
    connect(m_option, &LawCaseEleDossierOption::signalDeleteDossierType, this,
            &WigDossiderType::slotDeleteDossierType);
    ui->frame_dossierParentType->installEventFilter(this);
    ui->label_legalDbType_icon->installEventFilter(this);
    ui->lineEdit_dossierParentType_name->setEnabled(false);
    // QLineEdit emits returnPressed before editingFinished, so the flag is already set when the
    // editingFinished handler, which setupUi connects by its name, reads it.
    connect(ui->lineEdit_dossierParentType_name, &QLineEdit::returnPressed, this,
            [this] { m_returnPressed = true; });
    m_menu->addAction(tr("编辑"), this, &WigDossiderType::OnEditParentType);
    m_menu->addAction(tr("删除"), this, &WigDossiderType::OnDeleteParentType);
    // m_expanded starts as true, so this first toggle folds the category and gives the icon its
    // property. The children stay hidden until the icon is clicked.
    toggleExpanded();
}

WigDossiderType::~WigDossiderType() = default;

void WigDossiderType::setTypeInfo(const DossierTypeInfo &info)
{
    m_info = info;
    ui->lineEdit_dossierParentType_name->setText(info.name);
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_option->getDossierType(user.allUserId, info.dossierTypeId, user.allOfficeId,
                             QStringLiteral("childType"));
}

void WigDossiderType::slotGetDossierType(bool, QVector<DossierTypeInfo> list, QString)
{
    clearLayout(ui->verticalLayout);
    for (const DossierTypeInfo &type : qAsConst(list)) {
        auto *row = new WigDossierTypeItemEdit(this);
        connect(row, &WigDossierTypeItemEdit::sigDeleteItem, this, &WigDossiderType::OnItemDelete);
        connect(row, &WigDossierTypeItemEdit::sigModifyItem, this, &WigDossiderType::OnItemModify);
        row->setTypeInfo(type);
        ui->verticalLayout->addWidget(row);
    }
    // The stretch takes the spare height, so a few rows stay together at the top. It is added anew
    // on each rebuild, after the rows.
    ui->verticalLayout->addStretch(1);
}

void WigDossiderType::toggleExpanded()
{
    m_expanded = !m_expanded;
    ui->label_legalDbType_icon->setProperty("dropDown", m_expanded);
    // A style sheet rule on a dynamic property is evaluated when the widget is polished, so the
    // icon would keep its old look without this call.
    repolishWidget(ui->label_legalDbType_icon);
    ui->frame->setVisible(m_expanded);
}

bool WigDossiderType::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button on the icon folds or unfolds, while the frame reacts to the right button
    // alone. The event is passed on either way, so normal handling still takes place.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_legalDbType_icon)
            toggleExpanded();
        else if (watched == ui->frame_dossierParentType &&
                 static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            m_menu->popup(QCursor::pos());
    }
    return QWidget::eventFilter(watched, event);
}

void WigDossiderType::OnEditParentType()
{
    setDossierNameEditing(ui->lineEdit_dossierParentType_name, true);
}

void WigDossiderType::on_lineEdit_dossierParentType_name_editingFinished()
{
    QLineEdit *edit = ui->lineEdit_dossierParentType_name;
    // Losing the focus also emits editingFinished; the flag is false then and the field stays
    // open. Reading and clearing it in one step keeps one Return from counting twice, also when
    // closing the field below raises editingFinished again.
    if (!std::exchange(m_returnPressed, false))
        return;
    setDossierNameEditing(edit, false);
    const QString name = edit->text();
    if (name.isEmpty() || name == m_info.name)
        return;
    m_adding = false;
    // m_info keeps the old name until the service agrees. If "A" is renamed to "B" and refused,
    // m_info still says "A", so entering "B" again differs from it and is sent again.
    m_pendingName = name;
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_option->editDossierType(user.allUserId, m_info.dossierTypeId, user.allOfficeId, QString(), name);
}

void WigDossiderType::OnDeleteParentType()
{
    m_option->deleteDossierType(Global::instance()->userInfo().allUserId, m_info.dossierTypeId);
}

void WigDossiderType::slotDeleteDossierType(bool res, QString)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    // The row does not remove itself. Code 1 makes the catalogue dialog ask for the categories
    // again, and rebuilding its list replaces this row.
    emit SigRefreshDossierType(1);
    Global::showInfoTip(QStringLiteral("删除成功"));
}

void WigDossiderType::on_pushButton_dossierType_add_clicked()
{
    auto *input = new InputDialog(tr("新增目录"), tr("请输目录名称"), this);
    const bool accepted = input->exec() == QDialog::Accepted;
    const QString name = input->text();
    delete input;
    if (!accepted)
        return;
    m_adding = true;
    const UserNet::UserInfo user = Global::instance()->userInfo();
    // An empty type id asks for a new entry, and this category's id goes in as its parent. The
    // rename above does the reverse: its own id and an empty parent.
    m_option->editDossierType(user.allUserId, QString(), user.allOfficeId, m_info.dossierTypeId, name);
}

void WigDossiderType::slotEditDossierType(bool res, QString)
{
    if (m_adding) {
        if (!res) {
            Global::showErrorTip(tr("添加失败"));
            return;
        }
        Global::showInfoTip(tr("添加成功"));
        emit SigRefreshDossierType(0);
        return;
    }
    if (!res) {
        Global::showErrorTip(tr("修改失败"));
        return;
    }
    // The service has the new name now; a later rename back must be sent.
    m_info.name = m_pendingName;
    Global::showInfoTip(tr("修改成功"));
    emit SigRefreshDossierType(2);
}

void WigDossiderType::OnItemDelete()
{
    // sender() is set only while a signal from a row runs this slot; a direct call finds no row,
    // gets index -1 and returns.
    auto *row = qobject_cast<QWidget *>(sender());
    const int index = row ? ui->verticalLayout->indexOf(row) : -1;
    if (index < 0)
        return;
    // Deleting the layout item does not delete the row. The row is still inside its own signal
    // here, so it is hidden at once and destroyed later from the event loop.
    delete ui->verticalLayout->takeAt(index);
    row->hide();
    row->deleteLater();
    emit SigRefreshDossierType(1);
}

void WigDossiderType::OnItemModify()
{
    // Code 2 lets the dialog note the change without reloading, since the row already shows its
    // new name.
    emit SigRefreshDossierType(2);
}
