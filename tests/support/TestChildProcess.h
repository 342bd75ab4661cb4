#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

// A program a test starts (the development service, mostly) ends with the
// test, also when the test is killed by a timeout or a crash, instead of
// living on as an orphan that holds its port and its CPU.
class TestChildProcess final : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};
