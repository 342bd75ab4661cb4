/*
 * Builds a frameless grid of emoji buttons and reports a pick through the button's own text. All
 * buttons share one slot, which emits the character and closes the window. An event filter the
 * window installs on itself closes it when it loses activation.
 */
#include "im/EmotionWindow.h"

#include "im/EmojiTables.h"
#include "platform/WindowFrame.h"
#include "ui_EmotionWindow.h"

#include <QEvent>
#include <QPushButton>

namespace {
constexpr int kRows = 6;
constexpr int kColumns = 11;
} // namespace

EmotionWindow::EmotionWindow(QWidget *parent) : QDialog(parent), ui(new Ui::EmotionWindow)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame, 2);
    installEventFilter(this);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto *button = new QPushButton(this);
            button->setObjectName(QStringLiteral("emojiButton"));
            // Row-major index: row 0, column 0 gives 0, and row 5, column 10 gives 5 * 11 + 10 =
            // 65, the last.
            button->setText(emojiCodePoint(row * kColumns + column));
            connect(button, &QPushButton::clicked, this, &EmotionWindow::slotButtonClicked);
            ui->gridLayout->addWidget(button, row, column);
        }
    }
}

EmotionWindow::~EmotionWindow()
{
    delete ui;
}

void EmotionWindow::slotButtonClicked()
{
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        emit signalSelectedEmoji(button->text());
    close();
}

bool EmotionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // ActivationChange also arrives when the window gains activation, so only the inactive state
    // closes it.
    if (watched == this && event->type() == QEvent::ActivationChange && !isActiveWindow())
        close();
    return QDialog::eventFilter(watched, event);
}
