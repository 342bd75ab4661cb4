/*
 * Drives the client's agenda requests against a running development service and checks what comes
 * back through signals. A test sends a request on an option object, waits on a QSignalSpy for the
 * matching signal and unpacks the reply from the signal's arguments. The expected values rest on
 * seeded entries, such as u1001's ag1001, whose dates are compared as offsets from the current
 * day. The test functions share one clients object, which is started before a function runs,
 * stopped after the last one, and also supplies paths for upload files.
 */
#include "home/net/MessageOption.h"
#include "network/net/NetworkOption.h"
#include "schedule/net/ScheduleOption.h"
#include "tests/devservice/DevServiceClients.h"

#include <QDate>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// The development service's schedule controller, driven through the real
// schedule API as the application uses it.
class tst_ScheduleRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void dashboardTabsGroupByDay();
    void todayListsTheSeededEntriesWithDetail();
    void addAndUpdateKeepFilesRemindersAndReceivers();
    void calendarCoversSixWeeksWithMarks();
    void weekAndListQueriesCountAndPage();
    void onlyCreatorsChangeAndReceiversFinish();

private:
    template <class Signal> QList<QVariant> waitFor(ScheduleOption &option, Signal signal);
    QString writeFile(const QString &name, const QByteArray &content);
    ScheduleNet::ScheduleDetailReply detail(const QString &userId, const QString &id);

    DevServiceClients m_clients;
    // Fixed when the test object is built, in the yyyy-MM-dd form in which the service's dates are
    // compared as plain strings.
    const QString m_today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
};

void tst_ScheduleRoutes::init()
{
    // Qt Test calls init before every test function and skips the function when init fails, so a
    // service that does not start is reported with its own error text.
    QVERIFY2(m_clients.startForFunction(), qPrintable(m_clients.errorString()));
}

void tst_ScheduleRoutes::cleanupTestCase()
{
    // Runs once after the last test function, also when some of them have failed, so the service
    // does not outlive the run.
    m_clients.stop();
}

void tst_ScheduleRoutes::dashboardTabsGroupByDay()
{
    const auto dayText = [](int offset) {
        return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    };
    // Fetches one dashboard tab for u1001. The spy is attached before the request goes out, so the
    // reply cannot be missed, and a timeout gives an empty list. As used below, status 4 is
    // everything, 3 finished, 2 expired and 1 pending.
    const auto tab = [](int status) {
        MessageOption option(nullptr);
        QSignalSpy spy(&option, &MessageOption::signalGetAgendaIndex);
        option.getAgendaIndex(QStringLiteral("u1001"), status);
        spy.wait(DevServiceProcess::timeoutMs);
        return spy.isEmpty() ? QVector<MessageNet::HomePageScheduleList>()
                             : spy.first().first().value<QVector<MessageNet::HomePageScheduleList>>();
    };
    const auto dates = [](const QVector<MessageNet::HomePageScheduleList> &days) {
        QStringList list;
        for (const MessageNet::HomePageScheduleList &day : days)
            list << day.date;
        return list;
    };
    const QVector<MessageNet::HomePageScheduleList> all = tab(4);
    // Days come oldest first and a day without entries has no group. The extra parentheses keep
    // the commas of the braced list from being read as further macro arguments.
    QCOMPARE(dates(all), (QStringList{dayText(-8), dayText(-3), dayText(-1), dayText(0), dayText(2)}));
    int entries = 0;
    for (const MessageNet::HomePageScheduleList &day : all) {
        QCOMPARE(day.total, day.agendaList.size());
        entries += day.total;
    }
    // Six entries over five groups means that one day holds two of them, so grouping has really
    // taken place.
    QCOMPARE(entries, 6);
    // Index 3 is today, because the groups checked above stand for the offsets -8, -3, -1, 0 and
    // 2.
    const MessageNet::HomePageAgendaInfo first = all.at(3).agendaList.first();
    QCOMPARE(first.id, QStringLiteral("ag1001"));
    QCOMPARE(first.startdate, dayText(0) + QStringLiteral(" 09:30"));
    QCOMPARE(first.remindNum, 2);
    QCOMPARE(first.remindList.size(), 2);

    const QVector<MessageNet::HomePageScheduleList> done = tab(3);
    // Yesterday's entry is the finished one, which is why yesterday is also absent from the
    // expired tab below although it lies in the past.
    QCOMPARE(dates(done), QStringList{dayText(-1)});
    QCOMPARE(done.first().agendaList.first().finish, 1);
    // Expired: latest day first, nothing ahead of now; pending: nothing behind.
    const QStringList expired = dates(tab(2));
    // Just the last two dates are fixed. Today may stand before them, depending on the time of the
    // run: ag1001 starts at 09:30, so it is pending at 08:00 and expired at 10:00.
    QVERIFY(expired.mid(expired.size() - 2) == (QStringList{dayText(-3), dayText(-8)}));
    QVERIFY(!expired.contains(dayText(-1)) && !expired.contains(dayText(2)));
    const QStringList pending = dates(tab(1));
    // For the same reason today may or may not come first here, so the check is on the end of the
    // list.
    QVERIFY(pending.endsWith(dayText(2)));
    QVERIFY(!pending.contains(dayText(-3)));
}

