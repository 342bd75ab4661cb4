/*
 * Checks safeDownloadTarget(), which turns a folder plus a name into a path, and
 * DownloadTarget::isInsideFolder(), which judges such a path. The table rows run twice, once
 * joined to the download folder and once relative to the working folder. For the second pass the
 * working folder is moved to a temporary one for the whole run.
 */
#include "TestEnv.h"
#include "common/SafePath.h"
#include "network/net/DownloadTarget.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Download targets are a caller's folder followed by a name from the
// service. Whatever the service's part holds, the file lands inside the
// folder, each part of the path below it a plain name.
class tst_DownloadTarget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPartBelowTheFolderIsSafe_data();
    void everyPartBelowTheFolderIsSafe();
    void safeTargetsStayAsTheyAre();
    void insideTheDownloadFolder();

private:
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QTemporaryDir m_work;
    QString m_previousDir;
};

void tst_DownloadTarget::initTestCase()
{
    // Made before folder() is first asked, as the download folder lies in the sandbox.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Kept so that cleanupTestCase() can leave the temporary folder before it is removed; some
    // systems refuse to delete a current folder.
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work.path()));
}

void tst_DownloadTarget::cleanupTestCase()
{
    QDir::setCurrent(m_previousDir);
}

// Dot-dot parts are dropped, not resolved: "sub/../../name.txt" keeps "sub". Backslashes separate
// parts just as slashes do, and half a surrogate pair becomes U+FFFD while control characters
// vanish.
void tst_DownloadTarget::everyPartBelowTheFolderIsSafe_data()
{
    QTest::addColumn<QString>("below");    // what follows the folder
    QTest::addColumn<QString>("expected"); // the safe path below the folder

    QTest::newRow("up") << "../name.txt"
                        << "name.txt";
    QTest::newRow("up twice") << "sub/../../name.txt"
                              << "sub/name.txt";
    QTest::newRow("up with backslashes") << "..\\..\\etc/name.txt"
                                         << "etc/name.txt";
    QTest::newRow("slash in a folder part") << "a/b/name.txt"
                                            << "a/b/name.txt";
    QTest::newRow("lone high surrogate")
        << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y/name.txt")
        << QStringLiteral("x") + QChar(0xFFFD) + QStringLiteral("y/name.txt");
    QTest::newRow("lone low surrogate") << QStringLiteral("a/") + QChar(0xDC00) + QStringLiteral("/name.txt")
                                        << QStringLiteral("a/") + QChar(0xFFFD) + QStringLiteral("/name.txt");
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b/name.txt") << "ab/name.txt";
    // Joined to the folder this gives a double slash, and the empty part between the slashes
    // disappears.
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "etc/passwd";
    QTest::newRow("dot folder") << "./name.txt"
                                << "name.txt";
    QTest::newRow("control in the name") << "a/na\nme.txt"
                                         << "a/name.txt";
    // As the last part ".." cannot simply be dropped, because a file needs a name; it becomes
    // "file".
    QTest::newRow("dots for a name") << "a/.."
                                     << "a/file";
}

void tst_DownloadTarget::everyPartBelowTheFolderIsSafe()
{
    QFETCH(QString, below);
    QFETCH(QString, expected);
    const QString folder = DownloadTarget::folder();

    // Joined to the download folder.
    const QString target = safeDownloadTarget(folder + QLatin1Char('/') + below);
    QCOMPARE(target, folder + QLatin1Char('/') + expected);
    QVERIFY(DownloadTarget::isInsideFolder(target));

    // Relative to the working folder, unless it names the root itself.
    if (below.startsWith(QLatin1Char('/')))
        return;
    const QString relative = safeDownloadTarget(below);
    QCOMPARE(relative, expected);
    QVERIFY(SafePath::isInside(QDir::currentPath(), QDir::current().absoluteFilePath(relative)));
    // Cleaning a part again must change nothing, which shows that each one is already a plain
    // name.
    for (const QString &part : relative.split(QLatin1Char('/')))
        QCOMPARE(SafePath::safeFileName(part), part);
}

void tst_DownloadTarget::safeTargetsStayAsTheyAre()
{
    const QString inside =
        DownloadTarget::folder() + QStringLiteral("/王律师/caseFile/案件一/docInfo/起诉状.docx");
    QCOMPARE(safeDownloadTarget(inside), inside);
    QCOMPARE(safeDownloadTarget(QStringLiteral("bare.txt")), QStringLiteral("bare.txt"));
    // A folder chosen in a save dialog is the user's: only the name is cut.
    const QString chosen = m_work.filePath(QStringLiteral("my.folder./导出.xlsx"));
    QCOMPARE(safeDownloadTarget(chosen), chosen);
    // Outside the download folder dot-dot parts are dropped too, so the path stays below the
    // chosen folder.
    QCOMPARE(safeDownloadTarget(m_work.filePath(QStringLiteral("out/../../x.txt"))),
             m_work.filePath(QStringLiteral("out/x.txt")));
    // An empty target stays empty and gets no made-up name.
    QCOMPARE(safeDownloadTarget(QString()), QString());
}

void tst_DownloadTarget::insideTheDownloadFolder()
{
    const QString folder = DownloadTarget::folder();
    QCOMPARE(folder, QDir::cleanPath(m_sandbox->fileDir()));
    QVERIFY(DownloadTarget::isInsideFolder(folder + QStringLiteral("/a/b.txt")));
    // The folder itself does not count as inside it.
    QVERIFY(!DownloadTarget::isInsideFolder(folder));
    QVERIFY(!DownloadTarget::isInsideFolder(folder + QStringLiteral("/../b.txt")));
    // Begins with the same text as the folder, so a bare prefix comparison without the slash would
    // let it pass.
    QVERIFY(!DownloadTarget::isInsideFolder(folder + QStringLiteral("-other/b.txt")));
    QVERIFY(!DownloadTarget::isInsideFolder(QStringLiteral("relative.txt")));
}

QTEST_GUILESS_MAIN(tst_DownloadTarget)
#include "tst_DownloadTarget.moc"
