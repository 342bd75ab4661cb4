/*
 * Checks shared constants and path helpers: the input patterns, the icon lists, and the functions
 * that build data and cache folders. Tests with a _data partner run once for each row of the table
 * it fills. Tests that depend on the stored data folder hold a TestEnv::Sandbox for their whole
 * length and compare results with the paths it reports. The cache test works beside the test
 * program instead and removes the folder if it was not there before.
 */
#include "common/Constants.h"

#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegExpValidator>
#include <QSettings>
#include <QTest>

class tst_Constants : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data();
    void patterns();
    void tenDigitsValidator_data();
    void tenDigitsValidator();
    void iconResourcesExist_data();
    void iconResourcesExist();
    void fileDirDefaults();
    void userDataDirNeedsRealname();
    void userDataDir_data();
    void userDataDir();
    void userDataDirWordCannotEscape();
    void cacheDirUnderProgramFolder();
};

void tst_Constants::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("matches");

    // The rows probe both edges of the second digit: 3 and 9 pass, while 0, 1 and 2 fail. The rows
    // with 10 and 12 digits miss the valid length by one.
    QTest::newRow("mobile 13") << REGEX_MOBILE << "13812345678" << true;
    QTest::newRow("mobile 19") << REGEX_MOBILE << "19912345678" << true;
    QTest::newRow("mobile second 0") << REGEX_MOBILE << "10812345678" << false;
    QTest::newRow("mobile second 1") << REGEX_MOBILE << "11812345678" << false;
    QTest::newRow("mobile second 2") << REGEX_MOBILE << "12812345678" << false;
    QTest::newRow("mobile first 2") << REGEX_MOBILE << "23812345678" << false;
    QTest::newRow("mobile 10 digits") << REGEX_MOBILE << "1381234567" << false;
    QTest::newRow("mobile 12 digits") << REGEX_MOBILE << "138123456789" << false;
    QTest::newRow("mobile letter") << REGEX_MOBILE << "1381234567a" << false;
    QTest::newRow("mobile empty") << REGEX_MOBILE << "" << false;

    QTest::newRow("email plain") << REGEX_EMAIL << "zhang@lawfirm.cn" << true;
    QTest::newRow("email dots and subdomain") << REGEX_EMAIL << "li.si_2@mail.law-firm.com.cn" << true;
    QTest::newRow("email no at") << REGEX_EMAIL << "zhang.lawfirm.cn" << false;
    QTest::newRow("email no tld") << REGEX_EMAIL << "zhang@lawfirm" << false;
    QTest::newRow("email tld too long") << REGEX_EMAIL << "a@b.abcdefg" << false;
    QTest::newRow("email leading dot") << REGEX_EMAIL << ".a@b.cn" << false;
    QTest::newRow("email double dot") << REGEX_EMAIL << "a..b@c.cn" << false;
    QTest::newRow("email space") << REGEX_EMAIL << "a b@c.cn" << false;

    // Empty input matches here, unlike in the mobile rows, so a caller that needs at least one
    // digit has to check for that separately.
    QTest::newRow("digits empty") << REGEX_DIGITS << "" << true;
    QTest::newRow("digits") << REGEX_DIGITS << "0123456789" << true;
    QTest::newRow("digits sign") << REGEX_DIGITS << "-1" << false;
    QTest::newRow("digits decimal") << REGEX_DIGITS << "1.5" << false;
}

void tst_Constants::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, input);
    QFETCH(bool, matches);
    QCOMPARE(QRegExp(pattern).exactMatch(input), matches);
    // exactMatch() must cover the whole input, but match() searches inside it. The false rows
    // therefore pass here only if the pattern carries its own anchors: without them, the 12 digits
    // of 138123456789 would still contain a matching run of 11.
    QCOMPARE(QRegularExpression(pattern).match(input).hasMatch(), matches);
}

void tst_Constants::tenDigitsValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");

    // Too few digits is Intermediate, not Invalid, because more typing can still complete the
    // number; a letter or an eleventh digit can never become valid.
    QTest::newRow("partial") << "12345" << int(QValidator::Intermediate);
    QTest::newRow("ten") << "1234567890" << int(QValidator::Acceptable);
    QTest::newRow("eleven") << "12345678901" << int(QValidator::Invalid);
    QTest::newRow("letter") << "12a" << int(QValidator::Invalid);
}

void tst_Constants::tenDigitsValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    const QRegExpValidator validator{QRegExp(REGEX_TEN_DIGITS)};
    int pos = 0;
    QCOMPARE(int(validator.validate(input, pos)), state);
}

void tst_Constants::iconResourcesExist_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("folderEntry");

    QTest::newRow("small") << FILE_KIND_ICONS << ":/images/lawCase/fileIcon.png";
    QTest::newRow("small downloaded") << FILE_KIND_ICONS_DOWNLOADED << ":/images/lawCase/fileIcon.png";
    QTest::newRow("big") << FILE_KIND_BIG_ICONS << "url(:/images/lawCase/fileBig.png)";
    QTest::newRow("big downloaded") << FILE_KIND_BIG_ICONS_DOWNLOADED
                                    << "url(:/images/lawCase/fileBigDownload.png)";
}

