/*
 * Checks the functions that turn a file name from elsewhere into one entry of a given folder. Qt
 * Test runs the private slots as tests, and a slot ending in _data fills the table from which the
 * slot of the same name runs once per row. The safeFileName rows are used twice: the bare result
 * is compared first, then the same name goes through joinInside and the joined path through
 * isInside, so the three functions have to agree. The tests share no state.
 */
#include "common/SafePath.h"

#include <QTest>

class tst_SafePath : public QObject
{
    Q_OBJECT

private slots:
    void safeFileName_data();
    void safeFileName();
    void longNameKeepsSuffix();
    void numberedName_data();
    void numberedName();
    void joinInside_data();
    void joinInside();
};

void tst_SafePath::safeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");

    QTest::newRow("plain") << "report.pdf"
                           << "report.pdf";
    QTest::newRow("chinese and punctuation") << QStringLiteral("合同（草案）v2, 最终-版 [1].docx")
                                             << QStringLiteral("合同（草案）v2, 最终-版 [1].docx");
    QTest::newRow("parent walk") << "../../etc/passwd"
                                 << "passwd";
    QTest::newRow("absolute") << "/home/user/.bashrc"
                              << ".bashrc";
    QTest::newRow("windows path") << "C:\\Users\\x\\起诉状.doc" << QStringLiteral("起诉状.doc");
    QTest::newRow("inner separator") << "a/b"
                                     << "b";
    // As a path entry this would mean the parent folder, so the fixed name "file" takes its place.
    QTest::newRow("dot dot") << ".."
                             << "file";
    QTest::newRow("dot") << "."
                         << "file";
    QTest::newRow("empty") << ""
                           << "file";
    // The part after the last separator counts. Here it is empty, so the fallback applies and
    // "dir" is not used.
    QTest::newRow("trailing separator") << "dir/"
                                        << "file";
    QTest::newRow("blank") << "  \t "
                           << "file";
    // The length 9 is passed because the text holds a NUL, where a plain C string would end. NUL,
    // newline and DEL are dropped.
    QTest::newRow("control chars") << QString::fromUtf8("a\0b\n\x7f.txt", 9) << "ab.txt";
    QTest::newRow("dots inside kept") << "v1..2.tar.gz"
                                      << "v1..2.tar.gz";
    // A lone surrogate must not switch off the rest of the rule.
    QTest::newRow("lone surrogate") << QStringLiteral("sub/evil\n") + QChar(0xD800) + QStringLiteral(".txt")
                                    << QStringLiteral("evil") + QChar(QChar::ReplacementCharacter) +
                                           QStringLiteral(".txt");
    // The surrogate stands before the backslash, so it goes with the folder part and leaves no
    // replacement character behind.
    QTest::newRow("lone low surrogate")
        << QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("\\b\t.txt") << "b.txt";
    // A character above U+FFFF takes two QChars in a QString; a valid pair must not be treated as
    // two lone surrogates.
    QTest::newRow("surrogate pair kept")
        << QStringLiteral("\U0001F600.txt") << QStringLiteral("\U0001F600.txt");
    QTest::newRow("backslash") << "a\\b"
                               << "b";
    QTest::newRow("trailing blank") << "report.pdf "
                                    << "report.pdf";
    QTest::newRow("trailing dots") << "report. . ."
                                   << "report";
    QTest::newRow("only dots") << "..."
                               << "file";
    // U+202E reverses the direction in which the text after it is displayed, which would disguise
    // the real ending.
    QTest::newRow("bidi override") << QStringLiteral("invoice\u202Efdp.exe") << "invoicefdp.exe";
    // The limit counts UTF-8 bytes, not characters: U+4E2D takes 3, so 100 of them are 300 bytes
    // and 85 × 3 = 255 just fits.
    QTest::newRow("300 bytes of CJK") << QString(100, QChar(0x4E2D)) << QString(85, QChar(0x4E2D));
    // The length cut lands right after a blank: the blank goes too.
    QTest::newRow("cut before blank")
        << QString(84, QChar(0x4E2D)) + QStringLiteral(" ") + QString(20, QChar(0x6587))
        << QString(84, QChar(0x4E2D));
}

