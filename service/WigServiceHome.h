#pragma once

#include "service/net/ServiceDefine.h"

#include <QWidget>

class DlgReminderSet;
class ServiceOption;
class WigConsultingLibrary;
class WigServiceUserCenter;
class WigVideoAdvisoryHome;

namespace Ui {
class WigServiceHome;
}

// The consultation-service page: the paid video consultations, the
// consultation library, the lawyer's answers and his certificate data behind
// a row of tabs, and the message settings.
class WigServiceHome final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigServiceHome)

public:
    explicit WigServiceHome(QWidget *parent = nullptr);
    ~WigServiceHome() override;

    // The library again from its first page, its tab checked.
    void showConsultingLibrary();
    // Asks for the consultation's detail, which slides in over the library.
    void requestAdvisoryDetail(const QString &id);

    WigConsultingLibrary *library() const { return m_library; }
    WigConsultingLibrary *myAnswers() const { return m_myAnswers; }
    WigServiceUserCenter *userCenter() const { return m_userCenter; }
    WigVideoAdvisoryHome *videoHome() const { return m_videoHome; }
    DlgReminderSet *reminderDialog() const { return m_reminderSet; }

public slots:
    void on_toolButton_zxk_clicked();
    void on_toolButton_wdjd_clicked();
    void on_toolButton_yhzx_clicked();
    void on_toolButton_spzx_clicked();
    void OnAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info);
    void on_pushButton_service_set_clicked();

private:
    WigVideoAdvisoryHome *m_videoHome = nullptr;
    WigConsultingLibrary *m_library;
    WigConsultingLibrary *m_myAnswers;
    WigServiceUserCenter *m_userCenter;
    DlgReminderSet *m_reminderSet = nullptr;
    ServiceOption *m_option;
    Ui::WigServiceHome *ui;
};
