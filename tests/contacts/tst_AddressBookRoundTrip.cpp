/*
 * Drives the address book widgets against a running service process, so the values checked have
 * travelled through real requests and answers. initTestCase starts that process, points the base
 * addresses at it and sets the user and the storage folders before a widget is built. One test
 * reads seeded contacts through the page's model, the other saves a contact in the dialog and
 * looks it up through a newly built page. Both use the same service instance.
 */
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/ContactModel.h"
#include "contacts/DlgAddEditContact.h"
#include "contacts/WigContactItemMananger.h"
#include "contacts/WigContactsManager.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The address book page against the real torvale-devservice program, as
// 张明远 sees it in the running application.
class tst_AddressBookRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void seededContactsWithLettersAndGroups();
    void addedContactPersists();

private:
    // Reads the model afresh on each call, in row order, so a QTRY macro wrapped around it sees
    // rows that arrive while it waits.
    QStringList names(const WigContactsManager &page) const
    {
        QStringList list;
        for (int row = 0; row < page.model()->rowCount(); ++row)
            list << page.model()->contactAt(row).name;
        return list;
    }

    DevServiceProcess m_service;
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order: the sandbox goes first, then m_dir deletes its
    // folder.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_AddressBookRoundTrip::initTestCase()
{
    registerMetaTypes();
    // A failure here makes Qt Test skip the test functions, and the message carries the process's
    // own error text.
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    const QString base = m_service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = "u1001";
    Global::instance()->setUserInfo(user);
}

void tst_AddressBookRoundTrip::cleanupTestCase()
{
    m_service.stop();
}

void tst_AddressBookRoundTrip::seededContactsWithLettersAndGroups()
{
    WigContactsManager page(nullptr, 0);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.model()->rowCount() >= 10, DevServiceProcess::timeoutMs);
    const int rows = page.model()->rowCount();
    QCOMPARE(page.model()->contactAt(rows - 1).letter, QString("#"));
    // rowOfLetter gives the first row of a block, so a match with the last row means the seed
    // holds exactly one "#" contact.
    QCOMPARE(page.model()->rowOfLetter("#"), rows - 1);
    QCOMPARE(page.model()->contactAt(page.model()->rowOfLetter("Z")).letter, QString("Z"));
    QCOMPARE(page.model()->contactAt(0).caseNum, 6);

    QTRY_VERIFY(!page.findChildren<QRadioButton *>("contactGroupRadioButton").isEmpty());
    QStringList groups;
    for (QRadioButton *button : page.findChildren<QRadioButton *>("contactGroupRadioButton"))
        groups << button->text();
    QVERIFY(groups.contains("重要客户"));
    QVERIFY(groups.contains("未分组"));

    // Units take both kinds of unit.
    page.findChild<QPushButton *>("pushButton_UnitContact")->click();
    // Both halves sit in one condition because the rows of the earlier list may still be there
    // right after the click; the wait ends once the unit is listed and the person is gone.
    QTRY_VERIFY(names(page).contains("浙江志强建设集团") && !names(page).contains("陈建国"));
}

void tst_AddressBookRoundTrip::addedContactPersists()
{
    DlgAddEditContact dialog(nullptr);
    dialog.setEditInfo(true, QString(), QString(), "I");
    dialog.show();
    QTRY_VERIFY(!dialog.findChildren<WigContactItemMananger *>().isEmpty());
    dialog.findChild<QLineEdit *>("lineEdit_name")->setText("欧阳新");
    QSignalSpy saved(&dialog, &DlgAddEditContact::signalUpdate);
    dialog.findChild<QPushButton *>("pushButton_OK")->click();
    // The page must not be built before the save is confirmed, or it could load a list without the
    // new contact.
    QTRY_COMPARE(saved.size(), 1);

    WigContactsManager page(nullptr, 0);
    page.findChild<QLineEdit *>("lineEdit_sarch")->setText("欧阳");
    page.show();
    QTRY_COMPARE(names(page), QStringList{"欧阳新"});
    // The test never entered a letter; "O" has to be derived from the name's first character, read
    // "ou".
    QCOMPARE(page.model()->contactAt(0).letter, QString("O"));
}

QTEST_MAIN(tst_AddressBookRoundTrip)
#include "tst_AddressBookRoundTrip.moc"
