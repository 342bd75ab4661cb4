/*
 * Checks the JSON that ImJsonWriter builds for sending a message and for pointing at one, and the
 * code texts of ImPushType. Messages are filled in by hand, written to a Json::Value and inspected
 * there without a detour through text. Where member names are compared as a list, the list is
 * exact, so a field added to the output fails the test as surely as one left out. The reader is
 * brought in to show that a locator survives the way back.
 */
#include "im/net/ImJsonReader.h"
#include "im/net/ImJsonWriter.h"
#include "im/net/ImPushType.h"

#include <QDateTime>
#include <QTest>

using namespace ImServerDefine;

class tst_ImJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    void outgoingElementsKeepTheirOrderAndKinds();
    void locator_data();
    void locator();
    void pushTypeCodes();
};

// Fills in fields that must go out next to fields that must not, then checks the outgoing elements
// one by one.
void tst_ImJsonWriter::outgoingElementsKeepTheirOrderAndKinds()
{
    MsgC2CMsg msg;
    // The kind is not set: a new element starts as kind 0, which is text, and elems[0] below
    // relies on that.
    MsgElemInfo text;
    text.text_elem_content = QStringLiteral("开庭 & 质证");
    MsgElemInfo image;
    image.elem_type = 1;
    image.image.image_elem_orig_path = QStringLiteral("/tmp/证据.png");
    image.image.image_elem_format = 3;
    // A value here and in the file id below makes a leak visible in the member lists.
    image.image.image_elem_orig_url = QStringLiteral("not sent");
    MsgElemInfo file;
    file.elem_type = 4;
    file.file.file_elem_file_path = QStringLiteral("/tmp/合同.pdf");
    file.file.file_elem_file_name = QStringLiteral("合同.pdf");
    file.file.file_elem_file_size = 2048;
    file.file.file_elem_file_id = QStringLiteral("not sent");
    MsgElemInfo video;
    video.elem_type = 9;
    video.video.video_elem_video_path = QStringLiteral("/tmp/a.mp4");
    video.video.video_elem_video_duration = 12;
    video.video.video_elem_image_width = 640;
    video.video.video_elem_image_path = QStringLiteral("/tmp/a.png");
    MsgElemInfo sound;
    sound.elem_type = 2;
    sound.sound.sound_elem_file_path = QStringLiteral("/tmp/s.wav");
    MsgElemInfo custom;
    custom.elem_type = 3;
    custom.custom.data.pushType = QStringLiteral("36");
    // The kinds run 0, 1, 4, 9, 2, 3, so output sorted or grouped by kind would not match.
    msg.message_elem_array = {text, image, file, video, sound, custom};

    // The clock is read on both sides of the call because a second may tick over in between. With
    // 100 before and 101 after, a stamp of 100 or 101 is right.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Json::Value out = ImJsonWriter::writeMsgForSend(msg);
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const Json::Value &elems = out["message_elem_array"];
    QCOMPARE(elems.size(), 6u);
    QCOMPARE(elems[0]["elem_type"].asInt(), 0);
    QCOMPARE(QString::fromStdString(elems[0]["text_elem_content"].asString()), QStringLiteral("开庭 & 质证"));
    // jsoncpp returns member names sorted, so the expected lists must be alphabetical. The level
    // goes out although the test sets none.
    QCOMPARE(elems[1].getMemberNames(), (Json::Value::Members{"elem_type", "image_elem_format",
                                                              "image_elem_level", "image_elem_orig_path"}));
    QCOMPARE(QString::fromStdString(elems[1]["image_elem_orig_path"].asString()),
             QStringLiteral("/tmp/证据.png"));
    QCOMPARE(elems[1]["image_elem_format"].asInt(), 3);
    QCOMPARE(elems[2].getMemberNames(), (Json::Value::Members{"elem_type", "file_elem_file_name",
                                                              "file_elem_file_path", "file_elem_file_size"}));
    QCOMPARE(elems[2]["file_elem_file_size"].asInt(), 2048);
    // The ten members include the kind and also video fields left unset above: the writer sends
    // defaults rather than omitting them.
    QCOMPARE(elems[3].size(), 10u);
    QCOMPARE(elems[3]["video_elem_video_duration"].asUInt(), 12u);
    QCOMPARE(elems[3]["video_elem_image_width"].asUInt(), 640u);
    QCOMPARE(elems[3]["video_elem_image_path"].asString(), std::string("/tmp/a.png"));
    // Sound and custom elements go out as their kind alone.
    QCOMPARE(elems[4].getMemberNames(), (Json::Value::Members{"elem_type"}));
    QCOMPARE(elems[4]["elem_type"].asInt(), 2);
    QCOMPARE(elems[5].getMemberNames(), (Json::Value::Members{"elem_type"}));
    QCOMPARE(elems[5]["elem_type"].asInt(), 3);

    QVERIFY(out["message_client_time"].isInt64());
    QVERIFY(out["message_client_time"].asInt64() >= before && out["message_client_time"].asInt64() <= after);
    // An outgoing message has no time from the server yet, so both fields carry the same stamp.
    QCOMPARE(out["message_server_time"], out["message_client_time"]);
}

