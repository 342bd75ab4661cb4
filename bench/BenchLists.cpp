// bench_lists KIND ROWS ROUNDS: what one growth step of a long list costs,
// up to its repaint, with ROWS rows shown before. KIND is
//   cases   one page of 20 cases appended to the case list,
//   chat    one text message appended to the chat pane,
//   convs   one conversation updated and moved to the top of the
//           conversation list,
//   square, consult, feedback, units, video, articles, services, friends,
//   checklist, daylist
//           one page appended to the order square, the consultation
//           library, the feedback list, the advisory-unit list, the video
//           consultation square, the lawyer's articles, the lawyer's
//           professional services, the add-friend dialog's other offices
//           (20 rows a page), the schedule page's checklist or the date
//           dialog's checklist (15 a page): the page the list asks for when
//           scrolled to its end, answered by a fake service on loopback, as
//           the user meets it (whatever the list keeps its rows in), with
//           the pictures its rows name fetched from the same service,
//   office  the add-friend dialog's own office, which comes whole in one
//           reply to each key typed into the search field: one key typed,
//           with an office of ROWS lawyers,
//   articlewidth, serviceswidth, checklistwidth
//           a list whose rows' height follows the width (the lawyer's
//           articles and professional services, the schedule page's
//           checklist; the date dialog keeps its size) with the window made
//           8 px narrower, up to the first paint,
//   recvfiles
//           one history page of 20 files a peer sent after the sign-in,
//           added to the chat pane, with ROWS files received before,
//   pickerkey, pickerhash, pickerall, pickerpage
//           the people picker's steps (bench/BenchPicker.h),
//   dashboard, replies, dossier
//           a list that arrives whole in one reply, with ROWS records: the
//           dashboard's expired tab shown again, a work record opened, the
//           dossier dialog opened on a case (bench/BenchArrivingLists.cpp),
//   groupfiles, groupmembers, chatmembers, chatsearch
//           a group's lists that come whole, each filled with ROWS records
//           (bench/BenchGroupLists.h);
// prints the median milliseconds of ROUNDS steps, the heap growth in KiB of
// filling the list with ROWS rows and, for the width step, the longest
// slice of work in ms the GUI thread did after that first paint, until the
// program went quiet (0 for the other steps).
//
// A step starts from a settled program (every reply handled, nothing due,
// everything painted) and counts all the GUI thread does for it: what it
// starts, its replies and pictures, up to the point where nothing more is
// due, and one paint of the result (paints asked for on the way wait for
// the step's end), so that it repeats however the replies happen to
// arrive; the paints at its end wait in turn for the replies they ask for
// (the pictures of rows drawn for the first time), so that a step counts
// those whatever the number of CPUs. The time the GUI thread only waits for the next event is not
// counted. The step runs in benchStep, so that
// `valgrind --tool=callgrind --toggle-collect=benchStep` counts its
// instructions alone; run with `--instr-atstart=no` as well, valgrind
// instruments nothing but the steps, and filling a long list runs at several
// times the speed.
#include "FakeService.h"
#include "advisory/AdvisoryUnitManager.h"
#include "app/MetaTypes.h"
#include "bench/BenchArrivingLists.h"
#include "bench/BenchGroupLists.h"
#include "bench/BenchPicker.h"
#include "bench/BenchReceivedFiles.h"
#include "case/WigCaseList.h"
#include "common/Global.h"
#include "common/SelvardFolders.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/ConvListView.h"
#include "im/WigChatWidget.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigProfessionalServices.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/RepliesInFlight.h"
#include "network/net/ServerSetting.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/WigScheduleList.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigVideoAdvisoryList.h"
#include "team/DlgAddFriend.h"
#include "usercenter/WigFeedBack.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <map>
#include <utility>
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