// Returns the arguments of the first emission, or an empty list on timeout. The spy is attached
// after the caller has sent its request, which works because the reply is delivered later by the
// event loop. Call it straight after the request, with nothing in between that runs the loop.
// Callers read the result with value(0), which gives an invalid QVariant on an empty list where
// at(0) would assert.
template <class Signal> QList<QVariant> tst_ScheduleRoutes::waitFor(ScheduleOption &option, Signal signal)
{
    QSignalSpy spy(&option, signal);
    if (spy.isEmpty() && !spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.takeFirst();
}

QString tst_ScheduleRoutes::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_clients.filePath(name);
    QFile file(path);
    // The QFile destructor closes the file on return, so the bytes are flushed before the caller
    // hands the path to an upload.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// Asks for one entry as the given user. Each call has its own option and spy, so first() is the
// reply to this request and calls cannot mix. Without a reply in time the result is a default one
// with an empty id.
ScheduleNet::ScheduleDetailReply tst_ScheduleRoutes::detail(const QString &userId, const QString &id)
{
    ScheduleOption option(nullptr);
    QSignalSpy spy(&option, &ScheduleOption::signalAgendaReminByIdReply);
    option.getAgendaRemindById(userId, id);
    if (!spy.wait(DevServiceProcess::timeoutMs))
        return {};
    return spy.first().first().value<ScheduleNet::ScheduleDetailReply>();
}

void tst_ScheduleRoutes::todayListsTheSeededEntriesWithDetail()
{
    ScheduleOption option(nullptr);
    QSignalSpy days(&option, &ScheduleOption::signalGetEveryDayShedule);
    // The seeded day is asked for by u1001, who created ag1001; the same day is then asked for
    // again by its receiver, u1002.
    option.getEveryDayShedule(QStringLiteral("u1001"), m_today, QString(), QStringLiteral("0"), QString());
    QVERIFY(days.wait(DevServiceProcess::timeoutMs));
    QVERIFY(days.first().at(0).toBool()); // earlier days have entries
    const auto list = days.first().at(1).value<QVector<ScheduleNet::EverySchedule>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().date, m_today);
    QStringList ids;
    for (const ScheduleNet::AgendaItem &item : list.first().agendaList)
        ids.append(item.id);
    // The comparison covers the order as well as the ids, so first() and last() below are known to
    // be ag1001 and ag1002.
    QCOMPARE(ids, (QStringList{"ag1001", "ag1002"}));
    const ScheduleNet::AgendaItem shared = list.first().agendaList.first();
    QCOMPARE(shared.allUserId, QStringLiteral("u1001"));
    // The creator gets authority 1 on the shared entry; the receiver gets 0 for the first entry of
    // the same day further down.
    QCOMPARE(shared.authority, 1);
    QCOMPARE(shared.isShare, QStringLiteral("1"));
    QCOMPARE(shared.username, QStringLiteral("张明远"));
    QCOMPARE(list.first().agendaList.last().type, 1402);

    // The receiver sees the shared entry among the day's own entries.
    days.clear();
    // The spy was emptied just before, so first() below is this reply and not the one sent to
    // u1001.
    option.getEveryDayShedule(QStringLiteral("u1002"), m_today, QString(), QString(), QString());
    QVERIFY(days.wait(DevServiceProcess::timeoutMs));
    const auto received = days.first().at(1).value<QVector<ScheduleNet::EverySchedule>>();
    QCOMPARE(received.first().agendaList.size(), 2);
    QCOMPARE(received.first().agendaList.first().authority, 0);

    const ScheduleNet::ScheduleDetailReply bean = detail(QStringLiteral("u1001"), QStringLiteral("ag1001"));
    QCOMPARE(bean.id, QStringLiteral("ag1001"));
    QCOMPARE(bean.type, 1401);
    QCOMPARE(bean.receiverList.size(), 1);
    QCOMPARE(bean.receiverList.first().realname, QStringLiteral("李思涵"));
    // The picture address comes back absolute, under the service's own base address, so it can be
    // fetched as it is.
    QVERIFY(bean.receiverList.first().headUrl.startsWith(m_clients.service().baseUrl()));
    QCOMPARE(bean.remindList.size(), 2);
    QCOMPARE(bean.remindList.first().remindtype, 206);
    QCOMPARE(bean.remindList.first().agendaId, QStringLiteral("ag1001"));
    QCOMPARE(bean.allFileList.size(), 1);
    // Fetching the address shows that it leads to the file's content and is not merely filled in.
    QVERIFY(m_clients.service().get(bean.allFileList.first().url).startsWith("1. "));
    // Another lawyer's entry is not shown to the user.
    QVERIFY(detail(QStringLiteral("u1001"), QStringLiteral("ag1009")).id.isEmpty());
}

