#include "EveryForm.h"
#include "FakeService.h"
#include "LookTour.h"
#include "TestEnv.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QMetaProperty>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

// Builds every form as the look walk does and holds each rule of the
// program's style sheet against their widgets: a rule whose chain names a
// link that no longer exists (a renamed frame, a form made otherwise now)
// styles nothing, and the control it meant keeps Qt's own look.
//
// Qt's selector engine is not public, so the matching below follows its
// rules: a type matches its subclasses, ".Class" that class alone, "*"
// anything, "#name" the object name, "[property]" and "[property="value"]"
// (with ~= |= ^= $= *=) the widget's property, "a > b" a child and "a b" a
// descendant by parent widget; pseudo-states and sub-controls name no widget
// of their own and are left out.
class tst_EveryRuleMatches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theMatcherFollowsQtsRules_data();
    void theMatcherFollowsQtsRules();
    void everyRuleMatchesAWidget();

private:
    TestEnv::Sandbox m_sandbox;
    FakeService m_service;
};

namespace {

// Rules whose widgets the walk's forms do not hold, by their sheet and the
// start of their selector, each with the state that builds the widgets. An
// entry that no longer covers a rule that matches nothing fails too, so the
// list only shrinks.
struct Unreached
{
    const char *sheet;
    const char *selectorStart;
    const char *state;
};

const Unreached kUnreached[] = {
    {"advisoryUnit.qss",
     "WigAdvisoryUnitItem #frame_advisBg[enter=", "the mouse over an advisory unit's card"},
    {"app.qss", "QMainWindow#TorvaleMainWindow", "the main window, built in code after sign-in"},
    {"app.qss", "mainwindowtitle #frame_MainwindowTitle[login=\"false\"]",
     "the main window's title bar after sign-in"},
    {"app.qss", "mainwindowtitle #pushButton_max[status=\"hover\"]",
     "the mouse over the title bar's maximise button"},
    {"app.qss", "mainwindowtitle #pushButton_restore[status=\"hover\"]",
     "the mouse over the title bar's restore button"},
    {"article.qss",
     "#WigLawyerArticle #scrollAreaWidget_showNodata[empty=", "the lawyer's articles answered with none"},
    {"article.qss", "#WigProfessionalServices #scrollAreaWidget_showNodata[empty=",
     "the professional services answered with none"},
    {"articletype.qss", "WigArticleType #", "an article type chosen or renamed"},
    {"articletype.qss", "WigArticleTypeItem #", "an article sub-type chosen or renamed"},
    {"case.qss", "WigCaseList QToolButton[underLine=", "the case kinds' tabs, made from the kinds' answer"},
    {"case.qss", "WigCaseShowItem #frame_caseItem[", "a case card under the mouse or pinned on top"},
    {"caselink.qss", "WigStageLinkInfo > #scrollArea QLineEdit#lineEdit_caseLinkTitle[finish=",
     "a finished stage link shown"},
    {"caselink.qss",
     "WigStageLinkInfo > #scrollArea QLabel#label_caseManualMore[unfold=", "a stage link's manuals folded"},
    {"caselink.qss", "WigCaseOperateManual QFrame#frame_Manual[enter=", "the mouse over an operation manual"},
    {"caselink.qss", "WigCaseSingleProgress #", "a stage chosen or its links hidden"},
    {"caselink.qss", "WigPhases #", "a stage link chosen, finished or shared"},
    {"contact.qss", "DlgAddFriend QPushButton#contactLetter",
     "the add-friend list's letters, made from the people found"},
    {"contact.qss", "DlgAddPerson QPushButton#contactLetter",
     "the people picker's letters, made from the people found"},
    {"contact.qss", "WigContactsManager QRadioButton#contactGroupRadioButton",
     "the address book's groups, made from their answer"},
    {"contact.qss", "WigContactInfoItem #",
     "the contact form's phone, address and other rows, made from the kinds' answer"},
    {"contact.qss", "DlgRelationContacts QLabel#contactRelationLabel", "a contact's relations listed"},
    {"contact.qss", "WigPersonInfo ", "the people picker's rows and chosen cards"},
    {"contracts.qss", "#WigJionUploadContract #frame_uploadContractBackground[backGround=",
     "a contract uploaded in the join wizard"},
    {"contracts.qss", "QPushButton#btnContract", "the contract table's rows"},
    {"contracts.qss", "#WigContractTag #ContractCheckTag", "the contract tags, made from their answer"},
    {"document.qss", "WigPersonFileShow #label_unfold[unfold=", "an uploader's files folded"},
    {"document.qss", "WidUploadFile #label_uploadIcon[bSucced=", "an upload that failed"},
    {"document.qss", "WigDocumentInfo ", "the case documents page, built in code by the case workspace"},
    {"dossier.qss", "WigDossierTypeItem #", "a dossier type chosen"},
    {"dossier.qss", "WigDossiderType #", "a dossier type renamed or unfolded"},
    {"dossier.qss", "WigDossierTypeItemEdit #lineEdit_dossierTypeItem[status=", "a dossier sub-type renamed"},
    {"dossiersplit.qss", "DlgDossiderSplitPdf #", "a PDF's split parts listed"},
    {"formfields.qss", "DlgAddCase > QWidget[objectName=\"CommonDialogFrame\"] QDoubleSpinBox",
     "a payment added to the case form with 添加"},
    {"formfields.qss", "WigSelectArticleType > QCheckBox", "an article type's sub-types listed"},
    {"formfields.qss", "WigPersonInfo > QCheckBox", "the people picker's rows"},
    {"formfields.qss", "WigHeadShow > QCheckBox", "the law-update dialog's people"},
    {"formfields.qss", "WigTeamLawer > QCheckBox", "the people picker's teams"},
    {"group.qss", "#frame_groupIcon QLabel#label_newMsg[showProperty=", "a group the user owns"},
    {"homePage.qss",
     "#WigHomePageDynamic #frame_homapgeDynamic[enter=", "the mouse over a home page news item"},
    {"homePage.qss",
     "#WigHomePageSchedule #widgetCommonEmpty[empty=", "the home page's schedule answered with none"},
    {"hub.qss", "ToolTips QLabel#label_msg_icon[type=", "a tip of a kind shown"},
    {"joinhome.qss", "#WigJionHomePage #label_", "the join wizard past its first step"},
    {"legaldatabase.qss", "LegalDatabaseItem #frame_legalDb_item[enter=", "the mouse over a legal database"},
    {"legaldatabase.qss", "WigArticleManage #widgetCommonEmpty[empty=", "the articles answered with none"},
    {"legaldatabase.qss",
     "WigLegalDatabaseList #widgetCommonEmpty[empty=", "the legal databases answered with none"},
    {"login.qss", "WinLogin QLabel#lawCountNum", "the login window's lawyer count, made from its answer"},
    {"msgtask.qss", "#WigSarchChat #WigTeamManagerTableWidget[empty=", "a chat search that found nothing"},
    {"msgtask.qss", "#WigSingalChat #label_chatGroupgg[empty=", "a group chat without a notice"},
    {"orderflow.qss", "#wigCommitHistoryItem #label_historyIcon[unfold=", "an order's history folded"},
    {"orderflow.qss", "#WigOrderFlowItem #", "a marketplace order's stages, the current one chosen"},
    {"profile.qss", "#WigLawyerAdvisoryType #pushButton_adeptDomain",
     "the lawyer's fields, made from their answer"},
    {"profile.qss", "#WigSelfIntroductionTemplate QToolButton[underLine=",
     "the introduction templates' tabs, made from their answer"},
    {"schedule.qss",
     "WidScheduleListShow #WidScheduleListShowFrame[enter=", "the mouse over a schedule entry"},
    {"schedule.qss",
     "#WidScheduleListShow #label_DayScheduleIcon[ktrc=", "a schedule entry of a court session or not"},
    {"schedule.qss", "DlgScheduleList #widgetCommonEmpty[empty=", "a day's schedule answered"},
    {"schedule.qss", "WidCaseSchedule #widgetCommonEmpty[empty=\"false\"]",
     "the case's schedule answered with entries"},
    {"schedule.qss", "WigScheduleList #widgetCommonEmpty[empty=\"false\"]",
     "the schedule answered with entries"},
    {"schedule.qss", "#WigDay #", "the month view's days, shown for a month"},
    {"schedule.qss", "#WigAddModifySchedule #", "a schedule entry opened in a dialog, its choices made"},
    {"schedule.qss", "#WigWeekScheduleShowCount #label_lunarCalendarWeek[holiday=",
     "a week with a holiday or a working weekend"},
    {"schedule.qss", "#MonthLabel #", "the month view's days under the mouse, of other months or holidays"},
    {"selvard.qss", "#WigSelvardSquare #", "the order square's counts and an empty answer"},
    {"selvard.qss", "#WigSelvardSquareItem #",
     "an order card of a kind, under the mouse, won or commissioned"},
    {"selvard.qss", "#WigOrderMsg #label_item_win_bid[", "an order won or commissioned"},
    {"selvard.qss", "#WigAnswerOne #label_answer_pic[", "a lawyer's answer to a client"},
    {"selvard.qss", "#WigSelvardBench #label_yjs_num[checked=", "the bench's finished orders chosen"},
    {"service.qss",
     "#WigServiceList #scrollAreaWidgetContents[empty=", "the consultations answered with none"},
    {"service.qss", "#WigConsultationType #pushButton_adeptDomain",
     "the consultation fields, made from their answer"},
    {"task.qss", "WidTeamListItem #", "the task page's rows"},
    {"task.qss", "WigReplyTask #scrollAreaWidgetContents > QWidget#WigFile", "a task reply with files"},
    {"userCenter.qss", "WigFeedBack QFrame#frame_", "the opinions answered with none"},
    {"userCenter.qss", "WigFeedBackItem Q", "an opinion agreed with or finished"},
    {"userCenter.qss",
     "WigMyFeedBackFlow QLabel#label_stayusIcon[bFinished=", "a finished step of an opinion's handling"},
    {"video.qss",
     "#WigVideoAdvisoryList #scrollAreaWidgetContents[empty=", "the video consultations answered with none"},
    {"video.qss", "#WigVideoAdvisoryType #pushButton_adeptDomain",
     "the video consultation fields, made from their answer"},
    {"widgets.qss", "#WigFile #label_fileState[status=", "a file that failed to load"},
    {"work.qss", "WidTransferFile QFrame#frame_transferBg[enter=", "the mouse over a transfer"},
    {"work.qss", "WidTransferFile QLabel#label_uploadIcon[bSucced=", "a transfer that failed"},
    {"workRecord.qss", "#WigWorkRecordManager #", "the work records answered with none"},
    {"workRecord.qss", "#WigWorkRecord #frame_workRecord[enterFlag=", "the mouse over a work record"},
    {"workRecord.qss", "DlgAddWorkRecord #pushButton_", "a work record's choices made"},
    {"workRecord.qss", "#WigworRecordReplyItem #", "the mouse over a work record's reply"},
};

struct Attribute
{
    enum Match
    {
        Exists,
        Equals,
        Includes,
        DashMatch,
        BeginsWith,
        EndsWith,
        Contains
    };
    QByteArray name;
    Match match = Exists;
    QString value;
};

// One link of a selector: "QPushButton#ok.QPushButton[shown="true"]".
struct Compound
{
    QString type;
    QStringList exactClasses;
    QStringList ids;
    QVector<Attribute> attributes;
    // How it hangs on the link before it.
    bool childOfPrevious = false;
};

struct Selector
{
    QString text;
    QVector<Compound> links;
};

struct Rule
{
    QString sheet;
    int line = 0;
    QVector<Selector> selectors;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.unicode() > 127;
}

QString readName(const QString &text, int &at)
{
    const int from = at;
    while (at < text.size() && isNameChar(text.at(at)))
        ++at;
    return text.mid(from, at - from);
}

QString readQuoted(const QString &text, int &at)
{
    const QChar quote = text.at(at++);
    QString value;
    while (at < text.size() && text.at(at) != quote) {
        if (text.at(at) == QLatin1Char('\\') && at + 1 < text.size())
            ++at;
        value += text.at(at++);
    }
    ++at;
    return value;
}

Attribute readAttribute(const QString &text, int &at)
{
    static const QHash<QString, Attribute::Match> operators{
        {QStringLiteral("="), Attribute::Equals},     {QStringLiteral("~="), Attribute::Includes},
        {QStringLiteral("|="), Attribute::DashMatch}, {QStringLiteral("^="), Attribute::BeginsWith},
        {QStringLiteral("$="), Attribute::EndsWith},  {QStringLiteral("*="), Attribute::Contains}};
    Attribute attribute;
    ++at; // [
    attribute.name = readName(text, at).toLatin1();
    const auto skipSpace = [&] {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    };
    skipSpace();
    const QString mark = text.mid(at, text.at(at) == QLatin1Char('=') ? 1 : 2);
    if (operators.contains(mark)) {
        attribute.match = operators.value(mark);
        at += mark.size();
        skipSpace();
        const QChar first = text.at(at);
        attribute.value = first == QLatin1Char('"') || first == QLatin1Char('\'') ? readQuoted(text, at)
                                                                                  : readName(text, at);
    }
    const int close = text.indexOf(QLatin1Char(']'), at);
    at = close < 0 ? text.size() : close + 1;
    return attribute;
}

// A selector's links; an empty list where it cannot be read.
QVector<Compound> parseSelector(const QString &text)
{
    QVector<Compound> links;
    int at = 0;
    bool child = false;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c.isSpace()) {
            ++at;
            continue;
        }
        if (c == QLatin1Char('>')) {
            child = true;
            ++at;
            continue;
        }
        Compound link;
        link.childOfPrevious = child;
        child = false;
        if (c == QLatin1Char('*'))
            link.type = QString(text.at(at++));
        else if (isNameChar(c))
            link.type = readName(text, at);
        while (at < text.size() && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>')) {
            const QChar mark = text.at(at);
            if (mark == QLatin1Char('#')) {
                ++at;
                link.ids.append(readName(text, at));
            } else if (mark == QLatin1Char('.')) {
                ++at;
                link.exactClasses.append(readName(text, at));
            } else if (mark == QLatin1Char('[')) {
                link.attributes.append(readAttribute(text, at));
            } else if (mark == QLatin1Char(':')) {
                // A pseudo-state (":hover", ":!checked") or a sub-control
                // ("::item"): the widget is the one matched so far.
                while (at < text.size() &&
                       (text.at(at) == QLatin1Char(':') || text.at(at) == QLatin1Char('!')))
                    ++at;
                readName(text, at);
            } else {
                return {};
            }
        }
        links.append(link);
    }
    return links;
}

