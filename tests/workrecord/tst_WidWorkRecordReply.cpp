#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAtPerson.h"
#include "contacts/WigAtPerson.h"
#include "im/QMsgTextEdit.h"
#include "im/WigCommonReplyItem.h"
#include "network/net/UserNet.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/WigworRecordReplyItem.h"

#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QtMath>

// The reply page against the fake service: a record with its replies in two
// levels, and replies to the record and to a reply.
class tst_WidWorkRecordReply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void twoLevels();
    void replyToTheRecord();
    void replyToAReply();
    void refusedConnectionAddsNothing();
    void replyShownAsTyped_data();
    void replyShownAsTyped();
    void longReplyShownWhole_data();
    void longReplyShownWhole();
    void aShownReplyKeepsNoStepsToUndo();
    void longNamesKeepThePageInView();

private:
    QVector<FakeService::Request> replies() const
    {
        return m_service.requestsFor("lawCaseRecordController", "addCaseRecordReplay");
    }
    void open(WidWorkRecordReply &page, const QString &lawCaseId = "c1");

    FakeService m_service;
    TestEnv::Sandbox m_sandbox;
};

namespace {

const QByteArray kRecord =
    R"({"bean":{"id":"wr1","lawCaseId":"c1","lawyerName":"张明远","content":"起草起诉状","startTime":"2026-12-14 09:30",)"
    R"("hours":0,"minutes":30,"replayList":[)"
    R"({"lawCaseRecordReplayId":"A","content":"甲","replayUserName":"李思涵","toUserName":"李思涵,王浩然"},)"
    R"({"lawCaseRecordReplayId":"B","replayId":"A","content":"乙"},)"
    R"({"lawCaseRecordReplayId":"C","replayId":"B","content":"丙"},)"
    R"({"lawCaseRecordReplayId":"D","replayId":"X","content":"丁"}]}})";

// The item of the page's reply row, made and kept on its row.
WigworRecordReplyItem *rowItem(WidWorkRecordReply &page, int row)
{
    return qobject_cast<WigworRecordReplyItem *>(page.replyList()->rowWidget(row));
}

QStringList shownIds(const WidWorkRecordReply &page)
{
    QStringList ids;
    for (const WorkRecordReplyRow &row : page.rows())
        ids << (row.isAnswer() ? row.parentReplyId + QLatin1Char('>') : QString()) +
                   row.reply.lawCaseRecordReplayId;
    return ids;
}

template <typename T> T *child(QWidget *parent, const char *name)
{
    for (T *widget : parent->findChildren<T *>(QLatin1String(name))) {
        if (widget->window() == parent->window())
            return widget;
    }
    return nullptr;
}

// Types text into the composer (through the input method, as Chinese text
// comes) and presses its send button, as the user does.
void sendReply(WigCommonReplyItem *composer, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(composer->editor(), &typed);
    composer->findChild<QPushButton *>(QStringLiteral("pushButton_record"))->click();
}

} // namespace

void tst_WidWorkRecordReply::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    user.realname = "张明远";
    Global::instance()->setUserInfo(user);
}

void tst_WidWorkRecordReply::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    m_service.onAction("teamOrgGroupController", "getTeamGroupList", FakeService::Reply::json("[]"));
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo", FakeService::Reply::json(kRecord));
    m_service.onAction("lawCaseRecordController", "getUserList",
                       FakeService::Reply::json(R"([{"allUserId":"u1002","realname":"李思涵"},)"
                                                R"({"allUserId":"u1003","realname":"王浩然"}])"));
    TipProbe::clearTip();
}

void tst_WidWorkRecordReply::cleanupTestCase()
{
    m_service.stop();
}

void tst_WidWorkRecordReply::open(WidWorkRecordReply &page, const QString &lawCaseId)
{
    page.loadWorkRecord("wr1", lawCaseId);
    page.show();
    QTRY_COMPARE(page.record().id, QString("wr1"));
}

void tst_WidWorkRecordReply::twoLevels()
{
    WidWorkRecordReply page(nullptr);
    open(page);
    QStringList asked;
    for (const FakeService::Request &request : m_service.requests()) {
        if (request.urlId() == "lawCaseRecordController")
            asked << request.actId();
    }
    // Both go out at once; they may arrive in either order.
    asked.sort();
    QCOMPARE(asked, (QStringList{"getLawCaseRecordInfo", "getUserList"}));
    QVERIFY(!child<QLabel>(&page, "label_durationHours")->isVisible());
    QCOMPARE(child<QLabel>(&page, "label_durationMin")->text(), QString("30分钟"));
    QCOMPARE(child<QLabel>(&page, "label_recordMsg")->text(), QString("起草起诉状"));

    // Each answer under its reply; answers to answers and to missing
    // replies are not shown.
    QCOMPARE(shownIds(page), (QStringList{"A", "A>B"}));
    QCOMPARE(page.rows().first().reply.lawCaseRecordId, QString("wr1"));
    WigworRecordReplyItem *top = rowItem(page, 0);
    WigworRecordReplyItem *answer = rowItem(page, 1);
    QVERIFY(!answer->canBeAnswered());
    QVERIFY(top->canBeAnswered());
    // An answer is indented under its reply.
    QVERIFY(answer->messageBox()->mapTo(answer, QPoint()).x() > top->messageBox()->mapTo(top, QPoint()).x());
    // Two "@" names follow the text.
    const QString shown = top->messageBox()->toPlainText();
    QVERIFY2(shown.startsWith("甲 "), qPrintable(shown));
    QCOMPARE(top->messageBox()->document()->toPlainText().count(QChar::ObjectReplacementCharacter), 2);
}

