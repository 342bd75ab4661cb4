#pragma once

#include "common/CommonDialog.h"

// The feedback window. This build shows only its title; the feedback form is still being written.
class WigFeedBack final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFeedBack)

public:
    explicit WigFeedBack(QWidget *parent = nullptr);
};
