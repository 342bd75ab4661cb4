#pragma once

#include <QWidget>

class QLabel;

// The lawyer's contract samples for sale: in the work bench (bench true)
// or as a step of the join wizard.
class WigJionUploadContract final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigJionUploadContract)

public:
    WigJionUploadContract(QWidget *parent, bool bench);

    bool isBench() const { return m_bench; }

signals:
    void signalFanhui();
    // The contract to describe and list.
    void signalPutawayContract(QString id);

public slots:
    void updatContractList();

private:
    QLabel *m_detail;
    const bool m_bench;
};
