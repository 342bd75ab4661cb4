/*
 * Asks a question in a frameless dialog and reports the answer as a dialog result. The OK button
 * ends in accept(), the cancel button and the title bar's close in reject(), so a caller reads one
 * result: from exec(), or from the finished signal as confirmDelete does. The cancel button stays
 * hidden until setCancelText gives it a text.
 */
#include "common/MessageBox.h"
#include "ui_MessageBox.h"

#include "common/DialogTitle.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QGraphicsDropShadowEffect>

MessageBox::MessageBox(QWidget *parent) : QDialog(parent), ui(new Ui::MessageBox)
{
    // Also connects the on_..._clicked slots by name: renaming a button or its slot breaks the
    // click without a compile error.
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    // Its bar carries no title; the task bar and window lists still name it.
    setWindowTitle(QStringLiteral("提示"));
    ui->verticalLayout->setContentsMargins(scaleByDpi(6), scaleByDpi(6), scaleByDpi(6), scaleByDpi(6));

    m_title = new DialogTitle(this);
    connect(m_title, &DialogTitle::signalCloseClicked, this, &MessageBox::reject);
    connect(m_title, &DialogTitle::signalMove, this, &MessageBox::slotMove);
    ui->horizontalLayout_toolBar->addWidget(m_title);

    ui->pushButton_cancle->hide();
    WindowFrame::useTranslucency(this, ui->frame_MessageBorder, scaleByDpi(10));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(51, 50, 51));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 0);
    ui->frame_MessageBorder->setGraphicsEffect(shadow);
    // Without a compositor the cut takes the shadow away, and the white box
    // would melt into a white page.
    WindowFrame::outlineWithoutCompositor(ui->frame_MessageBorder, scaleByDpi(10));
}

MessageBox::~MessageBox()
{
    // Frees only the struct of pointers; the widgets in it are children of the dialog.
    delete ui;
}

void MessageBox::setText(const QString &text, const QString &okText)
{
    ui->label_text->setText(text);
    ui->pushButton->setText(okText);
}

void MessageBox::setCancelText(const QString &text)
{
    ui->pushButton_cancle->setText(text);
    ui->pushButton_cancle->show();
}

void MessageBox::askToDelete(const QString &what)
{
    setText(QStringLiteral("一旦删除该%1,其相关资料都会一并被删除,您确定要删除吗?").arg(what),
            QStringLiteral("删除"));
}

void MessageBox::confirmDelete(QWidget *parent, const QString &what, std::function<void()> onDelete)
{
    auto *box = new MessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->askToDelete(what);
    // finished comes after a refusal too, hence the test of result. onDelete must hold a function:
    // calling an empty one throws.
    connect(box, &QDialog::finished, box, [onDelete = std::move(onDelete)](int result) {
        if (result == QDialog::Accepted)
            onDelete();
    });
    box->open();
}

void MessageBox::on_pushButton_clicked()
{
    accept();
}

void MessageBox::slotMove(QPoint pos)
{
    move(pos);
}

void MessageBox::on_pushButton_cancle_clicked()
{
    reject();
}
