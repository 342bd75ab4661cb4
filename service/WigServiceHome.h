#pragma once

#include <QWidget>

// The consultation-service home page. This build shows only the module's
// title; the consultation lists are still being written.
class WigServiceHome final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceHome)

public:
    explicit WigServiceHome(QWidget *parent = nullptr);

    void requestAdvisoryDetail(const QString &id);
    void showConsultingLibrary();

    // The consultation asked for last, and how often the library was shown.
    QString requestedAdvisoryId() const { return m_requestedAdvisoryId; }
    int consultingLibraryRequests() const { return m_consultingLibraryRequests; }

private:
    QString m_requestedAdvisoryId;
    int m_consultingLibraryRequests = 0;
};
