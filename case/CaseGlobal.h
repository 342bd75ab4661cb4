#pragma once

#include <QObject>

// The case module's signal hub: the stage-link editor tells every open
// progress board that the shown stage link changed.
class CaseGlobal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseGlobal)

public:
    static CaseGlobal *instance();

signals:
    void SigUpdateStageLinkData();

private:
    CaseGlobal() = default;
};
