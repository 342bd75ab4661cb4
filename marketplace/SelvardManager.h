#pragma once

#include "common/CommonEnums.h"

#include <QWidget>

// The marketplace root page. This build shows only the module's title; the
// marketplace and its join wizard are still being written, so every lawyer
// is let in at once.
class SelvardManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SelvardManager)

public:
    explicit SelvardManager(QWidget *parent = nullptr);

    void gotoPage(const QString &serviceId, Common::ShowSelvardPage page);

    // What was asked for last, and how often the entry step ran.
    QString requestedServiceId() const { return m_requestedServiceId; }
    Common::ShowSelvardPage requestedPage() const { return m_requestedPage; }
    int entryRequests() const { return m_entryRequests; }

signals:
    void signalEnterSelvard(bool flag);

public slots:
    void slotGotoStep();

private:
    QString m_requestedServiceId;
    Common::ShowSelvardPage m_requestedPage = Common::SelvardPageEntry;
    int m_entryRequests = 0;
};
