#pragma once

#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "tests/support/TipProbe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

// The fake service behind the lawyer's own paged card lists (articles,
// professional services), and the checks their paging and deleting share.
class StateCardListFixture
{
public:
    // How one list talks to the service.
    struct Routes
    {
        QString list;      // the page request, below the site
        QString pageField; // its field that names the page
        QString remove;    // the deletion
        // A page reply holding a card for each id.
        std::function<QByteArray(const QStringList &ids, int pageNum, int totalPage)> pageJson;
    };

protected:
    explicit StateCardListFixture(Routes routes) : m_routes(std::move(routes)) {}

    static QString sitePath(const QString &path) { return QStringLiteral("/hetong/quorbel/") + path; }

    void startService()
    {
        registerMetaTypes();
        QVERIFY(m_service.start());
        TestEnv::useFakeService(m_service);
        m_sandbox = std::make_unique<TestEnv::Sandbox>();
        NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
        FileUpDownLoadDataBase::setDirectory(m_dir.path());
        UserNet::UserInfo user;
        user.allUserId = QStringLiteral("u1001");
        user.bindAllUserId = QStringLiteral("b1001");
        user.realname = QStringLiteral("张明远");
        Global::instance()->setUserInfo(user);
    }

    // Forgets routes, requests and tips; the list's first page is empty and
    // every other request succeeds.
    void resetService()
    {
        m_service.clearRoutes();
        m_service.clearRequests();
        m_service.setFallback(
            [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
        answer(m_routes.list, m_routes.pageJson({}, 1, 0));
        TipProbe::clearTip();
    }

    void answer(const QString &path, const QByteArray &body)
    {
        m_service.onPath(sitePath(path), FakeService::Reply::json(body));
    }

    QVector<FakeService::Request> sentTo(const QString &path) const
    {
        return m_service.requestsForPath(sitePath(path));
    }

    // The rows of the card list, each as a card of its own.
    template <class Card> static QList<Card *> shownCards(const QWidget *list)
    {
        QList<Card *> shown;
        auto *view = list->findChild<RowWidgetView *>(QStringLiteral("listView_cards"));
        for (int row = 0; row < view->rowCount(); ++row)
            shown << qobject_cast<Card *>(view->rowWidget(row));
        return shown;
    }

    // Showing the list and each state button ask for page 1 of that state
    // with the search text; showing the list again starts over at page 1 of
    // the checked state.
    void checkStateButtons(QWidget *list)
    {
        list->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))->setText(QStringLiteral("合同"));
        list->show();
        QTRY_COMPARE(sentTo(m_routes.list).size(), 1);
        const char *const buttons[] = {"toolButton_dsh", "toolButton_ysj", "toolButton_cgx"};
        for (const char *button : buttons) {
            const int before = sentTo(m_routes.list).size();
            list->findChild<QToolButton *>(QLatin1String(button))->click();
            QTRY_COMPARE(sentTo(m_routes.list).size(), before + 1);
        }
        QStringList sent;
        for (const FakeService::Request &request : sentTo(m_routes.list))
            sent << request.field("status") + '/' + request.field(m_routes.pageField) + '/' +
                        request.field("keyword");
        QCOMPARE(sent, (QStringList{"0/1/合同", "2/1/合同", "0/1/合同", "3/1/合同"}));

        m_service.clearRequests();
        list->hide();
        list->show();
        QTRY_VERIFY(!sentTo(m_routes.list).isEmpty());
        const FakeService::Request again = sentTo(m_routes.list).last();
        QCOMPARE(again.field("status") + '/' + again.field(m_routes.pageField), QStringLiteral("3/1"));
        QCOMPARE(list->findChild<QLineEdit *>(QStringLiteral("lineEdit_sarch"))->text(),
                 QStringLiteral("合同"));
    }