// Whether callgrind collects inside the measured step. benchStep's entry
// turns collecting on and its exit off (--toggle-collect); in between a
// step turns it off while the GUI thread only waits for something to do,
// and for good once it reached the event it ends at. Every turn is undone
// before benchStep returns, so that its exit turns collecting off.
namespace Collect {

bool s_inStep = false;
bool s_on = false;
bool s_stopped = false;

void begin()
{
    s_inStep = true;
    s_on = true;
    s_stopped = false;
}

void pause()
{
    if (s_inStep && s_on) {
        CALLGRIND_TOGGLE_COLLECT;
        s_on = false;
    }
}

void resume()
{
    if (s_inStep && !s_on && !s_stopped) {
        CALLGRIND_TOGGLE_COLLECT;
        s_on = true;
    }
}

void stop()
{
    pause();
    s_stopped = true;
}

void end()
{
    if (s_inStep && !s_on)
        CALLGRIND_TOGGLE_COLLECT;
    s_on = false;
    s_inStep = false;
}

} // namespace Collect

// One measured step; not inlined, so that callgrind can count it alone.
extern "C" __attribute__((noinline)) void benchStep(const std::function<void()> *step)
{
    Collect::begin();
    (*step)();
    Collect::end();
}

// The step, with valgrind's instrumentation on around it (when it runs under
// valgrind), so that callgrind sees benchStep entered.
void measuredStep(const std::function<void()> *step)
{
    CALLGRIND_START_INSTRUMENTATION;
    benchStep(step);
    CALLGRIND_STOP_INSTRUMENTATION;
}

// The GUI thread's own time: a slice of work is what the thread did, not
// the time other programs on a busy machine held its CPU meanwhile.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The application, watching what a step does with the GUI thread:
// - paints held: while a step runs, the paints its parts ask for wait for
//   its end and come as one, so that how its replies happened to arrive
//   (a picture before or after the page was drawn) does not change what
//   it draws;
// - the first paint of a window: a step that ends there stops counting as
//   soon as the event that painted it returns;
// - from then on, the longest time one event (with everything it sent on)
//   held the GUI thread, in the thread's own time: the slices of work the
//   program leaves for idle time.
class BenchApplication final : public QApplication
{
public:
    BenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    void holdPaints(bool hold) { m_hold = hold; }

