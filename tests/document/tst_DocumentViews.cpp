/*
 * Drives the document list model, its painter, the tile grid, the tiles and the uploader block as
 * real widgets. Cases build file records, feed them to a model or widget, send mouse events, menu
 * triggers or editor signals, and then read back cells, labels, emitted signals or the requests
 * the fake service recorded. The service, the sandbox and a temporary folder are shared by the
 * cases and set up once. Routes and recorded requests are cleared before each case, so request
 * counts start from zero and a case must install the replies it needs.
 */
#include "FakeService.h"
#include "SheetProbe.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "document/DocumentTableWidget.h"
#include "document/FileInfoDelegate.h"
#include "document/FileInfoModel.h"
#include "document/TableView.h"
#include "document/TableWidget.h"
#include "document/WigFileIconShow.h"
#include "document/WigPersonFileShow.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "platform/DropTarget.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUuid>

#include <memory>

namespace {

// A document by default; "N" for isFile makes a folder. The case id c1 and parent id p1 are the
// same for all records, and the rename and delete cases expect to find them again in the requests
// sent.
Network::CaseFile record(const QString &id, const QString &name, const QString &isFile = "Y",
                         const QString &format = QString())
{
    Network::CaseFile file;
    file.id = id;
    file.name = name;
    file.isFile = isFile;
    file.format = format;
    file.lawCaseId = QStringLiteral("c1");
    file.parentNodeId = QStringLiteral("p1");
    return file;
}

// Ids count from 1 in list order, so a full grid can be checked by arithmetic: with 4 tiles to a
// row, row 1, column 2 holds id 1 * 4 + 2 + 1 = 7. The names carry the same number, 文件7.pdf.
QVector<Network::CaseFile> records(int count)
{
    QVector<Network::CaseFile> files;
    for (int i = 1; i <= count; ++i)
        files.append(record(QString::number(i), QStringLiteral("文件%1.pdf").arg(i), "Y", ".pdf"));
    return files;
}

// The ids of a grid, one text per row ("1 2 3 4").
QStringList gridRows(const TableWidget &grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList ids;
        for (int column = 0; column < grid.columnCount(); ++column) {
            // A cell without a document adds nothing, so a last row of three tiles in a
            // four-column grid reads "5 6 7".
            if (const std::optional<Network::CaseFile> file = grid.fileAt(row, column))
                ids << file->id;
        }
        rows << ids.join(' ');
    }
    return rows;
}

// A release of the left button at a global point, as the application sees it.
void releaseAt(QWidget *receiver, const QPoint &globalPos)
{
    // The global point is passed separately from the receiver's local one, so a release can lie
    // far outside every window. The held buttons are empty because the left button is already up
    // when a release is delivered.
    QMouseEvent release(QEvent::MouseButtonRelease, receiver->mapFromGlobal(globalPos), globalPos,
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Delivered synchronously: the receiver has handled the release when this returns, and callers
    // check its signals on the next line.
    QApplication::sendEvent(receiver, &release);
}

} // namespace

// The document list model and painter, the tile grid, the tiles' own rename
// and delete, the slow-click rename of the list, drag-out of both browser
// views and the uploader block.
class tst_DocumentViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void modelShowsEachColumn();
    void modelRenamesWithTheFormat();
    void modelRemovesAndUpdatesById();
    void countZeroDrawsNoNumber();
    void gridClosesGapsInOldOrder();
    void narrowGridStillShowsTiles();
    void gridAppendsAfterTheLastTile();
    void gridDrawsEveryDocumentWithoutTileWidgets();
    void gridLiveTileFollowsTheMouseAndStaysWhenUsed();
    void tileRenameSendsOneRequest();
    void tileMenuDeleteDropsTheTile();
    void tileSlowClickRenames();
    void listSlowClickOpensTheEditor();
    void dragOutNamesTheFolder_data();
    void dragOutNamesTheFolder();
    void personBlockTakesTheFirstDroppedFile();
    void personBlockFolds();
    void personBlockTilesFitItsWidth_data();
    void personBlockTilesFitItsWidth();
    void tileRenamesInTheTableOfItsKind_data();
    void tileRenamesInTheTableOfItsKind();
    void tileRenameThatIsBlankOrRefusedKeepsTheName();
    void tileIconShowsKindCopyAndCount();
    void modelPassesTheModelTester();
    void personBlockFetchesItsAvatarOnce();

private:
    // One service for the whole run; init() empties its routes and its request log between cases.
    FakeService m_service;
    // Holds the disk cache, the download records and the local copy made by the icon case. The
    // folder is deleted together with this object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_DocumentViews::initTestCase()
{
    // Types must be registered before a signal spy records them or a queued signal carries them.
    registerMetaTypes();
    // The drag-out case reads a QModelIndexList back from a recorded signal argument, which needs
    // the type known under this name.
    qRegisterMetaType<QModelIndexList>("QModelIndexList");
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the download records go to the temporary folder, so nothing from an earlier
    // run can change an icon or answer a request.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // This id is what the rename case expects in the allUserId field and what makes the uploader
    // block in personBlockFolds() the current user's own.
    user.allUserId = QStringLiteral("u1001");
    user.name = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

// Qt Test runs this before each test function and again before each data row, so every row of a
// data-driven case also starts with an empty request log.
void tst_DocumentViews::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // The drag-out case installs locators, one of which refers to a folder local to that case;
    // resetting here keeps a later case from calling it.
    DropTarget::setLocator(nullptr);
}