void tst_ScheduleRoutes::addAndUpdateKeepFilesRemindersAndReceivers()
{
    const QString first = writeFile(QStringLiteral("起诉状.txt"), "complaint");
    const QString second = writeFile(QStringLiteral("证据目录.txt"), "evidence list");
    // Ten days ahead is clear of u1001's seeded days, which end at offset 2, and the listing for
    // this day below must hold the new entry alone.
    const QString day = QDate::currentDate().addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
    RemindInfo remind;
    remind.remindtype = 202;
    remind.reminddate = day + QStringLiteral(" 08:00");
    remind.remindtypename = QStringLiteral("邮件提醒");
    ScheduleOption option(nullptr);
    QSignalSpy added(&option, &ScheduleOption::signalAddUserAgendaReply);
    // The last two lists differ in kind: the first holds local paths to upload, the second ids of
    // files that the service already has. The ampersand in the text has to survive the trip to the
    // service and back.
    option.addUserAgenda(QStringLiteral("提交起诉材料 & 缴费"), QString(), QStringLiteral("u1001"),
                         day + QStringLiteral(" 09:00"), QStringLiteral("立案大厅"), QStringLiteral("1401"),
                         {remind}, QStringList{"u1003"}, {first}, QStringList{"af1001"});
    QVERIFY(added.wait(DevServiceProcess::timeoutMs));
    QVERIFY(added.first().first().toBool());

    QSignalSpy listed(&option, &ScheduleOption::signalListByAppointDate);
    // The id of the new entry is taken from a listing, not from the add reply. Asking as u1003
    // also proves that the receiver got the entry.
    option.getAgendaListByAppointData(QStringLiteral("u1003"), QString(), day, 0, QString());
    QVERIFY(listed.wait(DevServiceProcess::timeoutMs));
    const auto reply = listed.first().first().value<ScheduleNet::CalendarScheduleReply>();
    QCOMPARE(reply.agendaList.size(), 1);
    QVERIFY(reply.dataList.contains(day));
    const QString id = reply.agendaList.first().id;
    QCOMPARE(reply.agendaList.first().content, QStringLiteral("提交起诉材料 & 缴费"));

    ScheduleNet::ScheduleDetailReply bean = detail(QStringLiteral("u1001"), id);
    QCOMPARE(bean.remindList.size(), 1);
    QCOMPARE(bean.remindList.first().remindtype, 202);
    QCOMPARE(bean.remindList.first().reminddate, day + QStringLiteral(" 08:00"));
    QCOMPARE(bean.receiverList.first().allUserId, QStringLiteral("u1003"));
    QCOMPARE(bean.allFileList.size(), 2); // the related seeded file and the upload
    QString uploadedId;
    for (const Network::AllFileModel &file : bean.allFileList) {
        // The upload is found by name because its id is assigned by the service. That id is needed
        // later to drop the file, and the check after the loop catches the case where no name
        // matched.
        if (file.name == QStringLiteral("起诉状.txt")) {
            uploadedId = file.allFileId;
            QCOMPARE(m_clients.service().get(file.url), QByteArray("complaint"));
        }
    }
    QVERIFY(!uploadedId.isEmpty());

    // Change: drop the upload, add another file, no reminders, no receivers.
    QSignalSpy updated(&option, &ScheduleOption::signalUpdateAgendaReply);
    // Here the second list holds ids of files to drop and the fourth local paths to upload. The
    // empty lists clear the reminders and the receivers, so an update replaces these and does not
    // merge them. The seeded file af1001 is not mentioned and therefore stays.
    option.updateAgenda(id, QStringLiteral("提交起诉材料"), QString(), QStringLiteral("u1001"),
                        day + QStringLiteral(" 10:00"), QStringLiteral("立案大厅"), QStringLiteral("1402"),
                        {}, QStringList{uploadedId}, {}, {second});
    QVERIFY(updated.wait(DevServiceProcess::timeoutMs));
    QVERIFY(updated.first().first().toBool());
    // Read again from the service, since the bean fetched earlier still holds the state before the
    // change.
    bean = detail(QStringLiteral("u1001"), id);
    QCOMPARE(bean.content, QStringLiteral("提交起诉材料"));
    QCOMPARE(bean.startdate, day + QStringLiteral(" 10:00"));
    QCOMPARE(bean.type, 1402);
    QVERIFY(bean.remindList.isEmpty());
    QVERIFY(bean.receiverList.isEmpty());
    QStringList names;
    for (const Network::AllFileModel &file : bean.allFileList)
        names.append(file.name);
    // The kept file comes first and the new upload last, which is what lets last() on the next
    // line pick the upload.
    QCOMPARE(names, (QStringList{"证据清单.txt", "证据目录.txt"}));
    QCOMPARE(m_clients.service().get(bean.allFileList.last().url), QByteArray("evidence list"));
}

