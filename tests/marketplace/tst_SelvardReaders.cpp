/*
 * Feeds small JSON literals to the SelvardNet parse functions and compares the fields of the
 * records they return, with no service or widget involved. Three tests are table-driven: a _data
 * slot fills the rows and the slot with the matching name fetches them one at a time, while the
 * other tests keep their JSON inline. The tests share no state, so their order does not matter.
 * Between them they fix how a value of the wrong type, a missing key, a differently spelt key and
 * a stray array element are read.
 */
#include "marketplace/net/SelvardNet.h"
#include "marketplace/net/SelvardProfileNet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The marketplace readers: what each JSON value becomes in a record.
class tst_SelvardReaders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with orderNumbers() by the _data suffix, so the two must be renamed
    // together.
    void orderNumbers_data();
    void orderNumbers();
    void orderArraysSkipWhatIsNoObject();
    void pageCountsReadTheirOwnKeys();
    void detailFilesStandBesideTheBean();
    void packageRecords();
    void accountPage();
    void profileRecords();
    void contractPrices_data();
    void contractPrices();
    void successCaseTitles_data();
    void successCaseTitles();
    void classificationsStartActiveButReadFalse();
};

namespace {

// Malformed JSON gives a null document and therefore an empty object. A typo in a literal shows up
// as default field values, not as a parse error.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

void tst_SelvardReaders::orderNumbers_data()
{
    // Column names and types must match the QFETCH calls in orderNumbers() exactly, or the fetch
    // aborts the run.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("finish");
    // Types are strict: the quoted "30" reads as 0, and in the next two rows finish stays false
    // for 1 and for "true".
    QTest::newRow("string of digits") << QByteArray(R"({"price":"30","finish":true})") << 0 << true;
    QTest::newRow("whole number") << QByteArray(R"({"price":30,"finish":1})") << 30 << false;
    QTest::newRow("whole real") << QByteArray(R"({"price":30.0,"finish":"true"})") << 30 << false;
    // A price with a fraction falls to 0 instead of being cut to 30. The contract sellPrice below
    // behaves differently.
    QTest::newRow("fraction") << QByteArray(R"({"price":30.5})") << 0 << false;
}

void tst_SelvardReaders::orderNumbers()
{
    QFETCH(QByteArray, json);
    QFETCH(int, price);
    QFETCH(bool, finish);
    const SelvardNet::ServiceInfo info = SelvardNet::parseServiceInfo(object(json));
    QCOMPARE(info.price, price);
    QCOMPARE(info.finish, finish);
}

void tst_SelvardReaders::orderArraysSkipWhatIsNoObject()
{
    // Starts with three default entries on purpose. The final size of 2 proves that the parser
    // replaces the contents, since appending would give 5.
    QVector<SelvardNet::ServiceInfo> list(3);
    // Of four elements only the two objects survive, so the one with "id":5 moves from index 3 to
    // index 1.
    const QJsonArray array =
        QJsonDocument::fromJson(R"([{"id":"a","serviceType":3},null,7,{"id":5,"content":"c"}])").array();
    SelvardNet::parseServiceInfoArray(array, list);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).id, QStringLiteral("a"));
    QCOMPARE(list.at(0).serviceType, 3);
    QCOMPARE(list.at(1).id, QString()); // a number is no text
    QCOMPARE(list.at(1).content, QStringLiteral("c"));
}

void tst_SelvardReaders::pageCountsReadTheirOwnKeys()
{
    // The total is sent as totalNum, but this record reads totleNum, so the 40 is ignored here and
    // arrives only with the other spelling in the last check.
    const SelvardNet::ServiceInfoList page = SelvardNet::parseServiceInfoList(
        object(R"({"list":[{}],"pageNum":2,"totalPage":3,"totalNum":40,"doingNum":3,"finishNum":5})"));
    // An empty object still counts as an entry; only elements that are no objects are dropped.
    QCOMPARE(page.list.size(), 1);
    QCOMPARE(page.pageNum, 2);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.totleNum, 0);
    QCOMPARE(page.doingNum, 3);
    QCOMPARE(page.finishNum, 5);
    QCOMPARE(SelvardNet::parseServiceInfoList(object(R"({"totleNum":40})")).totleNum, 40);
}

