/*
 * Answers requests about a law office's dossier catalogue, the case files filed under it, and one
 * made-up dossier per case. A Dossiers object holds the lookups, permission checks and file
 * building over tables of the service's store; the route lambdas read request fields, call it, and
 * turn the outcome into JSON. Install seeds the tables first, then registers both groups of
 * routes, which share that one object through a shared_ptr. Catalogue changes are tested against
 * the user's office, case data mostly against the case's member list. Addresses are kept relative
 * in the store and get the service's base address when answered.
 */
#include "DossierRoutes.h"

#include "DevService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
namespace dossierRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// The first string is the controller name that the catalogue and filing routes are registered
// under; the next five are names of store tables. Types and Filings, like CaseDossiers below, also
// serve as keys of the seed data, so renaming one means renaming its array there too.
const QString Controller = QStringLiteral("dossierController");
const QString Types = QStringLiteral("dossierTypes");
const QString Filings = QStringLiteral("dossierFiles");
const QString Docs = QStringLiteral("lawCaseDocs");
const QString Members = QStringLiteral("lawCaseMembers");
const QString Users = QStringLiteral("users");
const QString ExportPath = QStringLiteral("/devservice/dossier/export.pdf");
const QString FilePrefix = QStringLiteral("/devservice/dossier/files/");
// The server-made dossier of a case: its ordered list and remark.
const QString Manager = QStringLiteral("lawCaseManager");
// One row per case: "lawCaseId", the remark in "content" and the ordered entries in "list".
const QString CaseDossiers = QStringLiteral("caseDossiers");
const QString MadePrefix = QStringLiteral("/devservice/dossier/made/");

// Goes through QVariant so that numbers and booleans read as text too: 7 gives "7", true gives
// "true". A missing key gives an empty string, which the comparisons below rely on.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

Reply answer(bool ok, const QString &msg)
{
    return DevService::json({{QStringLiteral("result"), ok}, {QStringLiteral("msg"), msg}});
}

