/*
 * Turns each schedule request into a form post and each JSON answer into a typed signal. Requests
 * without files go through postForm(); the two that can carry files build their form by hand and
 * give it to uploadFiles(). A ScheduleNet action goes out with the request, and the action id
 * given to handleReply() decides in dispatch() which reader runs and which signal is emitted. No
 * request state is kept here: userData is passed down to the base class with the request.
 */
#include "schedule/net/ScheduleOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "schedule/net/ScheduleReaders.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The plain posts and the two upload forms both use this name, so changing it moves all requests
// of this class together.
const QString kController = QStringLiteral("userAgendaRemindController");

// Leaves the field out when there are no reminders, unlike the receiver and deleted-file lists,
// which are passed on even when empty. With one or more reminders it adds a single field whose
// text covers the whole vector.
void addRemindList(QUrlQuery &form, const QVector<RemindInfo> &reminds)
{
    if (!reminds.isEmpty())
        NetworkOption::addField(form, QStringLiteral("remindList"), remindListText(reminds));
}

} // namespace

ScheduleOption::ScheduleOption(QObject *parent) : NetworkOption(parent) {}

// actId is the method text for the service, action the number by which the reply is read. Both
// must name the same request, or the answer is given to the wrong reader. Mind the order: action
// comes first here but fourth in post().
void ScheduleOption::postForm(ScheduleNet::Action action, const QString &actId, const FormFields &fields,
                              const QString &userData)
{
    post(kController, actId, fields, action, userData);
}

void ScheduleOption::getAgendaRemindById(const QString &allUserId, const QString &id)
{
    // The ScheduleNet:: prefix is needed because inside the class the plain name finds the member
    // function before the enumerator.
    postForm(ScheduleNet::getAgendaRemindById, QStringLiteral("getAgendaRemindById"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("id"), id}});
}

// Passes no userData; the id in the answering signal is read from the reply, not remembered from
// this call.
void ScheduleOption::delAgenda(const QString &allUserId, const QString &id)
{
    postForm(ScheduleNet::delAgenda, QStringLiteral("delAgenda"),
             {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("id"), id}});
}

// Passes the whole entry, not just the changed values, so callers must also fill in what stays the
// same. Only the reminders are skipped when empty. The answer brings a success flag and no entry.
void ScheduleOption::updateAgenda(const QString &id, const QString &content, const QString &lawCaseId,
                                  const QString &allUserId, const QString &startdate, const QString &address,
                                  const QString &type, const QVector<RemindInfo> &reminds,
                                  const TextList &delFileIds, const TextList &receiverIds,
                                  const TextList &filePaths)
{
    // The form starts with the controller and method name that postForm() would otherwise pass to
    // post(); the entry's own fields are added after them.
    QUrlQuery form = dispatcherForm(kController, QStringLiteral("updateAgenda"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("id"), id);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("startdate"), startdate);
    addField(form, QStringLiteral("address"), address);
    addField(form, QStringLiteral("type"), type);
    addRemindList(form, reminds);
    // Changes to the files travel in two ways: ids of files to drop go in this field, while the
    // paths of new files go to uploadFiles().
    addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIds));
    addField(form, QStringLiteral("receiverIdList"), toJsonArrayString(receiverIds));
    // Called even when filePaths is empty, so an update takes the same route with or without
    // files. The form is a local, so every field has to be added before this call.
    uploadFiles(form, ScheduleNet::updateAgenda, filePaths, false);
}

// Builds nearly the same form as updateAgenda(), without the entry id and the deleted-file list
// but with the related file ids. The answering signal carries only success, so a caller that wants
// to show the new entry has to request it.
void ScheduleOption::addUserAgenda(const QString &content, const QString &lawCaseId, const QString &allUserId,
                                   const QString &startdate, const QString &address, const QString &type,
                                   const QVector<RemindInfo> &reminds, const TextList &receiverIds,
                                   const TextList &filePaths, const TextList &relevanceFileIds)
{
    QUrlQuery form = dispatcherForm(kController, QStringLiteral("addUserAgenda"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("lawCaseId"), lawCaseId);
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("startdate"), startdate);
    addField(form, QStringLiteral("address"), address);
    addField(form, QStringLiteral("type"), type);
    addRemindList(form, reminds);
    addField(form, QStringLiteral("receiverIdList"), toJsonArrayString(receiverIds));
    // The service reads the whole list from the first field and each id from
    // the ones after it.
    if (!relevanceFileIds.isEmpty()) {
        // The same key is used on purpose for all of these fields. For the ids 7 and 9 it is added
        // three times: first the array text holding both, then 7, then 9. With no ids the key is
        // not added at all.
        addField(form, QStringLiteral("relevanceFileId"), toJsonArrayString(relevanceFileIds));
        for (const QString &fileId : relevanceFileIds)
            addField(form, QStringLiteral("relevanceFileId"), fileId);
    }
    uploadFiles(form, ScheduleNet::addUserAgenda, filePaths, false);
}

