#pragma once

#include "service/net/PaidVideoDefine.h"

#include <QWidget>

class WigVideoAdvisoryDetail;
class WigVideoAdvisoryList;
class WigVideoMyCenter;

namespace Ui {
class WigVideoAdvisoryHome;
}

// The paid video consultations' page: the consultation square, the lawyer's
// own consultations (one paged list with a finish filter) and his video
// centre behind three tabs. A card's detail slides in over the page. Nothing
// is loaded until a tab is clicked or the filter changes.
class WigVideoAdvisoryHome final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoAdvisoryHome)

public:
    explicit WigVideoAdvisoryHome(QWidget *parent = nullptr);
    ~WigVideoAdvisoryHome() override;

    WigVideoAdvisoryList *list() const { return m_list; }
    WigVideoAdvisoryDetail *detailPanel() const { return m_detail; }
    WigVideoMyCenter *myCenter() const { return m_myCenter; }

public slots:
    void on_toolButton_videoSquare_clicked();
    void on_toolButton_my_videoAdvisory_clicked();
    void on_toolButton_videoMyCenter_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void OnGotoVideoAdvisoryDetail(PaidVideoDefine::videoAdvisoryInfo info);
    void OnDetailFanhui();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showList(int type);

    WigVideoAdvisoryList *m_list;
    WigVideoAdvisoryDetail *m_detail;
    WigVideoMyCenter *m_myCenter = nullptr;
    Ui::WigVideoAdvisoryHome *ui;
};
