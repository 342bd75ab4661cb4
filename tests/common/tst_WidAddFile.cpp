/*
 * Drives the list of file chips as a user does, by clicks on its child widgets, and checks the
 * chips, the heights and the recorded ids and paths that follow. Server files come from a fake
 * service started once for all tests, and file addresses handed to the desktop are caught in
 * m_opened, so no program starts. A download runs from a double click through a request to a file
 * under the chip's folder and then to an opened address; tests wait for that last step. Routes,
 * requests and opened addresses are cleared before each test, so counts start from zero.
 */
#include "FakeService.h"
#include "OpenedUrls.h"
#include "TestEnv.h"

#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The id and allFileId are made to differ on purpose: a check for "s1" then proves that the list
// records allFileId and not id, which would be "file-s1". Without a url the file is there to be
// listed, not fetched.
Network::AllFileModel serverFile(const QString &allFileId, const QString &name,
                                 const QString &url = QString())
{
    Network::AllFileModel file;
    file.allFileId = allFileId;
    file.id = QStringLiteral("file-") + allFileId;
    file.name = name;
    file.path = QStringLiteral("/upload/") + name;
    file.url = url;
    return file;
}

// The rows: two chips to a row.
RowWidgetView *table(WidAddFile &list)
{
    return list.findChild<RowWidgetView *>(QStringLiteral("tableWidget"));
}

// Reads row by row, left before right, and skips a cell without a chip, as the last one is when
// the count is odd.
QStringList names(WidAddFile &list)
{
    QStringList result;
    for (int row = 0; row < table(list)->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            if (WigFile *chip = list.chipAt(row, column))
                result << chip->fileInfo().name;
        }
    }
    return result;
}

// A failed QVERIFY leaves this helper only, not the test that called it. click() works on a hidden
// window too, so most tests need not show the list.
void closeChip(WigFile *chip)
{
    QVERIFY(chip);
    chip->findChild<QPushButton *>(QStringLiteral("pushButton_closeFile"))->click();
}

// The event goes to the name label itself, the widget a user would hit; the tests show the chip
// before they call this.
void doubleClickName(WigFile *chip)
{
    QTest::mouseDClick(chip->findChild<QLabel *>(QStringLiteral("label_fileName")), Qt::LeftButton);
}

// Gives an empty text while the label is hidden. isVisibleTo asks about the label relative to its
// chip, so the answer does not depend on the window being on screen.
QString stateText(WigFile *chip)
{
    auto *label = chip->findChild<QLabel *>(QStringLiteral("label_fileState"));
    return label->isVisibleTo(chip) ? label->text() : QString();
}

} // namespace

class tst_WidAddFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void threeLocalFilesFillTwoRows();
    void chipsTakeHalfTheList_data();
    void chipsTakeHalfTheList();
    void removalClosesRanks();
    void heightsFollowChipCount_data();
    void heightsFollowChipCount();
    void removingLocalFileForgetsItsPath();
    void removingServerFileRecordsIt();
    void keptIdsFollowRemovals();
    void setFileListResets();
    void samePathTwice();
    void removingLastChipHidesTable();
    void closeButtonFollowsClosable();
    void downloadFolderOfLaterChips();
    void doubleClickOpensLocalFile();
    void doubleClickDownloadsIntoFolderAndOpens();
    void doubleClickWithoutFolderFetchesNothing();
    void serverNameCannotLeaveFolder();
    void otherFinishedDownloadOpensNothing();
    void chipDownloadSurvivesRemovalOfAnother();
    void uploadStateFollowsTransferSignals();

private:
    FakeService m_service;
    // Made in initTestCase, after the service is in use, and not together with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QTemporaryDir m_dir;
    OpenedUrls m_opened;
    // Ends with a slash; the tests append the file's own folder and name to it directly.
    QString m_folder;
};

// The order matters: the service must run before it is put to use, and the sandbox must exist
// before its folder is asked for. The cache and the download records go into m_dir, which is
// removed with the test object.
void tst_WidAddFile::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // From here on QDesktopServices passes file addresses to m_opened instead of a program of the
    // desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    m_folder = m_sandbox->fileDir() + QStringLiteral("otherFile/");
    QVERIFY(QDir().mkpath(m_folder));
}

