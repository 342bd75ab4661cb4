/*
 * Loads very large folder answers into the document page and measures how long the window stalls
 * and how far peak memory rises. Each data row describes one answer, which is generated once and
 * loaded twice, into a fresh page for the list view and another for the icon view. The
 * measurements start after the page is on screen and before the load is triggered, so they cover
 * the request, the reading of the answer and the drawing.
 */
#include "FakeService.h"
#include "StallProbe.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "document/FileInfoModel.h"
#include "document/WigDocumentInfo.h"
#include "document/net/KnowledgeDocOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// A folder listing of count documents; the first one named name when given.
QByteArray listing(int count, const QByteArray &name = QByteArray())
{
    // The reserved size is an estimate that saves most of the regrowth; the array still grows if
    // the text gets longer.
    QByteArray body;
    body.reserve(count * 64 + name.size() + 64);
    body += '[';
    for (int i = 0; i < count; ++i) {
        // The comma goes before each element but the first, so no trailing comma arises, and a
        // count of 0 gives a plain [].
        if (i > 0)
            body += ',';
        const QByteArray number = QByteArray::number(i);
        // The name is inserted without JSON escaping, so it must hold no quotes or backslashes. An
        // empty name makes the first document use the numbered form like the others.
        body += R"({"id":"d)" + number + R"(","name":")" +
                (i == 0 && !name.isEmpty() ? name : "文档" + number + ".docx") +
                R"(","isFile":"Y","format":".docx"})";
    }
    body += ']';
    return body;
}

} // namespace

// The knowledge repository's document list fed oversized answers through the
// request layer: the window keeps answering and its memory stays bounded,
// whatever the answer holds.
class tst_OversizedDocumentList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hugeFolderKeepsTheWindowAnswering_data();
    void hugeFolderKeepsTheWindowAnswering();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_OversizedDocumentList::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_OversizedDocumentList::hugeFolderKeepsTheWindowAnswering_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("nameBytes");
    QTest::addColumn<int>("shownRows"); // -1: the answer is refused as too large
    // More documents than the limit are accepted but cut: the model ends with MaxListedDocuments
    // rows.
    QTest::newRow("100,000 documents") << 100000 << 0 << KnowledgeDocOption::MaxListedDocuments;
    // The cast is needed because the column is declared as int; 50 MiB is 52,428,800 and fits.
    QTest::newRow("a 50 MB name") << 1 << int(50 * kMiB) << -1;
    QTest::newRow("a 4 MB name") << 3 << int(4 * kMiB) << 3;
}

void tst_OversizedDocumentList::hugeFolderKeepsTheWindowAnswering()
{
    QFETCH(int, count);
    QFETCH(int, nameBytes);
    QFETCH(int, shownRows);
    const QByteArray answer = listing(count, QByteArray(nameBytes, 'n'));
    m_service.onAction("knowledgeDocController", "getKnowledgeDocCategory", FakeService::Reply::json(answer));
    // The limit is worked out from this very answer, so a larger one may get a different
    // allowance. Zero would make the later check meaningless, hence the test for a positive value.
    const qint64 allowedStallMs = StallProbe::allowedStallCpuMs(answer);
    QVERIFY(allowedStallMs > 0);

    // Each view gets its own page, so rows or memory from the first load cannot influence the
    // second.
    for (bool icons : {false, true}) {
        WigDocumentInfo page(2, nullptr);
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));
        auto *option = page.findChild<KnowledgeDocOption *>();
        QVERIFY(option);
        // Connected before the load starts, so the end of the transfer cannot be missed.
        QSignalSpy answered(option, &NetworkOption::signalTransferFinished);

        // Taken after the window is shown, which keeps the cost of building the page out of the
        // growth.
        const qint64 before = PeakMemory::reset();
        StallProbe probe;
        Network::CaseFile root;
        root.id = QStringLiteral("k1");
        root.name = QStringLiteral("知识库");
        root.isFile = QStringLiteral("N");
        if (icons)
            page.on_pushButton_icon_clicked(); // loads the current folder as tiles
        else
            page.setFolderTree({root}, false);
        QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), 60000);
        // A row with -1 expects the transfer to be reported as failed; the others expect success.
        QCOMPARE(answered.first().at(1).toBool(), shownRows >= 0);
        // Drawn as the user would see it.
        page.grab();
        // Runs the event loop a little longer, so work queued by the answer or the drawing still
        // falls within the measurement.
        QTest::qWait(100);

        const QString where = QStringLiteral("%1 view").arg(icons ? "icon" : "list");
        const QString stall = probe.fault(allowedStallMs);
        QVERIFY2(stall.isEmpty(), qPrintable(where + QStringLiteral(": ") + stall));
        // Uses the peak and not the present value, so buffers that were already freed count too.
        const qint64 growth = PeakMemory::peak() - before;
        QVERIFY2(growth < 200 * kMiB, qPrintable(where + QStringLiteral(": %1 MiB more").arg(growth / kMiB)));
        // The tiles do not use the list model, which stays empty in the icon view. A refused
        // answer has -1 expected rows, which qMax turns into 0.
        QCOMPARE(page.listModel()->rowCount(), icons ? 0 : qMax(shownRows, 0));
        // With the 4 MB name, the cell must hand out a shortened text, fewer than 10,000
        // characters, and not the whole name.
        if (shownRows > 0 && !icons)
            QVERIFY(page.listModel()->index(0, 1).data().toString().size() < 10000);
    }
}

QTEST_MAIN(tst_OversizedDocumentList)
#include "tst_OversizedDocumentList.moc"
