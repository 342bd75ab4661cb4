#pragma once

#include "home/net/MessageNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigHomeCase;
}

class QButtonGroup;
class WigCaseManager;

// The monthly case statistics: the dashboard's three case counters as tabs
// beside the case module's own list, filtered to the chosen set.
class WigHomeCase final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHomeCase)

public:
    explicit WigHomeCase(QWidget *parent);
    ~WigHomeCase() override;

    // The counters the captions repeat, from the dashboard's last reply.
    void setCaseCounts(const MessageNet::CountReply &counts);

signals:
    void signalGoHome();

public slots:
    // 0 received this month, 1 in progress, 2 closed this month; bRequest
    // asks for the list at once, otherwise when the list is next shown.
    void updateData(int index, bool bRequest);
    void slotBtnClicked(int index);

private slots:
    void on_pushButton_fanhui_clicked();

private:
    std::unique_ptr<Ui::WigHomeCase> ui;
    QButtonGroup *m_tabs;
    WigCaseManager *m_cases;
    int m_monthNewCaseCnt = 0;
    int m_doingCaseCnt = 0;
    int m_monthDoneCaseCnt = 0;
};
