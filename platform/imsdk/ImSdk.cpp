/*
 * Answers the TIM C functions from the engine's ImSdkWorld. A request function copies its C
 * arguments, checks any JSON it relies on, and gives Engine::request a job together with the state
 * that job needs. The job reads the signed-in account when it runs, queries or changes the world,
 * and returns an Outcome: a code and JSON for the caller, with pushes for other listeners in
 * before and after. File-system work stays out of the job: sending does it in a separate
 * preparation step, downloading in fileWork. The callback setters change the engine's Callbacks,
 * which jobs are handed to build their pushes from.
 */
#include "platform/imsdk/ImSdk.h"

#include "platform/imsdk/ImSdkEngine.h"
#include "platform/imsdk/ImSdkJson.h"
#include "platform/imsdk/ImSdkPushes.h"
#include "platform/imsdk/ImSdkStoredFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using Engine = ImSdkEngine;

using Outcome = ImSdkEngine::Outcome;
using Callbacks = ImSdkEngine::Callbacks;

// Building a std::string from a null pointer is undefined, so null becomes empty here. The
// functions below therefore treat a null argument and an empty one alike.
std::string text(const char *value)
{
    return value ? std::string(value) : std::string();
}

// Sets nothing but the code and the text: a refused request carries no JSON and queues no pushes.
Outcome failure(int32_t code, const char *desc)
{
    Outcome outcome;
    outcome.code = code;
    outcome.desc = desc;
    return outcome;
}

// The type check is what lets callers look members up by name, which jsoncpp treats as an error on
// an array or a string. Callers put it first in their && chains, so those lookups are skipped when
// it fails.
bool parseAs(const std::string &json, Json::Value &root, Json::ValueType type)
{
    return ImSdkJson::parse(json, root) && root.type() == type;
}

