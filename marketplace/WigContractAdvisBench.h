#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The bench of one advisory unit that bought a service package.
class WigContractAdvisBench final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContractAdvisBench)

public:
    explicit WigContractAdvisBench(QWidget *parent);

    void setAdvisoryPackage(const QString &advisId, const QString &packageOrderId);
    QString advisoryUnitId() const { return m_advisId; }
    QString packageOrderId() const { return m_packageOrderId; }

signals:
    void signalFanhui();

private:
    QLabel *m_detail;
    QString m_advisId;
    QString m_packageOrderId;
};
