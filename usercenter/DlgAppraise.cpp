/*
 * Takes a star score and a text for one handler. setWorkPersonnel readies the form before a
 * showing, and sending emits both values and then accepts the dialog, while the close button emits
 * nothing.
 */
#include "usercenter/DlgAppraise.h"
#include "ui_DlgAppraise.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "common/WigAdviserStarClass.h"
#include "platform/WindowFrame.h"

DlgAppraise::DlgAppraise(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::DlgAppraise>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame_myAppraise, scaleByDpi(8), {ui->pushButton_AppraiseClose});
    const int margin = scaleByDpi(30);
    ui->verticalLayout_widget->setContentsMargins(margin, margin, margin, margin);
    ui->verticalLayout_widget->setSpacing(scaleByDpi(20));
    ui->label_appraiseHeadIcon->setFixedSize(scaleByDpi(40), scaleByDpi(40));
    m_stars = new WigAdviserStarClass(this);
    ui->horizontalLayout_star->addWidget(m_stars);
}

DlgAppraise::~DlgAppraise() = default;

void DlgAppraise::setWorkPersonnel(const QString &headUrl, const QString &workPersonnelId,
                                   const QString &name)
{
    ui->label_appraiseName->setText(name);
    ui->textEdit_myFeedBackAppraise->clear();
    m_stars->setStarCount(0);
    // The name changes at once, the picture only when setHeadPixmap gets a path; until then the
    // label keeps what it showed before.
    if (!headUrl.isEmpty())
        PersonAvatar::load(workPersonnelId, headUrl, this, &DlgAppraise::setHeadPixmap);
}

void DlgAppraise::setHeadPixmap(QString path)
{
    // Drops the label's own style sheet, so that a background or border set there can't show
    // around the picture.
    ui->label_appraiseHeadIcon->setStyleSheet(QString());
    ui->label_appraiseHeadIcon->setPixmap(loadAvatarPixmap(path, ui->label_appraiseHeadIcon->size(), 8));
}

void DlgAppraise::on_pushButton_sendAppraise_clicked()
{
    // Score and text go out unchecked, an empty text included.
    emit signalSendApprise(m_stars->starCount(), ui->textEdit_myFeedBackAppraise->toPlainText());
    accept();
}

void DlgAppraise::on_pushButton_AppraiseClose_clicked()
{
    close();
}