// Cuts a sheet into rules, keeping the line each starts on.
QVector<Rule> parseSheet(const QString &sheet, const QString &text)
{
    QVector<Rule> rules;
    int line = 1;
    int at = 0;
    QString selectors;
    int selectorLine = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (text.midRef(at, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), at + 2);
            const int stop = end < 0 ? text.size() : end + 2;
            line += text.midRef(at, stop - at).count(QLatin1Char('\n'));
            at = stop;
            continue;
        }
        if (c == QLatin1Char('{')) {
            Rule rule;
            rule.sheet = sheet;
            rule.line = selectorLine;
            int depth = 0;
            QString part;
            for (const QChar s : qAsConst(selectors)) {
                if (s == QLatin1Char('[') || s == QLatin1Char('('))
                    ++depth;
                else if (s == QLatin1Char(']') || s == QLatin1Char(')'))
                    --depth;
                if (s == QLatin1Char(',') && depth == 0) {
                    rule.selectors.append({part.simplified(), parseSelector(part)});
                    part.clear();
                } else {
                    part += s;
                }
            }
            rule.selectors.append({part.simplified(), parseSelector(part)});
            rules.append(rule);
            // The declarations, up to the closing brace.
            while (at < text.size() && text.at(at) != QLatin1Char('}')) {
                if (text.at(at) == QLatin1Char('\n'))
                    ++line;
                ++at;
            }
            ++at;
            selectors.clear();
            continue;
        }
        if (c == QLatin1Char('\n'))
            ++line;
        if (selectors.trimmed().isEmpty() && !c.isSpace())
            selectorLine = line;
        selectors += c;
        ++at;
    }
    return rules;
}

