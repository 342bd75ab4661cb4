#pragma once

#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// The application's own clients pointed at a running development service,
// in a sandboxed program folder: the tests that ask the service the way the
// pages do.
class DevServiceClients final
{
    Q_DISABLE_COPY(DevServiceClients)

public:
    DevServiceClients() = default;

    // False when the service does not start; errorString() says why.
    bool start()
    {
        registerMetaTypes();
        if (!m_service.start())
            return false;
        const QString base = m_service.baseUrl();
        ServerSetting::useBases(base, base, base, base);
        // The old sandbox goes first: leaving, it clears the settings, which
        // by then would be the new one's.
        m_sandbox.reset();
        m_sandbox = std::make_unique<TestEnv::Sandbox>();
        NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
        FileUpDownLoadDataBase::setDirectory(m_dir.path());
        return true;
    }

    // For a test's init(), as DevServiceProcess::startForFunction().
    bool startForFunction()
    {
        if (m_service.startedForThisFunction())
            return true;
        stop();
        return start();
    }

    void stop() { m_service.stop(); }
    QString errorString() const { return m_service.errorString(); }
    DevServiceProcess &service() { return m_service; }
    // A path in the scratch folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    static void loginAs(const QString &bindAllUserId)
    {
        UserNet::UserInfo user;
        user.bindAllUserId = bindAllUserId;
        Global::instance()->setUserInfo(user);
    }

    // Sends one request through a client and returns the value at index of
    // its answer signal, which reports success first; a default value when
    // the answer failed or did not come.
    template <class Value, class Option, class Signal, class Ask>
    static Value answerOf(Option &option, Signal signal, Ask ask, int index = 1)
    {
        QSignalSpy spy(&option, signal);
        ask();
        if (!spy.wait(DevServiceProcess::timeoutMs) || !spy.first().first().toBool())
            return {};
        return spy.first().at(index).template value<Value>();
    }

private:
    DevServiceProcess m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};
