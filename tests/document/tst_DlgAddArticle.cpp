/*
 * Runs the article and video editor against a local fake service and checks the form, the files it
 * writes and the single save request. init() scripts the type list and a successful save and
 * builds a new editor for each test or data row; a test that needs another reply registers it
 * again before saving. shownEditor() then sets mode, content and database, shows the dialog and
 * waits for the type choosers, so it has to come before any use of childBox(). Files meant for the
 * desktop end up in a recorder, and attachments, covers and downloads live in temporary or sandbox
 * directories.
 */
#include "FakeMedia.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/DlgPictureEdit.h"
#include "common/Global.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "document/DlgAddArticle.h"
#include "document/WigSelectArticleType.h"
#include "network/net/NetworkDefine.h"
#include "network/net/UserNet.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kLegal = QStringLiteral("legalDatabaseController");
const QString kUser = QStringLiteral("u1");

// Main type t1 with children c1 and c2, main type t2 with child c3.
const QByteArray kTypes = R"({"result":true,"data":[)"
                          R"({"legalDatabaseTypeId":"t1","name":"合同","typeList":[)"
                          R"({"legalDatabaseTypeId":"c1","name":"买卖","parentTypeId":"t1"},)"
                          R"({"legalDatabaseTypeId":"c2","name":"租赁","parentTypeId":"t1"}]},)"
                          R"({"legalDatabaseTypeId":"t2","name":"劳动","typeList":[)"
                          R"({"legalDatabaseTypeId":"c3","name":"工伤","parentTypeId":"t2"}]}]})";

// Creates or overwrites the file but no directories, so the folder must exist. The file is closed
// on return, which puts the bytes on disk before the editor reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the next file dialog with path, or cancels it when path is empty.
void pickFile(const QString &path)
{
    // Has to be called before the click that opens the dialog: the click blocks in the dialog's
    // event loop, and this timer fires there.
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The directory is set first, so the bare file name typed next refers to a file in it.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        // This is the name field inside Qt's own file dialog, found by its internal object name.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
        // accept() is a protected slot of QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

QString titleOf(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text();
}

// Keeps only the parts that carry a file name, in the order sent, and writes each as name=file,
// for instance database_file=a.txt. Plain form fields are left out.
QStringList fileParts(const FakeService::Request &request)
{
    QStringList parts;
    for (const FakeService::Part &part : request.parts) {
        if (!part.fileName.isEmpty())
            parts << part.name + QLatin1Char('=') + part.fileName;
    }
    return parts;
}

} // namespace

// Records what the editor hands to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Gathers addresses across tests until it is cleared, so a wait for exactly one entry needs an
    // empty list first.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, so it must stay a slot that takes a QUrl.
    void openUrl(const QUrl &url) { opened << url; }
};

// The article and video editor against the fake service: its modes, the
// type choosers, cover, video and attachments, and the one multipart save.
class tst_DlgAddArticle : public QObject
{
    Q_OBJECT

private slots:
    // cleanup() runs after each test and data row, also a failed one, so the editor made by init()
    // never reaches the next one.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void modes_data();
    void modes();
    void choosersPrecheckAndKeepOneMainType();
    void saveNeedsATypeAndANewVideo_data();
    void saveNeedsATypeAndANewVideo();
    void editSendsOneMultipartAndCloses();
    void failedSaveKeepsEverything();
    void secondCropOverwritesTheCover();
    void pickedVideoShowsItsFirstFrame();
    void pickedVideoWithoutTheMediaLibrary();
    void storedVideoOpensOrDownloads_data();
    void storedVideoOpensOrDownloads();
    void videosOfOneNameOpenTheirOwnCopies();

private:
    DlgAddArticle *shownEditor(bool add, bool article,
                               const LegalDatabaseNet::LegalDatabaseContentInfo &info);
    QVector<WigSelectArticleType *> choosers() const;
    QCheckBox *childBox(const QString &typeId) const;
    QString otherFileDir() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<QWidget> m_owner;
    // Owned by m_owner and deleted with it. The pointer is not valid between cleanup() and the
    // next init().
    DlgAddArticle *m_editor = nullptr;
    // Registered as a handler by address, so it must be unregistered before the test object is
    // destroyed.
    UrlRecorder m_urls;
};

