#pragma once

#include "marketplace/SelvardPager.h"
#include "marketplace/net/LawyerArticleNet.h"

#include <QWidget>

class LawyerArticleOption;
class QButtonGroup;
class WigEditLawyerArticle;

namespace Ui {
class WigLawyerArticle;
}

// The lawyer's own articles of one state (published, waiting for review,
// drafts) as cards, filtered by a search text and paged as they scroll.
// Cards open the article editor; "新增" opens it empty.
class WigLawyerArticle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerArticle)

public:
    explicit WigLawyerArticle(QWidget *parent);
    ~WigLawyerArticle() override;

    int page() const { return m_pager.page(); }

public slots:
    void on_pushButton_addServise_clicked();
    void slotButtonGroupIndex(int index);
    void slotTableViewBottom(int value);
    // Starts again at page 1 of the current state.
    void updateArticleList();
    void slotLawyerArticleList(bool resutl, const LawyerArticleNet::LawyerArticleList &list);
    void slotDeleteArticel(const QString &id);
    void slotEditLawyerSubject(const QString &id);
    void slotDeleteLawyerArticle(bool resutl, const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askNextPage();
    void askNextPageIfAllFits();
    void showEmptyState();

    Ui::WigLawyerArticle *ui;
    LawyerArticleOption *m_option;
    QButtonGroup *m_states;
    WigEditLawyerArticle *m_editor;
    SelvardPager m_pager;
    int m_state = LawyerArticleNet::StatusPublished;
};