void tst_WidAddFile::init()
{
    m_opened.urls.clear();
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_WidAddFile::cleanupTestCase()
{
    // The handler points at a member of this object, so it is taken back before the object goes.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

// Chips fill a row from the left before the next begins: the third file is at row 1, column 0, and
// the cell beside it has no chip.
void tst_WidAddFile::threeLocalFilesFillTwoRows()
{
    WidAddFile list(m_folder, nullptr, true);
    // An empty list hides its table and shrinks to 5 pixels; the tests that remove all chips come
    // back to this height.
    QCOMPARE(list.height(), 5);
    QVERIFY(table(list)->isHidden());

    const QStringList paths = {"/tmp/a.docx", "/tmp/b.pdf", "/tmp/c.png"};
    list.addLocalFiles(paths);
    QVERIFY(!table(list)->isHidden());
    QCOMPARE(list.chipCount(), 3);
    QCOMPARE(list.chipAt(0, 0)->fileInfo().name, QStringLiteral("a.docx"));
    QCOMPARE(list.chipAt(0, 1)->fileInfo().path, QStringLiteral("/tmp/b.pdf"));
    QCOMPARE(list.chipAt(1, 0)->fileInfo().name, QStringLiteral("c.png"));
    QVERIFY(!list.chipAt(1, 1));
    // Two rows of 42 pixels make 84. The list adds 2 and a gap of 8 that grows with the dpi, 94 in
    // all at 96 dpi.
    QCOMPARE(table(list)->height(), 84);
    QCOMPARE(list.height(), 86 + scaleByDpi(8));
    QCOMPARE(list.addedFilePaths(), paths);
    QVERIFY(list.deletedFileIds().isEmpty());
}

void tst_WidAddFile::chipsTakeHalfTheList_data()
{
    QTest::addColumn<int>("listWidth");
    QTest::addColumn<bool>("nameFits");
    // A bench's wide form: the whole name shows.
    QTest::newRow("wide") << 860 << true;
    // A narrow form: the chips keep inside their cells and shorten the name.
    QTest::newRow("narrow") << 300 << false;
}

// Under the application's style sheet each chip fills its cell, half the
// list's width: a name is shortened only where the list has no room for it.
void tst_WidAddFile::chipsTakeHalfTheList()
{
    QFETCH(int, listWidth);
    QFETCH(bool, nameFits);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // Takes the style sheet off again however the function ends; a failed check returns early, and
    // the later tests would otherwise run with it.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    const QString longName = QStringLiteral("采购框架合同审查意见.docx");
    WidAddFile list(m_folder, nullptr, true);
    list.resize(listWidth, list.height());
    list.show();
    list.addLocalFiles({QStringLiteral("/tmp/") + longName, QStringLiteral("/tmp/b.pdf")});
    for (int column = 0; column < 2; ++column) {
        WigFile *chip = list.chipAt(0, column);
        QVERIFY(chip);
        // The layout settles in the event loop, so the width is polled. Two pixels either way are
        // allowed: a list of 860 accepts 428 to 432.
        QTRY_VERIFY2(
            qAbs(chip->width() - listWidth / 2) <= 2,
            qPrintable(QStringLiteral("chip %1 px wide in a %2 px list").arg(chip->width()).arg(listWidth)));
        // The index gives the rectangle that is split into two cells here. The right cell starts
        // one pixel early, so for 860 pixels it begins at 429 and not at 430. The chip's corner is
        // mapped to the viewport, where that rectangle is measured.
        const QRect row = table(list)->visualRect(table(list)->model()->index(0, 0));
        const QRect cell = column == 0 ? row.adjusted(0, 0, -row.width() / 2, 0)
                                       : row.adjusted(row.width() / 2 - 1, 0, 0, 0);
        QVERIFY(cell.contains(chip->mapTo(table(list)->viewport(), chip->rect().topRight())));
    }
    auto *name = list.chipAt(0, 0)->findChild<QLabel *>(QStringLiteral("label_fileName"));
    // Comparing the two truth values covers both rows: the wide list must show the full name, and
    // the narrow one must show something else.
    QTRY_COMPARE(name->text() == longName, nameFits);
}

// Removing the first of three files moves the others up one place each: b.pdf from column 1 to 0,
// and c.png from the second row to the first, which leaves a single row.
void tst_WidAddFile::removalClosesRanks()
{
    WidAddFile list(m_folder, nullptr, true);
    list.addLocalFiles({"/tmp/a.docx", "/tmp/b.pdf", "/tmp/c.png"});
    WigFile *second = list.chipAt(0, 1);
    WigFile *third = list.chipAt(1, 0);

    QCOMPARE(third->fileInfo().name, QStringLiteral("c.png"));

    closeChip(list.chipAt(0, 0));
    QCOMPARE(list.chipCount(), 2);
    QCOMPARE(table(list)->rowCount(), 1);
    // The chip of a file that moves within its row stays the file's.
    QCOMPARE(list.chipAt(0, 0), second);
    // This file changed rows, so it is checked by its name and not by the chip object it had
    // before.
    QCOMPARE(list.chipAt(0, 1)->fileInfo().name, QStringLiteral("c.png"));
    QCOMPARE(table(list)->height(), 42);
    QCOMPARE(list.height(), 44 + scaleByDpi(8));
    QCOMPARE(list.addedFilePaths(), QStringList({"/tmp/b.pdf", "/tmp/c.png"}));

    // Chips moved while the list was hidden must appear with it when it is shown.
    list.show();
    QVERIFY(second->isVisible());
    QVERIFY(list.chipAt(0, 1)->isVisible());
}

// Rows are half the chips, rounded up: 7 chips need 4 rows.
void tst_WidAddFile::heightsFollowChipCount_data()
{
    QTest::addColumn<int>("chips");
    QTest::addColumn<int>("rows");

    QTest::newRow("one") << 1 << 1;
    QTest::newRow("two") << 2 << 1;
    QTest::newRow("three") << 3 << 2;
    QTest::newRow("four") << 4 << 2;
    QTest::newRow("seven") << 7 << 4;
}

void tst_WidAddFile::heightsFollowChipCount()
{
    QFETCH(int, chips);
    QFETCH(int, rows);

    QVector<Network::AllFileModel> files;
    // The allFileId is the index, so the order after a removal can be read from the ids.
    for (int i = 0; i < chips; ++i)
        files << serverFile(QString::number(i), QStringLiteral("f%1.txt").arg(i));
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList(files, true, false);
    QCOMPARE(table(list)->rowCount(), rows);
    QCOMPARE(table(list)->height(), 42 * rows);
    QCOMPARE(list.height(), 42 * rows + 2 + scaleByDpi(8));

    // Removing one chip keeps all rows but the last full.
    closeChip(list.chipAt(0, 0));
    // With 7 chips, 6 are left in 3 rows, and the chip at row 2, column 1 must have id 6, since
    // each id is now one above its place. With 1 chip, (0 + 1) / 2 gives no row at all.
    const int left = chips - 1;
    QCOMPARE(table(list)->rowCount(), (left + 1) / 2);
    QCOMPARE(list.chipCount(), left);
    for (int i = 0; i < left; ++i)
        QCOMPARE(list.chipAt(i / 2, i % 2)->fileInfo().allFileId, QString::number(i + 1));
    if (left == 0) {
        QVERIFY(table(list)->isHidden());
        QCOMPARE(list.height(), 5);
    }
}

// A local file was not on the server, so closing its chip takes its path back and records nothing
// as deleted. The server file beside it stays among the kept ids.
void tst_WidAddFile::removingLocalFileForgetsItsPath()
{
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("s1", "s1.pdf")}, true, true);
    list.addLocalFiles({"/tmp/new.txt"});
    closeChip(list.chipAt(0, 1));
    QVERIFY(list.addedFilePaths().isEmpty());
    QVERIFY(list.deletedFileIds().isEmpty());
    QCOMPARE(list.fileIds(), QStringList({"s1"}));
}