void tst_DlgAddArticle::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    UserNet::UserInfo user;
    user.allUserId = kUser;
    // The real name is part of the path where the editor stores files, so otherFileDir() has to
    // use the same text.
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    // From here on, opening a file address calls the recorder and starts no desktop program. Other
    // schemes are not redirected.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "openUrl");
}

void tst_DlgAddArticle::init()
{
    // The routes are cleared before the default ones are added below; the other way round would
    // remove them.
    m_service.clearRoutes();
    m_service.clearRequests();
    m_urls.opened.clear();
    TipProbe::clearTip();
    m_service.onAction(kLegal, "getLegalDatabaseTypeList", FakeService::Reply::json(kTypes));
    // Saving succeeds by default. Tests that want a slow or refused save register this action
    // again, and the later reply is the one they expect.
    m_service.onAction(kLegal, "updateLegalDatabaseContent", FakeService::Reply::json(R"({"result":true})"));
    m_owner = std::make_unique<QWidget>();
    m_editor = new DlgAddArticle(m_owner.get());
}

void tst_DlgAddArticle::cleanup()
{
    // The progress display is reached through Global, not through the editor, so deleting the
    // editor is no substitute for hiding it.
    Global::hideProgress();
    // Deletes the editor too, as a child of this widget.
    m_owner.reset();
}

void tst_DlgAddArticle::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Ends in a slash so that callers can append directly: a cover name, or vf1/v1.mp4 for a
// downloaded video.
QString tst_DlgAddArticle::otherFileDir() const
{
    return m_sandbox->fileDir() + QStringLiteral("张明远/otherFile/");
}

DlgAddArticle *tst_DlgAddArticle::shownEditor(bool add, bool article,
                                              const LegalDatabaseNet::LegalDatabaseContentInfo &info)
{
    // Everything is set before show(), so that the type list is requested for database d1.
    m_editor->setMode(add, article);
    m_editor->setContent(info);
    m_editor->setLegalDatabaseId(QStringLiteral("d1"));
    m_editor->show();
    // QTRY_COMPARE returns on failure, which a function with a result cannot.
    [this] {
        // The choosers are built from the reply to the type list, one for t1 and one for t2, so
        // they appear some time after show().
        QTRY_COMPARE(choosers().size(), 2);
    }();
    return m_editor;
}

// Goes by layout order, which follows the service's list: index 0 is t1 and index 1 is t2. Layout
// items that are not choosers, such as spacers, are skipped.
QVector<WigSelectArticleType *> tst_DlgAddArticle::choosers() const
{
    QVector<WigSelectArticleType *> found;
    auto *layout = m_editor->findChild<QLayout *>(QStringLiteral("verticalLayout_articleType"));
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *chooser = qobject_cast<WigSelectArticleType *>(layout->itemAt(i)->widget()))
            found << chooser;
    }
    return found;
}

// Finds a child type's box in any chooser by the id stored on it. Main types are radio buttons, so
// t1 gives null just as an unknown id does.
QCheckBox *tst_DlgAddArticle::childBox(const QString &typeId) const
{
    for (WigSelectArticleType *chooser : choosers()) {
        for (QCheckBox *box : chooser->findChildren<QCheckBox *>()) {
            if (box->property("legalDatabaseTypeId").toString() == typeId)
                return box;
        }
    }
    return nullptr;
}

void tst_DlgAddArticle::modes_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("article");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("videoTip");
    QTest::newRow("new article") << true << true << "新增文章"
                                 << "上传相关视频";
    QTest::newRow("article") << false << true << "编辑文章"
                             << "上传相关视频";
    QTest::newRow("new video") << true << false << "新增视频"
                               << "上传相关视频";
    // Only a stored video has something to play, so this mode alone gets a different tip. In the
    // article rows the tip is not compared.
    QTest::newRow("video") << false << false << "编辑视频"
                           << "点击下载播放视频";
}