// The program's sheet as it joins it: every file under :/style/.
QVector<Rule> applicationRules()
{
    const QDir dir(QStringLiteral(":/style/"));
    QVector<Rule> rules;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            rules += parseSheet(name, QString::fromUtf8(file.readAll()));
    }
    return rules;
}

QString qssClassName(const char *className)
{
    return QString::fromLatin1(className).replace(QLatin1Char(':'), QLatin1Char('-'));
}

QString attributeValue(const QWidget *widget, const QByteArray &name, bool *exists)
{
    const QVariant value = widget->property(name.constData());
    *exists = value.isValid();
    if (!value.isValid())
        return QString();
    const QMetaObject *meta = widget->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    if (index >= 0 && meta->property(index).isEnumType())
        return QString::fromLatin1(meta->property(index).enumerator().valueToKey(value.toInt()));
    if (value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList)
        return value.toStringList().join(QLatin1Char(' '));
    return value.toString();
}

bool attributeMatches(const QWidget *widget, const Attribute &attribute)
{
    bool exists = false;
    const QString value = attributeValue(widget, attribute.name, &exists);
    if (!exists)
        return false;
    switch (attribute.match) {
    case Attribute::Exists:
        return true;
    case Attribute::Equals:
        return value == attribute.value;
    case Attribute::Includes:
        return value.split(QLatin1Char(' ')).contains(attribute.value);
    case Attribute::DashMatch:
        return value == attribute.value || value.startsWith(attribute.value + QLatin1Char('-'));
    case Attribute::BeginsWith:
        return value.startsWith(attribute.value);
    case Attribute::EndsWith:
        return value.endsWith(attribute.value);
    case Attribute::Contains:
        return value.contains(attribute.value);
    }
    return false;
}