// The last argument is false, so no kept ids are collected, either at first or after the removal;
// the deleted id is recorded all the same.
void tst_WidAddFile::removingServerFileRecordsIt()
{
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("s1", "s1.pdf"), serverFile("s2", "s2.pdf")}, true, false);
    QVERIFY(list.fileIds().isEmpty());
    closeChip(list.chipAt(0, 1));
    QCOMPARE(list.deletedFileIds(), QStringList({"s2"}));
    QVERIFY(list.fileIds().isEmpty());
    QCOMPARE(names(list), QStringList({"s1.pdf"}));
}

// With the last argument true the ids are collected in list order. Closing the middle chip moves
// s2 from the kept ids to the deleted ones and leaves s1 and s3 in order.
void tst_WidAddFile::keptIdsFollowRemovals()
{
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("s1", "1.pdf"), serverFile("s2", "2.pdf"), serverFile("s3", "3.pdf")}, true,
                     true);
    QCOMPARE(list.fileIds(), QStringList({"s1", "s2", "s3"}));
    closeChip(list.chipAt(0, 1));
    QCOMPARE(list.fileIds(), QStringList({"s1", "s3"}));
    QCOMPARE(list.deletedFileIds(), QStringList({"s2"}));
    QCOMPARE(names(list), QStringList({"1.pdf", "3.pdf"}));

    // A file without an identifier is never recorded as kept.
    list.setFileList({serverFile("", "no-id.pdf")}, true, true);
    QVERIFY(list.fileIds().isEmpty());
}

