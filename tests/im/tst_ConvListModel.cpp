#include "FakeService.h"
#include "common/Constants.h"
#include "common/UiUtils.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/ConvListView.h"
#include "im/net/msgTaskGlobal.h"
#include "tests/support/TestEnv.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using ImServerDefine::ConvInfo;
using ImServerDefine::MsgElemInfo;

namespace {

MsgElemInfo elem(int kind, const QString &text = QString())
{
    MsgElemInfo e;
    e.elem_type = kind;
    e.text_elem_content = text;
    return e;
}

ConvInfo conv(const QString &id, int type = 1, const QVector<MsgElemInfo> &elems = {elem(0, "hi")},
              uint64_t unread = 0)
{
    ConvInfo c;
    c.conv_id = id;
    c.conv_type = uint32_t(type);
    c.conv_name = id + QStringLiteral(" name");
    c.conv_unread_num = unread;
    c.conv_is_has_lastmsg = true;
    c.conv_last_msg.message_elem_array = elems;
    c.conv_last_msg.message_status = 2;
    c.conv_last_msg.message_conv_id = id;
    c.conv_last_msg.message_conv_type = uint32_t(type);
    c.conv_last_msg.message_client_time = uint64_t(QDateTime::currentSecsSinceEpoch());
    return c;
}

QStringList ids(const ConvListModel &model)
{
    QStringList list;
    for (int i = 0; i < model.rowCount(); ++i)
        list << model.itemAt(i).convId;
    return list;
}

// What a view knows of the rows: the ids it read at the start, kept up to
// date only through the model's notifications.
class RowMirror final
{
public:
    explicit RowMirror(ConvListModel *model) : m_model(model), m_ids(ids(*model))
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [this](const QModelIndex &top, const QModelIndex &bottom) {
                             for (int row = top.row(); row <= bottom.row(); ++row)
                                 m_ids[row] = m_model->itemAt(row).convId;
                         });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, model,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int to) {
                             m_ids.move(first, to > first ? to - 1 : to);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                         [this](const QModelIndex &, int first, int) {
                             m_ids.insert(first, m_model->itemAt(first).convId);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                         [this](const QModelIndex &, int first, int) { m_ids.removeAt(first); });
    }
    QStringList rows() const { return m_ids; }

private:
    ConvListModel *m_model;
    QStringList m_ids;
};

QByteArray pngBytes()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_ConvListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void makeRowTexts_data();
    void makeRowTexts();
    void makeRowTimes();
    void listSkipsSystemAndEmptyIds();
    void updateConvInsertsOrIgnores();
    void updateConvKeepsNameAndPicture();
    void groupReportsThatEndAGroup_data();
    void groupReportsThatEndAGroup();
    void groupInfosRemoveRenameAndFetch();
    void unreadAndCurrent();
    void raiseExisting();
    void viewsLearnEveryMove_data();
    void viewsLearnEveryMove();
    void listViewDrawsAMovedConversation();
    void receiveOptionIcon();
    void hubIsOne();

private:
    ConvListModel *newModel();

    std::unique_ptr<ConvListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_ConvListModel::initTestCase()
{
    // As in the program, the network stack is set up on this thread before
    // any picture is fetched on a worker thread.
    QNetworkAccessManager manager;
    Q_UNUSED(manager)
}

void tst_ConvListModel::init()
{
    QFile::remove(ConvListModel::headImagePath(QStringLiteral("@TGS#g1")));
}

void tst_ConvListModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
}

ConvListModel *tst_ConvListModel::newModel()
{
    m_model = std::make_unique<ConvListModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    return m_model.get();
}

