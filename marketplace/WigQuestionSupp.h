#pragma once

#include <QWidget>

namespace Ui {
class WigQuestionSupp;
}

// One supplement the client added to the question: its text over its files.
class WigQuestionSupp final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigQuestionSupp)

public:
    // Takes files over as its child.
    WigQuestionSupp(QWidget *parent, QWidget *files, const QString &text);
    ~WigQuestionSupp() override;

private:
    Ui::WigQuestionSupp *ui;
};
