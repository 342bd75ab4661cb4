/*
 * Shows one main type with its child types, and lets the user select, fold, add, rename and delete
 * them. A click on the main row or a child goes through selectType, which leaves one row of the
 * group marked and reports the id to the page; the page then clears the other groups. Adding and
 * renaming share one request and one answer signal, told apart by m_adding. After a successful
 * change the page is asked to load the types again, which builds new groups in place of this one.
 */
#include "document/WigArticleType.h"

#include "ui_WigArticleType.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/UiUtils.h"
#include "document/WigArticleTypeItem.h"
#include "document/net/LegalDatabaseOption.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

namespace {

// This property holds the rename state: "edit" while the name field is open and "normal"
// otherwise. The handler for the end of editing relies on it.
const char kTypeEditStatus[] = "status";

} // namespace

WigArticleType::WigArticleType(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigArticleType>()), m_option(new LegalDatabaseOption(this)),
      m_menu(new QMenu(this))
{
    ui->setupUi(this);
    connect(m_option, &LegalDatabaseOption::sigUpdateLegalDatabaseType, this,
            &WigArticleType::OnUpdateLegalDatabaseType);
    connect(m_option, &LegalDatabaseOption::sigDeleteLegalDatabaseType, this,
            &WigArticleType::OnDeleteLegalDatabaseType);
    ui->label_legalDbType_icon->installEventFilter(this);
    ui->frame_legalDbType->installEventFilter(this);
    // Disabled except while renaming, so clicks on the name reach the row.
    ui->lineEdit_legalDbType_name->setEnabled(false);
    ui->lineEdit_legalDbType_name->setProperty(kTypeEditStatus, "normal");
    m_menu->addAction(tr("编辑"), this, &WigArticleType::OnEditParentType);
    m_menu->addAction(tr("删除"), this, &WigArticleType::OnDeleteParentType);
    setChecked(false);
}

WigArticleType::~WigArticleType() = default;

// Adds child rows to those already in the layout, so it is meant for one call on a new group, as
// the page does. selectFirst only marks the main row and the first child; no signal goes out, and
// the caller loads the entries.
void WigArticleType::setTypeInfo(const LegalDatabaseNet::LegalDatabaseTypeInfo &info, bool selectFirst)
{
    m_info = info;
    showStoredName();
    for (int i = 0; i < info.typeList.size(); ++i) {
        auto *item = new WigArticleTypeItem(this);
        connect(item, &WigArticleTypeItem::sigClicked, this, &WigArticleType::OnItemClicked);
        connect(item, &WigArticleTypeItem::sigItemDelete, this, &WigArticleType::OnItemDelete);
        item->setInfo(info.typeList.at(i));
        ui->verticalLayout->addWidget(item);
        if (selectFirst && i == 0)
            item->setSelected(true);
    }
    setExpanded(m_expanded);
    if (selectFirst)
        setChecked(true);
}

// Called by the page when the selection moves to another group. It emits nothing, so it cannot
// start a new round of clearing.
void WigArticleType::clearSelection()
{
    for (int i = 0; i < ui->verticalLayout->count(); ++i) {
        if (auto *item = qobject_cast<WigArticleTypeItem *>(ui->verticalLayout->itemAt(i)->widget()))
            item->setSelected(false);
    }
    setChecked(false);
}

void WigArticleType::on_pushButton_legalDbType_add_clicked()
{
    auto *dialog = new InputDialog(tr("新增子类型"), tr("请输入类型名称"), this);
    const int answer = dialog->exec();
    // The text is read before the dialog is deleted, and the deletion comes before the test so
    // that a cancelled dialog goes as well.
    const QString name = dialog->text();
    delete dialog;
    if (answer != QDialog::Accepted)
        return;
    // Must be set before the request, since OnUpdateLegalDatabaseType reads it to choose the
    // message and the follow-up. The last argument names this main type as the parent of the new
    // one.
    m_adding = true;
    m_option->updateLegalDatabaseType(m_info.legalDatabaseId, QString(), name, QString(),
                                      m_info.legalDatabaseTypeId);
}

void WigArticleType::OnUpdateLegalDatabaseType(bool res)
{
    if (!res) {
        Global::showErrorTip(m_adding ? tr("添加失败") : tr("修改失败"));
        // A refused rename leaves the typed text in the field, so the stored name is put back.
        // After a refused addition the field was never touched.
        if (!m_adding)
            showStoredName();
        return;
    }
    Global::showInfoTip(m_adding ? tr("添加成功") : tr("修改成功"));
    if (!m_adding) {
        // The new name becomes the stored one only now, after the service accepted it; until then
        // m_info still holds the name to go back to.
        m_info.name = m_pendingName;
        showStoredName();
    }
    emit SigRefreshLegalDatabaseType();
}

