#pragma once

#include <QSettings>
#include <QWidget>

#include <memory>

namespace Ui {
class WigStorage;
}

// The user centre's general settings: where local case files go, what
// closing the main window does, and whether new messages make the tray icon
// flash. Every change is written at once.
class WigStorage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigStorage)

public:
    explicit WigStorage(QWidget *parent);
    ~WigStorage() override;

public slots:
    void slotCloseActionChanged();
    void slotDirChanged();
    void slotDirSelectedClick();

private slots:
    void on_cbo_notify_clicked();

private:
    std::unique_ptr<Ui::WigStorage> ui;
    QSettings m_settings;
};
