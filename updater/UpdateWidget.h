#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QPushButton;
class Updater;

namespace Ui {
class UpdateWidget;
}

// The small frameless window that shows the progress of an update run.
class UpdateWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UpdateWidget)

public:
    explicit UpdateWidget(QWidget *parent = nullptr);
    ~UpdateWidget() override;

    // Starts the update when the command line holds the download folder, the
    // installation folder and the archive address (later arguments are
    // ignored); with fewer the window just waits to be closed. Returns
    // whether an update was started.
    bool startFromArguments(const QStringList &arguments);
    void startUpdate(const QString &downloadDir, const QString &installDir, const QString &archiveUrl);

    // Installs the downloaded archive and restarts the main program.
    void installAndRestart(const QString &archivePath, const QString &installDir);

    Updater *updater() const { return m_updater; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnProgress(qlonglong received, qlonglong total);
    void OnDownloadFinish();
    void OnFailed(const QString &message);
    void OnExitApp();
    void OnMiniClicked();
    void OnCloseClicked();

private:
    Ui::UpdateWidget *ui;
    Updater *m_updater = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_mini = nullptr;
    QPoint m_dragOffset;
};
