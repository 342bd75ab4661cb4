/*
 * Operates the electronic dossier dialog as a user would and compares the requests that reach a
 * fake service with what the dialog shows. An opening is a chain: the categories, then the types
 * of the first category, then the files of its first type; open() returns when the two files at
 * its end are listed. Each test starts from the routes that init() registers and replaces the ones
 * it needs to be slow, refused or different. Modal dialogs block the click that opens them, so
 * their answer is queued beforehand. Checks that something did not happen first let time pass or
 * wait for the replies, since they would otherwise pass too early.
 */
#include "FakeService.h"
#include "SheetProbe.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/DlgCreateEleDossier.h"
#include "case/DossierFileRows.h"
#include "case/WigDossierItem.h"
#include "case/WigDossierTypeItem.h"
#include "common/DragTableView.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/RepliesInFlight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using FakeRequest = FakeService::Request;
using FakeReply = FakeService::Reply;

namespace {

const QString kController = QStringLiteral("dossierController");

// One shape serves both levels: an entry with an empty parentId is a category, and one with a
// category's id there is a type of that category.
QJsonObject type(const QString &id, const QString &parentId, const QString &name)
{
    return {{"allUserId", "u1001"}, {"parentId", parentId}, {"dossierTypeId", id},
            {"name", name},         {"allOfficeId", "of1"}, {"sort", 1}};
}

// Two values are derived from the id: "df1" gives the file id "afdf1", which the download tests
// expect as a folder name, and the URL path "/files/df1", which they serve. Only the top-page flag
// can be preset.
QJsonObject filing(const FakeService &service, const QString &id, const QString &typeId, const QString &name,
                   bool top = false)
{
    return {{"dossierFileId", id},
            {"dossierTypeId", typeId},
            {"lawCaseId", "c1"},
            {"allFileId", "af" + id},
            {"fileName", name},
            {"showBottomPage", false},
            {"showTopPage", top},
            {"url", service.url("/files/" + id)},
            {"sort", 1}};
}

// An empty list still gives a successful answer, which is how a category without types is told
// apart from a failed request.
FakeReply data(const QJsonArray &list)
{
    return FakeReply::json(
        QJsonDocument(QJsonObject{{"result", true}, {"data", list}}).toJson(QJsonDocument::Compact));
}

// For actions that report only success or refusal and return no list.
FakeReply answer(bool ok)
{
    return FakeReply::json(ok ? R"({"result":true,"msg":"ok"})" : R"({"result":false,"msg":"no"})");
}

// Registered by slot name as the handler for file URLs. It keeps the URLs in the order of opening
// and starts no viewer.
class UrlRecorder final : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

// Answers the next modal dialog: a file dialog with a path (or cancels it
// when the path is empty), a message box with OK or cancel.
void answerFileDialog(const QString &path)
{
    // To be called before the click that opens the dialog. The click does not return while the
    // dialog is up; the queued timer fires inside the dialog's own event loop and finds it as the
    // active modal widget.
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Leaves only the lambda when it fails, and the test is then marked as failed.
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is reached by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void answerMessageBox(bool ok)
{
    // Queued ahead of the click for the same reason as the file dialog's answer: the box holds up
    // its caller until a button is pressed.
    QTimer::singleShot(0, [ok] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // These are object names from the box's form and must match them letter by letter,
        // "cancle" included.
        box->findChild<QPushButton *>(ok ? "pushButton" : "pushButton_cancle")->click();
    });
}

} // namespace

// The electronic dossier dialog against a fake service with two categories
// (the second without dossier types) and files under the first category.
class tst_DlgCreateEleDossier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingShowsCatalogueAndFirstTypeFiles();
    void clickingATypeLoadsItsFiles();
    void categoryWithoutTypesLeavesNothingToFile();
    void lateAnswersOfEarlierChoicesAreDropped();
    void flagBoxesPostTheirFlag();
    void fileUnderTheMouseIsALiveRow();
    void aUsedRowStaysOnItsFile_data();
    void aUsedRowStaysOnItsFile();
    void draggingPostsTheNewOrder();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void pickedDocumentsAreFiled();
    void addAnswerReloadsOnlyOnSuccess();
    void uploadedFilesAreFiled();
    void exportCancelledSendsNothing();
    void exportDownloadsAndOpens();
    void doubleClickDownloadsIntoDossierFolder();
    void sameNamedFilesOpenTheirOwnCopies();
    void badCategoriesAnswerIgnoresTheBox();
    void catalogueInTheLookItsRulesGive();