void tst_ConvListModel::makeRowTexts_data()
{
    QTest::addColumn<ConvInfo>("record");
    QTest::addColumn<QString>("lastMsg");
    QTest::addColumn<QString>("name");

    ConvInfo own = conv("a");
    own.conv_last_msg.message_status = 6;
    own.conv_last_msg.message_is_from_self = true;
    QTest::newRow("own revoked") << own << QStringLiteral("你撤回了一条消息") << "a name";
    ConvInfo peer = own;
    peer.conv_last_msg.message_is_from_self = false;
    peer.conv_last_msg.message_sender_profile.user_profile_nick_name = QStringLiteral("张三");
    QTest::newRow("peer revoked") << peer << QStringLiteral("张三撤回了一条消息") << "a name";
    peer.conv_last_msg.message_sender_profile.user_profile_nick_name.clear();
    QTest::newRow("revoked, no nick") << peer << QStringLiteral("撤回了一条消息") << "a name";
    QTest::newRow("image then text") << conv("a", 1, {elem(1), elem(0, "好的")}) << QStringLiteral("好的")
                                     << "a name";
    QTest::newRow("text then image") << conv("a", 1, {elem(0, "好的"), elem(1)}) << QStringLiteral("图片")
                                     << "a name";
    QTest::newRow("sound") << conv("a", 1, {elem(2)}) << QStringLiteral("语音") << "a name";
    QTest::newRow("file") << conv("a", 1, {elem(4)}) << QStringLiteral("文件") << "a name";
    QTest::newRow("video") << conv("a", 1, {elem(9)}) << QStringLiteral("视频") << "a name";
    MsgElemInfo custom = elem(3);
    custom.custom.custom_elem_desc = QStringLiteral("案件动态");
    QTest::newRow("custom") << conv("a", 1, {custom}) << QStringLiteral("案件动态") << "a name";
    MsgElemInfo tips = elem(5);
    tips.groupTips.group_tips_elem_group_name = QStringLiteral("买卖合同纠纷");
    QTest::newRow("group tips") << conv("g", 2, {tips}) << QStringLiteral("群组系统消息")
                                << QStringLiteral("买卖合同纠纷");
    QTest::newRow("group report") << conv("g", 2, {elem(8)}) << QStringLiteral("群组系统消息") << "g name";
    QTest::newRow("other kind") << conv("a", 1, {elem(7)}) << QString() << "a name";
    QTest::newRow("no elements") << conv("a", 1, {}) << QString() << "a name";
}

void tst_ConvListModel::makeRowTexts()
{
    QFETCH(ConvInfo, record);
    QFETCH(QString, lastMsg);
    QFETCH(QString, name);
    const ConvModelInfo row = ConvListModel::makeRow(record);
    QCOMPARE(row.lastMsg, lastMsg);
    QCOMPARE(row.name, name);
    QCOMPARE(row.convId, record.conv_id);
    QCOMPARE(row.timeText.isEmpty(),
             record.conv_last_msg.message_elem_array.isEmpty() && record.conv_last_msg.message_status != 6);
}

void tst_ConvListModel::makeRowTimes()
{
    ConvInfo today = conv("a");
    today.conv_last_msg.message_client_time =
        uint64_t(QDateTime(QDate::currentDate(), QTime(9, 5)).toSecsSinceEpoch());
    QCOMPARE(ConvListModel::makeRow(today).timeText, QStringLiteral("09:05"));
    const QDate march3(QDate::currentDate().year() - 1, 3, 3);
    today.conv_last_msg.message_client_time = uint64_t(QDateTime(march3, QTime(23, 59)).toSecsSinceEpoch());
    QCOMPARE(ConvListModel::makeRow(today).timeText, QStringLiteral("03-03"));
    today.conv_last_msg.message_client_time =
        uint64_t(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59)).toSecsSinceEpoch());
    QCOMPARE(ConvListModel::makeRow(today).timeText, QDate::currentDate().addDays(-1).toString("MM-dd"));
}

void tst_ConvListModel::listSkipsSystemAndEmptyIds()
{
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("a"), conv("admin", 3), conv(QString()), conv("@TGS#g1", 2)});
    QCOMPARE(ids(*model), QStringList({"a", "@TGS#g1"}));
    model->prependConv(conv("z"));
    QCOMPARE(ids(*model), QStringList({"z", "a", "@TGS#g1"}));
    model->removeConv("a");
    model->removeConv("nobody");
    QCOMPARE(ids(*model), QStringList({"z", "@TGS#g1"}));
    QVERIFY(model->contains("z"));
    QCOMPARE(model->nameOfConv("nobody"), QString());
    QCOMPARE(model->itemAt(9).convId, QString());
    QCOMPARE(model->convInfoAt(-1).conv_id, QString());
    model->clear();
    QCOMPARE(model->rowCount(), 0);
}