void tst_SafePath::safeFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(SafePath::safeFileName(name), safe);
    // Whatever the name, the result is one entry right inside its folder.
    const QString joined = SafePath::joinInside(QStringLiteral("/data/root"), name);
    // The expected path is built from the table's safe name, so this fails if joinInside cleans a
    // name differently from safeFileName.
    QCOMPARE(joined, QStringLiteral("/data/root/") + safe);
    QVERIFY(SafePath::isInside(QStringLiteral("/data/root"), joined));
}

void tst_SafePath::longNameKeepsSuffix()
{
    // 300 × 3 + 4 = 904 bytes. A plain cut at the end would lose ".pdf"; with the ending kept, at
    // most 83 characters fit before it (83 × 3 + 4 = 253).
    const QString name = QString(300, QChar(0x4E2D)) + QStringLiteral(".pdf");
    const QString safe = SafePath::safeFileName(name);
    QVERIFY(safe.toUtf8().size() <= 255);
    QVERIFY(safe.endsWith(QStringLiteral(".pdf")));
    QVERIFY(safe.startsWith(QChar(0x4E2D)));
}

void tst_SafePath::numberedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("numbered");

    QTest::newRow("document") << QStringLiteral("合同.docx") << 1 << QStringLiteral("合同(1).docx");
    QTest::newRow("before the whole ending")
        << QStringLiteral("卷宗.tar.gz") << 2 << QStringLiteral("卷宗(2).tar.gz");
    QTest::newRow("no ending") << "README" << 3 << "README(3)";
    // The name starts with its only dot, so all of it counts as ending and the number goes in
    // front.
    QTest::newRow("only an ending") << ".bashrc" << 1 << "(1).bashrc";
    QTest::newRow("made safe first") << "../x/a.pdf" << 1 << "a(1).pdf";
    // The ending does not simply start at the first dot: unlike ".tar.gz", what follows "v1" here
    // belongs to the stem.
    QTest::newRow("a dot inside a long name") << "v1.2 minutes of the hearing held in court.docx" << 4
                                              << "v1.2 minutes of the hearing held in court(4).docx";
    // 255 bytes at most: the stem gives way, never the number or the ending.
    QTest::newRow("long name") << QString(300, QChar(0x4E2D)) + QStringLiteral(".docx") << 12
                               << QString(82, QChar(0x4E2D)) + QStringLiteral("(12).docx");
    // Number 0 adds nothing, but the name is still made safe.
    QTest::newRow("number 0") << "../合同.docx" << 0 << QStringLiteral("合同.docx");
}

void tst_SafePath::numberedName()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, numbered);
    // The long row fills the limit exactly: 82 × 3 bytes of stem, 4 for "(12)" and 5 for ".docx"
    // make 255.
    QCOMPARE(SafePath::numberedName(name, number), numbered);
}

void tst_SafePath::joinInside_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");

    QTest::newRow("plain") << "/data/root"
                           << "a.doc"
                           << "/data/root/a.doc";
    QTest::newRow("dir with slash") << "/data/root/"
                                    << "a.doc"
                                    << "/data/root/a.doc";
    QTest::newRow("escape attempt") << "/data/root"
                                    << "../../x"
                                    << "/data/root/x";
    // The name is reduced to "rootx" before joining, so it lands under root and not in the sibling
    // folder /data/rootx.
    QTest::newRow("sibling prefix") << "/data/root"
                                    << "../rootx"
                                    << "/data/root/rootx";
    QTest::newRow("dot dot name") << "/data/root"
                                  << ".."
                                  << "/data/root/file";
    // Without a folder the result is empty, rather than a path relative to the working directory.
    QTest::newRow("no dir") << ""
                            << "a.doc" << QString();
}

void tst_SafePath::joinInside()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(SafePath::joinInside(dir, name), joined);
    if (!joined.isEmpty())
        QVERIFY(SafePath::isInside(dir, joined));
    // A bare prefix comparison would accept both paths: the first starts with "/data/root" but
    // lies in the sibling rootx, the second starts with "/data/root/" but resolves to /data/a.
    QVERIFY(!SafePath::isInside(QStringLiteral("/data/root"), QStringLiteral("/data/rootx/a")));
    QVERIFY(!SafePath::isInside(QStringLiteral("/data/root"), QStringLiteral("/data/root/../a")));
}

QTEST_GUILESS_MAIN(tst_SafePath)
#include "tst_SafePath.moc"
