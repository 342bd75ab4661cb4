/*
 * Requests from the C functions are logged, checked on the caller's thread and then queued on one
 * worker, which runs the operation against the in-memory world and reports to the callback. One
 * mutex guards the callbacks, the world, the call log and the scripted answers, and it is released
 * before client callbacks run, so these may call the library again. An epoch number ties queued
 * work to the session it was queued in: shutting down or resetting raises it, and older jobs then
 * drop out when they check it. Scripted return codes act on the immediate return value, scripted
 * results on the later callback.
 */
#include "platform/imsdk/ImSdkEngine.h"

#include "platform/imsdk/ImSdkJson.h"

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

ImSdkEngine &ImSdkEngine::instance()
{
    static ImSdkEngine engine;
    return engine;
}

int ImSdkEngine::request(const char *function, std::vector<std::string> arguments, Needs needs,
                         TIMCommCallback cb, const void *userData, Operation operation, bool argumentsValid,
                         Prepare prepare)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Logged ahead of the checks, so refused calls show up in the log too.
    m_calls.push_back({function, std::move(arguments)});

    if (const int code = takeReturnCode(function))
        return code;
    if (!argumentsValid)
        return TIM_ERR_JSON;
    if (const int code = check(needs))
        return code;

    ScriptedResult script;
    bool scripted = false;
    // A scripted result is used up only by a call that passed the checks above; a refused call
    // leaves it queued for the next one.
    auto &results = m_results[function];
    if (!results.empty()) {
        script = results.front();
        results.pop_front();
        scripted = true;
    }
    // The call counts as accepted, but no job is queued: the operation does not run and the
    // callback stays silent.
    if (script.delayMs == kNoAnswer)
        return TIM_SUCC;

    const uint64_t epoch = m_epoch;
    const bool scriptedFailure = scripted && script.code != TIM_CODE_SUCC;
    const bool scriptedJson = scripted && !scriptedFailure && script.hasJson;
    lock.unlock();
    m_worker.post(
        [this, epoch, cb, userData, operation = std::move(operation), prepare = std::move(prepare),
         scriptedFailure, scriptedJson, script] {
            // Runs before the epoch check, so its work is done even for a job that is dropped
            // right after.
            if (prepare && !scriptedFailure)
                prepare();
            Outcome outcome;
            {
                std::lock_guard<std::mutex> jobLock(m_mutex);
                if (epoch != m_epoch)
                    return;
                if (scriptedFailure) {
                    outcome.code = script.code;
                    outcome.desc = "failed";
                    outcome.json = script.json;
                } else {
                    // A scripted success still runs the real operation, so the world changes and
                    // its pushes go out; only the JSON is replaced further down.
                    refreshSharedGroups();
                    outcome = operation(m_world, m_callbacks);
                }
            }
            if (outcome.fileWork) {
                // Moved out first: the work may replace the whole outcome.
                const auto work = std::move(outcome.fileWork);
                work(outcome);
            }
            // Set after the file work, which could otherwise overwrite the scripted text.
            if (scriptedJson)
                outcome.json = script.json;
            for (const auto &push : outcome.before)
                push();
            if (cb) {
                for (const auto &json : outcome.interim)
                    cb(TIM_CODE_SUCC, "OK", json.c_str(), userData);
                cb(outcome.code, outcome.desc.c_str(), outcome.json.c_str(), userData);
            }
            for (const auto &push : outcome.after)
                push();
        },
        script.delayMs);
    return TIM_SUCC;
}

int ImSdkEngine::init(uint64_t sdkAppId, const char *jsonConfig)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back({"TIMInit", {std::to_string(sdkAppId), jsonConfig ? jsonConfig : ""}});
    if (const int code = takeReturnCode("TIMInit"))
        return code;
    if (sdkAppId == 0)
        return TIM_ERR_PARAM;
    Json::Value config;
    if (jsonConfig && *jsonConfig && !ImSdkJson::parse(jsonConfig, config))
        return TIM_ERR_JSON;
    m_initialised = true;
    m_sdkAppId = sdkAppId;
    const char *worldFile = std::getenv("TORVALE_IM_WORLD");
    // The flag is set before loading, so a failed load is reported once, not retried by a later
    // init, and does not make init fail.
    if (worldFile && *worldFile && !m_worldFileLoaded) {
        m_worldFileLoaded = true;
        std::string error;
        if (!m_world.load(worldFile, error))
            std::fprintf(stderr, "IM library: %s\n", error.c_str());
    }
    // Only the path is kept here; the first operation that runs reads the file.
    if (const char *groupsFile = std::getenv("TORVALE_IM_WORLD_GROUPS"))
        m_groupsFile = groupsFile;
    return TIM_SUCC;
}

