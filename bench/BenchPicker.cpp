/*
 * Times steps of the people picker, DlgAddPerson, against a fake service running in the same
 * program. benchPicker chooses a scenario by its kind, and each scenario registers its replies
 * with a PickerService, reads the heap, opens the dialog and waits for the rows. It then stores
 * the heap growth in fillKiB, repeats one counted step and returns the median time. Replies must
 * be registered before the dialog asks for them. A start, wait or step that fails ends the run
 * with default-constructed figures.
 */
#include "bench/BenchPicker.h"

#include "FakeService.h"
#include "common/FileWork.h"
#include "common/RowWidgetView.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/WigTeamLawer.h"
#include "network/net/RepliesInFlight.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace {

const QString Users = QStringLiteral("allUserController");
const QString Groups = QStringLiteral("teamOrgGroupController");
constexpr int kPageRows = 20;
// Ten minutes for one waitFor call, not for the whole run.
constexpr int kTimeoutMs = 600000;

// The service for one run: the picker's lists and the people's pictures.
class PickerService final
{
public:
    // Only a reference is kept, so tools must outlive the service.
    explicit PickerService(const ListBenchTools &tools) : m_tools(tools) {}

    bool start() { return startListService(m_service, m_tools); }

    // Lawyer i of count, in letter order as the service sends them.
    QJsonObject lawyer(int i, int count) const
    {
        const QString id = m_tools.person("pk", i);
        // Spreads A to Z evenly over count, for i from 0 to count - 1: with count 100, i = 50
        // gives 1300 / 100 = 13, which is N, and i = 99 gives 25, which is Z. Multiplying before
        // dividing keeps the integer division from turning each letter into A.
        const QString letter(QChar('A' + i * 26 / count));
        return {{"allUserId", id},
                {"realname", QStringLiteral("%1律师%2").arg(letter).arg(i)},
                {"letter", letter},
                {"headUrl", listPictureUrl(m_service, id)},
                {"officename", QStringLiteral("杭州正衡律师事务所")},
                {"memberAccount", QStringLiteral("im_%1").arg(id)}};
    }

    void answer(const QString &controller, const QString &action, const QJsonValue &body)
    {
        // The body is turned into bytes once, when it is registered, so the cost of building a
        // large list stays out of the measured steps. A value that is neither array nor object
        // becomes an empty object.
        const QByteArray bytes = body.isArray()
                                     ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
        m_service.onAction(controller, action, FakeService::Reply::json(bytes));
    }

    // For replies that depend on the request, such as the page number in onePage.
    void answer(const QString &controller, const QString &action, FakeService::Handler handler)
    {
        m_service.onAction(controller, action, std::move(handler));
    }

    // The scenarios compare this count with an earlier one to learn that the dialog has sent a new
    // request.
    int asked(const QString &controller, const QString &action) const
    {
        return m_service.requestsFor(controller, action).size();
    }

private:
    const ListBenchTools &m_tools;
    FakeService m_service;
};

// Runs the program until done holds and every reply is in (outside the
// counted steps).
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(kTimeoutMs);
    // Both halves are needed: done often turns true as soon as a request is recorded, while its
    // reply is still on the way.
    while (!(done() && RepliesInFlight::count() == 0)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // A short pause of 0.2 ms between turns, so that waiting does not keep a CPU fully busy.
        QThread::usleep(200);
    }
    return true;
}

// Takes a copy, so the caller's order stays as it was. An even number of values gives the upper of
// the two middle ones, index 2 of 4. There must be at least one value, as at() throws on an empty
// vector.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Two large files hashed over and over on the file threads, as a user's two
// uploads are checked, on the CPUs the bench pins the program to.
class FilesHashing final
{
public:
    static constexpr qint64 kFileBytes = 1536LL * 1024 * 1024;

    bool start()
    {
        for (const char *name : {"one.bin", "two.bin"}) {
            // Sparse: made at once, and no disk taken.
            QFile file(m_dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly) || !file.resize(kFileBytes))
                return false;
            hash(file.fileName());
        }
        return true;
    }