void tst_ConvListModel::updateConvInsertsOrIgnores()
{
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("a"), conv("b"), conv("c")});
    model->updateConv(conv("new"), false, 5);
    QCOMPARE(ids(*model), QStringList({"a", "b", "c"}));
    model->updateConv(conv("new"), false, 0);
    QCOMPARE(ids(*model), QStringList({"new", "a", "b", "c"}));
    model->updateConv(conv("admin", 3), true, 0);
    QCOMPARE(model->rowCount(), 4);

    // Moves go to the target of the shortened list.
    model->updateConv(conv("c"), true, 0);
    QCOMPARE(ids(*model), QStringList({"c", "new", "a", "b"}));
    model->updateConv(conv("new"), true, 3);
    QCOMPARE(ids(*model), QStringList({"c", "a", "b", "new"}));
    model->updateConv(conv("a", 1, {elem(0, "moved not")}), false, 0);
    QCOMPARE(ids(*model), QStringList({"c", "a", "b", "new"}));
    QCOMPARE(model->itemAt(1).lastMsg, QStringLiteral("moved not"));
}

void tst_ConvListModel::updateConvKeepsNameAndPicture()
{
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("a"), conv("b")});
    model->renameConv(QStringLiteral("李思涵"), "b");
    model->setMsgFlag("b", QStringLiteral("Discard"));
    model->setCurrentConv("b");
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    ConvInfo fresh = conv("b", 1, {elem(0, "新消息")}, 4);
    fresh.conv_name = QStringLiteral("lawyer_li");
    model->updateConv(fresh, true, 0);
    const ConvModelInfo row = model->itemAt(0);
    QCOMPARE(row.convId, QStringLiteral("b"));
    QCOMPARE(row.name, QStringLiteral("李思涵"));
    QCOMPARE(row.recvOpt, QStringLiteral("Discard"));
    QVERIFY(!row.recvOptIcon.isNull());
    QVERIFY(row.isCurrent);
    QCOMPARE(row.lastMsg, QStringLiteral("新消息"));
    QCOMPARE(row.unReadNum, 4);
    QCOMPARE(row.convInfo.conv_unread_num, uint64_t(4));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
}

void tst_ConvListModel::groupReportsThatEndAGroup_data()
{
    QTest::addColumn<int>("reportType");
    QTest::addColumn<bool>("applied");
    QTest::newRow("removed") << 4 << false;
    QTest::newRow("dissolved") << 5 << false;
    QTest::newRow("left") << 8 << false;
    QTest::newRow("other report") << 9 << true;
}

void tst_ConvListModel::groupReportsThatEndAGroup()
{
    QFETCH(int, reportType);
    QFETCH(bool, applied);
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("@TGS#g1", 2)});
    MsgElemInfo report = elem(8);
    report.groupReport.group_report_elem_report_type = uint32_t(reportType);
    ConvInfo update = conv("@TGS#g1", 2, {report}, 1);
    update.conv_last_msg.message_conv_type = 3;
    model->updateConv(update, true, 0);
    QCOMPARE(model->itemAt(0).unReadNum, applied ? 1 : 0);
}