void tst_ScheduleRoutes::calendarCoversSixWeeksWithMarks()
{
    ScheduleOption option(nullptr);
    // A fixed month is used because the lunar names and holiday marks checked below belong to
    // particular dates.
    option.getAgendaCalendar(QStringLiteral("u1001"), QStringLiteral("2026-02-10"), QStringLiteral("0"),
                             QString());
    const auto february = waitFor(option, &ScheduleOption::signalAgendaCalendar)
                              .value(0)
                              .value<QVector<ScheduleNet::AgendaCalendarBean>>();
    // Six weeks of seven days. 1 February 2026 is itself a Sunday, so no January days lead the
    // grid, and 41 days later it ends on 14 March.
    QCOMPARE(february.size(), 42);
    QCOMPARE(february.first().date, QStringLiteral("2026-02-01")); // a Sunday
    QCOMPARE(february.last().date, QStringLiteral("2026-03-14"));
    int inMonth = 0;
    for (const ScheduleNet::AgendaCalendarBean &cell : february) {
        // The flag must agree with the date in both directions: set for the 28 February cells and
        // clear for the 14 March cells that fill the grid.
        QCOMPARE(cell.thisMonth, cell.date.startsWith(QLatin1String("2026-02")));
        inMonth += cell.thisMonth ? 1 : 0;
        QVERIFY(!cell.lunarCalendar.isEmpty());
    }
    QCOMPARE(inMonth, 28);
    // Finds a cell by its date; a date outside the grid gives a default cell with empty texts.
    const auto cellOf = [](const QVector<ScheduleNet::AgendaCalendarBean> &cells, const QString &date) {
        for (const ScheduleNet::AgendaCalendarBean &cell : cells) {
            if (cell.date == date)
                return cell;
        }
        return ScheduleNet::AgendaCalendarBean();
    };
    // The first day of a lunar month shows the name of the month, and the day after it shows the
    // name of the day.
    QCOMPARE(cellOf(february, "2026-02-17").lunarCalendar, QStringLiteral("正月")); // the Spring Festival
    QCOMPARE(cellOf(february, "2026-02-18").lunarCalendar, QStringLiteral("初二"));
    // The holiday field is a string with three outcomes here: 1 on the festival, 2 on Saturday the
    // 14th, and empty on Wednesday the 11th.
    QCOMPARE(cellOf(february, "2026-02-17").holiday, QStringLiteral("1"));
    QCOMPARE(cellOf(february, "2026-02-14").holiday, QStringLiteral("2"));
    QCOMPARE(cellOf(february, "2026-02-11").day, QStringLiteral("11"));
    QVERIFY(cellOf(february, "2026-02-11").holiday.isEmpty());

    // This month: today has a general entry and a court hearing.
    option.getAgendaCalendar(QStringLiteral("u1001"), m_today, QStringLiteral("0"), QString());
    const auto now = waitFor(option, &ScheduleOption::signalAgendaCalendar)
                         .value(0)
                         .value<QVector<ScheduleNet::AgendaCalendarBean>>();
    QVERIFY(cellOf(now, m_today).agenda);
    // Style 3 stands for both kinds of entry on one day. The query below is limited to type 1402,
    // which leaves the hearing alone and brings the mark down to 2.
    QCOMPARE(cellOf(now, m_today).style, 3);
    option.getAgendaCalendar(QStringLiteral("u1001"), m_today, QStringLiteral("1402"), QString());
    const auto courts = waitFor(option, &ScheduleOption::signalAgendaCalendar)
                            .value(0)
                            .value<QVector<ScheduleNet::AgendaCalendarBean>>();
    QCOMPARE(cellOf(courts, m_today).style, 2);
}