private:
    // Opens the dialog on case c1 and waits for the files of the first type.
    void open(DlgCreateEleDossier &dialog)
    {
        dialog.setCaseInfo(QStringLiteral("张三诉李四案"), QStringLiteral("c1"));
        dialog.setDossierFolder(QStringLiteral("c1"), QStringLiteral("folder1"));
        dialog.show();
        // Two is the number of files init() gives for "dt1". A test with another number cannot use
        // this helper, so aUsedRowStaysOnItsFile() opens its dialog by hand.
        QTRY_COMPARE(fileList(dialog)->count(), 2);
    }
    // A button of the dialog's own form (its message box has a "pushButton" too).
    static QPushButton *button(DlgCreateEleDossier &dialog, const char *name)
    {
        return dialog.findChild<QWidget *>("CommonDialogFrame")->findChild<QPushButton *>(name);
    }
    static DragTableView *fileList(DlgCreateEleDossier &dialog)
    {
        return dialog.findChild<DragTableView *>(QStringLiteral("caseTagListWidget"));
    }
    // Walks the layout and not the children, because the layout holds the order seen on the
    // screen. A spacer has no widget, and the cast of null gives null, so spacers drop out.
    static QList<WigDossierTypeItem *> entries(DlgCreateEleDossier &dialog)
    {
        QList<WigDossierTypeItem *> list;
        auto *layout = dialog.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_type"));
        for (int i = 0; i < layout->count(); ++i) {
            if (auto *entry = qobject_cast<WigDossierTypeItem *>(layout->itemAt(i)->widget()))
                list << entry;
        }
        return list;
    }
    static WigDossierItem *row(DlgCreateEleDossier &dialog, int i)
    {
        // The file's own row, made and kept on its item.
        return dialog.fileRows()->rowWidget(fileList(dialog)->item(i));
    }
    QVector<FakeRequest> sent(const QString &actId) const
    {
        return m_service.requestsFor(kController, actId);
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    UrlRecorder m_urls;
    // Looked up at each addDossierFile request, so one test can have a refusal followed by a
    // success without setting the route again.
    bool m_addOk = true;
};

// The user is set once for the whole run, as no test here changes it. The office id matters too:
// the catalogue requests send it.
void tst_DlgCreateEleDossier::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Downloads go through a disk cache that the tests of this run share, so a file id whose
    // content differs between tests could be answered from an earlier one.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.allOfficeId = QStringLiteral("of1");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "openUrl");
}

void tst_DlgCreateEleDossier::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_urls.opened.clear();
    m_addOk = true;
    TipProbe::clearTip();
    // The parent decides the level: none gives the two categories, "cat1" its two types, and
    // anything else, such as "cat2", a successful empty list.
    m_service.onAction(kController, "getDossierType", [](const FakeRequest &request) {
        const QString parent = request.field("parentId");
        if (parent.isEmpty())
            return data({type("cat1", "", "诉讼卷宗"), type("cat2", "", "执行卷宗")});
        if (parent == "cat1")
            return data({type("dt1", "cat1", "起诉材料"), type("dt2", "cat1", "证据材料")});
        return data({});
    });
    // The counts differ on purpose, two files for "dt1" and one for "dt2", so a test can tell from
    // the number of rows whose files are shown.
    m_service.onAction(kController, "getDossierFile", [this](const FakeRequest &request) {
        const FakeService &service = m_service;
        if (request.field("dossierTypeId") == "dt1")
            return data({filing(service, "df1", "dt1", "起诉状.pdf", true),
                         filing(service, "df2", "dt1", "委托合同.pdf")});
        if (request.field("dossierTypeId") == "dt2")
            return data({filing(service, "df3", "dt2", "证据目录.pdf")});
        return data({});
    });
    m_service.onAction(kController, "addDossierFile",
                       [this](const FakeRequest &) { return answer(m_addOk); });
    // Flag changes, sorting and deleting are accepted unless a test registers its own answer.
    m_service.setFallback([](const FakeRequest &) { return answer(true); });
}

// The handler is process-wide and points to m_urls, so it is removed before the member goes.
void tst_DlgCreateEleDossier::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

void tst_DlgCreateEleDossier::openingShowsCatalogueAndFirstTypeFiles()
{
    DlgCreateEleDossier dialog(nullptr);
    // Building the dialog sends nothing; loading starts only when it is given a case.
    QCOMPARE(m_service.requestCount(), 0);
    open(dialog);

    const QVector<FakeRequest> types = sent("getDossierType");
    // Only the first category's types are asked for. Those of the second wait until it is chosen
    // in the box.
    QCOMPARE(types.size(), 2);
    // The header names the level that was asked for. slotGetDossierType() is handed the same word,
    // as badCategoriesAnswerIgnoresTheBox() shows.
    QVERIFY(types.at(0).header("userData").startsWith("parentType"));
    QCOMPARE(types.at(0).fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "parentId", "allOfficeId", "clientFlag"}));
    QCOMPARE(types.at(0).field("allOfficeId"), QString("of1"));
    QCOMPARE(types.at(0).field("parentId"), QString());
    QVERIFY(types.at(1).header("userData").startsWith("childType"));
    QCOMPARE(types.at(1).field("parentId"), QString("cat1"));

    auto *box = dialog.findChild<QComboBox *>("comboBox");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QString("执行卷宗"));
    QCOMPARE(box->itemData(1).toString(), QString("cat2"));

    const QList<WigDossierTypeItem *> column = entries(dialog);
    QCOMPARE(column.size(), 2);
    // The tooltip is the position counted from 1 followed by the name, not a number sent by the
    // service: both types have the sort value 1.
    QCOMPARE(column.at(0)->findChild<QLabel *>()->toolTip(), QString("1、起诉材料"));
    QCOMPARE(column.at(1)->findChild<QLabel *>()->toolTip(), QString("2、证据材料"));
    // The dynamic property "select" marks the chosen type, and just one entry may have it.
    QCOMPARE(column.at(0)->findChild<QFrame *>("frame_dossierTypeItem")->property("select").toBool(), true);
    QCOMPARE(column.at(1)->findChild<QFrame *>("frame_dossierTypeItem")->property("select").toBool(), false);

    const QVector<FakeRequest> files = sent("getDossierFile");
    // One request although there are two types: files are loaded for the selected type alone.
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0).field("dossierTypeId"), QString("dt1"));
    QCOMPARE(files.at(0).field("lawCaseId"), QString("c1"));
    QCOMPARE(row(dialog, 0)->fileInfo().dossierFileId, QString("df1"));
    QCOMPARE(row(dialog, 1)->findChild<QLabel *>("label")->toolTip(), QString("委托合同.pdf"));
    QVERIFY(fileList(dialog)->isVisible());
    QVERIFY(button(dialog, "pushButton")->isEnabled());
}