// "/tmp/a.pdf" gives "a.pdf"; a path without a slash is returned whole, and one that ends in a
// slash gives an empty name.
std::string baseName(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The address is for show in the message: TIMMsgDownloadElemToPath finds a file by its id and does
// not take this apart.
std::string storeUrl(const std::string &fileId)
{
    return "torvale-im://store/" + fileId;
}

// Sizes reported in four steps, the last one equal to the total.
std::vector<uint32_t> progressSteps(uint32_t total)
{
    // One step even for nothing, so the list is never empty; the download takes its final answer
    // from the last step.
    if (total == 0)
        return {0};
    // Whole-number division, so a total of 10 gives 2, 5, 6 and 10. Dividing before multiplying
    // keeps the third step within 32 bits for large totals.
    return {total / 4, total / 2, total / 4 * 3, total};
}

// The files an element names for the library to keep, in the order
// storeElementFiles takes them.
std::vector<std::string> pathsToKeep(const Json::Value &elem)
{
    // A path the element lacks is returned as an empty string, not left out: keepElementFiles then
    // refuses the message, and the positions storeElementFiles counts on do not shift.
    switch (elem["elem_type"].asInt()) {
    case kTIMElem_Image:
        return {elem["image_elem_orig_path"].asString()};
    case kTIMElem_Sound:
        return {elem["sound_elem_file_path"].asString()};
    case kTIMElem_File:
        return {elem["file_elem_file_path"].asString()};
    case kTIMElem_Video:
        // The video comes first and its cover second; storeElementFiles reads them as kept[0] and
        // kept[1].
        return {elem["video_elem_video_path"].asString(), elem["video_elem_image_path"].asString()};
    default:
        // An element without files, such as plain text, adds nothing to keep and cannot cause a
        // refusal.
        return {};
    }
}

// The files of an outgoing message, by element index, kept before the
// message is added; the refusal when one of them cannot go.
struct OutgoingFiles
{
    // Holds an entry for each element, empty for one without files, so that an index here is the
    // same as in message_elem_array.
    std::vector<std::vector<std::shared_ptr<const ImSdkStoredFile>>> kept;
    // Its code stays at its default unless a file is refused; the send job compares it with
    // TIM_CODE_SUCC before it touches the world.
    Outcome refusal;
};

// Runs outside the lock: keeping a file takes as long as the file system
// needs for it.
void keepElementFiles(const Json::Value &elements, OutgoingFiles &files)
{
    // Sized before any file is looked at, so each element has its entry whatever its type.
    files.kept.assign(elements.size(), {});
    for (Json::ArrayIndex i = 0; i < elements.size(); ++i) {
        for (const std::string &path : pathsToKeep(elements[i])) {
            // An empty path counts as a missing file without asking the file system.
            auto file = path.empty() ? nullptr : ImSdkStoredFile::keep(path);
            if (!file || file->size() == 0) {
                files.refusal = failure(TIM_CODE_FILE_MISSING, "file to send is missing or empty");
                // The first refusal ends the work, since the message cannot go without all its
                // files. Later elements then have empty entries, which is why storeElementFiles
                // must not run after a refusal.
                return;
            }
            // Sizes are later narrowed to 32-bit numbers for the message and its progress reports.
            // With this limit of 2147483647 bytes the narrowing loses nothing.
            if (file->size() > INT32_MAX) {
                files.refusal = failure(TIM_CODE_FILE_TOO_LARGE, "file to send is too large");
                return;
            }
            files.kept[i].push_back(std::move(file));
        }
    }
}

// Stores the kept files of every element and points the element at them.
// Returns the sizes of the files that report upload progress (file and
// video), by element index.
std::vector<std::pair<uint32_t, uint32_t>> storeElementFiles(ImSdkWorld &world, Json::Value &elements,
                                                             const OutgoingFiles &files)
{
    // Needs files that keepElementFiles filled from the same elements without a refusal: the cases
    // below read kept[0] and kept[1] without checking that they are there.
    std::vector<std::pair<uint32_t, uint32_t>> uploads;
    for (Json::ArrayIndex i = 0; i < elements.size(); ++i) {
        Json::Value &elem = elements[i];
        const auto &kept = files.kept[i];
        switch (elem["elem_type"].asInt()) {
        case kTIMElem_Image: {
            const std::string id = world.storeFile(kept[0]);
            // No smaller pictures are made: the original, the thumbnail and the large image all
            // name the one stored file.
            for (const char *kind : {"orig", "thumb", "large"}) {
                elem[std::string("image_elem_") + kind + "_id"] = id;
                elem[std::string("image_elem_") + kind + "_url"] = storeUrl(id);
            }
            break;
        }
        case kTIMElem_Sound: {
            const std::string id = world.storeFile(kept[0]);
            elem["sound_elem_file_id"] = id;
            elem["sound_elem_url"] = storeUrl(id);
            elem["sound_elem_file_size"] = Json::UInt(kept[0]->size());
            break;
        }
        case kTIMElem_File: {
            const std::string id = world.storeFile(kept[0]);
            elem["file_elem_file_id"] = id;
            elem["file_elem_url"] = storeUrl(id);
            elem["file_elem_file_size"] = Json::UInt(kept[0]->size());
            // The name the sender gave wins. Without one, a file sent from "/home/u/report.pdf" is
            // called "report.pdf".
            if (elem["file_elem_file_name"].asString().empty())
                elem["file_elem_file_name"] = baseName(elem["file_elem_file_path"].asString());
            // The element's index goes along with the size because a message may hold several
            // files, and a progress report has to say which one it is about.
            uploads.push_back({i, uint32_t(kept[0]->size())});
            break;
        }
        case kTIMElem_Video: {
            const std::string id = world.storeFile(kept[0]);
            const std::string coverId = world.storeFile(kept[1]);
            elem["video_elem_video_id"] = id;
            elem["video_elem_video_url"] = storeUrl(id);
            elem["video_elem_video_size"] = Json::UInt(kept[0]->size());
            elem["video_elem_image_id"] = coverId;
            elem["video_elem_image_url"] = storeUrl(coverId);
            elem["video_elem_image_size"] = Json::UInt(kept[1]->size());
            // Progress counts the video alone. A 1000-byte video with a 50-byte cover as element 2
            // is reported as {2, 1000}.
            uploads.push_back({i, uint32_t(kept[0]->size())});
            break;
        }
        default:
            break;
        }
    }
    return uploads;
}

// Listeners are given arrays even for a single item: the identifier "u1" goes out as ["u1"].
std::string oneElementArray(const Json::Value &value)
{
    Json::Value array(Json::arrayValue);
    array.append(value);
    return ImSdkJson::write(array);
}

// The conversation's update event, as the account sees it now.
void announceChange(Outcome &outcome, const ImSdkWorld &world, const Callbacks &callbacks, int convType,
                    const std::string &convId, TIMConvEvent event = TIMConvEvent_Updated,
                    Json::Value conversation = Json::Value())
{
    // Read from the world at this moment, so a job calls this after its change. A caller whose
    // change removes the conversation must pass in a copy taken earlier, as TIMConvDelete does.
    if (conversation.isNull())
        conversation = world.conversation(world.currentUser(), convType, convId);
    // There may be no push to make; an empty one must not be queued as something to run.
    if (auto push = ImSdkPushes::conversationEvent(callbacks, event, oneElementArray(conversation)))
        outcome.after.push_back(push);
}

// A Set function keeps one callback of its kind.
template <typename Callback>
void setCallback(const char *function, Engine::Slot<Callback> Engine::Callbacks::*member, Callback cb,
                 const void *userData)
{
    // The member pointer picks the slot. Function and user data are replaced together, so a
    // callback is never paired with the data of the one before it, and a null cb empties the slot.
    Engine::instance().changeCallbacks(function, [=](Engine::Callbacks &callbacks) {
        callbacks.*member = {cb, userData};
    });
}

} // namespace