// A one-page PDF that any reader opens.
QByteArray samplePdf()
{
    // Object numbers come from the position in this array plus one, so the references "2 0 R" and
    // "3 0 R" hold only while the order stays catalogue, page tree, page.
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QVector<int> offsets;
    for (int i = 0; i < 3; ++i) {
        // The offset is taken before the object is appended, because the xref table must point at
        // the first byte of "1 0 obj". The header line is 9 bytes long, so the first offset is 9.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    // Four entries for three objects: the format asks for a free entry with number 0 ahead of the
    // real ones.
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    // Each xref entry must be exactly 20 bytes, hence the ten padded digits and the space before
    // the line break: offset 9 becomes "0000000009 00000 n ".
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A PDF with one page per title, each page showing its title (ASCII only:
// the standard font has no Chinese).
QByteArray pagedPdf(const QStringList &titles)
{
    // Objects 1 to 3 are fixed: catalogue, page tree, font. The page tree stays empty for now
    // because it lists the page numbers, which are known only after the loop; its place must be
    // held so that "2 0 R" stays right.
    QVector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(),
                                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray kids;
    for (const QString &title : titles) {
        // Backslashes are doubled first; done after the parentheses, it would double the ones just
        // added. "a(b)" becomes "a\(b\)", which keeps the title from ending the PDF string early.
        QByteArray line = title.toLatin1();
        line.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        const QByteArray stream = "BT /F1 18 Tf 72 760 Td (" + line + ") Tj ET";
        // The length counts the escaped stream alone, without the line breaks next to the "stream"
        // and "endstream" words.
        objects.append("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
                       "\nendstream");
        // At this point size() is the number of the content object just appended, so the page
        // refers to it. For the first title the content is object 4 and the page object 5; for the
        // second they are 6 and 7.
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 "
                       "R >> >> /Contents " +
                       QByteArray::number(objects.size()) + " 0 R >>");
        // The page was appended last, so size() is now its own number. Two titles give "5 0 R 7 0
        // R ".
        kids += QByteArray::number(objects.size()) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(titles.size()) + " >>";
    QByteArray pdf = "%PDF-1.4\n";
    QVector<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    // One more than the object count, for the free entry 0: two titles make 7 objects and a table
    // of 8.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The catalogue as a table that spreadsheet programs open as .xls.
QByteArray catalogueSheet(const QJsonArray &list)
{
    // The charset is declared because the headings and names are written as UTF-8. An empty list
    // still gives a table with its heading row.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">"
                                  "<tr><th>序号</th><th>文书名称</th></tr>");
    for (int i = 0; i < list.size(); ++i)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(i + 1)
                    .arg(list.at(i).toObject().value(QStringLiteral("name")).toString().toHtmlEscaped());
    html += QStringLiteral("</table></body></html>");
    return html.toUtf8();
}

// Works on the store's tables directly and keeps no copy of the rows; its only own state is the id
// counter. The pointers and references it hands out lead into those tables, so use them at once
// and do not hold them while rows are added or removed. The service must outlive this object.
class Dossiers final
{
public:
    explicit Dossiers(DevService &service) : m_service(service) {}

    DevStore &store() const { return m_service.store(); }

    // Fills the three tables from the built-in resource and makes the sample files reachable. Runs
    // once, before the routes are installed; a second run would append every row again.
    void seed()
    {
        QFile file(QStringLiteral(":/devservice/dossier.json"));
        // Without its data the service would answer with empty catalogues, so it stops the process
        // here instead.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("torvale-devservice: the built-in dossier data is missing");
        const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
        for (const QString &table : {Types, Filings, CaseDossiers}) {
            for (const QJsonValue &row : data.value(table).toArray())
                store().table(table).append(row.toObject());
        }
        m_service.serveFile(ExportPath, samplePdf());
        // The seeded filings open: each address of our own serves a sample.
        for (const QJsonObject &row : store().table(Filings)) {
            const QString url = text(row, QStringLiteral("url"));
            // Only addresses under our own prefix get content. A format of exactly ".pdf", with
            // the dot, gets the sample PDF; any other gets a small text made of its file name.
            if (url.startsWith(FilePrefix))
                m_service.serveFile(url, text(row, QStringLiteral("format")) == QLatin1String(".pdf")
                                             ? samplePdf()
                                             : text(row, QStringLiteral("fileName")).toUtf8() + '\n');
        }
    }

    // Gives an empty string for an unknown user. Callers must therefore refuse an empty office
    // before comparing, or an unknown user would match a request that names no office.
    QString officeOf(const QString &userId) const
    {
        const QJsonObject *user = store().find(Users, QStringLiteral("allUserId"), userId);
        return user ? text(*user, QStringLiteral("allOfficeId")) : QString();
    }

    // Membership is a row of the members table that holds both ids. An empty case id is refused up
    // front, so that rows or requests lacking the field cannot match each other.
    bool isMember(const QString &lawCaseId, const QString &userId) const
    {
        return !lawCaseId.isEmpty() && store().findIf(Members, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("lawCaseId")) == lawCaseId &&
                   text(row, QStringLiteral("allUserId")) == userId;
        }) != nullptr;
    }

    // One counter serves every prefix, so a number is used once across filings and catalogue
    // entries: the first call may give "df1001" and the next "dt1002". It starts again with the
    // process.
    QString nextId(const QString &prefix) { return prefix + QString::number(++m_lastId); }

    // The case document whose stored file is allFileId.
    bool caseDocument(const QString &lawCaseId, const QString &allFileId, QJsonObject &found) const
    {
        // Searches the tree depth first, a node before its children, and stops at the first match.
        // It is a std::function because a lambda held in an auto variable could not call itself
        // here. The result is a copy, so changing "found" does not change the stored tree, and it
        // is left alone when nothing matches.
        std::function<bool(const QJsonArray &)> search = [&](const QJsonArray &nodes) {
            for (const QJsonValue &value : nodes) {
                const QJsonObject node = value.toObject();
                if (text(node, QStringLiteral("allFileId")) == allFileId) {
                    found = node;
                    return true;
                }
                if (search(node.value(QStringLiteral("childrenDocList")).toArray()))
                    return true;
            }
            return false;
        };
        // A case may have several document groups, each with its own tree, so the search goes on
        // to the next group when one has no match.
        for (const QJsonObject &group : store().table(Docs)) {
            if (text(group, QStringLiteral("lawCaseId")) == lawCaseId &&
                search(group.value(QStringLiteral("docList")).toArray()))
                return true;
        }
        return false;
    }

    // Takes the filing by value, so the base address goes into the answer only and the stored row
    // stays relative. Addresses that do not start with "/" pass unchanged.
    QJsonObject served(QJsonObject filing) const
    {
        const QString url = text(filing, QStringLiteral("url"));
        if (url.startsWith(QLatin1Char('/')))
            filing.insert(QStringLiteral("url"), m_service.baseUrl() + url);
        return filing;
    }

    // The entries of the office below parentId, or the filings of a type of a case, by sort.
    QJsonArray sorted(QVector<QJsonObject> rows) const
    {
        // The sort is stable, so rows with equal numbers keep their table order and repeated
        // requests list them alike. A row without "sort" counts as 0 and comes first among
        // positive numbers.
        std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QStringLiteral("sort")).toInt() < b.value(QStringLiteral("sort")).toInt();
        });
        QJsonArray list;
        for (const QJsonObject &row : rows)
            list.append(served(row));
        return list;
    }

    // A filing the user may change: one of a case the user is a member of.
    QJsonObject *filing(const QString &dossierFileId, const QString &userId) const
    {
        // The answer is a pointer into the store, so inserting through it changes the saved row.
        // An unknown filing and one the user has no part in both give null, and callers answer
        // them alike.
        QJsonObject *found = store().find(Filings, QStringLiteral("dossierFileId"), dossierFileId);
        if (found && !userId.isNull() && !isMember(text(*found, QStringLiteral("lawCaseId")), userId))
            return nullptr;
        return found;
    }

    // A catalogue entry of the user's office.
    QJsonObject *entry(const QString &dossierTypeId, const QString &userId) const
    {
        // The office is looked up once, outside the scan. The test for an empty office keeps an
        // unknown user from matching entries that have none.
        const QString office = officeOf(userId);
        return store().findIf(Types, [&](const QJsonObject &row) {
            return !office.isEmpty() && text(row, QStringLiteral("dossierTypeId")) == dossierTypeId &&
                   text(row, QStringLiteral("allOfficeId")) == office;
        });
    }

    // Removes the entry, its dossier types and every filing under them.
    void removeEntry(const QString &dossierTypeId)
    {
        // The ids are gathered before anything is removed: once the catalogue rows are gone,
        // nothing would tell which filings hung below the entry. Filings go by type id alone,
        // whichever case they belong to.
        QStringList gone{dossierTypeId};
        for (const QJsonObject &row : store().table(Types)) {
            if (text(row, QStringLiteral("parentId")) == dossierTypeId)
                gone << text(row, QStringLiteral("dossierTypeId"));
        }
        store().removeIf(Types, [&](const QJsonObject &row) {
            return gone.contains(text(row, QStringLiteral("dossierTypeId")));
        });
        store().removeIf(Filings, [&](const QJsonObject &row) {
            return gone.contains(text(row, QStringLiteral("dossierTypeId")));
        });
    }

    // The saved dossier of a case (created empty on first use).
    QJsonObject &caseDossier(const QString &lawCaseId)
    {
        // The reference leads into the table and stays good only until the table next changes.
        // Callers read or insert through it at once.
        if (QJsonObject *found = store().find(CaseDossiers, QStringLiteral("lawCaseId"), lawCaseId))
            return *found;
        store()
            .table(CaseDossiers)
            .append(QJsonObject{{QStringLiteral("lawCaseId"), lawCaseId},
                                {QStringLiteral("content"), QString()},
                                {QStringLiteral("list"), QJsonArray()}});
        return store().table(CaseDossiers).last();
    }

    // The entries of a "dossierList" text when each names a document of the case.
    bool dossierEntries(const QString &lawCaseId, const QString &json, QJsonArray &entries) const
    {
        // A null text is accepted and leaves "entries" empty, so saveDossier then stores an empty
        // list. An empty but non-null text is not a JSON array and is refused below.
        if (json.isNull())
            return true;
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
        if (!document.isArray())
            return false;
        for (const QJsonValue &value : document.array()) {
            const QJsonObject item = value.toObject();
            QJsonObject node;
            // Both ids must belong to the same document: the file id finds the node, and the
            // node's own id must equal the one sent. One bad entry refuses the whole text;
            // "entries" may then be partly filled and must not be used.
            if (!caseDocument(lawCaseId, text(item, QStringLiteral("allFileId")), node) ||
                text(node, QStringLiteral("id")) != text(item, QStringLiteral("lawCaseDocId")))
                return false;
            // The ids are taken from the stored document, but the name from the request, so an
            // entry may carry another title than its document.
            entries.append(QJsonObject{{QStringLiteral("lawCaseDocId"), text(node, QStringLiteral("id"))},
                                       {QStringLiteral("allFileId"), text(node, QStringLiteral("allFileId"))},
                                       {QStringLiteral("name"), text(item, QStringLiteral("name"))}});
        }
        return true;
    }

    // Serves content under the case's name and answers its address.
    Reply made(const QString &lawCaseId, const QString &suffix, const QByteArray &content)
    {
        // The case id is percent-encoded to make it one path segment whatever characters it holds.
        // The address depends only on the case and the suffix, so making the file again gives the
        // same address.
        const QString path = MadePrefix + QString::fromLatin1(QUrl::toPercentEncoding(lawCaseId)) + suffix;
        m_service.serveFile(path, content);
        return DevService::json({{QStringLiteral("result"), m_service.baseUrl() + path}});
    }

