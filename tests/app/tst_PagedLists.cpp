/*
 * Drives many different paged lists through the same three scenarios by describing each one as a
 * PagedList: how to recognise its request, build its replies, make it, scroll it, count its rows
 * and start it over. The tests get only an index as data and take the description from
 * pagedLists(). servePages() installs a handler that can fail the second page a set number of
 * times, and scrollUntilAsked() moves the scroll bar until the expected request has arrived. The
 * requests recorded by the fake service and the row counts of the widgets are then compared step
 * by step.
 */
#include "FakeService.h"
#include "ListRoute.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/AdvisoryUnitManager.h"
#include "app/MetaTypes.h"
#include "case/CaseFileInfoModel.h"
#include "case/CaseTagModel.h"
#include "case/WigCaseFileList.h"
#include "case/WigCaseList.h"
#include "case/WigCaseTypeShow.h"
#include "case/WigImportTemplateFromCase.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "document/WebpageShareModel.h"
#include "document/WigWebPageShare.h"
#include "marketplace/AccountModel.h"
#include "marketplace/UploadContractModel.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigLawyerAppraise.h"
#include "marketplace/WigMyAccount.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "pickers/DlgCaseList.h"
#include "pickers/DlgLawOffice.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/WigSchedule.h"
#include "schedule/WigScheduleList.h"
#include "service/WigVideoAdvisoryList.h"
#include "team/DlgAddFriend.h"
#include "team/WigTaskManager.h"
#include "usercenter/WigFeedBack.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// Rows a page brings: more than any of the lists shows at once, so the next
// page waits for the end of the scroll range.
constexpr int kPagedRows = 20;
// Three pages are the fewest that allow a failed second page, a page following it, and a proper
// end after which nothing more may be asked.
constexpr int kPagedTotal = 3;
// Ends with a slash, so an action name can be appended as it is.
const QString kSelvardSite = QStringLiteral("/hetong/quorbel/");

// One paged list as the test drives it.
struct PagedList
{
    // Also the name of the data row, so it should differ from the names of the other lists.
    QString name;
    // The page request: a dispatcher action, or a path of the marketplace site.
    QString urlId;
    QString actId;
    // The entries below set either this or the pair of urlId and actId, not both.
    QString path;
    // The number the first request sends, and whether the replies count
    // pages from 0.
    int firstPage = 1;
    // Separate from firstPage, because a list may send 0 first and still count from 1 afterwards.
    // It decides which page a request for 0 is given, and what the second page is called.
    bool fromZero = false;
    // A reply with page pageNum of totalPage, rows rows named after prefix.
    std::function<QByteArray(int pageNum, int totalPage, int rows, const QString &prefix)> page;
    // A reply that refuses the page; empty when the reply carries no result
    // flag, and the list takes every reply as a page.
    QByteArray refusal;
    // Makes the list, shown, with its first page asked for.
    std::function<std::unique_ptr<QWidget>()> make;
    // The area whose vertical scroll bar the test moves. It need not be the widget that holds the
    // rows.
    std::function<QAbstractScrollArea *(QWidget *)> view;
    // Counts the rows the list has taken in, whether or not they are scrolled into sight.
    std::function<int(QWidget *)> rows;
    // Starts a new listing (another filter, search or reload).
    std::function<void(QWidget *)> relist;

    // The number the list must send for its second page. It follows the replies' counting and not
    // firstPage: a list that starts with 0 but is answered with page 1 goes on with 2.
    int secondPage() const { return fromZero ? 1 : 2; }
};

// The id and the name of a row are the same text, prefix and position, such as "p2-0". Pages made
// with different prefixes therefore never share an id.
QJsonArray namedRows(int rows, const QString &prefix, const QString &key)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{key, QStringLiteral("%1-%2").arg(prefix).arg(i)},
                                {"name", QStringLiteral("%1-%2").arg(prefix).arg(i)}});
    return list;
}

