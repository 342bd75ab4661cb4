/*
 * Collects an answer text and attached files and hands both out in one signal, sending nothing to
 * the service itself. The text must not be empty, and a question may come first, depending on two
 * values the owner sets. Text and files stay in place after the signal until clearAnswer() or the
 * next show event empties them.
 */
#include "marketplace/WigLawyerAnswers.h"

#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/WidAddFile.h"
#include "marketplace/SquareOrderFiles.h"
#include "ui_WigLawyerAnswers.h"

#include <QFileDialog>

WigLawyerAnswers::WigLawyerAnswers(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigLawyerAnswers),
      m_files(new WidAddFile(buildTempDataSubdir(), this, true))
{
    ui->setupUi(this);
    ui->gridLayout_upload_files->addWidget(m_files);
}

WigLawyerAnswers::~WigLawyerAnswers()
{
    delete ui;
}

void WigLawyerAnswers::setConfirmFirstAnswer(bool confirm)
{
    m_confirmFirstAnswer = confirm;
}

void WigLawyerAnswers::setPlaceholderText(const QString &text)
{
    ui->order_describe_textEdit->setPlaceholderText(text);
}

void WigLawyerAnswers::on_pushButton_click_upload_clicked()
{
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, tr("选择文件"), QString(), QStringLiteral("(*.doc *.docx)"),
                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (paths.isEmpty())
        return;
    m_chosenPaths = paths;
    m_files->addLocalFiles(paths);
}

void WigLawyerAnswers::on_pushButton_answer_clicked()
{
    const QString text = ui->order_describe_textEdit->toPlainText();
    if (text.isEmpty()) {
        Global::showErrorTip(QStringLiteral("律师解答不能为空"));
        return;
    }
    // Both conditions must hold: with m_serviceType at its initial 0, the answer goes out unasked
    // even when confirmation is switched on. Cancelling the box emits nothing and leaves the text
    // and files as they are.
    if (m_confirmFirstAnswer && m_serviceType == 1) {
        MessageBox box(this);
        box.setText(
            QStringLiteral(
                "用户咨询结束后，会选择回答最满意中标，中标者方可得到相应咨询报酬，您是否继续为该用户解答"),
            QStringLiteral("确定"));
        box.setCancelText(QStringLiteral("取消"));
        if (box.exec() != QDialog::Accepted)
            return;
    }
    emit signalAnswer(text, m_files->addedFilePaths());
}

void WigLawyerAnswers::clearAnswer()
{
    ui->order_describe_textEdit->clear();
    m_files->clear(true);
}

void WigLawyerAnswers::showEvent(QShowEvent *event)
{
    // Text and files do not carry over from one showing to the next.
    clearAnswer();
    QWidget::showEvent(event);
}
