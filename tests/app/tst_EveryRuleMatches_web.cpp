/*
 * Reads the program's style sheets into rules, selectors and links, and notes in one shared set of
 * keys which selectors some widget has matched. parseSheet cuts a sheet into rules, parseSelector
 * cuts each selector into links, and matchesFrom holds those links against a widget and its
 * parents. The walk fills the set form by form, and only after the last one are the selectors
 * without a key judged, since a later form may hold their widget. Those are then looked up in
 * kUnreached, where both an unlisted miss and an entry that was not needed fail the test. The
 * matcher is checked on a small tree, against stated results and against Qt's own styling.
 */
#include "FormWalk.h"
#include "LookTour.h"
#include "TestEnv.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

// Builds every form as the look walk does (in the forms it lives in, over
// the development service's records, each of its tabs and the dialogs it
// opens) and holds each rule of the program's style sheet against their
// widgets: a rule whose chain names a link that no longer exists (a renamed
// frame, a form made otherwise now, a misspelt name) styles nothing, and the
// control it meant keeps Qt's own look.
//
// Qt's selector engine is not public, so the matching below follows its
// rules: a type matches its subclasses, ".Class" that class alone, "*"
// anything, "#name" the object name, "[property]" and "[property="value"]"
// (with ~= |= ^= $= *=) the widget's property as text (an enum as its
// number; an empty string matches none), "a > b" a child and "a b" a
// descendant by parent widget; pseudo-states and sub-controls name no widget
// of their own and are left out.
class tst_EveryRuleMatches : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, and a failure in it keeps them from running, so
    // the walk never starts without its service.
    void initTestCase();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row added here.
    void theMatcherFollowsQtsRules_data();
    void theMatcherFollowsQtsRules();
    // The walk proper. It adds up matches over all forms before it judges a single selector.
    void everyRuleMatchesAWidget();

private:
    // Declared before the service, so it is made first and destroyed last: the service's whole
    // life falls within the sandbox's.
    TestEnv::Sandbox m_sandbox;
    // Started in initTestCase, which hands its address on, and kept as a member so that it answers
    // until the last slot has run.
    DevServiceProcess m_service;
};

