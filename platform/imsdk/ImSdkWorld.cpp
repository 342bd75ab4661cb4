/*
 * Keeps an in-memory model of messaging accounts as SDK-style JSON, with most state held in maps
 * keyed by account, group or file id. Messages enter through addMessage, which finds or creates
 * the owner's conversation, fills in the missing fields, stores the result and updates the
 * conversation object's unread count and copied last message. That copy is why each change to
 * stored messages is followed by refreshLastMessage. load seeds the same maps through the ordinary
 * setters, in an order that lets conversations pick up group names and nicknames. Arrivals are
 * only parked here until takeArrivals hands them over; they enter no conversation by themselves.
 */
#include "platform/imsdk/ImSdkWorld.h"

#include "platform/imsdk/ImSdkJson.h"
#include "platform/imsdk/ImSdkStoredFile.h"
#include "platform/imsdk/ImSdkTypes.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Binary mode keeps line endings and byte counts as they are on disk. False means the file could
// not be opened; an empty file still succeeds and yields an empty string.
bool readWholeFile(const std::string &path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

// Seed files name media relative to their own folder and never leave it.
bool isPlainRelativePath(const std::string &path)
{
    // Refuses absolute paths, and any backslash, which Windows would treat as a separator that the
    // split on '/' below does not see.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Whole components are compared, so "img/a..b.png" passes while "img/../a.png" and
        // "img//a.png" do not.
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

// Reads an unsigned number without throwing: a non-object, a missing key, a negative number or a
// string all give 0. Callers can use 0 as "absent" because unique ids and sequence numbers given
// out by addMessage start at 1.
uint64_t uintOf(const Json::Value &object, const char *key)
{
    const Json::Value &value = object.isObject() ? object[key] : Json::Value::nullSingleton();
    return value.isUInt64() ? value.asUInt64() : 0;
}

// A unique id in the locator decides alone. Without one, sequence, random number and server time
// must all agree. An empty locator reads as 0 for each of them and matches no stored message,
// since stored sequence numbers start at 1.
bool sameMessage(const Json::Value &message, const Json::Value &locator)
{
    const uint64_t uniqueId = uintOf(locator, "message_locator_unique_id");
    if (uniqueId != 0)
        return uintOf(message, "message_unique_id") == uniqueId;
    return uintOf(message, "message_seq") == uintOf(locator, "message_locator_seq") &&
           uintOf(message, "message_rand") == uintOf(locator, "message_locator_rand") &&
           uintOf(message, "message_server_time") == uintOf(locator, "message_locator_time");
}

} // namespace

// Assigning a fresh object also resets the id counters, so the next message gets unique id 1 again
// and the next unnamed file "file-1". Files leave the map here, but whoever still holds a shared
// pointer keeps its file.
void ImSdkWorld::clear()
{
    *this = ImSdkWorld();
}

// Registering an account again replaces its signature.
void ImSdkWorld::addUser(const std::string &identifier, const std::string &userSig)
{
    m_users[identifier].userSig = userSig;
}

bool ImSdkWorld::acceptsSignature(const std::string &identifier, const std::string &userSig) const
{
    // Tested before the lookup, so an empty signature is refused for registered and unregistered
    // accounts alike.
    if (userSig.empty())
        return false;
    const auto it = m_users.find(identifier);
    return it == m_users.end() || it->second.userSig == userSig;
}

// Only records the name. The signature is not tested here, and the account's arrivals stay queued
// until takeArrivals is called.
void ImSdkWorld::signIn(const std::string &identifier)
{
    m_currentUser = identifier;
}

void ImSdkWorld::signOut()
{
    m_currentUser.clear();
}

// The whole profile is replaced, not merged, and one without a string identifier is ignored.
// Messages already stored keep the sender profile they were given when added.
void ImSdkWorld::setProfile(const Json::Value &profile)
{
    if (profile.isObject() && profile["user_profile_identifier"].isString())
        m_profiles[profile["user_profile_identifier"].asString()] = profile;
}

Json::Value ImSdkWorld::profile(const std::string &identifier) const
{
    const auto it = m_profiles.find(identifier);
    if (it != m_profiles.end())
        return it->second;
    Json::Value bare(Json::objectValue);
    bare["user_profile_identifier"] = identifier;
    return bare;
}

// Replaces the whole group object; one without a string id is ignored. Conversations that already
// exist keep the name they were created with.
void ImSdkWorld::setGroup(const Json::Value &info)
{
    if (info.isObject() && info["group_detial_info_group_id"].isString())
        m_groups[info["group_detial_info_group_id"].asString()] = info;
}

void ImSdkWorld::removeGroup(const std::string &groupId)
{
    m_groups.erase(groupId);
}

Json::Value ImSdkWorld::groupInfoResult(const std::string &groupId) const
{
    Json::Value result(Json::objectValue);
    const auto it = m_groups.find(groupId);
    if (it == m_groups.end()) {
        result["get_groups_info_result_code"] = TIM_GROUP_GONE;
        result["get_groups_info_result_desc"] = "group not found";
        // The info object still carries the requested id, so a caller that asked about several
        // groups can tell which one failed.
        Json::Value info(Json::objectValue);
        info["group_detial_info_group_id"] = groupId;
        result["get_groups_info_result_info"] = info;
        return result;
    }
    result["get_groups_info_result_code"] = 0;
    result["get_groups_info_result_desc"] = "";
    result["get_groups_info_result_info"] = it->second;
    return result;
}

// Replaces the account's whole list, and the stored messages go with it: each new conversation
// starts with an empty history, whatever its info object says.
void ImSdkWorld::setConversations(const std::string &owner, const Json::Value &array)
{
    auto &list = m_conversations[owner];
    list.clear();
    for (const auto &info : array)
        list.push_back({info, {}});
}

Json::Value ImSdkWorld::conversations(const std::string &owner) const
{
    Json::Value array(Json::arrayValue);
    const auto it = m_conversations.find(owner);
    if (it != m_conversations.end()) {
        for (const auto &conversation : it->second)
            array.append(conversation.info);
    }
    return array;
}

Json::Value ImSdkWorld::conversation(const std::string &owner, int convType, const std::string &convId) const
{
    const Conversation *found = findConversation(owner, convType, convId);
    return found ? found->info : Json::Value();
}

bool ImSdkWorld::removeConversation(const std::string &owner, int convType, const std::string &convId)
{
    auto it = m_conversations.find(owner);
    if (it == m_conversations.end())
        return false;
    auto &list = it->second;
    const auto before = list.size();
    // Both type and id must match, because the same id may name a one-to-one chat and a group. The
    // messages are dropped together with the conversation.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Conversation &c) {
                                  return c.info["conv_type"].asInt() == convType &&
                                         c.info["conv_id"].asString() == convId;
                              }),
               list.end());
    return list.size() != before;
}

