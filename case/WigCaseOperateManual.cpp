/*
 * Shows one manual's text and files, keeps a copy of the manual so that the modify and delete
 * labels can send it or its id, and marks its frame while the mouse is inside.
 */
#include "case/WigCaseOperateManual.h"

#include "common/CaseFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "ui_WigCaseOperateManual.h"

#include <QEvent>

WigCaseOperateManual::WigCaseOperateManual(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseOperateManual)
{
    ui->setupUi(this);
    m_files = new WidAddFile(QString(), this, false);
    ui->verticalLayout_file->addWidget(m_files);
    // A label has no clicked signal, so the event filter catches the mouse release instead.
    ui->label_modifycaseczzn->installEventFilter(this);
    ui->label_deleteManual->installEventFilter(this);
}

WigCaseOperateManual::~WigCaseOperateManual()
{
    delete ui;
}

// Replaces the whole content, including the copy that later signals carry.
void WigCaseOperateManual::setManual(const LawCaseNet::LawCaseFlowManualBean &manual, const QString &caseName)
{
    m_manual = manual;
    m_caseName = caseName;
    m_files->setDownloadDir(getManualDir(caseName));
    ui->label_ManualTitle->setText(manual.content);
    m_files->setFileList(manual.fileList, true, false);
}

void WigCaseOperateManual::setEntered(bool entered)
{
    ui->frame_Manual->setProperty("enter", entered);
    // A style sheet does not react to a changed dynamic property until the widget is polished
    // again.
    repolishWidget(ui->frame_Manual);
}

void WigCaseOperateManual::enterEvent(QEvent *event)
{
    setEntered(true);
    QWidget::enterEvent(event);
}

void WigCaseOperateManual::leaveEvent(QEvent *event)
{
    setEntered(false);
    QWidget::leaveEvent(event);
}

bool WigCaseOperateManual::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_modifycaseczzn)
            emit signalModifyOperateManual(m_manual);
        else if (watched == ui->label_deleteManual)
            emit signalDeleteOperateManual(m_manual.id);
    }
    return QWidget::eventFilter(watched, event);
}
