#pragma once

#include "common/CommonDialog2.h"

// The points and referral page. This build shows its frame only; the web
// page of the points service is still being written.
class WigIntegral final : public CommonDialog2
{
    Q_OBJECT
    Q_DISABLE_COPY(WigIntegral)

public:
    explicit WigIntegral(QWidget *parent);
};