// The text is handed back as the result without being parsed or applied. It needs no earlier
// TIMInit, as Needs::Nothing says.
int TIMSetConfig(const char *json_config, TIMCommCallback cb, const void *user_data)
{
    const std::string config = text(json_config);
    return Engine::instance().request("TIMSetConfig", {config}, Engine::Needs::Nothing, cb, user_data,
                                      [config](ImSdkWorld &, const Engine::Callbacks &) {
                                          Engine::Outcome outcome;
                                          outcome.json = config;
                                          return outcome;
                                      });
}

int TIMInit(uint64_t sdk_app_id, const char *json_sdk_config)
{
    return Engine::instance().init(sdk_app_id, json_sdk_config);
}

int TIMUninit(void)
{
    return Engine::instance().uninit();
}

// The string is a literal that lives as long as the program; the caller must not free it.
const char *TIMGetSDKVersion(void)
{
    Engine::instance().logCall("TIMGetSDKVersion");
    return "1.0.0 (Torvale local IM)";
}

int TIMLogin(const char *user_id, const char *user_sig, TIMCommCallback cb, const void *user_data)
{
    const std::string identifier = text(user_id);
    const std::string signature = text(user_sig);
    // An empty user is refused through the return value, and cb is not called. The call is logged
    // here because it does not get as far as request(), which is given the name and arguments in
    // the other case.
    if (identifier.empty()) {
        Engine::instance().logCall("TIMLogin", {identifier, signature});
        return TIM_ERR_PARAM;
    }
    return Engine::instance().request(
        "TIMLogin", {identifier, signature}, Engine::Needs::Init, cb, user_data,
        [identifier, signature](ImSdkWorld &world, const Engine::Callbacks &) {
            Engine::Outcome outcome;
            // A wrong signature is an answer, not a bad parameter: it travels in the outcome's
            // code, and the account is not signed in.
            if (!world.acceptsSignature(identifier, signature))
                return failure(TIM_CODE_USERSIG_INVALID, "user signature rejected");
            world.signIn(identifier);
            auto arrivals = world.takeArrivals(identifier);
            if (!arrivals.empty()) {
                // Scheduling goes back to the engine, so it is left to outcome.after instead of
                // being done while the job is still working on the world. The identifier goes
                // along so that the arrivals stay tied to the account they were taken for.
                outcome.after.push_back([identifier, arrivals] {
                    ImSdkPushes::scheduleArrivals(Engine::instance(), identifier, arrivals);
                });
            }
            return outcome;
        });
}

