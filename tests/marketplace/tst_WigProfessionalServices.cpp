/*
 * Tests a list of service cards and the editor window that belongs to it. The checks on state
 * buttons, paging and deletion come from a shared fixture, which is given the paths, the page
 * field and a function that builds pages; the rest is tested here on the editor. The editor needs
 * three replies, two choice lists and the detail of a service, and the tests let them arrive in
 * different orders or fail. Both the list and its editor are made anew for each test, while the
 * service runs throughout.
 */
#include "AnswerProbe.h"
#include "TestTimeouts.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigProfessionalItem.h"
#include "marketplace/WigProfessionalServices.h"
#include "tests/marketplace/StateCardListFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The order of the entries is the order in the combo box: index 0 is st1 and index 1 is st2. The
// same holds for at1 and at2 below.
const QByteArray kServiceTypes =
    R"({"result":true,"data":[{"id":"st1","name":"合同起草"},{"id":"st2","name":"合同审查"}]})";
const QByteArray kClassifications =
    R"({"result":true,"data":[{"id":"at1","name":"婚姻家庭"},{"id":"at2","name":"合同纠纷"}]})";

// The defaults name the second entry of each choice list. A combo box left on its first entry
// therefore shows up as an error instead of matching by chance.
QByteArray subjectJson(const QString &id, int status, int price = 300,
                       const QString &servicename = "合同审查", const QString &typeId = "at2")
{
    // Each arg() fills the lowest marker left, so id, status and price must be given in this
    // order. subjectJson("s1", 3, 800) yields the title 标题s1, status 3 and price 800. The last two
    // texts go in together, so a % in the first could not be taken for a marker.
    return QStringLiteral(R"({"id":"%1","subject":"标题%1","content":"介绍%1","status":%2,"price":%3,)"
                          R"("servicecount":12,"servicename":"%4","weixinAdvisoryTypeId":"%5"})")
        .arg(id)
        .arg(status)
        .arg(price)
        .arg(servicename, typeId)
        .toUtf8();
}

FakeService::Reply slowJson(const QByteArray &body)
{
    FakeService::Reply reply = FakeService::Reply::json(body);
    // Long enough for an undelayed reply, asked for at the same time, to be shown first.
    reply.delayMs = 400;
    return reply;
}

// Also handed to the fixture as its page builder, so the parameters have to keep the form it
// calls: ids, page number, total pages. Its services all have status 0.
QByteArray subjectPage(const QStringList &ids, int pageNum, int totalPage)
{
    QByteArrayList items;
    for (const QString &id : ids)
        items << subjectJson(id, 0);
    return "{\"result\":true,\"data\":{\"list\":[" + items.join(',') +
           "],\"pageNum\":" + QByteArray::number(pageNum) +
           ",\"totalPage\":" + QByteArray::number(totalPage) + "}}";
}

} // namespace