// Works on its own copy of the message and returns it as stored. Conversation, unique id,
// sequence, random number and the from-self flag are overwritten whatever the caller passed; the
// other fields are filled in only when missing or of the wrong type.
Json::Value ImSdkWorld::addMessage(const std::string &owner, int convType, const std::string &convId,
                                   Json::Value message)
{
    if (!message.isObject())
        message = Json::Value(Json::objectValue);
    Conversation &conversation = conversationFor(owner, convType, convId);

    uint64_t seq = 0;
    // Numbering continues from the highest sequence still stored in this conversation: after 1, 2
    // and 5 comes 6, and the first message of an empty conversation gets 1. Unique ids, by
    // contrast, come from one counter shared by all accounts and conversations.
    for (const auto &stored : conversation.messages)
        seq = std::max(seq, uintOf(stored, "message_seq"));
    const uint64_t uniqueId = m_nextUniqueId++;

    // Must come before the from-self test below, which relies on the sender being filled in. A
    // message without a sender counts as the owner's own.
    if (!message["message_sender"].isString())
        message["message_sender"] = owner;
    const std::string sender = message["message_sender"].asString();
    const bool fromSelf = sender == owner;
    message["message_conv_id"] = convId;
    message["message_conv_type"] = convType;
    message["message_is_from_self"] = fromSelf;
    message["message_unique_id"] = Json::UInt64(uniqueId);
    message["message_seq"] = Json::UInt64(seq + 1);
    // Derived from the unique id, so the same sequence of calls gives the same values on each run.
    // The mask keeps the low 32 bits: id 1 gives 2654435761, and id 2 gives 5308871522 -
    // 4294967296 = 1013904226.
    message["message_rand"] = Json::UInt64((uniqueId * 2654435761u) & 0xffffffffu);
    if (!message["message_client_time"].isInt64())
        message["message_client_time"] = Json::Int64(now());
    // Follows the client time, so a caller that sets only the client time, as load does for "ago",
    // gets both times from it.
    if (!message["message_server_time"].isInt64())
        message["message_server_time"] = message["message_client_time"];
    if (!message["message_status"].isUInt())
        message["message_status"] = 2;
    // Own messages are always read. For a message from someone else a given flag is kept, so
    // seeded history can contain messages already read; without a flag it starts unread.
    if (fromSelf || !message["message_is_read"].isBool())
        message["message_is_read"] = fromSelf;
    if (!message["message_is_peer_read"].isBool())
        message["message_is_peer_read"] = false;
    if (!message["message_elem_array"].isArray())
        message["message_elem_array"] = Json::Value(Json::arrayValue);
    // A snapshot taken now, so the sender's profile has to be set before the message is added.
    message["message_sender_profile"] = profile(sender);

    conversation.messages.push_back(message);
    // Counts only messages from others that are unread and not revoked (status 6, as set by
    // revoke). With two unread, such a message makes it three; a seeded message already marked
    // read leaves the count alone.
    if (!fromSelf && !message["message_is_read"].asBool() && message["message_status"].asUInt() != 6) {
        conversation.info["conv_unread_num"] = Json::UInt64(uintOf(conversation.info, "conv_unread_num") + 1);
    }
    refreshLastMessage(conversation);
    return message;
}

