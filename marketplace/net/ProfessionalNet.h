#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonObject;

// The lawyer's priced professional services on the marketplace site.
// Members bear the names of their JSON keys, letter for letter
// ("goodPriase", "socre", "totleNum").
namespace ProfessionalNet {

// Service states the pages send and filter by; the service may report others.
enum SubjectStatus
{
    StatusListed = 0,
    StatusWaitingReview = 2,
    StatusDraft = 3
};

struct LawyerSubject
{
    QString allFileId;
    QString auditView;
    QString content;
    double created = 0;
    QString createdStr;
    int goodPriase = 0;
    QString id; // empty for a service not stored yet
    int maxprice = 0;
    int praiseCount = 0;
    int price = 0;
    int priceType = 0;
    int servicecount = 0;
    QString servicename;
    // The service type's id: no reply carries it; the editor sets it from
    // its choice before saving.
    QString serviceType;
    double socre = 0;
    int status = 0;
    QString statusStr;
    QString subject;
    QString weixinAdvisoryTypeId;
};

struct LawyerSubjectList
{
    QVector<LawyerSubject> list;
    int pageNum = 0;
    int totalPage = 0;
    int totleNum = 0;
};

LawyerSubject parseLawyerSubject(const QJsonObject &object);
LawyerSubjectList parseLawyerSubjectList(const QJsonObject &object);

} // namespace ProfessionalNet

Q_DECLARE_METATYPE(ProfessionalNet::LawyerSubject)
Q_DECLARE_METATYPE(ProfessionalNet::LawyerSubjectList)