    // Sends the held paints; false when none was held.
    bool paintHeld()
    {
        const QVector<QPointer<QObject>> held = std::exchange(m_held, {});
        const bool hold = std::exchange(m_hold, false);
        for (const QPointer<QObject> &target : held) {
            if (target) {
                QEvent request(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(target, &request);
            }
        }
        m_hold = hold;
        return !held.isEmpty();
    }

    void watchFirstPaint(QWidget *window)
    {
        m_watched = window;
        m_painted = false;
        m_firstPaintOver = false;
        m_longestNs = 0;
    }
    bool firstPaintOver() const { return m_firstPaintOver; }
    double longestSliceMs() const { return double(m_longestNs) / 1e6; }

    bool notify(QObject *receiver, QEvent *event) override
    {
        // The request layer's own thread delivers events as well.
        if (QThread::currentThread() != m_gui)
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        if (type == QEvent::UpdateRequest && m_hold && receiver->isWidgetType()) {
            if (!m_held.contains(receiver))
                m_held.append(receiver);
            return true;
        }
        if (type == QEvent::Paint && m_watched && receiver->isWidgetType() &&
            static_cast<QWidget *>(receiver)->window() == m_watched)
            m_painted = true;
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        const bool timed = m_firstPaintOver;
        const qint64 start = timed ? threadCpuNs() : 0;
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (timed)
            m_longestNs = std::max(m_longestNs, threadCpuNs() - start);
        if (m_painted && !m_firstPaintOver) {
            m_firstPaintOver = true;
            Collect::stop();
        }
        return result;
    }

private:
    QThread *const m_gui = QThread::currentThread();
    bool m_hold = false;
    QVector<QPointer<QObject>> m_held;
    QPointer<QWidget> m_watched;
    bool m_painted = false;
    bool m_firstPaintOver = false;
    qint64 m_longestNs = 0;
    int m_depth = 0;
};

BenchApplication *benchApp()
{
    return static_cast<BenchApplication *>(QCoreApplication::instance());
}

struct Result
{
    double medianMs = 0;
    qint64 fillKiB = 0;
    // The width step's longest slice of idle-time work, in ms.
    double longestSliceMs = 0;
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
    // The request's field that names the page's size; without one, a page
    // holds kPageRows rows.
    QString sizeField;
    std::function<QByteArray(int pageNum, int pageRows)> page;
    std::function<QWidget *()> make;
    std::function<void(QWidget *)> open;
    // The size it is shown at; a dialog keeps its own.
    QSize size{960, 700};
};

constexpr int kPageRows = 20;
constexpr int kPagedTimeoutMs = 600000;

// Where the fake service serves the people's pictures (set once it
// listens; the pages' rows name them, as the service's rows do).
QString &pictureBase()
{
    static QString base;
    return base;
}

// The people of this run: their pictures are kept beside the program under
// their names, so that another run (or one at the same time) finds none of
// them and fetches each again. Of one length in every run.
QString person(const char *prefix, int i)
{
    static const QString run =
        QStringLiteral("%1").arg(QCoreApplication::applicationPid(), 7, 10, QChar('0'));
    return QStringLiteral("%1%2-%3").arg(QLatin1String(prefix), run).arg(i, 5, 10, QChar('0'));
}

// Removes the pictures of this run's people.
void removePictures()
{
    QDir folder(getHeadImageDir());
    const QString run = person("", 0).section(QLatin1Char('-'), 0, 0);
    const QStringList files = folder.entryList({QStringLiteral("*%1-*").arg(run)}, QDir::Files);
    for (const QString &file : files)
        folder.remove(file);
}

QString pictureUrl(const QString &person)
{
    return pictureBase() + QStringLiteral("/bench/head.png?person=") + person;
}

// A head picture of the size the service sends: a disc on a plain square.
QByteArray headPicture()
{
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xe8, 0xee, 0xf6));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x3a, 0x7b, 0xd5));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(20, 20, 80, 80));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonArray rowsOf(int pageNum, int pageRows, const std::function<QJsonObject(int)> &row)
{
    QJsonArray rows;
    for (int i = (pageNum - 1) * pageRows; i < pageNum * pageRows; ++i)
        rows.append(row(i));
    return rows;
}

