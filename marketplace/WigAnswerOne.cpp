#include "marketplace/WigAnswerOne.h"

#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "marketplace/SquareOrderFiles.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

WigAnswerOne::WigAnswerOne(QWidget *parent, const SelvardNet::ReplyInfo &reply) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigAnswerOne"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bubble = new QFrame(this);
    bubble->setObjectName(QStringLiteral("frame_answer_bubble"));
    bubble->setProperty("lawyerToPerson",
                        reply.lawyerToPerson ? QStringLiteral("true") : QStringLiteral("false"));
    repolishWidget(bubble);
    outer->addWidget(bubble);
    auto *layout = new QVBoxLayout(bubble);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    auto *text = new QLabel(bubble);
    text->setObjectName(QStringLiteral("label_answer_text"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    const QString body = reply.lawyerToPerson ? tr("<font color = #000000 >%1</font>")
                                              : tr("<font color = #cb7054 >%1</font>");
    // The answer is the writer's plain text: shown as such inside the colour.
    text->setText(
        body.arg(reply.replycontent.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))) +
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
        tr("<font color = #ababab >%1</font>").arg(reply.createdStr.toHtmlEscaped()));
    layout->addWidget(text);
    if (!reply.files.isEmpty()) {
        auto *files = new WidAddFile(buildTempDataSubdir(), bubble, false);
        files->setFileList(reply.files, true, false);
        layout->addWidget(files);
    }
}