bool linkMatches(const QWidget *widget, const Compound &link)
{
    if (!link.type.isEmpty() && link.type != QLatin1String("*")) {
        bool found = false;
        for (const QMetaObject *meta = widget->metaObject(); meta && !found; meta = meta->superClass())
            found = qssClassName(meta->className()) == link.type;
        if (!found)
            return false;
    }
    for (const QString &exact : link.exactClasses) {
        if (qssClassName(widget->metaObject()->className()) != exact)
            return false;
    }
    for (const QString &id : link.ids) {
        if (widget->objectName() != id)
            return false;
    }
    for (const Attribute &attribute : link.attributes) {
        if (!attributeMatches(widget, attribute))
            return false;
    }
    return true;
}

// Whether links[0..last] match with links[last] on the widget, as Qt reads a
// selector: from its right end up the parent widgets.
bool matchesFrom(const QWidget *widget, const QVector<Compound> &links, int last)
{
    if (!linkMatches(widget, links.at(last)))
        return false;
    if (last == 0)
        return true;
    if (links.at(last).childOfPrevious)
        return widget->parentWidget() && matchesFrom(widget->parentWidget(), links, last - 1);
    for (const QWidget *above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (matchesFrom(above, links, last - 1))
            return true;
    }
    return false;
}

bool selectorMatches(const QWidget *widget, const Selector &selector)
{
    return !selector.links.isEmpty() && matchesFrom(widget, selector.links, selector.links.size() - 1);
}