void tst_WidWorkRecordReply::replyToTheRecord()
{
    m_service.onAction("lawCaseRecordController", "addCaseRecordReplay",
                       FakeService::Reply::json(R"({"lawCaseRecordReplayId":"E","content":"收到"})"));
    WidWorkRecordReply page(nullptr);
    QSignalSpy updated(&page, &WidWorkRecordReply::signalUpdate);
    open(page);
    // Both colleagues named with the "@" button, then the text sent.
    WigCommonReplyItem *composer = page.composer();
    composer->findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
    DlgAtPerson *picker = composer->atPersonPicker();
    QTRY_COMPARE(picker->rows().size(), 2);
    QVERIFY(picker->isVisible());
    for (WigAtPerson *row : picker->rows())
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(200, 10));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(picker, &deactivate);
    QCOMPARE(composer->editor()->atPersonIds(), (QStringList{"u1002", "u1003"}));
    sendReply(composer, QStringLiteral("收到"));
    QTRY_COMPARE(page.rows().size(), 3);
    const FakeService::Request request = replies().first();
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "lawCaseRecordId", "lawCaseId", "allUserId", "replayId",
                          "content", "toUserId", "toUserId", "clientFlag"}));
    QCOMPARE(request.field("lawCaseRecordId"), QString("wr1"));
    QCOMPARE(request.field("lawCaseId"), QString("c1"));
    QCOMPARE(request.field("replayId"), QString());
    QCOMPARE(request.field("content"), QString("收到"));
    QCOMPARE(request.fields("toUserId"), (QStringList{"u1002", "u1003"}));
    QCOMPARE(shownIds(page), (QStringList{"A", "A>B", "E"}));
    QCOMPARE(page.rows().last().reply.lawCaseRecordId, QString("wr1"));
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first().first().toString(), QString("wr1"));

    // An answer without an id is a failure: nothing added, nothing told.
    m_service.onAction("lawCaseRecordController", "addCaseRecordReplay", FakeService::Reply::json("{}"));
    sendReply(page.composer(), QStringLiteral("再说"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加回复失败"));
    QCOMPARE(page.rows().size(), 3);
    QCOMPARE(updated.size(), 1);
}

void tst_WidWorkRecordReply::replyToAReply()
{
    m_service.onAction(
        "lawCaseRecordController", "addCaseRecordReplay",
        FakeService::Reply::json(R"({"lawCaseRecordReplayId":"F","replayId":"A","content":"好"})"));
    WidWorkRecordReply page(nullptr);
    QSignalSpy updated(&page, &WidWorkRecordReply::signalUpdate);
    open(page);
    WigworRecordReplyItem *row = rowItem(page, 0);
    RowWidgetView *list = page.replyList();
    QTRY_COMPARE(row->height(), list->rowHeightAt(0));
    const int closedHeight = row->height();
    // The composer is built when the row is first answered.
    QVERIFY(!row->composer());
    // A click on the reply icon opens the row's composer, and the row grows
    // by the composer's height.
    QTest::mouseClick(row->findChild<QLabel *>(QStringLiteral("label_hf")), Qt::LeftButton);
    QVERIFY(row->isComposerOpen());
    QTRY_COMPARE(row->height(), list->rowHeightAt(0));
    QVERIFY2(row->height() >= closedHeight + row->composer()->minimumSizeHint().height(),
             qPrintable(QStringLiteral("%1, then %2").arg(closedHeight).arg(row->height())));
    sendReply(row->composer(), QStringLiteral("好"));
    QVERIFY(!row->isComposerOpen());
    QCOMPARE(list->rowHeightAt(0), closedHeight);
    // The answer joins the end of the reply's answers.
    QTRY_COMPARE(shownIds(page), (QStringList{"A", "A>B", "A>F"}));
    QCOMPARE(replies().first().field("replayId"), QString("A"));
    QVERIFY(!rowItem(page, 2)->canBeAnswered());
    QCOMPARE(updated.size(), 1);
}

void tst_WidWorkRecordReply::refusedConnectionAddsNothing()
{
    FakeService gone;
    QVERIFY(gone.start());
    gone.onAction("lawCaseRecordController", "getLawCaseRecordInfo", FakeService::Reply::json(kRecord));
    gone.onAction("lawCaseRecordController", "getUserList", FakeService::Reply::json("[]"));
    TestEnv::useFakeService(gone);
    WidWorkRecordReply page(nullptr);
    TestEnv::useFakeService(m_service);
    open(page);
    gone.stop();
    sendReply(page.composer(), QStringLiteral("收到"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络错误"));
    QCOMPARE(page.rows().size(), 2);
}

void tst_WidWorkRecordReply::replyShownAsTyped_data()
{
    // "PICTURE" stands for the address of a picture on this machine.
    QTest::addColumn<QString>("content");
    QTest::newRow("bold and italics") << "<b>粗体</b>与<i>斜体</i>";
    QTest::newRow("table") << "<table><tr><td>甲</td><td>乙</td></tr></table>";
    QTest::newRow("local picture") << "<img src=\"PICTURE\">看图";
    QTest::newRow("link and entities") << "<a href=\"file:///etc/passwd\">点我</a> a &lt; b &amp;&amp; c";
    QTest::newRow("markup on a later line")
        << "第一行\n<p style=\"color:red\">第二行</p><img src=\"PICTURE\">";
}

void tst_WidWorkRecordReply::replyShownAsTyped()
{
    QFETCH(QString, content);
    const QString picturePath = m_sandbox.root() + QStringLiteral("/secret.png");
    QImage secret(8, 8, QImage::Format_RGB32);
    secret.fill(Qt::red);
    QVERIFY(secret.save(picturePath, "PNG"));
    const QString pictureUrl = QUrl::fromLocalFile(picturePath).toString();
    content.replace(QLatin1String("PICTURE"), pictureUrl);
    const QJsonObject reply{{"lawCaseRecordReplayId", "A"},
                            {"content", content},
                            {"replayUserName", "李思涵"},
                            {"toUserName", "王浩然"}};
    const QJsonObject record{{"bean", QJsonObject{{"id", "wr1"},
                                                  {"lawCaseId", "c1"},
                                                  {"content", "起草起诉状"},
                                                  {"replayList", QJsonArray{reply}}}}};
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    WidWorkRecordReply page(nullptr);
    open(page);
    QCOMPARE(page.rows().size(), 1);
    QMsgTextEdit *box = rowItem(page, 0)->messageBox();
    // Drawn: whatever the text names would be read now.
    box->grab();

    // The text as typed, then the one "@" mark.
    QCOMPARE(box->msgText(), content + QLatin1Char(' '));
    QCOMPARE(box->toPlainText(), content + QLatin1Char(' ') + QChar(QChar::ObjectReplacementCharacter));
    QCOMPARE(box->atPersonIds(), QStringList());
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QVERIFY(!it.fragment().charFormat().isImageFormat());
            QVERIFY(!it.fragment().charFormat().isAnchor());
        }
    }
    // No picture was read: gone from the disk, it is not in the document's
    // store either.
    QVERIFY(QFile::remove(picturePath));
    QVERIFY(box->document()->resource(QTextDocument::ImageResource, QUrl(pictureUrl)).isNull());
}

// A reply row's box is filled anew every time the row is drawn or shown
// again: it keeps no steps to undo, which would grow at every paint.
void tst_WidWorkRecordReply::aShownReplyKeepsNoStepsToUndo()
{
    WidWorkRecordReply page(nullptr);
    open(page);
    RowWidgetView *list = page.replyList();
    QMsgTextEdit *box = rowItem(page, 0)->messageBox();
    for (int shown = 0; shown < 3; ++shown) {
        list->refreshRows();
        list->viewport()->grab();
    }
    QCOMPARE(box->toPlainText().left(2), QStringLiteral("甲 "));
    QCOMPARE(box->document()->availableUndoSteps(), 0);
}

QTEST_MAIN(tst_WidWorkRecordReply)
void tst_WidWorkRecordReply::longReplyShownWhole_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("a reply") << false;
    // Indented under its reply, an answer wraps at a narrower width.
    QTest::newRow("an answer") << true;
}

