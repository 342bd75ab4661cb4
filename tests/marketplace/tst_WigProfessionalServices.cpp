#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigProfessionalItem.h"
#include "marketplace/WigProfessionalServices.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "tests/support/TipProbe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString kSubjectSite = QStringLiteral("/hetong/quorbel/");
const QByteArray kServiceTypes =
    R"({"result":true,"data":[{"id":"st1","name":"合同起草"},{"id":"st2","name":"合同审查"}]})";
const QByteArray kClassifications =
    R"({"result":true,"data":[{"id":"at1","name":"婚姻家庭"},{"id":"at2","name":"合同纠纷"}]})";

QByteArray subjectJson(const QString &id, int status, int price = 300,
                       const QString &servicename = "合同审查", const QString &typeId = "at2")
{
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
    reply.delayMs = 400;
    return reply;
}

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
class tst_WigProfessionalServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stateButtonsReloadPageOneWithTheSearchText();
    void cardsShowTheServiceAndOpenIt();
    void pagesComeOneAtATimeAndAFailedOneIsAskedAgain();
    void deleteKeepsOrRemovesTheCard();
    void stateOfTheDetailPicksTheMode_data();
    void stateOfTheDetailPicksTheMode();
    void addStartsAtPriceOneAndSubmitsTheChosenType();
    void detailBeforeTheListsGetsItsChoicesLater();
    void refusedSaveKeepsTheForm();
    void listsLoadOnceUnlessALoadFails();

private:
    QVector<FakeService::Request> sentTo(const QString &path) const;
    QList<WigProfessionalItem *> cards() const;
    WigEditProfessional *editor() const;
    template <class T> T *inEditor(const char *name) const
    {
        return editor()->findChild<T *>(QLatin1String(name));
    }
    QString editorTitle() const;
    void answer(const QString &path, const QByteArray &body);
    // Shows the editor on a service once the choice lists are in.
    void openSubject(const QByteArray &subject);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<WigProfessionalServices> m_list;
};

void tst_WigProfessionalServices::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigProfessionalServices::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    answer(QStringLiteral("getLawyerSubjectList"), subjectPage({}, 1, 0));
    answer(QStringLiteral("service/serviceTypeList"), kServiceTypes);
    answer(QStringLiteral("getAdvisoryType"), kClassifications);
    TipProbe::clearTip();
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

void tst_WigProfessionalServices::answer(const QString &path, const QByteArray &body)
{
    m_service.onPath(kSubjectSite + path, FakeService::Reply::json(body));
}

QVector<FakeService::Request> tst_WigProfessionalServices::sentTo(const QString &path) const
{
    QVector<FakeService::Request> found;
    for (const FakeService::Request &request : m_service.requests()) {
        if (request.path == kSubjectSite + path)
            found << request;
    }
    return found;
}

QList<WigProfessionalItem *> tst_WigProfessionalServices::cards() const
{
    QList<WigProfessionalItem *> shown;
    const auto all = m_list->findChildren<WigProfessionalItem *>();
    for (WigProfessionalItem *card : all) {
        if (card->parentWidget() && card->isVisible())
            shown << card;
    }
    return shown;
}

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
    answer(QStringLiteral("getLawyerSubjectInfo"), "{\"result\":true,\"data\":" + subject + "}");
    editor()->showSubject(QStringLiteral("s1"));
    editor()->show();
    QTRY_COMPARE(inEditor<QComboBox>("comboBox_classify")->count(), 2);
    QTRY_COMPARE(inEditor<QLineEdit>("lineEdit_title")->text(), QStringLiteral("标题s1"));
}

