// bench_lists KIND ROWS ROUNDS: how long one growth step of a long list
// takes, up to its repaint, with ROWS rows shown before. KIND is
//   cases   one page of 20 cases appended to the case list,
//   chat    one text message appended to the chat pane,
//   convs   one conversation updated and moved to the top of the
//           conversation list,
//   square, consult, feedback, units, video, articles, services
//           one page of 20 appended to the order square, the consultation
//           library, the feedback list, the advisory-unit list, the video
//           consultation square, the lawyer's articles or the lawyer's
//           professional services: the page
//           the list asks for when scrolled to its end, answered by a fake
//           service on loopback, as the user meets it (whatever the list
//           keeps its rows in);
// prints the median milliseconds of ROUNDS steps, then the heap growth in KiB
// of filling the list with ROWS rows. The step runs in benchStep, so that
// `valgrind --tool=callgrind --toggle-collect=benchStep` counts its
// instructions alone; run with `--instr-atstart=no` as well, valgrind
// instruments nothing but the steps, and filling a long list runs at several
// times the speed.
#include "FakeService.h"
#include "advisory/AdvisoryUnitManager.h"
#include "app/MetaTypes.h"
#include "case/WigCaseList.h"
#include "common/Global.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/ConvListView.h"
#include "im/WigChatWidget.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigProfessionalServices.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigVideoAdvisoryList.h"
#include "usercenter/WigFeedBack.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

// The whole heap in use: blocks from the arenas and the large blocks malloc
// maps on their own (a long list's row vector, a model's big arrays).
qint64 heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QVector<LawCaseNet::LawCase> casePage(int first)
{
    QVector<LawCaseNet::LawCase> page;
    for (int i = first; i < first + 20; ++i) {
        LawCaseNet::LawCase c;
        c.lawCaseId = QStringLiteral("case-%1").arg(i);
        c.name = QStringLiteral("张三与李四民间借贷纠纷第%1号").arg(i);
        c.proxyName = QStringLiteral("陈建国");
        c.stageLinkName = QStringLiteral("立案");
        c.remindNum = i % 4;
        c.top = i % 7 == 0 ? 1 : 0;
        c.status = QStringLiteral("2101");
        c.created = QStringLiteral("2024-05-01");
        c.dynamicBean.content = QStringLiteral("上传了起诉状");
        c.dynamicBean.lawyerName = QStringLiteral("李律师");
        c.dynamicBean.created = QStringLiteral("2024-05-02 11:00:00");
        page << c;
    }
    return page;
}

ImServerDefine::MsgC2CMsg textMessage(uint64_t id)
{
    ImServerDefine::MsgC2CMsg msg;
    msg.message_conv_id = QStringLiteral("peer");
    msg.message_conv_type = 1;
    msg.message_client_time = 1700000000 + id * 10;
    msg.message_status = 2;
    msg.message_unique_id = id;
    msg.message_is_from_self = id % 2 == 0;
    msg.message_sender_profile.user_profile_nick_name = QStringLiteral("李思涵");
    msg.message_sender_profile.user_profile_identifier = QStringLiteral("peer");
    ImServerDefine::MsgElemInfo elem;
    elem.elem_type = 0;
    elem.text_elem_content =
        QStringLiteral("第%1条消息：明天上午九点在法院门口见，记得带齐证据原件。").arg(id);
    msg.message_elem_array << elem;
    return msg;
}

ImServerDefine::ConvInfo conversation(int i, uint64_t time)
{
    ImServerDefine::ConvInfo conv;
    conv.conv_id = QStringLiteral("conv-%1").arg(i);
    conv.conv_type = 1;
    conv.conv_active_time = time;
    conv.conv_is_has_lastmsg = true;
    conv.conv_last_msg = textMessage(uint64_t(i) + 1);
    conv.conv_last_msg.message_conv_id = conv.conv_id;
    return conv;
}

// One measured step; not inlined, so that callgrind can count it alone.
extern "C" __attribute__((noinline)) void benchStep(const std::function<void()> *step)
{
    (*step)();
}

// The step, with valgrind's instrumentation on around it (when it runs under
// valgrind), so that callgrind sees benchStep entered.
void measuredStep(const std::function<void()> *step)
{
    CALLGRIND_START_INSTRUMENTATION;
    benchStep(step);
    CALLGRIND_STOP_INSTRUMENTATION;
}