void tst_WidWorkRecordReply::longReplyShownWhole()
{
    QFETCH(bool, answer);
    // A reply of many lines with many "@" names, after a short one.
    QString names;
    for (int i = 0; i < 12; ++i)
        names += QStringLiteral("%1同事%2,").arg(i ? QStringLiteral("合伙人") : QString()).arg(i);
    names.chop(1);
    const QString text = QStringLiteral("关于证据目录的意见：").repeated(30);
    const QJsonObject shortReply{
        {"lawCaseRecordReplayId", "A"}, {"content", "好"}, {"replayUserName", "李思涵"}};
    QJsonObject longReply{{"lawCaseRecordReplayId", "B"},
                          {"content", text},
                          {"replayUserName", "王浩然"},
                          {"toUserName", names}};
    if (answer)
        longReply.insert("replayId", "A");
    const QJsonObject record{{"bean", QJsonObject{{"id", "wr1"},
                                                  {"lawCaseId", "c1"},
                                                  {"content", "起草起诉状"},
                                                  {"replayList", QJsonArray{shortReply, longReply}}}}};
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    WidWorkRecordReply page(nullptr);
    open(page);
    RowWidgetView *list = page.replyList();
    QCOMPARE(list->rowCount(), 2);

    // Every line of the reply and every name is in sight, with nothing to
    // scroll to; the short reply keeps the height of one line.
    QTRY_VERIFY(list->rowMeasured(1));
    WigworRecordReplyItem *row = rowItem(page, 1);
    QTRY_COMPARE(row->height(), list->rowHeightAt(1));
    QMsgTextEdit *box = row->messageBox();
    const int textHeight = qCeil(box->document()->size().height());
    QVERIFY2(box->viewport()->height() >= textHeight,
             qPrintable(QStringLiteral("%1 of %2 px shown").arg(box->viewport()->height()).arg(textHeight)));
    QCOMPARE(box->verticalScrollBar()->maximum(), 0);
    // Measured without a row laid out for each record, every row is as
    // high as its own widget lays itself out.
    for (const int shown : {0, 1}) {
        QWidget *own = rowItem(page, shown);
        QCOMPARE(list->rowHeightAt(shown), own->heightForWidth(own->width()));
    }
    QVERIFY2(list->rowHeightAt(0) * 3 < list->rowHeightAt(1),
             qPrintable(QStringLiteral("%1 and %2").arg(list->rowHeightAt(0)).arg(list->rowHeightAt(1))));
}

