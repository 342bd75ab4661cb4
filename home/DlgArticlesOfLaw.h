#pragma once

#include "common/CommonDialog.h"

// The daily article of law. This build has no article service yet, so the
// request is only counted and the dialog never opens by itself.
class DlgArticlesOfLaw final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgArticlesOfLaw)

public:
    explicit DlgArticlesOfLaw(QWidget *parent = nullptr);

    void getLawArticlesInfo();

    int articleRequests() const { return m_articleRequests; }

private:
    int m_articleRequests = 0;
};