void tst_SelvardReaders::detailFilesStandBesideTheBean()
{
    // There is no serviceInfoBean in this JSON, yet the top-level "files" still land in the bean's
    // fileList. The strays "x" and 3 are dropped from their arrays, which leaves one entry in
    // each.
    const SelvardNet::orderInfo info = SelvardNet::parseOrderInfo(object(
        R"({"compete":true,"grabbingButton":1,"files":[{"name":"a.doc"},"x"],
            "replys":[{"replycontent":"r","lawyerToPerson":true,"files":[{"name":"b.pdf"}]}],
            "serviceSupplys":[{"supplyContent":"s","files":[{"name":"c.png"}]},3]})"));
    QVERIFY(info.compete);
    QVERIFY(!info.grabbingButton);
    QCOMPARE(info.serviceInfoBean.id, QString());
    QCOMPARE(info.serviceInfoBean.fileList.size(), 1);
    QCOMPARE(info.serviceInfoBean.fileList.first().name, QStringLiteral("a.doc"));
    // A missing quoteBean yields a record with false and 0, so callers cannot tell it from a quote
    // that was sent with those values.
    QVERIFY(!info.quoteBean.accept);
    QCOMPARE(info.quoteBean.price, 0);
    QCOMPARE(info.replys.size(), 1);
    QVERIFY(info.replys.first().lawyerToPerson);
    QCOMPARE(info.replys.first().files.first().name, QStringLiteral("b.pdf"));
    QCOMPARE(info.serviceSupplys.size(), 1);
    QCOMPARE(info.serviceSupplys.first().files.first().name, QStringLiteral("c.png"));

    // The bean's own "files" is not the order's file list.
    const SelvardNet::orderInfo inner = SelvardNet::parseOrderInfo(
        object(R"({"serviceInfoBean":{"id":"s1","percentageCooperation":0.25,"files":[{"name":"x"}]}})"));
    QCOMPARE(inner.serviceInfoBean.id, QStringLiteral("s1"));
    // This field keeps its fraction, unlike the order price, which would read 0.
    QCOMPARE(inner.serviceInfoBean.percentageCooperation, 0.25);
    QVERIFY(inner.serviceInfoBean.fileList.isEmpty());
}

void tst_SelvardReaders::packageRecords()
{
    // PackageContent reads the key "describl" and PackageOrderInfo reads "describe". Each ignores
    // the other's spelling, so the keys cannot be unified on one side alone.
    const SelvardNet::PackageContent content = SelvardNet::parsePackageContent(object(
        R"({"describe":"d","packageName":"p","orderContentList":[{"unlimited":true,"number":0},{"number":5}]})"));
    QCOMPARE(content.describl, QString());
    QCOMPARE(content.packageName, QStringLiteral("p"));
    QCOMPARE(content.orderContentList.size(), 2);
    QVERIFY(content.orderContentList.at(0).unlimited);
    QCOMPARE(content.orderContentList.at(0).number, 0);
    QCOMPARE(content.orderContentList.at(1).number, 5);
    QCOMPARE(SelvardNet::parsePackageContent(object(R"({"describl":"d"})")).describl, QStringLiteral("d"));
    QCOMPARE(SelvardNet::parsePackageOrderInfo(object(R"({"describl":"d"})")).describe, QString());
    QCOMPARE(SelvardNet::parsePackageOrderInfo(object(R"({"describe":"d"})")).describe, QStringLiteral("d"));

    // Without advisoryUnitBean the unit id stays empty. When the bean is there, as in the next
    // literal, its id and name are lifted into the index record itself.
    const SelvardNet::PackageIndexInfo index = SelvardNet::parsePackageIndexInfo(
        object(R"({"memberList":[{"name":"甲"},"x"],"teamInfo":{"teamId":"t1","name":"服务团队"}})"));
    QCOMPARE(index.advisoryUnitId, QString());
    QCOMPARE(index.memberList.size(), 1);
    QCOMPARE(index.memberList.first().name, QStringLiteral("甲"));
    QCOMPARE(index.teamInfo.teamId, QStringLiteral("t1"));
    const SelvardNet::PackageIndexInfo named = SelvardNet::parsePackageIndexInfo(
        object(R"({"advisoryUnitBean":{"advisoryUnitId":"a1","name":"华东"}})"));
    QCOMPARE(named.advisoryUnitId, QStringLiteral("a1"));
    QCOMPARE(named.name, QStringLiteral("华东"));

    const SelvardNet::AdvisoryUnitInfo unit =
        SelvardNet::parseAdvisoryUnitInfo(object(R"({"name":"U","toDoNum":4,"memberList":[{"name":"乙"}]})"));
    QCOMPARE(unit.toDoNum, 4);
    QCOMPARE(unit.memberList.size(), 1);
}

void tst_SelvardReaders::accountPage()
{
    // serviceType is text in an account entry, so the number 3 reads as an empty string, whereas
    // an order reads the same key as the integer 3. The total uses the spelling totalNum here.
    const SelvardNet::AccountList page = SelvardNet::parseAccountList(object(
        R"({"list":[{"serviceType":3,"serviceTypeStr":"合同代写","money":200}],"totalNum":1,"money":9})"));
    QCOMPARE(page.list.size(), 1);
    QCOMPARE(page.list.first().serviceType, QString());
    QCOMPARE(page.list.first().money, 200);
    QCOMPARE(page.totalNum, 1);
    QCOMPARE(page.money, 0); // the balance stands beside the page
}

