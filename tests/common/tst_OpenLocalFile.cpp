#include "FolderContents.h"
#include "OpenedUrls.h"
#include "common/OpenLocalFile.h"
#include "common/OpenedPictures.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// A valid one-byte XBM picture that is also the script or desktop entry its
// name says: each line of the picture starts with "#", a comment in each.
QByteArray polyglot(const QString &name)
{
    const QByteArray picture = "#define owned_width 8\n#define owned_height 1\n# 0x00\n";
    const QString ending = QFileInfo(name).suffix().toLower();
    if (ending == QLatin1String("desktop"))
        return picture + "[Desktop Entry]\nType=Application\nName=owned\nExec=sh -c 'touch $HOME/owned'\n";
    if (ending == QLatin1String("py"))
        return picture + "import pathlib\npathlib.Path.home().joinpath('owned').touch()\n";
    return picture + "touch \"$HOME/owned\"\n";
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// The one check every downloaded file passes before it is opened: the name's
// ending decides, whatever the letter case, and the content never does.
class tst_OpenLocalFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endingAloneDecides_data();
    void endingAloneDecides();
    void picturesOpenUnderTheirFormatsEnding_data();
    void picturesOpenUnderTheirFormatsEnding();
    void linksGoWhenTheProgramQuits_data();
    void linksGoWhenTheProgramQuits();

private:
    QTemporaryDir m_dir;
    OpenedUrls m_opened;
};

void tst_OpenLocalFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    OpenedPictures::setFolder(m_dir.filePath("openedPictures"));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
}

void tst_OpenLocalFile::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void tst_OpenLocalFile::endingAloneDecides_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opensFile"); // false: its folder is opened

    QTest::newRow("shell script") << "run.sh" << false;
    QTest::newRow("desktop entry") << "evil.desktop" << false;
    QTest::newRow("python") << "setup.py" << false;
    QTest::newRow("no ending") << "a1b2c3" << false;
    QTest::newRow("ending inside another") << "clip.arm" << false;
    QTest::newRow("PDF in capitals") << "起诉状.PDF" << true;
    QTest::newRow("Word, mixed case") << "合同.Docx" << true;
    QTest::newRow("picture") << "photo.jpg" << true;
}

void tst_OpenLocalFile::endingAloneDecides()
{
    QFETCH(QString, name);
    QFETCH(bool, opensFile);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(polyglot(name)) > 0);
    file.close();
    // The content reads as a picture, whatever the name.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QVERIFY(reader.canRead());

    m_opened.urls.clear();
    openDownloadedFile(path);
    QCOMPARE(m_opened.urls.size(), 1);
    const QString expected = opensFile ? QFileInfo(path).absoluteFilePath() : QFileInfo(path).absolutePath();
    QCOMPARE(m_opened.urls.first(), QUrl::fromLocalFile(expected));
    QCOMPARE(opensDirectly(path), opensFile);
}

void tst_OpenLocalFile::picturesOpenUnderTheirFormatsEnding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content"); // "png", "xbm" (the polyglot) or "script"
    // What is there before: "" nothing, "file beside" / "link beside" a file or
    // a link named name + ".png" beside the picture, "file in own place" /
    // "link in own place" one of that name among the opening links.
    QTest::addColumn<QString>("taken");
    // What the desktop is handed: "" nothing, "." the picture's folder,
    // "self" the picture, else the name of a link among the opening links.
    QTest::addColumn<QString>("opened");

    QTest::newRow("chat picture kept under its id") << "thumb-1"
                                                    << "png"
                                                    << ""
                                                    << "thumb-1.png";
    QTest::newRow("picture named for what it is") << "photo.png"
                                                  << "png"
                                                  << ""
                                                  << "self";
    QTest::newRow("picture named for another format") << "photo.gif"
                                                      << "png"
                                                      << ""
                                                      << "photo.gif.png";
    QTest::newRow("picture that is also a script") << "thumb-2"
                                                   << "xbm"
                                                   << ""
                                                   << ".";
    QTest::newRow("script named as a picture") << "fake.png"
                                               << "script"
                                               << ""
                                               << "";
    QTest::newRow("a file of the picture's name beside it") << "abc"
                                                            << "png"
                                                            << "file beside"
                                                            << "abc.png";
    QTest::newRow("a link of the picture's name beside it") << "abc"
                                                            << "png"
                                                            << "link beside"
                                                            << "abc.png";
    QTest::newRow("a file of that name among the links") << "abc"
                                                         << "png"
                                                         << "file in own place"
                                                         << "1-abc.png";
    QTest::newRow("a link of that name to another picture") << "abc"
                                                            << "png"
                                                            << "link in own place"
                                                            << "1-abc.png";
}

