/*
 * Drives the article list, its editor and its tag picker as real widgets against a fake HTTP
 * service, and checks both what is shown and which requests go out. A new list is built for each
 * test; the editor is looked up below the list and the picker below the editor, so all three go
 * away together. A test registers the service's answers first, then clicks, then polls until the
 * reply has come through the event loop. Paging, deletion and the state buttons use checks shared
 * through StateCardListFixture.
 */
#include "TestTimeouts.h"
#include "app/QtSingleApplication.h"
#include "common/SelvardFolders.h"
#include "marketplace/WigArticleItem.h"
#include "marketplace/WigCheckTag.h"
#include "marketplace/WigEditLawyerArticle.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigLawyerArticleTag.h"
#include "marketplace/net/LawyerArticleOption.h"
#include "tests/marketplace/StateCardListFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// The extra text goes in last, so percent signs in it, as in a picture's address, are not taken
// for place markers. It has to begin with a comma, because it follows the status directly.
// articleJson("a1", 0) gives the title 标题a1, the content 正文a1 and status 0. Nothing is escaped
// here, so texts with quotes need QJsonDocument instead.
QByteArray articleJson(const QString &id, int status, const QString &extra = QString())
{
    return QStringLiteral(R"({"id":"%1","title":"标题%1","content":"正文%1","status":%2%3})")
        .arg(id)
        .arg(status)
        .arg(extra)
        .toUtf8();
}

// Handed to the fixture as its page builder, so the argument order is fixed by that use. No ids
// give an empty list array, which is still a valid page. The articles all have status 0.
QByteArray pageJson(const QStringList &ids, int pageNum, int totalPage)
{
    QByteArrayList items;
    for (const QString &id : ids)
        items << articleJson(id, 0);
    return "{\"result\":true,\"data\":{\"list\":[" + items.join(',') +
           "],\"pageNum\":" + QByteArray::number(pageNum) +
           ",\"totalPage\":" + QByteArray::number(totalPage) + "}}";
}

} // namespace

// The article list, the editor and the tag picker against the fake service.
class tst_WigLawyerArticle : public QObject, private StateCardListFixture
{
    Q_OBJECT

public:
    // The endpoint names and the page builder are what make the shared checks work on articles.
    tst_WigLawyerArticle()
        : StateCardListFixture({QStringLiteral("lawyerArticleList"), QStringLiteral("page"),
                                QStringLiteral("deleteLawyerArticle"), pageJson})
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showingAndStateButtonsAskForPageOne();
    void cardsAndEmptyLook();
    void pagesComeOneAtATimeAndAFailedOneIsAskedAgain_data();
    void pagesComeOneAtATimeAndAFailedOneIsAskedAgain();
    void deleteKeepsOrRemovesTheCard();
    void addSavesADraftAndReloadsOnSuccessOnly();
    void viewModeRecallsAndEditModeSubmitsWithCover();
    void readOnlyTypeAndTagsLookLikeTheTitle();
    void croppedCoverIsSent();
    void textThatLooksLikeMarkupStaysText();
    void pickerLoadsTypesOnceAndPlacesChips();
    void pickerAddsAndDeletesOwnTags();

private:
    // Gathers the cards anew on each call, so it can be polled while a reply is on its way. Card
    // pointers should not be kept across a reload of the list.
    QList<WigArticleItem *> cards() const { return shownCards<WigArticleItem>(m_list.get()); }
    WigEditLawyerArticle *editor() const;
    WigLawyerArticleTag *picker() const;
    QString editorTitle() const;
    void openArticle(const QByteArray &article);

    // Built in init and destroyed in cleanup. It owns the editor and the picker as descendants, so
    // pointers to them are good for one test only.
    std::unique_ptr<WigLawyerArticle> m_list;
};

void tst_WigLawyerArticle::initTestCase()
{
    startService();
}

// The service is reset before the list exists, so answers and requests of the previous test cannot
// reach the new widgets. The fixed size gives every test the same layout to start from.
void tst_WigLawyerArticle::init()
{
    resetService();
    m_list = std::make_unique<WigLawyerArticle>(nullptr);
    m_list->resize(588, 539);
}