// Pages backwards through a list stored oldest first. With A, B, C, D stored and a count of 2, an
// empty lastMsg gives D, C; passing C back as lastMsg gives B, A. Passing the last message of each
// page therefore walks the whole history without repeats.
Json::Value ImSdkWorld::history(const std::string &owner, int convType, const std::string &convId,
                                const Json::Value &lastMsg, unsigned count) const
{
    Json::Value array(Json::arrayValue);
    const Conversation *conversation = findConversation(owner, convType, convId);
    if (!conversation)
        return array;
    const auto &messages = conversation->messages;
    size_t end = messages.size(); // one past the newest message to report
    if (lastMsg.isObject() && !lastMsg.empty()) {
        const uint64_t lastId = uintOf(lastMsg, "message_unique_id");
        const auto it = std::find_if(messages.begin(), messages.end(), [&](const Json::Value &m) {
            // A lastMsg without a usable unique id matches nothing, so the result is empty rather
            // than starting again from the newest message.
            return lastId != 0 && uintOf(m, "message_unique_id") == lastId;
        });
        if (it == messages.end())
            return array;
        // The index of lastMsg itself becomes the exclusive end, which leaves lastMsg out of the
        // page.
        end = size_t(std::distance(messages.begin(), it));
    }
    while (end > 0 && array.size() < count)
        array.append(messages[--end]);
    return array;
}

// Each locator adds at most one message. Locators that match nothing are skipped, so the result
// can be shorter than the request and positions need not correspond; a locator given twice returns
// its message twice.
Json::Value ImSdkWorld::find(const std::string &owner, int convType, const std::string &convId,
                             const Json::Value &locators) const
{
    Json::Value array(Json::arrayValue);
    const Conversation *conversation = findConversation(owner, convType, convId);
    if (!conversation || !locators.isArray())
        return array;
    for (const auto &locator : locators) {
        for (const auto &message : conversation->messages) {
            if (sameMessage(message, locator)) {
                array.append(message);
                break;
            }
        }
    }
    return array;
}

