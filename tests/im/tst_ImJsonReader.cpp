/*
 * Checks how the ImJsonReader functions turn JSON into ImServerDefine records, above all when
 * input is missing, of the wrong kind or out of range. A test parses a literal with json(), hands
 * the value to a reader and compares the fields of the record that comes back. The tests keep no
 * state between them, so their order does not matter. Together they fix a contract: a reader
 * answers bad input with default values or an empty list, while parse() reports failure through
 * its result.
 */
#include "im/net/ImJsonReader.h"

#include <QTest>

#include <limits>

using namespace ImServerDefine;

namespace {

// Takes literals that have to be valid JSON. A broken one is a mistake in the test itself, so
// qFatal ends the whole program; malformed text is tried on ImJsonReader::parse directly, in
// unparsableText().
Json::Value json(const char *text)
{
    Json::Value root;
    if (!ImJsonReader::parse(text, root))
        qFatal("test JSON does not parse: %s", text);
    return root;
}

// Gives the JSON text of a custom element whose payload is itself JSON held in a string. The
// writer does the inner escaping, so a row can state {"moduleId":"88"} without backslashes.
QString customData(const char *payload)
{
    Json::Value elem;
    elem["elem_type"] = 3;
    elem["custom_elem_data"] = payload;
    return QString::fromStdString(Json::writeString(Json::StreamWriterBuilder(), elem));
}

} // namespace

// Qt Test runs the private slots as test functions in the order of declaration. A slot whose name
// ends in _data is not a test: it fills the table over whose rows the slot of the same name is
// run.
class tst_ImJsonReader : public QObject
{
    Q_OBJECT

private slots:
    void valuesConvertByKind_data();
    void valuesConvertByKind();
    void conversationWithoutLastMessage();
    void elementArrayMustBeAnArray();
    void customElementsWithoutPayloadAreDropped_data();
    void customElementsWithoutPayloadAreDropped();
    void elementKinds();
    void groupTipAndReportTexts();
    void unparsableText();
    void groupInformationAndFriendRecords();
    void arrayReaders();
};

// Columns a row does not mention in its JSON expect the default: empty text, 0 or false. A value
// streamed into a row must have the exact type of its column, hence the ull and u suffixes.
void tst_ImJsonReader::valuesConvertByKind_data()
{
    QTest::addColumn<QString>("conv");
    QTest::addColumn<QString>("id");
    QTest::addColumn<qulonglong>("unread");
    QTest::addColumn<uint>("type");
    QTest::addColumn<bool>("hasDraft");

    QTest::newRow("native kinds")
        << R"({"conv_id":"a","conv_unread_num":5,"conv_type":2,"conv_is_has_draft":true})"
        << "a" << 5ull << 2u << true;
    QTest::newRow("number as text") << R"({"conv_id":1234})"
                                    << "1234" << 0ull << 0u << false;
    // Conversion to text is generous, conversion from text is not: false becomes "false", but the
    // text "true" leaves the flag unset.
    QTest::newRow("flag as text") << R"({"conv_id":false,"conv_is_has_draft":"true"})"
                                  << "false" << 0ull << 0u << false;
    // Flags and numbers convert both ways: true counts as 1, and 2 is true because it is not zero.
    QTest::newRow("flag and number cross") << R"({"conv_unread_num":true,"conv_is_has_draft":2})"
                                           << "" << 1ull << 0u << true;
    // Digits inside a string are not parsed, so "9" reads as 0 and not as 9.
    QTest::newRow("text as number") << R"({"conv_unread_num":"9","conv_type":"1"})"
                                    << "" << 0ull << 0u << false;
    // -3 has no unsigned counterpart and would wrap to a huge count; 4294967296 is one more than
    // 32 bits can hold. Both read as 0.
    QTest::newRow("out of range") << R"({"conv_unread_num":-3,"conv_type":4294967296})"
                                  << "" << 0ull << 0u << false;
    // The fraction is cut off, not rounded: 7.9 gives 7.
    QTest::newRow("fraction") << R"({"conv_unread_num":7.9,"conv_type":1.0})"
                              << "" << 7ull << 1u << false;
    QTest::newRow("containers") << R"({"conv_id":{"x":1},"conv_unread_num":[1],"conv_is_has_draft":{}})"
                                << "" << 0ull << 0u << false;
    // An explicit null reads the same as a missing member.
    QTest::newRow("nulls") << R"({"conv_id":null,"conv_unread_num":null})"
                           << "" << 0ull << 0u << false;
    // The reader has to check the kind of the root first, because jsoncpp raises an error when an
    // array is asked for a member by name.
    QTest::newRow("not an object") << R"([1,2])"
                                   << "" << 0ull << 0u << false;
}