void tst_DocumentViews::cleanupTestCase()
{
    m_service.stop();
}

void tst_DocumentViews::modelShowsEachColumn()
{
    FileInfoModel model;
    Network::CaseFile file = record("f1", "起诉状.docx", "Y", ".docx");
    // 1536 / 1024 = 1.5, which the size column must show with two decimals as "1.50 KB".
    file.size = 1536;
    file.num = 3;
    file.updateUserName = "张明远";
    file.updated = "2026-03-01 10:00";
    // Row 0 is a document and row 1 a folder, so the checks below can compare both kinds column by
    // column.
    model.setFiles({file, record("d1", "证据", "N")});

    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.index(0, 0).data().toInt(), 3);
    // A folder shows no count, and two lines below no size either: its size cell gives an invalid
    // value rather than a zero.
    QCOMPARE(model.index(1, 0).data().toString(), QString());
    QCOMPARE(model.index(0, 2).data().toString(), QString("1.50 KB"));
    QVERIFY(!model.index(1, 2).data().isValid());
    QCOMPARE(model.index(0, 3).data().toString(), QString("张明远"));
    // The expected text ends with a space: the date column appends one to the stored value.
    QCOMPARE(model.index(0, 4).data().toString(), QString("2026-03-01 10:00 "));
    // The icon's resource path travels in the WhatsThis role of column 0, chosen by the kind of
    // entry: the .docx format gives the Word icon, a folder its own.
    QCOMPARE(model.index(0, 0).data(Qt::WhatsThisRole).toString(), QString(":/images/lawCase/wordIcon.png"));
    QCOMPARE(model.index(1, 0).data(Qt::WhatsThisRole).toString(), QString(":/images/lawCase/fileIcon.png"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("名称"));
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("修改日期"));
    // The name in column 1 can be edited, the size in column 2 cannot.
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsEditable));

    // No background is given until a row is hovered. The hover check then looks at column 3,
    // because setHoverRow() must colour cells across the row and not just the name.
    QVERIFY(!model.index(0, 1).data(Qt::BackgroundRole).isValid());
    model.setHoverRow(0);
    QCOMPARE(model.index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(243, 243, 243));
}

void tst_DocumentViews::modelRenamesWithTheFormat()
{
    FileInfoModel model;
    // The name holds two dots on purpose. The editor text loses the format ".pdf" at the end and
    // nothing else, so "a.b.pdf" edits as "a.b", not as "a".
    model.setFiles({record("f1", "a.b.pdf", "Y", ".pdf")});
    const QModelIndex name = model.index(0, 1);
    QCOMPARE(name.data(Qt::EditRole).toString(), QString("a.b"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Entering the same name succeeds but must not emit dataChanged, so a listener that reacts to
    // renames is not woken for nothing.
    QVERIFY(model.setData(name, "a.b", Qt::EditRole));
    QCOMPARE(changed.size(), 0);
    // The format is put back on a real change: "判决书" is stored as "判决书.pdf". The change is
    // announced once and with the edit role alone, which lets a listener tell a rename from other
    // updates.
    QVERIFY(model.setData(name, "判决书", Qt::EditRole));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{Qt::EditRole});
    QCOMPARE(model.fileAt(0).name, QString("判决书.pdf"));
}

void tst_DocumentViews::modelRemovesAndUpdatesById()
{
    FileInfoModel model;
    model.setFiles(records(4));
    // Ids 2 and 4 go, and the unknown id X is ignored. Ids 1 and 3 remain, so id 3 moves from row
    // 2 to row 1.
    model.removeFiles({"2", "4", "X"});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.fileAt(1).id, QString("3"));
    Network::CaseFile renamed = record("3", "新名.pdf");
    // The row is found by id, not by position; the new name must appear at row 1, where id 3 now
    // stands.
    model.updateFile(renamed);
    QCOMPARE(model.index(1, 1).data().toString(), QString("新名.pdf"));
    model.addFile(record("5", "e.pdf"));
    QCOMPARE(model.rowCount(), 3);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void tst_DocumentViews::countZeroDrawsNoNumber()
{
    // Zero and an empty count both give an empty badge text, so neither draws a number.
    QCOMPARE(FileInfoDelegate::badgeText("0"), QString());
    QCOMPARE(FileInfoDelegate::badgeText(""), QString());
    QCOMPARE(FileInfoDelegate::badgeText("3"), QString("3"));

    // Painting a row of each kind goes through the styled carrier unharmed.
    FileInfoModel model;
    Network::CaseFile counted = record("f1", "a.pdf", "Y", ".pdf");
    counted.num = 2;
    model.setFiles({counted, record("f2", "b.pdf", "Y", ".pdf"), record("d1", "folder", "N")});
    TableView view;
    view.setModel(&model);
    // The view does not take ownership of a column delegate, so the view is made its parent to
    // have it deleted.
    view.setItemDelegateForColumn(0, new FileInfoDelegate(&view));
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestEnv::waitMs));
    // Grabbing renders the view at once, which runs the delegate for a document with a count, one
    // without and a folder.
    QVERIFY(!view.grab().isNull());
    // A chosen row is in the program's light blue, the badge's column too.
    const ProgramSheet sheet;
    QCOMPARE(qtHighlightInChosenRow(&view, 0), 0);
}