namespace {

// Selectors whose widgets the walk's forms do not hold, each by its sheet
// and its whole text, with the state that builds the widget and why the walk
// does not reach it. A listed selector that matches a widget fails too, so
// the list only shrinks, and a selector is listed only exactly: a misspelt
// one never passes for a listed neighbour.
struct Unreached
{
    // The file name under :/style/, exactly as applicationRules passes it to parseSheet, since it
    // forms the first half of the lookup key.
    const char *sheet;
    // The selector with its white space simplified, as parseSheet stores it. Pseudo-states belong
    // to the text, so a selector and the same one with ":hover" need an entry each.
    const char *selector;
    // Printed in brackets after the selector when the entry has to come off the list.
    const char *state;
    const char *why;
};

// Entries are found by sheet and text through a hash, so their order is free. The text must follow
// the sheet letter for letter apart from runs of white space: "a>b" in the sheet is not found by
// "a > b" here. An entry written twice fails, because the hash keeps the later copy and the
// earlier one is then never marked as used.
const Unreached kUnreached[] = {
    {"advisoryUnit.qss", "WigAdvisoryUnitItem #frame_advisBg[enter=\"true\"]",
     "the mouse over an advisory unit's card", "the walk never moves the mouse over a widget"},
    {"app.qss", "QMainWindow#TorvaleMainWindow", "the main window, built in code after sign-in",
     "the main window is built by start-up, not a form of the library"},
    {"app.qss", "QMainWindow#TorvaleMainWindow > QWidget > QStackedWidget",
     "the main window, built in code after sign-in",
     "the main window is built by start-up, not a form of the library"},
    {"app.qss", "mainwindowtitle #frame_MainwindowTitle[login=\"false\"]",
     "the main window's title bar after sign-in", "the title bar is built as the login window shows it"},
    {"app.qss", "mainwindowtitle #pushButton_max[status=\"hover\"]",
     "the mouse over the title bar's maximise button", "the walk never moves the mouse over a widget"},
    {"app.qss", "mainwindowtitle #pushButton_restore[status=\"hover\"]",
     "the mouse over the title bar's restore button", "the walk never moves the mouse over a widget"},
    {"article.qss", "#WigLawyerArticle #scrollAreaWidget_showNodata[empty=\"true\"]",
     "the lawyer's articles answered with none", "the development service answers with records"},
    {"article.qss", "#WigProfessionalServices #scrollAreaWidget_showNodata[empty=\"true\"]",
     "the professional services answered with none", "the development service answers with records"},
    {"articletype.qss", "WigArticleType #frame_legalDbType[checked=\"true\"]",
     "an article type chosen or renamed", "the walk clicks nothing in a form"},
    {"articletype.qss", "WigArticleType #lineEdit_legalDbType_name[status=\"edit\"]",
     "an article type chosen or renamed", "the walk clicks nothing in a form"},
    {"articletype.qss", "WigArticleTypeItem #frame_articleTypeItem[select=\"true\"]",
     "an article sub-type chosen or renamed", "the walk clicks nothing in a form"},
    {"articletype.qss", "WigArticleTypeItem #label_legalDbChildType_icon[select=\"true\"]",
     "an article sub-type chosen or renamed", "the walk clicks nothing in a form"},
    {"articletype.qss", "WigArticleTypeItem #lineEdit_legalDbChildType_name[status=\"select\"]",
     "an article sub-type chosen or renamed", "the walk clicks nothing in a form"},
    {"articletype.qss", "WigArticleTypeItem #lineEdit_legalDbChildType_name[status=\"edit\"]",
     "an article sub-type chosen or renamed", "the walk clicks nothing in a form"},
    {"case.qss", "WigCaseShowItem #frame_caseItem[enter=\"true\"]",
     "a case card under the mouse or pinned on top",
     "the walk shows the card without a case, and never moves the mouse over it"},
    {"case.qss", "WigCaseShowItem #frame_caseItem[top=\"true\"]",
     "a case card under the mouse or pinned on top",
     "the walk shows the card without a case, and never moves the mouse over it"},
    {"caselink.qss", "WigStageLinkInfo > #scrollArea QLineEdit#lineEdit_caseLinkTitle[finish=\"true\"]",
     "a finished stage link shown", "the walk shows the stage link form without a link"},
    {"caselink.qss", "WigStageLinkInfo > #scrollArea QLabel#label_caseManualMore[unfold=\"false\"]",
     "a stage link's manuals folded", "the walk clicks nothing in a form"},
    {"caselink.qss", "WigCaseOperateManual QFrame#frame_Manual[enter=\"true\"]",
     "the mouse over an operation manual", "the walk never moves the mouse over a widget"},
    {"caselink.qss", "WigCaseSingleProgress #label_WorkLinkIcon[bHide=\"true\"]",
     "a stage chosen or its links hidden", "the walk clicks nothing in a form"},
    {"caselink.qss", "WigCaseSingleProgress #lineEdit_progressName[bChecked=\"true\"]",
     "a stage chosen or its links hidden", "the walk clicks nothing in a form"},
    {"caselink.qss", "WigPhases #frame_stageLink[checked=\"true\"]",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"caselink.qss", "WigPhases #label_stageLinkIcon[checked=\"true\"]",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"caselink.qss", "WigPhases #label_stageLinkName[checked=\"true\"]",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"caselink.qss", "WigPhases #label_stageLinkName[finish=\"true\"]",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"caselink.qss", "WigPhases #label_stageLinkShareFlag[shared=\"true\"]",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"caselink.qss", "WigPhases #pushButton_shareStageLink[shared=\"true\"]",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"caselink.qss", "WigPhases #pushButton_shareStageLink[shared=\"true\"]:hover",
     "a stage link chosen, finished or shared",
     "the walk shows the stage rows without a case, and clicks nothing"},
    {"contact.qss", "DlgRelationContacts QLabel#contactRelationLabel", "a contact's relations listed",
     "the dialog makes its labels only for the contacts it is given"},
    {"contracts.qss", "#WigJionUploadContract #frame_uploadContractBackground[backGround=\"true\"]",
     "a contract uploaded in the join wizard", "the walk uploads nothing"},
    {"contracts.qss", "QPushButton#btnContractPreview", "the contract table's rows",
     "the delegate's buttons have no parent: they are never among a form's widgets"},
    {"contracts.qss", "QPushButton#btnContractPreview:hover", "the contract table's rows",
     "the delegate's buttons have no parent: they are never among a form's widgets"},
    {"contracts.qss", "QPushButton#btnContractModify", "the contract table's rows",
     "the delegate's buttons have no parent: they are never among a form's widgets"},
    {"contracts.qss", "QPushButton#btnContractModify:hover", "the contract table's rows",
     "the delegate's buttons have no parent: they are never among a form's widgets"},
    {"contracts.qss", "QPushButton#btnContractDelete", "the contract table's rows",
     "the delegate's buttons have no parent: they are never among a form's widgets"},
    {"contracts.qss", "QPushButton#btnContractDelete:hover", "the contract table's rows",
     "the delegate's buttons have no parent: they are never among a form's widgets"},
    {"contracts.qss", "#WigContractTag #ContractCheckTag", "the contract tags, made from their answer",
     "the walk shows the tag picker without its tags"},
    {"contracts.qss", "#WigContractTag #ContractCheckTag #pushButton_articleTag",
     "the contract tags, made from their answer", "the walk shows the tag picker without its tags"},
    {"contracts.qss", "#WigContractTag #ContractCheckTag #pushButton_articleTag:hover",
     "the contract tags, made from their answer", "the walk shows the tag picker without its tags"},
    {"contracts.qss", "#WigContractTag #ContractCheckTag #pushButton_articleTag:checked",
     "the contract tags, made from their answer", "the walk shows the tag picker without its tags"},
    {"contracts.qss", "#WigContractTag #ContractCheckTag #pushButton_tagClose",
     "the contract tags, made from their answer", "the walk shows the tag picker without its tags"},
    {"document.qss", "WigPersonFileShow #label_unfold[unfold=\"false\"]", "an uploader's files folded",
     "the walk clicks nothing in a form"},
    {"document.qss", "WidUploadFile #label_uploadIcon[bSucced=\"false\"]", "an upload that failed",
     "the walk uploads nothing"},
    {"document.qss", "WigDocumentInfo #widgetCommonEmpty[empty=\"true\"]",
     "the case documents page, built in code by the case workspace",
     "the case workspace builds the page in code; no form of the walk holds it"},
    {"dossier.qss", "WigDossierTypeItem #frame_dossierTypeItem[select=\"true\"]", "a dossier type chosen",
     "the walk clicks nothing in a form"},
    {"dossier.qss", "WigDossierTypeItem #label_dossierType_name[select=\"true\"]", "a dossier type chosen",
     "the walk clicks nothing in a form"},
    {"dossier.qss", "WigDossiderType #lineEdit_dossierParentType_name[status=\"edit\"]",
     "a dossier type renamed or unfolded", "the walk clicks nothing in a form"},
    {"dossier.qss", "WigDossierTypeItemEdit #lineEdit_dossierTypeItem[status=\"edit\"]",
     "a dossier sub-type renamed", "the walk clicks nothing in a form"},
    {"dossier.qss", "WigDossiderType #label_legalDbType_icon[dropDown=\"true\"]",
     "a dossier type renamed or unfolded", "the walk clicks nothing in a form"},
    {"dossiersplit.qss", "DlgDossiderSplitPdf #lineEdit_splitPdfStartPage[error=\"false\"]",
     "a PDF's split parts listed", "the walk opens the dialog without a PDF"},
    {"dossiersplit.qss", "DlgDossiderSplitPdf #lineEdit_splitPdfEndPage[error=\"false\"]",
     "a PDF's split parts listed", "the walk opens the dialog without a PDF"},
    {"dossiersplit.qss", "DlgDossiderSplitPdf #lineEdit_splitPdfStartPage[error=\"true\"]",
     "a PDF's split parts listed", "the walk opens the dialog without a PDF"},
    {"dossiersplit.qss", "DlgDossiderSplitPdf #lineEdit_splitPdfEndPage[error=\"true\"]",
     "a PDF's split parts listed", "the walk opens the dialog without a PDF"},
    {"formfields.qss", "DlgAddCase > QWidget[objectName=\"CommonDialogFrame\"] QDoubleSpinBox",
     "a payment added to the case form with 添加", "the walk clicks nothing in a form"},
    {"formfields.qss", "DlgAddCase > QWidget[objectName=\"CommonDialogFrame\"] QDoubleSpinBox:focus",
     "a payment added to the case form with 添加", "the walk clicks nothing in a form"},
    {"formfields.qss", "WigSelectArticleType > QCheckBox::indicator", "an article type's sub-types listed",
     "the walk shows the chooser without a type"},
    {"formfields.qss", "WigHeadShow > QCheckBox::indicator", "the law-update dialog's people",
     "the dialog makes its people only for the law it is given; no form of the walk holds one"},
    {"formfields.qss", "WigSelectArticleType > QCheckBox::indicator:hover",
     "an article type's sub-types listed", "the walk shows the chooser without a type"},
    {"formfields.qss", "WigHeadShow > QCheckBox::indicator:hover", "the law-update dialog's people",
     "the dialog makes its people only for the law it is given; no form of the walk holds one"},
    {"formfields.qss", "WigSelectArticleType > QCheckBox::indicator:checked",
     "an article type's sub-types listed", "the walk shows the chooser without a type"},
    {"formfields.qss", "WigHeadShow > QCheckBox::indicator:checked", "the law-update dialog's people",
     "the dialog makes its people only for the law it is given; no form of the walk holds one"},
    {"group.qss", "#frame_groupIcon QLabel#label_newMsg[showProperty=\"owner\"]", "a group the user owns",
     "the head picture is built bare, without a group"},
    {"hub.qss", "ToolTips QLabel#label_msg_icon[type=\"info\"]", "a tip of a kind shown",
     "the walk shows no tip"},
    {"hub.qss", "ToolTips QLabel#label_msg_icon[type=\"warning\"]", "a tip of a kind shown",
     "the walk shows no tip"},
    {"hub.qss", "ToolTips QLabel#label_msg_icon[type=\"error\"]", "a tip of a kind shown",
     "the walk shows no tip"},
    {"joinhome.qss", "#WigJionHomePage #label_JionTwo[checked=\"true\"]",
     "the join wizard past its first step", "the walk clicks nothing in a form"},
    {"joinhome.qss", "#WigJionHomePage #label_jionThree[checked=\"true\"]",
     "the join wizard past its first step", "the walk clicks nothing in a form"},
    {"joinhome.qss", "#WigJionHomePage #label_jionFour[checked=\"true\"]",
     "the join wizard past its first step", "the walk clicks nothing in a form"},
    {"joinhome.qss", "#WigJionHomePage #label_Step2[checked=\"true\"]", "the join wizard past its first step",
     "the walk clicks nothing in a form"},
    {"joinhome.qss", "#WigJionHomePage #label_Step3[checked=\"true\"]", "the join wizard past its first step",
     "the walk clicks nothing in a form"},
    {"joinhome.qss", "#WigJionHomePage #label_Step4[checked=\"true\"]", "the join wizard past its first step",
     "the walk clicks nothing in a form"},
    {"legaldatabase.qss", "LegalDatabaseItem #frame_legalDb_item[enter=\"true\"]",
     "the mouse over a legal database", "the walk never moves the mouse over a widget"},
    {"legaldatabase.qss", "WigArticleManage #widgetCommonEmpty[empty=\"true\"]",
     "the articles answered with none", "the development service answers with records"},
    {"legaldatabase.qss", "WigLegalDatabaseList #widgetCommonEmpty[empty=\"true\"]",
     "the legal databases answered with none", "the development service answers with records"},
    {"msgtask.qss", "#WigSarchChat #WigTeamManagerTableWidget[empty=\"true\"]",
     "a chat search that found nothing", "the walk searches nothing"},
    {"msgtask.qss", "#WigSingalChat #label_chatGroupgg[empty=\"true\"]", "a group chat without a notice",
     "the walk opens no group chat"},
    {"orderflow.qss", "#wigCommitHistoryItem #label_historyIcon[unfold=\"false\"]",
     "an order's history folded", "the walk clicks nothing in a form"},
    {"orderflow.qss", "#WigOrderFlowItem #frame_stageLink[checked=\"true\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkName[finish=\"true\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkName[checked=\"true\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"1\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"1_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"2\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"2_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"3\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"3_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"4\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"4_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"5\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"5_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"6\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"6_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"7\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"7_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"8\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"8_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"9\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"9_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"10\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"orderflow.qss", "#WigOrderFlowItem #label_stageLinkIcon[showProperty=\"10_hover\"]",
     "a marketplace order's stages, the current one chosen", "the walk shows the stage row without an order"},
    {"profile.qss", "#WigSelfIntroductionTemplate QToolButton[underLine=\"true\"]",
     "the introduction templates' tabs, made from their answer",
     "the walk shows the templates without their answer"},
    {"profile.qss", "#WigSelfIntroductionTemplate QToolButton[underLine=\"true\"]:checked",
     "the introduction templates' tabs, made from their answer",
     "the walk shows the templates without their answer"},
    {"schedule.qss", "WidScheduleListShow #WidScheduleListShowFrame[enter=\"true\"]",
     "the mouse over a schedule entry", "the walk never moves the mouse over a widget"},
    {"schedule.qss", "DlgScheduleList #widgetCommonEmpty[empty=\"false\"]", "a day's schedule answered",
     "the walk opens the dialog without a day"},
    {"schedule.qss", "WidCaseSchedule #widgetCommonEmpty[empty=\"false\"]",
     "the case's schedule answered with entries", "the walk shows the case schedule without a case"},
    {"schedule.qss", "DlgScheduleList #widgetCommonEmpty[empty=\"true\"]", "a day's schedule answered",
     "the walk opens the dialog without a day"},
    {"schedule.qss", "#WigDay #label_calendarDay[showProperty=\"currentDay\"]",
     "the month view's days, shown for a month", "the walk shows a day cell without a date"},
    {"schedule.qss", "#WigDay #label_lunarDay[showProperty=\"currentDay\"]",
     "the month view's days, shown for a month", "the walk shows a day cell without a date"},
    {"schedule.qss", "#WigDay #frame_WigDayBkg[showProperty=\"currentDay\"]",
     "the month view's days, shown for a month", "the walk shows a day cell without a date"},
    {"schedule.qss", "#WigAddModifySchedule #pushButton_scheduleAt[bChecked=\"true\"]",
     "a schedule entry opened in a dialog, its choices made", "the walk clicks nothing in a form"},
    {"schedule.qss", "#WigAddModifySchedule #pushButton_scheduleType[bChecked=\"true\"]",
     "a schedule entry opened in a dialog, its choices made", "the walk clicks nothing in a form"},
    {"schedule.qss", "#WigAddModifySchedule #pushButton_scheduleAddr[bChecked=\"true\"]",
     "a schedule entry opened in a dialog, its choices made", "the walk clicks nothing in a form"},
    {"schedule.qss", "#WigAddModifySchedule #pushButton_rcRelevanceCase[bChecked=\"true\"]",
     "a schedule entry opened in a dialog, its choices made", "the walk clicks nothing in a form"},
    {"schedule.qss", "#WigWeekScheduleShowCount #label_lunarCalendarWeek[holiday=\"jia\"]",
     "a week with a holiday or a working weekend", "the walk shows the week cell without a date"},
    {"schedule.qss", "#WigWeekScheduleShowCount #label_lunarCalendarWeek[holiday=\"ban\"]",
     "a week with a holiday or a working weekend", "the walk shows the week cell without a date"},
    {"schedule.qss", "#MonthLabel #frame_monthLabel[bBolder=\"enterBolder\"]",
     "the month view's days under the mouse, of other months or holidays",
     "the walk never moves the mouse over a day, and shows the day without a date"},
    {"schedule.qss", "#MonthLabel #frame_monthLabel[bBolder=\"leftEnterBolder\"]",
     "the month view's days under the mouse, of other months or holidays",
     "the walk never moves the mouse over a day, and shows the day without a date"},
    {"schedule.qss", "#MonthLabel #frame_monthLabel[bBolder=\"rightEnterBolder\"]",
     "the month view's days under the mouse, of other months or holidays",
     "the walk never moves the mouse over a day, and shows the day without a date"},
    {"schedule.qss", "#MonthLabel #label_monthLunar[holiday=\"ban\"]",
     "the month view's days under the mouse, of other months or holidays",
     "the walk never moves the mouse over a day, and shows the day without a date"},
    {"selvard.qss", "#WigSelvardSquare #label_qb_num_grad[checked=\"true\"]",
     "the order square's counts and an empty answer",
     "the walk clicks nothing, and the service answers with orders"},
    {"selvard.qss", "#WigSelvardSquare #label_yjs_num_grad[checked=\"true\"]",
     "the order square's counts and an empty answer",
     "the walk clicks nothing, and the service answers with orders"},
    {"selvard.qss", "#WigSelvardSquare #frame_square_list_bg[empty=\"true\"]",
     "the order square's counts and an empty answer",
     "the walk clicks nothing, and the service answers with orders"},
    {"selvard.qss", "#WigSelvardSquareItem #square_item_frame_layer[showProperty=\"Enter\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #square_item_frame[showProperty=\"Enter\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #label_squareitem_content[showProperty=\"Enter\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #label_type_image[showProperty=\"ContractWriting\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #label_type_image[showProperty=\"MeetAppointment\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #label_type_image[showProperty=\"ContractReview\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #label_item_win_bid[showProperty=\"WinTheBid\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigSelvardSquareItem #label_item_win_bid[showProperty=\"Commissioned\"]",
     "an order card of a kind, under the mouse, won or commissioned",
     "the walk shows the card without an order, and never moves the mouse over it"},
    {"selvard.qss", "#WigOrderMsg #label_item_win_bid[showProperty=\"WinTheBid\"]",
     "an order won or commissioned", "the walk shows the order without its answer"},
    {"selvard.qss", "#WigOrderMsg #label_item_win_bid[showProperty=\"Commissioned\"]",
     "an order won or commissioned", "the walk shows the order without its answer"},
    {"selvard.qss", "#WigAnswerOne #label_answer_pic[lawyerToPerson=\"true\"]",
     "a lawyer's answer to a client", "the walk shows the answer without its record"},
    {"selvard.qss", "#WigSelvardBench #label_yjs_num[checked=\"true\"]", "the bench's finished orders chosen",
     "the walk clicks nothing in a form"},
    {"service.qss", "#WigServiceList #scrollAreaWidgetContents[empty=\"true\"]",
     "the consultations answered with none", "the development service answers with records"},
    {"task.qss", "WidTeamListItem #frame_teamItem[enter=\"true\"]", "the task page's rows",
     "the walk never moves the mouse over a widget"},
    {"task.qss", "WigReplyTask #scrollAreaWidgetContents > QWidget#WigFile", "a task reply with files",
     "the walk shows the reply form without a task"},
    {"userCenter.qss", "WigFeedBack QFrame#frame_myFeed[status=\"noData\"]",
     "the opinions answered with none", "the development service answers with records"},
    {"userCenter.qss", "WigFeedBack QFrame#frame_allFeed[status=\"noData\"]",
     "the opinions answered with none", "the development service answers with records"},
    {"userCenter.qss", "WigFeedBackItem QLabel#label_wztIcon[agree=\"true\"]",
     "an opinion agreed with or finished", "the walk shows the opinion row without its record"},
    {"userCenter.qss", "WigFeedBackItem QLabel#label_wzt[agree=\"true\"]",
     "an opinion agreed with or finished", "the walk shows the opinion row without its record"},
    {"userCenter.qss", "WigFeedBackItem QLabel#label_dzCount[agree=\"true\"]",
     "an opinion agreed with or finished", "the walk shows the opinion row without its record"},
    {"userCenter.qss", "WigFeedBackItem QFrame#frame_feedBackFinished[finished=\"true\"]",
     "an opinion agreed with or finished", "the walk shows the opinion row without its record"},
    {"userCenter.qss", "WigMyFeedBackFlow QLabel#label_stayusIcon[bFinished=\"true\"]",
     "a finished step of an opinion's handling", "the walk shows the flow without an opinion"},
    {"video.qss", "#WigVideoAdvisoryList #scrollAreaWidgetContents[empty=\"true\"]",
     "the video consultations answered with none", "the development service answers with records"},
    {"widgets.qss", "#WigFile #label_fileState[status=\"failed\"]", "a file that failed to load",
     "the walk loads no file"},
    {"work.qss", "WidTransferFile QFrame#frame_transferBg[enter=\"true\"]", "the mouse over a transfer",
     "the walk never moves the mouse over a widget"},
    {"work.qss", "WidTransferFile QLabel#label_uploadIcon[bSucced=\"false\"]", "a transfer that failed",
     "the walk transfers nothing"},
    {"workRecord.qss", "#WigWorkRecordManager #widgetCommonEmpty[empty=\"true\"]",
     "the work records answered with none", "the development service answers with records"},
    {"workRecord.qss", "#WigWorkRecordManager #CaseProgressRecord[empty=\"true\"]",
     "the work records answered with none", "the development service answers with records"},
    {"workRecord.qss", "#WigWorkRecord #frame_workRecord[enterFlag=\"true\"]", "the mouse over a work record",
     "the walk never moves the mouse over a widget"},
    {"workRecord.qss", "DlgAddWorkRecord #pushButton_reocrdType[bChecked=\"true\"]",
     "a work record's choices made", "the walk clicks nothing in a form"},
    {"workRecord.qss", "DlgAddWorkRecord #pushButton_recordAt[bChecked=\"true\"]",
     "a work record's choices made", "the walk clicks nothing in a form"},
    {"workRecord.qss", "DlgAddWorkRecord #pushButton_recordAddr[bChecked=\"true\"]",
     "a work record's choices made", "the walk clicks nothing in a form"},
    {"workRecord.qss", "DlgAddWorkRecord #pushButton_workRecordCase[bChecked=\"true\"]",
     "a work record's choices made", "the walk clicks nothing in a form"},
    {"workRecord.qss", "#WigworRecordReplyItem #frame_workReplyBg[enter=\"true\"]",
     "the mouse over a work record's reply", "the walk never moves the mouse over a widget"},
    {"workRecord.qss", "#WigworRecordReplyItem #label_hf[enter=\"true\"]",
     "the mouse over a work record's reply", "the walk never moves the mouse over a widget"},
};

// One bracketed condition of a link. For [shown="true"] the name is shown, the match is Equals and
// the value is true.
struct Attribute
{
    // How the property's text is compared with the value. attributeMatches has a case for each of
    // these, and readAttribute's table maps the written operators to all but Exists.
    enum Match
    {
        // The bare form "[name]", which has no operator and ignores the value; it is the default
        // that readAttribute leaves in place when it finds none.
        Exists,
        Equals,
        // Written "~=": the value is one of the words in a text separated by spaces.
        Includes,
        // Written "|=": the value is the whole text or the part before a hyphen.
        DashMatch,
        BeginsWith,
        EndsWith,
        Contains
    };
    // Kept as bytes because QObject::property() takes a C string.
    QByteArray name;
    Match match = Exists;
    // Without its quotes and escapes, and empty for Exists.
    QString value;
};

// One link of a selector: "QPushButton#ok.QPushButton[shown="true"]".
struct Compound
{
    // The class name before any mark. Empty or "*" puts no condition on the class.
    QString type;
    // Names written with a leading dot, which must equal the widget's own class and not one of its
    // bases. A list because marks can repeat in one link; all of them must hold.
    QStringList exactClasses;
    // Names written with "#". Two different ones in a link can never match, since a widget has one
    // object name.
    QStringList ids;
    // All of these must hold together, as with the other conditions of the link.
    QVector<Attribute> attributes;
    // How it hangs on the link before it.
    bool childOfPrevious = false;
};

// One comma-separated part of a rule's head. parseSheet fills it as an aggregate, so the order of
// the two fields matters.
struct Selector
{
    // The simplified source text, which serves both as the key in the matched set and as the
    // wording of a fault.
    QString text;
    // From left to right as written, so the last link is the one the styled widget itself must
    // meet. Empty when the text could not be read, and such a selector matches nothing.
    QVector<Compound> links;
};

// The head of one rule. Its declarations are not kept, because only the question of which widgets
// it reaches is asked here.
struct Rule
{
    // A file name for the program's sheets, or a made-up name such as "WigSafety's own sheet" for
    // a sheet set on a widget.
    QString sheet;
    // Counted from 1, at the first character of the selectors. Together with the sheet it also
    // identifies a rule when own sheets are met again.
    int line = 0;
    QVector<Selector> selectors;
};

// Characters above 127 count as part of a name, as they do in style sheets. A hyphen counts as
// well, which class names need once their "::" is written "--".
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.unicode() > 127;
}