struct Result
{
    double medianMs = 0;
    qint64 fillKiB = 0;
};

// Fills the list to rows, then times rounds steps (each with a repaint of
// shown); the list is filled again before each step.
Result measure(QWidget *shown, int rows, int rounds, const std::function<void()> &clear,
               const std::function<void(int rows)> &fill, const std::function<void()> &step)
{
    shown->resize(960, 700);
    shown->show();
    settle();
    Result result;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        clear();
        settle();
        const qint64 before = heapKiB();
        fill(rows);
        settle();
        shown->repaint();
        if (round == 0)
            result.fillKiB = heapKiB() - before;
        const std::function<void()> timed = [&] {
            step();
            settle();
            shown->repaint();
        };
        QElapsedTimer clock;
        clock.start();
        measuredStep(&timed);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    result.medianMs = times.at(times.size() / 2);
    return result;
}

Result benchCases(int rows, int rounds)
{
    WigCaseList list;
    settle();
    int next = 0;
    return measure(
        &list, rows, rounds, [&] { list.clearItems(); },
        [&](int count) {
            for (next = 0; next < count; next += 20)
                list.appendCases(casePage(next));
        },
        [&] { list.appendCases(casePage(next)); });
}

Result benchChat(int rows, int rounds)
{
    WigChatWidget pane;
    ImServerDefine::ConvInfo conv;
    conv.conv_id = QStringLiteral("peer");
    conv.conv_type = 1;
    uint64_t next = 1;
    return measure(
        &pane, rows, rounds, [&] { pane.setConvInfo(conv); },
        [&](int count) {
            for (next = 1; next <= uint64_t(count); ++next)
                pane.appendMessage(textMessage(next));
        },
        [&] { pane.appendMessage(textMessage(next)); });
}

