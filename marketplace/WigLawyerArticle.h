#pragma once

#include "marketplace/net/LawyerArticleNet.h"

#include <QWidget>

class LawyerArticleOption;
class StateCardList;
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

    int page() const;
    // Starts again at page 1 of the current state.
    void reload();

public slots:
    void on_pushButton_addServise_clicked();

private:
    void slotLawyerArticleList(bool resutl, const LawyerArticleNet::LawyerArticleList &list);
    void slotEditLawyerSubject(const QString &id);
    void slotDeleteLawyerArticle(bool resutl, const QString &id);

    Ui::WigLawyerArticle *ui;
    LawyerArticleOption *m_option;
    WigEditLawyerArticle *m_editor;
    StateCardList *m_cards;
};
