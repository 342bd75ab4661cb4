#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

// Values shared by every module: settings keys, local folder words, words and
// codes exchanged with the service, validators, common texts and icon lists.

// Settings keys (QSettings with organisation and application "Torvale").
inline const QString KEY_CHOSE_ACTION = QStringLiteral("choseAction");
inline const QString CHOSE_ACTION_EXIT = QStringLiteral("exit");
inline const QString CHOSE_ACTION_TRAY = QStringLiteral("tray");
inline const QString CHOSE_ACTION_SELECT = QStringLiteral("select");
inline const QString KEY_WINDOWS_TYPE = QStringLiteral("windowsType");
inline const QString KEY_MSG_PUSH = QStringLiteral("msgPush");
inline const QString KEY_DIR_CUSTOMER = QStringLiteral("dirCustomer");
inline const QString KEY_FILE_DIR = QStringLiteral("fileDir");
inline const QString KEY_SAVE_PASSWORD = QStringLiteral("savePassword");
inline const QString KEY_USER_NAME = QStringLiteral("userName");
inline const QString KEY_USER_PASSWORD = QStringLiteral("userPassword");

// First-run guide flags: each step is shown while its flag is false.
inline const QString KEY_NEW_GUID_CASE_TYPE = QStringLiteral("newGuidCaseType");
inline const QString KEY_NEW_GUID_CASE_RELEVANCE = QStringLiteral("newGuidCaseRelevance");
inline const QString KEY_NEW_GUID_SCHEDULE_MANGER = QStringLiteral("newGuidScheduleManger");
inline const QString KEY_NEW_GUID_SCHEDULE_CALENDER = QStringLiteral("newGuidScheduleCalender");
inline const QString KEY_NEW_GUID_SCHEDULE_DAY = QStringLiteral("newGuidScheduleDay");
inline const QString KEY_NEW_GUID_SCHEDULE_ADD = QStringLiteral("newGuidScheduleAdd");
inline const QString KEY_NEW_GUID_UNIT_MEMBER = QStringLiteral("newGuidUnitMember");

// Local folder words. Cache words go after the program folder's DIR_TEMP_DATA
// (see cacheDir), the others after the user's own data folder (see userDataDir).
inline const QString DIR_TEMP_DATA = QStringLiteral("/TempData/");
inline const QString DIR_HEAD_IMAGE = QStringLiteral("headImage/");
inline const QString DIR_SQUARE_ORDER_FILE = QStringLiteral("squareOrderFile/");
inline const QString DIR_CASE_FILE = QStringLiteral("/caseFile/");
inline const QString DIR_SCHEDULE = QStringLiteral("/schedule/");
inline const QString DIR_TASK = QStringLiteral("/task/");
inline const QString DIR_WORK_RECORD = QStringLiteral("/workRecord/");
inline const QString DIR_ADVISORY_UNIT = QStringLiteral("/aadvisoryUnit/");
inline const QString DIR_REPOSITORY = QStringLiteral("/repository/");
inline const QString DIR_SELVARD = QStringLiteral("/selvard/");
inline const QString DIR_OTHER_FILE = QStringLiteral("/otherFile/");
inline const QString DIR_CHAT_RECV = QStringLiteral("/chatRecv/");
inline const QString DIR_CHAT_SEND = QStringLiteral("/chatSend/");

// Module, group and account words.
inline const QString MODULE_LAW_CASE = QStringLiteral("lawCase");
inline const QString MODULE_AGENDA = QStringLiteral("agenda");
inline const QString MODULE_TASK = QStringLiteral("task");
inline const QString MODULE_WORK_RECORD = QStringLiteral("workRecord");
inline const QString GROUP_TYPE_ORGANIZATION = QStringLiteral("organization");
inline const QString GROUP_TYPE_LAW_CASE = QStringLiteral("lawcase");
inline const QString GROUP_ROLE_ADMIN = QStringLiteral("Admin");
inline const QString ACCOUNT_SELVARD_ADMIN = QStringLiteral("selvardAdmin");

// Document tables and case-document kinds.
inline const QString DOC_TABLE_LAW_CASE = QStringLiteral("law_case_doc");
inline const QString DOC_TABLE_LAW_CASE_MATERIAL = QStringLiteral("law_case_material_doc");
inline const QString DOC_TABLE_KNOWLEDGE = QStringLiteral("knowledge_doc");
inline const QString CASE_DOC_KIND_OWN = QStringLiteral("lawCaseDoc");
inline const QString CASE_DOC_KIND_SHARED = QStringLiteral("shareCaseDoc");
inline const QString CASE_DOC_KIND_RECEIVED = QStringLiteral("receiveCaseDoc");

// Status and kind codes.
inline const QString CASE_STATUS_OPEN = QStringLiteral("2101");
inline const QString CASE_STATUS_CLOSED = QStringLiteral("2102");
inline const QString CONTACT_KIND_PERSON = QStringLiteral("I");
inline const QString CONTACT_KIND_UNIT = QStringLiteral("U");
inline const QString CONTACT_KIND_ADVISORY_UNIT = QStringLiteral("L");
inline const QString WX_RESULT_LOGIN = QStringLiteral("2");
inline const QString WX_RESULT_BOUND = QStringLiteral("4");
inline const QString WX_RESULT_REGISTER = QStringLiteral("5");

// Sort keys and request words.
inline const QString CASE_SORT_DYNAMIC = QString();
inline const QString CASE_SORT_CREATED = QStringLiteral("created");
inline const QString CASE_SORT_CASENUM = QStringLiteral("casenum");
inline const QString CASE_SORT_CAUSENATURE = QStringLiteral("causenature");
inline const QString CASE_SORT_PROXY_NAME = QStringLiteral("proxyName");
inline const QString HOME_CASE_NEW = QStringLiteral("newCase");
inline const QString HOME_CASE_MONTH_DONE = QStringLiteral("monthDoneCase");
inline const QString DOSSIER_CHILD_TYPE = QStringLiteral("childType");
inline const QString DOSSIER_PARENT_TYPE = QStringLiteral("parentType");

