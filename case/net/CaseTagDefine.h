#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Case categories (tags) of a user or of an advisory unit.
namespace CaseTagDefine {

struct CaseTag
{
    QString allUserId;
    QString name; // "全部" stands for all cases
    int sort = 0;
    int system = 0;
    QString tagId;
    QString tagType; // "0" a user's own, "1" an advisory unit's
};

CaseTag readCaseTag(const QJsonObject &object);
// Clears `list`, then appends one tag per object element in array order.
void readCaseTagList(const QJsonArray &array, QVector<CaseTag> &list);

} // namespace CaseTagDefine

Q_DECLARE_METATYPE(CaseTagDefine::CaseTag)
