/*
 * Reads a dossier answer into one record, leaving the document nodes to the shared case-file
 * reader.
 */
#include "case/net/DossierDefine.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace DossierDefine {

GetDossierReply parseGetDossierReply(const QJsonObject &object)
{
    GetDossierReply reply;
    parseCaseFileList(JsonRules::array(object, "list"), reply.list);
    reply.content = JsonRules::text(object, "content");
    return reply;
}

} // namespace DossierDefine
