/*
 * Drives the chat's message editor through inserts of plain text and of person marks, then
 * compares msgText(), which leaves the marks out, with atPersonIds(), which lists their
 * identifiers in the order of the text. Each test builds its own editor, so nothing carries over.
 */
#include "im/QMsgTextEdit.h"

#include <QTest>

// The message editor reads back its text without the person marks and the
// marked identifiers separately.
class tst_QMsgTextEdit final : public QObject
{
    Q_OBJECT

private slots:
    void textAndMarksAreReadSeparately();
    void paragraphsAreJoinedWithNewlines();
    void emptyNamesAndIdentifiers();
};

void tst_QMsgTextEdit::textAndMarksAreReadSeparately()
{
    QMsgTextEdit edit(nullptr);
    edit.insertPlainText(QStringLiteral("甲"));
    edit.insertAtPerson(QStringLiteral("李思涵"), QStringLiteral("7"), false);
    edit.insertPlainText(QStringLiteral("乙"));
    QCOMPARE(edit.msgText(), QStringLiteral("甲乙"));
    QCOMPARE(edit.atPersonIds(), QStringList{QStringLiteral("7")});
    // clear() has to drop the identifiers together with the text, or the next message would still
    // carry them.
    edit.clear();
    QVERIFY(edit.atPersonIds().isEmpty());
    QCOMPARE(edit.msgText(), QString());
}

void tst_QMsgTextEdit::paragraphsAreJoinedWithNewlines()
{
    QMsgTextEdit edit(nullptr);
    edit.insertPlainText(QStringLiteral("a\nb"));
    edit.insertAtPerson(QStringLiteral("王"), QStringLiteral("1"), false);
    edit.insertPlainText(QStringLiteral("\nc"));
    edit.insertAtPerson(QStringLiteral("赵"), QStringLiteral("2"), false);
    // The marks of 王 and 赵 close the second and third paragraphs; without them both newlines
    // remain.
    QCOMPARE(edit.msgText(), QStringLiteral("a\nb\nc"));
    QCOMPARE(edit.atPersonIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

void tst_QMsgTextEdit::emptyNamesAndIdentifiers()
{
    QMsgTextEdit edit(nullptr);
    edit.insertPlainText(QStringLiteral("x@"));
    edit.insertAtPerson(QString(), QStringLiteral("9"), true);
    QCOMPARE(edit.toPlainText(), QStringLiteral("x@"));
    // An empty identifier is drawn but not listed; the typed "@" goes.
    edit.insertAtPerson(QStringLiteral("张"), QString(), true);
    QCOMPARE(edit.msgText(), QStringLiteral("x"));
    QVERIFY(edit.atPersonIds().isEmpty());
    // toPlainText() counts the mark as one character: "x" and the mark make 2.
    QCOMPARE(edit.toPlainText().size(), 2);
}

QTEST_MAIN(tst_QMsgTextEdit)
#include "tst_QMsgTextEdit.moc"