void tst_DocumentViews::gridClosesGapsInOldOrder()
{
    TableWidget grid(0, nullptr, false);
    // Seven documents at 4 to a row fill row 0 and three cells of row 1.
    grid.setFiles(records(7), 4);
    QCOMPARE(gridRows(grid), (QStringList{"1 2 3 4", "5 6 7"}));
    // Without ids 2 and 6 the order is 1 3 4 5 7. Id 5 moves up from the start of row 1 to row 0,
    // column 3, and id 7 becomes the first of row 1.
    grid.removeFiles({"2", "6"});
    QCOMPARE(gridRows(grid), (QStringList{"1 3 4 5", "7"}));
    QCOMPARE(grid.tileCount(), 5);

    Network::CaseFile renamed = record("5", "改名.pdf", "Y", ".pdf");
    // The flag is the outcome of the rename. A failed reply leaves the old name although the
    // record passed along carries the new one; the same record with true replaces it.
    grid.slotModifyFileOrFolderReply(renamed, false);
    QCOMPARE(grid.tileAt(0, 3)->file().name, QString("文件5.pdf"));
    grid.slotModifyFileOrFolderReply(renamed, true);
    QCOMPARE(grid.tileAt(0, 3)->file().name, QString("改名.pdf"));
}

void tst_DocumentViews::narrowGridStillShowsTiles()
{
    TableWidget grid(0, nullptr, false);
    // Zero tiles to a row, as a grid narrower than one tile would give, must count as one, so
    // three documents make three rows.
    grid.setFiles(records(3), 0);
    QCOMPARE(gridRows(grid), (QStringList{"1", "2", "3"}));
}

void tst_DocumentViews::gridAppendsAfterTheLastTile()
{
    TableWidget grid(0, nullptr, false);
    grid.setFiles(records(3), 2);
    // Three documents at 2 to a row leave row 1, column 1 free. Id 9 takes that cell, and id 10
    // then needs a new row.
    grid.addFile(record("9", "新建.docx", "Y", ".docx"), false);
    // The second argument asks for the new tile to open in its rename editor, which shows the name
    // without its format.
    grid.addFile(record("10", "另一个.docx", "Y", ".docx"), true);
    QCOMPARE(gridRows(grid), (QStringList{"1 2", "3 9", "10"}));
    // The grid is never shown, so isVisible() would be false whatever the tile did. isVisibleTo()
    // asks whether the editor would show if its tile did.
    QVERIFY(grid.tileAt(2, 0)->findChild<QLineEdit *>("lineEdit_fileName")->isVisibleTo(grid.tileAt(2, 0)));
    QCOMPARE(grid.tileAt(2, 0)->findChild<QLineEdit *>("lineEdit_fileName")->text(), QString("另一个"));
}

// Moves the mouse over a grid cell; returns the tile shown there.
WigFileIconShow *hoverCell(TableWidget &grid, int row, int column)
{
    // The cell rectangle is in viewport coordinates, which are also those of the tiles, since they
    // are children of the viewport. It serves both to place the mouse and to recognise the tile.
    const QRect rect = grid.visualRect(grid.model()->index(row, column));
    QMouseEvent move(QEvent::MouseMove, rect.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    // Several tiles can exist at once because a used one stays on its cell, so the right one is
    // found by its exact geometry. Null means that no visible tile covers the cell.
    for (WigFileIconShow *tile : grid.viewport()->findChildren<WigFileIconShow *>()) {
        if (tile->isVisible() && tile->geometry() == rect)
            return tile;
    }
    return nullptr;
}

void tst_DocumentViews::gridDrawsEveryDocumentWithoutTileWidgets()
{
    TableWidget grid(0, nullptr, true);
    grid.resize(500, 400);
    // 10000 documents at 4 to a row make 2500 rows, and the last cell, row 2499, column 3, holds
    // id 2499 * 4 + 3 + 1 = 10000. Column 4 lies outside the grid and must give no document.
    grid.setFiles(records(10000), 4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid, TestEnv::waitMs));
    QCOMPARE(grid.tileCount(), 10000);
    QCOMPARE(grid.rowCount(), 2500);
    QCOMPARE(grid.fileAt(2499, 3)->id, QString("10000"));
    QVERIFY(!grid.fileAt(2499, 4));
    QCoreApplication::processEvents();
    // At most the live tile under the mouse: no widget per document.
    QVERIFY(grid.viewport()->findChildren<WigFileIconShow *>().size() <= 1);

    // A drawn cell looks like a tile showing its document on the grid's ground.
    QVERIFY(hoverCell(grid, 1, 3));
    QVERIFY(!grid.hasTile(grid.model()->index(0, 1)));
    const QRect rect = grid.visualRect(grid.model()->index(0, 1));
    QWidget ground;
    QPalette palette = ground.palette();
    // An auto-filled widget paints with its Window colour, while the viewport's ground is its Base
    // colour. Copying one to the other makes the two grabs comparable around the tile's edges.
    palette.setColor(QPalette::Window, grid.viewport()->palette().color(QPalette::Base));
    ground.setPalette(palette);
    ground.setAutoFillBackground(true);
    auto *standalone = new WigFileIconShow(0, &ground, false);
    // The second of two records is id 2, the same document that row 0, column 1 shows.
    standalone->setFile(records(2).at(1));
    ground.resize(standalone->size());
    ground.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ground, TestEnv::waitMs));
    // The sizes are compared first, because images of different size could never be equal and the
    // failure would say less.
    QCOMPARE(rect.size(), standalone->size());
    QCOMPARE(grid.viewport()->grab(rect).toImage(), ground.grab().toImage());
}

