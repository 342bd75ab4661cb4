#pragma once

#include "platform/imsdk/ImSdkTypes.h"
#include "platform/imsdk/ImSdkWorker.h"
#include "platform/imsdk/ImSdkWorld.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The IM library behind its C functions: set-up state, registered push
// callbacks, the in-memory world, the callback thread, and the hooks tests use
// (call log, scripted return codes and results, injected pushes).
class ImSdkEngine final
{
public:
    struct Call
    {
        std::string function;
        std::vector<std::string> arguments;
    };

    // What a request reports to its callback. The pushes in before and after
    // run outside the lock, around the callback; interim results reach the
    // callback with code 0 ahead of the final one (download progress).
    // fileWork, when set, runs outside the lock before anything is reported
    // and may change the outcome: file work under the lock would keep every
    // caller of the library waiting, the GUI thread among them.
    struct Outcome
    {
        int32_t code = TIM_CODE_SUCC;
        std::string desc = "OK";
        std::string json;
        std::vector<std::string> interim;
        std::vector<std::function<void()>> before;
        std::vector<std::function<void()>> after;
        std::function<void(Outcome &)> fileWork;
    };

    enum class Needs
    {
        Nothing,
        Init,
        Login
    };

    template <typename Callback> struct Slot
    {
        Callback fn = nullptr;
        const void *userData = nullptr;
    };

    struct Callbacks
    {
        std::vector<Slot<TIMRecvNewMsgCallback>> recvNewMsg;
        Slot<TIMMsgUpdateCallback> msgUpdate;
        Slot<TIMMsgReadedReceiptCallback> msgReadedReceipt;
        Slot<TIMMsgRevokeCallback> msgRevoke;
        Slot<TIMMsgElemUploadProgressCallback> msgElemUploadProgress;
        Slot<TIMGroupTipsEventCallback> groupTipsEvent;
        Slot<TIMConvEventCallback> convEvent;
        Slot<TIMOnAddFriendCallback> onAddFriend;
        Slot<TIMFriendAddRequestCallback> friendAddRequest;
        Slot<TIMNetworkStatusListenerCallback> networkStatus;
        Slot<TIMKickedOfflineCallback> kickedOffline;
        Slot<TIMUserSigExpiredCallback> userSigExpired;
    };

    // Runs under the lock on the callback thread; the callbacks are those
    // registered at that moment, for the pushes the operation causes.
    using Operation = std::function<Outcome(ImSdkWorld &, const Callbacks &)>;
    // Runs on the callback thread before the operation, outside the lock:
    // the files a request brings are kept there, whatever their size.
    using Prepare = std::function<void()>;
    // Runs under the lock on the callback thread; returns what to call once
    // the lock is released (or nothing).
    using Push = std::function<std::function<void()>(const Callbacks &, ImSdkWorld &)>;

    static constexpr int kNoAnswer = -1;

    static ImSdkEngine &instance();

    ImSdkEngine(const ImSdkEngine &) = delete;
    ImSdkEngine &operator=(const ImSdkEngine &) = delete;

    // Logs the call, applies a scripted return code, refuses arguments that
    // are not valid (TIM_ERR_JSON) and the unmet precondition, and runs the
    // operation later on the callback thread, after prepare when given.
    int request(const char *function, std::vector<std::string> arguments, Needs needs, TIMCommCallback cb,
                const void *userData, Operation operation, bool argumentsValid = true,
                Prepare prepare = nullptr);

    // A successful first initialisation also loads the world file named by
    // the environment variable TORVALE_IM_WORLD, when set. Groups made later
    // by the development service are read from TORVALE_IM_WORLD_GROUPS each
    // time that file changes.
    int init(uint64_t sdkAppId, const char *jsonConfig);
    int uninit();
    void logCall(const char *function, std::vector<std::string> arguments = {});
    void changeCallbacks(const char *function, const std::function<void(Callbacks &)> &change);

    // Delivers a push on the callback thread while the library is initialised.
    void push(Push push, int delayMs = 0);

    // Test hooks.
    void reset();
    std::vector<Call> calls();
    void clearCalls();
    void scriptReturn(const std::string &function, int returnCode);
    void scriptResult(const std::string &function, int32_t code, int delayMs, bool hasJson,
                      const std::string &json);
    void withWorld(const std::function<void(ImSdkWorld &)> &change);
    bool isInitialised();
    uint64_t sdkAppId();
    bool waitForIdle(int timeoutMs);

private:
    struct ScriptedResult
    {
        int32_t code = TIM_CODE_SUCC;
        int delayMs = 0;
        bool hasJson = false;
        std::string json;
    };

    ImSdkEngine() = default;
    int check(Needs needs) const;
    int takeReturnCode(const std::string &function);
    void refreshSharedGroups();

    std::mutex m_mutex;
    bool m_initialised = false;
    bool m_worldFileLoaded = false;
    std::string m_groupsFile;
    // When and how large the groups file was when it was last read.
    int64_t m_groupsStamp = -1;
    uint64_t m_sdkAppId = 0;
    // Raised whenever pending work must be forgotten; work that was queued
    // under an older epoch never reaches a callback.
    uint64_t m_epoch = 0;
    Callbacks m_callbacks;
    ImSdkWorld m_world;
    std::vector<Call> m_calls;
    std::map<std::string, std::deque<int>> m_returnCodes;
    std::map<std::string, std::deque<ScriptedResult>> m_results;
    // Last member: its thread stops before the state above goes away.
    ImSdkWorker m_worker;
};