void tst_SelvardReaders::profileRecords()
{
    const SelvardNet::HetongLawyerInfo info = SelvardNet::parseHetongLawyerInfo(object(
        R"({"advisoryTypeIds":["a",3,"b"],"advisoryTypeList":[{"id":"3","name":"合同"}],
            "fcFiles":[{"id":"f1","url":"http://x/1.png"},"no"],"topImage":"t",
            "lawyerInfo":{"realname":"张明远","hetongaudiprice":80,"hetongauditprice":90}})"));
    // A list of plain strings keeps a slot for an element that is no text: 3 becomes "" and "b"
    // stays at index 2. Arrays of objects drop such elements instead, as fcFiles shows.
    QCOMPARE(info.advisoryTypeIds, (QStringList{"a", "", "b"}));
    QCOMPARE(info.advisoryTypeList.size(), 1);
    QCOMPARE(info.fcFiles.size(), 1);
    QVERIFY(!info.fcFiles.first().local);
    QCOMPARE(info.lawyerInfo.realname, QStringLiteral("张明远"));
    // Both spellings are sent with different values to show which is read: the profile takes 80
    // from hetongaudiprice, and ServicePrice takes 90 from hetongauditprice.
    QCOMPARE(info.lawyerInfo.hetongaudiprice, 80);
    // A parsed profile without the key gets 0, while a default-constructed one starts at 1.
    QCOMPARE(info.lawyerInfo.jobYear, 0);
    QCOMPARE(SelvardNet::LawyerProfile().jobYear, 1);

    const SelvardNet::ServicePrice prices =
        SelvardNet::parseServicePrice(object(R"({"hetongaudiprice":80,"hetongauditprice":90})"));
    QCOMPARE(prices.hetongauditprice, 90);
}

void tst_SelvardReaders::contractPrices_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("sellPrice");
    QTest::addColumn<int>("writePrice");
    // The two prices follow different rules: sellPrice 99.9 is cut to 99, while writePrice accepts
    // whole numbers only and gives 0.
    QTest::newRow("fraction cut") << QByteArray(R"({"sellPrice":99.9,"writePrice":99.9})") << 99 << 0;
    // Cutting goes toward zero, so -3.7 gives -3; rounding down would give -4.
    QTest::newRow("negative toward zero") << QByteArray(R"({"sellPrice":-3.7,"writePrice":12})") << -3 << 12;
    QTest::newRow("text") << QByteArray(R"({"sellPrice":"99"})") << 0 << 0;
    // Converting a double outside the int range is undefined in C++, so the expected 0 depends on
    // a range check before the cast.
    QTest::newRow("beyond int") << QByteArray(R"({"sellPrice":1e20})") << 0 << 0;
}

void tst_SelvardReaders::contractPrices()
{
    QFETCH(QByteArray, json);
    QFETCH(int, sellPrice);
    QFETCH(int, writePrice);
    const SelvardNet::ContractDetailInfo info = SelvardNet::parseContractDetailInfo(object(json));
    QCOMPARE(info.sellPrice, sellPrice);
    QCOMPARE(info.writePrice, writePrice);
}

void tst_SelvardReaders::successCaseTitles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("title");
    // A numeric year becomes text and is also put before the title with a dash. A year sent as
    // text, or not at all, counts as 0 and gives "0-T".
    QTest::newRow("number") << QByteArray(R"({"year":2019,"title":"T","allUSerId":"u"})") << "2019"
                            << "2019-T";
    QTest::newRow("text year") << QByteArray(R"({"year":"2019","title":"T"})") << "0"
                               << "0-T";
    QTest::newRow("missing") << QByteArray(R"({"title":"T"})") << "0"
                             << "0-T";
}

void tst_SelvardReaders::successCaseTitles()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, year);
    QFETCH(QString, title);
    const SelvardNet::ContractCases entry = SelvardNet::parseContractCases(object(json));
    QCOMPARE(entry.year, year);
    QCOMPARE(entry.title, title);
}

void tst_SelvardReaders::classificationsStartActiveButReadFalse()
{
    // Records built in code start active, but the parser overwrites that with false when the key
    // is missing. "车辆" has no isactive and so ends up inactive.
    QVERIFY(SelvardNet::ContractClassify().isactive);
    QVERIFY(SelvardNet::ChildClassify().isactive);
    const SelvardNet::ContractClassify read = SelvardNet::parseContractClassify(
        object(R"({"name":"买卖","childrenClassify":[{"name":"房屋","isactive":true},{"name":"车辆"}]})"));
    QVERIFY(!read.isactive);
    QCOMPARE(read.childrenClassify.size(), 2);
    QVERIFY(read.childrenClassify.at(0).isactive);
    QVERIFY(!read.childrenClassify.at(1).isactive);
}

// Runs with a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SelvardReaders)
#include "tst_SelvardReaders.moc"