QString keyOf(const QString &sheet, const QString &selector)
{
    return sheet + QLatin1Char(' ') + selector;
}

// Marks the selectors that some widget of the form matches.
void markMatched(QWidget *form, const QVector<Rule> &rules, QSet<QString> &matched)
{
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (const Rule &rule : rules) {
        for (const Selector &selector : rule.selectors) {
            const QString key = keyOf(rule.sheet, selector.text);
            if (matched.contains(key))
                continue;
            for (const QWidget *widget : qAsConst(widgets)) {
                if (selectorMatches(widget, selector)) {
                    matched.insert(key);
                    break;
                }
            }
        }
    }
}

// Marks the selectors of the sheets the form's widgets carry themselves,
// held against the widget and what lies under it, and keeps their rules.
void markOwnSheetsMatched(const QString &form, QWidget *window, QVector<Rule> &ownSheetRules,
                          QSet<QString> &matched)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->styleSheet().contains(QLatin1Char('{')))
            continue;
        const QString sheet = widget->objectName() == form
                                  ? QStringLiteral("%1's own sheet").arg(form)
                                  : QStringLiteral("%1 #%2's own sheet").arg(form, widget->objectName());
        const QVector<Rule> rules = parseSheet(sheet, widget->styleSheet());
        for (const Rule &rule : rules) {
            const bool known =
                std::any_of(ownSheetRules.cbegin(), ownSheetRules.cend(), [&](const Rule &kept) {
                    return kept.sheet == rule.sheet && kept.line == rule.line;
                });
            if (!known)
                ownSheetRules.append(rule);
        }
        markMatched(widget, rules, matched);
    }
}

} // namespace