// Destroys the editor and the picker along with the list, while the service is still running.
void tst_WigLawyerArticle::cleanup()
{
    m_list.reset();
}

void tst_WigLawyerArticle::cleanupTestCase()
{
    m_service.stop();
}

// The editor exists as soon as the list is built, hidden until something opens it; some tests use
// it without showing the list at all. Callers use the result without a null check.
WigEditLawyerArticle *tst_WigLawyerArticle::editor() const
{
    return m_list->findChild<WigEditLawyerArticle *>();
}

// Goes through editor(), as the picker is a descendant of the editor. It can be found before it is
// first opened, which lets a test check that it stayed hidden.
WigLawyerArticleTag *tst_WigLawyerArticle::picker() const
{
    return editor()->findChild<WigLawyerArticleTag *>();
}

QString tst_WigLawyerArticle::editorTitle() const
{
    return editor()->findChild<QLabel *>(QStringLiteral("label_dlgTitle"))->text();
}

// Sets the answer before asking for the article, then waits for the title line. The article passed
// in must carry the title 标题a1. When the line still holds that title from an earlier opening, the
// wait can end before the new answer is in, so callers go on to wait for something that belongs to
// the new article, such as the dialog title.
void tst_WigLawyerArticle::openArticle(const QByteArray &article)
{
    answer(QStringLiteral("getLawyerArticleInfo"), "{\"result\":true,\"data\":" + article + "}");
    editor()->showArticle(QStringLiteral("a1"));
    editor()->show();
    QTRY_COMPARE(editor()->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->text(),
                 QStringLiteral("标题a1"));
}

void tst_WigLawyerArticle::showingAndStateButtonsAskForPageOne()
{
    checkStateButtons(m_list.get());
}

void tst_WigLawyerArticle::cardsAndEmptyLook()
{
    // The empty look hangs on a dynamic property of this widget, so the test reads the property
    // and not the pixels.
    auto *content = m_list->findChild<QWidget *>(QStringLiteral("scrollAreaWidget_showNodata"));
    m_list->show();
    QTRY_COMPARE(content->property("empty").toBool(), true);
    QVERIFY(cards().isEmpty());

    // Set before the click, because the click on the state button is what sends the next list
    // request.
    answer(QStringLiteral("lawyerArticleList"), pageJson({"a1", "a2"}, 1, 1));
    m_list->findChild<QToolButton *>(QStringLiteral("toolButton_cgx"))->click();
    QTRY_COMPARE(cards().size(), 2);
    QCOMPARE(content->property("empty").toBool(), false);
    QCOMPARE(cards().first()->findChild<QLabel *>(QStringLiteral("label_articleTitle"))->text(),
             QStringLiteral("《标题a1》"));
    QCOMPARE(cards().first()->findChild<QLabel *>(QStringLiteral("label_articleContent"))->text(),
             QStringLiteral("正文a1"));

    // A click on a card opens its article.
    QTest::mouseClick(cards().at(1), Qt::LeftButton);
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerArticleInfo")).size(), 1);
    QCOMPARE(sentTo(QStringLiteral("getLawyerArticleInfo")).first().field("id"), QStringLiteral("a2"));
    QVERIFY(editor()->isVisible());
}

// Both rows send the same body with result false. With status 200 the service itself refuses; with
// 500 the HTTP request fails. The list has to ask for the page again in either case.
void tst_WigLawyerArticle::pagesComeOneAtATimeAndAFailedOneIsAskedAgain_data()
{
    QTest::addColumn<int>("failureStatus");
    QTest::newRow("refused") << 200;
    QTest::newRow("lost in transport") << 500;
}

void tst_WigLawyerArticle::pagesComeOneAtATimeAndAFailedOneIsAskedAgain()
{
    QFETCH(int, failureStatus);
    checkPaging<WigArticleItem>(m_list.get(), FakeService::Reply::json(R"({"result":false})", failureStatus),
                                12);
}

