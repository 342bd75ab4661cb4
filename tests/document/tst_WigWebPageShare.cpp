#include "FakeService.h"
#include "TestEnv.h"
#include "TestTimeouts.h"
#include "common/Global.h"
#include "document/WebpageShareModel.h"
#include "document/WigWebPageShare.h"
#include "network/net/NetworkOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using FakeRequest = FakeService::Request;
using FakeReply = FakeService::Reply;

namespace {

const QString kController = QStringLiteral("webpageShareController");

} // namespace

// The saved web pages' list against a service whose page numbers come as
// text: a reply it cannot place is never asked for again and again.
class tst_WigWebPageShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aPageNumberAsTextAsksEachPageOnce();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigWebPageShare::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigWebPageShare::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigWebPageShare::aPageNumberAsTextAsksEachPageOnce()
{
    m_service.onAction(kController, "getWebpageShareList", [](const FakeRequest &request) {
        QJsonArray list;
        for (int i = 0; i < 3; ++i)
            list.append(QJsonObject{{"id", QStringLiteral("p%1-%2").arg(request.field("pageNum")).arg(i)},
                                    {"title", QStringLiteral("页面%1").arg(i)}});
        return FakeReply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"pageNum", "1"}, {"totalPage", 5}, {"list", list}})
                .toJson(QJsonDocument::Compact));
    });
    WigWebPageShare page(nullptr);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, TestEnv::waitMs));
    page.setCatalogId(QStringLiteral("k1"));

    // Three rows leave the list unfilled: the next page is asked once, and
    // its answer, which names no page past the first, ends the asking.
    QTRY_COMPARE(m_service.requestsFor(kController, "getWebpageShareList").size(), 2);
    TestEnv::settle(300);
    const QVector<FakeRequest> asked = m_service.requestsFor(kController, "getWebpageShareList");
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).field("pageNum"), QString("0"));
    QCOMPARE(asked.at(1).field("pageNum"), QString("1"));
    QCOMPARE(page.model()->rowCount(), 3);
}

QTEST_MAIN(tst_WigWebPageShare)
#include "tst_WigWebPageShare.moc"