void tst_DlgCreateEleDossier::clickingATypeLoadsItsFiles()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    m_service.clearRequests();

    WigDossierTypeItem *second = entries(dialog).at(1);
    QTest::mouseClick(second, Qt::RightButton);
    // A wrong request would need a moment to reach the service, so the count is read only after a
    // pause.
    TestEnv::settle(50);
    QCOMPARE(sent("getDossierFile").size(), 0);

    QTest::mouseClick(second, Qt::LeftButton);
    // The drop from two rows to one shows that the answer for "dt2" has replaced the old files.
    QTRY_COMPARE(fileList(dialog)->count(), 1);
    QCOMPARE(sent("getDossierFile").at(0).field("dossierTypeId"), QString("dt2"));
    QCOMPARE(dialog.currentType().dossierTypeId, QString("dt2"));
    // The earlier choice has to lose its mark, or two types would look selected.
    QCOMPARE(entries(dialog).at(0)->findChild<QFrame *>("frame_dossierTypeItem")->property("select").toBool(),
             false);
    QCOMPARE(second->findChild<QLabel *>("label_dossierType_name")->property("select").toBool(), true);
}

void tst_DlgCreateEleDossier::lateAnswersOfEarlierChoicesAreDropped()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    // Answers about the second category and the second type come late.
    m_service.onAction(kController, "getDossierType", [](const FakeRequest &request) {
        const QString parent = request.field("parentId");
        if (parent == "cat2") {
            // Only the second category is slow. Its answer is also empty, so if it were taken
            // after the switch back, the type column would be cleared.
            FakeReply late = data({});
            late.delayMs = 500;
            return late;
        }
        if (parent == "cat1")
            return data({type("dt1", "cat1", "起诉材料"), type("dt2", "cat1", "证据材料")});
        return data({type("cat1", "", "诉讼卷宗"), type("cat2", "", "执行卷宗")});
    });
    m_service.onAction(kController, "getDossierFile", [this](const FakeRequest &request) {
        // "dt1" answers at once and "dt2" after half a second, so the answers come in the opposite
        // order to the clicks below.
        if (request.field("dossierTypeId") == "dt1")
            return data({filing(m_service, "df1", "dt1", "起诉状.pdf"),
                         filing(m_service, "df2", "dt1", "委托合同.pdf")});
        FakeReply late = data({filing(m_service, "df3", "dt2", "证据目录.pdf")});
        late.delayMs = 500;
        return late;
    });

    // The second type and then the first, without letting the loop run in between: the late answer
    // belongs to the choice already left.
    QTest::mouseClick(entries(dialog).at(1), Qt::LeftButton);
    QTest::mouseClick(entries(dialog).at(0), Qt::LeftButton);
    // The choice asks for its types and then for the first type's files; the
    // earlier choices' late answers (or their requests, dropped) are gone
    // once no reply is on its way.
    QTRY_COMPARE(fileList(dialog)->count(), 2);
    // The count of 2 may hold before the late answer comes in, since the first type also had two
    // rows at the start. With no reply left in flight, the checks that follow are final.
    QTRY_COMPARE(RepliesInFlight::count(), 0);
    QCOMPARE(fileList(dialog)->count(), 2);
    QCOMPARE(row(dialog, 0)->fileInfo().dossierFileId, QString("df1"));

    auto *box = dialog.findChild<QComboBox *>("comboBox");
    // The same race one level up: the second category is chosen and left again at once, and the
    // types of the first must remain.
    box->setCurrentIndex(1);
    box->setCurrentIndex(0);
    QTRY_COMPARE(entries(dialog).size(), 2);
    QTRY_COMPARE(RepliesInFlight::count(), 0);
    QCOMPARE(entries(dialog).size(), 2);
    // The current type has to follow the visible column, since filing sends its id along.
    QCOMPARE(dialog.currentType().dossierTypeId, QString("dt1"));
}