void tst_ScheduleRoutes::weekAndListQueriesCountAndPage()
{
    ScheduleOption option(nullptr);
    const QDate today = QDate::currentDate();
    // Both ends of the range count, so today to today plus 6 gives seven rows, and a day without
    // entries would still have its row.
    option.getWeekShedule(QStringLiteral("u1001"), QStringLiteral("0"), QString(), m_today,
                          today.addDays(6).toString(QStringLiteral("yyyy-MM-dd")));
    const auto week = waitFor(option, &ScheduleOption::signalGetWeekShedule)
                          .value(0)
                          .value<QVector<ScheduleNet::WeekSchedule>>();
    QCOMPARE(week.size(), 7);
    QCOMPARE(week.first().date, m_today);
    // Today's two entries are counted apart by kind, one in each number, and are not added up.
    QCOMPARE(week.first().scheduleNum, 1);
    QCOMPARE(week.first().agendaNum, 1);
    QVERIFY(week.first().week.startsWith(QStringLiteral("星期")));
    // Index 2 is the day after tomorrow, the same seeded day that ends the pending tab.
    QCOMPARE(week.at(2).agendaNum, 1);

    // Earlier days, a page at a time, oldest first within the page.
    option.getMoreSchedulePaging(QStringLiteral("u1001"), m_today, QString(), QString(), 1);
    const auto earlier = waitFor(option, &ScheduleOption::signalGetMoreSchedulePaging)
                             .value(0)
                             .value<ScheduleNet::MoreEverySchedule>();
    QCOMPARE(earlier.pageNum, 1);
    QCOMPARE(earlier.totalPage, 1);
    QStringList dates;
    for (const ScheduleNet::EverySchedule &day : earlier.list)
        dates.append(day.date);
    const auto dayText = [&today](int offset) {
        return today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    };
    // The given day itself is left out: today has entries but does not appear among the earlier
    // days.
    QCOMPARE(dates, (QStringList{dayText(-8), dayText(-3), dayText(-1)}));

    // The checklist: open entries from today on; page 0 gets page 1.
    option.getAllAgendaList(QStringLiteral("u1001"), QString(), QString(), QString(), 0, 2, m_today,
                            QStringLiteral("0"), QStringLiteral("4"), QString(), QString());
    const auto page = waitFor(option, &ScheduleOption::signalAllAgendaList)
                          .value(0)
                          .value<ScheduleNet::UserAgendaRemindReply>();
    QCOMPARE(page.pageNum, 1);
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.first().id, QStringLiteral("ag1001"));
    QVERIFY(page.total >= 3);
    // Rounds up for a page size of 2: a total of 3 gives (3 + 1) / 2 = 2 pages, and a total of 4
    // gives 5 / 2 = 2 as well.
    QCOMPARE(page.totalPage, (page.total + 1) / 2);
    for (const ScheduleNet::AgendaItem &item : page.list)
        QCOMPARE(item.finish, 0);

    // The text filter finds the hearing and leaves out ag1001, today's other entry.
    option.getAgendaListByCustom(QStringLiteral("u1001"), QString(), QStringLiteral("开庭"), m_today);
    const auto custom = waitFor(option, &ScheduleOption::signalListByCoustom)
                            .value(0)
                            .value<ScheduleNet::TodayScheduleReply>();
    QCOMPARE(custom.todayString, m_today);
    QCOMPARE(custom.totleNum, 1);
    QCOMPARE(custom.agendaList.first().id, QStringLiteral("ag1002"));
}