void tst_ConvListModel::groupInfosRemoveRenameAndFetch()
{
    FakeService service;
    QVERIFY(service.start());
    FakeService::Reply picture = FakeService::Reply::text(pngBytes());
    picture.contentType = "image/png";
    service.onPath(QStringLiteral("/face/g1.png"), picture);
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("a"), conv("@TGS#g1", 2), conv("@TGS#gone", 2)});

    ImServerDefine::GroupsInfoResult gone;
    gone.group_detial_info_group_id = QStringLiteral("@TGS#gone");
    gone.get_groups_info_result_code = QStringLiteral("10010");
    ImServerDefine::GroupsInfoResult named;
    named.group_detial_info_group_id = QStringLiteral("@TGS#g1");
    named.get_groups_info_result_code = QStringLiteral("0");
    named.group_detial_info_group_name = QStringLiteral("买卖合同纠纷");
    named.group_detial_info_face_url = service.baseUrl() + QStringLiteral("/face/g1.png");
    model->updateGroupInfos({gone, gone, named});
    QCOMPARE(ids(*model), QStringList({"a", "@TGS#g1"}));
    QCOMPARE(model->nameAt(1), QStringLiteral("买卖合同纠纷"));
    const QString headPath = cacheDir(DIR_HEAD_IMAGE) + QStringLiteral("@TGS#g1.png");
    QCOMPARE(model->itemAt(1).headPath, headPath);
    QTRY_VERIFY(!model->itemAt(1).headPixmap.isNull());
    QVERIFY(QFile::exists(headPath));

    // A peer-chosen id never leads outside the folder; other schemes are never fetched.
    QCOMPARE(ConvListModel::headImagePath(QStringLiteral("../../x")), cacheDir(DIR_HEAD_IMAGE) + "x.png");
    ImServerDefine::MsgUserProfile profile;
    profile.user_profile_identifier = QStringLiteral("a");
    profile.user_profile_nick_name = QStringLiteral("张明远");
    profile.user_profile_face_url = QStringLiteral("file:///etc/passwd");
    model->applyUserProfiles({profile});
    QCOMPARE(model->nameAt(0), QStringLiteral("张明远"));
    TestEnv::settle();
    QVERIFY(!QFile::exists(ConvListModel::headImagePath(QStringLiteral("a"))));
}

void tst_ConvListModel::unreadAndCurrent()
{
    ConvListModel *model = newModel();
    model->fillFromConvList(
        {conv("a", 1, {elem(0)}, 3), conv("b", 1, {elem(0)}, 0), conv("c", 1, {elem(0)}, 120)});
    QCOMPARE(model->unreadTotal(), 123);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    model->setUnread(1, 5);
    model->setUnread(7, 5);
    QCOMPARE(model->unreadAt(1), 5);
    QCOMPARE(model->unreadTotal(), 128);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model->hasCurrent());
    model->setCurrentRow(2);
    QVERIFY(model->hasCurrent());
    QCOMPARE(model->currentItem().convId, QStringLiteral("c"));
    model->setCurrentConv("a");
    QCOMPARE(model->currentItem().convId, QStringLiteral("a"));
    QVERIFY(!model->itemAt(2).isCurrent);
}

void tst_ConvListModel::raiseExisting()
{
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("r0"), conv("r1"), conv("r2"), conv("r3"), conv("r4")});
    QSignalSpy clicked(model, &ConvListModel::SigItemClicked);
    QCOMPARE(model->raiseExisting("r4"), false);
    QCOMPARE(ids(*model), QStringList({"r4", "r0", "r1", "r2", "r3"}));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 0);
    QCOMPARE(model->raiseExisting("nobody"), true);
    QCOMPARE(clicked.count(), 1);
    model->moveConvToTop("r2");
    QCOMPARE(ids(*model), QStringList({"r2", "r4", "r0", "r1", "r3"}));
}

void tst_ConvListModel::viewsLearnEveryMove_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("message moves a conversation up")
        << "update"
        << "r3" << 0 << QStringList({"r3", "r0", "r1", "r2", "r4"});
    QTest::newRow("message moves a conversation down")
        << "update"
        << "r1" << 3 << QStringList({"r0", "r2", "r3", "r1", "r4"});
    QTest::newRow("message for a new conversation")
        << "update"
        << "n" << 2 << QStringList({"n", "r0", "r1", "r2", "r3", "r4"});
    QTest::newRow("raised") << "raise"
                            << "r4" << 0 << QStringList({"r4", "r0", "r1", "r2", "r3"});
    QTest::newRow("moved to the top") << "top"
                                      << "r2" << 0 << QStringList({"r2", "r0", "r1", "r3", "r4"});
    QTest::newRow("removed") << "remove"
                             << "r2" << 0 << QStringList({"r0", "r1", "r3", "r4"});
}

