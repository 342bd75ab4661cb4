/*
 * Tells a test that walks the application's forms how to build them and what to click once they
 * stand. entries() is the table: a row pairs a name with a function that makes the widget on a
 * given parent, either the plain form<T> or a lambda that passes more constructor arguments or
 * fills in data. By form name, panelButtons() gives the buttons that reveal further panels,
 * rightClickMenus() the widgets to right-click, and codePages() the pages without a form of their
 * own. No widget is made until a row's build is called, so the caller must have the application's
 * state ready by then and supplies the parent.
 */
#pragma once

#include "advisory/AdvisoryUnitManager.h"
#include "advisory/DlgEditAdvisoryUnit.h"
#include "advisory/DlgEditSignRecord.h"
#include "advisory/DlgEditUnitMember.h"
#include "advisory/DlgRelevanceCase.h"
#include "advisory/DlgRelevanceLegalDB.h"
#include "advisory/WigAdvisWorkBench.h"
#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "advisory/WigAdvisoryUnitItem.h"
#include "advisory/WigAdvisoryUnitMember.h"
#include "advisory/WigAdvisoryUnitSignRecord.h"
#include "advisory/WigSignRecordItem.h"
#include "app/DlgExit.h"
#include "app/UpdateModuleForm.h"
#include "app/WigNewGuidelines.h"
#include "app/WorkWidget.h"
#include "app/mainwindowtitle.h"
#include "case/CaseInfoShow.h"
#include "case/DlgAddCase.h"
#include "case/DlgAddOprateManual.h"
#include "case/DlgAddThirdInfo.h"
#include "case/DlgCreateDossier.h"
#include "case/DlgCreateEleDossier.h"
#include "case/DlgDossiderSplitPdf.h"
#include "case/DlgEditThirdInfo.h"
#include "case/DlgInstrumentSelect.h"
#include "case/DlgLinkDetailInformation.h"
#include "case/DlgManhourProgress.h"
#include "case/DlgSaveTemplate.h"
#include "case/DlgTemplateLibrary.h"
#include "case/DlgUpdateLaw.h"
#include "case/WidCaseSchedule.h"
#include "case/WidgetDocumentInformation.h"
#include "case/WidgetTemplateLibrary.h"
#include "case/WigAddCasePersonInfo.h"
#include "case/WigAddThird.h"
#include "case/WigAdvissoryDoc.h"
#include "case/WigAnYouEdit.h"
#include "case/WigAyManager.h"
#include "case/WigCaseBaseInfo.h"
#include "case/WigCaseDetails.h"
#include "case/WigCaseExportRecord.h"
#include "case/WigCaseFileList.h"
#include "case/WigCaseHomePage.h"
#include "case/WigCaseList.h"
#include "case/WigCaseManager.h"
#include "case/WigCaseOperateManual.h"
#include "case/WigCaseProgress.h"
#include "case/WigCaseShowItem.h"
#include "case/WigCaseSingleProgress.h"
#include "case/WigCaseTypeShow.h"
#include "case/WigCloseCase.h"
#include "case/WigDossiderType.h"
#include "case/WigDossierItem.h"
#include "case/WigDossierTypeItem.h"
#include "case/WigDossierTypeItemEdit.h"
#include "case/WigDossierTypeManage.h"
#include "case/WigEditTemplalteInfo.h"
#include "case/WigEditTemplateStage.h"
#include "case/WigEditTemplateStageLink.h"
#include "case/WigEditTemplateStageList.h"
#include "case/WigImportTemplateFromCase.h"
#include "case/WigMandator.h"
#include "case/WigMaterial.h"
#include "case/WigMoneyAccount.h"
#include "case/WigNewTemplate.h"
#include "case/WigPhases.h"
#include "case/WigSaveStageLinkList.h"
#include "case/WigShowList.h"
#include "case/WigSplitItem.h"
#include "case/WigStageLinkInfo.h"
#include "case/WigStageLinkPreview.h"
#include "case/WigTelePhone.h"
#include "case/WigTempaltePreview.h"
#include "case/WigTemplateInfo.h"
#include "case/wigImportWidget.h"
#include "common/CommonDialog.h"
#include "common/CommonDialog2.h"
#include "common/Constants.h"
#include "common/DateTimeCalendar.h"
#include "common/DialogTitle.h"
#include "common/DlgPictureEdit.h"
#include "common/DlgProgress.h"
#include "common/DlgTimePicker.h"
#include "common/DragImage.h"
#include "common/InputDialog.h"
#include "common/MessageBox.h"
#include "common/PopUpDialog.h"
#include "common/ToolTips.h"
#include "common/WidAddFile.h"
#include "common/WidgetHead.h"
#include "common/WigAdviserStarClass.h"
#include "common/WigFile.h"
#include "contacts/DlgAddEditContact.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "contacts/DlgContact.h"
#include "contacts/DlgContactGroupList.h"
#include "contacts/DlgRelationContacts.h"
#include "contacts/WigAskFriend.h"
#include "contacts/WigAskFriendInfo.h"
#include "contacts/WigAskFriendItem.h"
#include "contacts/WigContactItemMananger.h"
#include "contacts/WigContactsManager.h"
#include "contacts/WigLawerSecret.h"
#include "document/ClassifiedCollectionManager.h"
#include "document/DlgAddArticle.h"
#include "document/DlgAddLegalDatabase.h"
#include "document/DlgEnclosureManager.h"
#include "document/DlgFileSecret.h"
#include "document/DlgUpLoadFile.h"
#include "document/LegalDatabaseItem.h"
#include "document/WidUploadFile.h"
#include "document/WigArticleContentItem.h"
#include "document/WigArticleManage.h"
#include "document/WigArticleType.h"
#include "document/WigArticleTypeItem.h"
#include "document/WigClassifiedCollectionCatalog.h"
#include "document/WigFileIconShow.h"
#include "document/WigLegalDatabaseList.h"
#include "document/WigLegalDatabaseManage.h"
#include "document/WigPersonFileShow.h"
#include "document/WigRepository.h"
#include "document/WigSelectArticleType.h"
#include "document/WigWebPageShare.h"
#include "home/DlgArticlesOfLaw.h"
#include "home/DlgSetArticleLaw.h"
#include "home/HomePageManger.h"
#include "home/WigCaLinterest.h"
#include "home/WigCalLaywer.h"
#include "home/WigCalLitigation.h"
#include "home/WigHome.h"
#include "home/WigHomeCal.h"
#include "home/WigHomeCase.h"
#include "home/WigHomePageDynamic.h"
#include "home/WigHomePageSchedule.h"
#include "home/WigHomePageScheduleItem.h"
#include "im/DlgEmojiPanel.h"
#include "im/EmotionWindow.h"
#include "im/WigBenchChatList.h"
#include "im/WigChatWidget.h"
#include "im/WigCommonReplyItem.h"
#include "im/WigMsgTaskManager.h"
#include "im/WigMsgTaskMessage.h"
#include "im/WigSarchChat.h"
#include "im/WigSarchChatItem.h"
#include "im/WigSingalChat.h"
#include "im/WigTaskAssignManager.h"
#include "im/WigsingalChatMemberItem.h"
#include "marketplace/ContractAdvisoryUnitList.h"
#include "marketplace/DlgAddLawyerCase.h"
#include "marketplace/DlgClientFile.h"
#include "marketplace/DlgJoinSelvard.h"
#include "marketplace/DlgOpreatManual.h"
#include "marketplace/SelvardManager.h"
#include "marketplace/WidSaleContract.h"
#include "marketplace/WigAnswerOne.h"
#include "marketplace/WigAnswerProcess.h"
#include "marketplace/WigArticleItem.h"
#include "marketplace/WigCheckTag.h"
#include "marketplace/WigCommitHistory.h"
#include "marketplace/WigCommonFileList.h"
#include "marketplace/WigContractAdvisBench.h"
#include "marketplace/WigContractPutAway.h"
#include "marketplace/WigContractTag.h"
#include "marketplace/WigEditAppraiseItem.h"
#include "marketplace/WigEditLawyerArticle.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigEvaluatedItem.h"
#include "marketplace/WigExplain.h"
#include "marketplace/WigFileTemplate.h"
#include "marketplace/WigFillInfomation.h"
#include "marketplace/WigFinishedPage.h"
#include "marketplace/WigJionHomePage.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigLawyerAdvisoryType.h"
#include "marketplace/WigLawyerAdvisoryUnits.h"
#include "marketplace/WigLawyerAnswers.h"
#include "marketplace/WigLawyerAppraise.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigLawyerArticleTag.h"
#include "marketplace/WigLawyerCases.h"
#include "marketplace/WigMapLocation.h"
#include "marketplace/WigModifyPrice.h"
#include "marketplace/WigMyAccount.h"
#include "marketplace/WigMyAppraiseItem.h"
#include "marketplace/WigOpreatManualItem.h"
#include "marketplace/WigOrderBase.h"
#include "marketplace/WigOrderDetails.h"
#include "marketplace/WigOrderFlowItem.h"
#include "marketplace/WigOrderMsg.h"
#include "marketplace/WigOrderOperating.h"
#include "marketplace/WigOrderResultArea.h"
#include "marketplace/WigOrderWorkArea.h"
#include "marketplace/WigOrderflow.h"
#include "marketplace/WigPackageInfo.h"
#include "marketplace/WigPersonalHomePageSet.h"
#include "marketplace/WigPersonalSetting.h"
#include "marketplace/WigPriceSet.h"
#include "marketplace/WigProfessionalItem.h"
#include "marketplace/WigProfessionalServices.h"
#include "marketplace/WigQuestionSupp.h"
#include "marketplace/WigSelfIntroductionTemplate.h"
#include "marketplace/WigSelvard.h"
#include "marketplace/WigSelvardBench.h"
#include "marketplace/WigSelvardSquare.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "marketplace/WigfczPic.h"
#include "marketplace/wigCommitHistoryItem.h"
#include "pickers/DlgAddLawOffice.h"
#include "pickers/DlgAdvisoryUnitMember.h"
#include "pickers/DlgCaseList.h"
#include "pickers/DlgLawOffice.h"
#include "schedule/DlgScheduleList.h"
#include "schedule/MonthLabel.h"
#include "schedule/WidScheduleListShow.h"
#include "schedule/WidgetScheduleType.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigCalendar.h"
#include "schedule/WigDay.h"
#include "schedule/WigDayChoose.h"
#include "schedule/WigDaySchedule.h"
#include "schedule/WigMonthChoose.h"
#include "schedule/WigMonthSchedule.h"
#include "schedule/WigRemind.h"
#include "schedule/WigRemindManger.h"
#include "schedule/WigSchedule.h"
#include "schedule/WigScheduleAddrEdit.h"
#include "schedule/WigScheduleList.h"
#include "schedule/WigScheduleManager.h"
#include "schedule/WigScheduleRow.h"
#include "schedule/WigWeekChoose.h"
#include "schedule/WigWeekLabel.h"
#include "schedule/WigWeekSchedule.h"
#include "schedule/WigWeekScheduleShowCount.h"
#include "service/DlgReminderSet.h"
#include "service/DlgVerificationCode.h"
#include "service/WigConsultationType.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigDailyReminder.h"
#include "service/WigLawyerAuthentication.h"
#include "service/WigPicItem.h"
#include "service/WigServiceDetails.h"
#include "service/WigServiceHome.h"
#include "service/WigServiceItem.h"
#include "service/WigServiceLawyerReply.h"
#include "service/WigServiceList.h"
#include "service/WigServiceUserCenter.h"
#include "service/WigTemporaryReminder.h"
#include "service/WigTimeRange.h"
#include "service/WigVideoAdvisoryDetail.h"
#include "service/WigVideoAdvisoryHome.h"
#include "service/WigVideoAdvisoryItem.h"
#include "service/WigVideoAdvisoryList.h"
#include "service/WigVideoAdvisoryType.h"
#include "service/WigVideoMyCenter.h"
#include "service/net/ServiceDefine.h"
#include "signin/DialogWeixinLogin.h"
#include "signin/DlgForgot.h"
#include "signin/DlgPolicy.h"
#include "signin/DlgRegister.h"
#include "signin/DlgResetPassword.h"
#include "signin/WigLogin.h"
#include "signin/WigShowRegisterLawyer.h"
#include "signin/WinLogin.h"
#include "team/DlgAddEditTask.h"
#include "team/DlgAddFriend.h"
#include "team/DlgAddGroup.h"
#include "team/DlgModifyGroupAffiche.h"
#include "team/DlgPrivacySetting.h"
#include "team/DlgUpdateMsgFlag.h"
#include "team/WigAddFriendInfo.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupItem.h"
#include "team/WigGroupList.h"
#include "team/WigGroupMember.h"
#include "team/WigMsgFriendManager.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendItem.h"
#include "team/WigMyFriendList.h"
#include "team/WigNewFriendList.h"
#include "team/WigReplyTask.h"
#include "team/WigTaskManager.h"
#include "team/WigTeamAddFriend.h"
#include "transfer/DlgTransferFile.h"
#include "transfer/WidTransferFile.h"
#include "usercenter/DlgAppraise.h"
#include "usercenter/DlgChangeOffice.h"
#include "usercenter/DlgModifyHeader.h"
#include "usercenter/DlgUserCenter.h"
#include "usercenter/WigAccount.h"
#include "usercenter/WigExit.h"
#include "usercenter/WigFeedBack.h"
#include "usercenter/WigFeedBackItem.h"
#include "usercenter/WigIntegral.h"
#include "usercenter/WigMyAppraise.h"
#include "usercenter/WigMyFeedBackFlow.h"
#include "usercenter/WigMyFeedBackItem.h"
#include "usercenter/WigSafety.h"
#include "usercenter/WigStorage.h"
#include "usercenter/WigUpdateVersions.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/DlgWordRecordTime.h"
#include "workrecord/DlgWorkRecordTimeQuantum.h"
#include "workrecord/DlgWorkRedord.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/WigRecordAddrEdit.h"
#include "workrecord/WigWorkRecord.h"
#include "workrecord/WigWorkRecordManager.h"
#include "workrecord/WigWorkRecordType.h"
#include "workrecord/WigworRecordReplyItem.h"