int TIMLogout(TIMCommCallback cb, const void *user_data)
{
    // Asks for Needs::Init and not Needs::Login, so signing out does not require that someone is
    // signed in.
    return Engine::instance().request("TIMLogout", {}, Engine::Needs::Init, cb, user_data,
                                      [](ImSdkWorld &world, const Engine::Callbacks &) {
                                          world.signOut();
                                          return Engine::Outcome{};
                                      });
}

int TIMConvGetConvList(TIMCommCallback cb, const void *user_data)
{
    return Engine::instance().request("TIMConvGetConvList", {}, Engine::Needs::Login, cb, user_data,
                                      [](ImSdkWorld &world, const Engine::Callbacks &) {
                                          Engine::Outcome outcome;
                                          // Written out as text within the job, so the caller gets
                                          // the list as it stood then, whatever changes the world
                                          // afterwards.
                                          outcome.json =
                                              ImSdkJson::write(world.conversations(world.currentUser()));
                                          return outcome;
                                      });
}

int TIMConvDelete(const char *conv_id, enum TIMConvType conv_type, TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    return Engine::instance().request(
        "TIMConvDelete", {convId, std::to_string(convType)}, Engine::Needs::Login, cb, user_data,
        [convId, convType](ImSdkWorld &world, const Callbacks &callbacks) {
            const std::string owner = world.currentUser();
            // Copied before the removal: the deletion event has to describe a conversation that
            // the world no longer holds by the time the event is built.
            const Json::Value conversation = world.conversation(owner, convType, convId);
            // When there was nothing to remove, the listeners hear nothing and the caller alone
            // gets the refusal.
            if (!world.removeConversation(owner, convType, convId))
                return failure(TIM_CODE_NOT_FOUND, "no such conversation");
            Outcome outcome;
            announceChange(outcome, world, callbacks, convType, convId, TIMConvEvent_Deleted, conversation);
            return outcome;
        });
}

int TIMMsgGetMsgList(const char *conv_id, enum TIMConvType conv_type, const char *json_get_msg_param,
                     TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    const std::string param = text(json_get_msg_param);
    Json::Value root;
    // Parsed once, before the request is made. The verdict goes to request() as its last argument,
    // and the job works on the parsed copy.
    const bool valid = parseAs(param, root, Json::objectValue);
    return Engine::instance().request(
        "TIMMsgGetMsgList", {convId, std::to_string(convType), param}, Engine::Needs::Login, cb, user_data,
        [convId, convType, root](ImSdkWorld &world, const Callbacks &) {
            // Only older pages are kept apart: the library always pages backwards.
            const Json::Value &count = root["msg_getmsglist_param_count"];
            // A count that is missing, zero, negative or written as a string gives pages of 20; a
            // count of 50 is used as it is.
            const unsigned pageSize = count.isUInt() && count.asUInt() > 0 ? count.asUInt() : 20;
            Outcome outcome;
            outcome.json = ImSdkJson::write(world.history(world.currentUser(), convType, convId,
                                                          root["msg_getmsglist_param_last_msg"], pageSize));
            return outcome;
        },
        valid);
}

