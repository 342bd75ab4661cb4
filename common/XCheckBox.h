#pragma once

#include "common/DisabledCursor.h"

#include <QCheckBox>

// A check box that shows the forbidden cursor while the mouse is over it
// and it is disabled.
class XCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_DISABLE_COPY(XCheckBox)

public:
    explicit XCheckBox(QWidget *parent = nullptr);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    DisabledCursor m_disabledCursor;
};