void tst_DlgAddArticle::modes()
{
    QFETCH(bool, add);
    QFETCH(bool, article);
    QFETCH(QString, title);
    QFETCH(QString, videoTip);
    DlgAddArticle *editor = shownEditor(add, article, {});
    QCOMPARE(titleOf(editor), title);
    // The text field and the video area exclude each other, and whether the entry is new makes no
    // difference.
    QCOMPARE(editor->findChild<QTextEdit *>("textEdit")->isVisible(), article);
    QCOMPARE(editor->findChild<QWidget *>("frame_videoUpload")->isVisible(), !article);
    if (!article)
        QCOMPARE(editor->findChild<QLabel *>("label_videoTip")->text(), videoTip);
    // Nothing is checked for a new entry; the cover shows the add picture.
    for (WigSelectArticleType *chooser : choosers())
        QVERIFY(chooser->checkedTypeIds().isEmpty());
    // The picture is set through the button's style sheet, so its path is looked for in that text.
    QVERIFY(editor->findChild<QPushButton *>("pushButton_articleAddCover")
                ->styleSheet()
                .contains(":/images/source/add.png"));
    QVERIFY(editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")
                ->styleSheet()
                .contains(":/images/LegalDatabase/addVideo.png"));
}

void tst_DlgAddArticle::choosersPrecheckAndKeepOneMainType()
{
    LegalDatabaseNet::LegalDatabaseContentInfo info;
    info.legalDatabaseContentId = QStringLiteral("a1");
    info.type = 1;
    // One list holds child and main ids together: c2 must check a box in the first chooser and t2
    // the radio button of the second.
    info.typeIds = QStringList{"c2", "t2"};
    shownEditor(false, true, info);
    const auto asked = m_service.requestsFor(kLegal, "getLegalDatabaseTypeList");
    // Showing the editor asks for the types exactly once.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().field("legalDatabaseId"), QString("d1"));
    QVERIFY(!childBox("c1")->isChecked());
    QVERIFY(childBox("c2")->isChecked());
    QVERIFY(!childBox("c3")->isChecked());
    QVERIFY(!choosers().at(0)->mainTypeButton()->isChecked());
    QVERIFY(choosers().at(1)->mainTypeButton()->isChecked());

    // A second main type unchecks the first; child boxes stay as they are.
    childBox("c3")->click();
    // Each chooser has its own radio button, so the editor has to clear the other one. With c2 and
    // c3 checked and t1 replacing t2, the save sends c2 and t1 from the first chooser, then c3
    // from the second.
    choosers().at(0)->mainTypeButton()->click();
    QVERIFY(choosers().at(0)->mainTypeButton()->isChecked());
    QVERIFY(!choosers().at(1)->mainTypeButton()->isChecked());
    QVERIFY(childBox("c2")->isChecked());
    QVERIFY(childBox("c3")->isChecked());

    m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok")->click();
    QTRY_COMPARE(m_service.requestsFor(kLegal, "updateLegalDatabaseContent").size(), 1);
    // Per chooser its children first, its main type last.
    QCOMPARE(
        m_service.requestsFor(kLegal, "updateLegalDatabaseContent").first().fields("legalDatabaseTypeId"),
        (QStringList{"c2", "t1", "c3"}));
}

void tst_DlgAddArticle::saveNeedsATypeAndANewVideo_data()
{
    QTest::addColumn<bool>("article");
    QTest::addColumn<bool>("checkType");
    QTest::addColumn<QString>("tip");
    QTest::newRow("article without type") << true << false << "请选择分类";
    // No video is chosen here either, so the row also shows that the type is checked before the
    // video.
    QTest::newRow("video without type") << false << false << "请选择分类";
    QTest::newRow("video without file") << false << true << "请选择视频";
}