void tst_DlgCreateEleDossier::categoryWithoutTypesLeavesNothingToFile()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    m_service.clearRequests();

    dialog.findChild<QComboBox *>("comboBox")->setCurrentIndex(1);
    // The column still has the old types until the empty answer arrives, so this is awaited; the
    // state compared below comes with that answer.
    QTRY_VERIFY(entries(dialog).isEmpty());
    QCOMPARE(sent("getDossierType").at(0).field("parentId"), QString("cat2"));
    QCOMPARE(fileList(dialog)->count(), 0);
    QVERIFY(!fileList(dialog)->isVisible());
    // An old id kept here would send new files to a type that is no longer in sight.
    QVERIFY(dialog.currentType().dossierTypeId.isEmpty());
    // QVERIFY2 prints the button's name, as the line number alone would not say which of the three
    // was still enabled.
    for (const char *name : {"pushButton", "pushButton_2", "pushButton_3"})
        QVERIFY2(!button(dialog, name)->isEnabled(), name);

    // Back to a category with types: filing works again.
    dialog.findChild<QComboBox *>("comboBox")->setCurrentIndex(0);
    QTRY_COMPARE(fileList(dialog)->count(), 2);
    // The buttons must come back with the types, not stay off after one empty category.
    QVERIFY(button(dialog, "pushButton_3")->isEnabled());
}

void tst_DlgCreateEleDossier::flagBoxesPostTheirFlag()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    // Rows drawn and filled show the flags they have (df1's top flag on)
    // without posting them: only the user's switch goes to the service.
    QTRY_VERIFY(row(dialog, 0)->findChild<QCheckBox *>("checkBox_topPage")->isChecked());
    // grab() paints the whole dialog, which draws the rows, and the next line makes the second
    // row's widget. Both set flags from the record, and setting a box in code must not count as
    // the user's switch.
    dialog.grab();
    row(dialog, 1);
    TestEnv::settle();
    QCOMPARE(sent("updateDossierFileTopPage").size(), 0);
    QCOMPARE(sent("updateDossierFileBottomPage").size(), 0);

    // "df2" starts with both flags off, so one click turns the bottom page on and posts "true".
    row(dialog, 1)->findChild<QCheckBox *>("checkBox_bottomPage")->click();
    QTRY_COMPARE(sent("updateDossierFileBottomPage").size(), 1);
    QCOMPARE(sent("updateDossierFileBottomPage").at(0).field("showBottomPage"), QString("true"));
    QCOMPARE(sent("updateDossierFileBottomPage").at(0).field("dossierFileId"), QString("df2"));
    // "df1" starts with the top page on, so the same kind of click posts "false". Together the two
    // clicks show that the new state is sent and not a fixed value.
    row(dialog, 0)->findChild<QCheckBox *>("checkBox_topPage")->click();
    QTRY_COMPARE(sent("updateDossierFileTopPage").size(), 1);
    QCOMPARE(sent("updateDossierFileTopPage").at(0).fieldNames(),
             (QStringList{"urlId", "actId", "showTopPage", "dossierFileId", "clientFlag"}));
    QCOMPARE(sent("updateDossierFileTopPage").at(0).field("showTopPage"), QString("false"));
    QCOMPARE(sent("updateDossierFileTopPage").at(0).field("dossierFileId"), QString("df1"));
}

void tst_DlgCreateEleDossier::fileUnderTheMouseIsALiveRow()
{
    // The mouse away from the list, wherever an earlier test left it.
    QCursor::setPos(QPoint(5000, 5000));
    // Held by pointer so that the test can destroy the dialog at a chosen moment, while a row
    // widget is still in place.
    auto dialog = std::make_unique<DlgCreateEleDossier>(nullptr);
    open(*dialog);
    DragTableView *list = fileList(*dialog);
    // The rows are drawn: no widget until the mouse comes.
    QCOMPARE(dialog->fileRows()->rowWidgetCount(), 0);
    // The centre of the second row, in the coordinates of the viewport, which is also the widget
    // that gets the event.
    const QPoint over = list->visualItemRect(list->item(1)).center();
    // Straight to the list: whatever window an earlier test left on top.
    QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent() delivers before it returns, so the widget count can be compared without waiting.
    QCoreApplication::sendEvent(list->viewport(), &move);
    QCOMPARE(dialog->fileRows()->rowWidgetCount(), 1);
    WigDossierItem *live = nullptr;
    // Only direct children of the viewport are looked at, and hidden ones are passed over, which
    // leaves the widget that stands on a row.
    for (auto *row :
         list->viewport()->findChildren<WigDossierItem *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->isVisible())
            live = row;
    }
    QVERIFY(live);
    // The widget has to cover its row exactly; otherwise the drawn row beneath would show at the
    // edges.
    QCOMPARE(live->geometry(), list->visualItemRect(list->item(1)));
    QCOMPARE(live->fileInfo().dossierFileId, QString("df2"));
    // The dialog goes with its live row in place.
    dialog.reset();
}

void tst_DlgCreateEleDossier::aUsedRowStaysOnItsFile_data()
{
    // The value doubles as part of the names built in the test, so its spelling and capitals
    // matter.
    QTest::addColumn<QString>("use"); // the switch's page, or a download
    QTest::newRow("the bottom-page switch ticked") << "BottomPage";
    QTest::newRow("the top-page switch ticked") << "TopPage";
    QTest::newRow("a download started") << "download";
}