private:
    // The callback starts the next pass over the same file, so each file has one hash running at a
    // time and the load does not end by itself.
    void hash(const QString &path)
    {
        FileWork::md5(&m_receiver, path, [this, path](const QByteArray &) { hash(path); });
    }

    // Members go in reverse order, so the receiver is destroyed before the directory with the
    // files is removed.
    QTemporaryDir m_dir;
    QObject m_receiver;
};

ListBenchFigures keyTyped(const ListBenchTools &tools, int rows, int rounds, bool whileHashing)
{
    PickerService service(tools);
    if (!service.start())
        return {};
    QJsonArray office;
    QJsonArray letters;
    for (int i = 0; i < rows; ++i) {
        const QJsonObject lawyer = service.lawyer(i, rows);
        if (letters.isEmpty() || letters.last() != lawyer.value("letter"))
            letters.append(lawyer.value("letter"));
        office.append(lawyer);
    }
    service.answer(Users, QStringLiteral("getLocalOfficeLawyerList"),
                   QJsonObject{{"lawyerList", office}, {"letterList", letters}});
    ListBenchFigures figures;
    // Read after the reply is built, so that the growth shows the dialog and its rows rather than
    // the test data.
    const qint64 before = tools.heapKiB();
    DlgAddPerson dialog(nullptr);
    dialog.show();
    dialog.findChild<QAbstractButton *>(QStringLiteral("toolButton_lawOffice"))->click();
    const auto asked = [&service] {
        return service.asked(Users, QStringLiteral("getLocalOfficeLawyerList"));
    };
    if (!waitFor([&] { return asked() > 0; }) || !tools.settleQuiet(100))
        return {};
    figures.fillKiB = tools.heapKiB() - before;
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_serch"));
    // Started after fillKiB is taken, so hashing does not count in the memory figure. Declared
    // after the dialog, it is also destroyed before it.
    FilesHashing hashing;
    if (whileHashing && !hashing.start())
        return {};
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // A count of requests, not the heap reading of the same name outside the loop. The step is
        // done once typing has caused one more request. The field is not cleared here between
        // rounds.
        const int before = asked();
        const double ms = tools.countedStep(
            [field] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(field, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(field, &release);
            },
            [&] { return asked() > before; });
        if (ms < 0)
            return {};
        times.push_back(ms);
    }
    figures.medianMs = median(times);
    return figures;
}

ListBenchFigures checkAll(const ListBenchTools &tools, int rows, int rounds)
{
    PickerService service(tools);
    if (!service.start())
        return {};
    QJsonArray members;
    for (int i = 0; i < rows; ++i) {
        const QJsonObject lawyer = service.lawyer(i, rows);
        // The same lawyers in the shape of a team's member list: realname goes under name, and the
        // letter is left out.
        members.append(QJsonObject{{"allUserId", lawyer.value("allUserId")},
                                   {"name", lawyer.value("realname")},
                                   {"headUrl", lawyer.value("headUrl")},
                                   {"officename", lawyer.value("officename")},
                                   {"memberAccount", lawyer.value("memberAccount")}});
    }
    service.answer(Groups, QStringLiteral("getTeamGroupList"),
                   QJsonArray{QJsonObject{{"teamId", "t1"}, {"name", "诉讼一组"}, {"memberList", members}}});
    ListBenchFigures figures;
    const qint64 before = tools.heapKiB();
    DlgAddPerson dialog(nullptr);
    dialog.show();
    dialog.setSelectedPersons({}, QString());
    if (!waitFor([&] { return !dialog.teamSections().isEmpty(); }))
        return {};
    WigTeamLawer *team = dialog.teamSections().first();
    // Unfolded before the heap is read again, so that fillKiB includes what unfolding creates.
    team->setUnfolded(true);
    if (!tools.settleQuiet(100))
        return {};
    figures.fillKiB = tools.heapKiB() - before;
    auto *box = team->findChild<QCheckBox *>(QStringLiteral("checkBox_all"));
    std::vector<double> times;
    // The box has to start unticked. Each round ends unticked again, so the next one starts from
    // the same state, and its time is the sum of both clicks.
    for (int round = 0; round < rounds; ++round) {
        // Ticked, then unticked: each a step of its own, painted.
        const double ticked =
            tools.countedStep([box] { box->click(); }, [box] { return box->checkState() == Qt::Checked; });
        const double unticked =
            tools.countedStep([box] { box->click(); }, [box] { return box->checkState() == Qt::Unchecked; });
        if (ticked < 0 || unticked < 0)
            return {};
        times.push_back(ticked + unticked);
    }
    figures.medianMs = median(times);
    return figures;
}