Result benchConvs(int rows, int rounds)
{
    ConvListView view;
    ConvListModel model;
    ConvListDelegate delegate;
    // Set up as the conversation lists set up theirs.
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setUniformItemSizes(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    uint64_t time = 1700000000;
    return measure(
        &view, rows, rounds, [&] { model.clear(); },
        [&](int count) {
            QVector<ImServerDefine::ConvInfo> convs;
            for (int i = 0; i < count; ++i)
                convs << conversation(i, time - uint64_t(i));
            model.fillFromConvList(convs);
        },
        // The oldest conversation gets a message and goes to the top.
        [&] { model.updateConv(conversation(rows - 1, ++time), true, 0); });
}

// A list the service fills page by page: made, opened (its first page asked
// for), and answered with pages of 20 rows from a fake service on loopback.
struct PagedList
{
    QString path;  // where its pages are asked for
    QString urlId; // with the action, for pages asked through the dispatcher
    QString actId;
    // The request's field that names the page.
    QString pageField = QStringLiteral("pageNum");
    std::function<QByteArray(int pageNum)> page;
    std::function<QWidget *()> make;
    std::function<void(QWidget *)> open;
};

constexpr int kPageRows = 20;
constexpr int kPagedTimeoutMs = 600000;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonArray rowsOf(int pageNum, const std::function<QJsonObject(int)> &row)
{
    QJsonArray rows;
    for (int i = (pageNum - 1) * kPageRows; i < pageNum * kPageRows; ++i)
        rows.append(row(i));
    return rows;
}

PagedList orderSquare()
{
    PagedList list;
    list.path = QStringLiteral("/hetong/quorbel/service/serviceInfoList");
    list.page = [](int pageNum) {
        const QJsonArray rows = rowsOf(pageNum, [](int i) {
            return QJsonObject{
                {"id", QStringLiteral("s%1").arg(i)},
                {"orderNum", QStringLiteral("N2024%1").arg(i)},
                {"serviceType", 2},
                {"percentage", 100 + i % 50},
                {"content", QStringLiteral("起草一份房屋租赁合同，约定押金和违约责任%1").arg(i)},
                {"read", i % 2}};
        });
        return compact({{"result", true},
                        {"data", QJsonObject{{"list", rows}, {"pageNum", pageNum}, {"totalPage", 100000}}}});
    };
    list.make = [] {
        return new WigSelvardSquare(nullptr, true);
    };
    list.open = [](QWidget *) {
    };
    return list;
}

PagedList consultationLibrary()
{
    PagedList list;
    list.path = QStringLiteral("/sfj/quorbel/searchAdvisory");
    list.page = [](int pageNum) {
        const QJsonArray rows = rowsOf(pageNum, [](int i) {
            return QJsonObject{
                {"id", QStringLiteral("a%1").arg(i)},
                {"personName", QStringLiteral("王女士")},
                {"personInfoId", QStringLiteral("p%1").arg(i)},
                {"cooperationUnitStr", QStringLiteral("杭州市")},
                {"cooperationUnitManagerAreaStr", QStringLiteral("西湖区")},
                {"advisoryContent", QStringLiteral("公司拖欠工资三个月，应当如何维权？%1").arg(i)},
                {"createdStr", QStringLiteral("2026-12-14 09:30")},
                {"replayCount", i % 5},
                {"publishMoney", 20}};
        });
        return compact({{"pageNum", pageNum},
                        {"totalPage", 100000},
                        {"totleNum", 2000000},
                        {"res", "1"},
                        {"personAdvisoryList", rows}});
    };
    list.make = [] {
        return new WigConsultingLibrary(nullptr, 0);
    };
    list.open = [](QWidget *widget) {
        static_cast<WigConsultingLibrary *>(widget)->reload();
    };
    return list;
}

PagedList feedbackList()
{
    PagedList list;
    list.path = FakeService::dispatcherPath();
    list.urlId = QStringLiteral("userFeedbackController");
    list.actId = QStringLiteral("allFeedbackList");
    list.page = [](int pageNum) {
        const QJsonArray rows = rowsOf(pageNum, [](int i) {
            return QJsonObject{
                {"id", QStringLiteral("f%1").arg(i)},
                {"type", QString::number(1 + i % 3)},
                {"content", QStringLiteral("案件列表翻页时偶尔会重复显示同一个案件%1").arg(i)},
                {"created", QStringLiteral("2026-12-01 10:00")},
                {"finish", i % 2 == 0},
                {"laudNum", i % 9},
                {"realname", QStringLiteral("李思涵")},
                {"allOfficeName", QStringLiteral("明理律师事务所")},
                {"replyList", QJsonArray{QJsonObject{{"content", QStringLiteral("已收到")},
                                                     {"replydate", QStringLiteral("2026-12-01 11:00")},
                                                     {"status", 1}}}}};
        });
        return compact({{"result", true}, {"list", rows}, {"pageNum", pageNum}, {"totalPage", 100000}});
    };
    list.make = [] {
        return new WigFeedBack(nullptr);
    };
    // The list of everybody's feedback is the third tab.
    list.open = [](QWidget *widget) {
        widget->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(2);
    };
    return list;
}

PagedList advisoryUnits()
{
    PagedList list;
    list.path = FakeService::dispatcherPath();
    list.urlId = QStringLiteral("advisoryUnitController");
    list.actId = QStringLiteral("getAdvisoryunitList");
    list.page = [](int pageNum) {
        const QJsonArray rows = rowsOf(pageNum, [](int i) {
            return QJsonObject{{"advisoryUnitId", QStringLiteral("au%1").arg(i)},
                               {"allUserId", QStringLiteral("u9")},
                               {"name", QStringLiteral("杭州明理科技有限公司%1").arg(i)},
                               {"linkMan", QStringLiteral("联系人%1").arg(i)},
                               {"caseNum", i % 30},
                               {"toDoNum", i % 4}};
        });
        return compact({{"pageNum", pageNum}, {"totalPage", 100000}, {"list", rows}});
    };
    list.make = [] {
        return new AdvisoryUnitManager(nullptr);
    };
    list.open = [](QWidget *) {
    };
    return list;
}

// A page of the lawyer's own marketplace lists (articles, professional
// services) and of the video consultation square.
QByteArray dataPage(int pageNum, const QJsonArray &rows)
{
    return compact(
        {{"result", true},
         {"data",
          QJsonObject{{"list", rows}, {"pageNum", pageNum}, {"totalPage", 100000}, {"totleNum", 2000000}}}});
}

PagedList videoSquare()
{
    PagedList list;
    list.path = QStringLiteral("/sfj/quorbel/im/videoAdvisoryRecord");
    list.page = [](int pageNum) {
        return dataPage(pageNum, rowsOf(pageNum, [](int i) {
                            return QJsonObject{
                                {"id", QStringLiteral("va%1").arg(i)},
                                {"personName", QStringLiteral("刘女士")},
                                {"personInfoId", QStringLiteral("vp%1").arg(i)},
                                {"unitName", QStringLiteral("杭州市西湖区")},
                                {"advisoryContent",
                                 QStringLiteral("丈夫长期不回家，想咨询离婚时孩子的抚养权%1\n第二行").arg(i)},
                                {"created", QStringLiteral("2026-12-14 09:30")},
                                {"payMoney", 30 + i % 5}};
                        }));
    };
    list.make = [] {
        return new WigVideoAdvisoryList(nullptr);
    };
    list.open = [](QWidget *widget) {
        static_cast<WigVideoAdvisoryList *>(widget)->reloadList(0, 0);
    };
    return list;
}

PagedList lawyerArticles()
{
    PagedList list;
    list.path = QStringLiteral("/hetong/quorbel/lawyerArticleList");
    list.pageField = QStringLiteral("page");
    list.page = [](int pageNum) {
        return dataPage(
            pageNum, rowsOf(pageNum, [](int i) {
                return QJsonObject{
                    {"id", QStringLiteral("la%1").arg(i)},
                    {"title", QStringLiteral("房屋租赁合同中押金条款的常见纠纷%1").arg(i)},
                    {"content",
                     QStringLiteral("押金的退还条件、扣除范围和举证责任，是租赁纠纷中最常见的争议点。"
                                    "签约时写明交接清单，可以少走很多弯路。%1")
                         .arg(i)},
                    {"status", 0}};
            }));
    };
    list.make = [] {
        return new WigLawyerArticle(nullptr);
    };
    // Showing the page asks for its first page.
    list.open = [](QWidget *) {
    };
    return list;
}

PagedList professionalServices()
{
    PagedList list;
    list.path = QStringLiteral("/hetong/quorbel/getLawyerSubjectList");
    list.page = [](int pageNum) {
        return dataPage(
            pageNum, rowsOf(pageNum, [](int i) {
                return QJsonObject{
                    {"id", QStringLiteral("ls%1").arg(i)},
                    {"subject", QStringLiteral("劳动合同审查%1").arg(i)},
                    {"content",
                     QStringLiteral("审查劳动合同的试用期、竞业限制和解除条款，给出书面修改意见。%1").arg(i)},
                    {"servicename", QStringLiteral("合同审查")},
                    {"price", 300 + i % 7},
                    {"servicecount", i % 40},
                    {"status", 0}};
            }));
    };
    list.make = [] {
        return new WigProfessionalServices(nullptr);
    };
    // Showing the page asks for its first page.
    list.open = [](QWidget *) {
    };
    return list;
}

// The pages asked for so far, and whether every request of the list's own
// network objects to its path has been answered and handled.
//
// While a measured page is on its way, callgrind counts nothing: what the
// window does meanwhile (a busy indicator's frames) depends on how long the
// fake service takes under valgrind, not on the list. Counting resumes as
// the answer arrives, before the request layer hands it to the list: the
// counter's own look at each finished reply is connected ahead of the request
// layer's.
class PageCounter final
{
public:
    PageCounter(const FakeService &service, const PagedList &list, QWidget *widget)
        : m_service(service), m_list(list)
    {
        const auto managers = widget->findChildren<QNetworkAccessManager *>();
        for (QNetworkAccessManager *manager : managers) {
            QObject *option = manager->parent();
            const bool moved = QObject::disconnect(manager, SIGNAL(finished(QNetworkReply *)), option,
                                                   SLOT(slotNetworkAccessFineshed(QNetworkReply *)));
            QObject::connect(manager, &QNetworkAccessManager::finished, [this](QNetworkReply *reply) {
                if (reply->url().path() != m_list.path)
                    return;
                if (m_waiting) {
                    m_waiting = false;
                    CALLGRIND_TOGGLE_COLLECT;
                }
            });
            if (moved)
                QObject::connect(manager, SIGNAL(finished(QNetworkReply *)), option,
                                 SLOT(slotNetworkAccessFineshed(QNetworkReply *)));
            QObject::connect(manager, &QNetworkAccessManager::finished, [this](QNetworkReply *reply) {
                if (reply->url().path() == m_list.path)
                    ++m_handled;
            });
        }
    }
    // Called in a measured step once the next page is asked for.
    void stopCountingUntilTheAnswer()
    {
        m_waiting = true;
        CALLGRIND_TOGGLE_COLLECT;
    }
    int pages() const
    {
        return m_list.urlId.isEmpty() ? m_service.requestsForPath(m_list.path).size()
                                      : m_service.requestsFor(m_list.urlId, m_list.actId).size();
    }
    bool settled() const { return m_handled >= m_service.requestsForPath(m_list.path).size(); }

private:
    const FakeService &m_service;
    const PagedList &m_list;
    int m_handled = 0;
    bool m_waiting = false;
};

// Spins the event loop until done holds; false after the time-out.
bool spinUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(kPagedTimeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    settle();
    return true;
}

// Scrolls every scroll bar of the list to its end, as the user reaching the
// last row does; the list then asks for its next page.
void scrollToEnd(QWidget *widget)
{
    const auto bars = widget->findChildren<QScrollBar *>();
    for (QScrollBar *bar : bars) {
        if (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0)
            bar->setValue(bar->maximum());
    }
}

// One more page: scrolled to the end, asked for, answered, shown.
bool nextPage(QWidget *widget, PageCounter &counter, bool measured = false)
{
    const int before = counter.pages();
    scrollToEnd(widget);
    if (measured)
        counter.stopCountingUntilTheAnswer();
    return spinUntil([&] { return counter.pages() > before && counter.settled(); });
}

Result benchPaged(const PagedList &list, int rows, int rounds)
{
    FakeService service;
    if (!service.start())
        return {-1, -1};
    const QString base = service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    const auto answer = [list](const FakeService::Request &request) {
        return FakeService::Reply::json(list.page(qMax(1, request.field(list.pageField).toInt())));
    };
    if (list.urlId.isEmpty())
        service.onPath(list.path, answer);
    else
        service.onAction(list.urlId, list.actId, answer);

    Result result;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // A fresh list for each round: the pages cannot be taken back.
        std::unique_ptr<QWidget> widget(list.make());
        PageCounter counter(service, list, widget.get());
        const qint64 before = heapKiB();
        widget->resize(960, 700);
        widget->show();
        list.open(widget.get());
        if (!spinUntil([&] { return counter.pages() > 0 && counter.settled(); }))
            return {-1, -1};
        while (counter.pages() * kPageRows < rows) {
            if (!nextPage(widget.get(), counter))
                return {-1, -1};
        }
        widget->repaint();
        if (round == 0)
            result.fillKiB = heapKiB() - before;
        bool stepped = false;
        const std::function<void()> timed = [&] {
            stepped = nextPage(widget.get(), counter, true);
            widget->repaint();
        };
        QElapsedTimer clock;
        clock.start();
        measuredStep(&timed);
        if (!stepped)
            return {-1, -1};
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    result.medianMs = times.at(times.size() / 2);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(
            stderr,
            "usage: bench_lists cases|chat|convs|square|consult|feedback|units|video|articles|services ROWS "
            "ROUNDS\n");
        return 2;
    }
    registerMetaTypes();
    QTemporaryDir data;
    FileUpDownLoadDataBase::setDirectory(data.path());
    NetworkOption::setDiskCacheDirectory(data.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    // Nothing answers: requests the pages send on their own fail at once.
    const QString refused = QStringLiteral("http://127.0.0.1:9");
    ServerSetting::useBases(refused, refused, refused, refused);
    const QByteArray kind(argv[1]);
    const int rows = QByteArray(argv[2]).toInt();
    const int rounds = std::max(1, QByteArray(argv[3]).toInt());
    Result result;
    if (kind == "cases")
        result = benchCases(rows, rounds);
    else if (kind == "chat")
        result = benchChat(rows, rounds);
    else if (kind == "convs")
        result = benchConvs(rows, rounds);
    else if (kind == "square")
        result = benchPaged(orderSquare(), rows, rounds);
    else if (kind == "consult")
        result = benchPaged(consultationLibrary(), rows, rounds);
    else if (kind == "feedback")
        result = benchPaged(feedbackList(), rows, rounds);
    else if (kind == "units")
        result = benchPaged(advisoryUnits(), rows, rounds);
    else if (kind == "video")
        result = benchPaged(videoSquare(), rows, rounds);
    else if (kind == "articles")
        result = benchPaged(lawyerArticles(), rows, rounds);
    else if (kind == "services")
        result = benchPaged(professionalServices(), rows, rounds);
    else
        return 2;
    std::printf("%.3f %lld\n", result.medianMs, static_cast<long long>(result.fillKiB));
    return 0;
}
