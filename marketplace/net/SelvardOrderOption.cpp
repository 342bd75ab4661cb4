/*
 * Sends the requests about the service flow and results of an order and turns the replies into
 * signals. Each request method picks a controller, an act, its own fields and an action code, then
 * goes through postAsUser() or uploadAsUser(), which add the current user's id. handleReply()
 * later receives the same code with the body, reads the payload that belongs to it and emits the
 * matching signal. A new request therefore needs a code, a method, a signal and a case in the
 * switch.
 */
#include "marketplace/net/SelvardOrderOption.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QString kOrderFlowController = QStringLiteral("lawCaseServiceController");
const QString kOrderResultController = QStringLiteral("lawCaseServiceResultController");

} // namespace

SelvardOrderOption::SelvardOrderOption(QObject *parent) : NetworkOption(parent) {}

// Puts the user id in front of the caller's fields and keeps their order. getLawServiceFlow("7")
// thus sends allUserId first and then lawCaseId with the value 7.
void SelvardOrderOption::postAsUser(const QString &urlId, const QString &actId, const FormFields &fields,
                                    int actionId, const QString &userData)
{
    // The id is asked for on each call and not stored, so a request always carries the user who is
    // current when it is made.
    FormFields form{{QStringLiteral("allUserId"), currentUserId()}};
    form += fields;
    post(urlId, actId, form, actionId, userData);
}

// Takes a single key and value because each upload here needs just one field besides the user id.
// There is no userData parameter, so uploads go out without a tag.
void SelvardOrderOption::uploadAsUser(const QString &urlId, const QString &actId, const QString &key,
                                      const QString &value, int actionId, const QStringList &files)
{
    // The form must exist as a named variable before the fields are added, since addField() works
    // on it in place and uploadFiles() then takes the filled form.
    QUrlQuery form = dispatcherForm(urlId, actId);
    addField(form, QStringLiteral("allUserId"), currentUserId());
    addField(form, key, value);
    uploadFiles(form, actionId, files, false);
}

void SelvardOrderOption::deleteLawServiceFlowFile(const QString &fileId)
{
    postAsUser(kOrderFlowController, QStringLiteral("deleteLawServiceFlowFile"),
               {{QStringLiteral("fileId"), fileId}}, ActDeleteLawServiceFlowFile);
}

void SelvardOrderOption::getLawServiceFlow(const QString &lawCaseId, const QString &userData)
{
    postAsUser(kOrderFlowController, QStringLiteral("getLawServiceFlow"),
               {{QStringLiteral("lawCaseId"), lawCaseId}}, ActGetLawServiceFlow, userData);
}

void SelvardOrderOption::getLawServiceFlowDetails(const QString &stageLinkId, const QString &userData)
{
    postAsUser(kOrderFlowController, QStringLiteral("getLawServiceFlowDetails"),
               {{QStringLiteral("stageLinkId"), stageLinkId}}, ActGetLawServiceFlowDetails, userData);
}

void SelvardOrderOption::getReceiveFileList(const QString &lawCaseId, const QString &userData)
{
    postAsUser(kOrderFlowController, QStringLiteral("getReceiveFileList"),
               {{QStringLiteral("lawCaseId"), lawCaseId}}, ActGetReceiveFileList, userData);
}

void SelvardOrderOption::getTemplateFileList(const QString &stageLinkId)
{
    postAsUser(kOrderFlowController, QStringLiteral("getTemplateFileList"),
               {{QStringLiteral("stageLinkId"), stageLinkId}}, ActGetTemplateFileList);
}

// The status goes out as decimal text, 1 as "1", and no range is checked here. The answer brings
// the reply's msg besides the flag, which updateServiceResultStatus() does not pass on.
void SelvardOrderOption::updateLawServiceFlowStatus(const QString &stageLinkId, int status)
{
    postAsUser(
        kOrderFlowController, QStringLiteral("updateLawServiceFlowStatus"),
        {{QStringLiteral("stageLinkId"), stageLinkId}, {QStringLiteral("status"), QString::number(status)}},
        ActUpdateLawServiceFlowStatus);
}

void SelvardOrderOption::uploadLawServiceFlowFile(const QString &stageLinkId, const QStringList &files)
{
    uploadAsUser(kOrderFlowController, QStringLiteral("uploadLawServiceFlowFile"),
                 QStringLiteral("stageLinkId"), stageLinkId, ActUploadLawServiceFlowFile, files);
}

