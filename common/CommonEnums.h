#pragma once

#include <QObject>

// Page selectors carried by the navigation signals of Global. The values are
// exchanged as plain integers by the modules, so they must never change.
namespace Common {
Q_NAMESPACE

// Tab of the case workspace.
enum ShowCasePage
{
    CasePageDetails = 0,        // 案件详情
    CasePageProgress = 1,       // 案件进程
    CasePageDocuments = 2,      // 文书信息
    CasePageReference = 3,      // 参考资料
    CasePageWorkRecords = 4,    // 工作记录
    CasePageEnterpriseFiles = 5 // 企业文件
};
Q_ENUM_NS(ShowCasePage)

// Page of the messaging module. With TaskMsgPageFriends the navigation
// signal's third argument picks the friends tab (see FriendPage).
enum ShowTaskMsgPage
{
    TaskMsgPageMessages = 0,
    TaskMsgPageFriends = 1,
    TaskMsgPageTask = 2 // a non-empty identifier opens that task
};
Q_ENUM_NS(ShowTaskMsgPage)

// Tab of the friends page of the messaging module.
enum FriendPage
{
    FriendPageMyFriends = 0,  // 我的好友
    FriendPageNewFriends = 1, // 新的好友
    FriendPageGroups = 2,     // 群组
    FriendPageTeams = 3       // 团队
};
Q_ENUM_NS(FriendPage)

// Page of the service marketplace.
enum ShowSelvardPage
{
    SelvardPageWorkBench = 0,
    SelvardPageOrder = 1,        // an order by its identifier
    SelvardPagePackageOrder = 2, // an advisory-package order by its identifier
    SelvardPageOrderMessage = 3, // an order by its identifier, as SelvardPageOrder
    SelvardPageEntry = 4         // the entry page, handled by the work area itself
};
Q_ENUM_NS(ShowSelvardPage)

} // namespace Common
