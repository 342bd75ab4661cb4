// bench_lists KIND ROWS ROUNDS: how long one growth step of a long list
// takes, up to its repaint, with ROWS rows shown before. KIND is
//   cases   one page of 20 cases appended to the case list,
//   chat    one text message appended to the chat pane,
//   convs   one conversation updated and moved to the top of the
//           conversation list;
// prints the median milliseconds of ROUNDS steps, then the heap growth in KiB
// of filling the list with ROWS rows. The step runs in benchStep, so that
// `valgrind --tool=callgrind --toggle-collect=benchStep` counts its
// instructions alone.
#include "app/MetaTypes.h"
#include "case/WigCaseList.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigChatWidget.h"
#include "network/net/ServerSetting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>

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
        benchStep(&timed);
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
    QListView view;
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_lists cases|chat|convs ROWS ROUNDS\n");
        return 2;
    }
    registerMetaTypes();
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
    else
        return 2;
    std::printf("%.3f %lld\n", result.medianMs, static_cast<long long>(result.fillKiB));
    return 0;
}