void tst_WigLawyerArticle::deleteKeepsOrRemovesTheCard()
{
    // The shared check knows nothing of article cards, so it gets a function that reads the id
    // from one.
    checkDeletion<WigArticleItem>(m_list.get(), [](const WigArticleItem *card) { return card->articleId(); });
}

void tst_WigLawyerArticle::addSavesADraftAndReloadsOnSuccessOnly()
{
    m_list->show();
    // Waiting for this first request fixes the starting count at 1. The later checks for 1 after a
    // failed save and 2 after a good one rest on it.
    QTRY_COMPARE(sentTo(QStringLiteral("lawyerArticleList")).size(), 1);
    // Viewing an article first leaves nothing of it in the new one.
    openArticle(articleJson("a1", 0, R"(,"weixinAdvisoryTypeId":"at1","tag":"离婚")"));
    QTRY_COMPARE(editorTitle(), QStringLiteral("查看文章"));

    // The article opened above had a title, a type id and a tag. The editor now has to switch to
    // the add mode with an empty title, and the request checked further down must not carry at1 or
    // 离婚 either.
    m_list->findChild<QPushButton *>(QStringLiteral("pushButton_addServise"))->click();
    QVERIFY(editor()->isVisible());
    QCOMPARE(editorTitle(), QStringLiteral("添加文章"));
    auto *save = editor()->findChild<QPushButton *>(QStringLiteral("pushButton_save"));
    QVERIFY(save->isVisible());
    QVERIFY(editor()->findChild<QPushButton *>(QStringLiteral("pushButton_commit"))->isVisible());
    QVERIFY(!editor()->findChild<QPushButton *>(QStringLiteral("pushButton_recall"))->isVisible());
    QVERIFY(editor()->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->text().isEmpty());
    editor()->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("新文章"));
    // Set as HTML to show that only the plain text goes out: the request's content is 粗体正文,
    // without the bold tags.
    editor()->findChild<QTextEdit *>(QStringLiteral("textEdit_contractContent"))->setHtml("<b>粗体</b>正文");

    // Refused: the form stays with its text.
    m_service.onPath(sitePath(QStringLiteral("editLawyerArticle")), [](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::json(R"({"result":false})");
        reply.delayMs = 200;
        return reply;
    });
    save->click();
    QVERIFY(!save->isEnabled());
    // The tip marks the end of the refused save. The checks after it do not wait, so the button
    // must be enabled again by the time the tip is seen.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("操作失败"));
    QVERIFY(editor()->isVisible());
    QVERIFY(save->isEnabled());
    const FakeService::Request sent = sentTo(QStringLiteral("editLawyerArticle")).first();
    // Saving sends status 3, the draft state; the commit button sends 2, as the next test shows.
    QCOMPARE(sent.field("status"), QStringLiteral("3"));
    QCOMPARE(sent.field("title"), QStringLiteral("新文章"));
    QCOMPARE(sent.field("content"), QStringLiteral("粗体正文"));
    // A null QString equals an empty one, so these three checks accept an empty value as well.
    QCOMPARE(sent.field("id"), QString());
    QCOMPARE(sent.field("weixinAdvisoryTypeId"), QString());
    QCOMPARE(sent.field("tag"), QString());
    for (const FakeService::Part &part : sent.parts)
        QVERIFY(part.name != QLatin1String("uploaded_file"));
    // Still the one request from the first showing: a refused save must not reload the list.
    QCOMPARE(sentTo(QStringLiteral("lawyerArticleList")).size(), 1);

    // A transport failure gives the buttons back as well.
    m_service.onPath(sitePath(QStringLiteral("editLawyerArticle")), FakeService::Reply::json("{}", 500));
    save->click();
    // The click disables the button at once, as checked above, so this wait ends only when the
    // failure has been handled.
    QTRY_VERIFY(save->isEnabled());
    QVERIFY(editor()->isVisible());

    // The tip for success differs from the last one, 操作失败, so the wait below cannot be met by the
    // old text. The list count then goes from 1 to 2.
    answer(QStringLiteral("editLawyerArticle"), R"({"result":true})");
    save->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("操作成功"));
    QVERIFY(!editor()->isVisible());
    QTRY_COMPARE(sentTo(QStringLiteral("lawyerArticleList")).size(), 2);
}