void tst_DlgAddArticle::saveNeedsATypeAndANewVideo()
{
    QFETCH(bool, article);
    QFETCH(bool, checkType);
    QFETCH(QString, tip);
    shownEditor(true, article, {});
    // With a title present, a missing one cannot be the cause of the tip.
    m_editor->findChild<QLineEdit *>("lineEdit_title")->setText("标题");
    if (checkType)
        childBox("c1")->click();
    m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok")->click();
    // Compared right after the click without waiting, since these checks happen before anything is
    // sent.
    QCOMPARE(TipProbe::lastTip(), tip);
    QCOMPARE(TipProbe::tipType(), QString("error"));
    TestEnv::settle(50);
    // Counts saves only, because the type list has already been requested by this point.
    QCOMPARE(m_service.requestsFor(kLegal, "updateLegalDatabaseContent").size(), 0);
    QVERIFY(m_editor->isVisible());
}

void tst_DlgAddArticle::editSendsOneMultipartAndCloses()
{
    auto slow = FakeService::Reply::json(R"({"result":true})");
    // The delay leaves time to see the editor in the middle of its upload, with the button
    // disabled and the busy display on.
    slow.delayMs = 300;
    m_service.onAction(kLegal, "updateLegalDatabaseContent", slow);
    LegalDatabaseNet::LegalDatabaseContentInfo info;
    info.legalDatabaseContentId = QStringLiteral("a1");
    info.title = QStringLiteral("旧标题");
    info.synopsis = QStringLiteral("摘要");
    info.content = QStringLiteral("正文");
    info.type = 2;
    info.typeIds = QStringList{"c1"};
    Network::AllFileModel kept;
    kept.allFileId = QStringLiteral("f1");
    kept.name = QStringLiteral("旧附件.docx");
    Network::AllFileModel removed;
    removed.allFileId = QStringLiteral("f2");
    removed.name = QStringLiteral("要删的.pdf");
    // f1 is to stay and f2 to go, so only f2 may appear in the deletion list of the request.
    info.fileList = {kept, removed};
    shownEditor(false, false, info);
    QSignalSpy refreshed(m_editor, &DlgAddArticle::SigRefreshArticleList);

    // Remove the second stored attachment, add two local ones and a cover.
    auto *files = m_editor->findChild<WidAddFile *>();
    QCOMPARE(files->chipCount(), 2);
    // Walks the first four positions of the attachment grid. A position without a chip may give
    // null, hence the check before its id is read.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            WigFile *chip = files->chipAt(row, column);
            if (chip && chip->fileInfo().allFileId == QLatin1String("f2"))
                chip->findChild<QPushButton *>("pushButton_closeFile")->click();
        }
    }
    writeFile(m_dir.filePath("b.txt"), "b");
    writeFile(m_dir.filePath("a.txt"), "a");
    // Added with b before a, so the ascending order in the request cannot come from the order of
    // adding.
    files->addLocalFiles({m_dir.filePath("b.txt"), m_dir.filePath("a.txt")});
    QPixmap cover(20, 20);
    cover.fill(Qt::red);
    // Emits the crop dialog's result signal directly, which hands over a cover without opening
    // that dialog.
    emit m_editor->findChild<DlgPictureEdit *>()->signalPicEditOk(cover);
    QCOMPARE(m_editor->coverPath(), otherFileDir() + "legalDatabaseArticleCover.png");
    m_editor->findChild<QLineEdit *>("lineEdit_title")->setText("新标题");

    auto *ok = m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok");
    ok->click();
    // The tip, the busy display and the disabled button must all be there as soon as click()
    // returns, well before the delayed reply.
    QCOMPARE(TipProbe::lastTip(), QString("正在上传"));
    QVERIFY(TipProbe::busyIndicatorVisible());
    QVERIFY(!ok->isEnabled());
    // A click on a disabled button does nothing, and the count of one request below confirms it.
    ok->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("编辑成功"));
    QVERIFY(!TipProbe::busyIndicatorVisible());
    QCOMPARE(refreshed.size(), 1);
    QVERIFY(!m_editor->isVisible());
    // The button is enabled again although the editor has closed, so the same editor can be shown
    // and used once more.
    QVERIFY(ok->isEnabled());

    const auto sent = m_service.requestsFor(kLegal, "updateLegalDatabaseContent");
    QCOMPARE(sent.size(), 1);
    const FakeService::Request &request = sent.first();
    // The form is a list of pairs in sending order, so this also fixes the order of the fields.
    QStringList names;
    for (const auto &field : request.form)
        names << field.first;
    QCOMPARE(names, (QStringList{"urlId", "actId", "legalDatabaseContentId", "allUserId", "legalDatabaseId",
                                 "title", "synopsis", "content", "type", "legalDatabaseTypeId",
                                 "delFileIdList", "clientFlag"}));
    QCOMPARE(request.field("legalDatabaseContentId"), QString("a1"));
    QCOMPARE(request.field("legalDatabaseId"), QString("d1"));
    QCOMPARE(request.field("title"), QString("新标题"));
    QCOMPARE(request.field("content"), QString("正文"));
    // A stored video stays a video without a new file.
    QCOMPARE(request.field("type"), QString("2"));
    // The ids to delete travel as one JSON array in a single field; with nothing removed the field
    // holds [].
    QCOMPARE(request.field("delFileIdList"), QString(R"(["f2"])"));
    // File parts follow in ascending order of their local paths.
    const QMap<QString, QString> expected{
        {m_dir.filePath("a.txt"), "database_file=a.txt"},
        {m_dir.filePath("b.txt"), "database_file=b.txt"},
        {m_editor->coverPath(), "uploaded_file=legalDatabaseArticleCover.png"}};
    // QMap sorts by key, here the local path, so values() gives the right order whether the
    // cover's directory sorts before or after that of the text files.
    QCOMPARE(fileParts(request), QStringList(expected.values()));
}

