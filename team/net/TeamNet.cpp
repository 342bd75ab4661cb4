#include "team/net/TeamNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

namespace TeamNet {

LocalOfficeLawyer readLocalOfficeLawyer(const QJsonObject &object)
{
    LocalOfficeLawyer reply;
    parseLawyerInfoList(JsonRules::array(object, QStringLiteral("lawyerList")), reply.lawyerList);
    // Only string elements name a letter; anything else in the array is noise.
    for (const QJsonValue &value : JsonRules::array(object, QStringLiteral("letterList"))) {
        if (value.isString())
            reply.letterList << value.toString();
    }
    return reply;
}

} // namespace TeamNet
