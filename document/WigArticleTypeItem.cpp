/*
 * Shows one child type as a framed row and runs its rename and deletion through the row's own
 * LegalDatabaseOption. Mouse releases on the frame end in a selection or in the menu; the menu
 * opens the line edit for a rename or sends the delete request. The line edit's status property
 * says whether a rename is open, and m_info keeps the accepted name until a reply confirms the new
 * one. The replies come back to the row, which then shows the stored name or asks for its removal.
 */
#include "document/WigArticleTypeItem.h"

#include "ui_WigArticleTypeItem.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "document/net/LegalDatabaseOption.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

namespace {

const char kItemEditStatus[] = "status";

} // namespace

WigArticleTypeItem::WigArticleTypeItem(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigArticleTypeItem>()),
      m_option(new LegalDatabaseOption(this)), m_menu(new QMenu(this))
{
    ui->setupUi(this);
    ui->frame_articleTypeItem->installEventFilter(this);
    m_menu->addAction(tr("编辑"), this, &WigArticleTypeItem::OnEditItem);
    m_menu->addAction(tr("删除"), this, &WigArticleTypeItem::OnDeleteItem);
    // Disabled except while renaming, so clicks on the name reach the row.
    ui->lineEdit_legalDbChildType_name->setEnabled(false);
    connect(m_option, &LegalDatabaseOption::sigUpdateLegalDatabaseType, this,
            &WigArticleTypeItem::OnUpdateLegalDatabaseType);
    connect(m_option, &LegalDatabaseOption::sigDeleteLegalDatabaseType, this,
            &WigArticleTypeItem::OnDeleteLegalDatabaseType);
    setSelected(false);
}

WigArticleTypeItem::~WigArticleTypeItem() = default;

void WigArticleTypeItem::setInfo(const LegalDatabaseNet::LegalDatabaseSubTypeInfo &info)
{
    m_info = info;
    showStoredName();
}

// The selection lives in m_selected and, for the style sheet, in dynamic properties. Qt does not
// restyle a widget when such a property changes, so the three widgets are repolished by hand.
void WigArticleTypeItem::setSelected(bool selected)
{
    m_selected = selected;
    ui->frame_articleTypeItem->setProperty("select", selected);
    ui->label_legalDbChildType_icon->setProperty("select", selected);
    ui->lineEdit_legalDbChildType_name->setProperty(kItemEditStatus, selected ? "select" : "normal");
    repolishWidget(ui->frame_articleTypeItem);
    repolishWidget(ui->label_legalDbChildType_icon);
    repolishWidget(ui->lineEdit_legalDbChildType_name);
}

void WigArticleTypeItem::OnEditItem()
{
    QLineEdit *edit = ui->lineEdit_legalDbChildType_name;
    edit->setProperty(kItemEditStatus, "edit");
    repolishWidget(edit);
    edit->setEnabled(true);
    edit->setFocus();
}

void WigArticleTypeItem::on_lineEdit_legalDbChildType_name_editingFinished()
{
    QLineEdit *edit = ui->lineEdit_legalDbChildType_name;
    // Return and the loss of focus that follows both end the same rename.
    if (edit->property(kItemEditStatus).toString() != QLatin1String("edit"))
        return;
    // The status leaves "edit" before the field is disabled: disabling a focused line edit takes
    // its focus away, which can end the editing a second time, and the check above then stops that
    // second call.
    edit->setProperty(kItemEditStatus,
                      ui->frame_articleTypeItem->property("select").toBool() ? "select" : "normal");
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
    // m_info keeps the old name until the reply, so a refused rename can be undone by showing
    // m_info again.
    m_pendingName = name;
    m_option->updateLegalDatabaseType(m_info.legalDatabaseId, m_info.legalDatabaseTypeId, name, QString(),
                                      m_info.parentTypeId);
}

void WigArticleTypeItem::OnUpdateLegalDatabaseType(bool res)
{
    if (!res) {
        Global::showErrorTip(tr("修改失败"));
        showStoredName();
        return;
    }
    Global::showInfoTip(tr("修改成功"));
    m_info.name = m_pendingName;
    showStoredName();
}

void WigArticleTypeItem::OnDeleteItem()
{
    m_option->deleteLegalDatabaseType(m_info.legalDatabaseTypeId);
}

void WigArticleTypeItem::OnDeleteLegalDatabaseType(bool res)
{
    if (res)
        emit sigItemDelete();
    else
        Global::showErrorTip(tr("删除失败"));
}

void WigArticleTypeItem::showStoredName()
{
    ui->lineEdit_legalDbChildType_name->setText(m_info.name);
    ui->lineEdit_legalDbChildType_name->setToolTip(m_info.name);
}

bool WigArticleTypeItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frame_articleTypeItem && event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton) {
            // The row marks itself alone; clearing the mark on its neighbours is left to the
            // receiver of sigClicked.
            setSelected(true);
            emit sigClicked(m_info.legalDatabaseTypeId);
        } else if (button == Qt::RightButton) {
            m_menu->popup(QCursor::pos());
        }
    }
    return QWidget::eventFilter(watched, event);
}