void tst_EveryRuleMatches::initTestCase()
{
    QVERIFY(m_service.start());
    // As in the look walk: the forms show as they open, before any data.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::noAnswer(); });
    TestEnv::useFakeService(m_service);
    registerMetaTypes();
    LookTour::skipFirstRunGuides();
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
}

// The matcher on a small tree: what Qt's engine styles, and what it does not.
void tst_EveryRuleMatches::theMatcherFollowsQtsRules_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<bool>("matches");
    // The tree: QDialog#dialog > QFrame#CommonDialogFrame > QFrame#box >
    // QPushButton#ok[shown="true"], and a QTabWidget#tabs under the dialog.
    QTest::newRow("type") << "QPushButton" << true;
    QTest::newRow("base type") << "QAbstractButton#ok" << true;
    QTest::newRow("exact class") << ".QPushButton#ok" << true;
    QTest::newRow("exact class, not its base") << ".QAbstractButton#ok" << false;
    QTest::newRow("any") << "* #ok" << true;
    QTest::newRow("property set") << "#ok[shown]" << true;
    QTest::newRow("property value") << "#ok[shown=\"true\"]" << true;
    QTest::newRow("other property value") << "#ok[shown=\"false\"]" << false;
    QTest::newRow("property not set") << "#ok[hidden]" << false;
    QTest::newRow("enum property") << "QFrame#box[frameShape=\"HLine\"]" << true;
    QTest::newRow("child") << "#box > #ok" << true;
    QTest::newRow("child skips a link") << "#CommonDialogFrame > #ok" << false;
    QTest::newRow("descendant") << "QDialog #ok" << true;
    QTest::newRow("chain") << "QDialog > #CommonDialogFrame > QFrame#box > QPushButton" << true;
    QTest::newRow("renamed link") << "QDialog > #CommonDialogFrame > #frame > QPushButton" << false;
    QTest::newRow("itself as its descendant") << "#ok #ok" << false;
    QTest::newRow("pseudo-state") << "#box QPushButton:hover:!pressed" << true;
    QTest::newRow("sub-control") << "QTabWidget::pane" << true;
    QTest::newRow("uic's line") << "Line#box" << false;
}

void tst_EveryRuleMatches::theMatcherFollowsQtsRules()
{
    QFETCH(QString, selector);
    QFETCH(bool, matches);
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dialog"));
    auto *content = new QFrame(&dialog);
    content->setObjectName(QStringLiteral("CommonDialogFrame"));
    auto *box = new QFrame(content);
    box->setObjectName(QStringLiteral("box"));
    box->setFrameShape(QFrame::HLine);
    auto *ok = new QPushButton(box);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setProperty("shown", true);
    new QTabWidget(&dialog);
    const QVector<Rule> rules =
        parseSheet(QStringLiteral("test.qss"), selector + QStringLiteral(" { color: red; }"));
    QCOMPARE(rules.size(), 1);
    QSet<QString> matched;
    markMatched(&dialog, rules, matched);
    QCOMPARE(matched.contains(keyOf(QStringLiteral("test.qss"), selector.simplified())), matches);
}