private:
    DevService &m_service;
    int m_lastId = 1000;
};

// Registers the routes of the per-case dossier. The lambdas hold copies of the shared_ptr, which
// keeps the Dossiers object alive for as long as the routes exist.
void installCaseDossier(DevService &service, const std::shared_ptr<Dossiers> &dossiers)
{
    const auto member = [dossiers](const Request &request) {
        return dossiers->isMember(request.field(QStringLiteral("lawCaseId")),
                                  request.field(QStringLiteral("allUserId")));
    };
    const auto refused = [] {
        return DevService::json({{QStringLiteral("result"), false}});
    };
    service.route(Manager, QStringLiteral("getDossierList"), [dossiers, member](const Request &request) {
        if (!member(request))
            return DevService::json(
                {{QStringLiteral("result"), false}, {QStringLiteral("msg"), QStringLiteral("不是本案成员")}});
        // Also creates the row on a member's first visit, so a new case answers an empty list and
        // an empty remark and no error.
        const QJsonObject &saved = dossiers->caseDossier(request.field(QStringLiteral("lawCaseId")));
        QJsonArray list;
        for (const QJsonValue &value : saved.value(QStringLiteral("list")).toArray()) {
            QJsonObject entry = value.toObject();
            // Works on a copy: "id" and "isFile" are added for the answer and are not saved. The
            // saved entry holds just the two ids and the name.
            entry.insert(QStringLiteral("id"), entry.value(QStringLiteral("lawCaseDocId")));
            entry.insert(QStringLiteral("isFile"), QStringLiteral("Y"));
            list.append(entry);
        }
        return DevService::json({{QStringLiteral("list"), list},
                                 {QStringLiteral("content"), saved.value(QStringLiteral("content"))}});
    });
    service.route(
        Manager, QStringLiteral("saveDossier"), [dossiers, member, refused](const Request &request) {
            // The list sent replaces the saved one whole, in the order sent. It is checked fully
            // before the row is touched, so a refused request leaves the earlier list as it was.
            const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
            QJsonArray entries;
            if (!member(request) ||
                !dossiers->dossierEntries(lawCaseId, request.field(QStringLiteral("dossierList")), entries))
                return refused();
            dossiers->caseDossier(lawCaseId).insert(QStringLiteral("list"), entries);
            return DevService::json({{QStringLiteral("result"), true}});
        });
    service.route(Manager, QStringLiteral("saveDossierContent"),
                  [dossiers, member, refused](const Request &request) {
                      if (!member(request))
                          return refused();
                      // Changes the remark alone; the list is saved by its own route, and neither
                      // call disturbs the other.
                      dossiers->caseDossier(request.field(QStringLiteral("lawCaseId")))
                          .insert(QStringLiteral("content"), request.field(QStringLiteral("content")));
                      return DevService::json({{QStringLiteral("result"), true}});
                  });
    service.route(
        Manager, QStringLiteral("mergePdfCatalog"), [dossiers, member, refused](const Request &request) {
            const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
            if (!member(request))
                return refused();
            // Builds from the saved list, not from the request, so the client must save its order
            // first for the sheet to show it.
            const QJsonArray list = dossiers->caseDossier(lawCaseId).value(QStringLiteral("list")).toArray();
            return dossiers->made(lawCaseId, QStringLiteral("_catalog.xls"), catalogueSheet(list));
        });
    service.route(Manager, QStringLiteral("makePDF"), [dossiers, member, refused](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        const QJsonArray list = dossiers->caseDossier(lawCaseId).value(QStringLiteral("list")).toArray();
        if (!member(request) || list.isEmpty())
            return refused();
        // Pages are titled by position, not by document name, because the names may hold
        // characters the font cannot show. With three entries the second title ends in "document 2
        // of 3".
        QStringList titles;
        for (int i = 0; i < list.size(); ++i)
            titles << QStringLiteral("Torvale dossier %1 - document %2 of %3")
                          .arg(lawCaseId)
                          .arg(i + 1)
                          .arg(list.size());
        return dossiers->made(lawCaseId, QStringLiteral(".pdf"), pagedPdf(titles));
    });
}

