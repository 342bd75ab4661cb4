// bench_reader: a 10,000-record list reply read through the shared readers,
// against a bare QJsonDocument parse that copies the same fields; prints
// "<reader ms> <bare ms>", the best of several rounds each.
#include "network/net/JsonRules.h"
#include "network/net/NetworkDefine.h"
#include "network/net/SharedReaders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRecords = 10000;
constexpr int kRounds = 15;

QByteArray listReply()
{
    QJsonArray list;
    for (int i = 0; i < kRecords; ++i) {
        const QString n = QString::number(i);
        list.append(QJsonObject{{"id", "doc-" + n},
                                {"parentNodeId", "folder-" + QString::number(i / 50)},
                                {"allFileId", "all-" + n},
                                {"name", "起诉状第" + n + "稿.docx"},
                                {"format", "docx"},
                                {"created", "2024-05-01 10:00:00"},
                                {"size", 1000 + i},
                                {"num", i % 7},
                                {"isFile", "1"},
                                {"url", "http://127.0.0.1:18080/files/" + n},
                                {"lawCaseId", "case-" + QString::number(i / 100)},
                                {"creatname", "张律师"},
                                {"status", "0"},
                                {"unitId", "unit-1"},
                                {"allUserId", "lawyer-1"},
                                {"headUrl", "http://127.0.0.1:18080/head/1.png"},
                                {"updateUserName", "李律师"},
                                {"lawCaseDocId", "lcd-" + n},
                                {"path", "/案件/材料/" + n},
                                {"updated", "2024-05-02 11:00:00"},
                                {"sort", i}});
    }
    return QJsonDocument(QJsonObject{{"result", "true"}, {"knowledgeDocList", list}})
        .toJson(QJsonDocument::Compact);
}

int readThroughReaders(const QByteArray &body)
{
    QVector<Network::CaseFile> files;
    parseCaseFileList(JsonRules::array(JsonRules::parseObject(body), "knowledgeDocList"), files);
    return files.size();
}

int readBare(const QByteArray &body)
{
    QVector<Network::CaseFile> files;
    const QJsonArray list =
        QJsonDocument::fromJson(body).object().value(QLatin1String("knowledgeDocList")).toArray();
    files.reserve(list.size());
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        Network::CaseFile f;
        f.id = o.value(QLatin1String("id")).toString();
        f.parentNodeId = o.value(QLatin1String("parentNodeId")).toString();
        f.allFileId = o.value(QLatin1String("allFileId")).toString();
        f.name = o.value(QLatin1String("name")).toString();
        f.format = o.value(QLatin1String("format")).toString();
        f.created = o.value(QLatin1String("created")).toString();
        f.size = o.value(QLatin1String("size")).toInt();
        f.num = o.value(QLatin1String("num")).toInt();
        f.isFile = o.value(QLatin1String("isFile")).toString();
        f.url = o.value(QLatin1String("url")).toString();
        f.lawCaseId = o.value(QLatin1String("lawCaseId")).toString();
        f.creatname = o.value(QLatin1String("creatname")).toString();
        f.status = o.value(QLatin1String("status")).toString();
        f.unitId = o.value(QLatin1String("unitId")).toString();
        f.allUserId = o.value(QLatin1String("allUserId")).toString();
        f.headUrl = o.value(QLatin1String("headUrl")).toString();
        f.updateUserName = o.value(QLatin1String("updateUserName")).toString();
        f.lawCaseDocId = o.value(QLatin1String("lawCaseDocId")).toString();
        f.path = o.value(QLatin1String("path")).toString();
        f.updated = o.value(QLatin1String("updated")).toString();
        f.sort = o.value(QLatin1String("sort")).toInt();
        files.append(f);
    }
    return files.size();
}

template <class Read> double bestMs(const QByteArray &body, Read read)
{
    double best = 1e18;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        if (read(body) != kRecords)
            return -1;
        best = std::min(best, double(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray body = listReply();
    const double reader = bestMs(body, readThroughReaders);
    const double bare = bestMs(body, readBare);
    std::printf("%.2f %.2f\n", reader, bare);
    return reader < 0 || bare < 0 ? 1 : 0;
}
