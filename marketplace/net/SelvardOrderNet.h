#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of a contract order's service flow and results. Members bear the
// names of their JSON keys.
namespace SelvardOrderNet {

// One stage link of an order's flow.
struct OrderFlowInfo
{
    QString allUserId;
    QString content;
    bool file = false; // the stage link has a process-file area
    int hours = 0;
    QString lawCaseId;
    int minutes = 0;
    QString name;
    QString overtime;
    int share = 0;
    int sort = 0;
    QString stageId;
    QString stageLinkId;
    int status = 0; // 0 open, 1 finished
    QString statusTime;
    bool uploadFile = false;
    bool workRecord = false;
};

// One operation guide of a stage link.
struct OrderFlowManual
{
    QString content;
    QVector<Network::AllFileModel> fileList;
    QString id;
    QString relevanceId;
};

// The marketplace pages know an operation guide under this name.
using FlowManualInfo = OrderFlowManual;

// The detail reply of one stage link; its keys sit at the top level of the reply.
struct OrderFlowDetail
{
    QVector<Network::AllFileModel> fileList;
    QVector<CaseRecordNet::CaseRecordData> lawCaseRecordList;
    QVector<Network::LawyerInfo> memberList;
    OrderFlowInfo stageLinkBean;
    QVector<Network::AllFileModel> templateFileList;
    QVector<OrderFlowManual> lawCaseFlowManualList;
};

// One service result: a submission of result files.
struct ResultAreaInfo
{
    QVector<Network::CaseFile> docList;
    QString lawCaseId;
    QString opinion;
    QString resultId;
    int status = 0; // -1 being edited, 0 submitted, 1 accepted, 2 rejected
    QString statusName;
    QString updated;
};

OrderFlowInfo parseOrderFlowInfo(const QJsonObject &object);
OrderFlowDetail parseOrderFlowDetail(const QJsonObject &object);
ResultAreaInfo parseResultAreaInfo(const QJsonObject &object);

} // namespace SelvardOrderNet

Q_DECLARE_METATYPE(SelvardOrderNet::OrderFlowInfo)
Q_DECLARE_METATYPE(SelvardOrderNet::OrderFlowManual)
Q_DECLARE_METATYPE(SelvardOrderNet::OrderFlowDetail)
Q_DECLARE_METATYPE(SelvardOrderNet::ResultAreaInfo)

// List readers of the order records, by the rules of network/net/SharedReaders.h.
void parseRelevanceFileList(const QJsonArray &array, QVector<SelvardOrderNet::OrderFlowManual> &list);
void parseOrderFlowInfoList(const QJsonArray &array, QVector<SelvardOrderNet::OrderFlowInfo> &list);
void parseServiceResultList(const QJsonArray &array, QVector<SelvardOrderNet::ResultAreaInfo> &list);