// The professional-service list and its editor against the fake service.
class tst_WigProfessionalServices : public QObject, private StateCardListFixture
{
    Q_OBJECT

public:
    // The fixture gets the path of the list, the name of its page field, the path for deletion and
    // the page builder. QObject has to stay the first base class, which moc requires.
    tst_WigProfessionalServices()
        : StateCardListFixture({QStringLiteral("getLawyerSubjectList"), QStringLiteral("pageNum"),
                                QStringLiteral("deleteLawyerSubject"), subjectPage})
    {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stateButtonsReloadPageOneWithTheSearchText();
    void cardsShowTheServiceAndOpenIt();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, with init() and cleanup() around each run.
    void pagesComeOneAtATimeAndAFailedOneIsAskedAgain_data();
    void pagesComeOneAtATimeAndAFailedOneIsAskedAgain();
    void deleteKeepsOrRemovesTheCard();
    void stateOfTheDetailPicksTheMode_data();
    void stateOfTheDetailPicksTheMode();
    void addStartsAtPriceOneAndSubmitsTheChosenType();
    void detailBeforeTheListsGetsItsChoicesLater();
    void refusedSaveKeepsTheForm();
    void listsLoadOnceUnlessALoadFails();

private:
    QList<WigProfessionalItem *> cards() const { return shownCards<WigProfessionalItem>(m_list.get()); }
    WigEditProfessional *editor() const;
    template <class T> T *inEditor(const char *name) const
    {
        return editor()->findChild<T *>(QLatin1String(name));
    }
    QString editorTitle() const;
    // Shows the editor on a service once the choice lists are in.
    void openSubject(const QByteArray &subject);

    std::unique_ptr<WigProfessionalServices> m_list;
};

void tst_WigProfessionalServices::initTestCase()
{
    startService();
}

void tst_WigProfessionalServices::init()
{
    // The list routes are added after the reset and before the panel exists, so the editor finds
    // both choice lists from its first request on. A test that wants them slow or failing replaces
    // the routes before it opens the editor.
    resetService();
    answer(QStringLiteral("service/serviceTypeList"), kServiceTypes);
    answer(QStringLiteral("getAdvisoryType"), kClassifications);
    m_list = std::make_unique<WigProfessionalServices>(nullptr);
    m_list->resize(618, 475);
}

void tst_WigProfessionalServices::cleanup()
{
    m_list.reset();
}

void tst_WigProfessionalServices::cleanupTestCase()
{
    m_service.stop();
}

// The editor is a child of the list and is there before it is first opened. It is destroyed with
// m_list, so a pointer to it must not be kept beyond a test.
WigEditProfessional *tst_WigProfessionalServices::editor() const
{
    return m_list->findChild<WigEditProfessional *>();
}

QString tst_WigProfessionalServices::editorTitle() const
{
    return inEditor<QLabel>("label_dlgTitle")->text();
}

void tst_WigProfessionalServices::openSubject(const QByteArray &subject)
{
    // The route has to be in place before showSubject, which asks for the detail.
    answer(QStringLiteral("getLawyerSubjectInfo"), "{\"result\":true,\"data\":" + subject + "}");
    editor()->showSubject(QStringLiteral("s1"));
    editor()->show();
    QTRY_COMPARE(inEditor<QComboBox>("comboBox_classify")->count(), 2);
    // The subject passed in must have the id s1, because this wait looks for the title subjectJson
    // derives from it.
    QTRY_COMPARE(inEditor<QLineEdit>("lineEdit_title")->text(), QStringLiteral("标题s1"));
}

void tst_WigProfessionalServices::stateButtonsReloadPageOneWithTheSearchText()
{
    checkStateButtons(m_list.get());
}

void tst_WigProfessionalServices::cardsShowTheServiceAndOpenIt()
{
    auto *content = m_list->findChild<QWidget *>(QStringLiteral("scrollAreaWidget_showNodata"));
    m_list->show();
    QTRY_COMPARE(content->property("empty").toBool(), true);

    answer(QStringLiteral("getLawyerSubjectList"), subjectPage({"s1", "s2"}, 1, 1));
    // Changing the route does not touch the panel; it has to ask again to see the two services.
    m_list->reload();
    QTRY_COMPARE(cards().size(), 2);
    QCOMPARE(content->property("empty").toBool(), false);
    WigProfessionalItem *card = cards().first();
    QCOMPARE(card->findChild<QPushButton *>(QStringLiteral("pushButton_servicename"))->text(),
             QStringLiteral("合同审查"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_serviceTitle"))->text(),
             QStringLiteral("标题s1"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_serviceContent"))->text(),
             QStringLiteral("介绍s1"));
    // The price of 300 is the default of subjectJson, and the 12 in the count below is fixed in
    // its text.
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_professionPrice"))->text(),
             QStringLiteral("￥300/次"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_serviceCount"))->text(),
             QStringLiteral("12次服务"));

    // A click on a card asks for its service and opens the editor.
    QTest::mouseClick(cards().at(1), Qt::LeftButton);
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectInfo")).size(), 1);
    // The second card was clicked, so an editor that opened the first service would send s1 here.
    QCOMPARE(sentTo(QStringLiteral("getLawyerSubjectInfo")).first().field("id"), QStringLiteral("s2"));
    QVERIFY(editor()->isVisible());
}

void tst_WigProfessionalServices::pagesComeOneAtATimeAndAFailedOneIsAskedAgain_data()
{
    QTest::addColumn<int>("failureStatus");
    // Both rows use the same refusing body. In the first it arrives as a normal answer with result
    // false, in the second the HTTP status itself reports the failure.
    QTest::newRow("refused") << 200;
    QTest::newRow("lost in transport") << 500;
}

void tst_WigProfessionalServices::pagesComeOneAtATimeAndAFailedOneIsAskedAgain()
{
    QFETCH(int, failureStatus);
    checkPaging<WigProfessionalItem>(m_list.get(),
                                     FakeService::Reply::json(R"({"result":false})", failureStatus), 8);
}

void tst_WigProfessionalServices::deleteKeepsOrRemovesTheCard()
{
    // The fixture handles cards of different classes, so it is told through this function how to
    // read the id of one.
    checkDeletion<WigProfessionalItem>(m_list.get(),
                                       [](const WigProfessionalItem *card) { return card->subjectId(); });
}

void tst_WigProfessionalServices::stateOfTheDetailPicksTheMode_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("title");
    // Status 3 and 1 open the service for editing, 0 and 2 only for viewing. The title is the
    // expected result, and the test derives the state of the buttons and fields from it.
    QTest::newRow("draft") << 3 << QStringLiteral("编辑专业服务");
    QTest::newRow("never sent state") << 1 << QStringLiteral("编辑专业服务");
    QTest::newRow("listed") << 0 << QStringLiteral("专业服务详情");
    QTest::newRow("waiting for review") << 2 << QStringLiteral("专业服务详情");
}

void tst_WigProfessionalServices::stateOfTheDetailPicksTheMode()
{
    QFETCH(int, status);
    QFETCH(QString, title);
    const bool view = title == QStringLiteral("专业服务详情");
    openSubject(subjectJson(QStringLiteral("s1"), status, 0));
    QCOMPARE(editorTitle(), title);
    // isVisible() is true here although the list itself was never shown, which works because the
    // editor is a window of its own.
    QCOMPARE(inEditor<QPushButton>("pushButton_recall")->isVisible(), view);
    QCOMPARE(inEditor<QPushButton>("pushButton_commit")->isVisible(), !view);
    QCOMPARE(inEditor<QPushButton>("pushButton_save")->isVisible(), !view);
    QCOMPARE(inEditor<QLineEdit>("lineEdit_title")->isEnabled(), !view);
    QCOMPARE(inEditor<QTextEdit>("textEdit")->isEnabled(), !view);
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->isEnabled(), !view);
    // A price of 0 shows the lowest the field takes.
    QCOMPARE(inEditor<QSpinBox>("spinBox_professionalPrice")->value(), 1);
    // The detail carries the name of the service type but the id of the classification, so one box
    // is checked by its text and the other by its data.
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->currentText(), QStringLiteral("合同审查"));
    QCOMPARE(inEditor<QComboBox>("comboBox_classify")->currentData().toString(), QStringLiteral("at2"));
    // Only the two viewing rows have a recall button to test.
    if (!view)
        return;