void tst_WigProfessionalServices::stateButtonsReloadPageOneWithTheSearchText()
{
    m_list->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))->setText(QStringLiteral("合同"));
    m_list->show();
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 1);
    m_list->findChild<QToolButton *>(QStringLiteral("toolButton_dsh"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 2);
    m_list->findChild<QToolButton *>(QStringLiteral("toolButton_cgx"))->click();
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 3);
    QStringList sent;
    for (const FakeService::Request &request : sentTo(QStringLiteral("getLawyerSubjectList")))
        sent << request.field("status") + '/' + request.field("pageNum") + '/' + request.field("keyword");
    QCOMPARE(sent, (QStringList{"0/1/合同", "2/1/合同", "3/1/合同"}));
    QCOMPARE(m_list->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))->text(),
             QStringLiteral("合同"));

    // Showing the page again starts over at page 1 of the checked state.
    m_service.clearRequests();
    m_list->hide();
    m_list->show();
    QTRY_VERIFY(!sentTo(QStringLiteral("getLawyerSubjectList")).isEmpty());
    const FakeService::Request again = sentTo(QStringLiteral("getLawyerSubjectList")).last();
    QCOMPARE(again.field("status") + '/' + again.field("pageNum"), QStringLiteral("3/1"));
}

void tst_WigProfessionalServices::cardsShowTheServiceAndOpenIt()
{
    auto *content = m_list->findChild<QWidget *>(QStringLiteral("scrollAreaWidget_showNodata"));
    m_list->show();
    QTRY_COMPARE(content->property("empty").toBool(), true);

    answer(QStringLiteral("getLawyerSubjectList"), subjectPage({"s1", "s2"}, 1, 1));
    m_list->updateSubjectList();
    QTRY_COMPARE(cards().size(), 2);
    QCOMPARE(content->property("empty").toBool(), false);
    WigProfessionalItem *card = cards().first();
    QCOMPARE(card->findChild<QPushButton *>(QStringLiteral("pushButton_servicename"))->text(),
             QStringLiteral("合同审查"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_serviceTitle"))->text(),
             QStringLiteral("标题s1"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_serviceContent"))->text(),
             QStringLiteral("介绍s1"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_professionPrice"))->text(),
             QStringLiteral("￥300/次"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_serviceCount"))->text(),
             QStringLiteral("12次服务"));

    // A click on a card asks for its service and opens the editor.
    QTest::mouseClick(cards().at(1), Qt::LeftButton);
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectInfo")).size(), 1);
    QCOMPARE(sentTo(QStringLiteral("getLawyerSubjectInfo")).first().field("id"), QStringLiteral("s2"));
    QVERIFY(editor()->isVisible());
}

void tst_WigProfessionalServices::pagesComeOneAtATimeAndAFailedOneIsAskedAgain()
{
    // Short pages fit the view: the list asks for the next one itself.
    m_service.onPath(
        kSubjectSite + QStringLiteral("getLawyerSubjectList"), [](const FakeService::Request &request) {
            const int page = request.field("pageNum").toInt();
            return FakeService::Reply::json(subjectPage({QStringLiteral("p%1").arg(page)}, page, 3));
        });
    m_list->show();
    QTRY_COMPARE(cards().size(), 3);
    QTest::qWait(100);
    QStringList pages;
    for (const FakeService::Request &request : sentTo(QStringLiteral("getLawyerSubjectList")))
        pages << request.field("pageNum");
    QCOMPARE(pages, (QStringList{"1", "2", "3"}));

    // Long pages: the next one at the end of the scroll bar; a refused page
    // is asked for again, not skipped.
    m_service.clearRequests();
    int calls = 0;
    m_service.onPath(kSubjectSite + QStringLiteral("getLawyerSubjectList"),
                     [&calls](const FakeService::Request &request) {
                         const int page = request.field("pageNum").toInt();
                         if (++calls == 2)
                             return FakeService::Reply::json(R"({"result":false})");
                         QStringList ids;
                         for (int i = 0; i < 8; ++i)
                             ids << QStringLiteral("q%1-%2").arg(page).arg(i);
                         return FakeService::Reply::json(subjectPage(ids, page, 2));
                     });
    m_list->updateSubjectList();
    QTRY_COMPARE(cards().size(), 8);
    QScrollBar *bar = m_list->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QTest::qWait(100);
    QCOMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 1);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 2);
    QTRY_COMPARE(m_list->page(), 1);
    QCOMPARE(cards().size(), 8);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards().size(), 16);
    QCOMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).last().field("pageNum"), QStringLiteral("2"));
    // At the end of the last page nothing more is asked.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTest::qWait(100);
    QCOMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 3);
}