void tst_WigLawyerArticle::viewModeRecallsAndEditModeSubmitsWithCover()
{
    // A published article is only looked at, and taken back to the drafts.
    openArticle(articleJson("a1", 0, R"(,"advisoryTypeName":"婚姻家庭","tag":"离婚,继承")"));
    QTRY_COMPARE(editorTitle(), QStringLiteral("查看文章"));
    auto *recall = editor()->findChild<QPushButton *>(QStringLiteral("pushButton_recall"));
    QVERIFY(recall->isVisible());
    QVERIFY(!editor()->findChild<QPushButton *>(QStringLiteral("pushButton_save"))->isVisible());
    QVERIFY(!editor()->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->isEnabled());
    QCOMPARE(editor()->findChild<QLabel *>(QStringLiteral("label_artivleType"))->text(),
             QStringLiteral("婚姻家庭"));
    QCOMPARE(editor()->findChild<QLabel *>(QStringLiteral("label_articleTag"))->text(),
             QStringLiteral("离婚,继承"));
    // The type row opens nothing here.
    QTest::mouseClick(editor()->findChild<QWidget *>(QStringLiteral("frame_articleType")), Qt::LeftButton);
    QVERIFY(!picker()->isVisible());
    // The spy is in place before the click. Signal and closing are checked without waiting, so
    // both have to be done by the time the tip is seen.
    QSignalSpy updated(editor(), &WigEditLawyerArticle::signalUpdateArticle);
    recall->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("更新状态成功"));
    QCOMPARE(sentTo(QStringLiteral("updateLawyerArticleStatus")).first().field("id"), QStringLiteral("a1"));
    QCOMPARE(sentTo(QStringLiteral("updateLawyerArticleStatus")).first().field("status"),
             QStringLiteral("3"));
    QCOMPARE(updated.size(), 1);
    QVERIFY(!editor()->isVisible());

    // A draft (and any state but 0 and 2) is edited; its downloaded cover goes out again.
    m_service.serveFile(QStringLiteral("/covers/c1.png"), QByteArray("cover-bytes"));
    // The picture's file id gives the local file name, so f77 becomes f77.png both in the button's
    // style sheet and in the upload.
    const QString extra =
        QStringLiteral(R"(,"imagesPath":"%1","imagesFileId":"f77","weixinAdvisoryTypeId":"at2")")
            .arg(m_service.url(QStringLiteral("/covers/c1.png")));
    // Empties the request log, so that the first request found below belongs to this part of the
    // test.
    m_service.clearRequests();
    openArticle(articleJson("a1", 5, extra));
    QTRY_COMPARE(editorTitle(), QStringLiteral("编辑文章"));
    // Waits until the button shows the downloaded file. A commit before that could go out without
    // the cover.
    QTRY_VERIFY(editor()
                    ->findChild<QPushButton *>(QStringLiteral("pushButton_addSurface"))
                    ->styleSheet()
                    .contains(QStringLiteral("f77.png")));
    answer(QStringLiteral("editLawyerArticle"), R"({"result":true})");
    editor()->findChild<QPushButton *>(QStringLiteral("pushButton_commit"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("editLawyerArticle")).size(), 1);
    const FakeService::Request sent = sentTo(QStringLiteral("editLawyerArticle")).first();
    QCOMPARE(sent.field("status"), QStringLiteral("2"));
    QCOMPARE(sent.field("id"), QStringLiteral("a1"));
    QCOMPARE(sent.field("title"), QStringLiteral("标题a1"));
    QCOMPARE(sent.field("weixinAdvisoryTypeId"), QStringLiteral("at2"));
    // The cover is expected as the last part of the form, after the text fields. Its bytes must be
    // those the service handed out, not a picture encoded again.
    QCOMPARE(sent.parts.last().fileName, QStringLiteral("f77.png"));
    QCOMPARE(sent.parts.last().data, QByteArray("cover-bytes"));
    QTRY_VERIFY(!editor()->isVisible());

    // A cover that could not be fetched is not sent.
    m_service.clearRequests();
    // A file of this name left by an earlier run must not stand in for the download that is meant
    // to fail.
    QFile::remove(getHeadImageDir() + QStringLiteral("f78.png"));
    m_service.onPath(QStringLiteral("/covers/missing.png"), FakeService::Reply::json("{}", 404));
    // Pictures come through the application's shared access managers; the
    // editor gets the failed cover once its answer is through and the queued
    // hand-over has run.
    QObject coverWatch;
    bool coverAnswered = false;
    // Connected before the article is opened, or the answer could be missed. Only managers that
    // exist by now are watched.
    for (auto *manager : QCoreApplication::instance()->findChildren<QNetworkAccessManager *>(
             QString(), Qt::FindDirectChildrenOnly)) {
        connect(manager, &QNetworkAccessManager::finished, &coverWatch,
                [&coverAnswered](QNetworkReply *reply) {
                    if (reply->url().path() == QLatin1String("/covers/missing.png"))
                        coverAnswered = true;
                });
    }
    openArticle(articleJson("a1", 3,
                            QStringLiteral(R"(,"imagesPath":"%1","imagesFileId":"f78")")
                                .arg(m_service.url(QStringLiteral("/covers/missing.png")))));
    QTRY_COMPARE(editorTitle(), QStringLiteral("编辑文章"));
    // The article before this one had the same title and the same editor mode, so neither of the
    // two waits above proves that the new answer is in. This one does, since the cover is asked
    // for only from that answer.
    QTRY_VERIFY(coverAnswered);
    QCoreApplication::sendPostedEvents();
    editor()->findChild<QPushButton *>(QStringLiteral("pushButton_save"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("editLawyerArticle")).size(), 1);
    // Held in a local because the loop runs over a member of its first element; a temporary list
    // would be gone once the loop header had been evaluated.
    const auto edits = sentTo(QStringLiteral("editLawyerArticle"));
    for (const FakeService::Part &part : edits.first().parts)
        QVERIFY(part.name != QLatin1String("uploaded_file"));
}