    // Recalling takes the service back to the drafts and reloads the list.
    QSignalSpy updated(editor(), &WigEditProfessional::signalUpdateList);
    answer(QStringLiteral("updateLawyerSubjectStatus"), R"({"result":true})");
    inEditor<QPushButton>("pushButton_recall")->click();
    QTRY_COMPARE(updated.size(), 1);
    const FakeService::Request recall = sentTo(QStringLiteral("updateLawyerSubjectStatus")).first();
    QCOMPARE(recall.fieldNames(), (QStringList{"bindAllUserId", "status", "id", "clientFlag"}));
    // Status 3 is the one that opens for editing in the rows above, so a recalled service can be
    // changed again.
    QCOMPARE(recall.field("status"), QStringLiteral("3"));
    QCOMPARE(recall.field("id"), QStringLiteral("s1"));
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("操作成功"));
    QVERIFY(!editor()->isVisible());
    // The list is not shown in this test, so no load caused by showing it adds to the count.
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 1);
}

void tst_WigProfessionalServices::addStartsAtPriceOneAndSubmitsTheChosenType()
{
    // A service seen before leaves nothing in the new one.
    openSubject(subjectJson(QStringLiteral("s1"), 3, 800));
    // The 800 makes sure there is an old value to lose: the new form has to fall back to 1.
    QCOMPARE(inEditor<QSpinBox>("spinBox_professionalPrice")->value(), 800);
    editor()->close();

    m_list->findChild<QPushButton *>(QStringLiteral("pushButton_addServise"))->click();
    QVERIFY(editor()->isVisible());
    QCOMPARE(editorTitle(), QStringLiteral("新增专业服务"));
    QVERIFY(inEditor<QLineEdit>("lineEdit_title")->text().isEmpty());
    QCOMPARE(inEditor<QSpinBox>("spinBox_professionalPrice")->value(), 1);
    QVERIFY(!inEditor<QPushButton>("pushButton_recall")->isVisible());

    inEditor<QLineEdit>("lineEdit_title")->setText(QStringLiteral("新服务"));
    inEditor<QSpinBox>("spinBox_professionalPrice")->setValue(450);
    // Index 1 is st2 and index 0 is at1, the reverse of each other, so swapped boxes would be
    // noticed in the request.
    inEditor<QComboBox>("comboBox_serviceType")->setCurrentIndex(1);
    inEditor<QComboBox>("comboBox_classify")->setCurrentIndex(0);
    // The & and the % have a meaning in an encoded form. Sent unencoded, the & would end the field
    // after 说明.
    inEditor<QTextEdit>("textEdit")->setPlainText(QStringLiteral("说明 & 100%"));
    answer(QStringLiteral("updateOrAddLawyerSubject"), R"({"result":true,"msg":"ok"})");
    inEditor<QPushButton>("pushButton_commit")->click();
    // The buttons wait for the answer.
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());
    QTRY_VERIFY(!editor()->isVisible());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("操作成功"));
    const FakeService::Request sent = sentTo(QStringLiteral("updateOrAddLawyerSubject")).first();
    QStringList fields;
    // Joining name and value lets one comparison cover the fields, their values and their order. A
    // new service sends an empty id, and committing sends status 2 where saving, tested below,
    // sends 3.
    for (const auto &field : sent.form)
        fields << field.first + '=' + field.second;
    QCOMPARE(fields,
             (QStringList{"bindAllUserId=b1001", "id=", "content=说明 & 100%", "price=450", "serviceType=st2",
                          "status=2", "subject=新服务", "weixinAdvisoryTypeId=at1", "clientFlag=windows"}));
}

