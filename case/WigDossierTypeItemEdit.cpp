/*
 * Handles the renaming and deletion of one dossier type from a right-click menu. A rename opens
 * the name field, Return sends the text, and the stored record changes once the service accepts
 * it. A deletion is sent straight from the menu. Success is signalled to the owner, which takes
 * the row out after a deletion; a failure shows an error tip and leaves the record as it was.
 */
#include "case/WigDossierTypeItemEdit.h"

#include "ui_WigDossierTypeItemEdit.h"

#include "case/DossierNameEdit.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "common/Global.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

WigDossierTypeItemEdit::WigDossierTypeItemEdit(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigDossierTypeItemEdit>()),
      m_option(new LawCaseEleDossierOption(this)), m_menu(new QMenu(this))
{
    ui->setupUi(this);
    m_menu->addAction(tr("编辑"), this, &WigDossierTypeItemEdit::OnEditItem);
    m_menu->addAction(tr("删除"), this, &WigDossierTypeItemEdit::OnDeleteItem);
    connect(m_option, &LawCaseEleDossierOption::signalEditDossierType, this,
            &WigDossierTypeItemEdit::OnEditDossierType);
    connect(m_option, &LawCaseEleDossierOption::signalDeleteDossierType, this,
            &WigDossierTypeItemEdit::OnDeleteDossierType);
    ui->lineEdit_dossierTypeItem->setEnabled(false);
    // returnPressed comes before editingFinished, which lets the handler below tell Return from a
    // mere loss of focus.
    connect(ui->lineEdit_dossierTypeItem, &QLineEdit::returnPressed, this,
            [this] { m_returnPressed = true; });
    ui->frame_dossierTypeItemEdit->installEventFilter(this);
}

WigDossierTypeItemEdit::~WigDossierTypeItemEdit() = default;

void WigDossierTypeItemEdit::setTypeInfo(const LawCaseEleDossierDefine::DossierTypeInfo &info)
{
    m_info = info;
    ui->lineEdit_dossierTypeItem->setText(info.name);
    // setText leaves the cursor at the end, which would scroll a long name to its tail; position 0
    // shows its beginning.
    ui->lineEdit_dossierTypeItem->setCursorPosition(0);
}

bool WigDossierTypeItemEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frame_dossierTypeItemEdit && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        m_menu->popup(QCursor::pos());
    return QWidget::eventFilter(watched, event);
}

void WigDossierTypeItemEdit::OnEditItem()
{
    setDossierNameEditing(ui->lineEdit_dossierTypeItem, true);
}

void WigDossierTypeItemEdit::on_lineEdit_dossierTypeItem_editingFinished()
{
    QLineEdit *edit = ui->lineEdit_dossierTypeItem;
    // The flag is used up here, so a later loss of focus cannot pass for a Return.
    if (!std::exchange(m_returnPressed, false))
        return;
    setDossierNameEditing(edit, false);
    const QString name = edit->text();
    // An empty or unchanged name ends the editing without a request.
    if (name.isEmpty() || name == m_info.name)
        return;
    m_pendingName = name;
    const UserNet::UserInfo user = Global::instance()->userInfo();
    // Unlike the rename of a category, which sends an empty parent, this passes the parent id
    // along with the type's own id.
    m_option->editDossierType(user.allUserId, m_info.dossierTypeId, user.allOfficeId, m_info.parentId, name);
}

void WigDossierTypeItemEdit::OnEditDossierType(bool res, QString)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("修改失败"));
        return;
    }
    // The service has the new name now; a later rename back must be sent.
    m_info.name = m_pendingName;
    emit sigModifyItem();
    Global::showInfoTip(QStringLiteral("修改成功"));
}

void WigDossierTypeItemEdit::OnDeleteItem()
{
    m_option->deleteDossierType(Global::instance()->userInfo().allUserId, m_info.dossierTypeId);
}

void WigDossierTypeItemEdit::OnDeleteDossierType(bool res, QString)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除成功"));
    // The report comes last because the category answers it by taking this row out of its layout
    // and scheduling its deletion.
    emit sigDeleteItem();
}