// The message keeps its place and content and only its status changes. The out parameter receives
// a copy of the updated message and is left untouched when the result is false. Other accounts
// hold their own copies, so each needs its own call.
bool ImSdkWorld::revoke(const std::string &owner, int convType, const std::string &convId, uint64_t uniqueId,
                        Json::Value &message)
{
    Conversation *conversation = findConversation(owner, convType, convId);
    if (!conversation)
        return false;
    for (auto &stored : conversation->messages) {
        if (uintOf(stored, "message_unique_id") == uniqueId) {
            stored["message_status"] = 6;
            message = stored;
            // The conversation object holds a copy of its newest message, which would otherwise
            // still show the old status.
            refreshLastMessage(*conversation);
            return true;
        }
    }
    return false;
}

bool ImSdkWorld::removeMessage(const std::string &owner, int convType, const std::string &convId,
                               uint64_t uniqueId)
{
    Conversation *conversation = findConversation(owner, convType, convId);
    if (!conversation)
        return false;
    auto &messages = conversation->messages;
    const auto it = std::find_if(messages.begin(), messages.end(), [&](const Json::Value &m) {
        return uintOf(m, "message_unique_id") == uniqueId;
    });
    if (it == messages.end())
        return false;
    messages.erase(it);
    // When the newest message was removed, the one before it becomes the last message and its
    // server time becomes the active time.
    refreshLastMessage(*conversation);
    return true;
}

// True means the conversation exists, even if nothing in it was unread.
bool ImSdkWorld::markRead(const std::string &owner, int convType, const std::string &convId)
{
    Conversation *conversation = findConversation(owner, convType, convId);
    if (!conversation)
        return false;
    for (auto &message : conversation->messages)
        message["message_is_read"] = true;
    conversation->info["conv_unread_num"] = 0;
    // Runs after the flags are set so that the copied last message is marked read as well.
    refreshLastMessage(*conversation);
    return true;
}

// Storing under an id already in use replaces that entry. Holders of the earlier file keep it
// through their own shared pointer.
std::string ImSdkWorld::storeFile(std::shared_ptr<const ImSdkStoredFile> file, std::string fileId)
{
    if (fileId.empty())
        fileId = "file-" + std::to_string(m_nextFileId++);
    m_files[fileId] = std::move(file);
    return fileId;
}

std::shared_ptr<const ImSdkStoredFile> ImSdkWorld::storedFile(const std::string &fileId) const
{
    const auto it = m_files.find(fileId);
    return it == m_files.end() ? nullptr : it->second;
}

void ImSdkWorld::addFriendRequest(const std::string &owner, const Json::Value &pendency)
{
    m_friendRequests[owner].push_back(pendency);
}

// Takes only the first match. If the same account asked twice, the second request stays queued for
// another call.
bool ImSdkWorld::takeFriendRequest(const std::string &owner, const std::string &identifier)
{
    auto &requests = m_friendRequests[owner];
    const auto it = std::find_if(requests.begin(), requests.end(), [&](const Json::Value &p) {
        return p["friend_add_pendency_identifier"].asString() == identifier;
    });
    if (it == requests.end())
        return false;
    requests.erase(it);
    return true;
}

// Friendship is recorded in one direction: making two accounts friends of each other takes one
// call for each owner. Adding an existing friend changes nothing.
void ImSdkWorld::addFriend(const std::string &owner, const std::string &identifier)
{
    if (!isFriend(owner, identifier))
        m_friends[owner].push_back(identifier);
}

bool ImSdkWorld::isFriend(const std::string &owner, const std::string &identifier) const
{
    const auto it = m_friends.find(owner);
    return it != m_friends.end() &&
           std::find(it->second.begin(), it->second.end(), identifier) != it->second.end();
}

void ImSdkWorld::addArrival(const std::string &owner, Arrival arrival)
{
    m_arrivals[owner].push_back(std::move(arrival));
}

