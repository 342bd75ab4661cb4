#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ImSdkStoredFile;

// The accounts and data the IM library serves, kept in memory: profiles,
// groups, each account's conversations with their messages, the files sent
// or seeded, and pending friend requests. Not locked: the library engine
// guards every use. Messages are SDK JSON objects; each account sees its own
// copy of a conversation.
class ImSdkWorld final
{
public:
    // A message that reaches an account some time after it logs in.
    struct Arrival
    {
        int delayMs = 0;
        int convType = 0;
        std::string convId;
        Json::Value message;
    };

    void clear();

    // Registers an account with the only signature it accepts. Accounts that
    // were not registered accept any non-empty signature.
    void addUser(const std::string &identifier, const std::string &userSig);
    bool acceptsSignature(const std::string &identifier, const std::string &userSig) const;

    void signIn(const std::string &identifier);
    void signOut();
    const std::string &currentUser() const { return m_currentUser; }

    // Profiles are keyed by "user_profile_identifier"; an unknown account's
    // profile names only its identifier.
    void setProfile(const Json::Value &profile);
    Json::Value profile(const std::string &identifier) const;

    // Groups are keyed by "group_detial_info_group_id"; a removed or unknown
    // group reports TIM_GROUP_GONE.
    void setGroup(const Json::Value &info);
    void removeGroup(const std::string &groupId);
    Json::Value groupInfoResult(const std::string &groupId) const;

    // The conversation objects of an account, as the library reports them.
    void setConversations(const std::string &owner, const Json::Value &array);
    Json::Value conversations(const std::string &owner) const;
    // One conversation object, null when the account has no such conversation.
    Json::Value conversation(const std::string &owner, int convType, const std::string &convId) const;
    bool removeConversation(const std::string &owner, int convType, const std::string &convId);

    // Appends a message to an account's conversation (created when missing),
    // filling in what the sender leaves out: identifiers, sequence, times,
    // status 2, the sender's profile. Returns the stored message.
    Json::Value addMessage(const std::string &owner, int convType, const std::string &convId,
                           Json::Value message);
    // Up to count messages older than lastMsg, newest first; the newest ones
    // when lastMsg is empty, none when it names no message of the conversation.
    Json::Value history(const std::string &owner, int convType, const std::string &convId,
                        const Json::Value &lastMsg, unsigned count) const;
    // The messages that the locators name, in locator order.
    Json::Value find(const std::string &owner, int convType, const std::string &convId,
                     const Json::Value &locators) const;
    // Marks a message revoked; false when there is no such message.
    bool revoke(const std::string &owner, int convType, const std::string &convId, uint64_t uniqueId,
                Json::Value &message);
    bool removeMessage(const std::string &owner, int convType, const std::string &convId, uint64_t uniqueId);
    bool markRead(const std::string &owner, int convType, const std::string &convId);

    // Keeps a file under fileId, or under a new identifier when fileId is
    // empty; returns the identifier.
    std::string storeFile(std::shared_ptr<const ImSdkStoredFile> file, std::string fileId = std::string());
    // Null when there is no such file. Whoever holds it may read it outside
    // the engine's lock: it stays on disk until its last holder lets go.
    std::shared_ptr<const ImSdkStoredFile> storedFile(const std::string &fileId) const;

    void addFriendRequest(const std::string &owner, const Json::Value &pendency);
    // Removes the pending request of identifier; false when there is none.
    bool takeFriendRequest(const std::string &owner, const std::string &identifier);
    void addFriend(const std::string &owner, const std::string &identifier);
    bool isFriend(const std::string &owner, const std::string &identifier) const;

    void addArrival(const std::string &owner, Arrival arrival);
    // The arrivals waiting for owner's next login; each is handed out once.
    std::vector<Arrival> takeArrivals(const std::string &owner);

    // Adds the world described by a JSON file (its layout is described in
    // ImSdkWorld.cpp); files it names are read relative to its folder. False with a reason
    // when the file cannot be used; nothing is changed then.
    bool load(const std::string &path, std::string &error);

    static int64_t now();
    static Json::Value locatorOf(const Json::Value &message);

private:
    struct User
    {
        std::string userSig;
    };

    struct Conversation
    {
        Json::Value info;
        std::vector<Json::Value> messages; // oldest first
    };

    Conversation *findConversation(const std::string &owner, int convType, const std::string &convId);
    const Conversation *findConversation(const std::string &owner, int convType,
                                         const std::string &convId) const;
    Conversation &conversationFor(const std::string &owner, int convType, const std::string &convId);
    void refreshLastMessage(Conversation &conversation);

    std::map<std::string, User> m_users;
    std::map<std::string, Json::Value> m_profiles;
    std::map<std::string, Json::Value> m_groups;
    std::map<std::string, std::vector<Conversation>> m_conversations;
    std::map<std::string, std::shared_ptr<const ImSdkStoredFile>> m_files;
    std::map<std::string, std::vector<Json::Value>> m_friendRequests;
    std::map<std::string, std::vector<std::string>> m_friends;
    std::map<std::string, std::vector<Arrival>> m_arrivals;
    std::string m_currentUser;
    uint64_t m_nextUniqueId = 1;
    uint64_t m_nextFileId = 1;
};