// Sending has two parts that share one OutgoingFiles: keepElementFiles reads the files from disk,
// and the job then adds them and the message to the world. A file that cannot go is thus found
// before anything is stored.
int TIMMsgSendNewMsg(const char *conv_id, enum TIMConvType conv_type, const char *json_msg_param,
                     TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    const std::string param = text(json_msg_param);
    Json::Value root;
    // The element array is checked here because both parts walk it by index. An empty conversation
    // id, or a type other than C2C and group, makes the request invalid.
    const bool valid = parseAs(param, root, Json::objectValue) && root["message_elem_array"].isArray() &&
                       !convId.empty() && (convType == TIMConvType_C2C || convType == TIMConvType_Group);
    // Shared because the preparation and the job are separate functions that each hold a copy of
    // the pointer: what the first fills in, the second has to see.
    auto files = std::make_shared<OutgoingFiles>();
    return Engine::instance().request(
        "TIMMsgSendNewMsg", {convId, std::to_string(convType), param}, Engine::Needs::Login, cb, user_data,
        [convId, convType, root, files](ImSdkWorld &world, const Callbacks &callbacks) {
            // Comes before any change, so a refused message leaves neither a stored file nor a
            // trace in the conversation.
            if (files->refusal.code != TIM_CODE_SUCC)
                return files->refusal;
            // The captured root is const inside the job, and the elements are about to be
            // rewritten with ids and addresses, so the job works on a copy.
            Json::Value message = root;
            const auto uploads = storeElementFiles(world, message["message_elem_array"], *files);
            const std::string owner = world.currentUser();
            // The sender is the signed-in account, whatever the caller wrote. TIMMsgRevoke later
            // compares this field to decide who may revoke.
            message["message_sender"] = owner;
            // A status or server time from the caller is dropped, so that neither is taken over
            // into the stored message.
            message.removeMember("message_status");
            message.removeMember("message_server_time");
            const Json::Value sent = world.addMessage(owner, convType, convId, message);

            Outcome outcome;
            // Progress reports show the message as still being sent. The mark is set on a copy, so
            // the stored message and the caller's answer keep what addMessage returned.
            Json::Value sending = sent;
            sending["message_status"] = 1;
            const std::string sendingText = ImSdkJson::write(sending);
            for (const auto &upload : uploads) {
                // A 1000-byte file gives four pushes: 250, 500, 750 and 1000 of 1000. The file is
                // already stored by now, so these are reports for the listener and not
                // measurements.
                for (const uint32_t current : progressSteps(upload.second)) {
                    if (auto push = ImSdkPushes::uploadProgress(callbacks, sendingText, upload.first, current,
                                                                upload.second))
                        outcome.before.push_back(push);
                }
            }
            outcome.json = ImSdkJson::write(sent);
            // Follows addMessage, so the conversation in the event already takes the new message
            // into account.
            announceChange(outcome, world, callbacks, convType, convId);
            return outcome;
        },
        valid, [files, root] { keepElementFiles(root["message_elem_array"], *files); });
}

int TIMMsgFindByMsgLocatorList(const char *conv_id, enum TIMConvType conv_type,
                               const char *json_msg_locator_array, TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    const std::string param = text(json_msg_locator_array);
    Json::Value locators;
    // The outer type alone is checked here; the locators themselves go to the world as the caller
    // wrote them, and an empty array is a valid request.
    const bool valid = parseAs(param, locators, Json::arrayValue);
    return Engine::instance().request(
        "TIMMsgFindByMsgLocatorList", {convId, std::to_string(convType), param}, Engine::Needs::Login, cb,
        user_data,
        [convId, convType, locators](ImSdkWorld &world, const Callbacks &) {
            Outcome outcome;
            outcome.json = ImSdkJson::write(world.find(world.currentUser(), convType, convId, locators));
            return outcome;
        },
        valid);
}

int TIMMsgRevoke(const char *conv_id, enum TIMConvType conv_type, const char *json_msg_param,
                 TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    const std::string param = text(json_msg_param);
    Json::Value message;
    // The id must be a JSON number that fits an unsigned 64-bit integer; the same digits in quotes
    // make the request invalid.
    const bool valid = parseAs(param, message, Json::objectValue) && message["message_unique_id"].isUInt64();
    return Engine::instance().request(
        "TIMMsgRevoke", {convId, std::to_string(convType), param}, Engine::Needs::Login, cb, user_data,
        [convId, convType, message](ImSdkWorld &world, const Callbacks &callbacks) {
            const std::string owner = world.currentUser();
            Json::Value locators(Json::arrayValue);
            // The world looks messages up by locator, so the id is wrapped in a list of one: an id
            // of 42 becomes [{"message_locator_unique_id": 42}].
            locators.append(Json::Value(Json::objectValue))["message_locator_unique_id"] =
                message["message_unique_id"];
            const Json::Value found = world.find(owner, convType, convId, locators);
            if (found.empty())
                return failure(TIM_CODE_NOT_FOUND, "no such message");
            // Compares the sender in the stored message, not the one in the caller's JSON, and
            // does so before revoke() changes anything.
            if (found[0]["message_sender"].asString() != owner)
                return failure(TIM_CODE_NOT_ALLOWED, "only the sender may revoke a message");
            Json::Value revoked;
            world.revoke(owner, convType, convId, message["message_unique_id"].asUInt64(), revoked);
            Outcome outcome;
            // The locator is made from the message that revoke() filled in. This push is queued
            // ahead of the conversation's update, so listeners are told of the message first.
            if (auto push = ImSdkPushes::revoked(callbacks, oneElementArray(ImSdkWorld::locatorOf(revoked))))
                outcome.after.push_back(push);
            announceChange(outcome, world, callbacks, convType, convId);
            return outcome;
        },
        valid);
}

