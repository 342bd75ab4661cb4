/*
 * Shows the data folder, close action and message push settings and writes changes straight to
 * m_settings, with no separate save step. The constructor ticks the boxes from the stored values,
 * and the slots read the boxes back to decide what to store. Choosing a custom folder takes two
 * steps: its box enables the select button, and the picked folder is what gets stored.
 */
#include "usercenter/WigStorage.h"
#include "ui_WigStorage.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/SystemTrayIcon.h"
#include "common/UiUtils.h"
#include "im/ChatReceivedFiles.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

WigStorage::WigStorage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigStorage>())
{
    ui->setupUi(this);
    for (QVBoxLayout *layout : {ui->verticalLayout_folder, ui->verticalLayout_close, ui->verticalLayout_push})
        layout->setSpacing(scaleByDpi(20));

    // A QButtonGroup is exclusive by default, which makes these check boxes behave like radio
    // buttons: ticking one clears the others.
    auto *closeGroup = new QButtonGroup(this);
    for (QCheckBox *box : {ui->cbo_tip, ui->cbo_exit, ui->cbo_pallet})
        closeGroup->addButton(box);
    auto *dirGroup = new QButtonGroup(this);
    for (QCheckBox *box : {ui->cbo_customer, ui->cbo_word})
        dirGroup->addButton(box);

    ui->label_defaultDir->setText(defaultFileDir());
    const bool custom = m_settings.value(KEY_DIR_CUSTOMER, false).toBool();
    if (custom) {
        // The slash is added for display only; a stored "/data/files" is shown as "/data/files/".
        ui->led_customer->setText(m_settings.value(KEY_FILE_DIR, defaultFileDir()).toString() +
                                  QLatin1Char('/'));
        ui->cbo_customer->setChecked(true);
    } else {
        ui->cbo_word->setChecked(true);
        // Written on each construction, so KEY_FILE_DIR follows defaultFileDir() while no custom
        // folder is in use.
        m_settings.setValue(KEY_FILE_DIR, defaultFileDir());
    }
    ui->btn_dirselect->setEnabled(custom);
    ui->led_customer->setEnabled(false);

    // A missing or unknown value falls through to the box that asks.
    const QString action = m_settings.value(KEY_CHOSE_ACTION).toString();
    if (action == CHOSE_ACTION_EXIT)
        ui->cbo_exit->setChecked(true);
    else if (action == CHOSE_ACTION_TRAY)
        ui->cbo_pallet->setChecked(true);
    else
        ui->cbo_tip->setChecked(true);

    ui->cbo_notify->setChecked(m_settings.value(KEY_MSG_PUSH, true).toBool());

    // idClicked reports user clicks only, not the setChecked calls above.
    connect(closeGroup, &QButtonGroup::idClicked, this, &WigStorage::slotCloseActionChanged);
    connect(dirGroup, &QButtonGroup::idClicked, this, &WigStorage::slotDirChanged);
    connect(ui->btn_dirselect, &QPushButton::clicked, this, &WigStorage::slotDirSelectedClick);
}

WigStorage::~WigStorage() = default;

void WigStorage::slotCloseActionChanged()
{
    // Stands for cbo_tip, the one box not tested below.
    QString action = CHOSE_ACTION_SELECT;
    if (ui->cbo_exit->isChecked())
        action = CHOSE_ACTION_EXIT;
    else if (ui->cbo_pallet->isChecked())
        action = CHOSE_ACTION_TRAY;
    m_settings.setValue(KEY_CHOSE_ACTION, action);
    Global::showInfoTip(QStringLiteral("设置已更新"));
}

// A custom folder is written only once one has been picked.
void WigStorage::slotDirChanged()
{
    if (ui->cbo_customer->isChecked()) {
        ui->led_customer->setEnabled(true);
        ui->btn_dirselect->setEnabled(true);
        return;
    }
    ui->led_customer->setEnabled(false);
    ui->btn_dirselect->setEnabled(false);
    ui->led_customer->clear();
    m_settings.setValue(KEY_DIR_CUSTOMER, false);
    m_settings.setValue(KEY_FILE_DIR, defaultFileDir());
    // A new data folder is a new folder for the user's received files: as
    // at sign-in, files received into it count from now on.
    ChatReceivedFiles::recordFirstUse();
    Global::showInfoTip(QStringLiteral("存储路径设置成功"));
}

void WigStorage::slotDirSelectedClick()
{
    QString dir = QFileDialog::getExistingDirectory(
        this, QStringLiteral("选择文件或文件夹"), QStringLiteral("/home"),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    // Cancelling the dialog returns an empty string; the earlier folder then stays in force.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    dir = QDir::fromNativeSeparators(dir);
    // Trailing slashes go, so "/data//" is stored as "/data". The size test keeps the root "/"
    // from becoming empty.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    ui->led_customer->setText(dir);
    m_settings.setValue(KEY_DIR_CUSTOMER, true);
    m_settings.setValue(KEY_FILE_DIR, dir);
    ChatReceivedFiles::recordFirstUse();
    Global::showInfoTip(QStringLiteral("存储路径设置成功"));
}

void WigStorage::on_cbo_notify_clicked()
{
    const bool push = ui->cbo_notify->isChecked();
    // The call informs the running tray icon; the stored value restores the box when this page is
    // next built.
    SystemTrayIcon::instance()->setMsgPush(push);
    m_settings.setValue(KEY_MSG_PUSH, push);
    Global::showInfoTip(QStringLiteral("设置已更新"));
}