void tst_DlgAddArticle::failedSaveKeepsEverything()
{
    // Replaces the successful reply from init(), so the request arrives but the save is refused.
    m_service.onAction(kLegal, "updateLegalDatabaseContent", FakeService::Reply::json(R"({"result":false})"));
    shownEditor(true, true, {});
    childBox("c3")->click();
    m_editor->findChild<QLineEdit *>("lineEdit_title")->setText("标题");
    m_editor->findChild<QTextEdit *>("textEdit")->setPlainText("内容");
    writeFile(m_dir.filePath("c.txt"), "c");
    m_editor->findChild<WidAddFile *>()->addLocalFiles({m_dir.filePath("c.txt")});
    m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加失败"));
    QCOMPARE(TipProbe::tipType(), QString("error"));
    QVERIFY(m_editor->isVisible());
    QVERIFY(m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok")->isEnabled());
    QCOMPARE(m_editor->findChild<QLineEdit *>("lineEdit_title")->text(), QString("标题"));
    QVERIFY(childBox("c3")->isChecked());
    // The added file is still listed after the refusal, so the user can press the button again
    // without choosing it anew.
    QCOMPARE(m_editor->findChild<WidAddFile *>()->addedFilePaths(), QStringList{m_dir.filePath("c.txt")});
    const auto request = m_service.requestsFor(kLegal, "updateLegalDatabaseContent").first();
    // A new entry has no id yet and sends the field empty, where an edit sends its own, such as
    // a1.
    QCOMPARE(request.field("legalDatabaseContentId"), QString());
    // Articles are saved as 1 and videos as 2.
    QCOMPARE(request.field("type"), QString("1"));
    QCOMPARE(request.field("delFileIdList"), QString("[]"));
    QCOMPARE(fileParts(request), QStringList{"database_file=c.txt"});
}

void tst_DlgAddArticle::secondCropOverwritesTheCover()
{
    shownEditor(true, true, {});
    auto *pictureEditor = m_editor->findChild<DlgPictureEdit *>();
    QPixmap first(10, 10);
    first.fill(Qt::red);
    QPixmap second(12, 12);
    second.fill(Qt::blue);
    emit pictureEditor->signalPicEditOk(first);
    const QString path = m_editor->coverPath();
    emit pictureEditor->signalPicEditOk(second);
    // The cover has one fixed file name, so the second crop replaces the first on disk. The size
    // read back, 12 by 12 and not 10 by 10, shows which picture is there.
    QCOMPARE(m_editor->coverPath(), path);
    QCOMPARE(QImage(path).size(), QSize(12, 12));
    QVERIFY(m_editor->findChild<QPushButton *>("pushButton_articleAddCover")->styleSheet().contains(path));
    // Filling the form again forgets the picked cover.
    m_editor->setContent({});
    QCOMPARE(m_editor->coverPath(), QString());
}

void tst_DlgAddArticle::pickedVideoShowsItsFirstFrame()
{
    // Stands in for the media library while this test runs, and lets it decide when a frame
    // arrives.
    FakeMedia media;
    shownEditor(true, false, {});
    writeFile(m_dir.filePath("hearing.mp4"), QByteArray(1024, 'v'));
    pickFile(m_dir.filePath("hearing.mp4"));
    m_editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")->click();
    QCOMPARE(m_editor->videoPath(), m_dir.filePath("hearing.mp4"));
    // Choosing the file starts a probe of that same path, before any frame exists.
    QCOMPARE(media.probePath, m_dir.filePath("hearing.mp4"));
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::green);
    media.presentFrame(frame);
    const QString preview = m_editor->previewPath();
    // The preview takes the full video name and adds its own ending, so hearing.mp4 becomes
    // hearing.mp4_conver.png.
    QVERIFY(preview.endsWith("/hearing.mp4_conver.png"));
    QCOMPARE(QImage(preview).size(), QSize(64, 48));
    QVERIFY(
        m_editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")->styleSheet().contains(preview));
    // One frame is enough, and the probe must stop after it.
    QVERIFY(!media.probing());
    // Later frames leave the preview alone.
    QImage later(32, 32, QImage::Format_RGB32);
    later.fill(Qt::black);
    media.presentFrame(later);
    QCOMPARE(QImage(preview).size(), QSize(64, 48));

    childBox("c1")->click();
    m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加成功"));
    const auto request = m_service.requestsFor(kLegal, "updateLegalDatabaseContent").first();
    QCOMPARE(request.field("type"), QString("2"));
    // The video is the only file sent: the preview picture serves the form and is not uploaded.
    QCOMPARE(fileParts(request), QStringList{"video_file=hearing.mp4"});

    // Cancelling the picker empties the video again.
    m_editor->show();
    pickFile(QString());
    m_editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")->click();
    QCOMPARE(m_editor->videoPath(), QString());
}

void tst_DlgAddArticle::pickedVideoWithoutTheMediaLibrary()
{
    // No media library lies beside the test program: the picked video is
    // saved without a first-frame picture.
    shownEditor(true, false, {});
    writeFile(m_dir.filePath("hearing.mp4"), QByteArray(1024, 'v'));
    pickFile(m_dir.filePath("hearing.mp4"));
    // Has to be announced before the click that causes the warning. Qt Test also fails the test if
    // the message never comes, so this line checks the warning as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Media: cannot load .*libtorvale_media\\.so"));
    m_editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")->click();
    QCOMPARE(m_editor->videoPath(), m_dir.filePath("hearing.mp4"));
    // An empty preview path must not stop the save: the video still goes out below as the only
    // file.
    QCOMPARE(m_editor->previewPath(), QString());
    childBox("c1")->click();
    m_editor->findChild<QPushButton *>("pushButton_articleAdd_ok")->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("添加成功"));
    const auto request = m_service.requestsFor(kLegal, "updateLegalDatabaseContent").first();
    QCOMPARE(fileParts(request), QStringList{"video_file=hearing.mp4"});
}