// Follows the records through three ways of replacing the content: a list that resets them, one
// that does not, and clear(true).
void tst_WidAddFile::setFileListResets()
{
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("s1", "1.pdf"), serverFile("s2", "2.pdf")}, true, true);
    list.addLocalFiles({"/tmp/new.txt"});
    closeChip(list.chipAt(0, 0));
    QCOMPARE(list.deletedFileIds(), QStringList({"s1"}));

    // Without resetting, added and removed files stay; kept ones never do.
    list.setFileList({}, false, true);
    QVERIFY(table(list)->isHidden());
    QCOMPARE(list.height(), 5);
    QCOMPARE(list.chipCount(), 0);
    QCOMPARE(list.deletedFileIds(), QStringList({"s1"}));
    QCOMPARE(list.addedFilePaths(), QStringList({"/tmp/new.txt"}));
    QVERIFY(list.fileIds().isEmpty());

    // The table was hidden by the empty list before and has to come back with the first chip.
    list.setFileList({serverFile("s9", "9.pdf")}, false, false);
    QCOMPARE(list.chipCount(), 1);
    QVERIFY(!table(list)->isHidden());
    // clear(true) forgets the deleted ids and added paths along with the chips, including those
    // that outlived two calls without a reset.
    list.clear(true);
    QCOMPARE(list.chipCount(), 0);
    QVERIFY(list.deletedFileIds().isEmpty());
    QVERIFY(list.addedFilePaths().isEmpty());
    QCOMPARE(list.height(), 5);
}

// A path added twice has two entries, and closing one chip takes out one of them. The entry that
// goes is the first with that path: x, y, x becomes y, x although the last chip was closed.
void tst_WidAddFile::samePathTwice()
{
    WidAddFile list(m_folder, nullptr, true);
    list.addLocalFiles({"/tmp/x.txt", "/tmp/y.txt", "/tmp/x.txt"});
    QCOMPARE(list.chipCount(), 3);
    closeChip(list.chipAt(1, 0));
    QCOMPARE(list.addedFilePaths(), QStringList({"/tmp/y.txt", "/tmp/x.txt"}));
    QCOMPARE(list.chipCount(), 2);
}

// The table goes down to no rows, not to a row with two empty cells, and the list takes its empty
// height again.
void tst_WidAddFile::removingLastChipHidesTable()
{
    WidAddFile list(m_folder, nullptr, true);
    list.addLocalFiles({"/tmp/only.txt"});
    closeChip(list.chipAt(0, 0));
    QCOMPARE(list.chipCount(), 0);
    QCOMPARE(table(list)->rowCount(), 0);
    QVERIFY(table(list)->isHidden());
    QCOMPARE(list.height(), 5);
}

