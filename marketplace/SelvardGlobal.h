#pragma once

#include <QObject>
#include <QString>

// The marketplace's own hub: pages that do not own each other ask the shell
// through it to open an order or an advisory-unit bench, and the join
// wizard asks the root to check the join status again. It keeps no state.
class SelvardGlobal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SelvardGlobal)

public:
    static SelvardGlobal *instance();

signals:
    // bOrderMsg true opens the order on its detail page whatever it is.
    void signalShowSquareInfo(QString id, bool bOrderMsg);
    void signalShowAdvisBench(QString advisId, QString packageOrderId);
    void signalGotoStep();
    // The user centre's head dialog, which the work area opens.
    void signalModifyHeader();

private:
    SelvardGlobal() = default;
};
