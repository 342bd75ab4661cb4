#pragma once

#include "common/CommonDialog.h"

// The invite-colleagues window. This build shows only its title; the invitation form is still being written.
class WigAskFriend final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAskFriend)

public:
    explicit WigAskFriend(QWidget *parent = nullptr);
};
