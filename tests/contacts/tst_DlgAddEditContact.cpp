/*
 * Runs the add/edit contact dialog, its detail rows, the group chooser and the relation dialog
 * against a fake service in the same process. A test sets the answers for the actions it needs,
 * operates the widgets by object name, and then checks the widgets as well as the recorded
 * requests. Since init clears routes, requests and the last tip, the tests don't depend on one
 * another. Answers arrive through the event loop, so results are awaited with QTRY macros or
 * waitForRequests, and modal dialogs are handled by a callback queued before the click that opens
 * them.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/WigAdviserStarClass.h"
#include "contacts/DlgAddEditContact.h"
#include "contacts/DlgContactGroupList.h"
#include "contacts/DlgRelationContacts.h"
#include "contacts/WigContactInfoItem.h"
#include "contacts/WigContactItemMananger.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Must be called before the step that opens the modal dialog, since exec() blocks the caller until
// the dialog closes. The zero timer then fires inside the dialog's own event loop and passes the
// dialog to action. If no modal is open by then, action is not called. Callers that capture locals
// by reference rely on the blocking call to keep them alive.
void onNextModal(const std::function<void(QWidget *)> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
    });
    // A way out for when action leaves the dialog open: after five seconds it is closed with -1,
    // so the blocked test goes on to a failing check instead of hanging.
    QTimer::singleShot(5000, qApp, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(-1);
    });
}

// A JSON fragment without its outer braces, so that tests can wrap it alone or append it after
// other members. Its order is part of the test: "phone" occurs twice with "Email" in between, and
// the second list runs 10, 2, 1, which sorted as text would become 1, 10, 2 but by number 1, 2,
// 10.
const QByteArray PersonTypes =
    R"("typeList1":[{"type":"phone","typeName":"手机"},{"type":"Email","typeName":"邮箱"},{"type":"phone","typeName":"座机"}],)"
    R"("typeList2":[{"type":"10","typeName":"备注"},{"type":"2","typeName":"生日"},{"type":"1","typeName":"地址"}])";

QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Goes through the layout rather than findChildren because the order on the page is what is
// tested. Layout entries that are not detail groups are skipped, spacers among them, and an
// unknown layout name gives an empty list.
QVector<WigContactItemMananger *> groupsIn(QWidget *dialog, const char *layoutName)
{
    auto *layout = dialog->findChild<QVBoxLayout *>(QLatin1String(layoutName));
    QVector<WigContactItemMananger *> groups;
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (auto *group = qobject_cast<WigContactItemMananger *>(layout->itemAt(i)->widget()))
            groups << group;
    }
    return groups;
}

// A type is repeated when it has several groups, so two phone numbers on an edited contact show up
// as "phone", "phone".
QStringList typesIn(QWidget *dialog, const char *layoutName)
{
    QStringList types;
    for (WigContactItemMananger *group : groupsIn(dialog, layoutName))
        types << group->type();
    return types;
}

} // namespace

// The add/edit contact dialog and its detail rows against the fake service.
class tst_DlgAddEditContact : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init before each test function, while initTestCase and cleanupTestCase run
    // once around them all.
    void init();
    void cleanupTestCase();

    void addingAsksForThePersonsTypes();
    void kindAndGradeAskAgain();
    void onlyTheNewestDetailBuildsThePages();
    void editShowsTheContact();
    void savingWaitsForTheAnswer();
    void editingUnchangedKeepsEveryDetail();
    void okComesBackAfterANetworkFailure();
    void nameIsNeeded();
    void relatedCases();
    void detailRows();
    void groupChooser();

private:
    // Recorded detail requests in the order the service holds them; tests use first() for the
    // opening request and last() for the one made after a change.
    QVector<FakeService::Request> details() const
    {
        return m_service.requestsFor("userContactsController", "getContactsDetail");
    }
    // Gives the same body whatever category is asked for, and can be called again within a test to
    // change the answer for the next request.
    void serveDetail(const QByteArray &body)
    {
        m_service.onAction("userContactsController", "getContactsDetail", FakeService::Reply::json(body));
    }
    template <typename T> T *child(QWidget &parent, const char *name)
    {
        return parent.findChild<T *>(QLatin1String(name));
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    // Declared after m_dir and therefore destroyed before that folder is deleted.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_DlgAddEditContact::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    Global::instance()->setUserInfo(user);
}

void tst_DlgAddEditContact::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // An action without a route of its own gets an empty object, so requests a test doesn't care
    // about are still answered.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // Otherwise a tip left by the previous test could satisfy a lastTip check at once.
    TipProbe::clearTip();
}

void tst_DlgAddEditContact::cleanupTestCase()
{
    m_service.stop();
}

void tst_DlgAddEditContact::addingAsksForThePersonsTypes()
{
    serveDetail("{" + PersonTypes + "}");
    DlgAddEditContact dialog(nullptr);
    dialog.setEditInfo(true, QString(), "g1", "I");
    dialog.show();
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(details().first().field("category"), QString("I"));
    // A new contact has no id yet, so the request carries an empty one; the category alone tells
    // the service which types to return.
    QCOMPARE(details().first().field("contactsId"), QString());
    // isVisible is true only when the parents are shown too, so these checks need the show()
    // above.
    QVERIFY(child<QFrame>(dialog, "frame_head")->isVisible());
    QVERIFY(!child<QPushButton>(dialog, "pushButton_relationCase")->isVisible());
    QCOMPARE(child<QLabel>(dialog, "label_name")->text(), QString("名   称"));
    QVERIFY(child<QComboBox>(dialog, "comboBox_sex")->isVisible());
    QVERIFY(!child<QFrame>(dialog, "frame_guwenGrade")->isVisible());

    // The first list in text order (case aside), the second by number.
    QTRY_COMPARE(typesIn(&dialog, "verticalLayout_baseInfo"), (QStringList{"Email", "phone"}));
    // Compared without a wait: once the first page has its groups, the second must have been built
    // from the same answer.
    QCOMPARE(typesIn(&dialog, "verticalLayout_detailInfo"), (QStringList{"1", "2", "10"}));
    WigContactItemMananger *phone = groupsIn(&dialog, "verticalLayout_baseInfo").at(1);
    // The two "phone" entries of typeList1 become one group whose box offers both labels in the
    // order received, followed by the entry for a custom label.
    QCOMPARE(comboTexts(phone->findChild<QComboBox *>()), (QStringList{"手机", "座机", "自定义"}));
}

void tst_DlgAddEditContact::kindAndGradeAskAgain()
{
    serveDetail("{" + PersonTypes + "}");
    DlgAddEditContact dialog(nullptr);
    dialog.setEditInfo(true, QString(), QString(), "I");
    dialog.show();
    QVERIFY(m_service.waitForRequests(1));
    // With the opening request removed, the wait after the click can be met only by a request the
    // click caused.
    m_service.clearRequests();

    child<QCheckBox>(dialog, "checkBox_unit")->click();
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(details().last().field("category"), QString("U"));
    QVERIFY(child<QCheckBox>(dialog, "checkBox_unit")->isChecked());
    // Ticking the unit box selects the first grade, which goes out as "U"; index 1 below goes out
    // as "L" and brings up the grade frame.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_grade")->currentText(), QString("一般单位"));
    QCOMPARE(child<QLabel>(dialog, "label_name")->text(), QString("单位名称"));
    QVERIFY(!child<QComboBox>(dialog, "comboBox_sex")->isVisible());
    QVERIFY(!child<QFrame>(dialog, "frame_guwenGrade")->isVisible());

    m_service.clearRequests();
    child<QComboBox>(dialog, "comboBox_grade")->setCurrentIndex(1);
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(details().last().field("category"), QString("L"));
    QVERIFY(child<QFrame>(dialog, "frame_guwenGrade")->isVisible());
}

void tst_DlgAddEditContact::onlyTheNewestDetailBuildsThePages()
{
    // The "L" answer comes last; the newer "U" answer must stay.
    m_service.onAction(
        "userContactsController", "getContactsDetail", [](const FakeService::Request &request) {
            const bool adviser = request.field("category") == "L";
            FakeService::Reply reply =
                FakeService::Reply::json(adviser ? R"({"typeList1":[{"type":"grade","typeName":"星级"}]})"
                                                 : R"({"typeList1":[{"type":"phone","typeName":"总机"}]})");
            // The dialog asks for "L" first and "U" second, but the 400 ms delay turns the arrival
            // order round.
            reply.delayMs = adviser ? 400 : 0;
            return reply;
        });
    AnswerProbe answers(m_service);
    DlgAddEditContact dialog(nullptr);
    // The dialog is never shown in this test, so asking for details and building the pages must
    // not depend on show().
    dialog.setEditInfo(true, QString(), QString(), "L");
    child<QComboBox>(dialog, "comboBox_grade")->setCurrentIndex(0);
    QTRY_COMPARE(typesIn(&dialog, "verticalLayout_baseInfo"), QStringList{"phone"});
    QVERIFY(answers.waitForAll());
    // The first comparison can pass while the "L" answer is still under way. Repeating it after
    // all answers are in shows that the late one did not replace the "phone" group with "grade".
    QCOMPARE(typesIn(&dialog, "verticalLayout_baseInfo"), QStringList{"phone"});
}

void tst_DlgAddEditContact::editShowsTheContact()
{
    serveDetail(
        R"({"bean":{"id":"c7","name":"浙江志强","category":"L","grade":3,"sex":""},)"
        R"("detailList":[{"type":"phone","name":"1","typeName":"座机"},{"type":"1","name":"杭州","typeName":"办公地址"},)"
        R"({"type":"phone","name":"2","typeName":"传真"},{"type":"x","name":"丢","typeName":"无"}],)" +
        PersonTypes + "}");
    DlgAddEditContact dialog(nullptr);
    // A previous use left five stars.
    dialog.findChild<WigAdviserStarClass *>()->setStarCount(5);
    // Neither category nor group is passed for an existing contact; the category "L" has to come
    // from the bean, and it is what makes the grade frame visible.
    dialog.setEditInfo(false, "c7", QString(), QString());
    dialog.show();
    QVERIFY(!child<QFrame>(dialog, "frame_head")->isVisible());
    QVERIFY(child<QPushButton>(dialog, "pushButton_relationCase")->isVisible());
    QTRY_COMPARE(child<QLineEdit>(dialog, "lineEdit_name")->text(), QString("浙江志强"));
    QCOMPARE(details().first().field("contactsId"), QString("c7"));
    QCOMPARE(dialog.findChild<WigAdviserStarClass *>()->starCount(), 3);
    QVERIFY(child<QFrame>(dialog, "frame_guwenGrade")->isVisible());

    // Two phones give two phone groups side by side; the unknown type is dropped.
    QTRY_COMPARE(typesIn(&dialog, "verticalLayout_baseInfo"), (QStringList{"Email", "phone", "phone"}));
    const QVector<WigContactItemMananger *> base = groupsIn(&dialog, "verticalLayout_baseInfo");
    QCOMPARE(base.at(1)->detailItems().size(), 1);
    QCOMPARE(base.at(1)->detailItems().first().name, QString("1"));
    // This label is not among the phone labels in PersonTypes, yet it must survive, since saving
    // sends typeName back.
    QCOMPARE(base.at(2)->detailItems().first().typeName, QString("传真"));
    QCOMPARE(groupsIn(&dialog, "verticalLayout_detailInfo").first()->detailItems().first().name,
             QString("杭州"));

    // A new use starts from one star.
    serveDetail("{" + PersonTypes + "}");
    dialog.setEditInfo(true, QString(), QString(), "L");
    // Checked right after the call, without a wait, so the reset from 3 to 1 must not depend on
    // the service's answer.
    QCOMPARE(dialog.findChild<WigAdviserStarClass *>()->starCount(), 1);
}

void tst_DlgAddEditContact::savingWaitsForTheAnswer()
{
    serveDetail("{" + PersonTypes + "}");
    m_service.onAction("userContactsController", "editContacts",
                       FakeService::Reply::json(R"({"result":false})"));
    DlgAddEditContact dialog(nullptr);
    QSignalSpy updated(&dialog, &DlgAddEditContact::signalUpdate);
    dialog.setEditInfo(true, QString(), "g1", "I");
    dialog.show();
    // Two base groups mean the types have arrived; before that there is no phone row to fill in.
    QTRY_COMPARE(groupsIn(&dialog, "verticalLayout_baseInfo").size(), 2);
    child<QLineEdit>(dialog, "lineEdit_name")->setText("王五");
    child<QComboBox>(dialog, "comboBox_sex")->setCurrentIndex(1);
    WigContactItemMananger *phone = groupsIn(&dialog, "verticalLayout_baseInfo").at(1);
    phone->findChild<QLineEdit *>()->setText("13900000000");
    auto *ok = child<QPushButton>(dialog, "pushButton_OK");
    ok->click();
    // Checked straight after the click, before the answer is handled: the button stays off while a
    // save is under way, which keeps a second click from sending the contact twice.
    QVERIFY(!ok->isEnabled());
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增联系人失败"));
    QVERIFY(dialog.isVisible());
    QVERIFY(ok->isEnabled());
    // After a refusal the input stays in place and no update is signalled, so the user can try
    // again from the same dialog.
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_name")->text(), QString("王五"));
    QCOMPARE(updated.size(), 0);

    const FakeService::Request sent = m_service.requestsFor("userContactsController", "editContacts").first();
    // Compares names and order, so a field added to, dropped from or moved within the form shows
    // up here.
    QCOMPARE(sent.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "id", "name", "category",
                                             "groupId", "grade", "sex", "contactsDetail", "clientFlag"}));
    QCOMPARE(sent.field("id"), QString());
    QCOMPARE(sent.field("groupId"), QString("g1"));
    QCOMPARE(sent.field("category"), QString("I"));
    QCOMPARE(sent.field("sex"), QString("女"));
    // The grade is sent for a person as well, although its frame is hidden; it holds the starting
    // value of one star.
    QCOMPARE(sent.field("grade"), QString("1"));
    // Every row in layout order, empty values included.
    const QJsonArray rows = QJsonDocument::fromJson(sent.field("contactsDetail").toUtf8()).array();
    QStringList types;
    for (const QJsonValue &row : rows)
        types << row.toObject().value("type").toString();
    // Five groups with one row each give five entries, base page first; the phone is the only one
    // filled in, so it is entry 1.
    QCOMPARE(types, (QStringList{"Email", "phone", "1", "2", "10"}));
    QCOMPARE(rows.at(1).toObject().value("name").toString(), QString("13900000000"));
    QCOMPARE(rows.at(1).toObject().value("typeName").toString(), QString("手机"));

    // Success comes as the string "true" here and as a JSON boolean in
    // editingUnchangedKeepsEveryDetail; the dialog has to accept both forms.
    m_service.onAction("userContactsController", "editContacts",
                       FakeService::Reply::json(R"({"result":"true"})"));
    ok->click();
    QTRY_COMPARE(TipProbe::lastTip(), QString("新增联系人成功"));
    // Signal and closing are checked without a further wait, so both must have happened by the
    // time the success tip is seen.
    QCOMPARE(updated.size(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_DlgAddEditContact::editingUnchangedKeepsEveryDetail()
{
    // Each kind has its own types; only a person has a birthday row.
    m_service.onAction(
        "userContactsController", "getContactsDetail", [](const FakeService::Request &request) {
            const QString category = request.field("category");
            // Unit types have no type "2". If the pages were built from them for this person, the
            // birthday would find no group, be dropped like an unknown type, and be missing from
            // the next save.
            const QByteArray types = category == "I"
                                         ? PersonTypes
                                         : QByteArray(R"("typeList1":[{"type":"phone","typeName":"总机"}],)"
                                                      R"("typeList2":[{"type":"1","typeName":"地址"}])");
            return FakeService::Reply::json(
                R"({"bean":{"id":"c8","name":"陈建国","category":"I","grade":0,"sex":"男"},)"
                R"("detailList":[{"type":"phone","name":"139","typeName":"手机"},)"
                R"({"type":"2","name":"1980-05-01","typeName":"生日"}],)" +
                types + "}");
        });
    m_service.onAction("userContactsController", "editContacts",
                       FakeService::Reply::json(R"({"result":true})"));
    DlgAddEditContact dialog(nullptr);
    // The caller gives no category, so the dialog learns that the contact is a person from the
    // bean, and its last detail request must ask for "I".
    dialog.setEditInfo(false, "c8", QString(), QString());
    dialog.show();
    QTRY_COMPARE(typesIn(&dialog, "verticalLayout_detailInfo"), (QStringList{"1", "2", "10"}));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_name")->text(), QString("陈建国"));
    QCOMPARE(details().last().field("category"), QString("I"));
    QVERIFY(child<QComboBox>(dialog, "comboBox_sex")->isVisible());

    child<QPushButton>(dialog, "pushButton_OK")->click();
    QTRY_COMPARE(m_service.requestsFor("userContactsController", "editContacts").size(), 1);
    const FakeService::Request sent = m_service.requestsFor("userContactsController", "editContacts").first();
    QCOMPARE(sent.field("category"), QString("I"));
    QStringList kept;
    for (const QJsonValue &row : QJsonDocument::fromJson(sent.field("contactsDetail").toUtf8()).array()) {
        const QJsonObject item = row.toObject();
        // Groups without a saved value still send a row with an empty name; these are left out so
        // that the two stored details can be compared directly.
        if (!item.value("name").toString().isEmpty())
            kept << item.value("type").toString() + "=" + item.value("name").toString();
    }
    QCOMPARE(kept, (QStringList{"phone=139", "2=1980-05-01"}));
}

void tst_DlgAddEditContact::okComesBackAfterANetworkFailure()
{
    serveDetail("{" + PersonTypes + "}");
    // No answer: the request times out.
    m_service.onAction("userContactsController", "editContacts", FakeService::Reply::noAnswer());
    m_service.onAction("userContactsController", "addContactsRelation", FakeService::Reply::noAnswer());
    const int timeout = NetworkOption::formPostTimeoutMs();
    NetworkOption::setFormPostTimeoutMs(300);
    // The timeout is shared by the whole process. The guard restores it even when a failing check
    // returns early, so later tests don't run with 300 ms.
    const auto restore = qScopeGuard([timeout] { NetworkOption::setFormPostTimeoutMs(timeout); });

    DlgAddEditContact dialog(nullptr);
    dialog.setEditInfo(true, QString(), QString(), "I");
    dialog.show();
    QTRY_COMPARE(groupsIn(&dialog, "verticalLayout_baseInfo").size(), 2);
    child<QLineEdit>(dialog, "lineEdit_name")->setText("王五");
    auto *ok = child<QPushButton>(dialog, "pushButton_OK");
    ok->click();
    QVERIFY(!ok->isEnabled());
    // The default wait of QTRY_VERIFY is five seconds, well beyond the 300 ms after which the
    // request gives up.
    QTRY_VERIFY(ok->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_name")->text(), QString("王五"));

    // The relation dialog has to follow the same rule: button off while saving, back on after the
    // timeout, dialog still open.
    DlgRelationContacts relation(nullptr);
    UserContactNet::ContactListItem first;
    first.id = "c1";
    UserContactNet::ContactListItem second;
    second.id = "c2";
    relation.setContacts({first, second});
    relation.show();
    relation.findChild<QLineEdit *>()->setText("同事");
    QPushButton *relationOk = nullptr;
    for (QPushButton *button : relation.findChildren<QPushButton *>()) {
        if (button->text() == "确定")
            relationOk = button;
    }
    QVERIFY(relationOk);
    relationOk->click();
    QVERIFY(!relationOk->isEnabled());
    QTRY_VERIFY(relationOk->isEnabled());
    QVERIFY(relation.isVisible());
}

void tst_DlgAddEditContact::nameIsNeeded()
{
    serveDetail("{" + PersonTypes + "}");
    DlgAddEditContact dialog(nullptr);
    dialog.setEditInfo(true, QString(), QString(), "I");
    dialog.show();
    child<QPushButton>(dialog, "pushButton_OK")->click();
    // Without a name OK gives a tip and sends nothing, whereas switching to the detail page opens
    // a modal message; the two paths are checked one after the other.
    QCOMPARE(TipProbe::lastTip(), QString("联系人姓名不能为空"));
    QVERIFY(dialog.isVisible());

    QString said;
    onNextModal([&](QWidget *modal) {
        said = modal->findChild<QLabel *>("label_text")->text();
        modal->findChild<QPushButton *>("pushButton")->click();
    });
    child<QPushButton>(dialog, "pushButton_detailInfo")->click();
    // The click returns only after the message box has closed, so the text is already filled in
    // here.
    QCOMPARE(said, QString("请输入姓名!"));
    QVERIFY(child<QPushButton>(dialog, "pushButton_baseInfo")->isChecked());
    QCOMPARE(dialog.findChild<QStackedWidget *>()->currentIndex(), 0);
    // Gives a request that was wrongly sent time to reach the service before the count is compared
    // with zero.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestsFor("userContactsController", "editContacts").size(), 0);

    child<QLineEdit>(dialog, "lineEdit_name")->setText("甲");
    child<QPushButton>(dialog, "pushButton_detailInfo")->click();
    QCOMPARE(dialog.findChild<QStackedWidget *>()->currentIndex(), 1);
}

void tst_DlgAddEditContact::relatedCases()
{
    serveDetail(R"({"bean":{"id":"c7","name":"陈建国","category":"I"}})");
    m_service.onAction(
        "lawCaseController", "getContactLawCaseList",
        FakeService::Reply::json(
            R"({"list":[{"lawCaseId":"k1","name":"甲案"},{"lawCaseId":"k2","name":"乙案"}]})"));
    DlgAddEditContact dialog(nullptr);
    dialog.setEditInfo(false, "c7", QString(), QString());
    dialog.show();
    QTRY_COMPARE(child<QLineEdit>(dialog, "lineEdit_name")->text(), QString("陈建国"));
    child<QPushButton>(dialog, "pushButton_relationCase")->click();
    auto *list = dialog.findChild<QListView *>("listView");
    QTRY_COMPARE(list->model()->rowCount(), 2);
    m_service.clearRequests();
    QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_ContactCaseSarch"), "ab");
    // Each key typed starts its own search, so "ab" gives two requests, one with "a" and one with
    // "ab".
    QVERIFY(m_service.waitForRequests(2));
    const QVector<FakeService::Request> searches =
        m_service.requestsFor("lawCaseController", "getContactLawCaseList");
    QCOMPARE(searches.size(), 2);
    QStringList keywords{searches.first().field("keyword"), searches.last().field("keyword")};
    // The two searches may reach the service in either order, so the keywords are sorted before
    // the comparison.
    keywords.sort();
    QCOMPARE(keywords, (QStringList{"a", "ab"}));
    QCOMPARE(searches.first().fieldNames(),
             (QStringList{"urlId", "actId", "contactId", "keyword", "clientFlag"}));

    QStringList gone;
    connect(Global::instance(), &Global::signalGotoCase, this,
            [&](QString caseId, Common::ShowCasePage page) { gone << caseId + "/" + QString::number(page); });
    // The searches load the list again; the row to double-click is taken once both cases are back.
    QTRY_COMPARE(list->model()->rowCount(), 2);
    const QModelIndex second = list->model()->index(1, 0);
    emit list->doubleClicked(second);
    // Row 1 is the second case, "k2"; the number after the slash is the page value passed with the
    // signal.
    QCOMPARE(gone, QStringList{"k2/2"});
    QVERIFY(!dialog.isVisible());
}

void tst_DlgAddEditContact::detailRows()
{
    WigContactItemMananger group(nullptr);
    group.setType("phone", {"L1", "L2"});
    auto *first = group.findChild<WigContactInfoItem *>();
    auto *combo = first->findChild<QComboBox *>("comboBox_ContactItem");
    QCOMPARE(comboTexts(combo), (QStringList{"L1", "L2", "自定义"}));
    QCOMPARE(group.detailItems().size(), 1);
    QCOMPARE(group.detailItems().first().typeName, QString("L1"));
    QVERIFY(group.detailItems().first().name.isEmpty());
    // Height of a group with one row, used below as the unit: adding and closing rows must resize
    // the group by exact multiples.
    const int rowHeight = group.height();

    // The first row's add mark shows once its value gets the focus.
    group.show();
    // The line edit can receive the focus only in a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&group, TestEnv::waitMs));
    auto *add = first->findChild<QLabel *>("label_addContactItem");
    QVERIFY(!add->isVisible());
    first->findChild<QLineEdit *>()->setFocus();
    QTRY_VERIFY(add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(group.findChildren<WigContactInfoItem *>().size(), 3);
    // One row plus two clicks on the add mark makes three.
    QCOMPARE(group.height(), 3 * rowHeight);
    WigContactInfoItem *added = group.findChildren<WigContactInfoItem *>().last();
    QTest::mouseClick(added->findChild<QLabel *>("label_ContactItemClose"), Qt::LeftButton);
    // Closing an added row must shrink the group again, from three row heights to two.
    QCOMPARE(group.height(), 2 * rowHeight);

    // "自定义" asks for a label and puts it before itself; cancel keeps it.
    onNextModal([](QWidget *modal) {
        QTest::keyClicks(modal->findChild<QLineEdit *>("lineEdit"), "L3");
        modal->findChild<QPushButton *>("pushButton_Ok")->click();
    });
    combo->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which stands for a choice by the user, so the test
    // emits it by hand.
    emit combo->activated(2);
    QCOMPARE(comboTexts(combo), (QStringList{"L1", "L2", "L3", "自定义"}));
    QCOMPARE(combo->currentText(), QString("L3"));
    onNextModal([](QWidget *modal) { modal->findChild<QPushButton *>("pushButton_cancle")->click(); });
    // The new label took index 2 and moved the custom entry to 3.
    combo->setCurrentIndex(3);
    emit combo->activated(3);
    QCOMPARE(combo->currentText(), QString("自定义"));
    QCOMPARE(group.detailItems().first().typeName, QString("自定义"));

    // An unknown label is added and chosen.
    group.addDetailItem({"phone", "138", "L4"});
    QCOMPARE(comboTexts(combo), (QStringList{"L1", "L2", "L3", "L4", "自定义"}));
    QCOMPARE(group.detailItems().first().name, QString("138"));

    // A type without labels never asks.
    WigContactItemMananger bare(nullptr);
    bare.setType("x", {});
    auto *only = bare.findChild<QComboBox *>();
    bool asked = false;
    onNextModal([&](QWidget *modal) {
        asked = true;
        // If a dialog did open it is closed at once, so the test fails on the flag rather than
        // blocking.
        qobject_cast<QDialog *>(modal)->reject();
    });
    emit only->activated(0);
    // Lets the queued callback run and find no modal dialog before the flag is read.
    TestEnv::settle(20);
    QVERIFY(!asked);
}

void tst_DlgAddEditContact::groupChooser()
{
    m_service.onAction(
        "userContactsController", "groupList",
        FakeService::Reply::json(R"([{"groupId":"g1","name":"客户"},{"groupId":"g2","name":"同行"}])"));
    DlgContactGroupList chooser(nullptr);
    QSignalSpy checked(&chooser, &DlgContactGroupList::signalCheckedGroup);
    chooser.loadAndShow();
    auto *list = chooser.findChild<QListView *>("listView");
    QTRY_COMPARE(list->model()->rowCount(), 2);
    // No current row: OK does nothing.
    chooser.findChild<QPushButton *>("pushButton_ok")->click();
    // Nothing is chosen by default after loading: OK needs a current row, and without one the
    // chooser stays open and silent.
    QCOMPARE(checked.size(), 0);
    QVERIFY(chooser.isVisible());
    list->setCurrentIndex(list->model()->index(1, 0));
    chooser.findChild<QPushButton *>("pushButton_ok")->click();
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.first().at(0).toString(), QString("g2"));
    QCOMPARE(checked.first().at(1).toString(), QString("同行"));
    QVERIFY(!chooser.isVisible());

    // The group chosen last is current when the list comes again.
    list->setCurrentIndex(list->model()->index(0, 0));
    m_service.clearRequests();
    chooser.loadAndShow();
    // The rows of the first load are still in the list, so the new request is awaited before the
    // current row is looked at.
    QVERIFY(m_service.waitForRequests(1));
    QTRY_COMPARE(list->currentIndex().row(), 1);

    // Creating a group lists it without closing.
    m_service.onAction("userContactsController", "addGroup",
                       FakeService::Reply::json(R"({"groupId":"g3","name":"新组","num":"0"})"));
    QSignalSpy added(&chooser, &DlgContactGroupList::signalAddGroup);
    m_service.clearRequests();
    onNextModal([](QWidget *modal) {
        modal->findChild<QLineEdit *>("lineEdit")->insert("新组");
        modal->findChild<QPushButton *>("pushButton_Ok")->click();
    });
    chooser.findChild<QPushButton *>("pushButton_CreateGroup")->click();
    QTRY_COMPARE(added.size(), 1);
    QCOMPARE(TipProbe::lastTip(), QString("添加分组成功"));
    QVERIFY(chooser.isVisible());
    // The two requests are addGroup and the groupList that follows it. The fake list still holds
    // two groups, so the reload is proved by the request and not by the number of rows.
    QVERIFY(m_service.waitForRequests(2));
    QCOMPARE(m_service.requestsFor("userContactsController", "groupList").size(), 1);
}

QTEST_MAIN(tst_DlgAddEditContact)
#include "tst_DlgAddEditContact.moc"