// A row the user switched a flag in, or started a download from, stays on
// its file while the mouse goes to other files, the list scrolls and the
// file is dragged below others; the file's record holds the switch, and
// every row widget in sight shows the file it stands on.
void tst_DlgCreateEleDossier::aUsedRowStaysOnItsFile()
{
    QFETCH(QString, use);
    const bool switched = use != QLatin1String("download");
    // Builds the object name from the column value: "BottomPage" gives "b" + "ottomPage", so
    // "checkBox_bottomPage". The action becomes "updateDossierFileBottomPage" and the field
    // "showBottomPage". In the download case the three strings are not used.
    const QString box = QStringLiteral("checkBox_") + use.left(1).toLower() + use.mid(1);
    const QString action = QStringLiteral("updateDossierFile") + use;
    const QString flag = QStringLiteral("show") + use;
    m_service.onAction(kController, "getDossierFile", [this](const FakeRequest &) {
        QJsonArray files;
        // Thirty files make the list longer than its view, so that rows can be scrolled out of
        // sight.
        for (int i = 0; i < 30; ++i)
            files << filing(m_service, QStringLiteral("dm%1").arg(i), "dt1",
                            QStringLiteral("材料%1.pdf").arg(i));
        return data(files);
    });
    m_service.onPath("/files/dm1", [](const FakeRequest &) {
        FakeReply reply = FakeReply::text("%PDF-1.4 filed");
        // The delay keeps the download running while the row is scrolled and moved, which is the
        // time when losing the row would matter.
        reply.delayMs = 300;
        return reply;
    });
    QCursor::setPos(QPoint(5000, 5000));
    DlgCreateEleDossier dialog(nullptr);
    // The steps of open() done by hand, because that helper waits for two files and this list has
    // thirty.
    dialog.setCaseInfo(QStringLiteral("张三诉李四案"), QStringLiteral("c1"));
    dialog.setDossierFolder(QStringLiteral("c1"), QStringLiteral("folder1"));
    dialog.show();
    DragTableView *list = fileList(dialog);
    QTRY_COMPARE(list->count(), 30);
    // Without a scroll range, setting the bar to its maximum would move nothing and that part of
    // the test would prove nothing.
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    // Sends a mouse move to the middle of a row and returns the visible row widget under that
    // point, or null if none came up. The row must be scrolled into view first, as its rectangle
    // would otherwise lie outside the viewport.
    const auto hover = [list](int row) -> WigDossierItem * {
        const QPoint over = list->visualItemRect(list->item(row)).center();
        QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
        for (auto *found : list->viewport()->findChildren<WigDossierItem *>()) {
            if (found->isVisible() && found->geometry().contains(over))
                return found;
        }
        return nullptr;
    };
    // Finds a file by the id in its item's record, so the answer stays right after rows have
    // moved. Gives -1 when the file is not in the list.
    const auto rowOf = [list](const QString &id) {
        for (int i = 0; i < list->count(); ++i) {
            if (DossierFileRows::file(list->item(i)).dossierFileId == id)
                return i;
        }
        return -1;
    };
    // Each row widget in sight shows the file of the row it stands on.
    const auto rowsShowTheirFiles = [list] {
        for (auto *found : list->viewport()->findChildren<WigDossierItem *>()) {
            if (!found->isVisible())
                continue;
            // Looks up the item under the widget's centre and then demands the same file id and
            // the exact rectangle. A widget left behind by a scroll or a move fails one of the
            // two.
            QListWidgetItem *item = list->itemAt(found->geometry().center());
            if (!item || DossierFileRows::file(item).dossierFileId != found->fileInfo().dossierFileId ||
                found->geometry() != list->visualItemRect(item))
                return false;
        }
        return true;
    };

    // A QPointer turns null when the widget is deleted, so the check further down can tell a lost
    // row from a kept one without touching freed memory.
    QPointer<WigDossierItem> used = hover(1);
    QVERIFY(used);
    QCOMPARE(used->fileInfo().dossierFileId, QString("dm1"));
    if (switched) {
        QTest::mouseClick(used->findChild<QCheckBox *>(box), Qt::LeftButton);
        QTRY_COMPARE(sent(action).size(), 1);
        QCOMPARE(sent(action).at(0).field("dossierFileId"), QString("dm1"));
        QCOMPARE(sent(action).at(0).field(flag), QString("true"));
    } else {
        // A double click starts the download; its answer comes after 300 ms, while the steps below
        // are under way.
        QTest::mouseDClick(used, Qt::LeftButton);
    }

    // Away to other files, the list scrolled to its end and back.
    QVERIFY(hover(3));
    QVERIFY(hover(2));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // The last row comes into view only by the scroll just made, so the hover needs that step
    // before it.
    QVERIFY(hover(list->count() - 1));
    list->verticalScrollBar()->setValue(0);
    QVERIFY(hover(4));
    // Another file under the mouse while the rows are put in another order.
    QVERIFY(list->model()->moveRow(QModelIndex(), 4, QModelIndex(), 9));
    // The used file dragged below two others.
    QVERIFY(list->model()->moveRow(QModelIndex(), rowOf("dm1"), QModelIndex(), rowOf("dm1") + 3));
    // Delivers pending deleteLater() calls now. A row widget that was only marked for deletion
    // would otherwise still look alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY2(used, "the used row went");
    const int row = rowOf("dm1");
    // The destination of moveRow() counts before the row is taken out: from 1 to 1 + 3 = 4 means
    // "in front of row 4", and once row 1 has left, the file stands at 3. The earlier move from 4
    // to 9 leaves the rows above it alone.
    QCOMPARE(row, 3);
    // It must be the very same widget, not a new one made for the same file.
    QCOMPARE(list->itemWidget(list->item(row)), used.data());
    // Waited for, since the list may lay out its widgets only after the move.
    QTRY_VERIFY(rowsShowTheirFiles());
    QVERIFY(used->isVisible());
    if (switched) {
        // The record the rows are drawn from holds the switch.
        const LawCaseEleDossierDefine::DossierFileInfo file = DossierFileRows::file(list->item(row));
        QVERIFY(use == QLatin1String("TopPage") ? file.showTopPage : file.showBottomPage);
        QVERIFY(used->findChild<QCheckBox *>(box)->isChecked());
        // Still the single request of the click: scrolling and moving the row must not post the
        // flag again.
        QCOMPARE(sent(action).size(), 1);
    } else {
        QTRY_COMPARE(m_urls.opened.size(), 1);
        // The download ends in the folder of its own file id, "af" + "dm1", even though the row
        // has changed its place meanwhile.
        QVERIFY2(m_urls.opened.at(0).toLocalFile().endsWith("/dossier/afdm1/材料1.pdf"),
                 qPrintable(m_urls.opened.at(0).toLocalFile()));
    }
}