// The constructor's last argument decides whether a chip can be closed. The lists are not shown,
// so the button is asked about relative to its chip.
void tst_WidAddFile::closeButtonFollowsClosable()
{
    WidAddFile editable(m_folder, nullptr, true);
    WidAddFile readOnly(m_folder, nullptr, false);
    editable.addLocalFiles({"/tmp/a.txt"});
    readOnly.addLocalFiles({"/tmp/a.txt"});
    auto closeShown = [](WidAddFile &list) {
        WigFile *chip = list.chipAt(0, 0);
        return chip->findChild<QPushButton *>(QStringLiteral("pushButton_closeFile"))->isVisibleTo(chip);
    };
    QVERIFY(closeShown(editable));
    QVERIFY(!closeShown(readOnly));

    // hideCloseButton takes the button away even from a chip that was made closable.
    WigFile chip(nullptr, true);
    chip.hideCloseButton();
    QVERIFY(!chip.findChild<QPushButton *>(QStringLiteral("pushButton_closeFile"))->isVisibleTo(&chip));
}

// A chip takes the download folder when it is placed. A later setDownloadFolder leaves the chips
// already there alone and applies once the list is filled again.
void tst_WidAddFile::downloadFolderOfLaterChips()
{
    m_service.serveFile(QStringLiteral("/files/a.txt"), QByteArray("a"));
    const QString other = m_sandbox->fileDir() + QStringLiteral("schedule/");
    QVERIFY(QDir().mkpath(other));

    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("a1", "a.txt", m_service.url("/files/a.txt"))}, true, false);
    list.show();
    list.setDownloadFolder(other);
    // The chip placed before keeps the folder it was given.
    doubleClickName(list.chipAt(0, 0));
    QCOMPARE(list.chipAt(0, 0)->targetPath(), m_folder + QStringLiteral("a1/a.txt"));
    // The first download has to end before the list is filled again, so that the count of 2 below
    // belongs to the second one.
    QTRY_COMPARE(m_opened.urls.size(), 1);

    list.setFileList({serverFile("a1", "a.txt", m_service.url("/files/a.txt"))}, true, false);
    doubleClickName(list.chipAt(0, 0));
    QCOMPARE(list.chipAt(0, 0)->targetPath(), other + QStringLiteral("a1/a.txt"));
    QTRY_COMPARE(m_opened.urls.size(), 2);
    QCOMPARE(m_opened.urls.last(), QUrl::fromLocalFile(other + QStringLiteral("a1/a.txt")));
}

// The file has to exist on disk for this; it is created empty, with a space in its name. A local
// file is opened from where it is, so the service must see no request.
void tst_WidAddFile::doubleClickOpensLocalFile()
{
    const QString path = m_dir.filePath(QStringLiteral("local note.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    WidAddFile list(m_folder, nullptr, true);
    list.addLocalFiles({path});
    list.show();
    doubleClickName(list.chipAt(0, 0));
    QCOMPARE(m_opened.urls, QList<QUrl>({QUrl::fromLocalFile(path)}));
    QCOMPARE(list.chipAt(0, 0)->fileInfo().path, path);
    QCOMPARE(m_service.requestCount(), 0);
}

// The file is saved under its name in a folder called after its allFileId, so two files of the
// same name do not overwrite each other. The content on disk is compared too, not just the address
// opened.
void tst_WidAddFile::doubleClickDownloadsIntoFolderAndOpens()
{
    m_service.serveFile(QStringLiteral("/files/brief.pdf"), QByteArray("%PDF-brief"));
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("af-1", "起诉状 brief.pdf", m_service.url("/files/brief.pdf"))}, true,
                     false);
    list.show();
    WigFile *chip = list.chipAt(0, 0);

    // The icon label opens as the name label does.
    QTest::mouseDClick(chip->findChild<QLabel *>(QStringLiteral("label_widgetFileIcon")), Qt::LeftButton);
    const QString target = m_folder + QStringLiteral("af-1/起诉状 brief.pdf");
    QCOMPARE(chip->targetPath(), target);
    QTRY_COMPARE(m_opened.urls.size(), 1);
    QCOMPARE(m_opened.urls.first(), QUrl::fromLocalFile(target));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("%PDF-brief"));
    QCOMPARE(m_service.lastRequest().path, QStringLiteral("/files/brief.pdf"));
}

