#include "OutsideLink.h"
#include "common/OwnCopyPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Where the local copy of a stored file goes: a folder per key below the
// given folder, whatever the service puts into the key.
class tst_OwnCopyPath : public QObject
{
    Q_OBJECT

private slots:
    void plainKeyNamesTheFolder();
    void everyKeyHasAFolderOfItsOwnInside();
    void withoutFolderOrKeyThereIsNoPath();
    void keyFolderThatIsALinkGivesWay();
    void linkUnderTheFileNameGivesWay_data();
    void linkUnderTheFileNameGivesWay();
};

void tst_OwnCopyPath::plainKeyNamesTheFolder()
{
    QTemporaryDir dir;
    const QString path = ownCopyPath(dir.path(), QStringLiteral("af-12.v2"), QStringLiteral("合同.docx"));
    QCOMPARE(path, dir.path() + QStringLiteral("/af-12.v2/合同.docx"));
    QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isDir());
    // The same file asked again finds the same place.
    QCOMPARE(ownCopyPath(dir.path(), QStringLiteral("af-12.v2"), QStringLiteral("合同.docx")), path);
}

void tst_OwnCopyPath::everyKeyHasAFolderOfItsOwnInside()
{
    // Keys that a plain join would fold into one folder, or lead out of it.
    const QStringList keys{QStringLiteral("b"), QStringLiteral("a/b"), QStringLiteral("../b"),
                           QStringLiteral("b."), QStringLiteral(".b"), QStringLiteral(".."),
                           QStringLiteral("."), QStringLiteral(" b"), QStringLiteral("b\\"),
                           QStringLiteral("合同"), QString(70, QLatin1Char('x')),
                           QString(71, QLatin1Char('x')),
                           // Longer than a folder name may be, alike in their first 255 characters:
                           // by one character, and by many.
                           QString(256, QLatin1Char('x')), QString(255, QLatin1Char('x')) + QLatin1Char('y'),
                           QString(300, QLatin1Char('x')), QString(299, QLatin1Char('x')) + QLatin1Char('y')};
    QTemporaryDir dir;
    QSet<QString> folders;
    for (const QString &key : keys) {
        const QString path = ownCopyPath(dir.path(), key, QStringLiteral("../x.docx"));
        QVERIFY2(path.startsWith(dir.path() + QLatin1Char('/')),
                 qPrintable(key + QStringLiteral(": ") + path));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("x.docx"));
        const QString folder = QFileInfo(path).absolutePath();
        QCOMPARE(QFileInfo(folder).absolutePath(), dir.path());
        QVERIFY(QFileInfo(folder).isDir());
        folders.insert(folder);
    }
    QCOMPARE(folders.size(), keys.size());
}

void tst_OwnCopyPath::withoutFolderOrKeyThereIsNoPath()
{
    QTemporaryDir dir;
    QCOMPARE(ownCopyPath(QString(), QStringLiteral("af1"), QStringLiteral("a.txt")), QString());
    QCOMPARE(ownCopyPath(dir.path(), QString(), QStringLiteral("a.txt")), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Whatever put a link under a key's folder name: the copy stays inside, and
// the folder the link names is left as it was.
void tst_OwnCopyPath::keyFolderThatIsALinkGivesWay()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    QVERIFY(QFile::link(outside.path(), dir.path() + QStringLiteral("/af1")));
    const QString path = ownCopyPath(dir.path(), QStringLiteral("af1"), QStringLiteral("a.txt"));
    QCOMPARE(path, dir.path() + QStringLiteral("/af1/a.txt"));
    const QFileInfo folder(dir.path() + QStringLiteral("/af1"));
    QVERIFY(!folder.isSymLink());
    QVERIFY(folder.isDir());
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("copy");
    copy.close();
    QVERIFY(QFileInfo(outside.path()).isDir());
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_OwnCopyPath::linkUnderTheFileNameGivesWay_data()
{
    OutsideLink::addRows();
}

// A link under the file's name inside the key's folder: the copy is a file
// of its own there, and what the link names is neither read nor written.
void tst_OwnCopyPath::linkUnderTheFileNameGivesWay()
{
    QFETCH(bool, dangling);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/af1")));
    const OutsideLink link(dir.path() + QStringLiteral("/af1/a.txt"), dangling, "{\"kept\": true}");
    QVERIFY(link.made());

    const QString path = ownCopyPath(dir.path(), QStringLiteral("af1"), QStringLiteral("a.txt"));
    QCOMPARE(path, dir.path() + QStringLiteral("/af1/a.txt"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(!QFileInfo::exists(path));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("copy");
    copy.close();
    QVERIFY(link.untouched());
}

QTEST_MAIN(tst_OwnCopyPath)
#include "tst_OwnCopyPath.moc"
