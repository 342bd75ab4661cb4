#pragma once

#include <QString>

// The document table and file module of a document source (the kind handed
// to the browser, its upload dialog and its views): 0 case documents, 1 case
// reference materials, 2 knowledge repository, 4 shared and 5 received case
// documents. Other kinds have neither.
using DocumentSourceKind = int;

struct DocumentSource
{
    QString tableName;
    QString fileModule;

    static DocumentSource ofKind(DocumentSourceKind kind);
};

inline DocumentSource DocumentSource::ofKind(DocumentSourceKind kind)
{
    switch (kind) {
    case 0:
        return {QStringLiteral("law_case_doc"), QStringLiteral("lawCaseDoc")};
    case 1:
        return {QStringLiteral("law_case_material_doc"), QString()};
    case 2:
        return {QStringLiteral("knowledge_doc"), QString()};
    case 4:
        return {QStringLiteral("law_case_doc"), QStringLiteral("shareCaseDoc")};
    case 5:
        return {QStringLiteral("law_case_doc"), QStringLiteral("receiveCaseDoc")};
    default:
        return {};
    }
}
