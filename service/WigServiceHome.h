#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

class ServiceOption;
class WigConsultingLibrary;

// The consultation-service page: for now the consultation library alone;
// the lawyer's answers, his certificate data and the message settings join
// it as they are built.
class WigServiceHome final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceHome)

public:
    explicit WigServiceHome(QWidget *parent = nullptr);

    // Asks for the consultation's detail, which slides in over the library.
    void requestAdvisoryDetail(const QString &id);
    // The library again from its first page.
    void showConsultingLibrary();

    WigConsultingLibrary *library() const { return m_library; }

public slots:
    void OnAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info);

private:
    WigConsultingLibrary *m_library;
    ServiceOption *m_option;
};