void WigArticleType::OnDeleteLegalDatabaseType(bool res)
{
    if (!res) {
        Global::showErrorTip(tr("删除失败"));
        return;
    }
    Global::showInfoTip(tr("删除成功"));
    emit SigRefreshLegalDatabaseType();
}

void WigArticleType::OnItemClicked(QString legalDatabaseTypeId)
{
    selectType(qobject_cast<WigArticleTypeItem *>(sender()), legalDatabaseTypeId);
}

// The child passed as from keeps its mark and the others lose theirs. A null from means the main
// row itself was clicked, so no child stays marked.
void WigArticleType::selectType(WigArticleTypeItem *from, const QString &legalDatabaseTypeId)
{
    for (int i = 0; i < ui->verticalLayout->count(); ++i) {
        auto *item = qobject_cast<WigArticleTypeItem *>(ui->verticalLayout->itemAt(i)->widget());
        if (item && item != from)
            item->setSelected(false);
    }
    setChecked(true);
    emit SigItemClicked(legalDatabaseTypeId);
}

void WigArticleType::OnItemDelete()
{
    auto *item = qobject_cast<WigArticleTypeItem *>(sender());
    // A removed row lives on until deleteLater takes effect; the layout test ignores a second
    // signal from it.
    if (!item || ui->verticalLayout->indexOf(item) < 0)
        return;
    // The selected type is gone: the page must choose and load another.
    if (item->isSelected())
        emit SigRefreshLegalDatabaseType();
    ui->verticalLayout->removeWidget(item);
    item->hide();
    // The row is still sending the signal that led here, so deleting it directly would destroy it
    // in the middle of its own call. Until then it is hidden.
    item->deleteLater();
}

void WigArticleType::OnEditParentType()
{
    QLineEdit *edit = ui->lineEdit_legalDbType_name;
    edit->setProperty(kTypeEditStatus, "edit");
    repolishWidget(edit);
    // Enabling comes before the focus request, because a disabled widget cannot take the keyboard
    // focus.
    edit->setEnabled(true);
    edit->setFocus();
}

void WigArticleType::OnDeleteParentType()
{
    m_option->deleteLegalDatabaseType(m_info.legalDatabaseTypeId);
}

void WigArticleType::on_lineEdit_legalDbType_name_editingFinished()
{
    QLineEdit *edit = ui->lineEdit_legalDbType_name;
    // Return and the loss of focus that follows both end the same rename.
    if (edit->property(kTypeEditStatus).toString() != QLatin1String("edit"))
        return;
    // The state changes before the field is disabled: disabling takes the focus away and can end
    // the editing again, and that second call must stop at the test above.
    edit->setProperty(kTypeEditStatus, "normal");
    repolishWidget(edit);
    edit->setEnabled(false);
    const QString name = edit->text();
    if (name == m_info.name)
        return;
    // A blank name is no rename: the row keeps showing the type's name.
    if (name.trimmed().isEmpty()) {
        showStoredName();
        return;
    }
    m_adding = false;
    m_pendingName = name;
    // The type's own id makes this a rename, where on_pushButton_legalDbType_add_clicked passes an
    // empty one to create a type.
    m_option->updateLegalDatabaseType(m_info.legalDatabaseId, m_info.legalDatabaseTypeId, name, QString(),
                                      QString());
}

void WigArticleType::setExpanded(bool expanded)
{
    m_expanded = expanded;
    ui->label_legalDbType_icon->setProperty("dropDown", expanded);
    // The style has to be applied again for the icon to follow its changed property; setChecked
    // does the same for the main row.
    repolishWidget(ui->label_legalDbType_icon);
    ui->frame->setVisible(expanded);
}

void WigArticleType::setChecked(bool checked)
{
    ui->frame_legalDbType->setProperty("checked", checked);
    repolishWidget(ui->frame_legalDbType);
}

void WigArticleType::showStoredName()
{
    ui->lineEdit_legalDbType_name->setText(m_info.name);
    ui->lineEdit_legalDbType_name->setToolTip(m_info.name);
}

bool WigArticleType::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        // The arrow lets the release go on to the main row, which selects the type as well.
        if (watched == ui->label_legalDbType_icon && button == Qt::LeftButton) {
            setExpanded(!m_expanded);
        } else if (watched == ui->frame_legalDbType) {
            // A right click opens the menu without selecting the type. popup returns at once, so
            // the event is handled to its end while the menu is open.
            if (button == Qt::RightButton)
                m_menu->popup(QCursor::pos());
            else if (button == Qt::LeftButton)
                selectType(nullptr, m_info.legalDatabaseTypeId);
        }
    }
    return QWidget::eventFilter(watched, event);
}
