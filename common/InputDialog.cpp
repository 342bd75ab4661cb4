/*
 * Builds a frameless text prompt whose title bar is a DialogTitle, which reports dragging and
 * closing through signals. OK accepts non-empty text only; cancel and the title's close both end
 * exec() as rejected.
 */
#include "common/InputDialog.h"
#include "ui_InputDialog.h"

#include "common/DialogTitle.h"
#include "common/FrameScale.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

InputDialog::InputDialog(const QString &title, const QString &placeholder, QWidget *parent)
    : InputDialog(title, placeholder, parent, currentLogicalDpi())
{}

InputDialog::InputDialog(const QString &title, const QString &placeholder, QWidget *parent, double dpi)
    : QDialog(parent), ui(new Ui::InputDialog)
{
    // Also connects the on_..._clicked slots by name, so a slot and its button's object name must
    // change together.
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    WindowFrame::useTranslucency(this, ui->frame_border, scaleByDpi(6));

    m_title = new DialogTitle(this);
    connect(m_title, &DialogTitle::signalCloseClicked, this, &InputDialog::close);
    connect(m_title, &DialogTitle::signalMove, this, &InputDialog::slotMove);
    ui->horizontalLayout_toolBar->addWidget(m_title);
    m_title->setTitle(title);

    ui->lineEdit->setPlaceholderText(placeholder);
    // size() is still the form's own here, so it is scaled exactly once.
    setFixedSize(scaleFrameSize(size(), dpi));
}

InputDialog::~InputDialog()
{
    delete ui;
}

void InputDialog::setMaxLength(int length)
{
    ui->lineEdit->setMaxLength(length);
}

QString InputDialog::text() const
{
    return ui->lineEdit->text();
}

void InputDialog::slotMove(QPoint pos)
{
    move(pos);
}

void InputDialog::on_pushButton_cancle_clicked()
{
    reject();
}

void InputDialog::on_pushButton_Ok_clicked()
{
    // Spaces are a name like any other; only an empty text is refused.
    if (ui->lineEdit->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("内容不能为空"));
        // Without accept() the dialog stays open and the user can type again.
        return;
    }
    accept();
}