int TIMMsgDelete(const char *conv_id, enum TIMConvType conv_type, const char *json_msgdel_param,
                 TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    const std::string param = text(json_msgdel_param);
    Json::Value root;
    // The message sits one level down in this parameter. If its object is missing, the lookup
    // gives a null value, which is not a number, and the request is invalid.
    const bool valid = parseAs(param, root, Json::objectValue) &&
                       root["msg_delete_param_msg"]["message_unique_id"].isUInt64();
    return Engine::instance().request(
        "TIMMsgDelete", {convId, std::to_string(convType), param}, Engine::Needs::Login, cb, user_data,
        [convId, convType, root](ImSdkWorld &world, const Callbacks &callbacks) {
            const uint64_t uniqueId = root["msg_delete_param_msg"]["message_unique_id"].asUInt64();
            // Unlike revoking, deleting does not ask who sent the message: it acts on the
            // signed-in account's own view and queues no revoke event, just the conversation's
            // update.
            if (!world.removeMessage(world.currentUser(), convType, convId, uniqueId))
                return failure(TIM_CODE_NOT_FOUND, "no such message");
            Outcome outcome;
            announceChange(outcome, world, callbacks, convType, convId);
            return outcome;
        },
        valid);
}

// Marks the whole conversation as read. The message parameter is passed along with the logged
// arguments but is neither parsed nor checked, so naming an older message does not limit what is
// marked.
int TIMMsgReportReaded(const char *conv_id, enum TIMConvType conv_type, const char *json_msg_param,
                       TIMCommCallback cb, const void *user_data)
{
    const std::string convId = text(conv_id);
    const int convType = conv_type;
    return Engine::instance().request(
        "TIMMsgReportReaded", {convId, std::to_string(convType), text(json_msg_param)}, Engine::Needs::Login,
        cb, user_data, [convId, convType](ImSdkWorld &world, const Callbacks &callbacks) {
            if (!world.markRead(world.currentUser(), convType, convId))
                return failure(TIM_CODE_NOT_FOUND, "no such conversation");
            Outcome outcome;
            announceChange(outcome, world, callbacks, convType, convId);
            return outcome;
        });
}

int TIMMsgDownloadElemToPath(const char *json_download_elem_param, const char *path, TIMCommCallback cb,
                             const void *user_data)
{
    const std::string param = text(json_download_elem_param);
    const std::string target = text(path);
    Json::Value root;
    // An empty target path makes the request invalid, so the copy is not attempted without a
    // destination.
    const bool valid = parseAs(param, root, Json::objectValue) && !target.empty();
    return Engine::instance().request(
        "TIMMsgDownloadElemToPath", {param, target}, Engine::Needs::Login, cb, user_data,
        [root, target](ImSdkWorld &world, const Callbacks &) {
            // Only the library's own files: never a path or address that a
            // message names.
            auto file = world.storedFile(root["msg_download_elem_param_id"].asString());
            if (!file)
                return failure(TIM_CODE_NOT_FOUND, "no such file");
            Outcome outcome;
            // Copying may take long, so it is handed over as fileWork and not done in the job. The
            // capture holds the file itself, and the work needs no further lookup in the world.
            outcome.fileWork = [file = std::move(file), target](Outcome &result) {
                if (!file->copyTo(target)) {
                    // Replaces the whole outcome, so a failed copy reports no progress, just the
                    // error.
                    result = failure(TIM_CODE_IO_FAILED, "cannot write the file");
                    return;
                }
                const uint32_t total = uint32_t(file->size());
                // The steps are made up after the copy has succeeded; they do not follow it as it
                // runs.
                for (const uint32_t current : progressSteps(total)) {
                    Json::Value progress(Json::objectValue);
                    progress["msg_download_elem_result_current_size"] = current;
                    progress["msg_download_elem_result_total_size"] = total;
                    result.interim.push_back(ImSdkJson::write(progress));
                }
                // The last step becomes the final answer and leaves the interim list, or it would
                // be reported twice. For 1000 bytes the interim reports are 250, 500 and 750, and
                // the answer says 1000 of 1000. For an empty file the single zero step is the
                // answer and no interim report remains.
                result.json = result.interim.back();
                result.interim.pop_back();
            };
            return outcome;
        },
        valid);
}