void tst_DocumentViews::gridLiveTileFollowsTheMouseAndStaysWhenUsed()
{
    TableWidget grid(0, nullptr, true);
    grid.resize(500, 400);
    grid.setFiles(records(40), 4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid, TestEnv::waitMs));
    // Row 1, column 2 at 4 to a row is id 7; row 2, column 0 below is id 9.
    WigFileIconShow *live = hoverCell(grid, 1, 2);
    QVERIFY(live);
    QCOMPARE(live->file().id, QString("7"));
    // Nothing was done on it: the same tile moves to the next cell.
    QCOMPARE(hoverCell(grid, 2, 0), live);
    QCOMPARE(live->file().id, QString("9"));

    // Pressed (a click, the menu, the rename editor), it stays on its cell.
    QTest::mousePress(live, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(live, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    WigFileIconShow *next = hoverCell(grid, 0, 0);
    // Once used, the old tile may not be taken away, so hovering another cell has to bring up a
    // second tile.
    QVERIFY(next && next != live);
    QCOMPARE(grid.tileAt(2, 0), live);
    QCOMPARE(live->file().id, QString("9"));
    QVERIFY(live->isVisible());

    // A renamed document shows its name on its own tile; a new filling
    // takes the tile with the old documents.
    Network::CaseFile renamed = records(9).at(8);
    renamed.name = QStringLiteral("改名.pdf");
    grid.slotModifyFileOrFolderReply(renamed, true);
    QCOMPARE(live->file().name, QString("改名.pdf"));
    // The guarded pointer turns null when the tile is deleted. The check waits for that, since the
    // deletion may come only after control is back in the event loop.
    QPointer<WigFileIconShow> used(live);
    grid.setFiles(records(3), 4);
    QTRY_VERIFY(!used);
    QCOMPARE(grid.tileAt(0, 2)->file().id, QString("3"));
}

void tst_DocumentViews::tileRenameSendsOneRequest()
{
    // The reply must be in place before the rename is sent, as init() has cleared the routes.
    m_service.onAction(
        "fileController", "modifyFileOrFolder",
        FakeService::Reply::json(R"({"result":true,"bean":{"id":"f1","name":"租赁合同.docx"}})"));
    QWidget window;
    // Kind 4 is what makes the request below name shareCaseDoc as its module;
    // tileRenamesInTheTableOfItsKind() covers the other kinds.
    auto *tile = new WigFileIconShow(4, &window, false);
    tile->setFile(record("f1", "合同.docx", "Y", ".docx"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, TestEnv::waitMs));
    QSignalSpy replies(tile, &WigFileIconShow::signalModifyFileOrFolderReply);
    auto *editor = tile->findChild<QLineEdit *>("lineEdit_fileName");

    tile->setRenaming(true);
    QCOMPARE(editor->text(), QString("合同"));
    // The text is unchanged, so finishing must send nothing. Settling first gives a stray request
    // time to arrive before the count is read.
    emit editor->editingFinished();
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), 0);

    tile->setRenaming(true);
    editor->setText("租赁合同");
    // Emitting the signal directly stands for Enter. The second emission must find the rename
    // already finished, or the service would get two requests.
    emit editor->editingFinished();
    // The editor losing the focus afterwards reports its end again.
    emit editor->editingFinished();
    QVERIFY(replies.wait(TestEnv::waitMs));
    QCOMPARE(tile->file().name, QString("租赁合同.docx"));
    const QVector<FakeService::Request> sent = m_service.requestsFor("fileController", "modifyFileOrFolder");
    // One request in total, and it carries the full name: the editor held "租赁合同" and the tile
    // added ".docx".
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().field("name"), QString("租赁合同.docx"));
    QCOMPARE(sent.first().field("tableName"), QString("law_case_doc"));
    QCOMPARE(sent.first().field("fileModule"), QString("shareCaseDoc"));
    QCOMPARE(sent.first().field("id"), QString("f1"));
    QCOMPARE(sent.first().field("allUserId"), QString("u1001"));
}

void tst_DocumentViews::tileMenuDeleteDropsTheTile()
{
    // The reply lists the deleted ids, here the one of the tile in row 0, column 1.
    m_service.onAction("fileController", "deleteFile",
                       FakeService::Reply::json(R"({"result":true,"ids":["2"]})"));
    // The last argument decides whether the tiles offer delete and rename. The grid at the end of
    // this case passes false and its tile's menu must exist but be empty.
    TableWidget grid(0, nullptr, true);
    grid.setFiles(records(3), 3);
    QMenu *menu = grid.tileAt(0, 1)->findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(1)->text(), QString("&重命名"));
    // Delete is the first action and rename the second. Triggering it must send the request, and
    // the grid closes the gap when the reply arrives, so "1 2 3" becomes "1 3".
    menu->actions().at(0)->trigger();
    QTRY_COMPARE(gridRows(grid), QStringList{"1 3"});
    const FakeService::Request sent = m_service.requestsFor("fileController", "deleteFile").first();
    QCOMPARE(sent.field("tableName"), QString("law_case_doc"));
    QCOMPARE(sent.field("lawCaseId"), QString("c1"));

    TableWidget plain(0, nullptr, false);
    plain.setFiles(records(1), 1);
    QVERIFY(plain.tileAt(0, 0)->findChild<QMenu *>()->actions().isEmpty());
}