void tst_WigProfessionalServices::detailBeforeTheListsGetsItsChoicesLater()
{
    // The lists are slow: the detail arrives first.
    m_service.onPath(sitePath(QStringLiteral("service/serviceTypeList")), slowJson(kServiceTypes));
    m_service.onPath(sitePath(QStringLiteral("getAdvisoryType")), slowJson(kClassifications));
    answer(QStringLiteral("getLawyerSubjectInfo"),
           "{\"result\":true,\"data\":" + subjectJson(QStringLiteral("s1"), 3, 300, "合同审查", "at2") + "}");
    editor()->showSubject(QStringLiteral("s1"));
    editor()->show();
    QTRY_COMPARE(inEditor<QLineEdit>("lineEdit_title")->text(), QStringLiteral("标题s1"));
    // Still empty, which confirms that the detail overtook the lists. Without this check a fast
    // list would make the rest of the test pass without testing the late case.
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 0);
    // Saving now would send no type: the buttons wait for the lists.
    QVERIFY(!inEditor<QPushButton>("pushButton_save")->isEnabled());
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());

    QTRY_COMPARE(inEditor<QComboBox>("comboBox_classify")->count(), 2);
    QTRY_VERIFY(inEditor<QPushButton>("pushButton_save")->isEnabled());
    // The editor has to remember the choices of the detail until the lists arrive. The name 合同审查
    // is then found as st2, and at2 is found by its id; neither is the first entry.
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->currentData().toString(), QStringLiteral("st2"));
    QCOMPARE(inEditor<QComboBox>("comboBox_classify")->currentData().toString(), QStringLiteral("at2"));

    inEditor<QPushButton>("pushButton_save")->click();
    // No reply is set for saving in this test; it looks only at what was sent.
    QTRY_COMPARE(sentTo(QStringLiteral("updateOrAddLawyerSubject")).size(), 1);
    const FakeService::Request saved = sentTo(QStringLiteral("updateOrAddLawyerSubject")).first();
    QCOMPARE(saved.field("serviceType"), QStringLiteral("st2"));
    QCOMPARE(saved.field("weixinAdvisoryTypeId"), QStringLiteral("at2"));
    QCOMPARE(saved.field("status"), QStringLiteral("3"));
    QCOMPARE(saved.field("id"), QStringLiteral("s1"));
}

