/*
 * Shows one update run in a frameless window and turns the updater's signals into what the user
 * sees. The command line or a direct call starts the run; progress reports move the bar, the end
 * of the download sets off the installation, and a restart or a dismissed failure message closes
 * the window. The run itself is Updater's business; before closing, the window asks it whether an
 * installation is under way.
 */
#include "UpdateWidget.h"

#include "platform/WindowFrame.h"
#include "ui_UpdateWidget.h"
#include "updater/UpdateLog.h"
#include "updater/Updater.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

UpdateWidget::UpdateWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::UpdateWidget), m_updater(new Updater(this))
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Update"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icon/48.ico")));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this);
    setFixedSize(484, 390);

    auto *overlay = new QVBoxLayout(ui->label_bg);
    overlay->setContentsMargins(3, 3, 3, 3);
    overlay->setSpacing(0);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    m_mini = new QPushButton(ui->label_bg);
    m_mini->setObjectName(QStringLiteral("mini"));
    m_close = new QPushButton(ui->label_bg);
    m_close->setObjectName(QStringLiteral("close"));
    buttons->addWidget(m_mini);
    buttons->addWidget(m_close);
    overlay->addLayout(buttons);
    overlay->addStretch();
    // No button is offered during a run; OnFailed brings back the close button alone.
    m_mini->hide();
    m_close->hide();
    connect(m_mini, &QPushButton::clicked, this, &UpdateWidget::OnMiniClicked);
    connect(m_close, &QPushButton::clicked, this, &UpdateWidget::OnCloseClicked);

    connect(m_updater, &Updater::sigProgress, this, &UpdateWidget::OnProgress);
    connect(m_updater, &Updater::sigDownloadFinish, this, &UpdateWidget::OnDownloadFinish);
    connect(m_updater, &Updater::sigFailed, this, &UpdateWidget::OnFailed);
    connect(m_updater, &Updater::sigRestarted, this, &UpdateWidget::OnExitApp);
}

UpdateWidget::~UpdateWidget()
{
    delete ui;
}

bool UpdateWidget::startFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 3)
        return false;
    startUpdate(arguments.at(0), arguments.at(1), arguments.at(2));
    return true;
}

void UpdateWidget::startUpdate(const QString &downloadDir, const QString &installDir,
                               const QString &archiveUrl)
{
    m_updater->startUpdate(downloadDir, installDir, archiveUrl);
}

void UpdateWidget::OnProgress(qlonglong received, qlonglong total)
{
    // Without a known size there is no percentage to show.
    if (total <= 0)
        return;
    // Multiplying first keeps the fraction: 1 of 3 bytes gives 100 / 3 = 33, while 1 / 3 would
    // already be 0. The bounds hold the bar at 100 when more arrives than was announced.
    const qint64 percent = qBound<qint64>(0, received * 100 / total, 100);
    ui->progressBar_3->setValue(int(percent));
    ui->label_percentage_3->setText(QString::number(percent) + QLatin1Char('%'));
}

void UpdateWidget::OnDownloadFinish()
{
    ui->progressBar_3->setValue(100);
    ui->label_percentage_3->setText(QStringLiteral("100%"));
    // The updater is still in its downloading state while it emits this signal, and it accepts an
    // installation in that state only.
    installAndRestart(m_updater->archivePath(), m_updater->installDir());
}

void UpdateWidget::installAndRestart(const QString &archivePath, const QString &installDir)
{
    m_updater->installAndRestart(archivePath, installDir);
}

void UpdateWidget::OnFailed(const QString &message)
{
    ui->label_update_3->setText(tr("升级失败"));
    // A full bar beside "failed" would read as a finished update.
    ui->progressBar_3->setValue(0);
    ui->label_percentage_3->hide();
    m_close->show();
    auto *box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Update"), message, QMessageBox::Ok, this);
    // The program loads no Qt translations of its own.
    box->button(QMessageBox::Ok)->setText(tr("确定"));
    // open() returns at once, so the box has to outlive this function and delete itself; its
    // finished signal then closes the window.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, &UpdateWidget::OnExitApp);
    box->open();
}

// The program ends with its last window.
void UpdateWidget::OnExitApp()
{
    // The updater turns idle before it reports either outcome, so closeEvent does not refuse this
    // close.
    qCDebug(lcUpdate) << "Update: exit";
    close();
}

// The window is never minimised: it should stay in sight until the update is done.
void UpdateWidget::OnMiniClicked() {}

void UpdateWidget::OnCloseClicked()
{
    close();
}

void UpdateWidget::mousePressEvent(QMouseEvent *event)
{
    // With the cursor at (500, 300) and the window at (400, 200) the offset is (100, 100);
    // dragging to (520, 310) then puts the window at (420, 210).
    m_dragOffset = event->globalPos() - pos();
}

void UpdateWidget::mouseReleaseEvent(QMouseEvent *event)
{
    move(event->globalPos() - m_dragOffset);
}

void UpdateWidget::mouseMoveEvent(QMouseEvent *event)
{
    move(event->globalPos() - m_dragOffset);
}

void UpdateWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 150));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, width() - 2, height() - 2);
}

// Stopping the archive program half-way would leave a broken installation.
void UpdateWidget::closeEvent(QCloseEvent *event)
{
    // The archive test counts as installing too; a download or the wait for the old program does
    // not hold the window open.
    if (m_updater->isInstalling()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