void tst_DocumentViews::tileSlowClickRenames()
{
    WigFileIconShow tile(0, nullptr, false);
    tile.setFile(record("f1", "合同.docx", "Y", ".docx"));
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile, TestEnv::waitMs));
    auto *name = tile.findChild<QLabel *>("label_fileName");
    auto *editor = tile.findChild<QLineEdit *>("lineEdit_fileName");
    QElapsedTimer sinceFirst;
    QTest::mouseClick(name, Qt::LeftButton);
    // The clock starts after the first click has been handled, and the real time passed is read
    // just before the second, so a slow machine leads to a skip and not to a false failure.
    sinceFirst.start();
    QTest::qWait(200);
    const qint64 second = sinceFirst.elapsed();
    QTest::mouseClick(name, Qt::LeftButton);
    if (second < 450) // within a double click: the wait starts again
        QVERIFY(editor->isHidden());
    else
        QSKIP("the machine took too long between the clicks");
    // The second click came too early to rename and counts as a new first one, so the third is
    // timed from here. About 1000 ms later it must open the editor with the name without its
    // format.
    sinceFirst.start();
    QTest::qWait(1000);
    const qint64 third = sinceFirst.elapsed();
    QTest::mouseClick(name, Qt::LeftButton);
    if (third > 2950)
        QSKIP("the machine took too long between the clicks");
    QVERIFY(!editor->isHidden());
    QCOMPARE(editor->text(), QString("合同"));
}

void tst_DocumentViews::listSlowClickOpensTheEditor()
{
    FileInfoModel model;
    model.setFiles(records(2));
    TableView view;
    view.setModel(&model);
    view.resize(500, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, TestEnv::waitMs));
    // An open editor is the index widget of its cell.
    auto editorOpen = [&view, &model] {
        return view.indexWidget(model.index(0, 1)) != nullptr ||
               view.indexWidget(model.index(1, 1)) != nullptr;
    };
    // The second click renames when it comes between one and three seconds
    // after the first; the times are measured, so a slow machine is judged
    // by what really passed.
    auto secondClick = [&](int row, int waitMs) {
        const QModelIndex name = model.index(row, 1);
        QElapsedTimer sinceFirst;
        view.slotClicked(name);
        sinceFirst.start();
        QTest::qWait(waitMs);
        const qint64 passed = sinceFirst.elapsed();
        view.slotClicked(name);
        const bool opened = editorOpen();
        // Resetting closes an open editor so that it cannot be mistaken for one opened by the next
        // call. The editor may go a little later, hence the waiting check.
        view.reset();
        QTRY_VERIFY(!editorOpen());
        // The view's own clock and this one start at slightly different moments. Within 60 ms of a
        // bound, say at 1030 ms, the two could disagree, so such a run is not judged.
        if (qAbs(passed - 1000) < 60 || qAbs(passed - 3000) < 60)
            return; // too close to a bound to judge
        // A failed comparison returns from the lambda only; the failure is recorded, but the calls
        // after it still run.
        QCOMPARE(opened, passed > 1000 && passed < 3000);
    };
    // 1500 ms lies inside the range and must open the editor, while 500 ms is too early and 3500
    // ms too late.
    secondClick(0, 1500);
    secondClick(1, 500);
    secondClick(0, 3500);

    // After a too-early second click, that click is the new first one.
    view.slotClicked(model.index(1, 1));
    QTest::qWait(500);
    QElapsedTimer sinceSecond;
    view.slotClicked(model.index(1, 1));
    sinceSecond.start();
    QTest::qWait(1500);
    const qint64 passed = sinceSecond.elapsed();
    view.slotClicked(model.index(1, 1));
    // The wait guarantees well over one second since the second click, so only the upper bound
    // needs a guard; past 2900 ms the result is not judged.
    if (passed < 2900)
        QVERIFY(editorOpen());
}

void tst_DocumentViews::dragOutNamesTheFolder_data()
{
    QTest::addColumn<bool>("iconView");
    QTest::newRow("list") << false;
    QTest::newRow("icons") << true;
}