void tst_WigProfessionalServices::refusedSaveKeepsTheForm()
{
    openSubject(subjectJson(QStringLiteral("s1"), 3));
    QSignalSpy updated(editor(), &WigEditProfessional::signalUpdateList);
    inEditor<QLineEdit>("lineEdit_title")->setText(QStringLiteral("改过的标题"));
    answer(QStringLiteral("updateOrAddLawyerSubject"), R"({"result":false,"msg":"标题重复"})");
    inEditor<QPushButton>("pushButton_save")->click();
    // The msg of the reply is appended to the fixed text, so the user reads the reason the service
    // gave.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("操作失败,标题重复"));
    QVERIFY(editor()->isVisible());
    QCOMPARE(inEditor<QLineEdit>("lineEdit_title")->text(), QStringLiteral("改过的标题"));
    QVERIFY(inEditor<QPushButton>("pushButton_save")->isEnabled());
    // No signal means no reload of the list, as nothing was changed on the service.
    QCOMPARE(updated.size(), 0);

    // A request that never reaches the service gives the buttons back too.
    m_service.onPath(sitePath(QStringLiteral("updateOrAddLawyerSubject")),
                     FakeService::Reply::json("{}", 500));
    inEditor<QPushButton>("pushButton_commit")->click();
    // Seeing the button disabled first matters: the wait below would otherwise succeed at once on
    // a button that had never been locked.
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());
    QTRY_VERIFY(inEditor<QPushButton>("pushButton_commit")->isEnabled());
    QVERIFY(editor()->isVisible());
    QCOMPARE(updated.size(), 0);
}

void tst_WigProfessionalServices::listsLoadOnceUnlessALoadFails()
{
    answer(QStringLiteral("service/serviceTypeList"), R"({"result":false})");
    // Made before the editor asks, so that it can wait for both answers, the failed one included.
    // An empty box looks the same before and after a failed load.
    AnswerProbe answers;
    editor()->setMode(WigEditProfessional::ModeAdd);
    QTRY_COMPARE(sentTo(QStringLiteral("getAdvisoryType")).size(), 1);
    QTRY_COMPARE(inEditor<QComboBox>("comboBox_classify")->count(), 2);
    QVERIFY(answers.waitFor(2));
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 0);
    // One list alone is not enough; committing stays locked until both have loaded.
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());
    editor()->close();

    // The next showing asks again for the list that failed only.
    answer(QStringLiteral("service/serviceTypeList"), kServiceTypes);
    editor()->setMode(WigEditProfessional::ModeAdd);
    QTRY_COMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 2);
    QVERIFY(inEditor<QPushButton>("pushButton_commit")->isEnabled());
    editor()->close();
    editor()->setMode(WigEditProfessional::ModeAdd);
    // A further request could still be on its way, so some time passes before the counts are
    // taken.
    TestEnv::settle();
    // Two requests for the service types, the failed one and its repeat, against one for the
    // classifications. The third showing added none.
    QCOMPARE(sentTo(QStringLiteral("service/serviceTypeList")).size(), 2);
    QCOMPARE(sentTo(QStringLiteral("getAdvisoryType")).size(), 1);
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 2);
    // Neither list names the lawyer.
    QCOMPARE(sentTo(QStringLiteral("getAdvisoryType")).first().fieldNames(), QStringList{"clientFlag"});
}

QTEST_MAIN(tst_WigProfessionalServices)
#include "tst_WigProfessionalServices.moc"