void tst_DlgAddArticle::storedVideoOpensOrDownloads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("opensFile");
    QTest::newRow("local copy") << "v1.mp4" << true << true;
    // The upper-case ending shows that the video check ignores case.
    QTest::newRow("downloaded") << "v2.MP4" << false << true;
    // A file that is not a video is still downloaded, but its folder is opened and not the file.
    QTest::newRow("not a video") << "v3.sh" << false << false;
}

void tst_DlgAddArticle::storedVideoOpensOrDownloads()
{
    QFETCH(QString, name);
    QFETCH(bool, present);
    QFETCH(bool, opensFile);
    m_service.serveFile("/files/" + name, "video-bytes");
    LegalDatabaseNet::LegalDatabaseContentInfo info;
    info.legalDatabaseContentId = QStringLiteral("a9");
    info.type = 2;
    info.videoFileId = QStringLiteral("vf1");
    info.videoFileUrl = m_service.url("/files/" + name);
    // The editor keeps a stored video in a folder named after its file id. The folder is made here
    // because writeFile() creates none.
    QDir().mkpath(otherFileDir() + "vf1");
    const QString local = otherFileDir() + "vf1/" + name;
    // All rows use the sandbox and the same id, so a leftover copy must not pass for a local one.
    QFile::remove(local);
    if (present)
        writeFile(local, "local");
    shownEditor(false, false, info);
    // With a stored video the button opens or downloads it and shows no file dialog, so pickFile()
    // is not needed.
    m_editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")->click();
    if (!present) {
        QCOMPARE(TipProbe::lastTip(), QString("正在下载中，请稍候"));
        QVERIFY(TipProbe::busyIndicatorVisible());
    }
    QTRY_COMPARE(m_urls.opened.size(), 1);
    QVERIFY(!TipProbe::busyIndicatorVisible());
    const QString expected = opensFile ? local : QFileInfo(local).absolutePath();
    // Both paths are cleaned, so a doubled or trailing slash does not count as a difference.
    QCOMPARE(QDir::cleanPath(m_urls.opened.first().toLocalFile()), QDir::cleanPath(expected));
    // The size tells the two sources apart: the prepared copy "local" has 5 bytes and the served
    // "video-bytes" 11. Finding 5 shows that an existing copy was not fetched again.
    QCOMPARE(QFile(local).size(), present ? 5 : 11);
}

