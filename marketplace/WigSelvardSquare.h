#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

class ListPager;
class QButtonGroup;
class RowWidgetView;
class SelvardOption;

namespace Ui {
class WigSelvardSquare;
}

// The scrolling list of order cards with its filters 全部, 进行中 and 已结束.
// In square mode it is the order square of the shell; in list mode the
// lawyer's own orders (of one package, when set), with a return bar and the
// count of each filter.
class WigSelvardSquare final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelvardSquare)

public:
    // Filter ids, sent as the request's "finish".
    enum Filter
    {
        FilterAll = 0,
        FilterFinished = 1,
        FilterDoing = 2
    };

    WigSelvardSquare(QWidget *parent, bool squareMode);
    ~WigSelvardSquare() override;

    void loadPage();
    // Removes the cards and asks for page 1 of the checked filter again.
    void refresh();
    void markOrderRead(const QString &id);
    void showPackageOrders(const QString &packageOrderId);
    void setAutoLoad(bool autoLoad);

    int page() const;

signals:
    void signalFanhui();

public slots:
    void OnServiceInfoList(bool result, const SelvardNet::ServiceInfoList &infoList);
    void OnbuttonClicked(int id);
    // The scroll bar moved: at its end the next page is asked for.
    void OnScrollBar(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setCounts(const SelvardNet::ServiceInfoList &infoList);

    Ui::WigSelvardSquare *ui;
    SelvardOption *m_option;
    QButtonGroup *m_filters;
    ListPager *m_pager;
    RowWidgetView *m_cards = nullptr;
    bool m_squareMode;
    QString m_packageOrderId;
    bool m_autoLoad = true;
};