PagedList orderSquare()
{
    PagedList list;
    list.path = QStringLiteral("/hetong/quorbel/service/serviceInfoList");
    list.page = [](int pageNum, int pageRows) {
        const QJsonArray rows = rowsOf(pageNum, pageRows, [](int i) {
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
    list.page = [](int pageNum, int pageRows) {
        const QJsonArray rows = rowsOf(pageNum, pageRows, [](int i) {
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
    list.page = [](int pageNum, int pageRows) {
        const QJsonArray rows = rowsOf(pageNum, pageRows, [](int i) {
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
    list.page = [](int pageNum, int pageRows) {
        const QJsonArray rows = rowsOf(pageNum, pageRows, [](int i) {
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
    list.page = [](int pageNum, int pageRows) {
        return dataPage(pageNum, rowsOf(pageNum, pageRows, [](int i) {
                            return QJsonObject{
                                {"id", QStringLiteral("va%1").arg(i)},
                                {"personName", QStringLiteral("刘女士")},
                                {"personInfoId", person("vp", i)},
                                {"headimageUrl", pictureUrl(person("vp", i))},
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
    list.page = [](int pageNum, int pageRows) {
        return dataPage(
            pageNum, rowsOf(pageNum, pageRows, [](int i) {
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
    list.page = [](int pageNum, int pageRows) {
        return dataPage(
            pageNum, rowsOf(pageNum, pageRows, [](int i) {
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

// The other offices' lawyers in the add-friend dialog, twenty a page.
PagedList otherOffices()
{
    PagedList list;
    list.path = FakeService::dispatcherPath();
    list.urlId = QStringLiteral("allUserController");
    list.actId = QStringLiteral("getOtherLawyerList");
    list.page = [](int pageNum, int pageRows) {
        const QJsonArray rows = rowsOf(pageNum, pageRows, [](int i) {
            const QString id = person("oo", i);
            return QJsonObject{{"allUserId", id},
                               {"realname", QStringLiteral("周律师%1").arg(i)},
                               {"letter", QString(QChar('A' + i % 26))},
                               {"headUrl", pictureUrl(id)},
                               {"officename", QStringLiteral("杭州明理律师事务所")},
                               {"memberAccount", QStringLiteral("im_%1").arg(id)}};
        });
        return compact({{"list", rows}, {"pageNum", pageNum}, {"totalPage", 100000}, {"totleNum", 2000000}});
    };
    list.make = [] {
        return new DlgAddFriend(nullptr);
    };
    list.size = QSize();
    list.open = [](QWidget *widget) {
        widget->findChild<QAbstractButton *>(QStringLiteral("toolButton_otherOffice"))->click();
    };
    return list;
}

// A checklist page: open entries from today on, a few a day, some without
// a time, some finished, some long enough to wrap.
QByteArray checklistPage(int pageNum, int pageRows)
{
    const QDate first = QDate::currentDate();
    const QJsonArray rows = rowsOf(pageNum, pageRows, [first](int i) {
        const QString day = first.addDays(i / 4).toString(QStringLiteral("yyyy-MM-dd"));
        const QString time =
            i % 5 == 4 ? QString() : QStringLiteral(" %1:30").arg(8 + i % 10, 2, 10, QChar('0'));
        QString content = QStringLiteral("整理张三诉李四借款纠纷的证据清单%1").arg(i);
        if (i % 3 == 0)
            content += QStringLiteral("，核对借条原件、转账记录和催收短信，并与当事人确认还款时间和方式");
        return QJsonObject{{"id", QStringLiteral("ag%1").arg(i)},
                           {"startdate", day + time},
                           {"content", content},
                           {"type", 1 + i % 4},
                           {"finish", i % 6 == 5 ? 1 : 0},
                           {"allUserId", QStringLiteral("u1001")},
                           {"authority", 1},
                           {"casename", QStringLiteral("张三诉李四民间借贷纠纷")}};
    });
    return compact({{"list", rows},
                    {"pageNum", pageNum},
                    {"pageSize", pageRows},
                    {"totalPage", 100000},
                    {"total", 2000000}});
}

// The checklist tab ("清单") of the schedule page's list.
PagedList scheduleChecklist()
{
    PagedList list;
    list.path = FakeService::dispatcherPath();
    list.urlId = QStringLiteral("userAgendaRemindController");
    list.actId = QStringLiteral("getAllAgendaList");
    list.sizeField = QStringLiteral("pageSize");
    list.page = checklistPage;
    list.make = [] {
        return new WigScheduleList(nullptr, false);
    };
    list.open = [](QWidget *widget) {
        widget->findChild<QAbstractButton *>(QStringLiteral("toolButton_scheduleCheckList"))->click();
    };
    return list;
}

// The checklist tab of the dialog the week and month views open on a date.
PagedList dayChecklist()
{
    PagedList list = scheduleChecklist();
    list.make = [] {
        auto *dialog = new DlgScheduleList(nullptr);
        dialog->showDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        return dialog;
    };
    list.size = QSize();
    return list;
}

// The requests for the list's pages, and the rows the service sent in them.
class PageCounter final
{
public:
    PageCounter(const FakeService &service, const PagedList &list) : m_service(service), m_list(list) {}

    int pages() const
    {
        return m_list.urlId.isEmpty() ? m_service.requestsForPath(m_list.path).size()
                                      : m_service.requestsFor(m_list.urlId, m_list.actId).size();
    }
    int rows() const { return m_rows.load(); }
    void served(int rows) { m_rows += rows; }

private:
    const FakeService &m_service;
    const PagedList &m_list;
    std::atomic<int> m_rows{0};
};

bool pendingWork()
{
    return QAbstractEventDispatcher::instance()->hasPendingEvents();
}

// Runs what is due: posted events (deferred deletes too), timers, replies.
void runDue()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

enum class Until
{
    Done,        // as soon as done holds
    DoneAndIdle, // once done holds and nothing more is due
};

// Drives the program until done holds; the waits for the next event are
// not counted. False after the time-out.
bool drive(const std::function<bool()> &done, Until until = Until::DoneAndIdle)
{
    const QDeadlineTimer deadline(kPagedTimeoutMs);
    for (;;) {
        runDue();
        Collect::pause();
        bool due = pendingWork();
        if (done() && (until == Until::Done || !due)) {
            Collect::resume();
            return true;
        }
        while (!due && !deadline.hasExpired()) {
            QThread::usleep(200);
            due = pendingWork();
        }
        Collect::resume();
        if (!due)
            return false;
    }
}

bool allAnswered()
{
    return RepliesInFlight::count() == 0;
}

// Paints at the end of a step, each with the replies it asked for: a step
// whose paints keep asking after this many has not ended.
constexpr int kPaintRounds = 8;

// Lets the program finish what it does (replies, pictures, posted work,
// paints) and stay quiet for a while, so that nothing of it is left for
// the step that follows. A program that never goes quiet (a timer that
// keeps firing) is left to it once its replies are in.
bool settleQuiet(int quietMs = 100)
{
    benchApp()->holdPaints(false);
    benchApp()->paintHeld();
    constexpr int kMostMs = 3000;
    const QDeadlineTimer deadline(kPagedTimeoutMs);
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer answered;
    while (!deadline.hasExpired()) {
        if (pendingWork()) {
            runDue();
            quiet.restart();
            continue;
        }
        if (!allAnswered()) {
            answered.invalidate();
        } else if (!answered.isValid()) {
            answered.start();
        }
        if (answered.isValid() && (quiet.elapsed() >= quietMs || answered.elapsed() >= kMostMs))
            return true;
        QThread::usleep(500);
    }
    return false;
}

// One counted step: the program settled before it; action starts it, and it
// runs until done holds, every request it made is answered and handled and
// nothing more is due; its paints come once, at its end. Returns the
// milliseconds it took, -1 when it did not end.
double countedStep(const std::function<void()> &action, const std::function<bool()> &done)
{
    if (!settleQuiet())
        return -1;
    bool ended = false;
    const std::function<void()> step = [&] {
        benchApp()->holdPaints(true);
        action();
        ended = drive([&] { return done() && allAnswered(); });
        // A paint asks for more (the pictures of rows drawn for the first
        // time): each round paints and then waits until what it asked for is
        // answered and handled, until a paint asks for nothing more. Ending
        // at the first paint would count however many of those replies the
        // request thread happened to deliver by then.
        int round = 0;
        while (ended && benchApp()->paintHeld()) {
            ended = ++round <= kPaintRounds && drive(allAnswered);
        }
        benchApp()->holdPaints(false);
    };
    QElapsedTimer clock;
    clock.start();
    measuredStep(&step);
    return ended ? double(clock.nsecsElapsed()) / 1e6 : -1;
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

// A fake service on loopback that answers the list's pages (counted by
// counter) and serves the people's pictures; every other request is
// granted.
bool serve(FakeService &service, const PagedList &list, PageCounter &counter)
{
    if (!service.start())
        return false;
    const QString base = service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    pictureBase() = base;
    service.serveFile(QStringLiteral("/bench/head.png"), headPicture());
    service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    const auto answer = [&list, &counter](const FakeService::Request &request) {
        const int rows = list.sizeField.isEmpty() ? kPageRows : request.field(list.sizeField).toInt();
        counter.served(rows);
        const int page = request.field(list.pageField).toInt();
        return FakeService::Reply::json(list.page(qMax(1, page), rows));
    };
    if (!list.page)
        return true;
    if (list.urlId.isEmpty())
        service.onPath(list.path, answer);
    else
        service.onAction(list.urlId, list.actId, answer);
    return true;
}

// Makes the list, shows and opens it and has it paged until it holds rows
// rows; the heap it took in KiB, -1 when a page did not come.
qint64 openAndFill(const PagedList &list, QWidget *widget, PageCounter &counter, int rows)
{
    const qint64 before = heapKiB();
    if (list.size.isValid())
        widget->resize(list.size);
    widget->show();
    list.open(widget);
    if (!drive([&] { return counter.pages() > 0 && allAnswered(); }))
        return -1;
    while (counter.rows() < rows) {
        const int pages = counter.pages();
        scrollToEnd(widget);
        if (!drive([&] { return counter.pages() > pages && allAnswered(); }))
            return -1;
    }
    if (!settleQuiet())
        return -1;
    return heapKiB() - before;
}

// The busy indicator a page request may show plays its frames by the clock:
// a page that takes longer to arrive (under valgrind, on a loaded machine)
// would show more of them. The bench's shows still.
void stillBusyIndicator()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const auto labels = window->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (QMovie *movie = label->movie())
                movie->setFileName(QString());
        }
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Rounds of one more page, each at rows rows: scrolled to the end, asked
// for, answered, its pictures fetched, shown.
Result benchPaged(const PagedList &list, int rows, int rounds)
{
    FakeService service;
    PageCounter counter(service, list);
    if (!serve(service, list, counter))
        return {-1, -1};
    Result result;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // A fresh list for each round: the pages cannot be taken back.
        std::unique_ptr<QWidget> widget(list.make());
        const qint64 fill = openAndFill(list, widget.get(), counter, counter.rows() + rows);
        if (fill < 0)
            return {-1, -1};
        if (round == 0)
            result.fillKiB = fill;
        const int before = counter.pages();
        const double ms =
            countedStep([&] { scrollToEnd(widget.get()); }, [&] { return counter.pages() > before; });
        if (ms < 0)
            return {-1, -1};
        times.push_back(ms);
    }
    result.medianMs = median(times);
    return result;
}

// The own office in the add-friend dialog: the whole office comes in one
// reply, asked for again with each key typed into the search field. Rounds
// of one key typed, with an office of lawyers lawyers.
Result benchOwnOffice(int lawyers, int rounds)
{
    FakeService service;
    PagedList list;
    list.urlId = QStringLiteral("allUserController");
    list.actId = QStringLiteral("getLocalOfficeLawyerList");
    PageCounter counter(service, list);
    if (!serve(service, list, counter))
        return {-1, -1};
    // Sorted by letter, as the service sends them.
    QJsonArray office;
    QJsonArray letters;
    for (int i = 0; i < lawyers; ++i) {
        const QString id = person("ow", i);
        const QString letter(QChar('A' + i * 26 / lawyers));
        if (letters.isEmpty() || letters.last().toString() != letter)
            letters.append(letter);
        office.append(QJsonObject{{"allUserId", id},
                                  {"realname", QStringLiteral("%1律师%2").arg(letter).arg(i)},
                                  {"letter", letter},
                                  {"headUrl", pictureUrl(id)},
                                  {"officename", QStringLiteral("杭州正衡律师事务所")},
                                  {"memberAccount", QStringLiteral("im_%1").arg(id)}});
    }
    const QByteArray reply = compact({{"lawyerList", office}, {"letterList", letters}});
    service.onAction(list.urlId, list.actId,
                     [reply](const FakeService::Request &) { return FakeService::Reply::json(reply); });

    Result result;
    const qint64 before = heapKiB();
    DlgAddFriend dialog(nullptr);
    dialog.show();
    dialog.findChild<QAbstractButton *>(QStringLiteral("toolButton_lawOffice"))->click();
    if (!drive([&] { return counter.pages() > 0 && allAnswered(); }) || !settleQuiet())
        return {-1, -1};
    result.fillKiB = heapKiB() - before;
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_serch"));
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const int asked = counter.pages();
        const double ms = countedStep(
            [field] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(field, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(field, &release);
            },
            [&] { return counter.pages() > asked; });
        if (ms < 0)
            return {-1, -1};
        times.push_back(ms);
    }
    result.medianMs = median(times);
    return result;
}

// A list that arrives whole (bench/BenchArrivingLists.cpp): rounds of the
// user's action that asks for it, each filling it with rows records.
Result benchArriving(const QByteArray &kind, int rows, int rounds)
{
    FakeService service;
    if (!service.start())
        return {-1, -1};
    const QString base = service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
    const ArrivingList list = arrivingList(kind, service, rows);
    Result result;
    const qint64 before = heapKiB();
    const std::unique_ptr<QWidget> page = list.make();
    page->resize(960, 700);
    page->show();
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double ms = countedStep([&] { list.ask(page.get()); }, [] { return true; });
        if (ms < 0)
            return {-1, -1};
        if (round == 0)
            result.fillKiB = heapKiB() - before;
        times.push_back(ms);
    }
    result.medianMs = median(times);
    return result;
}

// Rounds of the window made 8 px narrower with rows rows in a list whose
// rows vary in height, counted from the resize to the first paint; the
// longest slice of work the GUI thread does after that paint, until the
// program is quiet, is measured as well.
Result benchWidth(const PagedList &list, int rows, int rounds)
{
    FakeService service;
    PageCounter counter(service, list);
    if (!serve(service, list, counter))
        return {-1, -1};
    Result result;
    std::unique_ptr<QWidget> widget(list.make());
    result.fillKiB = openAndFill(list, widget.get(), counter, rows);
    if (result.fillKiB < 0)
        return {-1, -1};
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        if (!settleQuiet())
            return {-1, -1};
        bool painted = false;
        benchApp()->watchFirstPaint(widget.get());
        const std::function<void()> step = [&] {
            widget->resize(widget->width() - 8, widget->height());
            painted = drive([] { return benchApp()->firstPaintOver(); }, Until::Done);
        };
        QElapsedTimer clock;
        clock.start();
        measuredStep(&step);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // The slices of work left for idle time, timed one by one.
        if (!painted || !settleQuiet(300))
            return {-1, -1};
        result.longestSliceMs = std::max(result.longestSliceMs, benchApp()->longestSliceMs());
        benchApp()->watchFirstPaint(nullptr);
        times.push_back(ms);
    }
    result.medianMs = median(times);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_lists "
                             "cases|chat|convs|square|consult|feedback|units|video|articles|services|"
                             "friends|office|checklist|daylist|articlewidth|serviceswidth|checklistwidth|"
                             "recvfiles|pickerkey|pickerhash|pickerall|pickerpage|dashboard|"
                             "replies|dossier|groupfiles|groupmembers|chatmembers|chatsearch ROWS ROUNDS\n");
        return 2;
    }
    // A blinking cursor (the add-friend dialog's search field) would add a
    // repaint to a step for every half second it lasts.
    QApplication::setCursorFlashTime(0);
    registerMetaTypes();
    QTemporaryDir data;
    FileUpDownLoadDataBase::setDirectory(data.path());
    NetworkOption::setDiskCacheDirectory(data.filePath(QStringLiteral("cache")));
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    stillBusyIndicator();
    // Nothing answers: requests the pages send on their own fail at once.
    const QString refused = QStringLiteral("http://127.0.0.1:9");
    ServerSetting::useBases(refused, refused, refused, refused);
    const QByteArray kind(argv[1]);
    const int rows = QByteArray(argv[2]).toInt();
    const int rounds = std::max(1, QByteArray(argv[3]).toInt());
    const auto groupList = [&] {
        const ListBenchFigures figures =
            benchGroupList(kind, {countedStep, settleQuiet, heapKiB, person, headPicture}, rows, rounds);
        return Result{figures.medianMs, figures.fillKiB};
    };
    const std::map<QByteArray, std::function<Result()>> kinds{
        {"cases",
         [&] {
             return benchCases(rows, rounds);
         }},
        {"chat",
         [&] {
             return benchChat(rows, rounds);
         }},
        {"convs",
         [&] {
             return benchConvs(rows, rounds);
         }},
        {"square",
         [&] {
             return benchPaged(orderSquare(), rows, rounds);
         }},
        {"consult",
         [&] {
             return benchPaged(consultationLibrary(), rows, rounds);
         }},
        {"feedback",
         [&] {
             return benchPaged(feedbackList(), rows, rounds);
         }},
        {"units",
         [&] {
             return benchPaged(advisoryUnits(), rows, rounds);
         }},
        {"video",
         [&] {
             return benchPaged(videoSquare(), rows, rounds);
         }},
        {"articles",
         [&] {
             return benchPaged(lawyerArticles(), rows, rounds);
         }},
        {"services",
         [&] {
             return benchPaged(professionalServices(), rows, rounds);
         }},
        {"friends",
         [&] {
             return benchPaged(otherOffices(), rows, rounds);
         }},
        {"office",
         [&] {
             return benchOwnOffice(rows, rounds);
         }},
        {"checklist",
         [&] {
             return benchPaged(scheduleChecklist(), rows, rounds);
         }},
        {"daylist",
         [&] {
             return benchPaged(dayChecklist(), rows, rounds);
         }},
        {"articlewidth",
         [&] {
             return benchWidth(lawyerArticles(), rows, rounds);
         }},
        {"recvfiles",
         [&] {
             ReceivedFilesBench bench;
             return measure(
                 bench.shown(), rows, rounds, [&] { bench.clear(); }, [&](int count) { bench.fill(count); },
                 [&] { bench.step(); });
         }},
        {"pickerkey",
         [&] {
             const ListBenchFigures figures =
                 benchPicker(kind, {countedStep, settleQuiet, heapKiB, person, headPicture}, rows, rounds);
             return Result{figures.medianMs, figures.fillKiB};
         }},
        {"pickerhash",
         [&] {
             const ListBenchFigures figures =
                 benchPicker(kind, {countedStep, settleQuiet, heapKiB, person, headPicture}, rows, rounds);
             return Result{figures.medianMs, figures.fillKiB};
         }},
        {"pickerall",
         [&] {
             const ListBenchFigures figures =
                 benchPicker(kind, {countedStep, settleQuiet, heapKiB, person, headPicture}, rows, rounds);
             return Result{figures.medianMs, figures.fillKiB};
         }},
        {"pickerpage",
         [&] {
             const ListBenchFigures figures =
                 benchPicker(kind, {countedStep, settleQuiet, heapKiB, person, headPicture}, rows, rounds);
             return Result{figures.medianMs, figures.fillKiB};
         }},
        {"dashboard",
         [&] {
             return benchArriving(kind, rows, rounds);
         }},
        {"replies",
         [&] {
             return benchArriving(kind, rows, rounds);
         }},
        {"dossier",
         [&] {
             return benchArriving(kind, rows, rounds);
         }},
        {"serviceswidth",
         [&] {
             return benchWidth(professionalServices(), rows, rounds);
         }},
        {"checklistwidth",
         [&] {
             return benchWidth(scheduleChecklist(), rows, rounds);
         }},
        {"groupfiles", groupList},
        {"groupmembers", groupList},
        {"chatmembers", groupList},
        {"chatsearch", groupList},
    };
    const auto run = kinds.find(kind);
    if (run == kinds.end())
        return 2;
    const Result result = run->second();
    removePictures();
    std::printf("%.3f %lld %.3f\n", result.medianMs, static_cast<long long>(result.fillKiB),
                result.longestSliceMs);
    return result.medianMs < 0 ? 1 : 0;
}
