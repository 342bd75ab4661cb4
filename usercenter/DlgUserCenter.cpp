/*
 * Builds five pages into one stack and switches between them by button id. A click travels from
 * the button group through slotRadiuButton to the stack index, so buttons and pages must be added
 * in the same order. Requests from the pages come back as signals: cancel and close end in
 * slotClose, the log-out is passed on as signalExit.
 */
#include "usercenter/DlgUserCenter.h"
#include "ui_DlgUserCenter.h"

#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "usercenter/WigAccount.h"
#include "usercenter/WigExit.h"
#include "usercenter/WigSafety.h"
#include "usercenter/WigStorage.h"
#include "usercenter/WigUpdateVersions.h"

#include <QButtonGroup>

DlgUserCenter::DlgUserCenter(QWidget *parent)
    : CommonDialog(QStringLiteral("用户中心"), parent), ui(std::make_unique<Ui::DlgUserCenter>())
{
    setupForm(*ui);

    // The buttons' ids are the pages' places in the stack.
    auto *buttons = new QButtonGroup(this);
    buttons->setExclusive(true);
    int id = 0;
    for (QRadioButton *button :
         {ui->rabtn_account, ui->rabtn_safety, ui->rabtn_storage, ui->rabtn_update, ui->rabtn_exit})
        buttons->addButton(button, id++);
    ui->rabtn_account->setChecked(true);
    connect(buttons, &QButtonGroup::idClicked, this, &DlgUserCenter::slotRadiuButton);

    m_accountPage = new WigAccount(this);
    m_safetyPage = new WigSafety(this);
    m_storagePage = new WigStorage(this);
    m_updatePage = new WigUpdateVersions(this);
    m_exitPage = new WigExit(this);
    connect(m_exitPage, &WigExit::signalExit, this, &DlgUserCenter::slotExit);
    // Same order as the buttons above: rabtn_storage has id 2 and m_storagePage is the third page
    // added here, index 2 in a stack that starts empty. The list type is spelled out because the
    // page pointers have different types.
    for (QWidget *page : std::initializer_list<QWidget *>{m_accountPage, m_safetyPage, m_storagePage,
                                                          m_updatePage, m_exitPage})
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(m_accountPage);

    connect(m_accountPage, &WigAccount::signalCancel, this, &DlgUserCenter::slotClose);
    connect(m_safetyPage, &WigSafety::signalCloseDlg, this, &DlgUserCenter::slotClose);

    setFixedSize(scaleByDpi(620), scaleByDpi(520));
}

DlgUserCenter::~DlgUserCenter() = default;

void DlgUserCenter::showAccountPage()
{
    // setChecked doesn't raise idClicked, which follows user clicks alone, so the page has to be
    // switched separately.
    ui->rabtn_account->setChecked(true);
    ui->stackedWidget->setCurrentWidget(m_accountPage);
}

void DlgUserCenter::slotRadiuButton(int id)
{
    ui->stackedWidget->setCurrentIndex(id);
}

void DlgUserCenter::slotClose()
{
    close();
}

void DlgUserCenter::slotExit()
{
    emit signalExit();
}

void DlgUserCenter::showEvent(QShowEvent *event)
{
    qCDebug(lcApp) << "stackedWidget size ==" << ui->stackedWidget->size();
    CommonDialog::showEvent(event);
}
