#pragma once

#include "common/CommonEnums.h"
#include "home/net/MessageNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class HomePageManger;
}

class MessageOption;
class WigContactsManager;
class WigHome;
class WigHomeCal;
class WigHomeCase;

// The home module of the work area: a stack whose first page is the
// dashboard; the case statistics, the calculators and the address book are
// made on first use and kept. The stack asks for the dashboard's counters
// each time the dashboard is shown and turns a double-clicked dynamic into
// navigation through the hub.
class HomePageManger final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HomePageManger)

public:
    explicit HomePageManger(QWidget *parent);
    ~HomePageManger() override;

    // Shows the page of the stack with that index (0 the dashboard).
    void setCurrentIndex(int index);

signals:
    // For the work area, which connects them; the stack never emits them.
    void signalToolGoTeam();
    void signalUpDateSchedule();
    void signalGoScheduleHome();
    void signalGotoCase(QString caseId, Common::ShowCasePage page);
    void signalGotoSchedule(QString id);
    void signalGotoWorkRecord(QString workRecordId);
    void signalGotoAdvisoryUnit(QString id);

public slots:
    // 0 received this month, 1 in progress, 2 closed this month.
    void slotGoCase(int page);
    void slotGocal(int page);
    void slotGoHome();
    void slotGoContact();
    void slotGetIndexCount(MessageNet::CountReply reply);
    void slotGetDynamicModule(QString dynamicId);
    void slotGetDynamicModuleReply(MessageNet::DynamicResult result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::HomePageManger> ui;
    MessageOption *m_option;
    WigHome *m_home;
    WigHomeCase *m_cases = nullptr;
    WigHomeCal *m_calculators = nullptr;
    WigContactsManager *m_contacts = nullptr;
    MessageNet::CountReply m_counts;
};