void tst_WidAddFile::doubleClickWithoutFolderFetchesNothing()
{
    // The working folder may be the home folder: a bare name must never land there.
    m_service.serveFile(QStringLiteral("/files/bare.txt"), QByteArray("bare"));
    // Both routes are served, so a request for bare.txt would succeed and be counted instead of
    // being lost as an error.
    m_service.serveFile(QStringLiteral("/files/after.txt"), QByteArray("after"));
    const QString previous = QDir::currentPath();
    QTemporaryDir workDir;
    // The working folder becomes an empty one of the test's own, where a file saved under a bare
    // name would show up. The former folder is set again at the end.
    QVERIFY(QDir::setCurrent(workDir.path()));

    WidAddFile list(QString(), nullptr, false);
    list.setFileList({serverFile("af-2", "bare.txt", m_service.url("/files/bare.txt"))}, true, false);
    list.show();
    doubleClickName(list.chipAt(0, 0));
    QCOMPARE(list.chipAt(0, 0)->targetPath(), QString());
    // With no target path the double click ends in the failed state at once, so this is read
    // without waiting.
    QCOMPARE(stateText(list.chipAt(0, 0)), QStringLiteral("失败"));

    // A chip with a folder fetches afterwards; the first one asked nothing.
    WidAddFile other(m_folder, nullptr, false);
    other.setFileList({serverFile("af-7", "after.txt", m_service.url("/files/after.txt"))}, true, false);
    other.show();
    doubleClickName(other.chipAt(0, 0));
    QTRY_COMPARE(m_opened.urls.size(), 1);
    QCOMPARE(m_opened.urls.first(), QUrl::fromLocalFile(m_folder + QStringLiteral("af-7/after.txt")));
    QCOMPARE(m_service.requestsForPath(QStringLiteral("/files/bare.txt")).size(), 0);
    // Hidden files are listed too, so a partial file under a dotted name would also be found.
    QVERIFY(QDir(workDir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QDir::setCurrent(previous);
}

// Of a server name with folders in it only the last part is used: "../../evil.sh" is saved as
// evil.sh in the folder of its allFileId.
void tst_WidAddFile::serverNameCannotLeaveFolder()
{
    m_service.serveFile(QStringLiteral("/files/evil"), QByteArray("x"));
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList({serverFile("af-3", "../../evil.sh", m_service.url("/files/evil"))}, true, false);
    list.show();
    doubleClickName(list.chipAt(0, 0));
    QCOMPARE(list.chipAt(0, 0)->targetPath(), m_folder + QStringLiteral("af-3/evil.sh"));
    // A script is never started: its folder is shown instead.
    QTRY_COMPARE(m_opened.urls.size(), 1);
    QCOMPARE(m_opened.urls.first(),
             QUrl::fromLocalFile(QFileInfo(m_folder + QStringLiteral("af-3/evil.sh")).absolutePath()));
    QVERIFY(QFile::exists(m_folder + QStringLiteral("af-3/evil.sh")));
    // The place the full name would have led to, two folders up from m_folder, must stay empty.
    QVERIFY(!QFile::exists(QDir(m_folder).absoluteFilePath(QStringLiteral("../../evil.sh"))));
}

void tst_WidAddFile::otherFinishedDownloadOpensNothing()
{
    WigFile chip(nullptr, true);
    chip.setDownloadFolder(m_folder);
    chip.setFileInfo(serverFile("af-4", "mine.txt", m_service.url("/never")));
    // The service gives no answer, so the chip's own download cannot finish by itself and the
    // calls below alone decide what is opened.
    m_service.onPath(QStringLiteral("/never"), FakeService::Reply::noAnswer());
    chip.show();
    doubleClickName(&chip);
    QCOMPARE(chip.targetPath(), m_folder + QStringLiteral("af-4/mine.txt"));

    // The slot is called by name, at once and in this thread, with the path of some other
    // download. The chip compares it with its own target and must open nothing.
    QMetaObject::invokeMethod(&chip, "slotDownloadFinished",
                              Q_ARG(QString, m_folder + QStringLiteral("other.txt")));
    QVERIFY(m_opened.urls.isEmpty());
    // The same call with the chip's own target path opens the file, which shows that the path made
    // the difference.
    QMetaObject::invokeMethod(&chip, "slotDownloadFinished", Q_ARG(QString, chip.targetPath()));
    QCOMPARE(m_opened.urls, QList<QUrl>({QUrl::fromLocalFile(m_folder + QStringLiteral("af-4/mine.txt"))}));
}

// Closing the first chip moves the second from column 1 to column 0 while its download runs. The
// download must go on and open its file from the new place.
void tst_WidAddFile::chipDownloadSurvivesRemovalOfAnother()
{
    FakeService::Reply slow = FakeService::Reply::text("slow file");
    // Keeps the answer back long enough for the other chip to be closed during the download.
    slow.delayMs = 300;
    m_service.onPath(QStringLiteral("/files/slow.txt"), slow);
    WidAddFile list(m_folder, nullptr, true);
    list.setFileList(
        {serverFile("af-5", "gone.txt"), serverFile("af-6", "slow.txt", m_service.url("/files/slow.txt"))},
        true, false);
    list.show();
    doubleClickName(list.chipAt(0, 1));
    // Waits until the request has reached the service, so that the removal falls in the middle of
    // the transfer and not before it.
    QVERIFY(m_service.waitForRequests(1));
    closeChip(list.chipAt(0, 0));
    QCOMPARE(list.chipAt(0, 0)->fileInfo().name, QStringLiteral("slow.txt"));
    QTRY_COMPARE(m_opened.urls.size(), 1);
    QCOMPARE(m_opened.urls.first(), QUrl::fromLocalFile(m_folder + QStringLiteral("af-6/slow.txt")));
}

// Signals of the shared hub reach all chips. A chip picks its upload by the local path when it
// starts and follows it by the transfer id from then on. The checks come right after each emit, so
// the state must change without the event loop.
void tst_WidAddFile::uploadStateFollowsTransferSignals()
{
    WidAddFile list(m_folder, nullptr, true);
    list.addLocalFiles({"/tmp/up.docx", "/tmp/other.docx"});
    list.show();
    WigFile *up = list.chipAt(0, 0);
    WigFile *other = list.chipAt(0, 1);
    Global *hub = Global::instance();
    QCOMPARE(stateText(up), QString());

    emit hub->signalTransferFile(QStringLiteral("12"), QStringLiteral("/tmp/up.docx"), false);
    QCOMPARE(stateText(up), QStringLiteral("0%"));
    QCOMPARE(stateText(other), QString());
    // Done, total and id: 50 of 200 makes 25%.
    emit hub->signalTrasferProgress(50, 200, QStringLiteral("12"));
    QCOMPARE(stateText(up), QStringLiteral("25%"));
    // Taken for this chip's transfer, 199 of 200 would change the text; the id 13 differs from 12,
    // so it stays at 25%.
    emit hub->signalTrasferProgress(199, 200, QStringLiteral("13")); // another transfer
    QCOMPARE(stateText(up), QStringLiteral("25%"));
    // Success hides the state label, which stateText reports as an empty text; a failure, as for
    // transfer 15 below, leaves a message instead.
    emit hub->signalTransferFinished(QStringLiteral("12"), true);
    QCOMPARE(stateText(up), QString());

    // A download of a file of the same path is not this upload.
    emit hub->signalTransferFile(QStringLiteral("14"), QStringLiteral("/tmp/other.docx"), true);
    QCOMPARE(stateText(other), QString());
    emit hub->signalTransferFile(QStringLiteral("15"), QStringLiteral("/tmp/other.docx"), false);
    emit hub->signalTransferFinished(QStringLiteral("15"), false);
    QCOMPARE(stateText(other), QStringLiteral("失败"));
}

QTEST_MAIN(tst_WidAddFile)
#include "tst_WidAddFile.moc"
