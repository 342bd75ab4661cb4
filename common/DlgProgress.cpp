#include "common/DlgProgress.h"
#include "ui_DlgProgress.h"

#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QMovie>

DlgProgress::DlgProgress(QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgProgress),
      m_movie(new QMovie(QStringLiteral(":/images/window/waiting2.gif")))
{
    ui->setupUi(this);
    setFixedSize(scaleByDpi(60), scaleByDpi(60));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The turning wheel is round: without a compositor the window is cut to
    // its circle, not left a grey square around it.
    WindowFrame::useTranslucency(this, ui->label, scaleByDpi(30));
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->label->setScaledContents(true);
    ui->label->setMovie(m_movie);
}

DlgProgress::~DlgProgress()
{
    delete ui;
    delete m_movie;
}

void DlgProgress::start()
{
    m_movie->start();
    show();
}

void DlgProgress::stop()
{
    m_movie->stop();
    close();
}