// type is a number here while the other list requests take it as text. QString::number() turns 0
// into "0", so this request always sends digits and cannot leave the type empty.
void ScheduleOption::getAgendaListByAppointData(const QString &allUserId, const QString &keyword,
                                                const QString &appointData, int type, const QString &status,
                                                const QString &userData)
{
    postForm(ScheduleNet::getAgendaListByAppointData, QStringLiteral("getAgendaListByAppointData"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("appointData"), appointData},
              {QStringLiteral("type"), QString::number(type)},
              {QStringLiteral("status"), status}},
             userData);
}

// Page number and size are sent as given, with no range check. The many neighbouring QString
// parameters are in a different order from the fields below, and the compiler does not notice two
// swapped arguments, so check calls against the signature.
void ScheduleOption::getAllAgendaList(const QString &allUserId, const QString &type, const QString &lawCaseId,
                                      const QString &keyword, int pageNum, int pageSize,
                                      const QString &appointData, const QString &showBefore,
                                      const QString &status, const QString &searchType,
                                      const QString &founder, const QString &userData)
{
    postForm(ScheduleNet::getAllAgendaList, QStringLiteral("getAllAgendaList"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("type"), type},
              {QStringLiteral("lawCaseId"), lawCaseId},
              {QStringLiteral("pageNum"), QString::number(pageNum)},
              {QStringLiteral("pageSize"), QString::number(pageSize)},
              {QStringLiteral("appointData"), appointData},
              {QStringLiteral("showBefore"), showBefore},
              {QStringLiteral("status"), status},
              {QStringLiteral("searchType"), searchType},
              {QStringLiteral("founder"), founder}},
             userData);
}

// Offers no userData, so postForm()'s empty default goes with the request. The answer arrives as
// signalListByCoustom.
void ScheduleOption::getAgendaListByCustom(const QString &allUserId, const QString &type,
                                           const QString &keyword, const QString &parameter)
{
    postForm(ScheduleNet::getAgendaListByCustom, QStringLiteral("getAgendaListByCustom"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("type"), type},
              {QStringLiteral("parameter"), parameter}});
}

