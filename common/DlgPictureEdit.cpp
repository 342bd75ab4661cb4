#include "common/DlgPictureEdit.h"
#include "ui_DlgPictureEdit.h"

#include "common/CutDialog.h"
#include "common/MyLabel.h"
#include "common/PhotoShotDialog.h"
#include "common/UiUtils.h"

#include <QPixmap>

namespace {
// Room for the 505 × 427 content below the 40 px title bar inside the 3 px edge.
const int kDialogWidth = 511;
const int kDialogHeight = 473;
} // namespace

DlgPictureEdit::DlgPictureEdit(QWidget *parent, int width, int height, int ratioWidth, int ratioHeight)
    : CommonDialog(QStringLiteral("编辑图片"), parent), ui(new Ui::DlgPictureEdit)
{
    auto *content = new QWidget(this);
    ui->setupUi(content);

    m_canvas = new MyLabel(content);
    m_canvas->setObjectName(QStringLiteral("CutPicLabel"));
    ui->verticalLayout->addWidget(m_canvas);
    m_overlay = new PhotoShotDialog(m_canvas, width, height, ratioWidth, ratioHeight);

    setContentWidget(content);
    setFixedSize(scaleByDpi(kDialogWidth), scaleByDpi(kDialogHeight));
    // The form's buttons live in the content widget; their slots are ours.
    connectFormSlotsByName(this);
}

DlgPictureEdit::~DlgPictureEdit()
{
    delete ui;
}

void DlgPictureEdit::setImagePath(const QString &path)
{
    m_canvas->setImagePath(path);
}

void DlgPictureEdit::on_horizontalSlider_valueChanged(int value)
{
    m_rotation = value;
    m_canvas->setRotation(value);
}

void DlgPictureEdit::on_pushButton_Clockwise_clicked()
{
    m_rotation += 90;
    if (m_rotation >= 360)
        m_rotation -= 360;
    ui->horizontalSlider->setValue(m_rotation);
}

void DlgPictureEdit::on_pushButton_Counterclockwise_clicked()
{
    m_rotation -= 90;
    if (m_rotation < 0)
        m_rotation += 360;
    ui->horizontalSlider->setValue(m_rotation);
}

void DlgPictureEdit::on_pushButton_pic_cut_clicked()
{
    // The overlay covers the canvas from (0, 0), so the box's geometry is in canvas coordinates.
    const QRect frame = m_overlay->cutBox()->geometry();
    emit signalPicEditOk(m_canvas->grab(frame));
    close();
}

void DlgPictureEdit::showEvent(QShowEvent *event)
{
    m_rotation = 0;
    ui->horizontalSlider->setValue(0);
    m_canvas->setRotation(0);
    CommonDialog::showEvent(event);
}
