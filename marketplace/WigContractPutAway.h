#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The listing form of one contract sample: description, classification,
// tags and price, saved, submitted for review, withdrawn or taken down.
class WigContractPutAway final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContractPutAway)

public:
    explicit WigContractPutAway(QWidget *parent);

    void loadContract(const QString &hetongInfoId);
    QString contractId() const { return m_contractId; }

signals:
    void signalFanhui();
    // A change the samples list must show.
    void signalUpdateContractList();

private:
    QLabel *m_detail;
    QString m_contractId;
};