int TIMGroupGetGroupInfoList(const char *json_group_getinfo_param, TIMCommCallback cb, const void *user_data)
{
    const std::string param = text(json_group_getinfo_param);
    Json::Value ids;
    const bool valid = parseAs(param, ids, Json::arrayValue);
    return Engine::instance().request(
        "TIMGroupGetGroupInfoList", {param}, Engine::Needs::Login, cb, user_data,
        [ids](ImSdkWorld &world, const Callbacks &) {
            // One result for each id, in the order asked and with repeats kept, so the caller can
            // match them by position. The call as a whole succeeds whatever a single group's
            // result says.
            Json::Value results(Json::arrayValue);
            for (const auto &id : ids)
                results.append(world.groupInfoResult(id.asString()));
            Outcome outcome;
            outcome.json = ImSdkJson::write(results);
            return outcome;
        },
        valid);
}

int TIMProfileGetUserProfileList(const char *json_get_user_profile_list_param, TIMCommCallback cb,
                                 const void *user_data)
{
    const std::string param = text(json_get_user_profile_list_param);
    Json::Value root;
    // The member must be an array: the job loops over it and relies on this check.
    const bool valid = parseAs(param, root, Json::objectValue) &&
                       root["friendship_getprofilelist_param_identifier_array"].isArray();
    return Engine::instance().request(
        "TIMProfileGetUserProfileList", {param}, Engine::Needs::Login, cb, user_data,
        [root](ImSdkWorld &world, const Callbacks &) {
            // Built like the group results: one profile per id in the order given, and an empty
            // list of ids gives an empty array.
            Json::Value profiles(Json::arrayValue);
            for (const auto &id : root["friendship_getprofilelist_param_identifier_array"])
                profiles.append(world.profile(id.asString()));
            Outcome outcome;
            outcome.json = ImSdkJson::write(profiles);
            return outcome;
        },
        valid);
}

int TIMFriendshipHandleFriendAddRequest(const char *json_handle_friend_add_param, TIMCommCallback cb,
                                        const void *user_data)
{
    const std::string param = text(json_handle_friend_add_param);
    Json::Value root;
    const bool valid =
        parseAs(param, root, Json::objectValue) && root["friend_respone_identifier"].isString();
    return Engine::instance().request(
        "TIMFriendshipHandleFriendAddRequest", {param}, Engine::Needs::Login, cb, user_data,
        [root](ImSdkWorld &world, const Callbacks &callbacks) {
            const std::string owner = world.currentUser();
            const std::string identifier = root["friend_respone_identifier"].asString();
            Json::Value result(Json::objectValue);
            result["friend_result_identifier"] = identifier;
            Outcome outcome;
            // An unknown request is reported inside the JSON, while the outcome's own code stays
            // that of a success. Callers have to read friend_result_code to learn how it went.
            if (!world.takeFriendRequest(owner, identifier)) {
                result["friend_result_code"] = TIM_CODE_NOT_FOUND;
                result["friend_result_desc"] = "no such friend request";
            } else {
                result["friend_result_code"] = 0;
                result["friend_result_desc"] = "OK";
                // Action 1 accepts. With another number, or none, the request is still taken and
                // answered with OK, but no friend is added and no event is queued.
                if (root["friend_respone_action"].asInt() == 1) {
                    world.addFriend(owner, identifier);
                    if (auto push = ImSdkPushes::friendAdded(callbacks, oneElementArray(identifier)))
                        outcome.after.push_back(push);
                }
            }
            outcome.json = ImSdkJson::write(result);
            return outcome;
        },
        valid);
}

