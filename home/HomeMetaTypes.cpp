/*
 * Registers the value types of the dashboard's and the calculators' replies with Qt's meta-type
 * system under their full names, so that signals carrying them can pass through queued
 * connections. It has to run before the first such signal is queued, since Qt looks up the
 * argument types by name.
 */
#include "home/HomeMetaTypes.h"

#include "home/net/CaculatorNet.h"
#include "home/net/MessageNet.h"
#include "network/net/SharedMetaTypes.h"

void registerHomeMetaTypes()
{
    // The home dashboard's messages.
    qRegisterMetaType<MessageNet::ModuleStatusInfo>("MessageNet::ModuleStatusInfo");
    qRegisterMetaType<MessageNet::CountReply>("MessageNet::CountReply");
    qRegisterMetaType<MessageNet::DynamicResult>("MessageNet::DynamicResult");
    qRegisterMetaType<MessageNet::LawArticlesInfoList>("MessageNet::LawArticlesInfoList");
    registerWithList<MessageNet::HomePageScheduleList>("MessageNet::HomePageScheduleList",
                                                       "QVector<MessageNet::HomePageScheduleList>");
    // The fee calculators' replies.
    qRegisterMetaType<CaculatorNet::LawyerFeeResult>("CaculatorNet::LawyerFeeResult");
    qRegisterMetaType<CaculatorNet::LawsuitFeeResult>("CaculatorNet::LawsuitFeeResult");
    qRegisterMetaType<CaculatorNet::InterestFeeResult>("CaculatorNet::InterestFeeResult");
    // slotGetDictList and slotGetProvince take whole vectors, so the vector's name is given beside
    // the element's.
    registerWithList<CaculatorNet::AllDictionary>("CaculatorNet::AllDictionary",
                                                  "QVector<CaculatorNet::AllDictionary>");
    registerWithList<CaculatorNet::Province>("CaculatorNet::Province", "QVector<CaculatorNet::Province>");
}