void tst_WigProfessionalServices::deleteKeepsOrRemovesTheCard()
{
    answer(QStringLiteral("getLawyerSubjectList"), subjectPage({"s1", "s2"}, 1, 1));
    m_list->show();
    QTRY_COMPARE(cards().size(), 2);

    answer(QStringLiteral("deleteLawyerSubject"), R"({"result":false,"id":"s1"})");
    cards().first()->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("删除失败"));
    QCOMPARE(cards().size(), 2);
    QCOMPARE(sentTo(QStringLiteral("deleteLawyerSubject")).first().field("id"), QStringLiteral("s1"));

    // The card the reply names goes, whichever card asked.
    answer(QStringLiteral("deleteLawyerSubject"), R"({"result":true,"id":"s2"})");
    cards().first()->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("删除成功"));
    QTRY_COMPARE(cards().size(), 1);
    QCOMPARE(cards().first()->subjectId(), QStringLiteral("s1"));

    answer(QStringLiteral("deleteLawyerSubject"), R"({"result":true,"id":"s1"})");
    cards().first()->findChild<QPushButton *>(QStringLiteral("pushButton_delete"))->click();
    QTRY_VERIFY(cards().isEmpty());
    QCOMPARE(m_list->findChild<QWidget *>(QStringLiteral("scrollAreaWidget_showNodata"))
                 ->property("empty")
                 .toBool(),
             true);
}

void tst_WigProfessionalServices::stateOfTheDetailPicksTheMode_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("title");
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
    QCOMPARE(inEditor<QPushButton>("pushButton_recall")->isVisible(), view);
    QCOMPARE(inEditor<QPushButton>("pushButton_commit")->isVisible(), !view);
    QCOMPARE(inEditor<QPushButton>("pushButton_save")->isVisible(), !view);
    QCOMPARE(inEditor<QLineEdit>("lineEdit_title")->isEnabled(), !view);
    QCOMPARE(inEditor<QTextEdit>("textEdit")->isEnabled(), !view);
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->isEnabled(), !view);
    // A price of 0 shows the lowest the field takes.
    QCOMPARE(inEditor<QSpinBox>("spinBox_professionalPrice")->value(), 1);
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->currentText(), QStringLiteral("合同审查"));
    QCOMPARE(inEditor<QComboBox>("comboBox_classify")->currentData().toString(), QStringLiteral("at2"));
    if (!view)
        return;

    // Recalling takes the service back to the drafts and reloads the list.
    QSignalSpy updated(editor(), &WigEditProfessional::signalUpdateList);
    answer(QStringLiteral("updateLawyerSubjectStatus"), R"({"result":true})");
    inEditor<QPushButton>("pushButton_recall")->click();
    QTRY_COMPARE(updated.size(), 1);
    const FakeService::Request recall = sentTo(QStringLiteral("updateLawyerSubjectStatus")).first();
    QCOMPARE(recall.fieldNames(), (QStringList{"bindAllUserId", "status", "id", "clientFlag"}));
    QCOMPARE(recall.field("status"), QStringLiteral("3"));
    QCOMPARE(recall.field("id"), QStringLiteral("s1"));
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("操作成功"));
    QVERIFY(!editor()->isVisible());
    QTRY_COMPARE(sentTo(QStringLiteral("getLawyerSubjectList")).size(), 1);
}

void tst_WigProfessionalServices::addStartsAtPriceOneAndSubmitsTheChosenType()
{
    // A service seen before leaves nothing in the new one.
    openSubject(subjectJson(QStringLiteral("s1"), 3, 800));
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
    inEditor<QComboBox>("comboBox_serviceType")->setCurrentIndex(1);
    inEditor<QComboBox>("comboBox_classify")->setCurrentIndex(0);
    inEditor<QTextEdit>("textEdit")->setPlainText(QStringLiteral("说明 & 100%"));
    answer(QStringLiteral("updateOrAddLawyerSubject"), R"({"result":true,"msg":"ok"})");
    inEditor<QPushButton>("pushButton_commit")->click();
    // The buttons wait for the answer.
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());
    QTRY_VERIFY(!editor()->isVisible());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("操作成功"));
    const FakeService::Request sent = sentTo(QStringLiteral("updateOrAddLawyerSubject")).first();
    QStringList fields;
    for (const auto &field : sent.form)
        fields << field.first + '=' + field.second;
    QCOMPARE(fields,
             (QStringList{"bindAllUserId=b1001", "id=", "content=说明 & 100%", "price=450", "serviceType=st2",
                          "status=2", "subject=新服务", "weixinAdvisoryTypeId=at1", "clientFlag=windows"}));
}

