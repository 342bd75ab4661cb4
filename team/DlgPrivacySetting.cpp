/*
 * Ticks the box that matches the user's stored value, sends the ticked one on OK and closes once
 * the service has accepted it. The dialog filters its own events to notice when it loses the
 * activation, and then closes too, unless a tip took it.
 */
#include "team/DlgPrivacySetting.h"

#include "ui_DlgPrivacySetting.h"

#include "common/Global.h"
#include "common/ToolTips.h"
#include "network/net/UserNetOption.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QEvent>

namespace {

// These strings are both compared with the stored value and sent to the service, so they must
// match its spelling exactly.
const QString NeedConfirm = QStringLiteral("AllowType_Type_NeedConfirm");
const QString AllowAny = QStringLiteral("AllowType_Type_AllowAny");
const QString DenyAny = QStringLiteral("AllowType_Type_DenyAny");

} // namespace

DlgPrivacySetting::DlgPrivacySetting(QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgPrivacySetting), m_option(new UserNetOption(this))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame, 10);
    // The dialog watches itself, which is why eventFilter compares the watched object with this.
    installEventFilter(this);
    connect(m_option, &UserNetOption::signalUpdateIMAllowType, this,
            &DlgPrivacySetting::slotUpdateIMAllowType);

    // Any other value keeps the form's choice, "允许任何人添加".
    const QString allowType = Global::instance()->userInfo().allowType;
    if (allowType == NeedConfirm)
        ui->cbo_addFriendNotarize->setChecked(true);
    else if (allowType == AllowAny)
        ui->cbo_addFriendAll->setChecked(true);
    else if (allowType == DenyAny)
        ui->cbo_addFriendNone->setChecked(true);
}

DlgPrivacySetting::~DlgPrivacySetting() = default;

// The first ticked box in this order decides; with none ticked the result is an empty string.
QString DlgPrivacySetting::checkedAllowType() const
{
    if (ui->cbo_addFriendNotarize->isChecked())
        return NeedConfirm;
    if (ui->cbo_addFriendAll->isChecked())
        return AllowAny;
    if (ui->cbo_addFriendNone->isChecked())
        return DenyAny;
    return QString();
}

void DlgPrivacySetting::on_pushButton_ok_clicked()
{
    m_option->updateIMAllowType(Global::instance()->userInfo().allUserId, checkedAllowType());
}

void DlgPrivacySetting::slotUpdateIMAllowType(bool result, QString)
{
    if (result) {
        Global::showInfoTip(tr("更改好友添加方式成功"));
        close();
    } else {
        Global::showErrorTip(tr("更改好友添加方式失败"));
        // The tip took the activation; the dialog takes it back, so that the
        // user can choose again and a click elsewhere still closes it.
        activateWindow();
    }
}

bool DlgPrivacySetting::eventFilter(QObject *watched, QEvent *event)
{
    // The event comes on gaining and on losing the activation, so the active window tells which it
    // was. If another application is in front, activeWindow() is null, the cast gives null as
    // well, and the dialog closes.
    if (watched == this && event->type() == QEvent::ActivationChange) {
        QWidget *active = QApplication::activeWindow();
        // The failure tip must not close the dialog it reports on.
        if (active != this && !qobject_cast<ToolTips *>(active))
            close();
    }
    return QDialog::eventFilter(watched, event);
}
