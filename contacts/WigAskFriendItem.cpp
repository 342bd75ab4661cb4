/*
 * Wraps one input line: the mode given at construction sets the caption and, for mobile numbers
 * only, a validator on the typed text. E-mail text is taken as typed. The close button only emits
 * signalDelete; removing the row is left to the receiver.
 */
#include "contacts/WigAskFriendItem.h"
#include "ui_WigAskFriendItem.h"

#include "common/Constants.h"

#include <QRegularExpressionValidator>

WigAskFriendItem::WigAskFriendItem(QWidget *parent, bool emailMode)
    : QWidget(parent), ui(std::make_unique<Ui::WigAskFriendItem>())
{
    ui->setupUi(this);
    ui->label_yqsjhm->setText(emailMode ? QStringLiteral("Email") : QStringLiteral("手机号码"));
    if (!emailMode)
        ui->lineEdit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(REGEX_MOBILE), ui->lineEdit));
}

WigAskFriendItem::~WigAskFriendItem() = default;

QString WigAskFriendItem::text() const
{
    return ui->lineEdit->text();
}

void WigAskFriendItem::setClosable(bool closable)
{
    ui->pushButton_askClose->setVisible(closable);
}

void WigAskFriendItem::on_pushButton_askClose_clicked()
{
    emit signalDelete();
}
