#include "../devservice/DevServiceProcess.h"
#include "LookTour.h"
#include "TestEnv.h"

#include <QTest>

// Walks the work-record, home, advisory, marketplace, service and user-centre
// pages and their main dialogs in the tour's own window size and finds what
// looks unfinished (tst_VisualFinish_web shows each check at work on a small
// window that has its fault).
class tst_VisualFinishLaterModules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPageAndDialogIsDrawn();

private:
    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
};

void tst_VisualFinishLaterModules::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    LookTour::prepare(m_service.baseUrl());
}

void tst_VisualFinishLaterModules::everyPageAndDialogIsDrawn()
{
    const QStringList problems = LookTour::walk({10, 11, 12, 13, 15, 16});
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "unfinished looks, listed above");
}

QTEST_MAIN(tst_VisualFinishLaterModules)
#include "tst_VisualFinishLaterModules_web.moc"