// A published article is read-only: its type and tag rows are drawn like
// its greyed title, not as white boxes that offer a choice.
void tst_WigLawyerArticle::readOnlyTypeAndTagsLookLikeTheTitle()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // A failed check returns from the test early. The guard takes the style sheet off in that case
    // too, so later tests run without it.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    openArticle(articleJson("a1", 0, R"(,"advisoryTypeName":"婚姻家庭","tag":"离婚")"));
    QTRY_COMPARE(editorTitle(), QStringLiteral("查看文章"));
    // Near each field's right end, inside its edge, where no text stands.
    const auto ground = [this](const char *name) {
        auto *field = editor()->findChild<QWidget *>(QString::fromLatin1(name));
        const QImage drawn = field->grab().toImage();
        return QColor(drawn.pixel(drawn.width() - 6, drawn.height() / 2));
    };
    const QColor title = ground("lineEdit_title");
    // Without this check, three plain white fields would pass the comparisons below.
    QVERIFY(title != QColor(Qt::white));
    QCOMPARE(ground("frame_articleType"), title);
    QCOMPARE(ground("frame_articleTag"), title);
}

// Runs on an editor that is never shown: setMode alone prepares it for a new article, and click()
// works on hidden buttons as long as they are enabled.
void tst_WigLawyerArticle::croppedCoverIsSent()
{
    editor()->setMode(WigEditLawyerArticle::ModeAdd);
    QPixmap pix(20, 20);
    pix.fill(Qt::red);
    // Called by name through the meta-object system. If the slot is renamed or its argument
    // changes, invokeMethod returns false and the check fails. On the same thread the call is
    // direct, so the cover is set before save is clicked.
    QVERIFY(QMetaObject::invokeMethod(editor(), "slotPicEditOk", Q_ARG(QPixmap, pix)));
    answer(QStringLiteral("editLawyerArticle"), R"({"result":true})");
    editor()->findChild<QPushButton *>(QStringLiteral("pushButton_save"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("editLawyerArticle")).size(), 1);
    const FakeService::Part cover = sentTo(QStringLiteral("editLawyerArticle")).first().parts.last();
    QCOMPARE(cover.name, QStringLiteral("uploaded_file"));
    QCOMPARE(cover.fileName, QStringLiteral("articleSurface.png"));
    // These four bytes open every PNG file, so the check covers the data itself and not just the
    // file name.
    QVERIFY(cover.data.startsWith("\x89PNG"));
}