// Reads the longest run of name characters and leaves the position on the first character after
// it. When none stands there it returns an empty string and does not move, so a caller that loops
// has to step past the mark itself.
QString readName(const QString &text, int &at)
{
    // Remembered so that the name can be cut out in one piece once its end is known.
    const int from = at;
    while (at < text.size() && isNameChar(text.at(at)))
        ++at;
    return text.mid(from, at - from);
}

// Expects the position on the opening quote and leaves it behind the closing one. The quote found
// first decides which one ends the text, so "it's" in double quotes keeps its apostrophe.
QString readQuoted(const QString &text, int &at)
{
    const QChar quote = text.at(at++);
    QString value;
    while (at < text.size() && text.at(at) != quote) {
        // A backslash is dropped and the character after it taken as it is, so an escaped quote
        // does not end the value.
        if (text.at(at) == QLatin1Char('\\') && at + 1 < text.size())
            ++at;
        value += text.at(at++);
    }
    // Steps over the closing quote. Where the text ended without one this goes one past the end,
    // which readAttribute sets right when it looks for the bracket.
    ++at;
    return value;
}

// Expects the position on the opening bracket and leaves it behind the closing one. Spaces around
// the operator are skipped here, so parseSelector never takes them for the gap between two links.
Attribute readAttribute(const QString &text, int &at)
{
    // Static, so the table is built once and not for each bracket read.
    static const QHash<QString, Attribute::Match> operators{
        {QStringLiteral("="), Attribute::Equals},     {QStringLiteral("~="), Attribute::Includes},
        {QStringLiteral("|="), Attribute::DashMatch}, {QStringLiteral("^="), Attribute::BeginsWith},
        {QStringLiteral("$="), Attribute::EndsWith},  {QStringLiteral("*="), Attribute::Contains}};
    Attribute attribute;
    // Steps over the bracket itself.
    ++at; // [
    attribute.name = readName(text, at).toLatin1();
    const auto skipSpace = [&] {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    };
    skipSpace();
    // "=" is the only operator of one character; the others have two. In [shown="true"] the mark
    // is "=", in [objectName^="Common"] it is "^=". In [shown] it begins with "]", which is no
    // operator, so the match stays Exists.
    const QString mark = text.mid(at, text.at(at) == QLatin1Char('=') ? 1 : 2);
    if (operators.contains(mark)) {
        attribute.match = operators.value(mark);
        at += mark.size();
        skipSpace();
        // A value may stand with or without quotes: shown=true and shown="true" both give true.
        const QChar first = text.at(at);
        attribute.value = first == QLatin1Char('"') || first == QLatin1Char('\'') ? readQuoted(text, at)
                                                                                  : readName(text, at);
    }
    // Searched from behind the value, so a bracket inside quotes is not taken for the end. Without
    // a closing bracket the position goes to the end of the text, which ends the caller's loop.
    const int close = text.indexOf(QLatin1Char(']'), at);
    at = close < 0 ? text.size() : close + 1;
    return attribute;
}