void tst_OpenLocalFile::picturesOpenUnderTheirFormatsEnding()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, taken);
    QFETCH(QString, opened);
    // A receive folder of the row's own, and the program's own place.
    QTemporaryDir received;
    const QString own = m_dir.filePath("openedPictures");
    QVERIFY(QDir(own).removeRecursively());
    const QString path = received.filePath(name);
    if (content == QLatin1String("png")) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(path, "PNG"));
    } else {
        writeBytes(path,
                   content == QLatin1String("xbm") ? polyglot(name) : QByteArray("#!/bin/sh\necho owned\n"));
    }
    const QByteArray pictureBytes = fileBytes(path);
    const QString other = m_dir.filePath("other.png");
    writeBytes(other, "a peer's file");
    const QString takenName = name + QStringLiteral(".png");
    if (taken == QLatin1String("file beside")) {
        writeBytes(received.filePath(takenName), "a peer's file");
    } else if (taken == QLatin1String("link beside")) {
        QVERIFY(QFile::link(other, received.filePath(takenName)));
    } else if (taken.endsWith(QLatin1String("in own place"))) {
        QVERIFY(QDir().mkpath(own));
        if (taken.startsWith(QLatin1String("file")))
            writeBytes(own + QLatin1Char('/') + takenName, "a peer's file");
        else
            QVERIFY(QFile::link(other, own + QLatin1Char('/') + takenName));
    }
    const QStringList receivedBefore = folderEntries(received.path());

    m_opened.urls.clear();
    // Twice: a link made the first time serves the second.
    for (int time = 0; time < 2; ++time)
        QCOMPARE(openPicture(path), !opened.isEmpty());
    // Nothing is written beside the picture, and what was there stays.
    QCOMPARE(folderEntries(received.path()), receivedBefore);
    QCOMPARE(fileBytes(path), pictureBytes);
    QCOMPARE(fileBytes(other), QByteArray("a peer's file"));
    if (taken == QLatin1String("link beside"))
        QCOMPARE(QFileInfo(received.filePath(takenName)).symLinkTarget(),
                 QFileInfo(other).absoluteFilePath());
    if (opened.isEmpty()) {
        QVERIFY(m_opened.urls.isEmpty());
        return;
    }
    QString expected = QFileInfo(path).absoluteFilePath();
    if (opened == QLatin1String("."))
        expected = QFileInfo(path).absolutePath();
    else if (opened != QLatin1String("self"))
        expected = QDir(own).absoluteFilePath(opened);
    QCOMPARE(m_opened.urls, (QList<QUrl>{QUrl::fromLocalFile(expected), QUrl::fromLocalFile(expected)}));
    if (opened == QLatin1String(".") || opened == QLatin1String("self"))
        return;
    // What is opened is the picture itself, through a link of the program's
    // own; at the end, the links go and whatever they named stays.
    QVERIFY(QFileInfo(expected).isSymLink());
    QCOMPARE(QFileInfo(expected).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    OpenedPictures::removeAll();
    QVERIFY(!QFileInfo(expected).isSymLink());
    QCOMPARE(QFileInfo::exists(own), taken == QLatin1String("file in own place"));
    QCOMPARE(folderEntries(received.path()), receivedBefore);
    QCOMPARE(fileBytes(path), pictureBytes);
    QCOMPARE(fileBytes(other), QByteArray("a peer's file"));
}

void tst_OpenLocalFile::linksGoWhenTheProgramQuits_data()
{
    QTest::addColumn<bool>("placeIsALink");

    QTest::newRow("the program's own place") << false;
    QTest::newRow("a link to another folder in its place") << true;
}

// The links go when the program's event loop ends; a folder found in their
// place as a link to another folder gets no link, and what that folder holds
// (a file and a link) stays as it was.
void tst_OpenLocalFile::linksGoWhenTheProgramQuits()
{
    QFETCH(bool, placeIsALink);
    const QString own = m_dir.filePath("openedPictures");
    QVERIFY(QDir(own).removeRecursively());
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath("notes.txt"), "someone's notes");
    QVERIFY(QFile::link(elsewhere.filePath("notes.txt"), elsewhere.filePath("thumb-9.png")));
    const QStringList elsewhereBefore = folderEntries(elsewhere.path());
    if (placeIsALink)
        QVERIFY(QFile::link(elsewhere.path(), own));
    QTemporaryDir received;
    const QString path = received.filePath("thumb-9");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(path, "PNG"));

    m_opened.urls.clear();
    QVERIFY(openPicture(path));
    // In a place that is not its own, the picture's folder opens instead.
    const QString expected =
        placeIsALink ? QFileInfo(path).absolutePath() : own + QStringLiteral("/thumb-9.png");
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(expected)});
    if (!placeIsALink)
        QCOMPARE(QFileInfo(expected).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

    // The program quits as it always does: its event loop ends.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    QCOMPARE(QFileInfo::exists(own), placeIsALink);
    QCOMPARE(QFileInfo(own).isSymLink(), placeIsALink);
    QCOMPARE(folderEntries(elsewhere.path()), elsewhereBefore);
    QCOMPARE(fileBytes(elsewhere.filePath("notes.txt")), QByteArray("someone's notes"));
    QCOMPARE(QFileInfo(elsewhere.filePath("thumb-9.png")).symLinkTarget(), elsewhere.filePath("notes.txt"));
    QVERIFY(QFileInfo(path).isFile());
    if (placeIsALink)
        QVERIFY(QFile::remove(own));
}

QTEST_MAIN(tst_OpenLocalFile)
#include "tst_OpenLocalFile.moc"