void tst_DlgCreateEleDossier::draggingPostsTheNewOrder()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    m_service.clearRequests();
    // The list's signal stands for a finished drag. The rows stay as they were, so the ids are
    // expected in the order in which they were loaded.
    emit fileList(dialog)->signalUpdateSort();
    QTRY_COMPARE(sent("updateDossierSort").size(), 1);
    const FakeRequest request = sent("updateDossierSort").at(0);
    QCOMPARE(request.field("allUserId"), QString("u1001"));
    // The ids travel as the text of a JSON array, from the first row to the last.
    QCOMPARE(request.field("dossierFileIds"), QString(R"(["df1","df2"])"));
}

// The cases cover each way out: confirmed and accepted, confirmed and refused, and cancelled. For
// the cancelled one the service's consent plays no part, because no request may be sent.
void tst_DlgCreateEleDossier::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("serviceAgrees");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("tipType");
    QTest::newRow("deleted") << true << true << 1 << "删除成功"
                             << "info";
    QTest::newRow("refused") << true << false << 2 << "删除失败"
                             << "error";
    QTest::newRow("cancelled") << false << true << 2 << ""
                               << "";
}

void tst_DlgCreateEleDossier::deleteAsksFirst()
{
    QFETCH(bool, confirm);
    QFETCH(bool, serviceAgrees);
    QFETCH(int, rowsLeft);
    QFETCH(QString, tip);
    QFETCH(QString, tipType);
    m_service.onAction(kController, "deleteDossierFile", answer(serviceAgrees));
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);

    QString question;
    // Two zero timers are queued, and they fire in this order: this one reads the question while
    // the box is open, the next one presses the button and closes it.
    QTimer::singleShot(0, [&question] {
        if (auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget()))
            question = box->findChild<QLabel *>("label_text")->text();
    });
    answerMessageBox(confirm);
    // This click returns only after the box has been answered, so the question has been captured
    // by the next line.
    row(dialog, 0)->findChild<QPushButton *>("pushButton_dossierItem_delete")->click();
    QCOMPARE(question, QString("是否删除文书文书"));
    if (!confirm) {
        TestEnv::settle(50);
        QCOMPARE(sent("deleteDossierFile").size(), 0);
        QCOMPARE(fileList(dialog)->count(), 2);
        // Nothing was asked of the service, so the tip and request checks below do not apply.
        return;
    }
    QTRY_COMPARE(TipProbe::tipText(), tip);
    QCOMPARE(TipProbe::tipType(), tipType);
    QCOMPARE(sent("deleteDossierFile").at(0).field("dossierFileId"), QString("df1"));
    // Compared straight after the tip: by then the row is gone on success, or still there on a
    // refusal.
    QCOMPARE(fileList(dialog)->count(), rowsLeft);
    // With one row left it has to be "df2", since the button pressed was the one in the row of
    // "df1".
    if (rowsLeft == 1)
        QCOMPARE(row(dialog, 0)->fileInfo().dossierFileId, QString("df2"));
}

