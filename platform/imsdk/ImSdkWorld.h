#pragma once

#include <json/json.h>

#include <map>
#include <string>

// The accounts and data the IM library serves, kept in memory. Not locked:
// the library engine guards every use.
class ImSdkWorld final
{
public:
    void clear();

    // Registers an account with the only signature it accepts. Accounts that
    // were not registered accept any non-empty signature.
    void addUser(const std::string &identifier, const std::string &userSig);
    bool acceptsSignature(const std::string &identifier, const std::string &userSig) const;

    void signIn(const std::string &identifier);
    void signOut();
    const std::string &currentUser() const { return m_currentUser; }

    // The conversation objects of an account, as the library reports them.
    void setConversations(const std::string &owner, const Json::Value &array);
    Json::Value conversations(const std::string &owner) const;

private:
    struct User
    {
        std::string userSig;
    };

    std::map<std::string, User> m_users;
    std::map<std::string, Json::Value> m_conversations;
    std::string m_currentUser;
};
