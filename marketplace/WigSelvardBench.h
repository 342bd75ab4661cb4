#pragma once

#include <QWidget>

class QLabel;
class WigSelvardSquare;

// The lawyer's workbench: his orders, his account and the entries to his
// profile pages.
class WigSelvardBench final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelvardBench)

public:
    explicit WigSelvardBench(QWidget *parent);

    // Grade 1 shows the grade badge.
    void setLawyerGrade(int grade);
    int lawyerGrade() const { return m_grade; }
    // The lawyer's own order list, created on first use.
    WigSelvardSquare *ensureOrderList();
    // Hides the new-mark of the order in the lawyer's order list.
    void OrderMsgReaded(const QString &id);
    // The panel last asked for by slotContractBenchInfo (1: contract samples).
    int contractBenchPanel() const { return m_contractPanel; }

signals:
    void signalShowPersonalHomePage();

public slots:
    void slotContractBenchInfo(int panel);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showOrderList();
    QRect outsideRect() const;

    QLabel *m_detail;
    WigSelvardSquare *m_orderList = nullptr;
    int m_grade = 0;
    int m_contractPanel = 0;
};