// Validator patterns (case-sensitive), for QRegExpValidator and exact matches.
inline const QString REGEX_MOBILE = QStringLiteral(R"(^[1][3-9][0-9]\d{8}$)");
inline const QString REGEX_EMAIL =
    QStringLiteral(R"(^[A-Za-z0-9]+([_\.][A-Za-z0-9]+)*@([A-Za-z0-9\-]+\.)+[A-Za-z]{2,6}$)");
inline const QString REGEX_DIGITS = QStringLiteral(R"(^[0-9]*$)");
inline const QString REGEX_TEN_DIGITS = QStringLiteral(R"([0-9]{10})");

// Confirmation texts; %1 of MSG_CONFIRM_DELETE is the kind of thing deleted.
inline const QString MSG_CONFIRM_DELETE =
    QStringLiteral("一旦删除该%1,其相关资料都会一并被删除,您确定要删除吗?");
inline const QString MSG_CONFIRM_RESTORE_CASE =
    QStringLiteral("恢复的案件将保存到在办案件中，您确定要恢复该案件吗?");
inline const QString MSG_CONFIRM_CLOSE_CASE = QStringLiteral(
    "结案后案件将显示在已结列表中,仍可前往编辑，但系统将不再提醒合办律师该案动态。您是否确认结案?");

// Index 0 is Sunday.
inline const QStringList WEEKDAY_NAMES = {
    QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
    QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};
inline const QStringList WEEKDAY_SHORT_NAMES = {
    QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
    QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六")};
inline const QStringList MONTH_NAMES = {
    QStringLiteral("1月"), QStringLiteral("2月"),  QStringLiteral("3月"),  QStringLiteral("4月"),
    QStringLiteral("5月"), QStringLiteral("6月"),  QStringLiteral("7月"),  QStringLiteral("8月"),
    QStringLiteral("9月"), QStringLiteral("10月"), QStringLiteral("11月"), QStringLiteral("12月")};

// File-kind icons, indexed by file kind: 0 folder, 1 text, 2 Word, 3 Excel,
// 4 PowerPoint, 5 archive, 6 PDF, 7 image, 8 audio and video, 9 other.
inline const QStringList FILE_KIND_ICONS = {
    QStringLiteral(":/images/lawCase/fileIcon.png"),  QStringLiteral(":/images/lawCase/textIcon.png"),
    QStringLiteral(":/images/lawCase/wordIcon.png"),  QStringLiteral(":/images/lawCase/excelIcon.png"),
    QStringLiteral(":/images/lawCase/pptIcon.png"),   QStringLiteral(":/images/lawCase/zipIcon.png"),
    QStringLiteral(":/images/lawCase/pdfIcon.png"),   QStringLiteral(":/images/lawCase/imageIcon.png"),
    QStringLiteral(":/images/lawCase/mediaIcon.png"), QStringLiteral(":/images/lawCase/unknowIcon.png")};
// A folder has no downloaded state: entry 0 is the plain folder icon.
inline const QStringList FILE_KIND_ICONS_DOWNLOADED = {
    QStringLiteral(":/images/lawCase/fileIcon.png"),
    QStringLiteral(":/images/lawCase/textIconDownload.png"),
    QStringLiteral(":/images/lawCase/wordIconDownload.png"),
    QStringLiteral(":/images/lawCase/excelIconDownload.png"),
    QStringLiteral(":/images/lawCase/pptIconDownload.png"),
    QStringLiteral(":/images/lawCase/zipIconDownload.png"),
    QStringLiteral(":/images/lawCase/pdfIconDownload.png"),
    QStringLiteral(":/images/lawCase/imageIconDownload.png"),
    QStringLiteral(":/images/lawCase/mediaIconDownload.png"),
    QStringLiteral(":/images/lawCase/unknowIconDownload.png")};
// Style-sheet images of the icon views.
inline const QStringList FILE_KIND_BIG_ICONS = {QStringLiteral("url(:/images/lawCase/fileBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/textBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/wordBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/excelBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/pptBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/zipBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/pdfBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/imageBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/mediaBig.png)"),
                                                QStringLiteral("url(:/images/lawCase/unknowBig.png)")};
inline const QStringList FILE_KIND_BIG_ICONS_DOWNLOADED = {
    QStringLiteral("url(:/images/lawCase/fileBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/textBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/wordBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/excelBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/pptBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/zipBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/pdfBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/imageBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/mediaBigDownload.png)"),
    QStringLiteral("url(:/images/lawCase/unknowBigDownload.png)")};

// One file tile of the icon views (each axis still passes through scaleByDpi).
inline const QSize FILE_TILE_SIZE(100, 100);
// Background of the table row under the mouse.
inline const QColor HOVER_ROW_COLOR(243, 243, 243);

// "fileDir" when the user has not chosen one.
QString defaultFileDir();

// The "fileDir" setting, or defaultFileDir() when it is absent or empty.
QString fileDirSetting();

// The cache folder program folder + DIR_TEMP_DATA + word, created when
// missing; "" if word would lead outside the cache root. Ends with "/".
QString cacheDir(const QString &word);

// The user's data folder "fileDir" + "/" + realname + word, created when
// missing. "" when realname is empty. The realname is reduced to a single safe
// folder name, so no name can leave the data root. Ends with "/".
QString userDataDir(const QString &realname, const QString &word);
