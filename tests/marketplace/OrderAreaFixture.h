#pragma once

#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The fake service, a scratch folder and the files the desktop would open,
// behind one area of a contract order (its work tab, its result), shown on
// its own for each test.
template <class Area> class OrderAreaFixture
{
protected:
    // The handler records the opened files through its slot "openUrl(QUrl)"
    // into m_openedUrls.
    void startService(QObject *urlHandler)
    {
        registerMetaTypes();
        QVERIFY(m_service.start());
        TestEnv::useFakeService(m_service);
        m_sandbox = std::make_unique<TestEnv::Sandbox>();
        NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
        FileUpDownLoadDataBase::setDirectory(m_dir.path());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), urlHandler, "openUrl");
    }

    void stopService()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        m_service.stop();
    }

    // A fresh area for the signed-in lawyer; the service answers "{}" to
    // whatever the test does not route.
    void showArea(const QSize &size)
    {
        UserNet::UserInfo user;
        user.allUserId = QStringLiteral("u1001");
        user.realname = QStringLiteral("张明远");
        Global::instance()->setUserInfo(user);
        m_service.clearRoutes();
        m_service.clearRequests();
        m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
        m_openedUrls.clear();
        TipProbe::clearTip();
        m_area = std::make_unique<Area>(nullptr);
        m_area->resize(size);
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get(), TestEnv::waitMs));
    }

    void closeArea()
    {
        m_area.reset();
        Global::hideProgress();
    }

    QString writeFile(const QString &name, const QByteArray &content = "doc")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

    // A double click on a row, as a user makes it: a click, then a double click.
    static void doubleClickRow(QAbstractItemView *view, int row)
    {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // Opens the first two rows of the view, two files of one name served as
    // "first" and "revised", with a double click each: each opens a copy of
    // its own, under the name, holding its own bytes.
    void sameNamedRowsOpenTheirOwnCopies(QAbstractItemView *view)
    {
        doubleClickRow(view, 0);
        QTRY_COMPARE(m_openedUrls.size(), 1);
        doubleClickRow(view, 1);
        QTRY_COMPARE(m_openedUrls.size(), 2);

        const QString first = m_openedUrls.at(0).toLocalFile();
        const QString revised = m_openedUrls.at(1).toLocalFile();
        QVERIFY2(first != revised, qPrintable(first));
        QCOMPARE(QFileInfo(revised).fileName(), QStringLiteral("合同.docx"));
        for (const auto &copy :
             {qMakePair(first, QByteArray("first")), qMakePair(revised, QByteArray("revised"))}) {
            QFile file(copy.first);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), copy.second);
        }
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<Area> m_area;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    QList<QUrl> m_openedUrls;
};
