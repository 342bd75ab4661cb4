/*
 * Wraps the address book page in a dialog with a cancel and an OK button. The page keeps the whole
 * state: presets and the selection mode are passed straight to it, and OK reads the checked
 * contacts back from it.
 */
#include "contacts/DlgContact.h"

#include "common/UiUtils.h"
#include "contacts/WigContactsManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PickMode = 1;

} // namespace

DlgContact::DlgContact(QWidget *parent) : CommonDialog(QStringLiteral("选择联系人"), parent)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *background = new QFrame(frame);
    background->setObjectName(QStringLiteral("frame_background"));
    auto *pageLayout = new QVBoxLayout(background);
    pageLayout->setObjectName(QStringLiteral("verticalLayout_widget"));
    pageLayout->setContentsMargins(16, 0, 9, 0);
    // Created in the constructor, so the setters below can forward to it from the start, even
    // before the dialog is shown.
    m_page = new WigContactsManager(this, PickMode);
    pageLayout->addWidget(m_page);
    layout->addWidget(background, 1);
    auto *buttons = new QFrame(frame);
    buttons->setObjectName(QStringLiteral("frame_dlgOkCancle"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setSpacing(10);
    buttonLayout->setContentsMargins(0, 0, 10, 0);
    buttonLayout->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("取消"), buttons);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *ok = new QPushButton(QStringLiteral("确定"), buttons);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    buttonLayout->addWidget(cancel);
    buttonLayout->addWidget(ok);
    layout->addWidget(buttons);
    setContentWidget(frame);
    // Comes after setContentWidget so that this size is the one that holds. It is scaled by the
    // screen's DPI and cannot be changed by the user.
    setFixedSize(scaleByDpi(900), scaleByDpi(700));

    connect(cancel, &QPushButton::clicked, this, &DlgContact::on_pushButton_cancle_clicked);
    connect(ok, &QPushButton::clicked, this, &DlgContact::on_pushButton_ok_clicked);
}

DlgContact::~DlgContact() = default;

void DlgContact::setCheckedContacts(const QVector<UserContactNet::ContactListItem> &contacts)
{
    m_page->setCheckedContacts(contacts);
}

void DlgContact::setSingleSelection(bool single)
{
    m_page->setSingleSelection(single);
}

void DlgContact::on_pushButton_cancle_clicked()
{
    close();
}

void DlgContact::on_pushButton_ok_clicked()
{
    // The checks are read and handed over before the dialog closes, so receivers run while it is
    // still open.
    emit signalContacts(m_page->checkedContacts());
    close();
}
