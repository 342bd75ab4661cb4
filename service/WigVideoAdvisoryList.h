#pragma once

#include "service/net/PaidVideoDefine.h"

#include <QWidget>

class ListPager;
class PaidVideoOption;
class RowWidgetView;

namespace Ui {
class WigVideoAdvisoryList;
}

// The paged cards of the video consultation square (type 0) or of the
// lawyer's own video consultations (type 1), drawn from their records: only
// the card under the mouse is a widget. A reload drops the cards and
// every page still on its way for the earlier type or filter; one page is
// asked for at a time, the next when the list is scrolled to its end (or
// at once while the cards leave no scroll range) while pages remain.
class WigVideoAdvisoryList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoAdvisoryList)

public:
    explicit WigVideoAdvisoryList(QWidget *parent = nullptr);
    ~WigVideoAdvisoryList() override;

    // finish: 0 all, 1 finished, 2 in progress.
    void reloadList(int type, int finish);

    int listType() const { return m_type; }
    int finishFilter() const { return m_finish; }

signals:
    void SigGotoVideoAdvisoryDetail(PaidVideoDefine::videoAdvisoryInfo info);

public slots:
    void OnVideoAdvisoryRecord(PaidVideoDefine::videoAdvisoryRecordInfo info);
    void OnLawyerVideoRecord(PaidVideoDefine::videoAdvisoryRecordInfo info);
    // At the end of the list the next page is asked for.
    void OnScrollValueChange(int value);
    void OnItemClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void requestPage(int page, const QString &token);
    void appendPage(const PaidVideoDefine::videoAdvisoryRecordInfo &info);

    PaidVideoOption *m_option;
    int m_type = 0;
    int m_finish = 0;
    ListPager *m_pager;
    Ui::WigVideoAdvisoryList *ui;
    RowWidgetView *m_cards = nullptr;
};