std::vector<ImSdkWorld::Arrival> ImSdkWorld::takeArrivals(const std::string &owner)
{
    std::vector<Arrival> arrivals;
    // The swap empties the stored list and hands over its contents in one step, so a second call
    // returns nothing until more arrivals are added.
    arrivals.swap(m_arrivals[owner]);
    return arrivals;
}

/*
 * The world file is one JSON object; every part is optional:
 *   "profiles":       [profile objects with the "user_profile_*" keys]
 *   "groups":         [group objects with the "group_detial_info_*" keys]
 *   "files":          [{"id": stored file id, "path": file relative to the world file's folder}]
 *   "conversations":  [{"owner": account, "conv_type": 1 or 2, "conv_id": id, "conv_name": name,
 *                       "messages": [message objects, oldest first; "ago": seconds before loading
 *                                    stands for the message times]}]
 *   "friendRequests": [{"owner": account, and the "friend_add_pendency_*" keys}]
 *   "arrivals":       [{"owner": account, "delayMs": after the owner's login, "conv_type", "conv_id",
 *                       "message": message object}]
 */
bool ImSdkWorld::load(const std::string &path, std::string &error)
{
    std::string text;
    Json::Value root;
    if (!readWholeFile(path, text) || !ImSdkJson::parse(text, root) || !root.isObject()) {
        error = "cannot read the world file " + path;
        return false;
    }
    // Gives the folder that seeded paths start from: "seed/world.json" gives "seed", and a bare
    // "world.json" gives ".". For "/world.json" the folder is empty, and the '/' added below still
    // yields a path at the root.
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);

    // Files are collected in a local map first, because a missing one ends the load with false.
    // Storing them directly would leave the earlier ones behind after such a failure. Keep steps
    // that can return false above the first storeFile call.
    std::map<std::string, std::shared_ptr<const ImSdkStoredFile>> files;
    // A part missing from the JSON reads as null, which has no elements, so its loop simply does
    // not run.
    for (const auto &file : root["files"]) {
        const std::string relative = file["path"].asString();
        auto kept = isPlainRelativePath(relative) ? ImSdkStoredFile::keep(folder + '/' + relative) : nullptr;
        if (!kept) {
            error = "cannot read the seeded file " + relative;
            return false;
        }
        files[file["id"].asString()] = std::move(kept);
    }

    for (const auto &entry : files)
        storeFile(entry.second, entry.first);
    // Profiles and groups go in before conversations: conversationFor takes names from them, and
    // addMessage copies the sender's profile into each message.
    for (const auto &profile : root["profiles"])
        setProfile(profile);
    for (const auto &group : root["groups"])
        setGroup(group);
    // Read once, so the "ago" values of all messages are measured from the same moment and their
    // spacing is exact.
    const int64_t loadedAt = now();
    for (const auto &entry : root["conversations"]) {
        const std::string owner = entry["owner"].asString();
        const int convType = entry["conv_type"].asInt();
        const std::string convId = entry["conv_id"].asString();
        // Called even when the entry lists no messages, so an empty conversation still appears in
        // the account's list. An entry naming an existing conversation adds to it.
        Conversation &conversation = conversationFor(owner, convType, convId);
        if (entry["conv_name"].isString())
            conversation.info["conv_name"] = entry["conv_name"];
        for (Json::Value message : entry["messages"]) {
            if (message["ago"].isInt64()) {
                // With loading at 1000 and "ago" 60, the client time is 940, and addMessage uses
                // it as server time too unless the entry gives one. The helper key is then removed
                // so that it does not reach the stored message.
                message["message_client_time"] = Json::Int64(loadedAt - message["ago"].asInt64());
                message.removeMember("ago");
            }
            addMessage(owner, convType, convId, message);
        }
    }
    // Iterates by copy because "owner" is taken out: it only selects the account and is not part
    // of the request object.
    for (Json::Value request : root["friendRequests"]) {
        const std::string owner = request["owner"].asString();
        request.removeMember("owner");
        addFriendRequest(owner, request);
    }
    // Arrivals are queued as written. Their messages get no ids or times here, since they do not
    // pass through addMessage.
    for (const auto &entry : root["arrivals"]) {
        addArrival(entry["owner"].asString(), {entry["delayMs"].asInt(), entry["conv_type"].asInt(),
                                               entry["conv_id"].asString(), entry["message"]});
    }
    return true;
}

