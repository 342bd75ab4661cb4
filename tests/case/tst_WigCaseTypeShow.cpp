/*
 * Opens the case categories page against a fake service and checks both what the page sends and
 * what it then shows. Tests start from openedPage(), and those that tick cases first wait for the
 * categories and the cases, since ticks need both. Before each test the default routes are set
 * again and the recorded requests are dropped, so a test may replace a route at any point and
 * count requests from zero. The service, the temporary directory and the global user are set up
 * once and shared by the whole run.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookFaults.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "case/CaseTagModel.h"
#include "case/WigCaseTypeShow.h"
#include "common/DragTableView.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Builds a one-page answer whose rows follow the order of the ids: cases({"c1", "c2"}) gives rows
// 0 and 1. With totalPage at 1 the answer announces no further page.
QByteArray cases(const QStringList &ids)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{{"lawCaseId", id}, {"name", QStringLiteral("案件") + id}});
    return QJsonDocument(QJsonObject{{"list", list}, {"totalPage", 1}, {"pageNum", 1}})
        .toJson(QJsonDocument::Compact);
}

// Runs action on the next modal dialog, whatever opens it.
void onNextModal(const std::function<void(QDialog *)> &action)
{
    // Call this before the step that opens the dialog. The timer fires in the dialog's own event
    // loop, while the opening call is still blocked. The action is captured by value because this
    // function has returned by then. It tries once: if no modal QDialog is active at that moment,
    // nothing happens.
    QTimer::singleShot(0, qApp, [action] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            action(dialog);
    });
}

} // namespace

// The case categories page against the fake service: the categories and
// their "全部", the checked set with its save, the search delay, and adding,
// renaming, deleting and reordering categories.
class tst_WigCaseTypeShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingAsksForCasesAndCategories();
    void allTagChecksEverythingWithoutSave();
    void otherTagOffersSaveOnceItsCasesArrive();
    void answerForAnEarlierTagIsIgnored();
    void checkedSetOutlivesPagesAndIsSaved();
    void typingWaitsForAPause();
    void addRenameAndDelete();
    void dropSendsTheNewOrder();
    void refusedCaseIdsKeepSaveHidden();
    void rowsKeepTheirInset();

private:
    QVector<FakeService::Request> requests(const char *actId) const
    {
        return m_service.requestsFor("lawCaseTagController", actId);
    }
    // Case lists come from a different controller than the categories, so these are counted apart
    // from requests().
    QVector<FakeService::Request> caseRequests() const
    {
        return m_service.requestsFor("lawCaseController", "getLawCaseList");
    }
    // An empty unit opens the general categories, which are asked for with tagType 0; a unit such
    // as "au1" makes it 1. The unit is set before reloadTags() so that the category request
    // already carries it. The page has no parent, so the returned pointer is its only owner and it
    // goes at the end of the test.
    std::unique_ptr<WigCaseTypeShow> openedPage(const QString &unit = QString())
    {
        auto page = std::make_unique<WigCaseTypeShow>(nullptr);
        page->setAdvisoryUnitId(unit);
        page->setCaseManage("1");
        page->resize(800, 500);
        page->show();
        page->reloadTags();
        return page;
    }
    // Found by object name, so renaming the button in the page has to be matched here.
    static QPushButton *saveButton(WigCaseTypeShow &page)
    {
        return page.findChild<QPushButton *>("pushButton_Ok");
    }
    // Selecting a row from code is not a click, so the list's click signal is emitted by hand. The
    // row is made current first, so that the handler finds the list as a real click would leave
    // it.
    static void clickTag(WigCaseTypeShow &page, int row)
    {
        page.tagList()->setCurrentRow(row);
        emit page.tagList()->signalItemClicked(page.tagList()->item(row));
    }
    // One entry per row in row order, true only for a full tick: with only the second of three
    // cases ticked the result is false, true, false.
    static QList<bool> checks(CaseTagModel *model)
    {
        QList<bool> result;
        for (int row = 0; row < model->rowCount(); ++row)
            result << (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return result;
    }

    FakeService m_service;
    QTemporaryDir m_dir;
};

void tst_WigCaseTypeShow::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Keeps cached answers and downloads of the run inside the temporary directory.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    Global::instance()->setUserInfo(user);
}

void tst_WigCaseTypeShow::init()
{
    // Tests swap in delayed, silent or shorter answers, so the defaults below have to be put back
    // each time.
    m_service.clearRoutes();
    m_service.clearRequests();
    // The order fixes the rows used throughout: t1 "全部" is row 0, t2 is row 1 and t3 is row 2.
    m_service.onAction(
        "lawCaseTagController", "getLawCaseTagList",
        FakeService::Reply::json(
            R"({"list":[{"tagId":"t1","name":"全部"},{"tagId":"t2","name":"诉讼"},{"tagId":"t3","name":"非诉"}]})"));
    m_service.onAction("lawCaseController", "getLawCaseList",
                       FakeService::Reply::json(cases({"c1", "c2", "c3"})));
    // Category t2 holds c2 and any other one asked for holds c3, so the ticked row shows whose
    // answer was applied.
    m_service.onAction("lawCaseTagController", "getTagLawCaseIds", [](const FakeService::Request &request) {
        return FakeService::Reply::json(request.field("tagId") == "t2" ? R"({"lawCaseId":["c2"]})"
                                                                       : R"({"lawCaseId":["c3"]})");
    });
}

void tst_WigCaseTypeShow::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigCaseTypeShow::openingAsksForCasesAndCategories()
{
    auto page = openedPage();
    QTRY_COMPARE(requests("getLawCaseTagList").size(), 1);
    QTRY_COMPARE(caseRequests().size(), 1);
    const FakeService::Request list = caseRequests().first();
    QCOMPARE(list.field("pageSize"), QString("20"));
    QCOMPARE(list.field("pageNum"), QString("0"));
    QCOMPARE(list.field("status"), QString("2101"));
    // The opening list is asked for without a category id, so it is not narrowed to one.
    QCOMPARE(list.field("tagId"), QString());
    QCOMPARE(list.field("caseManage"), QString("1"));
    QCOMPARE(requests("getLawCaseTagList").first().field("tagType"), QString("0"));
    QCOMPARE(requests("getLawCaseTagList").first().field("advisoryUnitId"), QString());

    // The first page is still alive and the record is not cleared, so the unit's request is the
    // second one and is read with last().
    auto unitPage = openedPage("au1");
    QTRY_COMPARE(requests("getLawCaseTagList").size(), 2);
    QCOMPARE(requests("getLawCaseTagList").last().field("tagType"), QString("1"));
    QCOMPARE(requests("getLawCaseTagList").last().field("advisoryUnitId"), QString("au1"));
}

void tst_WigCaseTypeShow::allTagChecksEverythingWithoutSave()
{
    auto page = openedPage();
    QTRY_COMPARE(page->tagList()->count(), 3);
    QTRY_COMPARE(page->model()->rowCount(), 3);
    // All rows are ticked although no membership was requested, as the check on getTagLawCaseIds
    // below confirms: for "全部" the ticks don't come from the service.
    QCOMPARE(checks(page->model()), QList<bool>({true, true, true}));
    QVERIFY(!saveButton(*page)->isVisible());
    QCOMPARE(page->findChild<QLabel *>("label_caseTypeName")->text(), QString("全部"));
    QVERIFY(requests("getTagLawCaseIds").isEmpty());

    // No menu for "全部".
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    // sendEvent() delivers the event synchronously, so the list has dealt with it before the menu
    // is looked at.
    QCoreApplication::sendEvent(page->tagList(), &event);
    QVERIFY(!page->contextMenu()->isVisible());
}

void tst_WigCaseTypeShow::otherTagOffersSaveOnceItsCasesArrive()
{
    auto page = openedPage();
    // The categories and the cases arrive in separate replies.
    QTRY_COMPARE(page->tagList()->count(), 3);
    QTRY_COMPARE(page->model()->rowCount(), 3);
    // The 300 ms delay opens a gap between the click and the answer, in which the state without
    // known members can be seen.
    m_service.onAction("lawCaseTagController", "getTagLawCaseIds", [](const FakeService::Request &) {
        FakeService::Reply reply = FakeService::Reply::json(R"({"lawCaseId":["c2"]})");
        reply.delayMs = 300;
        return reply;
    });
    clickTag(*page, 1);
    // The ticks left from "全部" must be gone at once. Offering Save at this point would let an
    // empty set be stored before the real members are known.
    QCOMPARE(checks(page->model()), QList<bool>({false, false, false}));
    QVERIFY(!saveButton(*page)->isVisible());
    QTRY_VERIFY(saveButton(*page)->isVisible());
    QCOMPARE(checks(page->model()), QList<bool>({false, true, false}));
    QCOMPARE(requests("getTagLawCaseIds").first().field("tagId"), QString("t2"));
}

void tst_WigCaseTypeShow::answerForAnEarlierTagIsIgnored()
{
    auto page = openedPage();
    // The categories and the cases arrive in separate replies.
    QTRY_COMPARE(page->tagList()->count(), 3);
    QTRY_COMPARE(page->model()->rowCount(), 3);
    m_service.onAction("lawCaseTagController", "getTagLawCaseIds", [](const FakeService::Request &request) {
        FakeService::Reply reply = FakeService::Reply::json(
            request.field("tagId") == "t2" ? R"({"lawCaseId":["c2"]})" : R"({"lawCaseId":["c3"]})");
        // The answer for t2 takes 400 ms and the one for t3 comes at once, so the category clicked
        // first is answered last.
        reply.delayMs = request.field("tagId") == "t2" ? 400 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    clickTag(*page, 1);
    clickTag(*page, 2);
    QTRY_VERIFY(saveButton(*page)->isVisible());
    // Only t3's answer is in: c3 is ticked and Save is shown.
    QCOMPARE(checks(page->model()), QList<bool>({false, false, true}));
    // Without this wait the last checks could run before t2's late answer and would prove nothing.
    // Were that answer applied, the ticks would turn to false, true, false.
    QVERIFY(answers.waitForAll());
    QCOMPARE(checks(page->model()), QList<bool>({false, false, true}));
    QCOMPARE(page->model()->checkedIds(), QStringList({"c3"}));
}

void tst_WigCaseTypeShow::checkedSetOutlivesPagesAndIsSaved()
{
    // Saving has no default route, so this test supplies the success answer.
    m_service.onAction("lawCaseTagController", "updateLawCaseRelation",
                       FakeService::Reply::json(R"({"result":true})"));
    auto page = openedPage();
    QSignalSpy reload(page.get(), &WigCaseTypeShow::signalUpdateCaseList);
    // The categories and the cases arrive in separate replies.
    QTRY_COMPARE(page->tagList()->count(), 3);
    QTRY_COMPARE(page->model()->rowCount(), 3);
    clickTag(*page, 1);
    QTRY_VERIFY(saveButton(*page)->isVisible());

    // Unticking and ticking again keeps one entry; a case that left the
    // page through a search keeps its membership.
    CaseTagModel *model = page->model();
    // The set starts as c2 alone. Ticking c1, then unticking and ticking c2, must leave exactly
    // two ids, with c2 present once.
    model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(model->checkedIds(), QStringList({"c1", "c2"}));
    // From here the service lists only c3 whatever the keyword is; the "x" typed below serves just
    // to set off a search.
    m_service.onAction("lawCaseController", "getLawCaseList", FakeService::Reply::json(cases({"c3"})));
    page->findChild<QLineEdit *>("lineEdit_caseTagSarch")->setText("x");
    QTRY_COMPARE(model->rowCount(), 1);
    // Neither c1 nor c2 has a row any more, yet both stay in the set, and the newly listed c3
    // doesn't join it.
    QCOMPARE(model->checkedIds(), QStringList({"c1", "c2"}));

    saveButton(*page)->click();
    QTRY_COMPARE(requests("updateLawCaseRelation").size(), 1);
    const FakeService::Request save = requests("updateLawCaseRelation").first();
    QCOMPARE(save.header("actionId"), QByteArray("3"));
    QCOMPARE(save.field("tagId"), QString("t2"));
    // The ids travel as one field holding a JSON array, not as a repeated field. They include the
    // cases that the search has hidden.
    QCOMPARE(save.field("lawCaseIds"), QString(R"(["c1","c2"])"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("关联成功"));
    // Compared without waiting, so the reload signal must have been emitted once by the time the
    // success tip is up.
    QCOMPARE(reload.size(), 1);
}

void tst_WigCaseTypeShow::typingWaitsForAPause()
{
    auto page = openedPage();
    // The categories' answer selects "全部"; typing before it comes would
    // race with that selection.
    QTRY_COMPARE(page->tagList()->count(), 3);
    QTRY_COMPARE(caseRequests().size(), 1);
    QTest::keyClicks(page->findChild<QLineEdit *>("lineEdit_caseTagSarch"), "abc");
    // Nothing goes while the typing may go on. A busy machine can take longer
    // than the pause before the check is made: then the search may be out.
    QElapsedTimer typed;
    // Started after the last key, so the elapsed time is that of the pause. The check that nothing
    // was sent counts only while this is still below SearchDelayMs.
    typed.start();
    TestEnv::settle();
    if (typed.elapsed() < WigCaseTypeShow::SearchDelayMs)
        QCOMPARE(caseRequests().size(), 1);
    // Three keys lead to one search with the whole text: request 1 was the opening list and
    // request 2 carries "abc" from page 0.
    QTRY_COMPARE(caseRequests().size(), 2);
    QCOMPARE(caseRequests().last().field("keyword"), QString("abc"));
    QCOMPARE(caseRequests().last().field("pageNum"), QString("0"));
    // A further 300 ms gives a surplus search, say one for each key, the time to show up.
    TestEnv::settle(300);
    QCOMPARE(caseRequests().size(), 2);
}

void tst_WigCaseTypeShow::addRenameAndDelete()
{
    // The name decides the answer: "坏" is refused with a reason and other names succeed. The
    // result is a boolean in one and the string "true" in the other, so the page has to understand
    // both forms.
    m_service.onAction("lawCaseTagController", "editLawCaseTag", [](const FakeService::Request &request) {
        return FakeService::Reply::json(request.field("name") == "坏" ? R"({"result":false,"msg":"重名"})"
                                                                      : R"({"result":"true","msg":"ok"})");
    });
    m_service.onAction("lawCaseTagController", "deleteLawCaseTag",
                       FakeService::Reply::json(R"({"result":true})"));
    auto page = openedPage("au1");
    QSignalSpy tagsChanged(page.get(), &WigCaseTypeShow::signalUpdateCaseTag);
    QTRY_COMPARE(page->tagList()->count(), 3);

    // Queued before the click, because the dialog the click opens is modal and has to be filled in
    // from within its own loop.
    onNextModal([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText("新类");
        dialog->accept();
    });
    page->findChild<QPushButton *>("pushButton_addCaseTag")->click();
    QTRY_COMPARE(requests("editLawCaseTag").size(), 1);
    FakeService::Request edit = requests("editLawCaseTag").first();
    QCOMPARE(edit.header("actionId"), QByteArray("1"));
    // Adding and renaming share one action; an empty tagId is what marks a new category, while the
    // rename below sends t2.
    QCOMPARE(edit.field("tagId"), QString());
    QCOMPARE(edit.field("name"), QString("新类"));
    QCOMPARE(edit.field("tagType"), QString("1"));
    QCOMPARE(edit.field("advisoryUnitId"), QString("au1"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作成功"));
    // The second request for the list shows that the page reloads its categories after a
    // successful add.
    QTRY_COMPARE(requests("getLawCaseTagList").size(), 2);
    QCOMPARE(tagsChanged.size(), 1);

    // A refused rename names the service's reason.
    QTRY_COMPARE(page->tagList()->count(), 3);
    // The menu's actions work on the current row, so this makes t2 their target. It comes after
    // the reload, which fills the list anew.
    page->tagList()->setCurrentRow(1);
    onNextModal([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText("坏");
        dialog->accept();
    });
    // The actions are triggered directly, without opening the menu. They are matched by their full
    // text including the mnemonic's ampersand, so a changed label means nothing is triggered and
    // the wait below fails.
    for (QAction *action : page->contextMenu()->actions()) {
        if (action->text() == "&重命名")
            action->trigger();
    }
    QTRY_COMPARE(requests("editLawCaseTag").size(), 2);
    QCOMPARE(requests("editLawCaseTag").last().field("tagId"), QString("t2"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("操作失败,重名"));

    QString question;
    // Captures question by reference, which works because the dialog is answered while trigger()
    // is still running and the variable is in scope.
    onNextModal([&question](QDialog *dialog) {
        question = dialog->findChild<QLabel *>("label_text")->text();
        dialog->accept();
    });
    for (QAction *action : page->contextMenu()->actions()) {
        if (action->text() == "&删除")
            action->trigger();
    }
    QCOMPARE(question, QString("确定删除该分类吗?"));
    QTRY_COMPARE(requests("deleteLawCaseTag").size(), 1);
    QCOMPARE(requests("deleteLawCaseTag").first().header("actionId"), QByteArray("2"));
    // The refused rename left the selection alone, so the current category is still t2.
    QCOMPARE(requests("deleteLawCaseTag").first().field("tagId"), QString("t2"));
    QTRY_COMPARE(TipProbe::lastTip(), QString("删除成功"));
}

void tst_WigCaseTypeShow::dropSendsTheNewOrder()
{
    auto page = openedPage();
    QSignalSpy tagsChanged(page.get(), &WigCaseTypeShow::signalUpdateCaseTag);
    QTRY_COMPARE(page->tagList()->count(), 3);
    // takeItem() hands the item over to the caller and insertItem() gives it back to the list.
    // Moving row 2 to row 1 turns t1, t2, t3 into t1, t3, t2.
    QListWidgetItem *moved = page->tagList()->takeItem(2);
    page->tagList()->insertItem(1, moved);
    // No real drag takes place here; the signal stands for the end of a drop, and the page reads
    // the new order from the list.
    emit page->tagList()->signalUpdateSort();
    // The change is announced within the emit itself, before any answer from the service.
    QCOMPARE(tagsChanged.size(), 1);
    QTRY_COMPARE(requests("updateLawCaseTagSort").size(), 1);
    const FakeService::Request sort = requests("updateLawCaseTagSort").first();
    QCOMPARE(sort.header("actionId"), QByteArray("5"));
    QCOMPARE(sort.field("tagIds"), QString(R"(["t1","t3","t2"])"));
}

void tst_WigCaseTypeShow::refusedCaseIdsKeepSaveHidden()
{
    // The service will stay silent on the membership request, so the limit is cut to 300 ms to
    // reach the timeout quickly.
    NetworkOption::setFormPostTimeoutMs(300);
    m_service.onAction("lawCaseTagController", "getTagLawCaseIds", FakeService::Reply::noAnswer());
    auto page = openedPage();
    QTRY_COMPARE(page->tagList()->count(), 3);
    clickTag(*page, 2);
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络超时"));
    // Without the members of the category there is nothing sound to save, so a failed request must
    // leave the button hidden.
    QVERIFY(!saveButton(*page)->isVisible());
    // The limit is a static setting that outlasts this test, so it goes back up to 300000 ms, five
    // minutes, for the ones that follow.
    NetworkOption::setFormPostTimeoutMs(300000);
}

// The status filter's list and the category list set every row's text in by
// the style sheet's padding: drawn as Qt's own drop-down rows, the filter's
// rows ignored it (text 3 px from the frame, in Qt's blue when chosen), and
// the category list's padding reached only the chosen category.
void tst_WigCaseTypeShow::rowsKeepTheirInset()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // The style sheet applies to the whole application. The guard removes it even when a failed
    // check returns early.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    auto page = openedPage();
    page->move(100, 100);
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTRY_COMPARE(page->tagList()->count(), 3);
    // With t2 chosen the list has both a chosen row and plain ones, so padding that reaches only
    // the chosen row shows up as a spread.
    clickTag(*page, 1);

    const QPair<int, int> tags = LookFaults::rowInsets(page->tagList(), 0);
    // The pair is the smallest and the largest inset. Insets from 12 to 16 px pass, while 3 to 12
    // fails on both counts: too close to the frame and uneven.
    QVERIFY2(tags.first >= 12 && tags.second - tags.first <= 4,
             qPrintable(QStringLiteral("category text %1 to %2 px in").arg(tags.first).arg(tags.second)));

    auto *status = page->findChild<QComboBox *>("comboBox_caseType");
    QVERIFY(status);
    status->showPopup();
    // The drop-down is a window of its own, so it is reached through the view and not through the
    // page.
    QWidget *list = status->view()->window();
    QTRY_VERIFY(list->isVisible());
    const QStringList faults = LookFaults::controlsOf(QStringLiteral("status filter"), list);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Measured while the popup is still open, since the rows have to be on screen.
    const QPair<int, int> rows = LookFaults::rowInsets(status->view(), status->modelColumn());
    status->hidePopup();
    // Only the smallest inset matters here: 8 px passes and the 3 px of plain drop-down rows
    // fails.
    QVERIFY2(rows.first >= 8,
             qPrintable(QStringLiteral("status text %1 to %2 px in").arg(rows.first).arg(rows.second)));
}

QTEST_MAIN(tst_WigCaseTypeShow)
#include "tst_WigCaseTypeShow.moc"