void tst_ImJsonReader::valuesConvertByKind()
{
    QFETCH(QString, conv);
    QFETCH(QString, id);
    QFETCH(qulonglong, unread);
    QFETCH(uint, type);
    QFETCH(bool, hasDraft);

    const ConvInfo info = ImJsonReader::readConvInfo(json(conv.toUtf8().constData()));
    QCOMPARE(info.conv_id, id);
    // The casts here and on the next line give both sides one type, which QCOMPARE requires.
    QCOMPARE(qulonglong(info.conv_unread_num), unread);
    QCOMPARE(uint(info.conv_type), type);
    QCOMPARE(info.conv_is_has_draft, hasDraft);
}

// With no last message the nested record is still there with default fields, so a caller can read
// it without a check. Its raw value, which otherwise keeps the source JSON, stays null.
void tst_ImJsonReader::conversationWithoutLastMessage()
{
    const ConvInfo info = ImJsonReader::readConvInfo(json(R"({"conv_id":"lawyer02"})"));
    QCOMPARE(info.conv_last_msg.message_conv_id, QString());
    QCOMPARE(info.conv_last_msg.message_unique_id, uint64_t(0));
    QVERIFY(info.conv_last_msg.message_elem_array.isEmpty());
    QVERIFY(info.conv_last_msg.raw.isNull());
}

// A lone object is not taken for a list of one element. The bad member costs just the elements:
// the sequence number is still read, and raw still holds the source.
void tst_ImJsonReader::elementArrayMustBeAnArray()
{
    const MsgC2CMsg msg = ImJsonReader::readMsgC2CMsg(
        json(R"({"message_seq":12,"message_elem_array":{"elem_type":0,"text_elem_content":"x"}})"));
    QVERIFY(msg.message_elem_array.isEmpty());
    QCOMPARE(msg.message_seq, uint64_t(12));
    QCOMPARE(msg.raw["message_seq"].asUInt64(), Json::UInt64(12));
}

// A custom element (kind 3) survives if its payload text parses to an object that has a pushType
// or a moduleId. Otherwise it is left out of the list.
void tst_ImJsonReader::customElementsWithoutPayloadAreDropped_data()
{
    QTest::addColumn<QString>("elem");
    QTest::addColumn<bool>("kept");

    QTest::newRow("empty data") << customData("") << false;
    QTest::newRow("not an object") << customData("[1]") << false;
    QTest::newRow("not JSON") << customData("{pushType") << false;
    // These fields travel with a payload but do not make it count.
    QTest::newRow("only carried fields")
        << customData(R"({"title":"t","content":"c","userId":"u"})") << false;
    // The same payload is kept two rows up in spirit only as text; here it is a nested object,
    // which is not read. customData() can produce only strings, so this element is written out.
    QTest::newRow("data not a string") << R"({"elem_type":3,"custom_elem_data":{"pushType":"36"}})" << false;
    QTest::newRow("push type only") << customData(R"({"pushType":"36"})") << true;
    QTest::newRow("module only") << customData(R"({"moduleId":"88"})") << true;
    // Being empty is no reason to drop an element of another kind.
    QTest::newRow("text element") << R"({"elem_type":0,"text_elem_content":""})" << true;
}

void tst_ImJsonReader::customElementsWithoutPayloadAreDropped()
{
    QFETCH(QString, elem);
    QFETCH(bool, kept);

    Json::Value msg;
    // Appending to a member that does not exist yet makes jsoncpp create it as an array, so the
    // message needs no setup.
    msg["message_elem_array"].append(json(elem.toUtf8().constData()));
    QCOMPARE(ImJsonReader::readMsgC2CMsg(msg).message_elem_array.size(), kept ? 1 : 0);
}