void tst_WigProfessionalServices::detailBeforeTheListsGetsItsChoicesLater()
{
    // The lists are slow: the detail arrives first.
    m_service.onPath(kSubjectSite + QStringLiteral("service/serviceTypeList"), slowJson(kServiceTypes));
    m_service.onPath(kSubjectSite + QStringLiteral("getAdvisoryType"), slowJson(kClassifications));
    answer(QStringLiteral("getLawyerSubjectInfo"),
           "{\"result\":true,\"data\":" + subjectJson(QStringLiteral("s1"), 3, 300, "合同审查", "at2") + "}");
    editor()->showSubject(QStringLiteral("s1"));
    editor()->show();
    QTRY_COMPARE(inEditor<QLineEdit>("lineEdit_title")->text(), QStringLiteral("标题s1"));
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 0);
    // Saving now would send no type: the buttons wait for the lists.
    QVERIFY(!inEditor<QPushButton>("pushButton_save")->isEnabled());
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());

    QTRY_COMPARE(inEditor<QComboBox>("comboBox_classify")->count(), 2);
    QTRY_VERIFY(inEditor<QPushButton>("pushButton_save")->isEnabled());
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->currentData().toString(), QStringLiteral("st2"));
    QCOMPARE(inEditor<QComboBox>("comboBox_classify")->currentData().toString(), QStringLiteral("at2"));

    inEditor<QPushButton>("pushButton_save")->click();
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
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("操作失败,标题重复"));
    QVERIFY(editor()->isVisible());
    QCOMPARE(inEditor<QLineEdit>("lineEdit_title")->text(), QStringLiteral("改过的标题"));
    QVERIFY(inEditor<QPushButton>("pushButton_save")->isEnabled());
    QCOMPARE(updated.size(), 0);

    // A request that never reaches the service gives the buttons back too.
    m_service.onPath(kSubjectSite + QStringLiteral("updateOrAddLawyerSubject"),
                     FakeService::Reply::json("{}", 500));
    inEditor<QPushButton>("pushButton_commit")->click();
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());
    QTRY_VERIFY(inEditor<QPushButton>("pushButton_commit")->isEnabled());
    QVERIFY(editor()->isVisible());
    QCOMPARE(updated.size(), 0);
}

void tst_WigProfessionalServices::listsLoadOnceUnlessALoadFails()
{
    answer(QStringLiteral("service/serviceTypeList"), R"({"result":false})");
    editor()->setMode(WigEditProfessional::ModeAdd);
    QTRY_COMPARE(sentTo(QStringLiteral("getAdvisoryType")).size(), 1);
    QTRY_COMPARE(inEditor<QComboBox>("comboBox_classify")->count(), 2);
    QTest::qWait(100);
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 0);
    QVERIFY(!inEditor<QPushButton>("pushButton_commit")->isEnabled());
    editor()->close();

    // The next showing asks again for the list that failed only.
    answer(QStringLiteral("service/serviceTypeList"), kServiceTypes);
    editor()->setMode(WigEditProfessional::ModeAdd);
    QTRY_COMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 2);
    QVERIFY(inEditor<QPushButton>("pushButton_commit")->isEnabled());
    editor()->close();
    editor()->setMode(WigEditProfessional::ModeAdd);
    QTest::qWait(100);
    QCOMPARE(sentTo(QStringLiteral("service/serviceTypeList")).size(), 2);
    QCOMPARE(sentTo(QStringLiteral("getAdvisoryType")).size(), 1);
    QCOMPARE(inEditor<QComboBox>("comboBox_serviceType")->count(), 2);
    // Neither list names the lawyer.
    QCOMPARE(sentTo(QStringLiteral("getAdvisoryType")).first().fieldNames(), QStringList{"clientFlag"});
}

QTEST_MAIN(tst_WigProfessionalServices)
#include "tst_WigProfessionalServices.moc"