// Adds to a list, where the Set functions below replace a single slot, so several listeners can
// receive new messages side by side.
void TIMAddRecvNewMsgCallback(TIMRecvNewMsgCallback cb, const void *user_data)
{
    Engine::instance().changeCallbacks(
        "TIMAddRecvNewMsgCallback", [cb, user_data](Engine::Callbacks &callbacks) {
            // Null is ignored here; it does not clear the list as it would clear a slot in
            // setCallback.
            if (!cb)
                return;
            auto &list = callbacks.recvNewMsg;
            // A listener is the pair of function and user data. Adding the same pair again changes
            // nothing, so it is not listed twice, while the same function with other data counts
            // as a second listener.
            const bool known = std::any_of(list.begin(), list.end(), [&](const auto &slot) {
                return slot.fn == cb && slot.userData == user_data;
            });
            if (!known)
                list.push_back({cb, user_data});
        });
}

// Like the Set functions that follow, this passes its own name and the slot to fill; calling it
// again replaces the earlier callback and its data.
void TIMSetMsgUpdateCallback(TIMMsgUpdateCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgUpdateCallback", &Engine::Callbacks::msgUpdate, cb, user_data);
}

void TIMSetMsgReadedReceiptCallback(TIMMsgReadedReceiptCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgReadedReceiptCallback", &Engine::Callbacks::msgReadedReceipt, cb, user_data);
}

void TIMSetMsgRevokeCallback(TIMMsgRevokeCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgRevokeCallback", &Engine::Callbacks::msgRevoke, cb, user_data);
}

// Best set before sending: TIMMsgSendNewMsg builds its progress pushes from the callbacks its job
// is handed.
void TIMSetMsgElemUploadProgressCallback(TIMMsgElemUploadProgressCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgElemUploadProgressCallback", &Engine::Callbacks::msgElemUploadProgress, cb,
                user_data);
}

void TIMSetGroupTipsEventCallback(TIMGroupTipsEventCallback cb, const void *user_data)
{
    setCallback("TIMSetGroupTipsEventCallback", &Engine::Callbacks::groupTipsEvent, cb, user_data);
}

// Sending, revoking, deleting, marking as read and removing a conversation all build their event
// through announceChange, from the callbacks as the job sees them.
void TIMSetConvEventCallback(TIMConvEventCallback cb, const void *user_data)
{
    setCallback("TIMSetConvEventCallback", &Engine::Callbacks::convEvent, cb, user_data);
}

void TIMSetOnAddFriendCallback(TIMOnAddFriendCallback cb, const void *user_data)
{
    setCallback("TIMSetOnAddFriendCallback", &Engine::Callbacks::onAddFriend, cb, user_data);
}

void TIMSetFriendAddRequestCallback(TIMFriendAddRequestCallback cb, const void *user_data)
{
    setCallback("TIMSetFriendAddRequestCallback", &Engine::Callbacks::friendAddRequest, cb, user_data);
}

void TIMSetNetworkStatusListenerCallback(TIMNetworkStatusListenerCallback cb, const void *user_data)
{
    setCallback("TIMSetNetworkStatusListenerCallback", &Engine::Callbacks::networkStatus, cb, user_data);
}

void TIMSetKickedOfflineCallback(TIMKickedOfflineCallback cb, const void *user_data)
{
    setCallback("TIMSetKickedOfflineCallback", &Engine::Callbacks::kickedOffline, cb, user_data);
}

// A signature refused at sign-in is not announced by TIMLogin's job: it is reported as
// TIM_CODE_USERSIG_INVALID in the outcome of that call.
void TIMSetUserSigExpiredCallback(TIMUserSigExpiredCallback cb, const void *user_data)
{
    setCallback("TIMSetUserSigExpiredCallback", &Engine::Callbacks::userSigExpired, cb, user_data);
}