// The kind decides which fields are read: the text content on the sound element is ignored. The
// element of kind 6 brings no fields but keeps its place, so the positions match those in the
// JSON.
void tst_ImJsonReader::elementKinds()
{
    const MsgC2CMsg msg = ImJsonReader::readMsgC2CMsg(json(R"({"message_elem_array":[
        {"elem_type":2,"sound_elem_file_size":2048,"sound_elem_file_time":3,"text_elem_content":"ignored"},
        {"elem_type":3,"custom_elem_desc":"订单","custom_elem_data":"{\"pushType\":\"56\",\"moduleId\":\"o-1\",\"content\":\"新订单\"}"},
        {"elem_type":6},
        {"elem_type":4,"file_elem_file_name":"起诉状.docx","file_elem_file_size":1024}
    ]})"));
    QCOMPARE(msg.message_elem_array.size(), 4);
    // The size of a sound is kept as text, while the size of a file further down is a number.
    QCOMPARE(msg.message_elem_array[0].sound.sound_elem_file_size, QStringLiteral("2048"));
    QCOMPARE(msg.message_elem_array[0].sound.sound_elem_file_time, 3);
    QCOMPARE(msg.message_elem_array[0].text_elem_content, QString());
    QCOMPARE(msg.message_elem_array[1].custom.custom_elem_desc, QStringLiteral("订单"));
    QCOMPARE(msg.message_elem_array[1].custom.data.pushType, QStringLiteral("56"));
    QCOMPARE(msg.message_elem_array[1].custom.data.moduleId, QStringLiteral("o-1"));
    QCOMPARE(msg.message_elem_array[1].custom.data.content, QStringLiteral("新订单"));
    QCOMPARE(msg.message_elem_array[2].elem_type, 6);
    QCOMPARE(msg.message_elem_array[3].file.file_elem_file_name, QStringLiteral("起诉状.docx"));
    QCOMPARE(msg.message_elem_array[3].file.file_elem_file_size, 1024);
}

// The reader composes the sentences shown to the user, so the tests compare whole texts.
void tst_ImJsonReader::groupTipAndReportTexts()
{
    // Three changes give two texts: flag 1 reports the new group name, the unknown flag 9 gets a
    // general text, and flag 0 adds nothing.
    const GroupTipsElemInfo changed = ImJsonReader::readGroupTipsElemInfo(json(R"({
        "group_tips_elem_tip_type":6, "group_tips_elem_group_name":"案件组",
        "group_tips_elem_op_user_info":{"user_profile_nick_name":"王律师"},
        "group_tips_elem_group_change_info_array":[
            {"group_tips_group_change_info_flag":1},{"group_tips_group_change_info_flag":9},
            {"group_tips_group_change_info_flag":0}]})"));
    QCOMPARE(changed.texts,
             QStringList({QStringLiteral("王律师修改群名为: 案件组"), QStringLiteral("未知的修改")}));

    // Two changed users give two sentences. No acting user is given, so the word for administrator
    // takes the place of the nickname.
    const GroupTipsElemInfo joined = ImJsonReader::readGroupTipsElemInfo(json(R"({
        "group_tips_elem_tip_type":3,
        "group_tips_elem_changed_user_info_array":[{"user_profile_nick_name":"甲"},{"user_profile_nick_name":"乙"}]})"));
    QCOMPARE(joined.texts,
             QStringList({QStringLiteral("管理员 将 甲 踢出群聊"), QStringLiteral("管理员 将 乙 踢出群聊")}));

    // Tip type 4 yields no text even though a changed user is listed.
    QVERIFY(ImJsonReader::readGroupTipsElemInfo(json(R"({"group_tips_elem_tip_type":4,
        "group_tips_elem_changed_user_info_array":[{"user_profile_nick_name":"甲"}]})"))
                .texts.isEmpty());

    const MsgElemInfo report = ImJsonReader::readMsgElemInfo(
        json(R"({"elem_type":8,"group_report_elem_report_type":5,"group_report_elem_group_name":"案件组"})"));
    QCOMPARE(report.groupReport.text, QStringLiteral("案件组 被解散"));
}

// A failed parse must leave the caller's value as it was. The 42 put in here is looked for again
// after the last failure; a null pointer is allowed and simply fails.
void tst_ImJsonReader::unparsableText()
{
    Json::Value root(42);
    QVERIFY(!ImJsonReader::parse(nullptr, root));
    QVERIFY(!ImJsonReader::parse("", root));
    QVERIFY(!ImJsonReader::parse("[{\"conv_id\":", root));
    // The brackets balance, so it is the depth of 5000 levels alone that makes this fail. jsoncpp
    // reports excessive depth by an exception, which must not get out of parse().
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    QVERIFY(!ImJsonReader::parse(deep.c_str(), root));
    QCOMPARE(root.asInt(), 42);
}