void tst_DlgCreateEleDossier::pickedDocumentsAreFiled()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    Network::CaseFile root, doc1, folder, doc2;
    root.name = "张三诉李四案";
    doc1.allFileId = "a";
    folder.name = "证据";
    doc2.allFileId = "b";
    // Hands over the selection directly, as if it came from the document picker. The case root and
    // the folder have no allFileId and are left out. The sort value counts only the documents
    // kept, from 1, so "b" gets 2 although it is fourth in the selection.
    dialog.slotSelectFiles({root, doc1, folder, doc2});
    QTRY_COMPARE(sent("addDossierFile").size(), 1);
    const FakeRequest request = sent("addDossierFile").at(0);
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "dossierTypeId", "lawCaseId",
                                                "fileList", "clientFlag"}));
    QCOMPARE(request.field("dossierTypeId"), QString("dt1"));
    QCOMPARE(request.field("fileList"),
             QString(R"([{"allFileId":"a","sort":1},{"allFileId":"b","sort":2}])"));

    // Only the case root ticked: the empty list is sent all the same.
    dialog.slotSelectFiles({root});
    QTRY_COMPARE(sent("addDossierFile").size(), 2);
    QCOMPARE(sent("addDossierFile").at(1).field("fileList"), QString("[]"));
}

void tst_DlgCreateEleDossier::addAnswerReloadsOnlyOnSuccess()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    m_service.clearRequests();
    Network::CaseFile doc;
    doc.allFileId = "a";

    // The refusal comes first: it must show an error and leave the list as it is, without a new
    // getDossierFile request.
    m_addOk = false;
    dialog.slotSelectFiles({doc});
    QTRY_COMPARE(TipProbe::tipText(), QString("添加失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    TestEnv::settle(50);
    QCOMPARE(sent("getDossierFile").size(), 0);

    TipProbe::clearTip();
    m_addOk = true;
    dialog.slotSelectFiles({doc});
    QTRY_COMPARE(TipProbe::tipText(), QString("添加成功"));
    QTRY_COMPARE(sent("getDossierFile").size(), 1);
    // The route for "dt1" is unchanged, so the reload ends with the same two rows, neither doubled
    // nor missing.
    QTRY_COMPARE(fileList(dialog)->count(), 2);
}

void tst_DlgCreateEleDossier::uploadedFilesAreFiled()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    Network::CaseFile uploaded;
    uploaded.allFileId = "up1";
    // Plays the end of an upload. Success files the uploaded ids under the current type in the
    // same way as picked documents.
    dialog.slotFileUploadReply(true, {uploaded});
    QTRY_COMPARE(sent("addDossierFile").size(), 1);
    QCOMPARE(sent("addDossierFile").at(0).field("fileList"), QString(R"([{"allFileId":"up1","sort":1}])"));
    // The filing's own answer tips too: let it land before the failed upload.
    QTRY_COMPARE(TipProbe::tipText(), QString("添加成功"));

    dialog.slotFileUploadReply(false, {});
    // Compared at once, because a failed upload tips within the slot itself and asks the service
    // nothing.
    QCOMPARE(TipProbe::tipText(), QString("新增失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    TestEnv::settle(50);
    // Still the one request from the successful upload.
    QCOMPARE(sent("addDossierFile").size(), 1);
}

void tst_DlgCreateEleDossier::exportCancelledSendsNothing()
{
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    // An empty path makes the queued answer cancel the file dialog.
    answerFileDialog(QString());
    button(dialog, "pushButton_3")->click();
    TestEnv::settle(50);
    // Only the export itself counts: the opening's own reloads may still be
    // arriving on a busy machine.
    QCOMPARE(sent("exportDossier").size(), 0);
    // The busy indicator may come up only once a target file has been chosen; nothing would take
    // it down after a cancel.
    QVERIFY(!TipProbe::busyIndicatorVisible());
}

void tst_DlgCreateEleDossier::exportDownloadsAndOpens()
{
    const QByteArray pdf = "%PDF-1.4 export";
    m_service.serveFile("/export/dossier.pdf", pdf);
    m_service.onAction(kController, "exportDossier", [this](const FakeRequest &) {
        FakeReply reply = FakeReply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"url", m_service.url("/export/dossier.pdf")}})
                .toJson(QJsonDocument::Compact));
        // A whole second, so that the indicator is still up when the test looks for it after the
        // request has been seen.
        reply.delayMs = 1000;
        return reply;
    });
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    // Counts how often the program is asked to show its transfer window; one export must ask once.
    QSignalSpy transfers(Global::instance(), &Global::signalShowTranferFileDlg);
    const QString target = m_dir.filePath("out.pdf");

    answerFileDialog(target);
    button(dialog, "pushButton_3")->click();
    QTRY_COMPARE(sent("exportDossier").size(), 1);
    QVERIFY(TipProbe::busyIndicatorVisible());
    const FakeRequest request = sent("exportDossier").at(0);
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "dossierTypeId", "lawCaseId", "clientFlag"}));
    // The export covers the whole category, so the field carries "cat1" and not the selected type
    // "dt1".
    QCOMPARE(request.field("dossierTypeId"), QString("cat1"));
    QCOMPARE(request.field("lawCaseId"), QString("c1"));

    QTRY_COMPARE(TipProbe::lastTip(), QString("生成卷宗成功"));
    QVERIFY(!TipProbe::busyIndicatorVisible());
    QCOMPARE(transfers.count(), 1);
    QTRY_COMPARE(m_urls.opened.size(), 1);
    // The file opened is the one chosen in the dialog, not a copy under the dossier folder.
    QCOMPARE(m_urls.opened.at(0), QUrl::fromLocalFile(target));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), pdf);
}