ListBenchFigures onePage(const ListBenchTools &tools, int rows, int rounds)
{
    PickerService service(tools);
    if (!service.start())
        return {};
    const PickerService *lawyers = &service;
    service.answer(Users, QStringLiteral("getOtherLawyerList"),
                   [lawyers](const FakeService::Request &request) {
                       const int page = request.field(QStringLiteral("pageNum")).toInt();
                       QJsonArray list;
                       // Page 3 holds lawyers 60 to 79. The fixed count of 1 << 20 keeps a
                       // lawyer's letter the same whatever ROWS is.
                       for (int i = page * kPageRows; i < (page + 1) * kPageRows; ++i)
                           list.append(lawyers->lawyer(i, 1 << 20));
                       // The totals are far beyond the usual run, so the dialog is not told that
                       // the list has ended.
                       const QJsonObject body{
                           {"pageNum", page}, {"totalPage", 1 << 16}, {"totleNum", 1 << 20}, {"list", list}};
                       return FakeService::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
                   });
    const auto asked = [&service] {
        return service.asked(Users, QStringLiteral("getOtherLawyerList"));
    };
    ListBenchFigures figures;
    const qint64 before = tools.heapKiB();
    DlgAddPerson dialog(nullptr);
    dialog.show();
    dialog.findChild<QAbstractButton *>(QStringLiteral("toolButton_otherOffice"))->click();
    QScrollBar *bar = dialog.personList()->verticalScrollBar();
    // The count is read before scrolling, since the scroll itself may send the request; read
    // afterwards, it could already include it and the wait would not end. Setting a scroll bar to
    // the value it already has emits no signal, so earlier rows must be placed and the maximum
    // moved first.
    const auto nextPage = [&] {
        const int pages = asked();
        bar->setValue(bar->maximum());
        return pages;
    };
    if (!waitFor([&] { return asked() > 0; }))
        return {};
    // Whole pages are loaded, so the list may end up to a page above rows: 50 wanted means 60
    // held.
    while (dialog.personList()->rowCount() < rows) {
        const int pages = nextPage();
        // The rows placed, so that the end is the end of what came.
        if (!waitFor([&] { return asked() > pages; }) || !tools.settleQuiet(0))
            return {};
    }
    if (!tools.settleQuiet(100))
        return {};
    figures.fillKiB = tools.heapKiB() - before;
    std::vector<double> times;
    // The pages stay in the list, so each round starts with one page more than the last.
    for (int round = 0; round < rounds; ++round) {
        int pages = 0;
        const double ms = tools.countedStep([&] { pages = nextPage(); }, [&] { return asked() > pages; });
        if (ms < 0)
            return {};
        times.push_back(ms);
    }
    figures.medianMs = median(times);
    return figures;
}

} // namespace

// rounds must be at least 1, because the median needs a value. An unknown kind returns the same
// default figures as a failed run.
ListBenchFigures benchPicker(const QByteArray &kind, const ListBenchTools &tools, int rows, int rounds)
{
    if (kind == "pickerkey" || kind == "pickerhash")
        return keyTyped(tools, rows, rounds, kind == "pickerhash");
    if (kind == "pickerall")
        return checkAll(tools, rows, rounds);
    if (kind == "pickerpage")
        return onePage(tools, rows, rounds);
    return {};
}