void tst_WigLawyerArticle::textThatLooksLikeMarkupStaysText()
{
    // The article's text is shown and sent back as it was written.
    const QString content = QStringLiteral("<b>x</b><img src=\"file:///etc/passwd\">");
    // Built with QJsonObject because the content holds quotes, which have to be escaped. Status 5
    // opens the editing mode, and the title is the one openArticle waits for.
    QJsonObject article{{"id", "a1"}, {"title", "标题a1"}, {"content", content}, {"status", 5}};
    openArticle(QJsonDocument(article).toJson(QJsonDocument::Compact));
    QTRY_COMPARE(editorTitle(), QStringLiteral("编辑文章"));
    // Had the content been loaded as HTML, the tags would be missing from the plain text and this
    // comparison would fail.
    QCOMPARE(editor()->findChild<QTextEdit *>(QStringLiteral("textEdit_contractContent"))->toPlainText(),
             content);
    answer(QStringLiteral("editLawyerArticle"), R"({"result":true})");
    editor()->findChild<QPushButton *>(QStringLiteral("pushButton_save"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("editLawyerArticle")).size(), 1);
    QCOMPARE(sentTo(QStringLiteral("editLawyerArticle")).first().field("content"), content);
}

void tst_WigLawyerArticle::pickerLoadsTypesOnceAndPlacesChips()
{
    // Counts the requests for the types. It ends at 2: the refused one and the good one, with none
    // for the third showing.
    int typeCalls = 0;
    m_service.onPath(sitePath(QStringLiteral("getAdvisoryType")), [&typeCalls](const FakeService::Request &) {
        if (++typeCalls == 1)
            return FakeService::Reply::json(R"({"result":false})");
        return FakeService::Reply::json(
            R"({"result":true,"data":[{"id":"at1","name":"婚姻家庭"},{"id":"at2","name":"合同纠纷"}]})");
    });
    answer(QStringLiteral("getServiceTag"),
           R"({"result":true,"systemList":[{"id":"s1","name":"违约"},{"id":"s2","name":"买卖合同"}],
               "userDefinedList":[{"id":"u1","name":"定金"},{"id":"u2","name":"押金"}]})");
    // One of the article's tags, 买卖合同, is in the system list and the other, 押金, is among the
    // user's own, so the preselection is tested for both kinds. The type at2 is the second one, so
    // a combo box left on its first entry would be noticed.
    openArticle(articleJson("a1", 3, R"(,"weixinAdvisoryTypeId":"at2","tag":"买卖合同,押金")"));
    QTRY_COMPARE(editorTitle(), QStringLiteral("编辑文章"));

    // This is the tag row, whatever the local is called. The type row opens the same picker, as
    // the next test shows.
    auto *typeRow = editor()->findChild<QWidget *>(QStringLiteral("frame_articleTag"));
    // A failed load is tried again at the next showing; a good one is kept. (A showing while the first load
    // is still out asks nothing, so the failure has to be in first.)
    QSignalSpy typeReplies(picker()->findChild<LawyerArticleOption *>(QString(), Qt::FindDirectChildrenOnly),
                           &LawyerArticleOption::signalGetAdvisoryType);
    QTest::mouseClick(typeRow, Qt::LeftButton);
    QVERIFY(picker()->isVisible());
    QTRY_COMPARE(typeReplies.count(), 1);
    QCOMPARE(typeCalls, 1);
    picker()->close();
    QTest::mouseClick(typeRow, Qt::LeftButton);
    QTRY_COMPARE(typeCalls, 2);
    auto *combo = picker()->findChild<QComboBox *>(QStringLiteral("comboBox_type"));
    QTRY_COMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("合同纠纷"));
    // One request, and for at2: filling the combo box must not first ask for the tags of at1, the
    // entry that comes before it.
    QTRY_COMPARE(sentTo(QStringLiteral("getServiceTag")).size(), 1);
    QCOMPARE(sentTo(QStringLiteral("getServiceTag")).first().field("weixinAdvisoryTypeId"),
             QStringLiteral("at2"));
    picker()->close();
    // The third showing asks for nothing (checked once the save's request,
    // which comes after anything it would ask, is in).
    QTest::mouseClick(typeRow, Qt::LeftButton);

    auto *grid = picker()->findChild<QGridLayout *>(QStringLiteral("gridLayout_tag"));
    QTRY_COMPARE(grid->count(), 4);
    QStringList placed;
    // Writes each chip as name@row,column:state. The grid has three columns, so the fourth chip,
    // index 3, lands in row 1, column 0: 押金@1,0:checked+close. Only the user's own tags have a
    // close button.
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        auto *chip = qobject_cast<WigCheckTag *>(grid->itemAt(i)->widget());
        placed << QStringLiteral("%1@%2,%3:%4%5")
                      .arg(chip->tagName())
                      .arg(row)
                      .arg(column)
                      .arg(chip->isChecked() ? "checked" : "open")
                      .arg(chip->findChild<QPushButton *>(QStringLiteral("pushButton_tagClose"))
                                   ->isVisibleTo(chip)
                               ? "+close"
                               : "");
    }
    QCOMPARE(placed, (QStringList{"违约@0,0:open", "买卖合同@0,1:checked", "定金@0,2:open+close",
                                  "押金@1,0:checked+close"}));

    // "确定" hands back the type and the full names of the checked chips.
    qobject_cast<WigCheckTag *>(grid->itemAt(0)->widget())
        ->findChild<QPushButton *>(QStringLiteral("pushButton_articleTag"))
        ->click();
    picker()->findChild<QPushButton *>(QStringLiteral("pushButton_ok"))->click();
    QVERIFY(!picker()->isVisible());
    QCOMPARE(editor()->findChild<QLabel *>(QStringLiteral("label_articleTag"))->text(),
             QStringLiteral("违约,买卖合同,押金"));
    QCOMPARE(editor()->findChild<QLabel *>(QStringLiteral("label_artivleType"))->text(),
             QStringLiteral("合同纠纷"));
    answer(QStringLiteral("editLawyerArticle"), R"({"result":true})");
    editor()->findChild<QPushButton *>(QStringLiteral("pushButton_save"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("editLawyerArticle")).size(), 1);
    QCOMPARE(sentTo(QStringLiteral("editLawyerArticle")).first().field("tag"),
             QStringLiteral("违约,买卖合同,押金"));
    QCOMPARE(sentTo(QStringLiteral("editLawyerArticle")).first().field("weixinAdvisoryTypeId"),
             QStringLiteral("at2"));
    // The save request is in by now, so anything the third showing had asked for would have been
    // counted.
    QCOMPARE(typeCalls, 2);
    QCOMPARE(sentTo(QStringLiteral("getServiceTag")).size(), 1);
}