void tst_Constants::iconResourcesExist()
{
    QFETCH(QStringList, list);
    QFETCH(QString, folderEntry);
    // A failed QCOMPARE leaves the test, so first() and last() below are not reached with an empty
    // list.
    QCOMPARE(list.size(), 10);
    QCOMPARE(list.first(), folderEntry);
    QVERIFY(list.last().contains(QStringLiteral("/unknow")));
    for (QString entry : list) {
        // Style sheet entries are unwrapped to a plain resource path: the 12 characters of
        // url(:/a.png) give mid(4, 7), which is :/a.png.
        if (entry.startsWith(QStringLiteral("url(")))
            entry = entry.mid(4, entry.size() - 5);
        QVERIFY2(QFile::exists(entry), qPrintable(entry));
    }
    QVERIFY(QFile::exists(QStringLiteral(":/images/ic_black_list.png")));
}

void tst_Constants::fileDirDefaults()
{
    TestEnv::Sandbox sandbox;
    QCOMPARE(defaultFileDir(), QDir::homePath() + QStringLiteral("/TorvaleData/"));
    QCOMPARE(fileDirSetting(), sandbox.fileDir());

    QSettings().remove(KEY_FILE_DIR);
    QCOMPARE(fileDirSetting(), defaultFileDir());
    // A key that is present but holds an empty value must fall back to the default just like a
    // missing key.
    QSettings().setValue(KEY_FILE_DIR, QString());
    QCOMPARE(fileDirSetting(), defaultFileDir());
}

void tst_Constants::userDataDirNeedsRealname()
{
    TestEnv::Sandbox sandbox;
    // The leading :: is needed because the slot of the same name hides the global function inside
    // this class.
    QCOMPARE(::userDataDir(QString(), DIR_CASE_FILE), QString());
    QVERIFY(
        QDir(sandbox.fileDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

void tst_Constants::userDataDir_data()
{
    QTest::addColumn<QString>("realname");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("relative");

    QTest::newRow("normal") << QStringLiteral("张三") << DIR_CASE_FILE << QStringLiteral("张三/caseFile/");
    QTest::newRow("chat") << QStringLiteral("李 四") << DIR_CHAT_RECV << QStringLiteral("李 四/chatRecv/");
    // Only the last path component of the name is kept, so ../x becomes x and a/b becomes b. A
    // name of nothing but dots leaves no usable component and is replaced by file.
    QTest::newRow("parent walk") << QStringLiteral("../x") << DIR_SCHEDULE << QStringLiteral("x/schedule/");
    QTest::newRow("separator") << QStringLiteral("a/b") << DIR_TASK << QStringLiteral("b/task/");
    QTest::newRow("only dots") << QStringLiteral("..") << DIR_SELVARD << QStringLiteral("file/selvard/");
    QTest::newRow("nested word") << QStringLiteral("王五") << DIR_CASE_FILE + QStringLiteral("123/")
                                 << QStringLiteral("王五/caseFile/123/");
}

void tst_Constants::userDataDir()
{
    QFETCH(QString, realname);
    QFETCH(QString, word);
    QFETCH(QString, relative);
    TestEnv::Sandbox sandbox;

    const QString dir = ::userDataDir(realname, word);
    QCOMPARE(dir, sandbox.fileDir() + relative);
    QVERIFY(QFileInfo(dir).isDir());
    // Nothing is created beside the data root.
    QStringList besideRoot = QDir(sandbox.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // QDir sorts names without regard to case by default, which puts settings first. This sort is
    // case sensitive, so the capital T comes first, as in the expected list.
    besideRoot.sort();
    QCOMPARE(besideRoot, QStringList({QStringLiteral("TorvaleData"), QStringLiteral("settings")}));
}

void tst_Constants::userDataDirWordCannotEscape()
{
    TestEnv::Sandbox sandbox;
    // The first .. leaves the user's folder and the second leaves the data root. Such a word must
    // yield an empty path and create nothing.
    QCOMPARE(::userDataDir(QStringLiteral("张三"), QStringLiteral("/../../escaped/")), QString());
    QVERIFY(!QFileInfo::exists(sandbox.root() + QStringLiteral("/escaped")));
    QCOMPARE(cacheDir(QStringLiteral("../../escaped/")), QString());
}

void tst_Constants::cacheDirUnderProgramFolder()
{
    const QString root = QCoreApplication::applicationDirPath() + DIR_TEMP_DATA;
    // Remembered before cacheDir() creates anything, so that a folder from an earlier run is left
    // alone.
    const bool existed = QFileInfo::exists(root);
    const QString dir = cacheDir(DIR_HEAD_IMAGE);
    QCOMPARE(dir, root + DIR_HEAD_IMAGE);
    QVERIFY(QFileInfo(dir).isDir());
    if (!existed)
        QDir(root).removeRecursively();
}

QTEST_MAIN(tst_Constants)
#include "tst_Constants.moc"