// The marketplace's page replies: the page inside "data".
QByteArray selvardPage(int pageNum, int totalPage, int rows, const QString &prefix, const QString &key)
{
    // Page number and total travel with the rows inside "data", while the result flag stays
    // outside it.
    const QJsonObject data{
        {"list", namedRows(rows, prefix, key)}, {"pageNum", pageNum}, {"totalPage", totalPage}};
    return QJsonDocument(QJsonObject{{"result", true}, {"msg", "ok"}, {"money", 1}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// The plain page replies: the page at the top level.
QByteArray plainPage(int pageNum, int totalPage, int rows, const QString &prefix, const QString &key)
{
    return QJsonDocument(QJsonObject{{"list", namedRows(rows, prefix, key)},
                                     {"totalPage", totalPage},
                                     {"pageNum", pageNum}})
        .toJson(QJsonDocument::Compact);
}

// The same with the result flag the service sends with some of them.
QByteArray grantedPlainPage(int pageNum, int totalPage, int rows, const QString &prefix, const QString &key)
{
    // Built from the plain reply, so the two forms differ in the flag and in nothing else.
    QJsonObject page = QJsonDocument::fromJson(plainPage(pageNum, totalPage, rows, prefix, key)).object();
    page.insert("result", true);
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// A new search text each time.
void searchAgain(QWidget *page, const char *name)
{
    // One counter for all callers, so the text is new each time. Setting a text the field already
    // holds would emit no change and start no search.
    static int searches = 0;
    page->findChild<QLineEdit *>(QLatin1String(name))->setText(QString::number(++searches));
}

void click(QWidget *page, const char *name)
{
    page->findChild<QAbstractButton *>(QLatin1String(name))->click();
}

template <class W> W *as(QWidget *widget)
{
    // The cast is unchecked: W must be the class that the same entry's make created.
    return static_cast<W *>(widget);
}

void nextComboEntry(QWidget *page, const char *name)
{
    auto *combo = page->findChild<QComboBox *>(QLatin1String(name));
    // Steps on and wraps around: with three entries, index 2 goes to 0. The box needs at least two
    // entries, since with one the index stays the same and no change is signalled.
    combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
}

template <class W> std::unique_ptr<QWidget> shown(std::unique_ptr<W> widget)
{
    // A fixed size well below the height of a full page, so that there is something to scroll.
    // Ownership passes on to the caller as a plain QWidget.
    widget->resize(800, 400);
    widget->show();
    return widget;
}

QVector<PagedList> pagedLists()
{
    // The order of the entries is what the data rows' indexes refer to. Each make has to lead to
    // exactly one page request, because checkPageAskedAgain() finds the first page shown and then
    // compares the count with 1.
    QVector<PagedList> lists;
    {
        PagedList list;
        list.name = QStringLiteral("marketplace account");
        list.path = kSelvardSite + "moneyRecord";
        list.page = [](int p, int t, int r, const QString &x) {
            return selvardPage(p, t, r, x, "id");
        };
        // Sent with a normal HTTP status, so the list can tell the failure only from the flag in
        // the body.
        list.refusal = R"({"result":false})";
        list.make = [] {
            auto page = shown(std::make_unique<WigMyAccount>(nullptr));
            // Asks for the first page outright, and relist below uses the same call to start over.
            as<WigMyAccount>(page.get())->loadFirstPage();
            return page;
        };
        list.view = [](QWidget *page) {
            return page->findChild<QTableView *>("tableView");
        };
        list.rows = [](QWidget *page) {
            return as<WigMyAccount>(page)->model()->rowCount();
        };
        list.relist = [](QWidget *page) {
            as<WigMyAccount>(page)->loadFirstPage();
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("appraisals");
        list.path = kSelvardSite + "lawyerAppraise";
        list.page = [](int p, int t, int r, const QString &x) {
            return selvardPage(p, t, r, x, "id");
        };
        list.refusal = R"({"result":false})";
        list.make = [] {
            return shown(std::make_unique<WigLawyerAppraise>(nullptr));
        };
        list.view = [](QWidget *page) {
            // The page's own list serves both as the area to scroll and as the source of the row
            // count.
            return as<WigLawyerAppraise>(page)->list();
        };
        list.rows = [](QWidget *page) {
            return as<WigLawyerAppraise>(page)->list()->rowCount();
        };
        list.relist = [](QWidget *page) {
            // Another choice in the box is another filter, and so a new listing.
            nextComboEntry(page, "comboBox");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("contract samples");
        list.path = kSelvardSite + "contractList";
        list.page = [](int p, int t, int r, const QString &x) {
            // The key of the id differs from list to list, so each entry passes the one its rows
            // use.
            return selvardPage(p, t, r, x, "hetongInfoId");
        };
        list.refusal = R"({"result":false,"msg":"refused"})";
        list.make = [] {
            return shown(std::make_unique<WigJionUploadContract>(nullptr, false));
        };
        list.view = [](QWidget *page) {
            return page->findChild<QTableView *>("tableView");
        };
        list.rows = [](QWidget *page) {
            return as<WigJionUploadContract>(page)->model()->rowCount();
        };
        list.relist = [](QWidget *page) {
            nextComboEntry(page, "comboBox_contractType");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("sold contracts");
        list.path = kSelvardSite + "hetongSellRecordList";
        list.page = [](int p, int t, int r, const QString &x) {
            return selvardPage(p, t, r, x, "hetongInfoId");
        };
        list.refusal = R"({"result":false,"msg":"refused"})";
        list.make = [] {
            auto host = shown(std::make_unique<WigJionUploadContract>(nullptr, true));
            // The click opens the panel of sold contracts and asks for its first page. The same
            // click in relist asks for it anew.
            host->findChild<QPushButton *>("pushButton_saleContrsct")->click();
            return host;
        };
        list.view = [](QWidget *host) {
            // Looked up in the sale panel and not in the host, as the host's other list has a
            // table of the same object name.
            return as<WigJionUploadContract>(host)->salePanel()->findChild<QTableView *>("tableView");
        };
        list.rows = [](QWidget *host) {
            return as<WigJionUploadContract>(host)->salePanel()->model()->rowCount();
        };
        list.relist = [](QWidget *host) {
            host->findChild<QPushButton *>("pushButton_saleContrsct")->click();
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("cases");
        list.urlId = QStringLiteral("lawCaseController");
        list.actId = QStringLiteral("getLawCaseList");
        // The first request carries 0 but is answered as page 1, so the numbers asked for run 0,
        // 2, 3.
        list.firstPage = 0;
        list.page = [](int p, int t, int r, const QString &x) {
            return QJsonDocument(
                       QJsonObject{{"list", namedRows(r, x, "lawCaseId")}, {"totalPage", t}, {"pageNum", p}})
                .toJson(QJsonDocument::Compact);
        };
        list.make = [] {
            auto cases = std::make_unique<WigCaseList>();
            // Set before the list is shown. With no refusal in this entry, the test of refused
            // pages skips it.
            cases->setCaseManage(QStringLiteral("1"));
            return shown(std::move(cases));
        };
        list.view = [](QWidget *page) {
            return page->findChild<QListView *>("listView");
        };
        list.rows = [](QWidget *page) {
            return as<WigCaseList>(page)->caseCount();
        };
        list.relist = [](QWidget *page) {
            static int searches = 0;
            // The counter makes each search differ from the one before, so the call is a new
            // listing and not a repeat.
            as<WigCaseList>(page)->setSearchCondition("2101", "", "", "", QString::number(++searches), true);
        };
        lists << list;
    }
    // Turns an id key into a page function. The key is copied into it, because the function is
    // kept in the entry after this scope has ended.
    const auto plain = [](const QString &key) {
        return [key](int p, int t, int r, const QString &x) {
            return plainPage(p, t, r, x, key);
        };
    };
    // For lists that look at the result flag: their good pages carry it as true, and their refusal
    // carries it as false.
    const auto granted = [](const QString &key) {
        return [key](int p, int t, int r, const QString &x) {
            return grantedPlainPage(p, t, r, x, key);
        };
    };
    {
        PagedList list;
        list.name = QStringLiteral("case documents");
        list.urlId = QStringLiteral("lawCaseController");
        list.actId = QStringLiteral("getLawCaseFileList");
        list.page = plain("id");
        list.make = [] {
            auto page = shown(std::make_unique<WigCaseFileList>(nullptr));
            // An empty search text asks for the listing without a filter; relist then searches for
            // a number.
            as<WigCaseFileList>(page.get())->search(QString());
            return page;
        };
        list.view = [](QWidget *page) {
            return page->findChild<QTableView *>("tableView");
        };
        list.rows = [](QWidget *page) {
            return as<WigCaseFileList>(page)->model()->rowCount();
        };
        list.relist = [](QWidget *page) {
            static int searches = 0;
            as<WigCaseFileList>(page)->search(QString::number(++searches));
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("case picker");
        list.urlId = QStringLiteral("lawCaseController");
        list.actId = QStringLiteral("getLawCaseList");
        list.firstPage = 0;
        list.page = plain("lawCaseId");
        list.make = [] {
            auto dialog = std::make_unique<DlgCaseList>(nullptr);
            dialog->showWithSelectedCase(QString());
            // The dialogs are returned at the size they give themselves, without shown(). The
            // explicit type gives the lambda the return type that make expects.
            return std::unique_ptr<QWidget>(std::move(dialog));
        };
        list.view = [](QWidget *dialog) {
            return dialog->findChild<QListView *>("listView");
        };
        list.rows = [](QWidget *dialog) {
            return dialog->findChild<QListView *>("listView")->model()->rowCount();
        };
        list.relist = [](QWidget *dialog) {
            searchAgain(dialog, "lineEdit_searchCase");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("case categories");
        list.urlId = QStringLiteral("lawCaseController");
        list.actId = QStringLiteral("getLawCaseList");
        list.firstPage = 0;
        list.page = plain("lawCaseId");
        list.make = [] {
            auto page = shown(std::make_unique<WigCaseTypeShow>(nullptr));
            as<WigCaseTypeShow>(page.get())->reloadTags();
            return page;
        };
        list.view = [](QWidget *page) {
            return page->findChild<QTableView *>("tableView");
        };
        list.rows = [](QWidget *page) {
            return as<WigCaseTypeShow>(page)->model()->rowCount();
        };
        list.relist = [](QWidget *page) {
            // The box that chooses the case type starts the new listing here.
            nextComboEntry(page, "comboBox_caseType");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("template import");
        list.urlId = QStringLiteral("lawCaseController");
        list.actId = QStringLiteral("getLawCaseList");
        list.firstPage = 0;
        list.page = plain("lawCaseId");
        list.make = [] {
            auto page = shown(std::make_unique<WigImportTemplateFromCase>(nullptr));
            as<WigImportTemplateFromCase>(page.get())->reloadFirstPage();
            return page;
        };
        list.view = [](QWidget *page) {
            return page->findChild<QListView *>("listView");
        };
        list.rows = [](QWidget *page) {
            return as<WigImportTemplateFromCase>(page)->model()->rowCount();
        };
        list.relist = [](QWidget *page) {
            searchAgain(page, "lineEdit");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("people picker, other offices");
        list.urlId = QStringLiteral("allUserController");
        list.actId = QStringLiteral("getOtherLawyerList");
        list.firstPage = 0;
        // Both the requests and the replies count from 0, so three pages are asked for as 0, 1, 2.
        list.fromZero = true;
        list.page = plain("allUserId");
        list.make = [] {
            auto dialog = std::make_unique<DlgAddPerson>(nullptr);
            dialog->show();
            // The dialog is switched to the other offices, and that group's list is the one under
            // test.
            click(dialog.get(), "toolButton_otherOffice");
            return std::unique_ptr<QWidget>(std::move(dialog));
        };
        list.view = [](QWidget *dialog) {
            return as<DlgAddPerson>(dialog)->personList();
        };
        list.rows = [](QWidget *dialog) {
            return as<DlgAddPerson>(dialog)->personList()->rowCount();
        };
        list.relist = [](QWidget *dialog) {
            searchAgain(dialog, "lineEdit_serch");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("friend picker, other offices");
        list.urlId = QStringLiteral("allUserController");
        list.actId = QStringLiteral("getOtherLawyerList");
        // The same action as in the people picker, but fromZero stays false: a first request for 0
        // is answered as page 1 and the next one asks for 2.
        list.firstPage = 0;
        list.page = plain("allUserId");
        list.make = [] {
            auto dialog = std::make_unique<DlgAddFriend>(nullptr);
            dialog->show();
            click(dialog.get(), "toolButton_otherOffice");
            return std::unique_ptr<QWidget>(std::move(dialog));
        };
        list.view = [](QWidget *dialog) {
            return as<DlgAddFriend>(dialog)->personList();
        };
        list.rows = [](QWidget *dialog) {
            return as<DlgAddFriend>(dialog)->personList()->rowCount();
        };
        list.relist = [](QWidget *dialog) {
            searchAgain(dialog, "lineEdit_serch");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("tasks");
        list.urlId = QStringLiteral("teamCaseTaskController");
        list.actId = QStringLiteral("getTeamCaseTaskListNew");
        list.firstPage = 0;
        // Counts from 0 on both sides, so the sequence with one failed page is 0, 1, 1, 2.
        list.fromZero = true;
        list.page = plain("id");
        list.make = [] {
            auto page = std::make_unique<WigTaskManager>(nullptr);
            // The case has to be known before the page is shown, because nothing after this line
            // asks for the tasks.
            page->setLawCaseId(QStringLiteral("c1"));
            return shown(std::move(page));
        };
        list.view = [](QWidget *page) {
            return as<WigTaskManager>(page)->rowsView();
        };
        list.rows = [](QWidget *page) {
            return as<WigTaskManager>(page)->rowsView()->rowCount();
        };
        list.relist = [](QWidget *page) {
            as<WigTaskManager>(page)->slotUpdateTaskList();
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("schedule checklist");
        list.urlId = QStringLiteral("userAgendaRemindController");
        list.actId = QStringLiteral("getAllAgendaList");
        list.page = plain("id");
        list.make = [] {
            auto page = shown(std::make_unique<WigScheduleList>(nullptr, false));
            // Switching to the checklist sends the page request, and clicking the same button
            // again in relist starts the listing over.
            click(page.get(), "toolButton_scheduleCheckList");
            return page;
        };
        list.view = [](QWidget *page) {
            return as<WigScheduleList>(page)->rows()->view();
        };
        list.rows = [](QWidget *page) {
            return as<WigScheduleList>(page)->rows()->rowCount();
        };
        list.relist = [](QWidget *page) {
            click(page, "toolButton_scheduleCheckList");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("day dialog checklist");
        list.urlId = QStringLiteral("userAgendaRemindController");
        list.actId = QStringLiteral("getAllAgendaList");
        list.page = plain("id");
        list.make = [] {
            auto dialog = std::make_unique<DlgScheduleList>(nullptr);
            // The date is fixed, so the run does not depend on the day it takes place.
            dialog->showDate(QStringLiteral("2026-03-02"));
            dialog->show();
            click(dialog.get(), "toolButton_scheduleCheckList");
            return std::unique_ptr<QWidget>(std::move(dialog));
        };
        list.view = [](QWidget *dialog) {
            return as<DlgScheduleList>(dialog)->group()->view();
        };
        list.rows = [](QWidget *dialog) {
            return as<DlgScheduleList>(dialog)->group()->rowCount();
        };
        list.relist = [](QWidget *dialog) {
            click(dialog, "toolButton_scheduleCheckList");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("saved web pages");
        list.urlId = QStringLiteral("webpageShareController");
        list.actId = QStringLiteral("getWebpageShareList");
        list.firstPage = 0;
        // Uses the pages with the flag, since this entry also has a refusal and the two must
        // differ in it.
        list.page = granted("id");
        list.refusal = R"({"result":false})";
        list.make = [] {
            auto page = shown(std::make_unique<WigWebPageShare>(nullptr));
            as<WigWebPageShare>(page.get())->setCatalogId(QStringLiteral("k1"));
            return page;
        };
        list.view = [](QWidget *page) {
            return page->findChild<QTableView *>("tableView");
        };
        list.rows = [](QWidget *page) {
            return as<WigWebPageShare>(page)->model()->rowCount();
        };
        list.relist = [](QWidget *page) {
            searchAgain(page, "lineEdit_sarch");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("law offices");
        list.urlId = QStringLiteral("allOfficeController");
        list.actId = QStringLiteral("getLawFirmList");
        list.page = plain("allOfficeId");
        list.make = [] {
            auto dialog = std::make_unique<DlgLawOffice>(nullptr);
            dialog->show();
            return std::unique_ptr<QWidget>(std::move(dialog));
        };
        list.view = [](QWidget *dialog) {
            return dialog->findChild<QListWidget *>("listWidget_lawoffice");
        };
        list.rows = [](QWidget *dialog) {
            // The count comes from the list widget itself, as there is no separate model to ask.
            return dialog->findChild<QListWidget *>("listWidget_lawoffice")->count();
        };
        list.relist = [](QWidget *dialog) {
            searchAgain(dialog, "lineEdit");
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("video consultations");
        list.path = QStringLiteral("/sfj/quorbel/im/videoAdvisoryRecord");
        list.page = [](int p, int t, int r, const QString &x) {
            return selvardPage(p, t, r, x, "id");
        };
        list.refusal = R"({"result":false,"msg":"refused"})";
        list.make = [] {
            auto page = shown(std::make_unique<WigVideoAdvisoryList>(nullptr));
            as<WigVideoAdvisoryList>(page.get())->reloadList(0, 0);
            return page;
        };
        list.view = [](QWidget *page) {
            // The outer scroll area is what moves, while the rows are counted in the card view
            // within it. Scrolling the card view itself would miss the bar that the test has to
            // reach.
            return page->findChild<QScrollArea *>("scrollArea");
        };
        list.rows = [](QWidget *page) {
            return page->findChild<RowWidgetView *>("listView_videoCards")->rowCount();
        };
        list.relist = [](QWidget *page) {
            auto *videos = as<WigVideoAdvisoryList>(page);
            // Switches between 0 and 1 according to the current filter, so each call really
            // changes it.
            videos->reloadList(0, videos->finishFilter() == 0 ? 1 : 0);
        };
        lists << list;
    }
    {
        PagedList list;
        list.name = QStringLiteral("advisory units");
        list.urlId = QStringLiteral("advisoryUnitController");
        list.actId = QStringLiteral("getAdvisoryunitList");
        list.firstPage = 0;
        list.page = granted("advisoryUnitId");
        list.refusal = R"({"result":false})";
        list.make = [] {
            return shown(std::make_unique<AdvisoryUnitManager>(nullptr));
        };
        list.view = [](QWidget *page) {
            // Here one widget does both jobs: it scrolls and it holds the rows.
            return page->findChild<RowWidgetView *>("tableWidget");
        };
        list.rows = [](QWidget *page) {
            return page->findChild<RowWidgetView *>("tableWidget")->rowCount();
        };
        list.relist = [](QWidget *page) {
            searchAgain(page, "lineEdit_sarch");
        };
        lists << list;
    }
    // The feedback lists: each tab shown anew is a new listing.
    const auto feedback = [granted](const QString &name, const QString &actId, int tab, const char *area,
                                    const char *rows) {
        // Both feedback tabs differ only in the action, the tab index and two object names. The
        // names are captured as pointers, so callers must pass string literals or other text that
        // lives as long as the entry.
        PagedList list;
        list.name = name;
        list.urlId = QStringLiteral("userFeedbackController");
        list.actId = actId;
        list.page = granted("id");
        list.refusal = R"({"result":false})";
        list.make = [tab] {
            auto page = std::make_unique<WigFeedBack>(nullptr);
            page->resize(600, 560);
            page->show();
            // The tab is chosen after the page is visible, and this choice brings the first
            // request.
            page->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(tab);
            return std::unique_ptr<QWidget>(std::move(page));
        };
        list.view = [area](QWidget *page) {
            return page->findChild<QScrollArea *>(QLatin1String(area));
        };
        list.rows = [rows](QWidget *page) {
            return page->findChild<RowWidgetView *>(QLatin1String(rows))->rowCount();
        };
        list.relist = [tab](QWidget *page) {
            auto *tabs = page->findChild<QTabWidget *>("tabWidget");
            // Setting the index that is already current signals nothing, so the tab is left first
            // and then chosen again.
            tabs->setCurrentIndex(0);
            tabs->setCurrentIndex(tab);
        };
        return list;
    };
    lists << feedback(QStringLiteral("feedback, everybody's"), QStringLiteral("allFeedbackList"), 2,
                      "scrollArea_allFeed", "listView_allFeed");
    lists << feedback(QStringLiteral("feedback, the user's own"), QStringLiteral("myFeedbackList"), 1,
                      "scrollArea_myFeed", "listView_myFeed");
    return lists;
}

} // namespace

// Every paged list against the fake service: a page lost in transport or
// refused is asked for again at the next scroll and shown once, the page
// after it follows; a late page of an earlier listing is not shown.
class tst_PagedLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // All three tests use the same rows, so an index means the same list in each of them.
    void lostPageIsAskedAgain_data() { listRows(); }
    void lostPageIsAskedAgain();
    void refusedPageIsAskedAgain_data() { listRows(); }
    void refusedPageIsAskedAgain();
    void latePageOfAnEarlierListingIsDropped_data() { listRows(); }
    void latePageOfAnEarlierListingIsDropped();

private:
    static void listRows();
    // Answers the page requests: page 2 with failure the first failures
    // times, every page with the list's own reply otherwise.
    void servePages(const PagedList &list, const FakeService::Reply &failure, int failures);
    // Only the requests that belong to this list. Others the widget sends, such as the one for
    // categories, do not disturb the counts.
    QVector<FakeService::Request> pageRequests(const PagedList &list) const;
    QStringList askedPages(const PagedList &list) const;
    // Scrolls to the end of the list until it has sent count page requests.
    void scrollUntilAsked(const PagedList &list, QWidget *widget, int count);
    // The whole course shared by the lost and the refused page. The flag only adds the check of
    // the error tip.
    void checkPageAskedAgain(const PagedList &list, const FakeService::Reply &failure, bool lostInTransport);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_PagedLists::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    // Created here, once the fake service is in use and before any list is made.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_PagedLists::init()
{
    // Runs before each data row. The service outlives the rows, and the tests compare exact
    // request counts, which must start from zero.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Whatever a widget asks for besides its pages is granted with an empty result, so it does not
    // show up as an error.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    // The case list asks for its cases only when it has its categories, so they must be there
    // before its first page can be expected.
    m_service.onAction("lawCaseTagController", "getLawCaseTagList",
                       FakeService::Reply::json(R"({"list":[{"tagId":"t1","name":"全部"}]})"));
    // An empty single page for the list that shares its widget class with the sold contracts.
    // Where this path itself is under test, servePages() installs the real answer afterwards.
    m_service.onPath(kSelvardSite + "contractList",
                     FakeService::Reply::json(selvardPage(1, 1, 0, QString(), "hetongInfoId")));
    // A tip left by an earlier row would otherwise satisfy the wait for the network error at once.
    TipProbe::clearTip();
}

void tst_PagedLists::cleanupTestCase()
{
    m_service.stop();
}

void tst_PagedLists::listRows()
{
    QTest::addColumn<int>("index");
    // Built here only for the names and the count; each test builds the entries again and picks
    // its own by index.
    const QVector<PagedList> lists = pagedLists();
    for (int i = 0; i < lists.size(); ++i)
        QTest::newRow(qPrintable(lists.at(i).name)) << i;
}

void tst_PagedLists::servePages(const PagedList &list, const FakeService::Reply &failure, int failures)
{
    // Shared on the heap, because the handler keeps using the counter after this function has
    // returned and its copies must count together.
    auto left = std::make_shared<std::atomic<int>>(failures);
    FakeService::Handler handler = [list, failure, left](const FakeService::Request &request) {
        // A request without this field gives 0, and so the list's first page.
        const int sent = request.field(QStringLiteral("pageNum")).toInt();
        // As the service does: a list that asks from 0 gets page 1.
        const int page = list.fromZero ? sent : qMax(1, sent);
        // The order matters: only requests for the second page use up a failure. fetch_sub returns
        // the value before the subtraction, so with failures at 1 the first such request sees 1
        // and fails, and the next sees 0 and is served.
        if (page == list.secondPage() && left->fetch_sub(1) > 0)
            return failure;
        // The page number goes into the prefix, so the rows of the second page are "p2-0", "p2-1"
        // and so on, or "p1-0" where counting starts at 0.
        return FakeService::Reply::json(
            list.page(page, kPagedTotal, kPagedRows, QStringLiteral("p%1").arg(page)));
    };
    ListRoute::answerPages(m_service, list, handler);
}

QVector<FakeService::Request> tst_PagedLists::pageRequests(const PagedList &list) const
{
    return ListRoute::pageRequests(m_service, list);
}

QStringList tst_PagedLists::askedPages(const PagedList &list) const
{
    QStringList pages;
    // The numbers exactly as sent, before the handler turns a 0 into 1.
    for (const FakeService::Request &request : pageRequests(list))
        pages << request.field(QStringLiteral("pageNum"));
    return pages;
}

void tst_PagedLists::scrollUntilAsked(const PagedList &list, QWidget *widget, int count)
{
    QScrollBar *bar = list.view(widget)->verticalScrollBar();
    QTRY_VERIFY([&] {
        // Looked at before scrolling, so that no further scroll is made once the expected request
        // is there.
        if (pageRequests(list).size() >= count)
            return true;
        // A bar already at its end would not signal when set to the end again, so it goes to the
        // top first. The macro repeats this with events processed in between, which gives a
        // growing range time to settle.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        return pageRequests(list).size() >= count;
    }());
    // The wait accepts more requests than wanted; this line does not, and so catches a page asked
    // for twice.
    QCOMPARE(pageRequests(list).size(), count);
}

void tst_PagedLists::checkPageAskedAgain(const PagedList &list, const FakeService::Reply &failure,
                                         bool lostInTransport)
{
    servePages(list, failure, 1);
    std::unique_ptr<QWidget> widget = list.make();
    QTRY_COMPARE(list.rows(widget.get()), kPagedRows);
    // The first page must not have made the list fetch the second one by itself.
    QCOMPARE(pageRequests(list).size(), 1);

    scrollUntilAsked(list, widget.get(), 2);
    // A failed check in a helper returns from the helper only, so the caller has to look and stop
    // for itself.
    if (QTest::currentTestFailed())
        return;
    // Waiting for the tip also makes sure that the failure has reached the list before it is
    // scrolled again.
    if (lostInTransport)
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
    // The next scroll asks for the same page, which is shown once.
    scrollUntilAsked(list, widget.get(), 3);
    if (QTest::currentTestFailed())
        return;
    // Two pages of 20 make 40 rows: the failed attempt added none, and the repeated page was added
    // once.
    QTRY_COMPARE(list.rows(widget.get()), 2 * kPagedRows);
    const QString first = QString::number(list.firstPage);
    const QString second = QString::number(list.secondPage());
    // The sequence is 1, 2, 2 for a list that counts from 1 throughout, 0, 2, 2 for the cases, and
    // 0, 1, 1 for the people picker.
    QCOMPARE(askedPages(list), (QStringList{first, second, second}));
    // And the page after it follows.
    scrollUntilAsked(list, widget.get(), 4);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(list.rows(widget.get()), 3 * kPagedRows);
    // After a repeated page the numbering must go on by one, as if the failure had not happened.
    QCOMPARE(askedPages(list).last(), QString::number(list.secondPage() + 1));
    // The pages' rows are drawn, not each a widget of its own: a view holds
    // its live row at most.
    for (const RowWidgetView *view : widget->findChildren<RowWidgetView *>())
        QVERIFY2(view->rowWidgetCount() <= 1, qPrintable(view->objectName()));
    // The last page asks for nothing more.
    QScrollBar *bar = list.view(widget.get())->verticalScrollBar();
    // Without a scroll range the two moves below would change nothing, and the check that no
    // request follows would prove nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    // A wrong fifth request needs a moment to reach the service before it can be counted.
    TestEnv::settle(100);
    // The four are the first page, the failed second, the repeated second and the third.
    QCOMPARE(pageRequests(list).size(), 4);
    QCOMPARE(list.rows(widget.get()), 3 * kPagedRows);
}

void tst_PagedLists::lostPageIsAskedAgain()
{
    QFETCH(int, index);
    // An HTTP status of 500 stands for the page lost in transport, so the error tip is expected
    // here as well.
    checkPageAskedAgain(pagedLists().at(index), FakeService::Reply::json("{}", 500), true);
}

void tst_PagedLists::refusedPageIsAskedAgain()
{
    QFETCH(int, index);
    const PagedList list = pagedLists().at(index);
    if (list.refusal.isEmpty())
        QSKIP("The reply carries no result flag: the list takes every reply as a page.");
    // The refusal arrives as a successful reply, so no network error tip is waited for.
    checkPageAskedAgain(list, FakeService::Reply::json(list.refusal), false);
}

void tst_PagedLists::latePageOfAnEarlierListingIsDropped()
{
    QFETCH(int, index);
    const PagedList list = pagedLists().at(index);
    // With no failures allowed, the empty reply passed here is not sent.
    servePages(list, FakeService::Reply(), 0);
    std::unique_ptr<QWidget> widget = list.make();
    QTRY_COMPARE(list.rows(widget.get()), kPagedRows);

    // The first of two new listings answers last, with a single row.
    const int before = pageRequests(list).size();
    // Counts requests from here on, apart from those the service has already recorded.
    auto calls = std::make_shared<std::atomic<int>>(0);
    FakeService::Handler handler = [list, calls](const FakeService::Request &) {
        // The increment and the comparison are one step on the atomic counter, so exactly one
        // request is treated as the first.
        const bool first = ++*calls == 1;
        // The number is the first page in the list's own counting, and a total of 1 keeps the new
        // listing from asking for more. The late reply has 1 row and the other 20, so the row
        // count shows which one was taken.
        FakeService::Reply reply = FakeService::Reply::json(
            list.page(list.fromZero ? 0 : 1, 1, first ? 1 : kPagedRows, QStringLiteral("n")));
        if (first)
            reply.delayMs = 500;
        return reply;
    };
    ListRoute::answerPages(m_service, list, handler);
    list.relist(widget.get());
    // The first request has to reach the service before the second listing starts; otherwise it
    // would not be certain which of the two gets the delayed reply.
    QTRY_COMPARE(calls->load(), 1);
    list.relist(widget.get());
    QTRY_COMPARE(pageRequests(list).size(), before + 2);
    // The listing before also had 20 rows, so this alone does not show that the new page has come.
    QTRY_COMPARE(list.rows(widget.get()), kPagedRows);
    // Longer than the delay of 500 ms, so the late reply arrives within this pause. Had the list
    // taken it, the count would no longer be 20: 1 row if it replaced the page, 21 if it was
    // added.
    TestEnv::settle(800);
    QCOMPARE(list.rows(widget.get()), kPagedRows);
}

QTEST_MAIN(tst_PagedLists)
#include "tst_PagedLists.moc"