// A view learns of the rows only from notifications: after every change of
// order it must show the conversations in the model's order.
void tst_ConvListModel::viewsLearnEveryMove()
{
    QFETCH(QString, op);
    QFETCH(QString, id);
    QFETCH(int, target);
    QFETCH(QStringList, order);
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("r0"), conv("r1"), conv("r2"), conv("r3"), conv("r4")});
    RowMirror view(model);
    if (op == QLatin1String("update"))
        model->updateConv(conv(id), true, target);
    else if (op == QLatin1String("raise"))
        model->raiseExisting(id);
    else if (op == QLatin1String("top"))
        model->moveConvToTop(id);
    else
        model->removeConv(id);
    QCOMPARE(ids(*model), order);
    QCOMPARE(view.rows(), order);
}

// A conversation list's view as the pages set theirs up, shown; it keeps
// what of its rows was painted.
struct ShownConvList : QObject
{
    explicit ShownConvList(ConvListModel *model)
    {
        view.setModel(model);
        view.setItemDelegate(&delegate);
        view.resize(300, 400);
        view.viewport()->installEventFilter(this);
        view.show();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

    ConvListDelegate delegate;
    ConvListView view;
    QRegion painted;
};

// The conversation view skips QListView's own relayout on a change of rows:
// a conversation moved up from far below is drawn in its new place at once,
// every row it passed one lower, as a view made afresh draws them.
void tst_ConvListModel::listViewDrawsAMovedConversation()
{
    ConvListModel *model = newModel();
    QVector<ConvInfo> convs;
    for (int i = 0; i < 200; ++i)
        convs << conv(QStringLiteral("r%1").arg(i));
    model->fillFromConvList(convs);

    ShownConvList list(model);
    QVERIFY(QTest::qWaitForWindowExposed(&list.view, TestEnv::waitMs));
    QTRY_VERIFY(!list.painted.isEmpty());
    list.painted = QRegion();

    model->updateConv(conv(QStringLiteral("r150"), 1, {elem(0, QStringLiteral("新消息"))}), true, 0);
    // Every row on screen moved: the whole viewport is drawn again.
    const QRegion shown(list.view.viewport()->rect());
    QTRY_COMPARE(list.painted.intersected(shown), shown);
    QCOMPARE(list.view.indexAt(QPoint(10, 5)).row(), 0);

    ConvListModel fresh;
    QVector<ConvInfo> order;
    for (int i = 0; i < model->rowCount(); ++i)
        order << model->convInfoAt(i);
    fresh.fillFromConvList(order);
    ShownConvList afresh(&fresh);
    QVERIFY(QTest::qWaitForWindowExposed(&afresh.view, TestEnv::waitMs));
    QCOMPARE(list.view.viewport()->grab().toImage(), afresh.view.viewport()->grab().toImage());
}

void tst_ConvListModel::receiveOptionIcon()
{
    ConvListModel *model = newModel();
    model->fillFromConvList({conv("a")});
    model->setMsgFlag("a", QStringLiteral("Discard"));
    const QImage discard = model->itemAt(0).recvOptIcon.toImage();
    QCOMPARE(discard.size(), QSize(15, 15));
    model->setMsgFlag("a", QStringLiteral("AcceptAndNotify"));
    QCOMPARE(model->itemAt(0).recvOpt, QStringLiteral("AcceptAndNotify"));
    QCOMPARE(model->itemAt(0).recvOptIcon.toImage(), discard);
    model->setMsgFlag("a", QStringLiteral("AcceptNotNotify"));
    QVERIFY(model->itemAt(0).recvOptIcon.toImage() != discard);
}

void tst_ConvListModel::hubIsOne()
{
    QCOMPARE(msgTaskGlobal::instance(), msgTaskGlobal::instance());
    QSignalSpy renamed(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupName);
    emit msgTaskGlobal::instance()->sigUpdateGroupName(QStringLiteral("新名"), QStringLiteral("@TGS#g1"));
    QCOMPARE(renamed.count(), 1);
}

QTEST_MAIN(tst_ConvListModel)
#include "tst_ConvListModel.moc"