// Registers the catalogue and filing routes. Each lambda checks rights first and changes the store
// only afterwards.
void install(DevService &service, const std::shared_ptr<Dossiers> &dossiers)
{
    service.route(Controller, QStringLiteral("getDossierType"), [dossiers](const Request &request) {
        const QString office = request.field(QStringLiteral("allOfficeId"));
        // The user may ask only for the office he belongs to. The empty test comes first because
        // officeOf() also gives an empty string for unknown users.
        if (office.isEmpty() || dossiers->officeOf(request.field(QStringLiteral("allUserId"))) != office)
            return answer(false, QStringLiteral("不是本所律师"));
        QVector<QJsonObject> rows;
        // An empty or missing "parentId" selects the top entries, whose own parent is empty; an
        // entry's id selects what lies directly below it.
        for (const QJsonObject &row : dossiers->store().table(Types)) {
            if (text(row, QStringLiteral("allOfficeId")) == office &&
                text(row, QStringLiteral("parentId")) == request.field(QStringLiteral("parentId")))
                rows.append(row);
        }
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("data"), dossiers->sorted(rows)}});
    });
    service.route(Controller, QStringLiteral("getDossierFile"), [dossiers](const Request &request) {
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        if (!dossiers->isMember(lawCaseId, request.field(QStringLiteral("allUserId"))))
            return answer(false, QStringLiteral("不是本案成员"));
        QVector<QJsonObject> rows;
        for (const QJsonObject &row : dossiers->store().table(Filings)) {
            if (text(row, QStringLiteral("lawCaseId")) == lawCaseId &&
                text(row, QStringLiteral("dossierTypeId")) == request.field(QStringLiteral("dossierTypeId")))
                rows.append(row);
        }
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("data"), dossiers->sorted(rows)}});
    });
    service.route(Controller, QStringLiteral("deleteDossierFile"), [dossiers](const Request &request) {
        const QString id = request.field(QStringLiteral("dossierFileId"));
        // The lookup serves as the permission test; its pointer is not kept, as the removal below
        // would make it stale. Only the filing goes, while the case document it was made from
        // stays.
        if (!dossiers->filing(id, request.field(QStringLiteral("allUserId"))))
            return answer(false, QStringLiteral("删除失败"));
        dossiers->store().removeIf(Filings, [&](const QJsonObject &row) {
            return text(row, QStringLiteral("dossierFileId")) == id;
        });
        return answer(true, QStringLiteral("删除成功"));
    });
    service.route(Controller, QStringLiteral("addDossierFile"), [dossiers](const Request &request) {
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        const QString typeId = request.field(QStringLiteral("dossierTypeId"));
        if (!dossiers->isMember(lawCaseId, userId) ||
            !dossiers->store().find(Types, QStringLiteral("dossierTypeId"), typeId))
            return answer(false, QStringLiteral("添加失败"));
        const QJsonDocument list =
            QJsonDocument::fromJson(request.field(QStringLiteral("fileList")).toUtf8());
        if (!list.isArray())
            return answer(false, QStringLiteral("添加失败"));
        // The highest number in use is found once, before adding. Each new row gets it plus its
        // own "sort": with 3 in use, items sent with 1 and 2 are stored as 4 and 5, behind the old
        // ones.
        int last = 0;
        for (const QJsonObject &row : dossiers->store().table(Filings)) {
            if (text(row, QStringLiteral("lawCaseId")) == lawCaseId &&
                text(row, QStringLiteral("dossierTypeId")) == typeId)
                last = std::max(last, row.value(QStringLiteral("sort")).toInt());
        }
        for (const QJsonValue &value : list.array()) {
            const QJsonObject item = value.toObject();
            QJsonObject document;
            // An item that names no document of this case is passed over, and the remaining ones
            // are still filed.
            if (!dossiers->caseDocument(lawCaseId, text(item, QStringLiteral("allFileId")), document))
                continue;
            // Name, format and address are copied from the case document, not taken from the
            // request. The filing keeps these values even if the document changes later.
            dossiers->store().table(Filings).append(
                QJsonObject{{QStringLiteral("dossierFileId"), dossiers->nextId(QStringLiteral("df"))},
                            {QStringLiteral("dossierTypeId"), typeId},
                            {QStringLiteral("lawCaseId"), lawCaseId},
                            {QStringLiteral("allFileId"), text(document, QStringLiteral("allFileId"))},
                            {QStringLiteral("allUserId"), userId},
                            {QStringLiteral("fileName"), text(document, QStringLiteral("name"))},
                            {QStringLiteral("filePath"), QString()},
                            {QStringLiteral("format"), text(document, QStringLiteral("format"))},
                            {QStringLiteral("showBottomPage"), false},
                            {QStringLiteral("showTopPage"), false},
                            {QStringLiteral("url"), text(document, QStringLiteral("url"))},
                            {QStringLiteral("sort"), last + item.value(QStringLiteral("sort")).toInt()}});
        }
        return answer(true, QStringLiteral("添加成功"));
    });
    service.route(Controller, QStringLiteral("updateDossierSort"), [dossiers](const Request &request) {
        const QJsonArray ids =
            QJsonDocument::fromJson(request.field(QStringLiteral("dossierFileIds")).toUtf8()).array();
        const QString userId = request.field(QStringLiteral("allUserId"));
        // All ids are checked before any number is written, so a refusal leaves the old order
        // whole. It also lets the next loop use the pointer without a null test, since nothing is
        // removed in between.
        for (const QJsonValue &id : ids) {
            if (!dossiers->filing(id.toString(), userId))
                return answer(false, QStringLiteral("排序失败"));
        }
        // The position in the list becomes the number: for "df3", "df1" the first gets 1 and the
        // second 2. Filings not named keep theirs.
        for (int i = 0; i < ids.size(); ++i)
            dossiers->filing(ids.at(i).toString(), userId)->insert(QStringLiteral("sort"), i + 1);
        return answer(true, QStringLiteral("排序成功"));
    });
    service.route(Controller, QStringLiteral("exportDossier"), [dossiers](const Request &request) {
        if (!dossiers->isMember(request.field(QStringLiteral("lawCaseId")),
                                request.field(QStringLiteral("allUserId"))))
            return answer(false, QStringLiteral("生成卷宗失败"));
        return DevService::json(
            {{QStringLiteral("result"), true},
             {QStringLiteral("url"),
              dossiers->served({{QStringLiteral("url"), ExportPath}}).value(QStringLiteral("url"))}});
    });
    // One route both renames and adds: a request with "dossierTypeId" renames that entry, one
    // without adds a new one. Either way the office must be the user's own and the name must not
    // be empty.
    service.route(Controller, QStringLiteral("editDossierType"), [dossiers](const Request &request) {
        const QString userId = request.field(QStringLiteral("allUserId"));
        const QString office = request.field(QStringLiteral("allOfficeId"));
        const QString name = request.field(QStringLiteral("name"));
        const QString id = request.field(QStringLiteral("dossierTypeId"));
        if (office.isEmpty() || dossiers->officeOf(userId) != office || name.isEmpty())
            return answer(false, QStringLiteral("保存失败"));
        if (!id.isEmpty()) {
            QJsonObject *entry = dossiers->entry(id, userId);
            if (!entry)
                return answer(false, QStringLiteral("保存失败"));
            entry->insert(QStringLiteral("name"), name);
            return answer(true, QStringLiteral("修改成功"));
        }
        const QString parentId = request.field(QStringLiteral("parentId"));
        // A new entry may hang only below one of the user's own office; with no parent it becomes
        // a top entry.
        if (!parentId.isEmpty() && !dossiers->entry(parentId, userId))
            return answer(false, QStringLiteral("保存失败"));
        // The new entry goes behind its siblings: if the highest number under this parent is 4, it
        // gets 5; the first one gets 1.
        int last = 0;
        for (const QJsonObject &row : dossiers->store().table(Types)) {
            if (text(row, QStringLiteral("parentId")) == parentId)
                last = std::max(last, row.value(QStringLiteral("sort")).toInt());
        }
        dossiers->store().table(Types).append(
            QJsonObject{{QStringLiteral("allUserId"), userId},
                        {QStringLiteral("parentId"), parentId},
                        {QStringLiteral("dossierTypeId"), dossiers->nextId(QStringLiteral("dt"))},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("allOfficeId"), office},
                        {QStringLiteral("sort"), last + 1}});
        return answer(true, QStringLiteral("新增成功"));
    });
    service.route(Controller, QStringLiteral("deleteDossierType"), [dossiers](const Request &request) {
        const QString id = request.field(QStringLiteral("dossierTypeId"));
        // The entry must be one of the user's office; removeEntry() itself makes no such test.
        if (!dossiers->entry(id, request.field(QStringLiteral("allUserId"))))
            return answer(false, QStringLiteral("删除失败"));
        dossiers->removeEntry(id);
        return answer(true, QStringLiteral("删除成功"));
    });
    // The page-number switches name no user: the filing alone decides.
    for (const QString &flag : {QStringLiteral("showBottomPage"), QStringLiteral("showTopPage")}) {
        // The flag's name is at once the request field and the key in the stored row; only the
        // action name differs. Each route captures its own copy of the flag, as the loop variable
        // is gone when a request comes.
        const QString actId = flag == QLatin1String("showBottomPage")
                                  ? QStringLiteral("updateDossierFileBottomPage")
                                  : QStringLiteral("updateDossierFileTopPage");
        service.route(Controller, actId, [dossiers, flag](const Request &request) {
            // The null user id makes filing() leave out its membership test.
            QJsonObject *found = dossiers->filing(request.field(QStringLiteral("dossierFileId")), QString());
            const QString value = request.field(flag);
            // Just the two exact words are taken, so a missing or misspelt value changes nothing.
            // The flag is stored as a JSON boolean, as in addDossierFile.
            if (!found || (value != QLatin1String("true") && value != QLatin1String("false")))
                return answer(false, QStringLiteral("设置失败"));
            found->insert(flag, value == QLatin1String("true"));
            return answer(true, QStringLiteral("设置成功"));
        });
    }
}

} // namespace dossierRoutes
} // namespace

void DossierRoutes::install(DevService &service)
{
    using namespace dossierRoutes;
    // The routes share this object, and their copies of the pointer keep it alive after this
    // function returns.
    const auto dossiers = std::make_shared<Dossiers>(service);
    dossiers->seed();
    // The namespace must be named: a bare install would find this class's own method first, which
    // takes one argument.
    dossierRoutes::install(service, dossiers);
    installCaseDossier(service, dossiers);
}
