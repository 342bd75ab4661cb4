/*
 * Registers the records of three areas with Qt's meta-type system under their fully qualified
 * names. Queued signals look their argument types up by name, so this has to run before such a
 * record or list first travels through a queued connection. The spelling of each string matters:
 * it should match the type as signals and slots write it, namespace included.
 */
#include "document/DocumentMetaTypes.h"

#include "document/net/LegalDatabaseNet.h"
#include "document/net/WebPageNet.h"
#include "network/net/SharedMetaTypes.h"

void registerDocumentMetaTypes()
{
    // Collection catalogues, saved web pages and legal databases.
    registerWithList<WebPageNet::WebpageShareCatalog>("WebPageNet::WebpageShareCatalog",
                                                      "QVector<WebPageNet::WebpageShareCatalog>");
    registerWithList<WebPageNet::WebpageShare>("WebPageNet::WebpageShare",
                                               "QVector<WebPageNet::WebpageShare>");
    // Registered by itself, without a QVector name beside it, as is LegalDatabaseContentInfo at
    // the end.
    qRegisterMetaType<WebPageNet::WebpageShareList>("WebPageNet::WebpageShareList");
    registerWithList<LegalDatabaseNet::LegalDatabaseInfo>("LegalDatabaseNet::LegalDatabaseInfo",
                                                          "QVector<LegalDatabaseNet::LegalDatabaseInfo>");
    registerWithList<LegalDatabaseNet::UnitLegalDatabaseInfo>(
        "LegalDatabaseNet::UnitLegalDatabaseInfo", "QVector<LegalDatabaseNet::UnitLegalDatabaseInfo>");
    registerWithList<LegalDatabaseNet::LegalDatabaseTypeInfo>(
        "LegalDatabaseNet::LegalDatabaseTypeInfo", "QVector<LegalDatabaseNet::LegalDatabaseTypeInfo>");
    registerWithList<LegalDatabaseNet::LegalDatabaseArticle>(
        "LegalDatabaseNet::LegalDatabaseArticle", "QVector<LegalDatabaseNet::LegalDatabaseArticle>");
    qRegisterMetaType<LegalDatabaseNet::LegalDatabaseContentInfo>(
        "LegalDatabaseNet::LegalDatabaseContentInfo");
}