void SelvardOrderOption::getLawCaseServiceResultInfo(const QString &lawCaseId)
{
    postAsUser(kOrderResultController, QStringLiteral("getLawCaseServiceResultInfo"),
               {{QStringLiteral("lawCaseId"), lawCaseId}}, ActGetLawCaseServiceResultInfo);
}

void SelvardOrderOption::getLawCaseServiceResultList(const QString &lawCaseId)
{
    postAsUser(kOrderResultController, QStringLiteral("getLawCaseServiceResultList"),
               {{QStringLiteral("lawCaseId"), lawCaseId}}, ActGetLawCaseServiceResultList);
}

// The numbers do not mean the same as in updateLawServiceFlowStatus(): going by the record
// structs, 1 is "finished" for a stage link but "accepted" for a result.
void SelvardOrderOption::updateServiceResultStatus(const QString &resultId, int status)
{
    postAsUser(kOrderResultController, QStringLiteral("updateServiceResultStatus"),
               {{QStringLiteral("resultId"), resultId}, {QStringLiteral("status"), QString::number(status)}},
               ActUpdateServiceResultStatus);
}

void SelvardOrderOption::uploadServiceResultFile(const QString &lawCaseId, const QStringList &files)
{
    uploadAsUser(kOrderResultController, QStringLiteral("uploadServiceResultFile"),
                 QStringLiteral("lawCaseId"), lawCaseId, ActUploadServiceResultFile, files);
}

// Slots connected directly run inside the emit, before this method returns, and get references to
// its local values. The third parameter has no name because no case reads the tag.
void SelvardOrderOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // This refers into document, which therefore has to stay a named local until the switch is
    // done.
    const QJsonObject &reply = document.object;
    // Worked out once for all cases. A false result does not stop the payload from being read or
    // the signal from being sent, so receivers must check the flag before they use the other
    // arguments.
    const bool result = isResultTrue(reply);
    switch (actionId) {
    case ActDeleteLawServiceFlowFile:
        emit signalDeleteLawServiceFlowFile(result);
        break;
    // The braces limit links to this case. Without them the jump to a later label would cross its
    // initialisation, which C++ does not allow.
    case ActGetLawServiceFlow: {
        QVector<SelvardOrderNet::OrderFlowInfo> links;
        parseOrderFlowInfoList(JsonRules::array(reply, "data"), links);
        emit signalGetLawServiceFlow(result, links);
        break;
    }
    case ActGetLawServiceFlowDetails:
        // The detail's lists sit at the top level of the reply.
        emit signalGetLawServiceFlowDetails(result, SelvardOrderNet::parseOrderFlowDetail(reply));
        break;
    case ActGetReceiveFileList: {
        QVector<Network::CaseFile> files;
        parseCaseFileList(JsonRules::array(reply, "data"), files);
        emit signalGetReceiveFileList(result, files);
        break;
    }
    case ActGetTemplateFileList: {
        QVector<Network::AllFileModel> files;
        parseFileModelList(JsonRules::array(reply, "data"), files);
        emit signalGetTemplateFileList(result, files);
        break;
    }
    case ActUpdateLawServiceFlowStatus:
        emit signalUpdateLawServiceFlowStatus(result, JsonRules::text(reply, "msg"));
        break;
    case ActUploadLawServiceFlowFile:
        emit signalUploadLawServiceFlowFile(result);
        break;
    // Unlike the stage link detail, this record sits in an object under "data", so that object is
    // taken out before it is parsed.
    case ActGetLawCaseServiceResultInfo:
        emit signalGetLawCaseServiceResultInfo(
            result, SelvardOrderNet::parseResultAreaInfo(JsonRules::object(reply, "data")));
        break;
    case ActGetLawCaseServiceResultList: {
        QVector<SelvardOrderNet::ResultAreaInfo> results;
        parseServiceResultList(JsonRules::array(reply, "data"), results);
        emit signalGetLawCaseServiceResultList(result, results);
        break;
    }
    // The signal's name does not follow its request here: updateServiceResultStatus() is answered
    // by signalUpdateResultInfo().
    case ActUpdateServiceResultStatus:
        emit signalUpdateResultInfo(result);
        break;
    case ActUploadServiceResultFile:
        emit signalUploadServiceResultFile(result);
        break;
    default:
        break; // not ours
    }
}