// The answering signal holds only the days, so a receiver that must know which request they belong
// to needs the userData given here.
void ScheduleOption::getAgendaCalendar(const QString &allUserId, const QString &appointData,
                                       const QString &type, const QString &keyword, const QString &userData)
{
    postForm(ScheduleNet::getAgendaCalendar, QStringLiteral("getAgendaCalendar"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("appointData"), appointData},
              {QStringLiteral("type"), type},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

// The spelling "Shedule" is also the method text sent to the service; renaming the function must
// leave the literal as it is. The reply is read as a bare JSON array.
void ScheduleOption::getWeekShedule(const QString &allUserId, const QString &type, const QString &keyword,
                                    const QString &startDate, const QString &endDate, const QString &userData)
{
    postForm(ScheduleNet::getWeekShedule, QStringLiteral("getWeekShedule"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("startDate"), startDate},
              {QStringLiteral("endDate"), endDate},
              {QStringLiteral("type"), type},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

// The answering signal holds only a bool, so the id goes along twice. For entry 12 and finish 1
// the fields are id=12 and finish=1, and userData is 12 as well.
void ScheduleOption::updateAgendaFinish(const QString &allUserId, const QString &id, int finish)
{
    postForm(ScheduleNet::updateAgendaFinish, QStringLiteral("updateAgendaFinish"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("id"), id},
              {QStringLiteral("finish"), QString::number(finish)}},
             id);
}

// appointData and appointMonth are independent values here: neither is derived from or checked
// against the other, so the caller must keep them consistent.
void ScheduleOption::getEveryDayShedule(const QString &allUserId, const QString &appointData,
                                        const QString &appointMonth, const QString &type,
                                        const QString &keyword, const QString &userData)
{
    postForm(ScheduleNet::getEveryDayShedule, QStringLiteral("getEveryDayShedule"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("appointData"), appointData},
              {QStringLiteral("appointMonth"), appointMonth},
              {QStringLiteral("type"), type},
              {QStringLiteral("keyword"), keyword}},
             userData);
}

// The caller keeps track of the page number. The days come back in the same record type as those
// of getEveryDayShedule(), but inside a reply that also has page counts instead of a "more" flag.
void ScheduleOption::getMoreSchedulePaging(const QString &allUserId, const QString &appointData,
                                           const QString &type, const QString &keyword, int pageNum,
                                           const QString &userData)
{
    postForm(ScheduleNet::getMoreSchedulePaging, QStringLiteral("getMoreSchedulePaging"),
             {{QStringLiteral("allUserId"), allUserId},
              {QStringLiteral("appointData"), appointData},
              {QStringLiteral("type"), type},
              {QStringLiteral("keyword"), keyword},
              {QStringLiteral("pageNum"), QString::number(pageNum)}},
             userData);
}

// userData is unused because receivers fetch it through replyUserData() while the signal emitted
// by dispatch() is running.
void ScheduleOption::handleReply(const QByteArray &body, const int &actionId, const QString & /*userData*/)
{
    // A body that is not JSON still answers its action, with defaults.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Only logs and goes on. Returning here would leave the receiver without its signal, and a
    // widget waiting for the answer would never hear of the failure.
    if (error.error != QJsonParseError::NoError)
        qCDebug(lcNet) << "Json error ::: " << error.errorString();
    // A QJsonDocument holds an object or an array, so at least one of these two is empty; after a
    // parse error both are. Passing both lets each case take the shape its reply uses.
    dispatch(actionId, document.object(), document.array());
}

// Emits one signal for each action it knows, also after a failed call, so receivers must expect
// empty lists and default values. Signals should be connected directly: a queued slot would run
// after the emission, too late for replyUserData().
void ScheduleOption::dispatch(int actionId, const QJsonObject &object, const QJsonArray &array)
{
    using namespace ScheduleNet;
    // An id without a case emits nothing, so a new request needs a case here too. Cases whose
    // enumerator shares its name with a member function need the ScheduleNet:: prefix; the using
    // directive is enough for the rest.
    switch (actionId) {
    case getTrialSchedule:
        emit signalTrialScheduleReply(readTrialScheduleReply(object));
        break;
    case getNormalSchedule:
        emit signalNormalScheduleReply(readTrialScheduleReply(object));
        break;
    case ScheduleNet::getAgendaRemindById: {
        qCDebug(lcNet) << "ScheduleNet::Action::getAgendaRemindById = " << object;
        // A missing "bean" reads as an empty object: an empty detail.
        emit signalAgendaReminByIdReply(
            readScheduleDetailReply(JsonRules::object(object, QStringLiteral("bean"))));
        break;
    }
    case ScheduleNet::delAgenda:
        // The id comes from the reply body, so a receiver cannot count on it when the call failed.
        emit signalDeleteAgendaReply(isResultTrue(object), JsonRules::text(object, QStringLiteral("id")));
        break;
    case ScheduleNet::updateAgenda:
        // This action alone answers with the JSON boolean only.
        emit signalUpdateAgendaReply(JsonRules::flag(object, QStringLiteral("result")));
        break;
    case ScheduleNet::addUserAgenda:
        emit signalAddUserAgendaReply(isResultTrue(object));
        break;
    case ScheduleNet::getAgendaListByAppointData:
        emit signalListByAppointDate(readCalendarScheduleReply(object));
        break;
    case getCourtAgendaListByAppointData:
        emit signalCourtAgendaListByAppointDate(readCalendarScheduleReply(object));
        break;
    case ScheduleNet::getAllAgendaList:
        qCDebug(lcNet) << "getAllAgendaList = " << object;
        emit signalAllAgendaList(readUserAgendaRemindReply(object));
        break;
    case ScheduleNet::getAgendaListByCustom:
        emit signalListByCoustom(readTodayScheduleReply(object));
        break;
    // The braces give days its own scope; without them C++ rejects the jump to later cases past
    // its initialisation.
    case ScheduleNet::getAgendaCalendar: {
        QVector<AgendaCalendarBean> days;
        readAgendaCalendarBeanList(JsonRules::array(object, QStringLiteral("calendarList")), days);
        emit signalAgendaCalendar(days);
        break;
    }
    case getMonthShedule: {
        QVector<MonthShedule> days;
        // This reply is a bare array, so the object is empty here. A body holding an object
        // instead gives an empty list.
        readMonthSheduleList(array, days);
        emit signalGetMonthShedule(days);
        break;
    }
    case ScheduleNet::getWeekShedule: {
        QVector<WeekSchedule> days;
        // Reads the top-level array, as the month view does.
        readWeekScheduleList(array, days);
        emit signalGetWeekShedule(days);
        break;
    }
    case ScheduleNet::updateAgendaFinish:
        emit signalUpdateAgendaFinish(isResultTrue(object));
        break;
    case ScheduleNet::getEveryDayShedule: {
        QVector<EverySchedule> days;
        // Here the days are inside an object, under "list", because the "more" flag travels beside
        // them.
        readEveryScheduleList(JsonRules::array(object, QStringLiteral("list")), days);
        emit signalGetEveryDayShedule(JsonRules::flag(object, QStringLiteral("more")), days);
        break;
    }
    case ScheduleNet::getMoreSchedulePaging:
        emit signalGetMoreSchedulePaging(readMoreEverySchedule(object));
        break;
    default: // not ours
        break;
    }
}