// Whole seconds since the Unix epoch from the system clock, the same unit as "ago" and the message
// times.
int64_t ImSdkWorld::now()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Builds a locator carrying all the fields sameMessage compares, so a locator made from a stored
// message finds it again through find.
Json::Value ImSdkWorld::locatorOf(const Json::Value &message)
{
    Json::Value locator(Json::objectValue);
    locator["message_locator_conv_id"] = message["message_conv_id"];
    locator["message_locator_conv_type"] = message["message_conv_type"];
    locator["message_locator_is_revoked"] = message["message_status"].asUInt() == 6;
    locator["message_locator_time"] = message["message_server_time"];
    locator["message_locator_seq"] = message["message_seq"];
    locator["message_locator_rand"] = message["message_rand"];
    locator["message_locator_is_self"] = message["message_is_from_self"];
    locator["message_locator_unique_id"] = message["message_unique_id"];
    return locator;
}

ImSdkWorld::Conversation *ImSdkWorld::findConversation(const std::string &owner, int convType,
                                                       const std::string &convId)
{
    // The const pointer selects the const overload; calling through this would pick this same
    // function and recurse without end. Casting const away is allowed because the object itself is
    // not const here.
    const auto *self = this;
    return const_cast<Conversation *>(self->findConversation(owner, convType, convId));
}

// The result points into the owner's vector, so adding or removing a conversation of that owner
// can invalidate it.
const ImSdkWorld::Conversation *ImSdkWorld::findConversation(const std::string &owner, int convType,
                                                             const std::string &convId) const
{
    const auto it = m_conversations.find(owner);
    if (it == m_conversations.end())
        return nullptr;
    for (const auto &conversation : it->second) {
        if (conversation.info["conv_type"].asInt() == convType &&
            conversation.info["conv_id"].asString() == convId)
            return &conversation;
    }
    return nullptr;
}

// The returned reference points into the owner's vector and holds only until that list changes;
// use it before creating or removing another conversation of the same owner.
ImSdkWorld::Conversation &ImSdkWorld::conversationFor(const std::string &owner, int convType,
                                                      const std::string &convId)
{
    if (Conversation *found = findConversation(owner, convType, convId))
        return *found;
    Conversation conversation;
    Json::Value &info = conversation.info;
    info["conv_id"] = convId;
    info["conv_type"] = convType;
    info["conv_owner"] = owner;
    // The name is settled once, at creation: the group's name if the group is known, or the other
    // account's nickname, with the id standing in for an unknown group or an empty nickname.
    if (convType == TIMConvType_Group) {
        const auto group = m_groups.find(convId);
        info["conv_name"] =
            group == m_groups.end() ? convId : group->second["group_detial_info_group_name"].asString();
    } else {
        const std::string nick = profile(convId)["user_profile_nick_name"].asString();
        info["conv_name"] = nick.empty() ? convId : nick;
    }
    info["conv_unread_num"] = 0;
    info["conv_active_time"] = Json::Int64(now());
    info["conv_is_has_draft"] = false;
    info["conv_is_has_lastmsg"] = false;
    auto &list = m_conversations[owner];
    list.push_back(conversation);
    return list.back();
}

// Must be called after every change to the messages, since the conversation object holds a copy of
// the newest one. With no messages left, the copy is removed but the active time stays as it was.
void ImSdkWorld::refreshLastMessage(Conversation &conversation)
{
    Json::Value &info = conversation.info;
    if (conversation.messages.empty()) {
        info["conv_is_has_lastmsg"] = false;
        info.removeMember("conv_last_msg");
        return;
    }
    const Json::Value &last = conversation.messages.back();
    info["conv_is_has_lastmsg"] = true;
    info["conv_last_msg"] = last;
    info["conv_active_time"] = last["message_server_time"];
}