void tst_DocumentViews::dragOutNamesTheFolder()
{
    QFETCH(bool, iconView);
    QTemporaryDir target;
    // The locator stands in for asking the desktop which folder lies under the cursor. It refers
    // to the local folder object, so it must not be called after this function ends.
    DropTarget::setLocator([&target](const QPoint &) { return target.path(); });

    FileInfoModel model;
    model.setFiles(records(3));
    TableView list;
    list.setModel(&model);
    DocumentTableWidget icons(0, nullptr);
    icons.setFiles(records(3), 3);
    // Both views are driven through their common base, so the list and the icons go through
    // exactly the same steps.
    QAbstractItemView *view = iconView ? static_cast<QAbstractItemView *>(&icons) : &list;
    view->resize(500, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, TestEnv::waitMs));
    std::unique_ptr<QSignalSpy> spy(iconView ? new QSignalSpy(&icons, &DocumentTableWidget::signalTargetPath)
                                             : new QSignalSpy(&list, &TableView::signalTargetPath));

    // Let go inside the program: no target, the cursor comes back.
    const QPoint inside =
        view->viewport()->mapToGlobal(view->visualRect(view->model()->index(0, 0)).center());
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    const QPoint moved = view->visualRect(view->model()->index(0, 0)).center() + QPoint(5, 5);
    // The move reports the left button as held, without which it would be plain hovering and start
    // no drag. The copy cursor shows that the drag has begun.
    QMouseEvent move(QEvent::MouseMove, moved, view->viewport()->mapToGlobal(moved), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QCOMPARE(view->cursor().shape(), Qt::DragCopyCursor);
    // A release over the view itself must emit nothing, even though the locator would name a
    // folder for any point, and must restore the arrow.
    releaseAt(view->viewport(), inside);
    QCOMPARE(spy->size(), 0);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);

    // Let go outside it, over the folder the locator names.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    // Far beyond the view in both directions, so the release counts as outside the program
    // wherever the window manager placed the window.
    const QPoint outside(-20000, -20000);
    releaseAt(view->viewport(), outside);
    QCOMPARE(spy->size(), 1);
    QCOMPARE(spy->first().at(0).toString(), target.path());
    const QModelIndexList rows = spy->first().at(1).value<QModelIndexList>();
    if (!iconView) {
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), 0);
    }

    // A folder that is gone is no target; nothing armed, nothing sent.
    DropTarget::setLocator([](const QPoint &) { return QStringLiteral("/no/such/folder"); });
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    releaseAt(view->viewport(), outside);
    releaseAt(view->viewport(), outside);
    QCOMPARE(spy->size(), 1);
}

void tst_DocumentViews::personBlockTakesTheFirstDroppedFile()
{
    WigPersonFileShow block(0, nullptr);
    block.resize(450, 300);
    block.setFiles(records(5));
    // A width of 450 px gives 4 tiles to a row, which the index arithmetic at the end of this case
    // relies on.
    QCOMPARE(block.grid()->tilesPerRow(), 4);
    QSignalSpy upload(&block, &WigPersonFileShow::signalUpLoadFile);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/第一.pdf"), QUrl::fromLocalFile("/tmp/第二.pdf")});
    // A drop is preceded by a drag-enter that the target accepts; the events go to the grid's
    // viewport, where the system would deliver them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(block.grid()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(block.grid()->viewport(), &drop);
    // Two files are dropped but one upload is asked for, with the first path.
    QCOMPARE(upload.size(), 1);
    QCOMPARE(upload.first().first().toString(), QString("/tmp/第一.pdf"));

    QSignalSpy clicked(&block, &WigPersonFileShow::signalClickedFile);
    // Row 0, column 1 is id 2. Row 1, column 3 would be the eighth document, and there are five,
    // so that index is dropped from the signal.
    block.slotClickedIndex({block.grid()->model()->index(0, 1), block.grid()->model()->index(1, 3)});
    const auto files = clicked.first().first().value<QVector<Network::CaseFile>>();
    QCOMPARE(files.size(), 1); // the second cell holds no tile
    QCOMPARE(files.first().id, QString("2"));
}

void tst_DocumentViews::personBlockFolds()
{
    WigPersonFileShow block(0, nullptr);
    block.resize(450, 300);
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block, TestEnv::waitMs));
    LawCaseNet::LawCaseDocListByUserReply group;
    // The id set in initTestCase(), which is why the block must call itself the current user's.
    group.allUserId = "u1001";
    group.lawyerName = "张明远";
    group.docList = records(6);
    block.setPersonFiles(group);
    QVERIFY(block.isCurrentUser());
    const int avatar = block.findChild<QLabel *>("label_head")->height();
    const int unfolded = block.height();
    QVERIFY(unfolded > avatar + 18);
    // The grid lies inside the block, clear of the next one.
    block.layout()->activate();
    QVERIFY2(
        block.grid()->geometry().bottom() < unfolded,
        qPrintable(
            QStringLiteral("grid %1 in a block of %2").arg(block.grid()->geometry().bottom()).arg(unfolded)));
    // Read before folding, as the folded block must be smaller by at least this height.
    const int gridHeight = block.grid()->height();
    auto *fold = block.findChild<QLabel *>("label_unfold");
    QTest::mouseClick(fold, Qt::LeftButton);
    // Folded, the grid's room is given back.
    QVERIFY(block.height() <= unfolded - gridHeight);
    QVERIFY(block.height() >= avatar);
    QVERIFY(block.grid()->isHidden());
    QCOMPARE(fold->property("unfold").toBool(), false);
    QTest::mouseClick(fold, Qt::LeftButton);
    // Unfolding has to return to the very same height, so folding back and forth never makes the
    // block creep.
    QCOMPARE(block.height(), unfolded);

    // Five documents still need two rows at 4 to a row, just as six did, so removing one must not
    // change the height.
    block.removeFiles({"1"});
    QCOMPARE(block.files().size(), 5);
    QCOMPARE(block.height(), unfolded);
}

void tst_DocumentViews::personBlockTilesFitItsWidth_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("files");
    // Blocks a few pixels wider than a whole number of tiles, where the
    // block's margins and the grid's frame leave room for one tile fewer.
    QTest::newRow("two files, 4 tiles + 4 px") << 4 << 4 << 2;
    QTest::newRow("two files, 5 tiles + 12 px") << 5 << 12 << 2;
    QTest::newRow("seven files, 4 tiles + 8 px") << 4 << 8 << 7;
    QTest::newRow("seven files, 4 tiles + 60 px") << 4 << 60 << 7;
}

