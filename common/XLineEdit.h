#pragma once

#include "common/DisabledCursor.h"

#include <QLineEdit>

// A line edit that shows the forbidden cursor while the mouse is over it
// and it is disabled.
class XLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(XLineEdit)

public:
    explicit XLineEdit(QWidget *parent = nullptr);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    DisabledCursor m_disabledCursor;
};
