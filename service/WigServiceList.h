#pragma once

#include "common/RequestGeneration.h"
#include "service/net/ServiceDefine.h"

#include <QWidget>

class ListPager;
class RowWidgetView;
class ServiceOption;

namespace Ui {
class WigServiceList;
}

// The paged cards of one consultation search. A new search drops the cards
// and every answer still on its way for the previous filters; scrolling to
// the bottom asks for the next page while pages remain. A card click asks for
// that consultation's detail, which the list hands on.
class WigServiceList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceList)

public:
    explicit WigServiceList(QWidget *parent = nullptr);
    ~WigServiceList() override;

    // The mode every new card gets: 0 library, 1 the lawyer's answers.
    void setMode(int mode);
    void search(const QString &isLocal, bool isFinish, int isReplay, const QString &isWin);

signals:
    void signalShowServiceDetail(ServiceDefine::AdvisoryDetails info);

public slots:
    void OnSearchAdvisory(ServiceDefine::SearchAdvisorys info);
    void OnAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The card the rows are drawn with, for the current mode.
    void setCardWidgets();

    QString m_isLocal;
    bool m_isFinish = false;
    int m_isReplay = 0;
    QString m_isWin;
    int m_mode = 0;
    int m_totleNum = 0;
    ListPager *m_pager;
    ServiceOption *m_option;
    // Details go through their own object, so that a failed detail request
    // is not taken for a failed page.
    ServiceOption *m_detailOption;
    // Only the detail of the card clicked last opens; a new search drops
    // every detail still on its way.
    RequestGeneration m_detailGeneration;
    Ui::WigServiceList *ui;
    RowWidgetView *m_cards = nullptr;
};
