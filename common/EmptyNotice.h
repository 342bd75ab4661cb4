#pragma once

#include <QLabel>

// A page's or a list's empty state: the empty picture with one line under it
// saying what is missing, laid over the whole area (style rule
// "QLabel#label_emptyNotice"). It follows the area's size and stays on top
// of what the area holds until it is hidden.
class EmptyNotice final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(EmptyNotice)

public:
    // Shows text over area, making the notice the first time.
    static void show(QWidget *area, const QString &text);
    // Hides the notice of area, if it has one.
    static void hide(QWidget *area);
    static void setShown(QWidget *area, bool shown, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EmptyNotice(QWidget *area);
    static EmptyNotice *of(QWidget *area);
};