// An uploader's tiles wrap inside the block: a row never reaches past the
// grid, and no sideways bar shows under a few tiles.
void tst_DocumentViews::personBlockTilesFitItsWidth()
{
    QFETCH(int, tiles);
    QFETCH(int, extra);
    QFETCH(int, files);
    WigPersonFileShow block(0, nullptr);
    TableWidget *grid = block.grid();
    // The tile width is read from the grid, so the widths in the data rows stay right if the tile
    // size changes. With 4 tiles and 8 px the block is 4 * width + 8 wide.
    const int tile = grid->horizontalHeader()->defaultSectionSize();
    block.resize(tiles * tile + extra, 300);
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block, TestEnv::waitMs));
    LawCaseNet::LawCaseDocListByUserReply group;
    group.allUserId = "u1001";
    group.docList = records(files);
    block.setPersonFiles(group);
    block.layout()->activate();
    // What a full row needs. If the count came from the block's width instead of the viewport's,
    // the margins and the frame would push the last tile out of view and bring up the sideways
    // bar.
    const int rowWidth = grid->tilesPerRow() * tile;
    QVERIFY2(rowWidth <= grid->viewport()->width(),
             qPrintable(QStringLiteral("%1 tiles to a row, %2 px, in a grid of %3 px")
                            .arg(grid->tilesPerRow())
                            .arg(rowWidth)
                            .arg(grid->viewport()->width())));
    // The lower limit: margins and frame may cost one tile, not more, so a block of 4 tiles and a
    // few pixels still shows at least 3 to a row.
    QVERIFY(grid->tilesPerRow() >= tiles - 1);
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
}

// Several kinds share the table law_case_doc and differ in the module alone, so both values are
// listed per kind. Kind 7 has neither a table nor a module of its own and uses the case table with
// an empty module.
void tst_DocumentViews::tileRenamesInTheTableOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("fileModule");
    QTest::newRow("case documents") << 0 << "law_case_doc"
                                    << "lawCaseDoc";
    QTest::newRow("case materials") << 1 << "law_case_material_doc"
                                    << "";
    QTest::newRow("knowledge") << 2 << "knowledge_doc"
                               << "";
    QTest::newRow("shared") << 4 << "law_case_doc"
                            << "shareCaseDoc";
    QTest::newRow("received") << 5 << "law_case_doc"
                              << "receiveCaseDoc";
    QTest::newRow("other") << 7 << "law_case_doc"
                           << "";
}

void tst_DocumentViews::tileRenamesInTheTableOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QString, tableName);
    QFETCH(QString, fileModule);
    // This reply brings no record back; the checks below concern what was sent, not how the tile
    // ends up.
    m_service.onAction("fileController", "modifyFileOrFolder",
                       FakeService::Reply::json(R"({"result":true})"));
    WigFileIconShow tile(kind, nullptr, false);
    // A name without a dot edits whole and gets the format on finishing.
    tile.setFile(record("f7", "合同", "Y", ".docx"));
    auto *editor = tile.findChild<QLineEdit *>("lineEdit_fileName");
    tile.setRenaming(true);
    QCOMPARE(editor->text(), QString("合同"));
    // The editor text was not touched, but with the format added it becomes "合同.docx", which
    // differs from the stored "合同". So this does send a request, unlike an unchanged name that
    // already has its format.
    emit editor->editingFinished();
    QTRY_COMPARE(m_service.requestsFor("fileController", "modifyFileOrFolder").size(), 1);
    const FakeService::Request sent = m_service.requestsFor("fileController", "modifyFileOrFolder").first();
    // The names are compared as a list, so order counts too, and fileModule must be sent even for
    // the kinds where it is empty.
    QCOMPARE(sent.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "tableName", "name", "lawCaseId",
                                             "parentNodeId", "id", "fileModule", "clientFlag"}));
    QCOMPARE(sent.field("tableName"), tableName);
    QCOMPARE(sent.field("fileModule"), fileModule);
    QCOMPARE(sent.field("name"), QString("合同.docx"));
    QCOMPARE(sent.field("lawCaseId"), QString("c1"));
    QCOMPARE(sent.field("parentNodeId"), QString("p1"));
    QCOMPARE(sent.field("id"), QString("f7"));
}

void tst_DocumentViews::tileRenameThatIsBlankOrRefusedKeepsTheName()
{
    m_service.onAction("fileController", "modifyFileOrFolder",
                       FakeService::Reply::json(R"({"result":false,"msg":"名称已存在"})"));
    QWidget window;
    auto *tile = new WigFileIconShow(0, &window, false);
    tile->setFile(record("f1", "合同.docx", "Y", ".docx"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, TestEnv::waitMs));
    auto *editor = tile->findChild<QLineEdit *>("lineEdit_fileName");
    auto *label = tile->findChild<QLabel *>("label_fileName");

    // An emptied or blank editor renames nothing.
    for (const QString &blank : {QString(), QStringLiteral("  ")}) {
        tile->setRenaming(true);
        editor->setText(blank);
        emit editor->editingFinished();
        QCOMPARE(tile->file().name, QString("合同.docx"));
        QCOMPARE(label->text(), QString("合同.docx"));
        QVERIFY(editor->isHidden());
    }
    tile->setRenaming(true);
    QCOMPARE(editor->text(), QString("合同"));

    // The new name shows at once and goes again when the service refuses it.
    QSignalSpy replies(tile, &WigFileIconShow::signalModifyFileOrFolderReply);
    editor->setText("租赁合同");
    emit editor->editingFinished();
    // No event loop has run since the editor finished, so the new name is shown ahead of the
    // reply. After the refusal both the record and the label must be back at the old name.
    QCOMPARE(tile->file().name, QString("租赁合同.docx"));
    QVERIFY(label->text().startsWith("租赁合同"));
    QVERIFY(replies.wait(TestEnv::waitMs));
    // Argument 1 is the outcome and argument 2 the service's message.
    QCOMPARE(replies.first().at(1).toBool(), false);
    QCOMPARE(replies.first().at(2).toString(), QString("名称已存在"));
    QCOMPARE(tile->file().name, QString("合同.docx"));
    QCOMPARE(label->text(), QString("合同.docx"));
    // The one request is the refused rename, which also proves that the two blank attempts sent
    // none.
    QCOMPARE(m_service.requestsFor("fileController", "modifyFileOrFolder").size(), 1);
}