void tst_DlgCreateEleDossier::doubleClickDownloadsIntoDossierFolder()
{
    m_service.onPath("/files/df1", [](const FakeRequest &) {
        FakeReply reply = FakeReply::text("%PDF-1.4 filed");
        // Long enough for the second double click below to fall within the download.
        reply.delayMs = 1500;
        return reply;
    });
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);

    QTest::mouseDClick(row(dialog, 0), Qt::LeftButton);
    QVERIFY(TipProbe::busyIndicatorVisible());
    // The same file again while it downloads: no second indicator to hide.
    Global::hideProgress();
    QTest::mouseDClick(row(dialog, 0), Qt::LeftButton);
    // The indicator was hidden by hand before this second double click. If the row had started
    // another download, the indicator would be back.
    QVERIFY(!TipProbe::busyIndicatorVisible());

    // Two double clicks, one opening: the running download serves both.
    QTRY_COMPARE(m_urls.opened.size(), 1);
    const QString path = m_urls.opened.at(0).toLocalFile();
    QVERIFY2(path.startsWith(m_sandbox->fileDir()), qPrintable(path));
    // The folder comes from the file id, "af" + "df1", and the file keeps its own name inside it.
    QVERIFY2(path.endsWith("/dossier/afdf1/起诉状.pdf"), qPrintable(path));
    QVERIFY(QFileInfo::exists(path));
}

// Two filed files of one name: each row opens a copy of its own file, and
// opening the second leaves the first one's copy as it was. A filed file
// never changes, so its download may come from the disk cache: these are
// ids that no other function downloads with other content.
void tst_DlgCreateEleDossier::sameNamedFilesOpenTheirOwnCopies()
{
    m_service.onAction(kController, "getDossierFile", [this](const FakeRequest &) {
        return data(
            {filing(m_service, "df3", "dt1", "合同.pdf"), filing(m_service, "df4", "dt1", "合同.pdf")});
    });
    m_service.serveFile("/files/df3", "%PDF-1.4 first");
    m_service.serveFile("/files/df4", "%PDF-1.4 revised");
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);

    QTest::mouseDClick(row(dialog, 0), Qt::LeftButton);
    // The first file must be open before the second is asked for, so that index 0 and index 1
    // surely belong to rows 0 and 1.
    QTRY_COMPARE(m_urls.opened.size(), 1);
    QTest::mouseDClick(row(dialog, 1), Qt::LeftButton);
    QTRY_COMPARE(m_urls.opened.size(), 2);

    const QString first = m_urls.opened.at(0).toLocalFile();
    const QString revised = m_urls.opened.at(1).toLocalFile();
    QVERIFY2(first != revised, qPrintable(first));
    QCOMPARE(QFileInfo(revised).fileName(), QString("合同.pdf"));
    // The first copy is read only now, after the second download, which is what shows that it was
    // not overwritten.
    for (const auto &copy : {qMakePair(first, QByteArray("%PDF-1.4 first")),
                             qMakePair(revised, QByteArray("%PDF-1.4 revised"))}) {
        QFile file(copy.first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), copy.second);
    }
}

void tst_DlgCreateEleDossier::badCategoriesAnswerIgnoresTheBox()
{
    DlgCreateEleDossier dialog(nullptr);
    // The answer claims to hold categories, but its entry has the parent "cat1" and so belongs to
    // the level below. Such an answer must not fill the box.
    dialog.slotGetDossierType(true, {LawCaseEleDossierDefine::parseDossierTypeInfo(type("dt1", "cat1", "x"))},
                              "parentType");
    auto *box = dialog.findChild<QComboBox *>("comboBox");
    QCOMPARE(box->count(), 0);
    // An entry added to an empty combo box becomes the current one by itself, so the index changes
    // already here, and the box must not react by asking for the types of "catX".
    box->addItem("manual", "catX");
    box->setCurrentIndex(0);
    TestEnv::settle(50);
    // The total can be compared with 0 because this dialog was never given a case and so had
    // nothing to load.
    QCOMPARE(m_service.requestCount(), 0);
}

// The catalogue column is white below its rows, whenever its widgets were
// first styled: styling everything again changes nothing.
void tst_DlgCreateEleDossier::catalogueInTheLookItsRulesGive()
{
    // Declared before the dialog and therefore destroyed after it, so the sheet lasts as long as
    // the widgets it styles.
    const ProgramSheet sheet;
    DlgCreateEleDossier dialog(nullptr);
    open(dialog);
    // The type entries are among the widgets compared, so they must be there before the picture is
    // taken.
    QTRY_COMPARE(entries(dialog).size(), 2);
    const Restyled restyled = restyledDifference(&dialog);
    // On a failure the message gives the number of changed pixels and the position of the first,
    // which helps to find the widget concerned.
    QVERIFY2(restyled.changed == 0, qPrintable(QStringLiteral("%1 pixels change, the first at %2,%3")
                                                   .arg(restyled.changed)
                                                   .arg(restyled.first.x())
                                                   .arg(restyled.first.y())));
}

QTEST_MAIN(tst_DlgCreateEleDossier)
#include "tst_DlgCreateEleDossier.moc"