#include <QAbstractButton>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

// Every form the library builds: each form of a .ui file (by its name in the
// file) and each dialog written in code, with how a test makes it on a
// parent, or why it cannot. tst_EveryFormLook_web fails on a form missing here.
namespace EveryForm {

using Build = QWidget *(*)(QWidget *parent);

// One row of the table. A name may occur in several rows, one per state worth seeing: DlgAddPerson
// has three, for the bare dialog, the dialog with people chosen and the dialog on its office page.
// Code that looks a form up by name must therefore expect more than one match. Rows written with
// two values leave unbuilt at nullptr, and the rows below are all of that kind.
struct Entry
{
    // The pointer is not owned; the rows use string literals, which live as long as the program.
    // The name is the form's and can differ from the class: WigExplainForm is built by WigExplain,
    // WigModifyPriceForm by WigModifyPrice and WigSelfIntroductionTemplateForm by
    // WigSelfIntroductionTemplate.
    const char *name;
    // A plain function pointer, so a lambda stored here must not capture anything. Its return type
    // has to be written out as QWidget *, since a lambda that returned the derived pointer type
    // would not convert to Build.
    Build build;
    // Why the form cannot be built in a test; nullptr where build makes it.
    const char *unbuilt = nullptr;
};

// Covers classes that can be constructed from a parent alone, including those whose further
// parameters have defaults. A class that takes something else first needs a lambda of its own in
// the table.
template <class Form> QWidget *form(QWidget *parent)
{
    // By Qt's rule the parent deletes its children, so the caller need not delete the result. With
    // a null parent the widget would belong to the caller.
    return new Form(parent);
}

// A person of the development service's seeded office.
inline Network::LawyerInfo person(const char *id, const char *name)
{
    // Starts from a default record and sets the id and the name; rows that need more, such as the
    // chip with a long name, change the copy they receive.
    Network::LawyerInfo info;
    // The ids are plain ASCII such as u1002, for which Latin-1 decoding is exact.
    info.allUserId = QString::fromLatin1(id);
    // The names are Chinese and need UTF-8 decoding. Read as Latin-1, the three characters of 李思涵
    // would turn into nine wrong ones, one for each byte.
    info.realname = QString::fromUtf8(name);
    return info;
}

// Pages the library builds in code rather than from a form of their own.
// (LawyerHomePageList is only ever the base of pages that have forms.)
inline QStringList codePages()
{
    // These ten names have their rows in entries() too, marked there mostly as built in code. A
    // page added to this list needs such a row as well, or there is nothing to build it with.
    return {QStringLiteral("WigTaskManager"), QStringLiteral("WidgetDocumentInformation"),
            QStringLiteral("WigMaterial"),    QStringLiteral("WigAyManager"),
            QStringLiteral("WigLawerSecret"), QStringLiteral("WigContactItemMananger"),
            QStringLiteral("SelvardManager"), QStringLiteral("WigOrderBase"),
            QStringLiteral("WigSchedule"),    QStringLiteral("WigContactsManager")};
}

// Buttons of a form that show a panel of that same form, and do nothing
// else (nothing deleted or sent, no other window; a page may ask for its
// rows): the walk clicks those in sight, in the form's order, to judge what
// they show. Radio buttons and check boxes are clicked without a list.
inline QStringList panelButtons(const QString &form)
{
    // The document browser's views: icons (tiles with their menus), files
    // by uploader, the folder tree beside the list, and the list.
    const QStringList documentViews{QStringLiteral("pushButton_icon"), QStringLiteral("pushButton_vkq"),
                                    QStringLiteral("pushButton_treeView"), QStringLiteral("pushButton_list")};
    // Built on the first call and kept, so later calls just look up. The four document view
    // buttons are shared by three forms that offer the same browser. The hash holds one list per
    // form name, so a further button belongs in the form's existing list; a second row with the
    // same key would not extend it.
    static const QHash<QString, QStringList> buttons{
        // The address book's filters, folded away and back.
        {QStringLiteral("WigContactsManager"), {QStringLiteral("pushButton_listHide")}},
        // The login card's pages: the dynamic password's and the account's.
        {QStringLiteral("WigLogin"), {QStringLiteral("pushButton_dtmm"), QStringLiteral("pushButton_zhdl")}},
        // The reminder settings' pages: temporary, daily, consultation types.
        {QStringLiteral("DlgReminderSet"),
         {QStringLiteral("toolButton"), QStringLiteral("toolButton_2"), QStringLiteral("toolButton_3")}},
        // The advisory bench's square of orders and its workbench.
        {QStringLiteral("WigSelvard"),
         {QStringLiteral("toolButton_qdgc"), QStringLiteral("toolButton_wdgzt")}},
        // The bench's panels sliding over it: account, contracts,
        // appraisals, settings.
        {QStringLiteral("WigSelvardBench"),
         {QStringLiteral("pushButton_ContractBenchwdzh"), QStringLiteral("pushButton_ContractBenchhtfb"),
          QStringLiteral("pushButton_ContractBenchWdpj"), QStringLiteral("pushButton_ContractBenchgrsz")}},
        // The order's work area page.
        {QStringLiteral("WigOrderflow"), {QStringLiteral("toolButton_workArea")}},
        // The service module's pages: the consulting library, my answers,
        // the user centre.
        {QStringLiteral("WigServiceHome"),
         {QStringLiteral("toolButton_zxk"), QStringLiteral("toolButton_wdjd"),
          QStringLiteral("toolButton_yhzx")}},
        // The video consultations' own centre page.
        {QStringLiteral("WigVideoAdvisoryHome"), {QStringLiteral("toolButton_videoMyCenter")}},
        // The schedule's day, week and month views.
        {QStringLiteral("WigScheduleManager"),
         {QStringLiteral("pushButton_day"), QStringLiteral("pushButton_week"),
          QStringLiteral("pushButton_month")}},
        // A day's schedules and its checklist.
        {QStringLiteral("DlgScheduleList"),
         {QStringLiteral("toolButton_scheduleList"), QStringLiteral("toolButton_scheduleCheckList")}},
        {QStringLiteral("WigScheduleList"),
         {QStringLiteral("toolButton_scheduleList"), QStringLiteral("toolButton_scheduleCheckList")}},
        // The template library's new template page (its import page hides
        // the button that would show it).
        {QStringLiteral("DlgTemplateLibrary"), {QStringLiteral("pushButton_newTemplate")}},
        // The advisory units' legal database page.
        {QStringLiteral("AdvisoryUnitManager"), {QStringLiteral("pushButton_flzlk")}},
        {QStringLiteral("WigRepository"), documentViews},
        {QStringLiteral("WigMaterial"), documentViews},
        {QStringLiteral("WidgetDocumentInformation"), documentViews},
        // The friends' pages: my friends, new friends, groups, organisation.
        {QStringLiteral("WigMsgFriendManager"),
         {QStringLiteral("pushButton_myFriend"), QStringLiteral("pushButton_newFriend"),
          QStringLiteral("pushButton_friendGroup"), QStringLiteral("pushButton_Organization")}},
        // The pages of messages, friends and task assignment.
        {QStringLiteral("WigMsgTaskManager"),
         {QStringLiteral("pushButton_message"), QStringLiteral("pushButton_friend"),
          QStringLiteral("pushButton_taskAssignment")}},
        // A case's base information and its parties.
        {QStringLiteral("WigCaseDetails"),
         {QStringLiteral("toolButton_ajjbxx"), QStringLiteral("toolButton_gfxx")}},
        // The people picker's pages: the team, this office, other offices.
        {QStringLiteral("DlgAddPerson"),
         {QStringLiteral("toolButton_team"), QStringLiteral("toolButton_lawOffice"),
          QStringLiteral("toolButton_otherOffice")}},
        // A contact's pages: base information, details, linked cases.
        {QStringLiteral("DlgAddEditContact"),
         {QStringLiteral("pushButton_baseInfo"), QStringLiteral("pushButton_detailInfo"),
          QStringLiteral("pushButton_relationCase")}},
        // The home calculators: litigation fee, lawyer's fee, interest.
        {QStringLiteral("WigHomeCal"),
         {QStringLiteral("btn_litigation"), QStringLiteral("btn_laywer"), QStringLiteral("btn_interest1")}},
    };
    // A form without a row gets an empty list, so the caller can loop over the result without
    // asking first whether the form is known.
    return buttons.value(form);
}

// Widgets that open their menu when the right button is released over
// them rather than on the menu's own event, as "Owner/objectName" (the
// owner a class the widget is or lies in): the walk right-clicks them (a
// list on its first row) to judge the menu. A right click on any other
// widget might do what its left click does.
inline QStringList rightClickMenus()
{
    // The slash separates the owner's class from the object name, so neither part may contain one.
    // The owner narrows the match, because the same object name may occur in other forms. In the
    // last entry both parts are alike: the tile is its own owner, which the rule of being or lying
    // in the class allows.
    return {// The conversations' rows in the messages (the bench's chats and
            // the task assignment offer no menu on theirs).
            QStringLiteral("WigMsgTaskMessage/ChatConvListView"),
            // The legal database's types and their items.
            QStringLiteral("WigArticleType/frame_legalDbType"),
            QStringLiteral("WigArticleTypeItem/frame_articleTypeItem"),
            // The dossier's types and their items.
            QStringLiteral("WigDossiderType/frame_dossierParentType"),
            QStringLiteral("WigDossierTypeItemEdit/frame_dossierTypeItemEdit"),
            // A file's tile in the document browser's icons.
            QStringLiteral("WigFileIconShow/WigFileIconShow")};
}

// A name or title of 60 characters, as long as a user's may be: where a
// form shows one, it ends in an ellipsis or wraps, never cut.
inline QString longName()
{
    // The two literals are joined by the compiler, 41 characters and 19, which makes the 60
    // promised above. Keep the total when changing the text, as the layouts are judged against
    // that length. The person chip and the schedule row below use it.
    return QStringLiteral("浙江省杭州市西湖区文三路某某科技股份有限公司诉上海浦东新区某某贸易有限公司买卖合同"
                          "纠纷及其关联的知识产权侵权案件的第一审");
}

// A case of the development service's seeded office, with its documents.
inline const char *const kCaseId = "c1003";

// Gives the table in the order the walk can follow: roughly by name, with the different states of
// one form next to each other, so that a plain dialog can be compared with its filled one.
// Building a row is left to the caller, who may do so as often as needed, since build makes a new
// widget on each call.
inline const std::vector<Entry> &entries()
{
    // Filled once, on the first call, and unchanged afterwards. Only names and function pointers
    // are stored, so filling it needs no QApplication; calling a row's build does, because that
    // creates a widget.
    static const std::vector<Entry> forms{
        {"AdvisoryUnitManager", form<AdvisoryUnitManager>},
        {"CaseInfoShow", form<CaseInfoShow>},
        {"ClassifiedCollectionManager", form<ClassifiedCollectionManager>},
        {"CommonDialog",
         [](QWidget *p) -> QWidget * {
             // The text comes ahead of the parent, an order form<T> does not produce. Rows like
             // this spell the constructor call out; the values are samples for the look and start
             // no action of their own here.
             return new CommonDialog(QStringLiteral("意见反馈"), p);
         }},
        {"CommonDialog2", form<CommonDialog2>},
        {"ContractAdvisoryUnitList",
         [](QWidget *p) -> QWidget * {
             // Nothing is loaded into the list here, so this row covers it as its constructor
             // leaves it.
             return new ContractAdvisoryUnitList(p, false);
         }},
        {"DateTimeCalendar",
         [](QWidget *p) -> QWidget * {
             // The flag follows the parent. The table has this calendar with true; a row for the
             // other value would carry the same name.
             return new DateTimeCalendar(p, true);
         }},
        {"DialogTitle", form<DialogTitle>},
        {"DialogWeixinLogin", form<DialogWeixinLogin>},
        {"DlgAddArticle", form<DlgAddArticle>},
        {"DlgAddCase", form<DlgAddCase>},
        {"DlgAddEditContact", form<DlgAddEditContact>},
        // A kept contact's editor: its linked cases' tab instead of the kind.
        {"DlgAddEditContact",
         [](QWidget *p) -> QWidget * {
             // Kept as a pointer to the concrete class, since setEditInfo is not a member of
             // QWidget; the conversion to QWidget * happens on return. The other rows that prepare
             // a widget first follow the same pattern.
             auto *dialog = new DlgAddEditContact(p);
             // This call sets the row apart from the plain one above: the dialog is given the id
             // of an existing contact and so shows the editor of a kept one.
             dialog->setEditInfo(false, QStringLiteral("contact-1"), QString(), QStringLiteral("1"));
             return dialog;
         }},
        {"DlgAddEditTask",
         [](QWidget *p) -> QWidget * {
             // The flag comes first here. With form<T> the parent pointer would be taken for the
             // flag, since a pointer converts silently to bool, and if the parent has a default
             // the dialog would be built without one. A class with a leading flag therefore always
             // needs its own lambda.
             return new DlgAddEditTask(false, p);
         }},
        // Someone else's task: its fields shown disabled.
        {"DlgAddEditTask",
         [](QWidget *p) -> QWidget * {
             // Constructed exactly as in the row above, so what differs between the two comes from
             // the task shown and not from the constructor's flag.
             auto *dialog = new DlgAddEditTask(false, p);
             TeamNet::TeamCaseTaskBean task;
             // The one field that matters for this state. The rest of the task keeps its defaults,
             // which is enough to see the fields disabled.
             task.isSelf = false;
             dialog->showTask(task);
             return dialog;
         }},
        {"DlgAddFriend", form<DlgAddFriend>},
        // On its own office: the list of the office's people.
        {"DlgAddFriend",
         [](QWidget *p) -> QWidget * {
             auto *dialog = new DlgAddFriend(p);
             // Runs the dialog's own slot with the choice for the user's office, so the page is
             // reached without finding and clicking its button.
             dialog->slotButtonClicked(DlgAddFriend::OwnOfficeChoice);
             return dialog;
         }},
        {"DlgAddGroup", form<DlgAddGroup>},
        {"DlgAddLawOffice", form<DlgAddLawOffice>},
        {"DlgAddLawyerCase", form<DlgAddLawyerCase>},
        {"DlgAddLegalDatabase", form<DlgAddLegalDatabase>},
        {"DlgAddOprateManual", form<DlgAddOprateManual>},
        {"DlgAddPerson", form<DlgAddPerson>},
        // Opened with people chosen: the chips, and the team's rows the
        // service sends.
        {"DlgAddPerson",
         [](QWidget *p) -> QWidget * {
             auto *dialog = new DlgAddPerson(p);
             // Two people are given so that more than one chip has to be laid out. Their ids are
             // those of the seeded office, so the service's rows can be matched with them.
             dialog->setSelectedPersons({person("u1002", "李思涵"), person("u1003", "王浩然")}, QString());
             return dialog;
         }},
        // On its office's people: the list's rows with their ticks.
        {"DlgAddPerson",
         [](QWidget *p) -> QWidget * {
             auto *dialog = new DlgAddPerson(p);
             // click() runs the button's handlers before it returns, so the dialog is already on
             // its way to the office page when the row hands it over. The object name also stands
             // in panelButtons() for this dialog; renaming the button means changing both places.
             dialog->findChild<QAbstractButton *>(QStringLiteral("toolButton_lawOffice"))->click();
             return dialog;
         }},
        {"DlgAddThirdInfo", form<DlgAddThirdInfo>},
        {"DlgAddWorkRecord",
         [](QWidget *p) -> QWidget * {
             // The 0 stands ahead of the parent here, while DlgAtPerson below takes its 0 after
             // it. The order belongs to the class, so check its constructor before copying a row.
             return new DlgAddWorkRecord(0, p);
         }},
        {"DlgAdvisoryUnitMember", form<DlgAdvisoryUnitMember>},
        {"DlgAppraise", form<DlgAppraise>},
        {"DlgArticlesOfLaw", form<DlgArticlesOfLaw>},
        {"DlgAtPerson",
         [](QWidget *p) -> QWidget * {
             // Without persons, which shows the dialog before it has rows; the next row adds them.
             return new DlgAtPerson(p, 0);
         }},
        // With its rows, one of them ticked.
        {"DlgAtPerson",
         [](QWidget *p) -> QWidget * {
             auto *dialog = new DlgAtPerson(p, 0);
             // Three people, so that the ticked one in the middle has an unticked neighbour on
             // either side.
             const QVector<Network::LawyerInfo> persons{person("u1002", "李思涵"), person("u1003", "王浩然"),
                                                        person("u1004", "赵敏")};
             // The list is filled before the tick is set, so the person to be ticked is already
             // among the rows.
             dialog->setPersons(persons);
             // Index 1 is u1003. Taking the person from the same list keeps id and name equal to
             // those of the row that should be ticked.
             dialog->setCheckedPersons({persons.at(1)});
             return dialog;
         }},
        {"DlgCaseList", form<DlgCaseList>},
        {"DlgChangeOffice", form<DlgChangeOffice>},
        {"DlgClientFile", form<DlgClientFile>},
        {"DlgContact", form<DlgContact>},
        {"DlgContactGroupList", form<DlgContactGroupList>},
        {"DlgCreateDossier", form<DlgCreateDossier>},
        {"DlgCreateEleDossier", form<DlgCreateEleDossier>},
        {"DlgDossiderSplitPdf", form<DlgDossiderSplitPdf>},
        {"DlgEditAdvisoryUnit", form<DlgEditAdvisoryUnit>},
        {"DlgEditSignRecord", form<DlgEditSignRecord>},
        {"DlgEditThirdInfo", form<DlgEditThirdInfo>},
        {"DlgEditUnitMember", form<DlgEditUnitMember>},
        {"DlgEmojiPanel", form<DlgEmojiPanel>},
        {"DlgEnclosureManager", form<DlgEnclosureManager>},
        // A document's attachments, as tiles that offer their menu on a
        // right click.
        {"DlgEnclosureManager",
         [](QWidget *p) -> QWidget * {
             auto *dialog = new DlgEnclosureManager(p);
             Network::CaseFile document;
             // The id names a document of the seeded case: c1003d1 belongs to c1003. Both ids are
             // set, so change them together if another case is used.
             document.id = QStringLiteral("c1003d1");
             document.lawCaseId = QString::fromLatin1(kCaseId);
             // Handing over the document is what the plain row above lacks; its attachments give
             // the tiles that are to be right-clicked.
             dialog->setDocument(document);
             return dialog;
         }},
        {"DlgExit", form<DlgExit>},
        {"DlgFileSecret", form<DlgFileSecret>},
        {"DlgForgot", form<DlgForgot>},
        {"DlgInstrumentSelect", form<DlgInstrumentSelect>},
        {"DlgJoinSelvard", form<DlgJoinSelvard>},
        {"DlgLawOffice", form<DlgLawOffice>},
        {"DlgLinkDetailInformation", form<DlgLinkDetailInformation>},
        // A link the user may not edit: its name and content shown disabled.
        {"DlgLinkDetailInformation",
         [](QWidget *p) -> QWidget * {
             auto *dialog = new DlgLinkDetailInformation(p);
             LawCaseNet::CaseStageLinkDetail detail;
             // Set explicitly, because 0 is the value that withholds editing and the state of this
             // row depends on it.
             detail.authority = 0;
             // The second argument is left empty: the disabled name and content are to be seen,
             // and nothing else needs to be filled in.
             dialog->setLinkDetail(detail, {});
             return dialog;
         }},
        {"DlgManhourProgress", form<DlgManhourProgress>},
        {"DlgModifyGroupAffiche", form<DlgModifyGroupAffiche>},
        {"DlgModifyHeader", form<DlgModifyHeader>},
        {"DlgOpreatManual", form<DlgOpreatManual>},
        {"DlgPictureEdit",
         [](QWidget *p) -> QWidget * {
             // Plain number literals follow the parent, and the compiler would not tell them apart
             // if two were swapped, so keep the constructor's order when changing them.
             return new DlgPictureEdit(p, 200, 200, 1, 1);
         }},
        {"DlgPolicy", form<DlgPolicy>},
        {"DlgPrivacySetting", form<DlgPrivacySetting>},
        {"DlgProgress", form<DlgProgress>},
        {"DlgRegister", form<DlgRegister>},
        {"DlgRelationContacts", form<DlgRelationContacts>},
        {"DlgRelevanceCase", form<DlgRelevanceCase>},
        {"DlgRelevanceLegalDB", form<DlgRelevanceLegalDB>},
        {"DlgReminderSet", form<DlgReminderSet>},
        {"DlgResetPassword", form<DlgResetPassword>},
        {"DlgSaveTemplate", form<DlgSaveTemplate>},
        {"DlgScheduleList", form<DlgScheduleList>},
        {"DlgSetArticleLaw", form<DlgSetArticleLaw>},
        {"DlgTemplateLibrary", form<DlgTemplateLibrary>},
        {"DlgTimePicker", form<DlgTimePicker>},
        {"DlgTransferFile", form<DlgTransferFile>},
        {"DlgUpLoadFile",
         [](QWidget *p) -> QWidget * {
             // The parent is the second argument. Left out, it would not be noticed in the table,
             // but the dialog would then not belong to the widget it is judged on.
             return new DlgUpLoadFile(0, p);
         }},
        {"DlgUpdateLaw", form<DlgUpdateLaw>},
        {"DlgUpdateMsgFlag", form<DlgUpdateMsgFlag>},
        {"DlgUserCenter", form<DlgUserCenter>},
        {"DlgVerificationCode", form<DlgVerificationCode>},
        {"DlgWordRecordTime", form<DlgWordRecordTime>},
        {"DlgWorkRecordTimeQuantum", form<DlgWorkRecordTimeQuantum>},
        {"DlgWorkRedord", form<DlgWorkRedord>},
        {"DragImage", form<DragImage>},
        {"EmotionWindow", form<EmotionWindow>},
        {"HomePageManger", form<HomePageManger>},
        {"InputDialog",
         [](QWidget *p) -> QWidget * {
             // Two texts precede the parent, the dialog's name for the action and its request for
             // input. Both are QStrings, so swapping them would compile and just show them in each
             // other's place.
             return new InputDialog(QStringLiteral("新建文件夹"), QStringLiteral("请输入名称"), p);
         }},
        {"LegalDatabaseItem", form<LegalDatabaseItem>},
        {"MessageBox", form<MessageBox>},
        {"MonthLabel", form<MonthLabel>},
        {"PopUpDialog", form<PopUpDialog>},
        {"ToolTips", form<ToolTips>},
        {"UpdateModuleForm", form<UpdateModuleForm>},
        {"WidAddFile",
         [](QWidget *p) -> QWidget * {
             // The parent sits in the middle, between a string and a flag; it is the one class in
             // the table with this order of the three.
             return new WidAddFile(QString(), p, true);
         }},
        {"WidCaseSchedule", form<WidCaseSchedule>},
        {"WidSaleContract", form<WidSaleContract>},
        {"WidScheduleListShow", form<WidScheduleListShow>},
        {"WidTransferFile",
         [](QWidget *p) -> QWidget * {
             // Another class with its flag in front, so form<T> would mistake the parent for the
             // flag here as well.
             return new WidTransferFile(true, p);
         }},
        {"WidUploadFile", form<WidUploadFile>},
        {"WidWorkRecordReply", form<WidWorkRecordReply>},
        {"WidgetHead", form<WidgetHead>},
        {"WidgetScheduleType", form<WidgetScheduleType>},
        {"WidgetTemplateLibrary", form<WidgetTemplateLibrary>},
        {"WigAccount", form<WigAccount>},
        {"WigAddCasePersonInfo", form<WigAddCasePersonInfo>},
        {"WigAddFriendInfo", form<WigAddFriendInfo>},
        {"WigAddModifySchedule", form<WigAddModifySchedule>},
        {"WigAddThird", form<WigAddThird>},
        {"WigAdvisWorkBench", form<WigAdvisWorkBench>},
        {"WigAdviserStarClass", form<WigAdviserStarClass>},
        {"WigAdvisoryUnitBaseInfo",
         [](QWidget *p) -> QWidget * {
             // Given the same true as the member page below, which makes both pages of an advisory
             // unit appear with one setting.
             return new WigAdvisoryUnitBaseInfo(p, true);
         }},
        {"WigAdvisoryUnitItem", form<WigAdvisoryUnitItem>},
        {"WigAdvisoryUnitMember",
         [](QWidget *p) -> QWidget * {
             // true builds the page in edit mode, with a fifth column for the operations and the
             // add button. With false it would have four columns and the button hidden. No unit is
             // set here, so no members are requested by this row.
             return new WigAdvisoryUnitMember(p, true);
         }},
        {"WigAdvisoryUnitSignRecord", form<WigAdvisoryUnitSignRecord>},
        {"WigAdvissoryDoc", form<WigAdvissoryDoc>},
        {"WigAnYouEdit", form<WigAnYouEdit>},
        {"WigAnswerOne",
         [](QWidget *p) -> QWidget * {
             // A default-made reply stands in for a real one, so the widget is seen with whatever
             // an unfilled reply shows.
             return new WigAnswerOne(p, ServiceDefine::Reply());
         }},
        {"WigAnswerProcess", form<WigAnswerProcess>},
        {"WigArticleContentItem", form<WigArticleContentItem>},
        {"WigArticleItem", form<WigArticleItem>},
        {"WigArticleManage", form<WigArticleManage>},
        {"WigArticleType", form<WigArticleType>},
        {"WigArticleTypeItem", form<WigArticleTypeItem>},
        {"WigAskFriend", form<WigAskFriend>},
        {"WigAskFriendInfo",
         [](QWidget *p) -> QWidget * {
             // The flag is passed after the parent and matches the false of WigAskFriendItem in
             // the next row, so both widgets are seen in the same setting.
             return new WigAskFriendInfo(p, false);
         }},
        {"WigAskFriendItem",
         [](QWidget *p) -> QWidget * {
             return new WigAskFriendItem(p, false);
         }},
        {"WigBenchChatList", form<WigBenchChatList>},
        {"WigCaLinterest", form<WigCaLinterest>},
        {"WigCalLaywer", form<WigCalLaywer>},
        {"WigCalLitigation", form<WigCalLitigation>},
        {"WigCalendar", form<WigCalendar>},
        {"WigCaseBaseInfo", form<WigCaseBaseInfo>},
        {"WigCaseDetails", form<WigCaseDetails>},
        {"WigCaseExportRecord", form<WigCaseExportRecord>},
        {"WigCaseFileList", form<WigCaseFileList>},
        {"WigCaseHomePage",
         [](QWidget *p) -> QWidget * {
             // Built with the same false as WigCaseManager below. No case is set, so the page is
             // judged without case data.
             return new WigCaseHomePage(p, false);
         }},
        {"WigCaseList", form<WigCaseList>},
        {"WigCaseManager",
         [](QWidget *p) -> QWidget * {
             return new WigCaseManager(p, false);
         }},
        {"WigCaseOperateManual", form<WigCaseOperateManual>},
        {"WigCaseProgress", form<WigCaseProgress>},
        {"WigCaseShowItem", form<WigCaseShowItem>},
        // A stage with its name, shown as a title until it is renamed.
        {"WigCaseSingleProgress",
         [](QWidget *p) -> QWidget * {
             // The flag precedes the parent once more. The stage is constructed first and named
             // afterwards, because the constructor used here takes no stage.
             auto *stage = new WigCaseSingleProgress(false, p);
             LawCaseNet::Stage named;
             // A name is needed for this state: without one there would be no title to look at.
             // The stage's other fields keep their defaults.
             named.name = QStringLiteral("立案");
             stage->setStage(named);
             return stage;
         }},
        {"WigCaseTypeShow", form<WigCaseTypeShow>},
        {"WigChatWidget", form<WigChatWidget>},
        {"WigCheckTag",
         [](QWidget *p) -> QWidget * {
             return new WigCheckTag(p, false);
         }},
        {"WigClassifiedCollectionCatalog", form<WigClassifiedCollectionCatalog>},
        {"WigCloseCase", form<WigCloseCase>},
        {"WigCommitHistory", form<WigCommitHistory>},
        {"WigCommonFileList", form<WigCommonFileList>},
        {"WigCommonReplyItem",
         [](QWidget *p) -> QWidget * {
             // Built without a text, so the row shows the item's frame and buttons as the
             // constructor makes them.
             return new WigCommonReplyItem(p, false);
         }},
        {"WigConsultationType", form<WigConsultationType>},
        {"WigConsultingLibrary",
         [](QWidget *p) -> QWidget * {
             // The number follows the parent here, unlike in WigDossierTypeItem further down,
             // where it comes first.
             return new WigConsultingLibrary(p, 0);
         }},
        {"WigContractAdvisBench", form<WigContractAdvisBench>},
        {"WigContractPutAway", form<WigContractPutAway>},
        {"WigContractTag", form<WigContractTag>},
        {"WigDailyReminder", form<WigDailyReminder>},
        {"WigDay", form<WigDay>},
        {"WigDayChoose", form<WigDayChoose>},
        {"WigDaySchedule", form<WigDaySchedule>},
        {"WigDossiderType", form<WigDossiderType>},
        {"WigDossierItem", form<WigDossierItem>},
        {"WigDossierTypeItem",
         [](QWidget *p) -> QWidget * {
             // A number that goes ahead of the parent, so the call has to be written out.
             return new WigDossierTypeItem(1, p);
         }},
        {"WigDossierTypeItemEdit", form<WigDossierTypeItemEdit>},
        {"WigDossierTypeManage", form<WigDossierTypeManage>},
        {"WigEditAppraiseItem", form<WigEditAppraiseItem>},
        {"WigEditLawyerArticle", form<WigEditLawyerArticle>},
        // An article only viewed: its title and content shown disabled.
        {"WigEditLawyerArticle",
         [](QWidget *p) -> QWidget * {
             auto *editor = new WigEditLawyerArticle(p);
             // The mode is changed after construction, so this row also passes through the switch
             // from the editor's initial state to viewing. The row before it leaves the editor as
             // constructed.
             editor->setMode(WigEditLawyerArticle::ModeView);
             return editor;
         }},
        {"WigEditProfessional", form<WigEditProfessional>},
        // A service only viewed: its fields shown disabled.
        {"WigEditProfessional",
         [](QWidget *p) -> QWidget * {
             auto *editor = new WigEditProfessional(p);
             // The constant is taken from this editor's own class. WigEditLawyerArticle has one of
             // the same name, and the two should not be mixed, as their values are not tied to
             // each other.
             editor->setMode(WigEditProfessional::ModeView);
             return editor;
         }},
        {"WigEditTemplalteInfo", form<WigEditTemplalteInfo>},
        {"WigEditTemplateStage", form<WigEditTemplateStage>},
        {"WigEditTemplateStageLink", form<WigEditTemplateStageLink>},
        {"WigEditTemplateStageList", form<WigEditTemplateStageList>},
        {"WigEvaluatedItem", form<WigEvaluatedItem>},
        {"WigExit", form<WigExit>},
        {"WigExplainForm", form<WigExplain>},
        {"WigFeedBack", form<WigFeedBack>},
        {"WigFeedBackItem", form<WigFeedBackItem>},
        {"WigFile",
         [](QWidget *p) -> QWidget * {
             // Built without files, so there are no chips in it; the signing-record tests cover
             // the widget with one.
             return new WigFile(p, true);
         }},
        {"WigFileIconShow",
         [](QWidget *p) -> QWidget * {
             // Three arguments with the parent between a number and a flag. The bare tile area has
             // no file here, so a right-click menu of a tile needs a page that has loaded some.
             return new WigFileIconShow(0, p, false);
         }},
        {"WigFileTemplate", form<WigFileTemplate>},
        {"WigFillInfomation",
         [](QWidget *p) -> QWidget * {
             return new WigFillInfomation(p, true);
         }},
        {"WigFinishedPage", form<WigFinishedPage>},
        {"WigGroupChatDetail", form<WigGroupChatDetail>},
        {"WigGroupItem", form<WigGroupItem>},
        {"WigGroupList", form<WigGroupList>},
        {"WigGroupMember", form<WigGroupMember>},
        {"WigHome", form<WigHome>},
        {"WigHomeCal", form<WigHomeCal>},
        {"WigHomeCase", form<WigHomeCase>},
        {"WigHomePageDynamic", form<WigHomePageDynamic>},
        {"WigHomePageSchedule",
         [](QWidget *p) -> QWidget * {
             // The number leads and the parent follows, whereas the item of the same schedule in
             // the next row can be made from a parent alone.
             return new WigHomePageSchedule(0, p);
         }},
        {"WigHomePageScheduleItem", form<WigHomePageScheduleItem>},
        {"WigImportTemplateFromCase", form<WigImportTemplateFromCase>},
        {"WigIntegral", form<WigIntegral>},
        {"WigJionHomePage", form<WigJionHomePage>},
        {"WigJionUploadContract",
         [](QWidget *p) -> QWidget * {
             return new WigJionUploadContract(p, false);
         }},
        {"WigLawyerAdvisoryType",
         [](QWidget *p) -> QWidget * {
             // true is passed here, while most pages with a flag after the parent get the value
             // that suits the state to be seen; look at the class before changing it.
             return new WigLawyerAdvisoryType(p, true);
         }},
        {"WigLawyerAdvisoryUnits", form<WigLawyerAdvisoryUnits>},
        {"WigLawyerAnswers", form<WigLawyerAnswers>},
        {"WigLawyerAppraise", form<WigLawyerAppraise>},
        {"WigLawyerArticle", form<WigLawyerArticle>},
        {"WigLawyerArticleTag", form<WigLawyerArticleTag>},
        {"WigLawyerAuthentication", form<WigLawyerAuthentication>},
        {"WigLawyerCases", form<WigLawyerCases>},
        {"WigLegalDatabaseList", form<WigLegalDatabaseList>},
        {"WigLegalDatabaseManage", form<WigLegalDatabaseManage>},
        {"WigLogin", form<WigLogin>},
        {"WigMandator", form<WigMandator>},
        {"WigMapLocation", form<WigMapLocation>},
        {"WigModifyPriceForm", form<WigModifyPrice>},
        {"WigMoneyAccount", form<WigMoneyAccount>},
        {"WigMonthChoose", form<WigMonthChoose>},
        {"WigMonthSchedule", form<WigMonthSchedule>},
        {"WigMsgFriendManager", form<WigMsgFriendManager>},
        {"WigMsgTaskManager", form<WigMsgTaskManager>},
        {"WigMsgTaskMessage", form<WigMsgTaskMessage>},
        {"WigMyAccount", form<WigMyAccount>},
        {"WigMyAppraise", form<WigMyAppraise>},
        {"WigMyAppraiseItem", form<WigMyAppraiseItem>},
        {"WigMyFeedBackFlow", form<WigMyFeedBackFlow>},
        {"WigMyFeedBackItem", form<WigMyFeedBackItem>},
        {"WigMyFriendDetail", form<WigMyFriendDetail>},
        {"WigMyFriendItem", form<WigMyFriendItem>},
        {"WigMyFriendList", form<WigMyFriendList>},
        {"WigNewFriendList", form<WigNewFriendList>},
        {"WigNewGuidelines", form<WigNewGuidelines>},
        {"WigNewTemplate", form<WigNewTemplate>},
        {"WigOpreatManualItem", form<WigOpreatManualItem>},
        {"WigOrderDetails", form<WigOrderDetails>},
        {"WigOrderFlowItem", form<WigOrderFlowItem>},
        {"WigOrderMsg", form<WigOrderMsg>},
        {"WigOrderOperating", form<WigOrderOperating>},
        {"WigOrderResultArea", form<WigOrderResultArea>},
        {"WigOrderWorkArea", form<WigOrderWorkArea>},
        {"WigOrderflow", form<WigOrderflow>},
        {"WigPackageInfo", form<WigPackageInfo>},
        {"WigPersonFileShow",
         [](QWidget *p) -> QWidget * {
             // Number first, then parent, the same order as DlgUpLoadFile and WigHomePageSchedule.
             return new WigPersonFileShow(0, p);
         }},
        {"WigPersonalHomePageSet", form<WigPersonalHomePageSet>},
        {"WigPersonalSetting", form<WigPersonalSetting>},
        {"WigPhases",
         [](QWidget *p) -> QWidget * {
             // Leading flag again; no phases are given, so the strip is built empty.
             return new WigPhases(false, p);
         }},
        {"WigPicItem", form<WigPicItem>},
        {"WigPriceSet",
         [](QWidget *p) -> QWidget * {
             return new WigPriceSet(p, true);
         }},
        {"WigProfessionalItem", form<WigProfessionalItem>},
        {"WigProfessionalServices", form<WigProfessionalServices>},
        {"WigQuestionSupp",
         [](QWidget *p) -> QWidget * {
             // The second argument is a blank QWidget made without a parent. The lambda keeps no
             // pointer to it, so from here on it is in the hands of the form that receives it.
             return new WigQuestionSupp(p, new QWidget, QStringLiteral("补充说明"));
         }},
        {"WigRecordAddrEdit", form<WigRecordAddrEdit>},
        {"WigRemind", form<WigRemind>},
        {"WigRemindManger",
         [](QWidget *p) -> QWidget * {
             // The number goes after the parent. No reminders are added by this row; the
             // signing-record tests add one through the add button's slot.
             return new WigRemindManger(p, 3);
         }},
        {"WigReplyTask", form<WigReplyTask>},
        {"WigRepository", form<WigRepository>},
        {"WigSafety", form<WigSafety>},
        {"WigSarchChat", form<WigSarchChat>},
        {"WigSarchChatItem", form<WigSarchChatItem>},
        {"WigSaveStageLinkList", form<WigSaveStageLinkList>},
        {"WigScheduleAddrEdit", form<WigScheduleAddrEdit>},
        {"WigScheduleList",
         [](QWidget *p) -> QWidget * {
             // The page's two buttons are listed in panelButtons(), so one build serves both the
             // schedules and the checklist.
             return new WigScheduleList(p, false);
         }},
        {"WigScheduleManager", form<WigScheduleManager>},
        {"WigScheduleRow", form<WigScheduleRow>},
        {"WigSelectArticleType", form<WigSelectArticleType>},
        {"WigSelfIntroductionTemplateForm", form<WigSelfIntroductionTemplate>},
        {"WigSelvard", form<WigSelvard>},
        {"WigSelvardBench", form<WigSelvardBench>},
        {"WigSelvardSquare",
         [](QWidget *p) -> QWidget * {
             // Built with the same true as its item in the next row, so the square and a single
             // entry are seen in one setting.
             return new WigSelvardSquare(p, true);
         }},
        {"WigSelvardSquareItem",
         [](QWidget *p) -> QWidget * {
             return new WigSelvardSquareItem(p, true);
         }},
        {"WigServiceDetails", form<WigServiceDetails>},
        {"WigServiceHome", form<WigServiceHome>},
        {"WigServiceItem",
         [](QWidget *p) -> QWidget * {
             // A bare item with no service data; it shows what the constructor sets up for the
             // value 0.
             return new WigServiceItem(p, 0);
         }},
        {"WigServiceLawyerReply", form<WigServiceLawyerReply>},
        {"WigServiceList", form<WigServiceList>},
        {"WigServiceUserCenter", form<WigServiceUserCenter>},
        {"WigShowList", form<WigShowList>},
        {"WigShowRegisterLawyer", form<WigShowRegisterLawyer>},
        {"WigSignRecordItem", form<WigSignRecordItem>},
        {"WigSingalChat", form<WigSingalChat>},
        {"WigSplitItem", form<WigSplitItem>},
        {"WigStageLinkInfo", form<WigStageLinkInfo>},
        {"WigStageLinkPreview", form<WigStageLinkPreview>},
        // A template's link previewed without the right to edit it.
        {"WigStageLinkPreview",
         [](QWidget *p) -> QWidget * {
             auto *preview = new WigStageLinkPreview(p);
             // The false withholds the right to edit. An empty link is enough, because this state
             // is about the disabled look and not about the content.
             preview->setStageLink({}, false);
             return preview;
         }},
        {"WigStorage", form<WigStorage>},
        {"WigTaskAssignManager", form<WigTaskAssignManager>},
        // Built in code: the advisory work bench's task page, on a unit's
        // tasks.
        {"WigTaskManager",
         [](QWidget *p) -> QWidget * {
             // Named in codePages() as a page without a form of its own. Without this row the task
             // page would be reached only from inside the bench.
             auto *page = new WigTaskManager(p);
             // The type is set before the unit, so it is already in place when the page learns
             // whose tasks it is to show.
             page->setTaskType(0);
             page->setAdvisoryUnitId(QStringLiteral("au3001"));
             return page;
         }},
        // Built in code: the case workspace's documents page, on a case.
        {"WidgetDocumentInformation",
         [](QWidget *p) -> QWidget * {
             // The document kind is fixed by the constructor, while the case is told to the page
             // afterwards.
             auto *page = new WidgetDocumentInformation(CASE_DOC_KIND_OWN, p);
             page->setLawCaseId(QString::fromLatin1(kCaseId));
             // The case id is passed a second time, along with the name. Both calls use kCaseId,
             // which keeps the page from being told two different cases.
             page->setCaseInfo(QStringLiteral("陈建国与钱某盗窃罪"), QString::fromLatin1(kCaseId), false);
             return page;
         }},
        // Built in code: the case workspace's reference page, on a case.
        {"WigMaterial",
         [](QWidget *p) -> QWidget * {
             auto *page = new WigMaterial(p);
             // Uses the same seeded case as the documents page, but here id and name go in by
             // separate calls. The two pages share their view buttons in panelButtons(), so the
             // same views are clicked on both.
             page->setLawCaseId(QString::fromLatin1(kCaseId));
             page->setCaseName(QStringLiteral("陈建国与钱某盗窃罪"));
             return page;
         }},
        // Built in code: the new case's causes, with two chosen.
        {"WigAyManager",
         [](QWidget *p) -> QWidget * {
             auto *page = new WigAyManager(p);
             // Two causes instead of one, so that the spacing between chosen entries can be seen
             // as well. The texts are shown as given and need no answer from the service.
             page->setAyList({QStringLiteral("盗窃罪"), QStringLiteral("民间借贷纠纷")});
             return page;
         }},
        // Built in code: a person chip of the file's secrecy list.
        {"WigLawerSecret",
         [](QWidget *p) -> QWidget * {
             auto *chip = new WigLawerSecret(p, false);
             // Borrowed for its id; the short name is replaced in the next step.
             Network::LawyerInfo info = person("u1002", "李思涵");
             // The replacement has to come before the info is given to the chip. At 60 characters
             // the name cannot be expected to fit a chip, so this checks that it ends in an
             // ellipsis or wraps.
             info.realname = longName();
             chip->setLawyerInfo(info);
             return chip;
         }},
        // Built in code: a contact's phone numbers, in the contact form.
        {"WigContactItemMananger",
         [](QWidget *p) -> QWidget * {
             auto *group = new WigContactItemMananger(p);
             // The labels are the choices for a number, mobile and landline. They are given
             // together with the type, so the group has both before it is shown.
             group->setType(QStringLiteral("1"), {QStringLiteral("手机"), QStringLiteral("座机")});
             return group;
         }},
        {"SelvardManager", form<SelvardManager>},
        {"WigOrderBase", form<WigOrderBase>},
        // Built in code: the schedule list's rows.
        {"WigSchedule",
         [](QWidget *p) -> QWidget * {
             // The parent comes first and the flag second, the reverse of WigPhases. The page gets
             // its rows from the list below and not from the service.
             auto *page = new WigSchedule(p, true);
             ScheduleNet::AgendaItem item;
             item.id = QStringLiteral("s1");
             // Date and time in one text, with minutes and no seconds, the same form as the
             // reminder date in the signing-record data.
             item.startdate = QStringLiteral("2026-03-02 09:30");
             // The long title shares the row with a time and an address, so this is where a
             // missing ellipsis or wrap would show.
             item.title = longName();
             item.type = 1402;
             item.address = QStringLiteral("杭州市西湖区人民法院");
             // A list of one is enough to judge a row; a second item would go into the same
             // braces.
             page->setSchedules({item});
             return page;
         }},
        // Built in code: the address book, as the home page browses it.
        {"WigContactsManager",
         [](QWidget *p) -> QWidget * {
             // The filter button of this page is listed in panelButtons(), so the walk folds the
             // filters and judges the page in that state too.
             return new WigContactsManager(p, 0);
         }},
        {"WigTeamAddFriend", form<WigTeamAddFriend>},
        {"WigTelePhone", form<WigTelePhone>},
        {"WigTempaltePreview", form<WigTempaltePreview>},
        {"WigTemplateInfo", form<WigTemplateInfo>},
        {"WigTemporaryReminder", form<WigTemporaryReminder>},
        {"WigTimeRange", form<WigTimeRange>},
        {"WigUpdateVersions", form<WigUpdateVersions>},
        {"WigVideoAdvisoryDetail", form<WigVideoAdvisoryDetail>},
        {"WigVideoAdvisoryHome", form<WigVideoAdvisoryHome>},
        {"WigVideoAdvisoryItem", form<WigVideoAdvisoryItem>},
        {"WigVideoAdvisoryList", form<WigVideoAdvisoryList>},
        {"WigVideoAdvisoryType", form<WigVideoAdvisoryType>},
        {"WigVideoMyCenter", form<WigVideoMyCenter>},
        {"WigWebPageShare", form<WigWebPageShare>},
        {"WigWeekChoose", form<WigWeekChoose>},
        {"WigWeekLabel", form<WigWeekLabel>},
        {"WigWeekSchedule", form<WigWeekSchedule>},
        {"WigWeekScheduleShowCount", form<WigWeekScheduleShowCount>},
        {"WigWorkRecord",
         [](QWidget *p) -> QWidget
                            * {
                                // Parent first here, but second in WigWorkRecordManager just
                                // below, though the two names are so alike.
                                return new WigWorkRecord(p, false);
                            }},
        {"WigWorkRecordManager",
         [](QWidget *p) -> QWidget
                            * {
                                // The 0 leads, so this row cannot be copied from the one above by
                                // changing the class name alone.
                                return new WigWorkRecordManager(0, p);
                            }},
        {"WigWorkRecordType", form<WigWorkRecordType>},
        {"WigfczPic", form<WigfczPic>},
        {"WigsingalChatMemberItem", form<WigsingalChatMemberItem>},
        {"WigworRecordReplyItem", form<WigworRecordReplyItem>},
        {"WinLogin", form<WinLogin>},
        {"WorkWidget", form<WorkWidget>},
        {"mainwindowtitle", form<mainwindowtitle>},
        {"wigCommitHistoryItem", form<wigCommitHistoryItem>},
        {"wigImportWidget", form<wigImportWidget>},
    };
    // Returned by reference to the static table, so a caller may keep pointers to rows for the
    // rest of the run; the const keeps tests from changing it for one another.
    return forms;
}

} // namespace EveryForm
