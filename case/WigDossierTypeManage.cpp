/*
 * Lists the categories in a dialog and keeps the list in step with the service. Showing the dialog
 * requests the categories, and the answer builds one row for each, which then loads its own
 * children. Changes made here or in a row meet in OnRefreshDossierType, which notes them and
 * reloads where needed. Closing the dialog emits sigRefreshDossierType if anything was changed.
 */
#include "case/WigDossierTypeManage.h"

#include "ui_WigDossierTypeManage.h"

#include "case/WigDossiderType.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/UiUtils.h"

#include <QCloseEvent>

using LawCaseEleDossierDefine::DossierTypeInfo;

WigDossierTypeManage::WigDossierTypeManage(QWidget *parent)
    : CommonDialog(QStringLiteral("编辑分类目录"), parent), ui(std::make_unique<Ui::WigDossierTypeManage>()),
      m_option(new LawCaseEleDossierOption(this))
{
    setupForm(*ui);
    connect(m_option, &LawCaseEleDossierOption::signalGetDossierType, this,
            &WigDossierTypeManage::slotGetDossierType);
    // The rows send their edits through option objects of their own, so an answer here belongs to
    // an addition made by this dialog.
    connect(m_option, &LawCaseEleDossierOption::signalEditDossierType, this,
            &WigDossierTypeManage::slotEditDossierType);
}

WigDossierTypeManage::~WigDossierTypeManage() = default;

void WigDossierTypeManage::requestCategories()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_option->getDossierType(user.allUserId, QString(), user.allOfficeId, QStringLiteral("parentType"));
}

void WigDossierTypeManage::showEvent(QShowEvent *event)
{
    // Cleared at each showing, so that closing reports only changes made since then.
    m_changed = false;
    requestCategories();
    CommonDialog::showEvent(event);
}

void WigDossierTypeManage::closeEvent(QCloseEvent *event)
{
    if (m_changed)
        emit sigRefreshDossierType();
    CommonDialog::closeEvent(event);
}

void WigDossierTypeManage::slotGetDossierType(bool, QVector<DossierTypeInfo> list, QString)
{
    clearLayout(ui->verticalLayout_list);
    // Categories have no parent, so a first entry with a parent id means the answer is not a
    // category list. The old rows are already gone by then, and the list stays empty.
    if (list.isEmpty() || !list.first().parentId.isEmpty())
        return;
    for (const DossierTypeInfo &category : qAsConst(list)) {
        auto *row = new WigDossiderType(this);
        connect(row, &WigDossiderType::SigRefreshDossierType, this,
                &WigDossierTypeManage::OnRefreshDossierType);
        // This makes the row request its children: three categories cost three further requests.
        row->setTypeInfo(category);
        ui->verticalLayout_list->addWidget(row);
    }
    ui->verticalLayout_list->addStretch(1);
}

void WigDossierTypeManage::on_pushButton_clicked()
{
    auto *input = new InputDialog(tr("新增类型"), tr("请输入类型名称"), this);
    const bool accepted = input->exec() == QDialog::Accepted;
    const QString name = input->text();
    delete input;
    if (!accepted)
        return;
    const UserNet::UserInfo user = Global::instance()->userInfo();
    // With both the type id and the parent id empty, the service is asked for a new entry at the
    // top level.
    m_option->editDossierType(user.allUserId, QString(), user.allOfficeId, QString(), name);
}

void WigDossierTypeManage::slotEditDossierType(bool res, QString)
{
    if (!res) {
        Global::showErrorTip(QStringLiteral("增加失败"));
        return;
    }
    OnRefreshDossierType(0);
    Global::showInfoTip(QStringLiteral("增加成功"));
}

void WigDossierTypeManage::OnRefreshDossierType(int type)
{
    m_changed = true;
    // An addition (0) or a deletion (1) alters which rows exist, so the list is fetched again. A
    // rename (2) just sets the flag.
    if (type == 0 || type == 1)
        requestCategories();
}
