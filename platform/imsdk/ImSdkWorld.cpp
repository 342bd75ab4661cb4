#include "platform/imsdk/ImSdkWorld.h"

void ImSdkWorld::clear()
{
    m_users.clear();
    m_conversations.clear();
    m_currentUser.clear();
}

void ImSdkWorld::addUser(const std::string &identifier, const std::string &userSig)
{
    m_users[identifier].userSig = userSig;
}

bool ImSdkWorld::acceptsSignature(const std::string &identifier, const std::string &userSig) const
{
    if (userSig.empty())
        return false;
    const auto it = m_users.find(identifier);
    return it == m_users.end() || it->second.userSig == userSig;
}

void ImSdkWorld::signIn(const std::string &identifier)
{
    m_currentUser = identifier;
}

void ImSdkWorld::signOut()
{
    m_currentUser.clear();
}

void ImSdkWorld::setConversations(const std::string &owner, const Json::Value &array)
{
    m_conversations[owner] = array;
}

Json::Value ImSdkWorld::conversations(const std::string &owner) const
{
    const auto it = m_conversations.find(owner);
    return it == m_conversations.end() ? Json::Value(Json::arrayValue) : it->second;
}