// Names as long as a user may give them, on the record and on a reply and
// its answer: each ends in an ellipsis with the whole name as its tip, and
// the page stays as wide as its view, with the composer, its buttons and
// each row's answer icon in sight.
void tst_WidWorkRecordReply::longNamesKeepThePageInView()
{
    const QString name =
        QStringLiteral("浙江省杭州市西湖区文三路某某科技股份有限公司法务部高级合伙人律师").repeated(2);
    const QJsonObject reply{{"lawCaseRecordReplayId", "A"}, {"content", "好"}, {"replayUserName", name}};
    const QJsonObject answer{
        {"lawCaseRecordReplayId", "B"}, {"replayId", "A"}, {"content", "收到"}, {"replayUserName", name}};
    const QJsonObject record{{"bean", QJsonObject{{"id", "wr1"},
                                                  {"lawCaseId", "c1"},
                                                  {"lawyerName", name},
                                                  {"content", "起草起诉状"},
                                                  {"startTime", "2026-12-14 09:30"},
                                                  {"hours", 1},
                                                  {"minutes", 30},
                                                  {"replayList", QJsonArray{reply, answer}}}}};
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    WidWorkRecordReply page(nullptr);
    open(page);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    RowWidgetView *list = page.replyList();
    QTRY_VERIFY(list->rowMeasured(1));

    auto *scroll = child<QScrollArea>(&page, "scrollArea");
    QWidget *view = scroll->viewport();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // Wholly inside the view, left to right.
    const auto inView = [view](QWidget *widget) {
        const QRect at(widget->mapTo(view->window(), QPoint()), widget->size());
        const QRect shown(view->mapTo(view->window(), QPoint()), view->size());
        return widget->isVisible() && at.left() >= shown.left() && at.right() <= shown.right();
    };
    QList<QWidget *> controls{page.composer()};
    for (QPushButton *button : page.composer()->findChildren<QPushButton *>())
        controls << button;
    QList<QLabel *> names{child<QLabel>(&page, "label_userName")};
    for (const int row : {0, 1}) {
        WigworRecordReplyItem *item = rowItem(page, row);
        QTRY_COMPARE(item->height(), list->rowHeightAt(row));
        controls << item->messageBox() << item->findChild<QLabel *>(QStringLiteral("label_recordReplyDate"));
        if (item->canBeAnswered())
            controls << item->findChild<QLabel *>(QStringLiteral("label_hf"));
        names << item->findChild<QLabel *>(QStringLiteral("label_userNameReply"));
    }
    for (QWidget *control : qAsConst(controls)) {
        if (control->isVisible())
            QVERIFY2(inView(control), qPrintable(control->objectName()));
    }
    for (QLabel *label : qAsConst(names)) {
        QVERIFY2(inView(label), qPrintable(label->objectName()));
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        QCOMPARE(label->toolTip(), name);
    }
}

#include "tst_WidWorkRecordReply.moc"