    // Short pages leave no scroll range: the list asks for the next page
    // itself, up to the last. Long pages (longPage cards each): the next one
    // at the end of the scroll range, once however often the end is reached
    // while it is out; the second request gets the failure and its page is
    // asked for again, not skipped; after the last page nothing more.
    template <class Card, class List>
    void checkPaging(List *list, const FakeService::Reply &failure, int longPage)
    {
        const Routes routes = m_routes;
        m_service.onPath(sitePath(routes.list), [routes](const FakeService::Request &request) {
            const int page = request.field(routes.pageField).toInt();
            return FakeService::Reply::json(routes.pageJson({QStringLiteral("p%1").arg(page)}, page, 3));
        });
        list->show();
        QTRY_COMPARE(shownCards<Card>(list).size(), 3);
        TestEnv::settle();
        QStringList pages;
        for (const FakeService::Request &request : sentTo(routes.list))
            pages << request.field(routes.pageField);
        QCOMPARE(pages, (QStringList{"1", "2", "3"}));

        m_service.clearRequests();
        int calls = 0;
        m_service.onPath(sitePath(routes.list),
                         [routes, failure, longPage, &calls](const FakeService::Request &request) {
                             const int page = request.field(routes.pageField).toInt();
                             if (++calls == 2)
                                 return failure;
                             QStringList ids;
                             for (int i = 0; i < longPage; ++i)
                                 ids << QStringLiteral("q%1-%2").arg(page).arg(i);
                             return FakeService::Reply::json(routes.pageJson(ids, page, 2));
                         });
        list->reload();
        QTRY_COMPARE(shownCards<Card>(list).size(), longPage);
        QScrollBar *bar =
            list->template findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        TestEnv::settle();
        QCOMPARE(sentTo(routes.list).size(), 1);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(sentTo(routes.list).size(), 2);
        QTRY_COMPARE(list->page(), 1);
        QCOMPARE(shownCards<Card>(list).size(), longPage);

        for (int trigger = 0; trigger < 2; ++trigger) {
            bar->setValue(0);
            bar->setValue(bar->maximum());
        }
        QTRY_COMPARE(shownCards<Card>(list).size(), 2 * longPage);
        QCOMPARE(list->page(), 2);
        QCOMPARE(sentTo(routes.list).size(), 3);
        QCOMPARE(sentTo(routes.list).last().field(routes.pageField), QStringLiteral("2"));
        bar->setValue(0);
        bar->setValue(bar->maximum());
        TestEnv::settle();
        QCOMPARE(sentTo(routes.list).size(), 3);
    }

    // A refused deletion keeps the card; a granted one removes the card
    // whose id the reply names, whichever card asked, and the last one
    // leaves the empty look.
    template <class Card, class IdOf> void checkDeletion(QWidget *list, IdOf idOf)
    {
        answer(m_routes.list, m_routes.pageJson({"c1", "c2"}, 1, 1));
        list->show();
        QTRY_COMPARE(shownCards<Card>(list).size(), 2);
        const auto deleteFirst = [list] {
            shownCards<Card>(list)
                .first()
                ->template findChild<QPushButton *>(QStringLiteral("pushButton_delete"))
                ->click();
        };

        answer(m_routes.remove, R"({"result":false,"id":"c1"})");
        deleteFirst();
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("删除失败"));
        QCOMPARE(shownCards<Card>(list).size(), 2);
        QCOMPARE(sentTo(m_routes.remove).first().field("id"), QStringLiteral("c1"));

        answer(m_routes.remove, R"({"result":true,"id":"c2"})");
        deleteFirst();
        QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("删除成功"));
        QTRY_COMPARE(shownCards<Card>(list).size(), 1);
        QCOMPARE(idOf(shownCards<Card>(list).first()), QStringLiteral("c1"));

        answer(m_routes.remove, R"({"result":true,"id":"c1"})");
        deleteFirst();
        QTRY_VERIFY(shownCards<Card>(list).isEmpty());
        QCOMPARE(list->findChild<QWidget *>(QStringLiteral("scrollAreaWidget_showNodata"))
                     ->property("empty")
                     .toBool(),
                 true);
    }

    FakeService m_service;

private:
    Routes m_routes;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};