// The development service writes every group made while it runs to the
// groups file; a changed file is read again, so a new group's chat works at
// once. Called with the engine locked.
void ImSdkEngine::refreshSharedGroups()
{
    struct stat info = {};
    if (m_groupsFile.empty() || stat(m_groupsFile.c_str(), &info) != 0)
        return;
    // Size is added to the modification time in nanoseconds: 5 s, 20 ns and 300 bytes give
    // 5000000320.
    const int64_t stamp = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec + info.st_size;
    if (stamp == m_groupsStamp)
        return;
    // Stored before loading, so a file that fails to load is reported once and tried again only
    // after it changes.
    m_groupsStamp = stamp;
    std::string error;
    if (!m_world.load(m_groupsFile, error))
        std::fprintf(stderr, "IM library: %s\n", error.c_str());
}

// A scripted return code leaves the library running. Otherwise the user is signed out and the
// callbacks are dropped, while the rest of the engine's state, such as the call log and pending
// scripts, stays.
int ImSdkEngine::uninit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back({"TIMUninit", {}});
        if (const int code = takeReturnCode("TIMUninit"))
            return code;
        if (!m_initialised)
            return TIM_ERR_SDKUNINIT;
        m_initialised = false;
        m_world.signOut();
        m_callbacks = Callbacks();
        ++m_epoch;
    }
    // Called with the mutex released, because a job already running may need it to finish.
    m_worker.clear();
    return TIM_SUCC;
}

void ImSdkEngine::logCall(const char *function, std::vector<std::string> arguments)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back({function, std::move(arguments)});
}

// The change runs under the non-recursive mutex, so it must not call back into the engine.
void ImSdkEngine::changeCallbacks(const char *function, const std::function<void(Callbacks &)> &change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back({function, {}});
    change(m_callbacks);
}

void ImSdkEngine::push(Push push, int delayMs)
{
    uint64_t epoch = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        epoch = m_epoch;
    }
    m_worker.post(
        [this, epoch, push = std::move(push)] {
            std::function<void()> deliver;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (epoch != m_epoch || !m_initialised)
                    return;
                // Callbacks are looked up at delivery, so one registered after the push was queued
                // still receives it.
                deliver = push(m_callbacks, m_world);
            }
            if (deliver)
                deliver();
        },
        delayMs);
}

void ImSdkEngine::reset()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_initialised = false;
        m_worldFileLoaded = false;
        m_groupsFile.clear();
        m_groupsStamp = -1;
        m_sdkAppId = 0;
        m_callbacks = Callbacks();
        m_world.clear();
        m_calls.clear();
        m_returnCodes.clear();
        m_results.clear();
        ++m_epoch;
    }
    m_worker.clear();
}

std::vector<ImSdkEngine::Call> ImSdkEngine::calls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void ImSdkEngine::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void ImSdkEngine::scriptReturn(const std::string &function, int returnCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_returnCodes[function].push_back(returnCode);
}

void ImSdkEngine::scriptResult(const std::string &function, int32_t code, int delayMs, bool hasJson,
                               const std::string &json)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Any negative delay means no answer: -5 is stored as kNoAnswer.
    m_results[function].push_back({code, delayMs < 0 ? kNoAnswer : delayMs, hasJson, json});
}

void ImSdkEngine::withWorld(const std::function<void(ImSdkWorld &)> &change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_world);
}

bool ImSdkEngine::isInitialised()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialised;
}

uint64_t ImSdkEngine::sdkAppId()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sdkAppId;
}

// Waits without taking the mutex, which the pending jobs need to make progress.
bool ImSdkEngine::waitForIdle(int timeoutMs)
{
    return m_worker.waitForIdle(timeoutMs);
}

// The caller holds the mutex. Initialisation is tested first, so a call needing login reports
// TIM_ERR_SDKUNINIT on a library that is not set up.
int ImSdkEngine::check(Needs needs) const
{
    if (needs != Needs::Nothing && !m_initialised)
        return TIM_ERR_SDKUNINIT;
    if (needs == Needs::Login && m_world.currentUser().empty())
        return TIM_ERR_NOTLOGIN;
    return TIM_SUCC;
}

// The caller holds the mutex. Codes are used in order, one per call, and a queued 0 lets its call
// proceed normally: with 0 and 7 queued, the first call runs and the second returns 7.
int ImSdkEngine::takeReturnCode(const std::string &function)
{
    auto &returnCodes = m_returnCodes[function];
    if (returnCodes.empty())
        return TIM_SUCC;
    const int code = returnCodes.front();
    returnCodes.pop_front();
    return code;
}