// Of these states just 6 marks the locator as revoked.
void tst_ImJsonWriter::locator_data()
{
    QTest::addColumn<uint>("status");
    QTest::addColumn<bool>("revoked");
    QTest::newRow("revoked") << 6u << true;
    QTest::newRow("sent") << 2u << false;
    QTest::newRow("sending") << 1u << false;
}

// The numbers are chosen to be damaged by a narrower type: a rand of 3000000000 would turn
// negative in a signed 32-bit integer.
void tst_ImJsonWriter::locator()
{
    QFETCH(uint, status);
    QFETCH(bool, revoked);
    MsgC2CMsg msg;
    msg.message_status = status;
    msg.message_server_time = 4102444800ull; // past 2038
    msg.message_seq = 41;
    msg.message_rand = 3000000000ull;
    msg.message_is_from_self = true;
    // This is 2^64 - 59. A double cannot hold it and would round it to 2^64, so the comparison at
    // the end shows that the id stays an integer in both directions.
    msg.message_unique_id = 18446744073709551557ull;

    const Json::Value locator = ImJsonWriter::writeMsgLocator(msg);
    QCOMPARE(locator["message_locator_is_revoked"].asBool(), revoked);
    QCOMPARE(locator["message_locator_time"].asUInt64(), uint64_t(4102444800ull));
    QCOMPARE(locator["message_locator_seq"].asUInt64(), uint64_t(41));
    QCOMPARE(locator["message_locator_rand"].asUInt64(), uint64_t(3000000000ull));
    QCOMPARE(locator["message_locator_is_self"].asBool(), true);
    // The reader takes the locator back unchanged.
    QCOMPARE(ImJsonReader::readRevokeInfo(locator).message_locator_unique_id, msg.message_unique_id);
}

// Codes run from 1 to 64 and are handled as text. A number outside that range gives an empty
// string.
void tst_ImJsonWriter::pushTypeCodes()
{
    QCOMPARE(ImPushType::code(1), QStringLiteral("1"));
    QCOMPARE(ImPushType::code(64), QStringLiteral("64"));
    QCOMPARE(ImPushType::code(0), QString());
    QCOMPARE(ImPushType::code(65), QString());
    QVERIFY(ImPushType::isDefined(QStringLiteral("36")));
    // The text must match exactly. A check that converted to a number first would accept "052" as
    // 52 and "+5" as 5. The second argument puts the offending string into the failure message.
    for (const char *odd : {"", "0", "65", "052", "+5", " 5", "5.0"})
        QVERIFY2(!ImPushType::isDefined(QString::fromLatin1(odd)), odd);
    // 61 is the last code that counts as an order change; 62 is just past it, and a leading zero
    // again disqualifies.
    QVERIFY(ImPushType::isOrderChange(QStringLiteral("56")));
    QVERIFY(ImPushType::isOrderChange(QStringLiteral("61")));
    QVERIFY(!ImPushType::isOrderChange(QStringLiteral("62")));
    QVERIFY(!ImPushType::isOrderChange(QStringLiteral("056")));
    QCOMPARE(ImPushType::LawyerReviewPassed, QStringLiteral("51"));
    QCOMPARE(ImPushType::LawyerReviewFailed, QStringLiteral("52"));
}

QTEST_GUILESS_MAIN(tst_ImJsonWriter)
#include "tst_ImJsonWriter.moc"