void tst_DocumentViews::tileIconShowsKindCopyAndCount()
{
    // A real file is written and then recorded as the download of id w1; the tile looks up its
    // document by that id.
    const QString local = m_dir.filePath(QStringLiteral("起诉状.docx"));
    QFile copy(local);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("doc");
    copy.close();
    QVERIFY(!FileUpDownLoadDataBase::instance()
                 ->addRecord("w1", "all-w1", "md5", true, local, QString(), "http://h/w1", 3, 3)
                 .isEmpty());

    WigFileIconShow tile(0, nullptr, false);
    auto *icon = tile.findChild<QLabel *>("label_icon");
    Network::CaseFile folder = record("d1", "证据", "N");
    // A folder with a count of 4 still shows no number on its icon, while the document below with
    // a count of 3 does, in red.
    folder.num = 4;
    tile.setFile(folder);
    QVERIFY(icon->styleSheet().contains("border-image: url(:/images/lawCase/fileBig.png);"));
    QCOMPARE(icon->text(), QString());

    Network::CaseFile word = record("w1", "起诉状.docx", "Y", ".docx");
    word.num = 3;
    tile.setFile(word);
    QVERIFY(icon->styleSheet().startsWith("color:rgb(255,0,0);"));
    // The icon with "Download" in its name marks a document that has a local copy. Switching the
    // same tile to id w2, which has no record, must bring back the plain icon and clear the
    // number.
    QVERIFY(icon->styleSheet().contains("border-image: url(:/images/lawCase/wordBigDownload.png);"));
    QCOMPARE(icon->text(), QString("3"));

    word.id = "w2"; // no local copy
    word.num = 0;
    tile.setFile(word);
    QVERIFY(icon->styleSheet().contains("border-image: url(:/images/lawCase/wordBig.png);"));
    QCOMPARE(icon->text(), QString());
}

void tst_DocumentViews::modelPassesTheModelTester()
{
    FileInfoModel model;
    // The tester listens to the model's signals and checks its consistency at every change. In
    // this mode a broken rule fails the test instead of just being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFiles(records(4));
    model.addFile(record("d9", "证据", "N"));
    model.updateFile(record("2", "改名.pdf", "Y", ".pdf"));
    model.removeFiles({"3"});
    // After the steps above the ids are 1, 2, 4 and d9. Removing two rows from the top leaves 4
    // and d9, so the rename below acts on id 4.
    QVERIFY(model.removeRows(0, 2));
    QVERIFY(model.setData(model.index(0, 1), "新名", Qt::EditRole));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("大小"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("修改人"));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void tst_DocumentViews::personBlockFetchesItsAvatarOnce()
{
    // The picture lands in the program's head-image folder; a fresh id per
    // run keeps an earlier run's picture out of the way.
    const QString userId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = cacheDir(DIR_HEAD_IMAGE) + userId + QStringLiteral(".png");
    // A small picture encoded in memory is enough for the label to load; the image writer opens
    // the buffer by itself.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    m_service.serveFile("/head/a.png", png);

    WigPersonFileShow block(0, nullptr);
    block.setPerson(userId, "李律师", m_service.url("/head/a.png"));
    QCOMPARE(block.findChild<QLabel *>("label_name")->text(), QString("李律师"));
    // The file must be on disk before the second block is made, since that block is expected to
    // use it instead of asking the service again.
    QTRY_VERIFY(QFileInfo::exists(path));
    QTRY_VERIFY(!block.findChild<QLabel *>("label_head")->pixmap(Qt::ReturnByValue).isNull());
    WigPersonFileShow again(0, nullptr);
    again.setPerson(userId, "李律师", m_service.url("/head/a.png"));
    // Gives a second request time to arrive, so that a count of 1 proves there was none.
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), 1);
    QVERIFY(!again.isCurrentUser());
    // Besides cleaning up, this makes the picture missing again. The last block then has a reason
    // to fetch one, and the checks after it show that it asked for nothing and wrote nothing.
    QFile::remove(path);

    // Only web addresses are fetched.
    WigPersonFileShow local(0, nullptr);
    local.setPerson(userId, "李律师", "file:///etc/passwd");
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), 1);
    QVERIFY(!QFileInfo::exists(path));
}

// Supplies main() with an application object for the widgets. The include after it is needed
// because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_DocumentViews)
#include "tst_DocumentViews.moc"