void tst_ScheduleRoutes::onlyCreatorsChangeAndReceiversFinish()
{
    ScheduleOption option(nullptr);
    // The receiver may not delete the creator's entry; it stays.
    option.delAgenda(QStringLiteral("u1002"), QStringLiteral("ag1001"));
    QList<QVariant> deleted = waitFor(option, &ScheduleOption::signalDeleteAgendaReply);
    QCOMPARE(deleted.value(0).toBool(), false);
    // The reply names the entry even when deletion is refused. This also shows that a reply
    // arrived, since after a timeout the value would be empty.
    QCOMPARE(deleted.value(1).toString(), QStringLiteral("ag1001"));
    QCOMPARE(detail(QStringLiteral("u1001"), QStringLiteral("ag1001")).id, QStringLiteral("ag1001"));

    // Being a receiver gives u1002 no right to edit either, so the change is refused like the
    // deletion.
    option.updateAgenda(QStringLiteral("ag1001"), QStringLiteral("改"), QString(), QStringLiteral("u1002"),
                        m_today, QString(), QStringLiteral("1401"), {}, {}, {}, {});
    QCOMPARE(waitFor(option, &ScheduleOption::signalUpdateAgendaReply).value(0).toBool(), false);

    // The receiver finishes it; a stranger may not.
    option.updateAgendaFinish(QStringLiteral("u1003"), QStringLiteral("ag1001"), 1);
    QCOMPARE(waitFor(option, &ScheduleOption::signalUpdateAgendaFinish).value(0).toBool(), false);
    option.updateAgendaFinish(QStringLiteral("u1002"), QStringLiteral("ag1001"), 1);
    QCOMPARE(waitFor(option, &ScheduleOption::signalUpdateAgendaFinish).value(0).toBool(), true);
    // The same filters as the checklist query in weekAndListQueriesCountAndPage, where ag1001 came
    // first. Now that it is finished it must be gone from the open entries, for the creator too.
    option.getAllAgendaList(QStringLiteral("u1001"), QString(), QString(), QString(), 1, 15, m_today,
                            QStringLiteral("0"), QStringLiteral("4"), QString(), QString());
    const auto open = waitFor(option, &ScheduleOption::signalAllAgendaList)
                          .value(0)
                          .value<ScheduleNet::UserAgendaRemindReply>();
    for (const ScheduleNet::AgendaItem &item : open.list)
        QVERIFY(item.id != QLatin1String("ag1001"));

    // Deletion comes last because the steps before it need the entry to exist. The creator may
    // delete it although someone else has finished it.
    option.delAgenda(QStringLiteral("u1001"), QStringLiteral("ag1001"));
    deleted = waitFor(option, &ScheduleOption::signalDeleteAgendaReply);
    QCOMPARE(deleted.value(0).toBool(), true);
    QVERIFY(detail(QStringLiteral("u1001"), QStringLiteral("ag1001")).id.isEmpty());
}

// Supplies main(). The moc file has to be included below because a class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(tst_ScheduleRoutes)
#include "tst_ScheduleRoutes.moc"
