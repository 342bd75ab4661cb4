/*
 * Collects two texts in a frameless dialog that is accepted only when both are filled; the caller
 * then reads them through title() and year(). A DialogTitle replaces the system's title bar, and
 * its signals move and close the window. The fixed size is scaled at construction and again when
 * the primary screen's DPI changes.
 */
#include "marketplace/DlgAddLawyerCase.h"
#include "ui_DlgAddLawyerCase.h"

#include "common/DialogTitle.h"
#include "common/FrameScale.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>

DlgAddLawyerCase::DlgAddLawyerCase(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgAddLawyerCase>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    WindowFrame::useTranslucency(this, ui->frame_border, scaleByDpi(6));
    auto *title = new DialogTitle(this);
    // Closing a QDialog rejects it, so the title bar's button ends like the cancel button.
    connect(title, &DialogTitle::signalCloseClicked, this, &DlgAddLawyerCase::close);
    connect(title, &DialogTitle::signalMove, this, &DlgAddLawyerCase::slotMove);
    ui->horizontalLayout_toolBar->addWidget(title);
    title->setTitle(tr("新增案件"));
    // Starts from the size that setupUi() took from the form, so it has to come after that call.
    setFixedSize(scaleFrameSize(size(), currentLogicalDpi()));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                &DlgAddLawyerCase::slotlogicalDotsPerInchChanged);
}

DlgAddLawyerCase::~DlgAddLawyerCase() = default;

QString DlgAddLawyerCase::title() const
{
    return ui->lineEdit->text();
}

QString DlgAddLawyerCase::year() const
{
    return ui->lineEdit_dateYear->text();
}

void DlgAddLawyerCase::slotMove(QPoint pos)
{
    move(pos);
}

void DlgAddLawyerCase::on_pushButton_cancle_clicked()
{
    reject();
}

void DlgAddLawyerCase::on_pushButton_Ok_clicked()
{
    // Only emptiness is tested, the name first, so one tip shows at a time and the dialog stays
    // open with its texts.
    if (ui->lineEdit->text().isEmpty()) {
        Global::showErrorTip(tr("内容不能为空"));
        return;
    }
    if (ui->lineEdit_dateYear->text().isEmpty()) {
        Global::showErrorTip(tr("年不能为空"));
        return;
    }
    accept();
}

void DlgAddLawyerCase::slotlogicalDotsPerInchChanged(double dpi)
{
    setFixedSize(scaleFrameSize(size(), dpi));
}
