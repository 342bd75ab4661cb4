#include "im/ChatListModel.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/IMServerObject.h"
#include "im/ImServer.h"
#include "im/WigMsgTaskManager.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"

#include <QListView>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace Control = ImSdkTestControl;

// The messages page as it stands until its other tabs are written: the
// conversation page over the seeded world.
class tst_WigMsgTaskManager : public QObject
{
    Q_OBJECT

private slots:
    void seededConversationsAndHistory();
};

void tst_WigMsgTaskManager::seededConversationsAndHistory()
{
    TestEnv::Sandbox sandbox;
    // As in the program, the network stack is set up on this thread before
    // head pictures are fetched on worker threads.
    {
        QNetworkAccessManager manager;
    }
    QVERIFY(Control::loadWorld(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"));
    IMServerObject login;
    QSignalSpy loggedIn(&login, &IMServerObject::signalLogin);
    login.login(QStringLiteral("lawyer_zhang"), QStringLiteral("sig"));
    QVERIFY(loggedIn.wait(5000));

    {
        WigMsgTaskManager page;
        auto *convView = page.findChild<QListView *>(QStringLiteral("ChatConvListView"));
        auto *chatView = page.findChild<QListView *>(QStringLiteral("ChatListView"));
        QVERIFY(convView && chatView);
        auto *convs = qobject_cast<ConvListModel *>(convView->model());
        auto *chat = qobject_cast<ChatListModel *>(chatView->model());
        QTRY_COMPARE_WITH_TIMEOUT(convs->rowCount(), 7, 5000);
        // Newest first, named after the profiles and the group.
        for (int i = 1; i < convs->rowCount(); ++i)
            QVERIFY(convs->convInfoAt(i - 1).conv_last_msg.message_client_time >=
                    convs->convInfoAt(i).conv_last_msg.message_client_time);
        QTRY_VERIFY_WITH_TIMEOUT(convs->contains(QStringLiteral("lawyer_li")) &&
                                     convs->nameOf(QStringLiteral("lawyer_li")) == QStringLiteral("李思涵"),
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(convs->nameOf(QStringLiteral("@TGS#case2026001")),
                                  QStringLiteral("（2026）浙0106民初1234号 买卖合同纠纷"), 5000);

        int row = 0;
        while (convs->itemAt(row).convId != QLatin1String("lawyer_li"))
            ++row;
        emit static_cast<ConvListDelegate *>(convView->itemDelegate())->SigItemClicked(row);
        QTRY_VERIFY_WITH_TIMEOUT(chat->rowCount() > 5, 5000);
        QVERIFY(convs->currentItem().convId == QLatin1String("lawyer_li"));
        // The seeded chat is longer than one page.
        QVERIFY(chat->isFirstMoreItem());

        // The customer-service request reaches the conversation page.
        page.openCustomerService();
        QCOMPARE(convs->itemAt(0).convId, QStringLiteral("VKQCustomerService"));
        QCOMPARE(convs->currentItem().convId, QStringLiteral("VKQCustomerService"));
        QCOMPARE(page.customerServiceRequests(), 1);
    }
    QVERIFY(Control::waitForIdle(10000));
    delete ImServer::instance();
}

QTEST_MAIN(tst_WigMsgTaskManager)
#include "tst_WigMsgTaskManager.moc"