void tst_WigLawyerArticle::pickerAddsAndDeletesOwnTags()
{
    answer(QStringLiteral("getAdvisoryType"), R"({"result":true,"data":[{"id":"at1","name":"婚姻家庭"}]})");
    answer(QStringLiteral("getServiceTag"),
           R"({"result":true,"systemList":[{"id":"s1","name":"离婚"}],
               "userDefinedList":[{"id":"u1","name":"彩礼"},{"id":"u2","name":"家暴"},{"id":"u3","name":"赡养"}]})");
    // A new article has no type of its own, so the picker works with at1, the only one offered.
    editor()->setMode(WigEditLawyerArticle::ModeAdd);
    QTest::mouseClick(editor()->findChild<QWidget *>(QStringLiteral("frame_articleType")), Qt::LeftButton);
    auto *grid = picker()->findChild<QGridLayout *>(QStringLiteral("gridLayout_tag"));
    // One system tag and three own ones: 离婚 (0,0), 彩礼 (0,1), 家暴 (0,2) and 赡养 (1,0), as row and
    // column.
    QTRY_COMPARE(grid->count(), 4);

    // Deleting leaves the cell empty at once, whatever the service says.
    answer(QStringLiteral("delServiceTag"), R"({"result":false,"msg":"不行"})");
    auto *chip = qobject_cast<WigCheckTag *>(grid->itemAt(1)->widget());
    chip->findChild<QPushButton *>(QStringLiteral("pushButton_tagClose"))->click();
    // The tip is the editor's own text, not the msg from the answer. The count of 3 below shows
    // that the chip does not come back after the refusal.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("删除标签失败"));
    QCOMPARE(sentTo(QStringLiteral("delServiceTag")).first().field("id"), QStringLiteral("u1"));
    QCOMPARE(grid->count(), 3);
    answer(QStringLiteral("delServiceTag"), R"({"result":true})");
    // Item indexes close up after a removal while cells do not. Index 2 is now 赡养 in cell (1,0);
    // removing it leaves 离婚 in (0,0) and 家暴 in (0,2).
    qobject_cast<WigCheckTag *>(grid->itemAt(2)->widget())
        ->findChild<QPushButton *>(QStringLiteral("pushButton_tagClose"))
        ->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("删除标签成功"));
    QCOMPARE(grid->count(), 2);

    // A new tag goes after the last cell in use (1,0), not into a cell given by the count.
    answer(QStringLiteral("addServiceTag"), R"({"result":true,"data":{"id":"u9","name":"新标签"}})");
    // Queued before the click, because the click opens a modal dialog and does not return until
    // that is closed. The timer fires inside the dialog's own event loop, fills in the name and
    // confirms.
    QTimer::singleShot(0, this, [] {
        QWidget *input = QApplication::activeModalWidget();
        QVERIFY(input);
        auto *line = input->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        QCOMPARE(line->maxLength(), 4);
        // setText cuts the text to maxLength, so of these six characters the first four, 新标签超, are
        // sent.
        line->setText(QStringLiteral("新标签超长了"));
        input->findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
    });
    picker()->findChild<QPushButton *>(QStringLiteral("pushButton_addArticleTag"))->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("新增页签成功"));
    const FakeService::Request added = sentTo(QStringLiteral("addServiceTag")).first();
    QCOMPARE(added.field("name"), QStringLiteral("新标签超"));
    QCOMPARE(added.field("weixinAdvisoryTypeId"), QStringLiteral("at1"));
    QCOMPARE(grid->count(), 3);
    int row, column, rowSpan, columnSpan;
    // The newest item has the highest index, 2. The last cell in use is (0,2), so the next is row
    // 1, column 0, written here as QPoint(0, 1). A cell worked out from the count of 2 would be
    // (0,2), which 家暴 still holds.
    grid->getItemPosition(2, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(0, 1));

    answer(QStringLiteral("addServiceTag"), R"({"result":false})");
    QTimer::singleShot(0, this, [] {
        QWidget *input = QApplication::activeModalWidget();
        input->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("再来"));
        input->findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
    });
    picker()->findChild<QPushButton *>(QStringLiteral("pushButton_addArticleTag"))->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("新增页签失败"));
    // A refused tag gets no chip, so the grid keeps its three.
    QCOMPARE(grid->count(), 3);
}

QTEST_MAIN(tst_WigLawyerArticle)
#include "tst_WigLawyerArticle.moc"
