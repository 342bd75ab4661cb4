#pragma once

#include "common/ModifyDeleteDelegate.h"

// A delete icon at the right end of a cell; after the user confirms
// "是否确定删除?", signalDelete reports the row.
class DeleteDelegate final : public ModifyDeleteDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(DeleteDelegate)

public:
    explicit DeleteDelegate(QObject *parent);
};
