/*
 * Wraps a single FindEdit whose text is the only copy of the address, so setAddress, clear and
 * typing all act on the same line. The counter follows each change of that text, and the OK button
 * reports whether there is any before closing the dialog.
 */
#include "schedule/WigScheduleAddrEdit.h"

#include "common/FindEdit.h"
#include "common/UiUtils.h"
#include "schedule/PopUpClosing.h"
#include "ui_WigScheduleAddrEdit.h"

WigScheduleAddrEdit::WigScheduleAddrEdit(QWidget *parent)
    : PopUpDialog(parent), ui(new Ui::WigScheduleAddrEdit), m_edit(nullptr)
{
    ui->setupUi(this);
    setFixedSize(scaleByDpi(437), scaleByDpi(115));
    m_edit = new FindEdit(this);
    m_edit->setObjectName(QStringLiteral("lineEdit_scheduleAddr"));
    m_edit->setMaxLength(MaxLength);
    ui->horizontalLayout_Addr->addWidget(m_edit);
    // textChanged also fires for setText and clear, which keeps the counter right when the form
    // fills the line; textEdited fires only for the user's edits.
    connect(m_edit, &QLineEdit::textChanged, this, &WigScheduleAddrEdit::OnTextChange);
    connect(m_edit, &QLineEdit::textEdited, this, &WigScheduleAddrEdit::slotAddrTextChanged);
    connect(m_edit, &FindEdit::signalSelectData, this, &WigScheduleAddrEdit::slotAddrSelectData);
    // The line starts empty without a change signal, so the counter is first set here, to 0/200.
    OnTextChange(QString());
}

WigScheduleAddrEdit::~WigScheduleAddrEdit()
{
    delete ui;
}

QString WigScheduleAddrEdit::address() const
{
    return m_edit->text();
}

void WigScheduleAddrEdit::setAddress(const QString &address)
{
    m_edit->setText(address);
}

void WigScheduleAddrEdit::clear()
{
    m_edit->clear();
}

void WigScheduleAddrEdit::changeEvent(QEvent *event)
{
    closeWhenDeactivated(this, event);
    PopUpDialog::changeEvent(event);
}

void WigScheduleAddrEdit::OnTextChange(const QString &text)
{
    ui->label->setText(QStringLiteral("%1/%2").arg(text.length()).arg(MaxLength));
}

void WigScheduleAddrEdit::slotAddrTextChanged(const QString &)
{
    // Addresses are typed freely; there is nothing to suggest.
}

void WigScheduleAddrEdit::slotAddrSelectData(QVariant) {}

void WigScheduleAddrEdit::on_pushButton_scheduleOk_clicked()
{
    // Spaces count as text here, as nothing is trimmed.
    emit signalScheduleAddr(!m_edit->text().isEmpty());
    accept();
}