// A selector's links; an empty list where it cannot be read.
QVector<Compound> parseSelector(const QString &text)
{
    // Works from left to right: each round of the outer loop reads one link, and the inner loop
    // reads the marks attached to it. "QDialog > #CommonDialogFrame > QFrame#box > QPushButton"
    // gives four links, of which all but the first are children of the one before.
    QVector<Compound> links;
    int at = 0;
    // Set by ">" and held until the next link is read, whatever white space lies between. That is
    // why "#box>#ok" and "#box > #ok" read the same.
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
        // Cleared at once, so that a ">" binds only the link right after it and the next one is a
        // descendant again.
        child = false;
        // The type can only stand first in a link. A link that begins with a mark, such as "#ok",
        // leaves it empty and the position where it was for the loop below.
        if (c == QLatin1Char('*'))
            link.type = QString(text.at(at++));
        else if (isNameChar(c))
            link.type = readName(text, at);
        // White space or ">" ends the link. Each branch below moves the position on or returns, so
        // the loop cannot stand still.
        while (at < text.size() && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>')) {
            const QChar mark = text.at(at);
            if (mark == QLatin1Char('#')) {
                ++at;
                // The mark was stepped over first because readName stops at once on a character
                // that belongs to no name.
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
                // Only the position matters here and the name is dropped. In
                // "QPushButton:hover:!pressed" the loop comes by twice and the link stays a plain
                // QPushButton.
                readName(text, at);
            } else {
                // One character that is not understood gives up the whole selector, not just its
                // link. A shortened selector could match widgets the real one does not reach,
                // while an empty one is reported as matching none.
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
    // Characters outside comments and declarations gather in a buffer until a "{" shows that they
    // were a rule's selectors. What follows the last rule without a "{" never becomes one.
    QVector<Rule> rules;
    // Each branch that moves over text has to count its line breaks here, or the lines given in
    // later faults are off.
    int line = 1;
    int at = 0;
    QString selectors;
    // Set when the first visible character after the last rule is read, so blank lines and
    // comments before a rule do not count as its start.
    int selectorLine = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (text.midRef(at, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), at + 2);
            const int stop = end < 0 ? text.size() : end + 2;
            // A comment is jumped over in one step, so its line breaks are counted here and not by
            // the loop.
            line += text.midRef(at, stop - at).count(QLatin1Char('\n'));
            at = stop;
            continue;
        }
        if (c == QLatin1Char('{')) {
            Rule rule;
            rule.sheet = sheet;
            rule.line = selectorLine;
            // Counts open brackets and parentheses. A comma divides selectors only at depth 0, so
            // one within [title="a,b"] stays part of its selector.
            int depth = 0;
            QString part;
            // Divides the head at its commas: "#a, #b" becomes two selectors, each with its own
            // text and links, and each is later matched and reported alone.
            for (const QChar s : qAsConst(selectors)) {
                if (s == QLatin1Char('[') || s == QLatin1Char('('))
                    ++depth;
                else if (s == QLatin1Char(']') || s == QLatin1Char(')'))
                    --depth;
                if (s == QLatin1Char(',') && depth == 0) {
                    // The simplified text turns a selector written over two lines into one with
                    // single spaces, which is the form the keys and the entries of kUnreached use.
                    rule.selectors.append({part.simplified(), parseSelector(part)});
                    part.clear();
                } else {
                    part += s;
                }
            }
            // The last selector has no comma after it, and for a rule of one selector this is the
            // only place it is added.
            rule.selectors.append({part.simplified(), parseSelector(part)});
            rules.append(rule);
            // The declarations, up to the closing brace.
            while (at < text.size() && text.at(at) != QLatin1Char('}')) {
                if (text.at(at) == QLatin1Char('\n'))
                    ++line;
                ++at;
            }
            // Steps over the closing brace, which would otherwise become the first character of
            // the next selector.
            ++at;
            // Emptied for the next rule, which also lets its first visible character set a new
            // start line.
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
    // The colon marks Qt's resources, so the sheets come from those built into this program and
    // not from a directory on disk.
    const QDir dir(QStringLiteral(":/style/"));
    QVector<Rule> rules;
    // Sorting by name does not change what matches, but it keeps the faults in the same order from
    // run to run.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // A sheet that does not open adds no rules. The walk's check on the number of rules
        // catches the case in which the resources are missing altogether.
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            rules += parseSheet(name, QString::fromUtf8(file.readAll()));
    }
    return rules;
}

// A colon would start a pseudo-state in a selector, so style sheets write a class in a namespace
// with hyphens: Ui::Form becomes Ui--Form.
QString qssClassName(const char *className)
{
    return QString::fromLatin1(className).replace(QLatin1Char(':'), QLatin1Char('-'));
}

// The property's value as the selector engine reads it (an enum as its
// number); a null string where it reads none (a property not set, or one
// without a text form, such as an empty string or a pointer), which no
// attribute selector matches.
QString attributeValue(const QWidget *widget, const QByteArray &name)
{
    // Finds declared and dynamic properties alike, which is how a selector can name objectName as
    // well as a flag set with setProperty().
    const QVariant value = widget->property(name.constData());
    if (!value.isValid())
        return QString();
    // A list becomes words with spaces between them, the form in which "~=" looks for a single
    // one.
    if (value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList)
        return value.toStringList().join(QLatin1Char(' '));
    // A bool reads as "true" or "false", which is why the sheets write [checked="true"].
    return value.toString();
}

// Compares case-sensitively, so [shown="True"] does not match a bool property that is set.
bool attributeMatches(const QWidget *widget, const Attribute &attribute)
{
    const QString value = attributeValue(widget, attribute.name);
    // Comes before the switch so that even a bare [name] fails when the property gives no text.
    if (value.isNull())
        return false;
    switch (attribute.match) {
    case Attribute::Exists:
        return true;
    case Attribute::Equals:
        return value == attribute.value;
    // Compares whole words: for the text "big red", "red" matches and "re" does not.
    case Attribute::Includes:
        return value.split(QLatin1Char(' ')).contains(attribute.value);
    // The hyphen is added before the comparison, so "en" matches "en" and "en-US" but not
    // "english".
    case Attribute::DashMatch:
        return value == attribute.value || value.startsWith(attribute.value + QLatin1Char('-'));
    case Attribute::BeginsWith:
        return value.startsWith(attribute.value);
    case Attribute::EndsWith:
        return value.endsWith(attribute.value);
    case Attribute::Contains:
        return value.contains(attribute.value);
    }
    // Every case above returns; this line is for a value outside the enum. With no default case a
    // compiler can warn when a new kind of match is added and not handled here.
    return false;
}

// Judges one widget against one link, without a look at its parents. Every condition has to hold,
// and a link without any condition but "*" matches each widget.
bool linkMatches(const QWidget *widget, const Compound &link)
{
    if (!link.type.isEmpty() && link.type != QLatin1String("*")) {
        bool found = false;
        // Climbs from the widget's own class to its bases, so a QPushButton answers to
        // QAbstractButton and QWidget too. A class without Q_OBJECT goes by the name of its
        // nearest base that has it.
        for (const QMetaObject *meta = widget->metaObject(); meta && !found; meta = meta->superClass())
            found = qssClassName(meta->className()) == link.type;
        if (!found)
            return false;
    }
    for (const QString &exact : link.exactClasses) {
        // Looks at the widget's own class alone, so ".QAbstractButton" misses a QPushButton.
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
    // The widget has to meet its own link before any parent is looked at, which ends most attempts
    // here.
    if (!linkMatches(widget, links.at(last)))
        return false;
    // The leftmost link has nothing further to hang on, so the whole chain has matched.
    if (last == 0)
        return true;
    // A child link allows the direct parent only, and a widget without a parent fails here.
    // "#CommonDialogFrame > #ok" fails in the test's tree because the parent of ok is box.
    if (links.at(last).childOfPrevious)
        return widget->parentWidget() && matchesFrom(widget->parentWidget(), links, last - 1);
    // Starts at the parent, so a widget is never its own descendant. Every ancestor is tried, not
    // just the nearest that fits: for "QDialog > QFrame #ok" box is a QFrame, but its parent is no
    // QDialog, and the match comes only with CommonDialogFrame one step higher.
    for (const QWidget *above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (matchesFrom(above, links, last - 1))
            return true;
    }
    return false;
}

// An unreadable selector has no links, and this check keeps matchesFrom from being asked for the
// link at -1.
bool selectorMatches(const QWidget *widget, const Selector &selector)
{
    return !selector.links.isEmpty() && matchesFrom(widget, selector.links, selector.links.size() - 1);
}

// The one form of key shared by the matched set and the lookup in kUnreached. A selector written
// twice in one sheet has one key, so a widget that matches it answers for both places.
QString keyOf(const QString &sheet, const QString &selector)
{
    return sheet + QLatin1Char(' ') + selector;
}

// Marks the selectors that some widget of the form matches. Most selectors
// end in an object name: only the widgets of that name are held against
// them.
void markMatched(QWidget *form, const QVector<Rule> &rules, QSet<QString> &matched)
{
    // The set is only ever added to, so calls for one form after another, or for one tab after
    // another, build up a single result.
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    // findChildren() leaves out the widget it is called on, and many selectors name the form
    // itself.
    widgets.prepend(form);
    // Built once for each call, since nothing in the tree changes while the rules are held against
    // it. Widgets without a name share the entry of the empty name.
    QHash<QString, QList<QWidget *>> named;
    for (QWidget *widget : qAsConst(widgets))
        named[widget->objectName()].append(widget);
    for (const Rule &rule : rules) {
        for (const Selector &selector : rule.selectors) {
            const QString key = keyOf(rule.sheet, selector.text);
            // A selector needs one widget in the whole walk, so one that was matched earlier costs
            // no further search.
            if (matched.contains(key) || selector.links.isEmpty())
                continue;
            // Only the last link describes the styled widget itself; names in the links before it
            // belong to its ancestors and would pick the wrong candidates.
            const QStringList &ids = selector.links.constLast().ids;
            // The name only narrows the search, and linkMatches still tests all conditions. For
            // "#box QPushButton" the last link has no name, so every widget is tried.
            const QList<QWidget *> &candidates = ids.isEmpty() ? widgets : named.value(ids.first());
            for (const QWidget *widget : candidates) {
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
    // The window's own sheet is wanted as well, and findChildren() does not return the window.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : qAsConst(widgets)) {
        // Qt lets a widget's sheet hold bare declarations such as "color: red;", which apply to
        // that widget. Without a brace there is no selector to judge.
        if (!widget->styleSheet().contains(QLatin1Char('{')))
            continue;
        // The name makes the sheet's keys differ from those of the files. For a widget box in the
        // form WigSafety it reads "WigSafety #box's own sheet".
        const QString sheet = widget->objectName() == form
                                  ? QStringLiteral("%1's own sheet").arg(form)
                                  : QStringLiteral("%1 #%2's own sheet").arg(form, widget->objectName());
        const QVector<Rule> rules = parseSheet(sheet, widget->styleSheet());
        for (const Rule &rule : rules) {
            // The same form comes by once for each tab and again as a dialog of other forms, so a
            // rule already kept is known by its sheet and line. Otherwise its faults would be
            // counted and listed again each time.
            const bool known =
                std::any_of(ownSheetRules.cbegin(), ownSheetRules.cend(), [&](const Rule &kept) {
                    return kept.sheet == rule.sheet && kept.line == rule.line;
                });
            if (!known)
                ownSheetRules.append(rule);
        }
        // Starts from the widget that carries the sheet, since the sheet does not reach its
        // siblings or what lies above it.
        markMatched(widget, rules, matched);
    }
}

// The dialogs the form opens, each built on it as the form builds it, and
// those they open in turn, for mark to hold the sheet against.
template <class Mark>
void throughOpenedDialogs(const FormWalk::Sources &sources, QWidget *opener, int depth, const Mark &mark)
{
    // Takes what to do with each dialog as a callable, so the recursion stays apart from the keys
    // and counts that the walk keeps.
    for (const QString &dialog : sources.opensFrom(opener)) {
        const EveryForm::Entry *entry = FormWalk::entryNamed(dialog);
        if (!entry || !entry->build)
            continue;
        // Built with its opener as argument, so that selectors whose first links name the opener
        // can be met. It is deleted at the end of each round, after the dialogs opened from it,
        // whose owners lie in the deeper call.
        std::unique_ptr<QWidget> opened(entry->build(opener));
        FormWalk::layOut(opened.get());
        // Comes before the recursion, so the dialogs opened from this one are not yet there to be
        // counted among its widgets.
        mark(dialog, opened.get());
        // Starting from depth 0 this reaches three levels of dialogs. Without a limit two dialogs
        // that open each other would never end.
        if (depth < 2)
            throughOpenedDialogs(sources, opened.get(), depth + 1, mark);
    }
}

} // namespace

// The order counts: the service must be running before its address is handed on, and the sign-in
// has to come before any form is built.
void tst_EveryRuleMatches::initTestCase()
{
    // As in the look walk: the forms ask the service for their data as they
    // are made and shown, and their rows, chips and cards are held against
    // the sheet too.
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    // Takes the address of the service just started, so this cannot move above the start.
    LookTour::prepare(m_service.baseUrl());
    FormWalk::signInAsSeededLawyer();
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
}

// The matcher on a small tree: what Qt's engine styles, and what it does not.
void tst_EveryRuleMatches::theMatcherFollowsQtsRules_data()
{
    // QFETCH finds the columns by these names, so a change here has to be made in the slot below
    // too.
    QTest::addColumn<QString>("selector");
    QTest::addColumn<bool>("matches");
    // The tree: QDialog#dialog > QFrame#CommonDialogFrame > QFrame#box >
    // QPushButton#ok[shown="true"], and a QTabWidget#tabs under the dialog.
    QTest::newRow("type") << "QPushButton" << true;
    // Matches through the base class; the two rows after it show that a leading dot takes that
    // away.
    QTest::newRow("base type") << "QAbstractButton#ok" << true;
    QTest::newRow("exact class") << ".QPushButton#ok" << true;
    QTest::newRow("exact class, not its base") << ".QAbstractButton#ok" << false;
    QTest::newRow("any") << "* #ok" << true;
    QTest::newRow("property set") << "#ok[shown]" << true;
    QTest::newRow("property value") << "#ok[shown=\"true\"]" << true;
    QTest::newRow("other property value") << "#ok[shown=\"false\"]" << false;
    // No property called hidden exists on the button, so the value is a null string and even the
    // bare form fails.
    QTest::newRow("property not set") << "#ok[hidden]" << false;
    // Qt reads an enum property as its number, not its name.
    QTest::newRow("enum property by name") << "QFrame#box[frameShape=\"HLine\"]" << false;
    // QFrame::HLine, which the test sets on box, has the value 4.
    QTest::newRow("enum property by number") << "QFrame#box[frameShape=\"4\"]" << true;
    QTest::newRow("child") << "#box > #ok" << true;
    // The button lies two levels below CommonDialogFrame, with box between them, so only the
    // descendant form would match.
    QTest::newRow("child skips a link") << "#CommonDialogFrame > #ok" << false;
    QTest::newRow("descendant") << "QDialog #ok" << true;
    QTest::newRow("chain") << "QDialog > #CommonDialogFrame > QFrame#box > QPushButton" << true;
    QTest::newRow("renamed link") << "QDialog > #CommonDialogFrame > #frame > QPushButton" << false;
    // Guards the start of the climb in matchesFrom: were it to begin at the widget and not its
    // parent, this would match.
    QTest::newRow("itself as its descendant") << "#ok #ok" << false;
    // Two pseudo-states in a row, one of them negated. Both are left out, which leaves "#box
    // QPushButton".
    QTest::newRow("pseudo-state") << "#box QPushButton:hover:!pressed" << true;
    QTest::newRow("sub-control") << "QTabWidget::pane" << true;
    // In a .ui file a line has the class Line, but the code made from it is a QFrame, so a rule
    // for Line reaches no widget.
    QTest::newRow("uic's line") << "Line#box" << false;
    QTest::newRow("unquoted value") << "#ok[shown=true]" << true;
    QTest::newRow("name begins with") << "QFrame[objectName^=\"Common\"] #ok" << true;
    // The button does carry this property, but a null string in it counts as no value.
    QTest::newRow("empty text property") << "#ok[note]" << false;
    QTest::newRow("child without spaces") << "#box>#ok" << true;
    // The pseudo-state is followed by a space and ">", so its name has to end there for the child
    // link to be read.
    QTest::newRow("pseudo-state on a link before") << "#box:enabled > #ok" << true;
}

// Each row is judged twice: by this matcher, and by Qt through the colour its style gives.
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
    // A dynamic property that holds a bool; its text is "true", the value the rows compare with.
    ok->setProperty("shown", true);
    ok->setProperty("note", QString());
    // Needs no variable: the dialog owns and deletes it, and the row for the sub-control reaches
    // it by its type.
    new QTabWidget(&dialog);
    // The selector goes through parseSheet as a real rule would, so the rows test the cutting of
    // sheets along with the matching.
    const QVector<Rule> rules =
        parseSheet(QStringLiteral("test.qss"), selector + QStringLiteral(" { color: red; }"));
    QCOMPARE(rules.size(), 1);
    QSet<QString> matched;
    markMatched(&dialog, rules, matched);
    // parseSheet keeps the simplified text, so the key has to be made from that and not from the
    // row's text as it stands.
    QCOMPARE(matched.contains(keyOf(QStringLiteral("test.qss"), selector.simplified())), matches);
    // Qt's engine agrees: a colour the rule gives reaches a widget's palette
    // exactly when the rule matches one (states and sub-controls aside,
    // which a palette does not show).
    if (selector.contains(QLatin1Char(':')))
        return;
    // Has to be the same colour as in the sheet set below, as the palettes are compared with it
    // exactly.
    const QColor marked(1, 2, 3);
    dialog.setStyleSheet(selector + QStringLiteral(" { color: rgb(1, 2, 3); }"));
    QList<QWidget *> widgets = dialog.findChildren<QWidget *>();
    // The dialog carries the sheet and can be matched by it too, so it is judged with its
    // children.
    widgets.prepend(&dialog);
    // One widget is enough. Children may take the colour over from a parent, but only when the
    // rule matched that parent, so this cannot turn a miss into a match.
    const bool styled = std::any_of(widgets.cbegin(), widgets.cend(), [&marked](QWidget *widget) {
        // The dialog is never shown, and a widget that has not been polished does not have its
        // sheet's palette yet.
        widget->ensurePolished();
        const QPalette palette = widget->palette();
        // Three roles are read because different widgets draw their text in different ones: a
        // button in ButtonText, a label or frame in WindowText, a field in Text.
        return palette.color(QPalette::WindowText) == marked ||
               palette.color(QPalette::ButtonText) == marked || palette.color(QPalette::Text) == marked;
    });
    QCOMPARE(styled, matches);
}

void tst_EveryRuleMatches::everyRuleMatchesAWidget()
{
    QElapsedTimer took;
    took.start();
    const QVector<Rule> rules = applicationRules();
    // Without the sheets there would be no selector left to miss, so too few rules fail here with
    // a plain cause.
    QVERIFY(rules.size() > 100);
    const FormWalk::Sources sources;
    // Shared by all forms and by the program's and the forms' own sheets, whose names keep the
    // keys apart.
    QSet<QString> matched;
    // The sheets forms set on their own widgets, which reach the widget and
    // what lies under it.
    QVector<Rule> ownSheetRules;
    int forms = 0;
    int dialogs = 0;
    int widgets = 0;
    // The name serves only to label the sheets that widgets carry; the program's rules do not
    // depend on it.
    const auto mark = [&](const QString &name, QWidget *top) {
        markMatched(top, rules, matched);
        markOwnSheetsMatched(name, top, ownSheetRules, matched);
    };
    for (const EveryForm::Entry &entry : EveryForm::entries()) {
        // An entry without a build function stands for a form the walk leaves out, and its
        // selectors have to be met elsewhere or be listed.
        if (!entry.build)
            continue;
        const QString name = QString::fromLatin1(entry.name);
        // Owns what is built in it and goes at the end of the round, after the dialogs opened from
        // the form are gone.
        auto host = std::make_unique<QWidget>();
        QWidget *form = FormWalk::buildAtHome(sources, entry, host.get());
        // The form may sit inside other forms, so its window can be larger than the form. The
        // whole window is held against the rules, with the enclosing forms around it.
        QWidget *window = form->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Rows arrive with the service's answers. Marked any sooner, the selectors for their
        // widgets would seem unmatched.
        QVERIFY2(FormWalk::awaitAnswers(), qPrintable(name + QStringLiteral(" waits for its answers")));
        // Marks again at each tab, because properties and rows may differ from one to the next,
        // and a match at any of them counts.
        FormWalk::throughEveryTab(form, [&] { mark(name, window); });
        // Counted once for each form after its tabs, with one added for the window, which
        // findChildren() leaves out.
        widgets += window->findChildren<QWidget *>().size() + 1;
        ++forms;
        window->hide();
        // The form is the opener here, not its window. Selectors that name an enclosing form are
        // still met, as matching climbs through all parents.
        throughOpenedDialogs(sources, form, 0, [&](const QString &dialog, QWidget *opened) {
            mark(dialog, opened);
            widgets += opened->findChildren<QWidget *>().size() + 1;
            ++dialogs;
        });
    }
    // Points into the table, which lives as long as the program, so the pointers hold.
    QHash<QString, const Unreached *> unreached;
    for (const Unreached &entry : kUnreached)
        unreached.insert(keyOf(QString::fromLatin1(entry.sheet), QString::fromUtf8(entry.selector)), &entry);
    // Known by address, so the loops over the table must go by reference: a copy would have
    // another address and seem unused.
    QSet<const Unreached *> used;
    QStringList faults;
    int wholeRules = 0;
    int selectors = 0;
    int total = 0;
    int onList = 0;
    // Only now, with every form and dialog marked, does a missing key mean that no widget matched.
    for (const Rule &rule : rules + ownSheetRules) {
        QStringList missed;
        for (const Selector &selector : rule.selectors) {
            ++total;
            // Comes before the lookup in the list, so a listed selector that does match is never
            // marked as used and is reported further down.
            if (matched.contains(keyOf(rule.sheet, selector.text)))
                continue;
            // A null pointer stands for a selector that is not on the list.
            if (const Unreached *entry = unreached.value(keyOf(rule.sheet, selector.text))) {
                used.insert(entry);
                ++onList;
            } else {
                missed.append(selector.text);
            }
        }
        if (missed.isEmpty())
            continue;
        // A rule is whole when all its selectors missed, and then adds one to wholeRules. If one
        // of three missed, it adds one to selectors instead. A listed selector is not in missed,
        // so a rule that has one is not whole.
        const bool whole = missed.size() == rule.selectors.size();
        (whole ? wholeRules : selectors) += whole ? 1 : missed.size();
        // One line for each selector, even when the whole rule is missed, so each can be found in
        // its sheet by line and text.
        for (const QString &selector : qAsConst(missed))
            faults.append(QStringLiteral("%1:%2: %3 `%4` matches no widget")
                              .arg(rule.sheet)
                              .arg(rule.line)
                              .arg(whole ? QStringLiteral("rule") : QStringLiteral("selector"), selector));
    }
    // An entry lands here when its selector matched, when no sheet holds it any more, or when its
    // text differs from the sheet's.
    QStringList listedAndMatched;
    for (const Unreached &entry : kUnreached) {
        if (!used.contains(&entry))
            listedAndMatched.append(QStringLiteral("%1 %2 (%3)")
                                        .arg(entry.sheet, QString::fromUtf8(entry.selector), entry.state));
    }
    // The matched figure counts different keys while the total counts each place a selector is
    // written, so repeated selectors keep the figures from adding up.
    qInfo("%d selectors of %d rules held in %lld ms against %d widgets of %d forms and %d dialogs opened "
          "from them: %d matched, %d on the list of states the forms do not reach",
          total, int(rules.size()), took.elapsed(), widgets, forms, dialogs, int(matched.size()), onList);
    // Both lists are printed before either check, because QVERIFY2 returns from the slot at its
    // first failure and would hide the second.
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    for (const QString &key : qAsConst(listedAndMatched))
        qWarning("matches a widget or is gone from the sheets, take it off the list: %s", qPrintable(key));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 rules and %2 selectors of other rules match no "
                                                         "widget, listed above")
                                              .arg(wholeRules)
                                              .arg(selectors)));
    QVERIFY2(listedAndMatched.isEmpty(),
             "entries on the list of unreached selectors match a widget or are gone: take them off");
}

// The test class is declared in this source file, so its moc output has to be included below for
// its slots to be found.
QTEST_MAIN(tst_EveryRuleMatches)
#include "tst_EveryRuleMatches_web.moc"
