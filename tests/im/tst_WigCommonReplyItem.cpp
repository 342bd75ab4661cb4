/*
 * Drives the reply composer through key events, button clicks and picker pop-ups, then checks the
 * text, marked person ids and files that leave it as signals. initTestCase starts the one service
 * and sets the one user that the tests share; the composers are built afresh inside the tests.
 * setAtPersons decides which of two pickers an "@" opens, and the picked ids stay in the editor
 * until pushButton_record sends them with the text. Modal dialogs block the click that opens them,
 * so the code that closes them has to be scheduled before that click.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "contacts/WigAtPerson.h"
#include "contacts/WigTeamLawer.h"
#include "im/EmotionWindow.h"
#include "im/QMsgTextEdit.h"
#include "im/WigCommonReplyItem.h"
#include "network/net/UserNet.h"
#include "platform/ScreenCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The reply composer: text, @ marks from either picker, emoji, files and
// screenshots, and what it hands its owner.
class tst_WigCommonReplyItem final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedAtAndPickedPersons();
    void cancelledPickKeepsTheAt();
    void emptyContentAndBase64_data();
    void emptyContentAndBase64();
    void emojiJoinsTheText();
    void pickingThroughThePeoplePicker();
    void filesAndScreenshots();
    void toolButtonsHide();

private:
    FakeService m_service;
    // filesAndScreenshots expects the captured picture to be saved below this sandbox's file
    // directory.
    TestEnv::Sandbox m_sandbox;
};

namespace {

Network::LawyerInfo person(const QString &id, const QString &name)
{
    Network::LawyerInfo info;
    info.allUserId = id;
    info.realname = name;
    return info;
}

// The tests pick by row number, so the order matters: row 0 is u1002, row 1 is u1003 and row 2 is
// u1004.
const QVector<Network::LawyerInfo> Candidates{person("u1002", "李思涵"), person("u1003", "王浩然"),
                                              person("u1004", "赵敏")};

// Types the "@" as a keyboard does: Shift and the key.
void typeAt(QWidget *editor)
{
    // The event goes straight to the editor with its text given, so the result does not depend on
    // a keyboard layout.
    QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_At, QStringLiteral("@"), Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_At, QStringLiteral("@"), Qt::ShiftModifier);
}

// Ticks the rows of the shown pop-up and leaves it, which hands the ticks on.
void pickInPopUp(DlgAtPerson *popUp, const QList<int> &rows)
{
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY(popUp->isVisible());
    // Row numbers must be below the row count, as at() accepts no others. An empty list ticks
    // nothing, which is how a cancelled pick is played.
    for (int row : rows)
        QTest::mouseClick(popUp->rows().at(row), Qt::LeftButton, {}, QPoint(200, 10));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the ticks have been handed on when this returns.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(popUp, &deactivate);
}

// A capture that has already put its picture on the clipboard.
class FakeCapture final : public ScreenCapture
{
public:
    explicit FakeCapture(int exitCode) : m_exitCode(exitCode) {}
    void start() override
    {
        // The picture is set before finished is emitted, so a receiver that reads the clipboard
        // finds it there. Other exit codes leave the clipboard alone.
        if (m_exitCode == 0)
            QApplication::clipboard()->setImage(QImage(8, 6, QImage::Format_RGB32));
        // The zero timer lets start() return before finished arrives, as with a real capture
        // program. Using this as context drops the call if the object is destroyed first.
        QTimer::singleShot(0, this, [this] { emit finished(m_exitCode); });
    }

private:
    int m_exitCode;
};

} // namespace

void tst_WigCommonReplyItem::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    // The screenshot test looks for this name in the path of the saved file.
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_WigCommonReplyItem::typedAtAndPickedPersons()
{
    WigCommonReplyItem composer(nullptr, false);
    // With false the "@" opens the small pop-up filled from this list;
    // pickingThroughThePeoplePicker passes true to get the other picker.
    composer.setAtPersons(false, Candidates);
    composer.show();
    QSignalSpy sent(&composer, &WigCommonReplyItem::signalContentReply);
    QTest::keyClicks(composer.editor(), QStringLiteral("abc"));
    typeAt(composer.editor());
    // The "@" stays in the text while the pop-up is open; only a pick takes it out again.
    QCOMPARE(composer.editor()->msgText(), QString("abc@"));
    QCOMPARE(composer.atPersonPicker()->rows().size(), 3);
    pickInPopUp(composer.atPersonPicker(), {0, 1});
    // The typed "@" gave way to the marks.
    QCOMPARE(composer.editor()->msgText(), QString("abc"));
    // The ids follow the order of the ticked rows.
    QCOMPARE(composer.editor()->atPersonIds(), (QStringList{"u1002", "u1003"}));

    composer.findChild<QPushButton *>(QStringLiteral("pushButton_record"))->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).toString(), QString("abc"));
    QCOMPARE(sent.first().at(1).toStringList(), (QStringList{"u1002", "u1003"}));
    // Sending empties text and marks, so the next part starts from a blank editor and its ids are
    // not mixed with these two.
    QVERIFY(composer.editor()->atPersonIds().isEmpty());
    QVERIFY(composer.editor()->msgText().isEmpty());

    // With the @ button and no typed "@" the text stays as it is.
    QTest::keyClicks(composer.editor(), QStringLiteral("x@y"));
    // keyClicks sent the "@" of "x@y" without Shift, unlike typeAt. The pick must then leave that
    // character alone, even though the text holds one.
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
    pickInPopUp(composer.atPersonPicker(), {2});
    QCOMPARE(composer.editor()->msgText(), QString("x@y"));
    QCOMPARE(composer.editor()->atPersonIds(), QStringList{"u1004"});
}

void tst_WigCommonReplyItem::cancelledPickKeepsTheAt()
{
    WigCommonReplyItem composer(nullptr, false);
    composer.setAtPersons(false, Candidates);
    composer.show();
    QTest::keyClicks(composer.editor(), QStringLiteral("abc"));
    typeAt(composer.editor());
    // No row is ticked, so the pop-up closes without a pick and the typed "@" becomes ordinary
    // text.
    pickInPopUp(composer.atPersonPicker(), {});
    QCOMPARE(composer.editor()->msgText(), QString("abc@"));
    QVERIFY(composer.editor()->atPersonIds().isEmpty());
    // A later pick from the button removes no character.
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
    // If the composer still remembered the "@" of the cancelled pick, this one would remove it and
    // leave "abc".
    pickInPopUp(composer.atPersonPicker(), {0});
    QCOMPARE(composer.editor()->msgText(), QString("abc@"));
    QCOMPARE(composer.editor()->atPersonIds(), QStringList{"u1002"});

    // The "@" is removed only where it was typed and only while it is there.
    composer.clear();
    QTest::keyClicks(composer.editor(), QStringLiteral("ab"));
    typeAt(composer.editor());
    // The editor holds "ab@" and the pop-up stays open during these edits. Three deletes from the
    // start remove all three characters, the "@" included, and "zz" takes their place.
    composer.editor()->moveCursor(QTextCursor::Start);
    QTest::keyClick(composer.editor(), Qt::Key_Delete);
    QTest::keyClick(composer.editor(), Qt::Key_Delete);
    QTest::keyClick(composer.editor(), Qt::Key_Delete);
    QTest::keyClicks(composer.editor(), QStringLiteral("zz"));
    composer.editor()->moveCursor(QTextCursor::End);
    // The cursor now stands at position 2, just where the "@" was typed. Removing a character
    // there without looking at it would turn "zz" into "z".
    pickInPopUp(composer.atPersonPicker(), {1});
    QCOMPARE(composer.editor()->msgText(), QString("zz"));
    QCOMPARE(composer.editor()->atPersonIds(), QStringList{"u1003"});
}

void tst_WigCommonReplyItem::emptyContentAndBase64_data()
{
    // An empty content column means that sending must be refused; other values are the exact
    // string expected in the signal.
    QTest::addColumn<bool>("base64");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withMark");
    QTest::addColumn<QString>("content");
    // A mark alone does not count as content.
    QTest::newRow("marks only") << false << QString() << true << QString();
    QTest::newRow("nothing") << true << QString() << false << QString();
    // The text is not trimmed, so two blanks are enough to be sent.
    QTest::newRow("blanks are sent") << false << QString("  ") << false << QString("  ");
    QTest::newRow("plain") << false << QString("回复内容") << true << QString("回复内容");
    // Base64 is taken over the UTF-8 bytes: four characters of three bytes make 12 bytes, hence 16
    // Base64 characters.
    QTest::newRow("base64") << true << QString("回复内容") << true
                            << QString::fromLatin1(QString("回复内容").toUtf8().toBase64());
}

void tst_WigCommonReplyItem::emptyContentAndBase64()
{
    QFETCH(bool, base64);
    QFETCH(QString, typed);
    QFETCH(bool, withMark);
    QFETCH(QString, content);
    WigCommonReplyItem composer(nullptr, base64);
    composer.show();
    QSignalSpy sent(&composer, &WigCommonReplyItem::signalContentReply);
    // Clears a tip left by an earlier row, so that the one read below can only come from this
    // click.
    TipProbe::clearTip();
    composer.editor()->insertPlainText(typed);
    // The slot is called directly, which adds the mark for u1002 without opening a picker.
    if (withMark)
        composer.slotAtPerson({Candidates.first()});
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_record"))->click();
    if (content.isEmpty()) {
        QCOMPARE(sent.size(), 0);
        QCOMPARE(TipProbe::lastTip(), QString("内容不能为空"));
        // The editor keeps what it held.
        QCOMPARE(composer.editor()->atPersonIds().size(), withMark ? 1 : 0);
        // Nothing was emitted, so reading sent.first() below would go past the end of an empty
        // list.
        return;
    }
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).toString(), content);
    QCOMPARE(sent.first().at(1).toStringList(), withMark ? QStringList{"u1002"} : QStringList());
}

void tst_WigCommonReplyItem::emojiJoinsTheText()
{
    WigCommonReplyItem composer(nullptr, false);
    composer.show();
    QSignalSpy sent(&composer, &WigCommonReplyItem::signalContentReply);
    composer.editor()->insertPlainText(QStringLiteral("好的"));
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_emoji"))->click();
    auto *emotion = composer.findChild<EmotionWindow *>();
    QVERIFY(emotion->isVisible());
    // The cursor's place does not matter: emoji go to the end.
    composer.editor()->moveCursor(QTextCursor::Start);
    // The window's signal is emitted directly in place of a click on an emoji. Insertion at the
    // cursor, now at the start, would give "😀好的".
    emit emotion->signalSelectedEmoji(QStringLiteral("😀"));
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_record"))->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).toString(), QString("好的😀"));
}

void tst_WigCommonReplyItem::pickingThroughThePeoplePicker()
{
    // The route is set before the picker opens, so its request finds one team with two members.
    m_service.onAction(
        QStringLiteral("teamOrgGroupController"), QStringLiteral("getTeamGroupList"),
        FakeService::Reply::json(R"([{"teamId":"t1","name":"诉讼一组","teamType":"organization",)"
                                 R"("memberList":[{"allUserId":"u1002","name":"李思涵"},)"
                                 R"({"allUserId":"u1003","name":"王浩然"}]}])"));
    WigCommonReplyItem composer(nullptr, false);
    composer.setAtPersons(true, {});
    composer.show();
    QSignalSpy sent(&composer, &WigCommonReplyItem::signalContentReply);
    composer.editor()->insertPlainText(QStringLiteral("请"));
    typeAt(composer.editor());
    DlgAddPerson *picker = composer.addPersonPicker();
    QVERIFY(picker->isVisible());
    QVERIFY(!composer.atPersonPicker()->isVisible());
    // The teams come with a network reply, so the section has to be waited for before it can be
    // used.
    QTRY_COMPARE(picker->teamSections().size(), 1);
    // Ticking the whole team selects both members, which gives the two ids checked after sending.
    picker->teamSections().first()->on_checkBox_all_clicked(true);
    picker->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
    // Confirming this picker removes the typed "@" too: "请@" becomes "请".
    QCOMPARE(composer.editor()->msgText(), QString("请"));
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_record"))->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(1).toStringList(), (QStringList{"u1002", "u1003"}));

    // Cancelling the picker and then picking from the button keeps a typed "@".
    composer.editor()->insertPlainText(QStringLiteral("看"));
    typeAt(composer.editor());
    // Cancelling leaves "看@" and must also forget that the "@" was typed, or the next pick would
    // remove it.
    picker->findChild<QPushButton *>(QStringLiteral("pushButton_cancle"))->click();
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_at"))->click();
    // Opening the picker again starts with no selection; the two persons sent before are not
    // carried over.
    QVERIFY(picker->selectedPersons().isEmpty());
    QTRY_COMPARE(picker->teamSections().size(), 1);
    // The rows may still be the last pick's, ticked; tick afresh.
    picker->teamSections().first()->setMemberChecked("u1003", false);
    // The row was unticked just before, so this is a real change whichever state the last pick
    // left it in.
    picker->teamSections().first()->setMemberChecked("u1003", true);
    picker->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
    QCOMPARE(composer.editor()->msgText(), QString("看@"));
    QCOMPARE(composer.editor()->atPersonIds(), QStringList{"u1003"});
}

void tst_WigCommonReplyItem::filesAndScreenshots()
{
    WigCommonReplyItem composer(nullptr, false);
    composer.show();
    QSignalSpy files(&composer, &WigCommonReplyItem::signalFileReply);
    // A cancelled chooser hands on an empty list.
    QTimer::singleShot(0, [] {
        // This runs inside the chooser's own event loop, because the click below does not return
        // until the dialog is closed.
        if (auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            chooser->reject();
    });
    // A fallback for a dialog that the first timer missed: after five seconds it is closed, so the
    // test fails instead of hanging.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_replyAddFile"))->click();
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().first().toStringList().isEmpty());

    // A capture that gives up writes and emits nothing.
    composer.setScreenCapture(new FakeCapture(1));
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_screen"))->click();
    // Gives the zero timer of FakeCapture time to fire; without it the count would be compared
    // before the capture had ended.
    TestEnv::settle(50);
    QCOMPARE(files.size(), 1);

    composer.setScreenCapture(new FakeCapture(0));
    composer.findChild<QPushButton *>(QStringLiteral("pushButton_screen"))->click();
    // The signal follows from the event loop, so the count is waited for: one from the chooser,
    // one from this capture.
    QTRY_COMPARE(files.size(), 2);
    const QStringList shot = files.last().first().toStringList();
    QCOMPARE(shot.size(), 1);
    const QFileInfo saved(shot.first());
    QVERIFY(saved.exists());
    // Only the start of the path is compared, so further folders may follow the user's name.
    QVERIFY(saved.absolutePath().startsWith(m_sandbox.fileDir() + QStringLiteral("张明远")));
    // The anchors make the whole name match. Only the first two fields are captured, so "03" in
    // the second one is compared as 3.
    const QRegularExpression name(
        QStringLiteral("^TempFile_(\\d{4})_(\\d\\d)_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d{3}\\.png$"));
    const QRegularExpressionMatch match = name.match(saved.fileName());
    QVERIFY2(match.hasMatch(), qPrintable(saved.fileName()));
    // The second field is the month.
    QCOMPARE(match.captured(2).toInt(), QDate::currentDate().month());
    // Loading the file proves that it holds a readable picture and not merely that it exists.
    QVERIFY(!QImage(saved.filePath()).isNull());
}

void tst_WigCommonReplyItem::toolButtonsHide()
{
    WigCommonReplyItem composer(nullptr, false);
    composer.show();
    composer.setToolButtonsVisible(false);
    QStringList shown;
    // Only direct children are looked at, which keeps out buttons that belong to nested widgets
    // such as the pickers. isVisible() also needs the composer itself to be shown.
    for (QPushButton *button : composer.findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisible())
            shown << button->objectName();
    }
    // Sorting makes the comparison independent of the order in which the buttons were created.
    shown.sort();
    QCOMPARE(shown, (QStringList{"pushButton_at", "pushButton_record"}));
    composer.setToolButtonsVisible(true);
    QVERIFY(composer.findChild<QPushButton *>(QStringLiteral("pushButton_emoji"))->isVisible());
}

// Creates the QApplication and runs the test slots in the order of their declaration, with
// initTestCase first.
QTEST_MAIN(tst_WigCommonReplyItem)
#include "tst_WigCommonReplyItem.moc"
