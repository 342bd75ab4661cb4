/*
 * Builds one answer from either of two reply types. Each constructor brings its reply down to the
 * same four values, author, text, time and files, and passes them to fill(), which sets up the
 * form and writes them in. The form's widgets do not exist before fill() has called setupUi().
 */
#include "marketplace/WigAnswerOne.h"

#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "marketplace/SquareOrderFiles.h"
#include "service/net/ServiceDefine.h"
#include "ui_WigAnswerOne.h"

WigAnswerOne::WigAnswerOne(QWidget *parent, const ServiceDefine::Reply &reply)
    : QWidget(parent), ui(new Ui::WigAnswerOne)
{
    // This reply type has its own file struct, so the entries are converted to the model fill()
    // takes; the other constructor's files already have that type.
    QVector<Network::AllFileModel> files;
    files.reserve(reply.personAdvisoryReplyFileBeans.size());
    for (const ServiceDefine::ReplyFile &file : reply.personAdvisoryReplyFileBeans) {
        Network::AllFileModel model;
        model.name = file.filename;
        model.path = file.filepath;
        model.url = file.filepathUrl;
        model.allFileId = file.id;
        model.id = file.id;
        model.isLocal = false;
        files << model;
    }
    fill(reply.isLawyerToOpenid, reply.replyContent, reply.createdStr, files);
}

WigAnswerOne::WigAnswerOne(QWidget *parent, const SelvardNet::ReplyInfo &reply)
    : QWidget(parent), ui(new Ui::WigAnswerOne)
{
    fill(reply.lawyerToPerson, reply.replycontent, reply.createdStr, reply.files);
}

WigAnswerOne::~WigAnswerOne()
{
    delete ui;
}

void WigAnswerOne::fill(bool lawyer, const QString &content, const QString &time,
                        const QVector<Network::AllFileModel> &files)
{
    ui->setupUi(this);
    // The texts are what the lawyer or the client typed: shown as plain text
    // inside the coloured template, line breaks kept.
    const QString body =
        lawyer ? tr("<font color = #000000 >%1</font>") : tr("<font color = #cb7054 >%1</font>");
    // Escaping comes before the line breaks: "a<b", newline, "c" becomes "a&lt;b<br>c", while the
    // other order would show the <br> as text. The time is filled into its own template, so a "%1"
    // typed in the answer stays as typed.
    ui->label_answer_content->setText(
        body.arg(content.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))) +
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
        tr("<font color = #ababab >%1</font>").arg(time.toHtmlEscaped()));
    ui->label_answer_pic->setProperty("lawyerToPerson",
                                      lawyer ? QStringLiteral("true") : QStringLiteral("false"));
    // A style sheet rule that tests a dynamic property is not applied again when the property
    // changes, so the label is repolished after setProperty().
    repolishWidget(ui->label_answer_pic);
    repolishWidget(ui->label_answer_content);
    if (files.isEmpty()) {
        ui->frame_answers_annex->hide();
        return;
    }
    auto *list = new WidAddFile(buildTempDataSubdir(), this, false);
    list->setFileList(files, true, false);
    ui->gridLayout->addWidget(list);
}