void tst_ImJsonReader::groupInformationAndFriendRecords()
{
    // A failed query has no info object. The code still arrives, turned from a number into text,
    // and the group fields stay empty.
    const auto gone = ImJsonReader::readGroupsInfoResult(
        json(R"({"get_groups_info_result_code":10010,"get_groups_info_result_desc":"gone"})"));
    QCOMPARE(gone.get_groups_info_result_code, QStringLiteral("10010"));
    QCOMPARE(gone.group_detial_info_group_id, QString());

    // Group details are read from the nested info object. The name placed beside it is a decoy:
    // were it used, the comparison of the group name below would fail.
    const auto group = ImJsonReader::readGroupsInfoResult(json(R"({"get_groups_info_result_code":0,
        "group_detial_info_group_name":"outside the info object",
        "get_groups_info_result_info":{"group_detial_info_group_id":"@TGS#1","group_detial_info_group_type":1,
          "group_detial_info_group_name":"案件群","group_detial_info_online_member_num":3,
          "group_detial_info_owener_identifier":"lawyer01"}})"));
    QCOMPARE(group.get_groups_info_result_code, QStringLiteral("0"));
    QCOMPARE(group.group_detial_info_group_id, QStringLiteral("@TGS#1"));
    QCOMPARE(group.group_detial_info_group_name, QStringLiteral("案件群"));
    QCOMPARE(group.group_detial_info_online_member_num, 3u);
    QCOMPARE(group.group_detial_info_owener_identifier, QStringLiteral("lawyer01"));

    const auto answer = ImJsonReader::readFriendResult(
        json(R"({"friend_result_code":30614,"friend_result_desc":"no","friend_result_identifier":"李"})"));
    QCOMPARE(answer.friend_result_code, 30614);
    QCOMPARE(answer.friend_result_identifier, QStringLiteral("李"));

    // The id is 2^64 - 1, which would be lost on the way through a signed integer or a double. The
    // self flag comes as the number 1 and must read as true.
    const auto revoke = ImJsonReader::readRevokeInfo(json(R"({"message_locator_conv_id":"p",
        "message_locator_conv_type":1,"message_locator_is_revoked":true,"message_locator_unique_id":18446744073709551615,
        "message_locator_seq":7,"message_locator_is_self":1})"));
    QCOMPARE(revoke.message_locator_conv_id, QStringLiteral("p"));
    QVERIFY(revoke.message_locator_is_revoked);
    QVERIFY(revoke.message_locator_is_self);
    QCOMPARE(revoke.message_locator_unique_id, std::numeric_limits<uint64_t>::max());
    QCOMPARE(revoke.message_locator_seq, uint64_t(7));
}

// One array serves several readers, since a reader picks out the fields it knows. The entry 5 is
// not an object but still yields a default record, so list positions equal array positions: "b" is
// at index 2.
void tst_ImJsonReader::arrayReaders()
{
    const Json::Value array = json(R"([{"message_conv_id":"a","user_profile_identifier":"u1",
        "friend_add_pendency_identifier":"f1","get_groups_info_result_code":0}, 5, {"message_conv_id":"b"}])");
    const auto msgs = ImJsonReader::readMsgC2CMsgList(array);
    QCOMPARE(msgs.size(), 3);
    QCOMPARE(msgs[0].message_conv_id, QStringLiteral("a"));
    QCOMPARE(msgs[2].message_conv_id, QStringLiteral("b"));
    QCOMPARE(ImJsonReader::readMsgUserProfileList(array).first().user_profile_identifier,
             QStringLiteral("u1"));
    QCOMPARE(ImJsonReader::readFriendAddPendencyList(array).first().friend_add_pendency_identifier,
             QStringLiteral("f1"));
    QCOMPARE(ImJsonReader::readGroupsInfoResultList(array).size(), 3);
    QCOMPARE(ImJsonReader::readRevokeInfoList(array).size(), 3);

    // A value that is not an array gives an empty list, not a list of one; the same holds for
    // null.
    const Json::Value object = json(R"({"message_conv_id":"a"})");
    QVERIFY(ImJsonReader::readMsgC2CMsgList(object).isEmpty());
    QVERIFY(ImJsonReader::readMsgUserProfileList(object).isEmpty());
    QVERIFY(ImJsonReader::readGroupsInfoResultList(Json::Value()).isEmpty());
}

// A QCoreApplication is enough here, as nothing in these tests needs a display.
QTEST_GUILESS_MAIN(tst_ImJsonReader)
#include "tst_ImJsonReader.moc"
