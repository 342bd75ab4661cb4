/*
 * Runs the document browser and its dialogs under Qt Test, with a local fake service answering the
 * network calls and a recorder receiving the files that would be opened on the desktop. Before a
 * test, init() wipes routes, recorded requests and opened URLs and installs default replies, so a
 * test overrides just the replies it cares about. A test builds a widget, waits for its rows,
 * triggers a slot, key or menu, then checks the recorded requests, the model, the tip text or the
 * copy on disk. Results arrive through the event loop, so they are polled with QTRY macros, and
 * fixed waits precede checks that nothing was sent.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/WigLawerSecret.h"
#include "document/DlgEnclosureManager.h"
#include "document/DlgFileSecret.h"
#include "document/FileInfoModel.h"
#include "document/TableView.h"
#include "document/TableWidget.h"
#include "document/WigDocumentInfo.h"
#include "document/WigFileIconShow.h"
#include "document/WigPersonFileShow.h"
#include "network/net/NetworkOption.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

// These two ids serve both for registering a reply with onAction() and for looking up the sent
// requests through posts(), so the two sides stay in step.
const QString kCase = QStringLiteral("lawCaseController");
const QString kFile = QStringLiteral("fileController");

// Top folder A (id a) of case k1 holding the folder B and two documents.
QVector<Network::CaseFile> tree()
{
    // Value-initialised, so the fields not set here hold their defaults instead of garbage.
    Network::CaseFile a{};
    a.id = "a", a.name = "A", a.lawCaseId = "k1", a.isFile = "N";
    return {a};
}

QByteArray folderA(const QString &base)
{
    return QStringLiteral(
               R"([{"id":"b","parentNodeId":"a","name":"B","lawCaseId":"k1","isFile":"N"},)"
               R"({"id":"d1","parentNodeId":"a","name":"诉状.docx","format":".docx","lawCaseId":"k1","isFile":"Y",)"
               R"("allFileId":"af1","url":"%1/f/d1"},)"
               R"({"id":"d2","parentNodeId":"a","name":"证据.pdf","format":".pdf","lawCaseId":"k1","isFile":"Y",)"
               R"("allFileId":"af2","url":"%1/f/d2"}])")
        .arg(base)
        .toUtf8();
}

// Keeps the menu's own order and the & mnemonics, so expected lists have to spell both exactly.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Hidden actions stay in the menu's action list, so they must be skipped here to get what
        // a user would see.
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

// Overwrites the file in place, which a watcher sees as a change even when the bytes are the same.
// The QFile closes on return, so the whole content is on disk before the caller goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A failed QVERIFY marks the test as failed and returns from this helper without writing.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that cannot be opened reads as empty, which lets callers poll with QTRY_COMPARE for a
// download that has not arrived yet.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Accepts the next modal dialog (the delete question).
void acceptNextModal()
{
    // A modal dialog blocks its caller in a nested event loop, so this must be called before the
    // action that opens it. The zero timer then fires inside that loop and accepts the dialog from
    // there.
    QTimer::singleShot(0, [] {
        // Gives null when no modal widget is active or when it is not a QDialog, and then nothing
        // is accepted.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
}

} // namespace

// Records the files and folders handed to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Kept in order of opening, so a test can tell the first opened copy from the second. Emptied
    // by init().
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this method by the name "open" given in initTestCase(), so it has to
    // stay a slot taking a QUrl under that name.
    void open(const QUrl &url) { opened << url; }
};

// The file operations of the document browser against the fake service:
// menus by selection and kind, keys and the shared clipboard, creating,
// deleting, a refused rename, opening and re-uploading a watched working
// copy, saving a folder tree, read permissions and attachments.
class tst_DocumentOperations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared. This one runs once at the
    // start, init() before each test function and each data row, and cleanupTestCase() once at the
    // end. A slot ending in _data supplies the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void menusFollowSelectionAndKind();
    void keysAndClipboard();
    void createAndDelete();
    void refusedRenameKeepsTheName();
    void openedDocumentGoesBackWhenChanged();
    void openedCopyGoesBackAfterFailuresAndReplacingSaves();
    void savedFolderKeepsItsTree();
    void workingCopiesStayInTheirFolder_data();
    void workingCopiesStayInTheirFolder();
    void permissionsBelongToTheAskedDocument();
    void attachments();
    void sameNamedAttachmentsGoBackToTheirOwn();
    void sameNamedDocumentsGoBackToTheirOwn_data();
    void sameNamedDocumentsGoBackToTheirOwn();

private:
    // Returns while the folder's list may still be on its way, so a test that needs rows waits for
    // rowCount() first. The caller owns the widget.
    std::unique_ptr<WigDocumentInfo> browser(int kind)
    {
        auto widget = std::make_unique<WigDocumentInfo>(kind, nullptr);
        widget->resize(800, 400);
        widget->show();
        widget->setFolderTree(tree(), false);
        return widget;
    }
    // Replaces the current selection. With the Rows flag, selecting column 0 extends to the whole
    // row, and the plain Select flag adds one row after another without dropping the earlier ones.
    void selectRows(WigDocumentInfo &widget, const QList<int> &rows)
    {
        widget.listView()->clearSelection();
        for (int row : rows)
            widget.listView()->selectionModel()->select(
                widget.listModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Sends a context menu event and reports which of the three menus came up, or null when none
    // did. The selection decides the menu, so call selectRows() first.
    QMenu *openMenu(WigDocumentInfo &widget)
    {
        // A menu left open by an earlier call would otherwise be found below and mistaken for the
        // answer to this event.
        for (QMenu *menu : {widget.itemMenu(), widget.multiMenu(), widget.blankMenu()})
            menu->hide();
        // The local and the global position must describe the same spot, so both are derived from
        // the point (5, 5).
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                widget.listView()->mapToGlobal(QPoint(5, 5)));
        // sendEvent() delivers synchronously, so a menu shown by the handler is already visible
        // when the loop below looks for it.
        QApplication::sendEvent(widget.listView(), &event);
        for (QMenu *menu : {widget.itemMenu(), widget.multiMenu(), widget.blankMenu()}) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }
    // Returns the matching requests recorded since init(), as they stand at the time of the call.
    // Inside a QTRY macro the expression is evaluated again on each try, so posts() has to be
    // called there and not stored beforehand.
    QVector<FakeService::Request> posts(const QString &urlId, const QString &actId) const
    {
        return m_service.requestsFor(urlId, actId);
    }

    // One service runs for the whole class. Its routes and recorded requests are cleared between
    // tests, while the server itself keeps running.
    FakeService m_service;
    // Holds the disk cache, and is deleted with its content when the test object goes.
    QTemporaryDir m_dir;
    // Its fileDir() is the root under which the tests expect the working copies. Created in
    // initTestCase().
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    // Registered by pointer as the handler of file URLs, so it has to live until cleanupTestCase()
    // removes that registration.
    UrlRecorder m_opened;
};

// Sets up what all tests share. The service starts first, because the steps after it refer to it,
// and a failed start ends the setup.
void tst_DocumentOperations::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    // The real name becomes a directory in the path of a working copy, and the path checks below
    // spell it out. The rename test uses the same id for its uploader's group.
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    // Sends file URLs to the recorder, so that opening a document starts no desktop program during
    // the run.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    // Shortens the waiting time of both widgets to 50 ms. The waits of 200 and 300 ms in the tests
    // have to stay well above this value, or a late upload could arrive after a check that none
    // was sent.
    WigDocumentInfo::setSettleMs(50);
    DlgEnclosureManager::setSettleMs(50);
}

// Gives each test, and each data row, the same starting point. A test may register an action
// again, and its own reply then takes the place of the one set here.
void tst_DocumentOperations::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_opened.opened.clear();
    const QString base = m_service.baseUrl();
    // An action without a route of its own gets an empty JSON object, so its request still
    // completes. The delete in keysAndClipboard() is answered this way.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // The asked parent decides the reply: folder a yields its three records and any other folder
    // an empty list, so B opens as an empty folder.
    m_service.onAction(kCase, "getLawCaseDocList", [base](const FakeService::Request &request) {
        if (request.field("parentNodeId") == QLatin1String("a"))
            return FakeService::Reply::json(folderA(base));
        return FakeService::Reply::json("[]");
    });
    // No stored MD5 is known: every fetch downloads.
    m_service.onAction("mobileFileController", "getFileMd5", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            QStringLiteral(R"({"allFileId":"%1","result":""})").arg(request.field("allFileId")).toUtf8());
    });
    // Tests compare the opened copy with these exact bytes, and writing the same bytes again
    // counts as no change.
    m_service.serveFile("/f/d1", "first version");
    m_service.serveFile("/f/d2", "%PDF");
}

// The URL handler is removed while its receiver still exists, since the recorder is a member
// destroyed with the test object.
void tst_DocumentOperations::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

// Checks three kinds of browser in turn. Kind 0 offers the full set of actions, kind 1 a menu that
// begins later in the list, and kind 5 neither an item menu nor copying.
void tst_DocumentOperations::menusFollowSelectionAndKind()
{
    auto caseDocs = browser(0);
    QTRY_COMPARE(caseDocs->listModel()->rowCount(), 3);
    // With nothing selected, the menu for the empty area comes up.
    QCOMPARE(openMenu(*caseDocs), caseDocs->blankMenu());
    QVERIFY(actionTexts(caseDocs->blankMenu()).contains("&粘贴"));
    selectRows(*caseDocs, {1});
    QMenu *item = openMenu(*caseDocs);
    QCOMPARE(item, caseDocs->itemMenu());
    // Sharing stays hidden until setCaseInfo() is called with true as its last argument.
    QVERIFY(!actionTexts(item).contains("&共享"));
    caseDocs->setCaseInfo("案", "k1", true);
    // The menu is not opened again here: setCaseInfo() changes the visible actions of the existing
    // menu. The comparison is exact, so adding, renaming or reordering an action breaks it.
    QCOMPARE(actionTexts(item), (QStringList{"&查阅设置", "附件管理", "&复制链接", "&重命名", "&保存到本地",
                                             "&剪切", "&复制", "&删除", "&共享"}));
    caseDocs->setCaseInfo("案", "k1", false);
    QVERIFY(!actionTexts(item).contains("&共享"));
    // Two selected rows lead to the menu for several items instead of the one for a single item.
    selectRows(*caseDocs, {1, 2});
    QCOMPARE(openMenu(*caseDocs), caseDocs->multiMenu());

    auto materials = browser(1);
    QTRY_COMPARE(materials->listModel()->rowCount(), 0);
    // For kind 0 the first visible entries are the reading settings and the attachments; here both
    // are missing and the list begins with copying the link.
    QCOMPARE(actionTexts(materials->itemMenu()).first(), QString("&复制链接"));

    auto received = browser(5);
    QTRY_COMPARE(received->listModel()->rowCount(), 3);
    selectRows(*received, {1});
    // Even with a row selected, this kind shows no menu at all.
    QCOMPARE(openMenu(*received), nullptr);
    int mode = -1;
    QString table;
    // The clipboard is global and may hold something from an earlier step. Setting its mode to -1
    // first means that -1 after Ctrl+C proves the key was ignored.
    Global::instance()->setDocClipboard({}, -1, QString());
    QTest::keyClick(received->listView(), Qt::Key_C, Qt::ControlModifier);
    Global::instance()->docClipboard(mode, table);
    QCOMPARE(mode, -1);
}

// Follows two selected documents through cutting, pasting and deleting by keyboard.
void tst_DocumentOperations::keysAndClipboard()
{
    auto widget = browser(0);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    Global::instance()->setDocClipboard({}, -1, QString());
    selectRows(*widget, {1, 2});
    // The copy key wants exactly Ctrl. With Shift added nothing is copied and the mode stays -1,
    // unlike the delete key further down, which accepts extra modifiers.
    QTest::keyClick(widget->listView(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Global::instance()->docClipboardMode(), -1);
    QTest::keyClick(widget->listView(), Qt::Key_X, Qt::ControlModifier);
    // Mode 1 stands for a cut, and a filled clipboard enables pasting.
    QCOMPARE(Global::instance()->docClipboardMode(), 1);
    QVERIFY(widget->pasteAction()->isEnabled());

    // Pasting a cut into the folder it came from: the reply's records are
    // removed from the view, then the folder is reloaded.
    m_service.onAction(kFile, "cutFile",
                       FakeService::Reply::json(R"({"result":true,"knowledgeDocList":[]})"));
    // Counted before pasting, so the check for loads + 1 below measures the reload alone, however
    // many lists were fetched earlier.
    const int loads = posts(kCase, "getLawCaseDocList").size();
    QTest::keyClick(widget->listView(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(posts(kFile, "cutFile").size(), 1);
    const FakeService::Request paste = posts(kFile, "cutFile").first();
    // The request repeats the field id once per record, in row order: rows 1 and 2 give d1 and d2.
    QCOMPARE(paste.fields("id"), (QStringList{"d1", "d2"}));
    QCOMPARE(paste.field("fromTableName"), QString("law_case_doc"));
    QCOMPARE(paste.field("toTableName"), QString("law_case_doc"));
    // setCaseInfo() is not called in this test, so the case id k1 can only come from the records
    // themselves.
    QCOMPARE(paste.field("moduleId"), QString("k1"));
    QCOMPARE(paste.field("parentNodeId"), QString("a"));
    QCOMPARE(paste.field("fileModule"), QString("lawCaseDoc"));
    QTRY_COMPARE(posts(kCase, "getLawCaseDocList").size(), loads + 1);
    // The fake service still lists all three records, so the reloaded folder is back at three
    // rows.
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);

    // Delete asks first, with any modifiers.
    selectRows(*widget, {1, 2});
    acceptNextModal();
    QTest::keyClick(widget->listView(), Qt::Key_Delete, Qt::ShiftModifier);
    QTRY_COMPARE(posts(kFile, "deleteFile").size(), 1);
    QCOMPARE(posts(kFile, "deleteFile").first().fields("id"), (QStringList{"d1", "d2"}));
}

// Creates a document and a folder, has a second folder refused, then deletes the new document.
void tst_DocumentOperations::createAndDelete()
{
    // Echoes the request back as the new record. The name is built from two fields, so 新建Word文档
    // and .doc give 新建Word文档.doc. The arg() call with several values replaces them in one pass, so
    // a percent sign in a value is not expanded again.
    m_service.onAction(kFile, "templateUpload", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            QStringLiteral(
                R"({"result":true,"bean":{"id":"n1","parentNodeId":"%1","name":"%2%3","isFile":"Y",)"
                R"("format":"%3","lawCaseId":"k1"}})")
                .arg(request.field("parentNodeId"), request.field("fileName"), request.field("fileFormat"))
                .toUtf8());
    });
    m_service.onAction(kFile, "addFolder",
                       FakeService::Reply::json(R"({"result":true,"bean":{"id":"n2","parentNodeId":"a",)"
                                                R"("name":"新建文件夹","isFile":"N","lawCaseId":"k1"}})"));
    auto widget = browser(0);
    widget->setCaseInfo("案", "k1", false);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);

    widget->slotNewDoc();
    // Three rows were loaded, so the new document becomes the fourth, at row 3.
    QTRY_COMPARE(widget->listModel()->rowCount(), 4);
    const FakeService::Request doc = posts(kFile, "templateUpload").first();
    QCOMPARE(doc.field("fileFormat"), QString(".doc"));
    QCOMPARE(doc.field("fileName"), QString("新建Word文档"));
    QCOMPARE(doc.field("tableName"), QString("law_case_doc"));
    QCOMPARE(doc.field("moduleId"), QString("k1"));
    // The new row's name cell is being edited.
    auto *editor = widget->listView()->viewport()->findChild<QLineEdit *>();
    // An item view creates its cell editor as a child of the viewport, which is why the search
    // starts there.
    QVERIFY(editor && editor->isVisible());
    // Column 1 holds the name, and the new row has become the current one.
    QCOMPARE(widget->listView()->currentIndex(), widget->listModel()->index(3, 1));

    widget->slotNewFolder();
    // The new folder also has to appear in the tree, below the top folder A, which had no child
    // there before.
    QTRY_COMPARE(widget->treeModel()->item(0)->rowCount(), 1);
    QCOMPARE(widget->treeModel()->item(0)->child(0)->text(), QString("新建文件夹"));

    // Replaces the accepting reply from above, so the next attempt is refused.
    m_service.onAction(kFile, "addFolder", FakeService::Reply::json(R"({"result":false})"));
    // Clearing the tip first ensures that the text found below was shown by this attempt.
    TipProbe::clearTip();
    widget->slotNewFolder();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增失败"));

    // Deleting the new document drops it from the view and from the tiles
    // built again after a resize.
    m_service.onAction(kFile, "deleteFile", FakeService::Reply::json(R"({"result":true,"ids":["n1"]})"));
    // The view now holds five rows: B, d1, d2, the new document n1 and the new folder n2. Row 3 is
    // n1.
    selectRows(*widget, {3});
    acceptNextModal();
    widget->slotDeleteFile();
    // The service names n1 as deleted, so five rows become four and n2 stays.
    QTRY_COMPARE(widget->listModel()->rowCount(), 4);
    QCOMPARE(posts(kFile, "deleteFile").first().field("lawCaseId"), QString("k1"));
    // The widget's own list of files has to lose the record too, since a view built again from it
    // would otherwise bring the document back.
    for (const Network::CaseFile &file : widget->currentFiles())
        QVERIFY(file.id != QLatin1String("n1"));
}

// A rename the service refuses must leave the old name in place, first in the table and then on a
// tile in an uploader's group.
void tst_DocumentOperations::refusedRenameKeepsTheName()
{
    m_service.onAction(kFile, "modifyFileOrFolder",
                       FakeService::Reply::json(R"({"result":false,"msg":"名称已存在"})"));
    auto widget = browser(0);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    TipProbe::clearTip();
    // Writing through EditRole is what a cell editor does on commit, so this takes the same path
    // as typing a name.
    QVERIFY(widget->listModel()->setData(widget->listModel()->index(1, 1), "起诉状", Qt::EditRole));
    QTRY_COMPARE(posts(kFile, "modifyFileOrFolder").size(), 1);
    // The entered text has no suffix. The request carries the record's own suffix, so 起诉状 is sent
    // as 起诉状.docx.
    QCOMPARE(posts(kFile, "modifyFileOrFolder").first().field("name"), QString("起诉状.docx"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("名称已存在"));
    // Checked after the tip, because by then the refusal has been handled and a wrongly kept new
    // name would show.
    QCOMPARE(widget->listModel()->fileAt(1).name, QString("诉状.docx"));

    // The same in an uploader's group.
    const QString base = m_service.baseUrl();
    // This list is grouped: one entry per uploader, with the documents inside docList. It holds d1
    // again, so both halves of the test rename the same document.
    m_service.onAction(kCase, "getLawCaseDocListByUser", [base](const FakeService::Request &) {
        return FakeService::Reply::json(
            QStringLiteral(
                R"([{"allUserId":"u1001","lawyerName":"张明远","headUrl":"","docList":[)"
                R"({"id":"d1","parentNodeId":"a","name":"诉状.docx","format":".docx","lawCaseId":"k1",)"
                R"("isFile":"Y","allFileId":"af1","url":"%1/f/d1"}]}])")
                .arg(base)
                .toUtf8());
    });
    widget->findChild<QPushButton *>("pushButton_vkq")->click();
    QTRY_VERIFY(widget->findChild<WigPersonFileShow *>());
    auto *block = widget->findChild<WigPersonFileShow *>();
    // The block builds its tiles again whenever its grid is resized, and a
    // new block is shown and laid out through posted events: settle those
    // first, or the tile renamed below may be dropped with its request.
    QTRY_VERIFY(block->isVisible());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QTRY_VERIFY(block->grid()->tileAt(0, 0));
    WigFileIconShow *tile = block->grid()->tileAt(0, 0);
    QVERIFY(tile);
    TipProbe::clearTip();
    tile->setRenaming(true);
    tile->findChild<QLineEdit *>("lineEdit_fileName")->setText("起诉状");
    // setText() does not emit editingFinished, which normally follows Return or the loss of focus,
    // so the signal is emitted by hand.
    emit tile->findChild<QLineEdit *>("lineEdit_fileName")->editingFinished();
    // The count is two because the request from the first half of the test is still recorded.
    QTRY_COMPARE(posts(kFile, "modifyFileOrFolder").size(), 2);
    QTRY_COMPARE(TipProbe::lastTip(), QString("名称已存在"));
    // The tile is looked up again instead of using the old pointer, since the grid may have built
    // its tiles anew in the meantime.
    QCOMPARE(block->grid()->tileAt(0, 0)->file().name, QString("诉状.docx"));
    QCOMPARE(block->files().first().name, QString("诉状.docx"));
}

// Opens d1, then writes to its working copy several times to see which writes are uploaded. What
// counts is whether the content differs from what the service last accepted.
void tst_DocumentOperations::openedDocumentGoesBackWhenChanged()
{
    // Shared with the reply handler by reference. Being atomic, it counts correctly even if the
    // handler runs on another thread.
    std::atomic<int> answer{0};
    m_service.onAction(kFile, "fileUploadUpdate", [&answer](const FakeService::Request &request) {
        const int n = ++answer;
        // The first new version is refused, the next ones are kept.
        return FakeService::Reply::json(
            QStringLiteral(R"({"result":%1,"md5":"m","bean":{"id":"%2","allFileId":"%3","name":"诉状.docx",)"
                           R"("isFile":"Y","format":".docx","lawCaseId":"k1","parentNodeId":"a"}})")
                .arg(n == 1 ? "false" : "true", request.field("id"), request.field("allFileId"))
                .toUtf8());
    });
    auto widget = browser(0);
    widget->setCaseInfo("案", "k1", false);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    // Row 1 is d1, and the double click downloads it and hands the local copy to the desktop.
    widget->slotTableViewDoubleClicked(widget->listModel()->index(1, 1));
    QTRY_COMPARE(m_opened.opened.size(), 1);
    const QString path = m_opened.opened.first().toLocalFile();
    // The path is made of the user's name, caseFile, the case name, docInfo, the folder path, the
    // document's id and its file name. The id as a directory is what keeps equal names apart.
    QCOMPARE(path, QDir::cleanPath(m_sandbox->fileDir() + "/张明远/caseFile/案/docInfo/A/d1/诉状.docx"));
    QVERIFY(path.endsWith("/docInfo/A/d1/诉状.docx"));
    QCOMPARE(readFile(path), QByteArray("first version"));
    // The map of watched copies is keyed by the local path, in the same spelling as the URL that
    // was opened.
    QCOMPARE(widget->watchedDocuments().value(path).allFileId, QString("af1"));

    // A touch without change sends nothing.
    writeFile(path, "first version");
    // Gives a mistaken upload enough time to show up before the count is checked.
    TestEnv::settle(300);
    QCOMPARE(posts(kFile, "fileUploadUpdate").size(), 0);

    TipProbe::clearTip();
    writeFile(path, "second version");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    const FakeService::Request update = posts(kFile, "fileUploadUpdate").first();
    QCOMPARE(update.field("id"), QString("d1"));
    QCOMPARE(update.field("allFileId"), QString("af1"));
    // The first upload is answered with result false, which the widget reports by this tip.
    QTRY_COMPARE(TipProbe::lastTip(), QString("更新失败"));

    // Refused: the same content goes again at the next change.
    writeFile(path, "second version");
    // A refused version does not count as sent, so writing the same bytes once more uploads them
    // again. This second request is accepted.
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 2);
    // Lets the accepting reply be handled first. Only then are these bytes known to be stored, and
    // the next identical write has nothing to send.
    TestEnv::settle(200);
    writeFile(path, "second version");
    TestEnv::settle(300);
    // Three writes of the second version made two uploads: one refused, one accepted, and none for
    // the last.
    QCOMPARE(posts(kFile, "fileUploadUpdate").size(), 2);
}

// Checks that a working copy stays usable after a failed download, after saves that replace the
// file, and after a failed question for the stored MD5.
void tst_DocumentOperations::openedCopyGoesBackAfterFailuresAndReplacingSaves()
{
    const QString base = m_service.baseUrl();
    m_service.onAction(kFile, "fileUploadUpdate", [base](const FakeService::Request &request) {
        return FakeService::Reply::json(
            QStringLiteral(
                R"({"result":true,"md5":"m","bean":{"id":"%1","allFileId":"%2","name":"诉状.docx",)"
                R"("isFile":"Y","format":".docx","lawCaseId":"k1","parentNodeId":"a","url":"%3/f/d1"}})")
                .arg(request.field("id"), request.field("allFileId"), base)
                .toUtf8());
    });
    // The handler keeps its own share of this flag, so the flag lives as long as the route that
    // reads it, even after this test has returned.
    auto failing = std::make_shared<std::atomic<bool>>(true);
    // Takes over the path that init() serves, answering 404 until the flag is cleared.
    m_service.onPath("/f/d1", [failing](const FakeService::Request &) {
        return *failing ? FakeService::Reply::text("gone", 404) : FakeService::Reply::text("first version");
    });
    auto widget = browser(0);
    widget->setCaseInfo("案", "k1", false);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    const QModelIndex d1 = widget->listModel()->index(1, 1);

    // A failed first download opens nothing; opening again retries.
    const QString path = widget->workingCopyPath(widget->listModel()->fileAt(1));
    widget->slotTableViewDoubleClicked(d1);
    // Waits until the download was really asked for, so that the empty list of opened files below
    // is the result of the failure and not of a slow start.
    QTRY_COMPARE(m_service.requests().last().path, QString("/f/d1"));
    TestEnv::settle(200);
    QVERIFY(m_opened.opened.isEmpty());
    *failing = false;
    widget->slotTableViewDoubleClicked(d1);
    QTRY_COMPARE(m_opened.opened.size(), 1);
    // The path worked out before any download equals the one opened, so it depends on the record
    // and not on the file being there.
    QCOMPARE(m_opened.opened.first().toLocalFile(), path);

    // An editor that writes a new file and renames it over the copy.
    auto replace = [&path](const QByteArray &content) {
        const QString temporary = path + ".tmp~";
        // The temporary file lies next to the copy, so the rename stays within one file system.
        writeFile(temporary, content);
        // On POSIX systems std::rename() replaces an existing target in one step, while
        // QFile::rename() refuses to overwrite. The path then names a different file, and a watch
        // tied to the old one no longer reports changes.
        QVERIFY(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) ==
                0);
    };
    replace("replaced once");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    TestEnv::settle(200);
    replace("replaced twice");
    // The second replacement shows that watching was taken up again after the first.
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 2);

    // Opened again while the service cannot say what it holds: nothing is
    // fetched, and the copy is still watched.
    m_service.onAction("mobileFileController", "getFileMd5", FakeService::Reply::text("<html>"));
    TipProbe::clearTip();
    // Counted beforehand, because opening the document earlier in this test may already have asked
    // for the MD5.
    const int asked = posts("mobileFileController", "getFileMd5").size();
    widget->slotTableViewDoubleClicked(widget->listModel()->index(1, 1));
    QTRY_COMPARE(posts("mobileFileController", "getFileMd5").size(), asked + 1);
    // The reply is not JSON, so the stored state stays unknown and the widget reports a failed
    // download.
    QTRY_COMPARE(TipProbe::lastTip(), QString("下载失败"));
    TestEnv::settle(300);
    writeFile(path, "edited after the failure");
    // Two replacing saves and this edit make three uploads.
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 3);
}

// Saves a folder F that holds x.txt and a subfolder S with another x.txt, and expects the same
// tree on disk.
void tst_DocumentOperations::savedFolderKeepsItsTree()
{
    const QString base = m_service.baseUrl();
    m_service.onAction(kCase, "getLawCaseDocList", [base](const FakeService::Request &request) {
        const QString parent = request.field("parentNodeId");
        // The browser still loads its top folder a at the start, so this override has to keep
        // answering for it.
        if (parent == QLatin1String("a"))
            return FakeService::Reply::json(folderA(base));
        if (parent == QLatin1String("f"))
            return FakeService::Reply::json(
                QStringLiteral(
                    R"([{"id":"s","parentNodeId":"f","name":"S","lawCaseId":"k1","isFile":"N"},)"
                    R"({"id":"x1","parentNodeId":"f","name":"x.txt","lawCaseId":"k1","isFile":"Y",)"
                    R"("allFileId":"ax1","url":"%1/f/x1"}])")
                    .arg(base)
                    .toUtf8());
        if (parent == QLatin1String("s"))
            return FakeService::Reply::json(
                QStringLiteral(
                    R"([{"id":"x2","parentNodeId":"s","name":"x.txt","lawCaseId":"k1","isFile":"Y",)"
                    R"("allFileId":"ax2","url":"%1/f/x2"}])")
                    .arg(base)
                    .toUtf8());
        return FakeService::Reply::json("[]");
    });
    // Two files of one name get different contents, so a file saved at the wrong level is noticed.
    m_service.serveFile("/f/x1", "upper");
    m_service.serveFile("/f/x2", "lower");
    auto widget = browser(0);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    // This folder is neither in the tree nor in the list. saveRecordTo() takes the record as it is
    // and asks the service for its content by the id f.
    Network::CaseFile folder{};
    folder.id = "f", folder.name = "F", folder.lawCaseId = "k1", folder.isFile = "N";
    QTemporaryDir target;
    // The comma belongs to the folder name, and the files are expected under exactly this path.
    const QString into = target.filePath("F,1");
    widget->saveRecordTo(folder, into);
    QTRY_COMPARE(readFile(into + "/x.txt"), QByteArray("upper"));
    QTRY_COMPARE(readFile(into + "/S/x.txt"), QByteArray("lower"));
    // One request loaded folder a for the browser, and one each followed for f and s, which makes
    // three.
    QCOMPARE(posts(kCase, "getLawCaseDocList").size(), 3);
    QTRY_COMPARE(TipProbe::lastTip(), QString("下载完成"));
    // Saving to a chosen place must not open the files, unlike a double click.
    QVERIFY(m_opened.opened.isEmpty());
}

// The names cover an ordinary file, a climb through parent folders, a slash that would add a
// folder, and a backslash, which separates folders on Windows.
void tst_DocumentOperations::workingCopiesStayInTheirFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "诉状.docx";
    QTest::newRow("parent") << "../../x.docx";
    QTest::newRow("sub-folder") << "a/b.docx";
    QTest::newRow("backslash") << "..\\x.docx";
}

// Names from the service never lead a working copy out of the user's
// repository folder; without a user name nothing is written at all.
void tst_DocumentOperations::workingCopiesStayInTheirFolder()
{
    QFETCH(QString, name);
    // Kind 2 keeps its copies under the user's repository folder instead of a case folder.
    auto widget = browser(2);
    const QString base = widget->baseFolder();
    QVERIFY(QDir::cleanPath(base).startsWith(QDir::cleanPath(m_sandbox->fileDir()) + "/张明远/repository"));
    Network::CaseFile record{};
    // No url is needed, because this test computes paths and downloads nothing.
    record.id = "r1", record.name = name, record.isFile = "Y";
    const QString path = widget->workingCopyPath(record);
    // The trailing slash matters: without it a neighbour such as repository2 would also pass as
    // lying inside repository.
    QVERIFY2(path.startsWith(QDir::cleanPath(base) + "/"), qPrintable(path));
    QVERIFY(!path.contains("/../"));

    UserNet::UserInfo nameless = Global::instance()->userInfo();
    nameless.realname.clear();
    Global::instance()->setUserInfo(nameless);
    QVERIFY(widget->workingCopyPath(record).isEmpty());
    // The user is shared by all tests, and the later ones need the name for their paths, so it is
    // put back.
    nameless.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(nameless);
}

// The permission dialog has to stay with the document it was opened for, even when the selection
// moves on before the reply arrives.
void tst_DocumentOperations::permissionsBelongToTheAskedDocument()
{
    m_service.onAction(kCase, "getLawCaseDocSecret", [](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::json(
            R"({"visible":[{"allUserId":"u1","realname":"甲"},{"allUserId":"u2","realname":"乙"},)"
            R"({"allUserId":"u3","realname":"丙"}],"invisible":[{"allUserId":"u4","realname":"丁"}]})");
        // The delay leaves time to select another row while the request is still under way.
        reply.delayMs = 200;
        return reply;
    });
    auto widget = browser(0);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    selectRows(*widget, {1});
    widget->slotLookUpFile();
    // Row 2 is d2. The dialog must nevertheless report d1, for which the question was asked.
    selectRows(*widget, {2});
    DlgFileSecret *dialog = widget->secretDialog();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->lawCaseDocId(), QString("d1"));
    QCOMPARE(dialog->lawCaseId(), QString("k1"));
    auto *hasArea = dialog->findChild<QScrollArea *>("scrollArea_hasSecret");
    auto *noArea = dialog->findChild<QScrollArea *>("scrollArea_noSecret");
    // The heights follow 50 per person plus 10: three with permission give 160, one without gives
    // 60. Moving one over makes the second area 110, and emptying it leaves 10.
    QCOMPARE(hasArea->height(), 160);
    QCOMPARE(noArea->height(), 60);

    // Moving 甲 over and back leaves him last; moving 丁 over gives him
    // permission.
    auto chipAt = [](QVBoxLayout *layout, int i) {
        // itemAt() returns null past the end of the layout, so the index passed in has to exist.
        return qobject_cast<WigLawerSecret *>(layout->itemAt(i)->widget());
    };
    // Releasing the left button on a name moves it to the other side. 甲 joins behind 丁 and so has
    // index 1 there.
    QTest::mouseRelease(chipAt(dialog->hasSecretLayout(), 0), Qt::LeftButton);
    QCOMPARE(noArea->height(), 110);
    QTest::mouseRelease(chipAt(dialog->noSecretLayout(), 1), Qt::LeftButton);
    // He is appended on return, so the order is now 乙, 丙, 甲 and his index is 2.
    QCOMPARE(chipAt(dialog->hasSecretLayout(), 2)->lawyerInfo().allUserId, QString("u1"));
    QTest::mouseRelease(chipAt(dialog->noSecretLayout(), 0), Qt::LeftButton);
    QCOMPARE(noArea->height(), 10);
    dialog->on_pushButton__Ok_clicked();
    QTRY_COMPARE(posts(kCase, "updateLawCaseDocSecret").size(), 1);
    const FakeService::Request update = posts(kCase, "updateLawCaseDocSecret").first();
    // All four people now have permission, and with the other side empty the field userIds is left
    // out of the request.
    QVERIFY(!update.hasField("userIds"));
    QCOMPARE(update.field("lawCaseDocId"), QString("d1"));
    QCOMPARE(update.field("type"), QString("lawCase"));
    QVERIFY(!dialog->isVisible());
}

// Goes through the attachment dialog of one document: listing, uploading, a refused remark,
// editing an opened attachment, and a remark that is accepted.
void tst_DocumentOperations::attachments()
{
    const QString base = m_service.baseUrl();
    m_service.onAction(kCase, "getLawCaseDocInfo", [base](const FakeService::Request &) {
        return FakeService::Reply::json(
            QStringLiteral(
                R"({"description":"备忘","list":[{"id":"e1","parentNodeId":"d1","name":"附件.txt",)"
                R"("isFile":"Y","lawCaseId":"k1","allFileId":"ae1","url":"%1/f/e1"}]})")
                .arg(base)
                .toUtf8());
    });
    m_service.serveFile("/f/e1", "note");
    m_service.onAction(
        kFile, "fileUpload",
        FakeService::Reply::json(R"({"result":true,"knowledgeDocList":[{"id":"e2","parentNodeId":"d1",)"
                                 R"("name":"新附件.txt","isFile":"Y","lawCaseId":"k1"}]})"));
    // The remark is refused at first. The route is replaced near the end of the test to let the
    // second attempt through.
    m_service.onAction(kFile, "updateFileRemark", FakeService::Reply::json(R"({"result":false})"));
    m_service.onAction(kFile, "fileUploadUpdate", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            QStringLiteral(R"({"result":true,"bean":{"id":"%1","allFileId":"%2"}})")
                .arg(request.field("id"), request.field("allFileId"))
                .toUtf8());
    });
    auto widget = browser(0);
    widget->setCaseInfo("案", "k1", false);
    QTRY_COMPARE(widget->listModel()->rowCount(), 3);
    selectRows(*widget, {1});
    widget->slotfjgl();
    DlgEnclosureManager *dialog = widget->enclosureDialog();
    QVERIFY(dialog->isVisible());
    // The title joins the document's name and a fixed ending, which shows that the dialog took the
    // selected row.
    QCOMPARE(dialog->findChild<QLabel *>("label_dlgTitle")->text(), QString("诉状.docx--查看附件"));
    QTRY_COMPARE(dialog->grid()->tileCount(), 1);
    QCOMPARE(dialog->findChild<QTextEdit *>("textEdit_beizhu")->toPlainText(), QString("备忘"));

    QTemporaryDir local;
    const QString picked = local.filePath("新附件.txt");
    writeFile(picked, "new");
    // Taken before the upload to detect that the document list is loaded once more afterwards.
    const int loads = posts(kCase, "getLawCaseDocList").size();
    dialog->uploadFiles({picked});
    QTRY_COMPARE(dialog->grid()->tileCount(), 2);
    const FakeService::Request upload = posts(kFile, "fileUpload").first();
    // The new attachment hangs below the document d1, not below the folder a that contains it.
    QCOMPARE(upload.field("parentNodeId"), QString("d1"));
    QCOMPARE(upload.field("moduleId"), QString("k1"));
    QCOMPARE(upload.field("tableName"), QString("law_case_doc"));
    QCOMPARE(upload.field("fileModule"), QString("lawCaseDoc"));
    QTRY_COMPARE(posts(kCase, "getLawCaseDocList").size(), loads + 1);

    // A refused remark keeps the dialog open with the text.
    dialog->findChild<QTextEdit *>("textEdit_beizhu")->setPlainText("新备注");
    TipProbe::clearTip();
    dialog->on_pushButton_save_clicked();
    QTRY_COMPARE(posts(kFile, "updateFileRemark").size(), 1);
    const FakeService::Request remark = posts(kFile, "updateFileRemark").first();
    // Compares the full list of fields in their order, so adding a field to this request or moving
    // one breaks the check.
    QCOMPARE(remark.fieldNames(),
             (QStringList{"urlId", "actId", "tableName", "id", "description", "clientFlag"}));
    QCOMPARE(remark.field("description"), QString("新备注"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("保存失败"));
    QVERIFY(dialog->isVisible());

    // An opened attachment goes back once per real change.
    dialog->slotTableWidgetCellDoubleClicked(0, 0);
    QTRY_COMPARE(m_opened.opened.size(), 1);
    const QString path = m_opened.opened.first().toLocalFile();
    QCOMPARE(readFile(path), QByteArray("note"));
    // These are the downloaded bytes, so the write is no real change and must send nothing.
    writeFile(path, "note");
    TestEnv::settle(300);
    QCOMPARE(posts(kFile, "fileUploadUpdate").size(), 0);
    writeFile(path, "edited");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    QCOMPARE(posts(kFile, "fileUploadUpdate").first().field("id"), QString("e1"));
    QCOMPARE(posts(kFile, "fileUploadUpdate").first().field("allFileId"), QString("ae1"));
    // The accepting reply has to be handled before the same bytes are written again, otherwise
    // they would not yet count as stored.
    TestEnv::settle(200);
    writeFile(path, "edited");
    TestEnv::settle(300);
    QCOMPARE(posts(kFile, "fileUploadUpdate").size(), 1);

    m_service.onAction(kFile, "updateFileRemark", FakeService::Reply::json(R"({"result":true})"));
    dialog->on_pushButton_save_clicked();
    // The dialog closes once the service has accepted the remark.
    QTRY_VERIFY(!dialog->isVisible());
}

// Two attachments of one case with one name: each opens a copy of its own,
// and a saved copy goes back to the attachment it came from, only to it.
void tst_DocumentOperations::sameNamedAttachmentsGoBackToTheirOwn()
{
    const QString base = m_service.baseUrl();
    m_service.onAction(kCase, "getLawCaseDocInfo", [base](const FakeService::Request &) {
        return FakeService::Reply::json(
            QStringLiteral(
                R"({"description":"","list":[)"
                R"({"id":"e1","parentNodeId":"d1","name":"附件.txt","isFile":"Y","lawCaseId":"k1",)"
                R"("allFileId":"ae1","url":"%1/f/e1"},)"
                R"({"id":"e3","parentNodeId":"d1","name":"附件.txt","isFile":"Y","lawCaseId":"k1",)"
                R"("allFileId":"ae3","url":"%1/f/e3"}]})")
                .arg(base)
                .toUtf8());
    });
    m_service.serveFile("/f/e1", "first note");
    m_service.serveFile("/f/e3", "second note");
    m_service.onAction(kFile, "fileUploadUpdate", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            QStringLiteral(R"({"result":true,"bean":{"id":"%1","allFileId":"%2"}})")
                .arg(request.field("id"), request.field("allFileId"))
                .toUtf8());
    });
    // The dialog is used on its own here, without a browser around it, and gets its document
    // through setDocument().
    DlgEnclosureManager dialog(nullptr);
    Network::CaseFile document{};
    document.id = "d1", document.name = "诉状.docx", document.lawCaseId = "k1", document.isFile = "Y";
    dialog.setDocument(document);
    dialog.show();
    QTRY_COMPARE(dialog.grid()->tileCount(), 2);
    // The order of the two tiles is not taken for granted. This finds the column of e3, and 1 -
    // second is then the column of e1.
    const int second = dialog.grid()->fileAt(0, 1)->id == QLatin1String("e3") ? 1 : 0;

    // e1 is opened first and awaited, so entry 0 of the opened files belongs to it and entry 1 to
    // e3.
    dialog.slotTableWidgetCellDoubleClicked(0, 1 - second);
    QTRY_COMPARE(m_opened.opened.size(), 1);
    dialog.slotTableWidgetCellDoubleClicked(0, second);
    QTRY_COMPARE(m_opened.opened.size(), 2);
    const QString firstCopy = m_opened.opened.at(0).toLocalFile();
    const QString secondCopy = m_opened.opened.at(1).toLocalFile();
    QVERIFY2(firstCopy != secondCopy, qPrintable(firstCopy));
    // The file name stays as the user knows it, so the two paths have to differ in their
    // directories.
    QCOMPARE(QFileInfo(secondCopy).fileName(), QString("附件.txt"));
    QCOMPARE(readFile(firstCopy), QByteArray("first note"));
    QCOMPARE(readFile(secondCopy), QByteArray("second note"));

    writeFile(secondCopy, "second note, edited");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    QCOMPARE(posts(kFile, "fileUploadUpdate").first().field("id"), QString("e3"));
    QCOMPARE(posts(kFile, "fileUploadUpdate").first().field("allFileId"), QString("ae3"));
    TestEnv::settle(300);
    // Still one upload after the wait: the edit of one copy was not sent for the other as well.
    QCOMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    QCOMPARE(readFile(firstCopy), QByteArray("first note"));

    writeFile(firstCopy, "first note, edited");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 2);
    QCOMPARE(posts(kFile, "fileUploadUpdate").last().field("id"), QString("e1"));
    QCOMPARE(posts(kFile, "fileUploadUpdate").last().field("allFileId"), QString("ae1"));
}

// The flag chooses between both documents in folder a and one document each in two folders named
// A.
void tst_DocumentOperations::sameNamedDocumentsGoBackToTheirOwn_data()
{
    QTest::addColumn<bool>("twinFolders");
    QTest::newRow("one folder") << false;
    QTest::newRow("two folders of one name") << true;
}

// Two documents of one name, in one folder or in two folders of one name
// side by side: each opens a working copy of its own, and a saved copy goes
// back to the document it came from, only to it.
void tst_DocumentOperations::sameNamedDocumentsGoBackToTheirOwn()
{
    QFETCH(bool, twinFolders);
    const QString base = m_service.baseUrl();
    // The id fills three places, so d1 gets the allFileId afd1 and a url ending in /f/d1. The
    // later checks rely on these values.
    const auto document = [base](const char *id, const char *folder) {
        return QStringLiteral(R"({"id":"%1","parentNodeId":"%2","name":"诉状.docx","format":".docx",)"
                              R"("lawCaseId":"k1","isFile":"Y","allFileId":"af%1","url":"%3/f/%1"})")
            .arg(QLatin1String(id), QLatin1String(folder), base);
    };
    // With twin folders d3 moves out of this list and appears under the folder a2 instead.
    const QString inA = twinFolders ? "[" + document("d1", "a") + "]"
                                    : "[" + document("d1", "a") + "," + document("d3", "a") + "]";
    const QString inTwin = "[" + document("d3", "a2") + "]";
    m_service.onAction(kCase, "getLawCaseDocList", [inA, inTwin](const FakeService::Request &request) {
        const QString parent = request.field("parentNodeId");
        return FakeService::Reply::json(parent == QLatin1String("a")    ? inA.toUtf8()
                                        : parent == QLatin1String("a2") ? inTwin.toUtf8()
                                                                        : QByteArray("[]"));
    });
    m_service.serveFile("/f/d1", "first document");
    m_service.serveFile("/f/d3", "second document");
    m_service.onAction(kFile, "fileUploadUpdate", [base](const FakeService::Request &request) {
        return FakeService::Reply::json(
            QStringLiteral(
                R"({"result":true,"md5":"m","bean":{"id":"%1","allFileId":"%2","name":"诉状.docx",)"
                R"("isFile":"Y","format":".docx","lawCaseId":"k1","url":"%3/f/%1"}})")
                .arg(request.field("id"), request.field("allFileId"), base)
                .toUtf8());
    });
    // Both folders carry the name A and differ in their ids alone, so a path built from folder
    // names is the same for both.
    Network::CaseFile a{}, twin{};
    a.id = "a", a.name = "A", a.lawCaseId = "k1", a.isFile = "N";
    twin.id = "a2", twin.name = "A", twin.lawCaseId = "k1", twin.isFile = "N";
    // Built by hand instead of through browser(), because the tree varies with the data row and
    // the case is set before the tree.
    auto widget = std::make_unique<WigDocumentInfo>(0, nullptr);
    widget->resize(800, 400);
    widget->show();
    widget->setCaseInfo("案", "k1", false);
    widget->setFolderTree(twinFolders ? QVector<Network::CaseFile>{a, twin} : QVector<Network::CaseFile>{a},
                          false);
    // Looks the row up by id, since the row of a document depends on the data. An unknown id opens
    // nothing, and the wait for the opened file then fails.
    const auto open = [&widget](const QString &id) {
        for (int row = 0; row < widget->listModel()->rowCount(); ++row) {
            if (widget->listModel()->fileAt(row).id == id)
                widget->slotTableViewDoubleClicked(widget->listModel()->index(row, 1));
        }
    };
    QTRY_COMPARE(widget->listModel()->rowCount(), twinFolders ? 1 : 2);
    open("d1");
    QTRY_COMPARE(m_opened.opened.size(), 1);
    if (twinFolders) {
        // The second top-level row of the tree is the twin folder a2.
        widget->on_treeView_clicked(widget->treeModel()->index(1, 0));
        // The list must have switched to d3 before open("d3") searches it. The row count cannot
        // show this, as both folders hold one document.
        QTRY_COMPARE(widget->listModel()->fileAt(0).id, QString("d3"));
        // The shown path is the same as for the first folder, so it cannot serve to tell the
        // copies apart.
        QCOMPARE(widget->navigationPath(), QString("/A/"));
    }
    open("d3");
    QTRY_COMPARE(m_opened.opened.size(), 2);
    const QString firstCopy = m_opened.opened.at(0).toLocalFile();
    const QString secondCopy = m_opened.opened.at(1).toLocalFile();
    QVERIFY2(firstCopy != secondCopy, qPrintable(firstCopy));
    QCOMPARE(QFileInfo(secondCopy).fileName(), QString("诉状.docx"));
    QCOMPARE(readFile(firstCopy), QByteArray("first document"));
    QCOMPARE(readFile(secondCopy), QByteArray("second document"));

    writeFile(secondCopy, "second document, edited");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    QCOMPARE(posts(kFile, "fileUploadUpdate").first().field("id"), QString("d3"));
    QCOMPARE(posts(kFile, "fileUploadUpdate").first().field("allFileId"), QString("afd3"));
    TestEnv::settle(300);
    QCOMPARE(posts(kFile, "fileUploadUpdate").size(), 1);
    // The edit of one copy must leave the file of the other untouched on disk.
    QCOMPARE(readFile(firstCopy), QByteArray("first document"));

    writeFile(firstCopy, "first document, edited");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 2);
    QCOMPARE(posts(kFile, "fileUploadUpdate").last().field("id"), QString("d1"));
    QCOMPARE(posts(kFile, "fileUploadUpdate").last().field("allFileId"), QString("afd1"));

    // Opened again, each finds its own copy: the service holds what was sent,
    // so nothing is fetched, and the copy is still watched.
    const QByteArray stored = "second document, edited";
    // The second copy was last written with these bytes, so its MD5 matches the one the service
    // now reports.
    const QString storedMd5 = QCryptographicHash::hash(stored, QCryptographicHash::Md5).toHex();
    m_service.onAction(
        "mobileFileController", "getFileMd5", [storedMd5](const FakeService::Request &request) {
            return FakeService::Reply::json(QStringLiteral(R"({"allFileId":"%1","result":"%2"})")
                                                .arg(request.field("allFileId"), storedMd5)
                                                .toUtf8());
        });
    m_service.serveFile("/f/d3", stored);
    // Counted before opening again; an unchanged number afterwards proves that nothing was
    // downloaded.
    const int fetched = m_service.requestsForPath("/f/d3").size();
    open("d3");
    QTRY_COMPARE(m_opened.opened.size(), 3);
    // Opening again leads to the same path as before and not to a fresh copy.
    QCOMPARE(m_opened.opened.last().toLocalFile(), secondCopy);
    QCOMPARE(m_service.requestsForPath("/f/d3").size(), fetched);
    writeFile(secondCopy, "second document, edited again");
    QTRY_COMPARE(posts(kFile, "fileUploadUpdate").size(), 3);
    // The third upload, after one each for d3 and d1, shows that the copy opened without a
    // download is watched under the right document.
    QCOMPARE(posts(kFile, "fileUploadUpdate").last().field("id"), QString("d3"));
}

// Supplies main() with an application object and runs the tests. The moc file has to be included
// below because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_DocumentOperations)
#include "tst_DocumentOperations.moc"