// Two stored videos whose addresses end the same: the second is fetched and
// opened from a copy of its own, never from the first one's.
void tst_DlgAddArticle::videosOfOneNameOpenTheirOwnCopies()
{
    // The bodies differ, so the content of an opened copy shows which address it came from.
    m_service.serveFile("/first/hearing.mp4", "first hearing");
    m_service.serveFile("/second/hearing.mp4", "second hearing");
    QStringList copies;
    for (const QString &which : {QStringLiteral("first"), QStringLiteral("second")}) {
        LegalDatabaseNet::LegalDatabaseContentInfo info;
        info.legalDatabaseContentId = QStringLiteral("c-") + which;
        info.type = 2;
        // Apart from the address, the file id is what tells the two videos apart, as their file
        // names are the same.
        info.videoFileId = QStringLiteral("vf-") + which;
        info.videoFileUrl = m_service.url("/" + which + "/hearing.mp4");
        // Without this the wait below would find the first video's entry in the second round.
        m_urls.opened.clear();
        shownEditor(false, false, info);
        m_editor->findChild<QPushButton *>("pushButton_legalDbVideo_add")->click();
        QTRY_COMPARE(m_urls.opened.size(), 1);
        // Each address is requested once, so the second video was really fetched and not taken
        // from the first copy.
        QCOMPARE(m_service.requestsForPath("/" + which + "/hearing.mp4").size(), 1);
        const QString copy = m_urls.opened.first().toLocalFile();
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("hearing.mp4"));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), (which + " hearing").toUtf8());
        copies << copy;
    }
    // Both copies are called hearing.mp4, so they can differ only in their folders.
    QVERIFY(copies.at(0) != copies.at(1));
}

QTEST_MAIN(tst_DlgAddArticle)
#include "tst_DlgAddArticle.moc"