void tst_EveryRuleMatches::everyRuleMatchesAWidget()
{
    const QVector<Rule> rules = applicationRules();
    QVERIFY(rules.size() > 100);
    QSet<QString> matched;
    // The sheets forms set on their own widgets, which reach the widget and
    // what lies under it.
    QVector<Rule> ownSheetRules;
    int forms = 0;
    int widgets = 0;
    for (const EveryForm::Entry &entry : EveryForm::entries()) {
        if (!entry.build)
            continue;
        auto host = std::make_unique<QWidget>();
        QWidget *form = entry.build(host.get());
        QWidget *window = form->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Every tab of the form's tab widgets, as the walk shows them.
        const QList<QTabWidget *> tabs = form->findChildren<QTabWidget *>();
        for (int pass = 0;; ++pass) {
            markMatched(window, rules, matched);
            markOwnSheetsMatched(QString::fromLatin1(entry.name), window, ownSheetRules, matched);
            bool more = false;
            for (QTabWidget *tab : tabs) {
                if (pass + 1 < tab->count()) {
                    tab->setCurrentIndex(pass + 1);
                    more = true;
                }
            }
            if (!more)
                break;
        }
        widgets += window->findChildren<QWidget *>().size() + 1;
        ++forms;
        window->hide();
    }
    QSet<const Unreached *> used;
    const auto listed = [&used](const QString &sheet, const QString &selector) {
        for (const Unreached &entry : kUnreached) {
            if (sheet == QLatin1String(entry.sheet) &&
                selector.startsWith(QString::fromUtf8(entry.selectorStart))) {
                used.insert(&entry);
                return true;
            }
        }
        return false;
    };
    QStringList faults;
    int wholeRules = 0;
    int selectors = 0;
    int total = 0;
    int onList = 0;
    for (const Rule &rule : rules + ownSheetRules) {
        QStringList missed;
        for (const Selector &selector : rule.selectors) {
            ++total;
            if (matched.contains(keyOf(rule.sheet, selector.text)))
                continue;
            if (listed(rule.sheet, selector.text))
                ++onList;
            else
                missed.append(selector.text);
        }
        if (missed.isEmpty())
            continue;
        const bool whole = missed.size() == rule.selectors.size();
        (whole ? wholeRules : selectors) += whole ? 1 : missed.size();
        for (const QString &selector : qAsConst(missed))
            faults.append(QStringLiteral("%1:%2: %3 `%4` matches no widget")
                              .arg(rule.sheet)
                              .arg(rule.line)
                              .arg(whole ? QStringLiteral("rule") : QStringLiteral("selector"), selector));
    }
    QStringList listedAndMatched;
    for (const Unreached &entry : kUnreached) {
        if (!used.contains(&entry))
            listedAndMatched.append(
                QStringLiteral("%1 %2 (%3)").arg(entry.sheet, entry.selectorStart, entry.state));
    }
    qInfo("%d selectors of %d rules held against %d widgets of %d forms: %d matched, %d on the list of "
          "states the forms do not reach",
          total, int(rules.size()), widgets, forms, int(matched.size()), onList);
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    for (const QString &key : qAsConst(listedAndMatched))
        qWarning("covers no rule that matches nothing, take it off the list: %s", qPrintable(key));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 rules and %2 selectors of other rules match no "
                                                         "widget, listed above")
                                              .arg(wholeRules)
                                              .arg(selectors)));
    QVERIFY2(listedAndMatched.isEmpty(),
             "entries on the list of unreached states cover no rule: take them off");
}

QTEST_MAIN(tst_EveryRuleMatches)
#include "tst_EveryRuleMatches_web.moc"
