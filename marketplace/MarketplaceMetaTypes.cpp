#include "marketplace/MarketplaceMetaTypes.h"

#include "marketplace/net/SelvardOrderNet.h"
#include "network/net/SharedMetaTypes.h"

void registerMarketplaceMetaTypes()
{
    registerWithList<SelvardOrderNet::OrderFlowInfo>("SelvardOrderNet::OrderFlowInfo",
                                                     "QVector<SelvardOrderNet::OrderFlowInfo>");
    registerWithList<SelvardOrderNet::OrderFlowManual>("SelvardOrderNet::OrderFlowManual",
                                                       "QVector<SelvardOrderNet::OrderFlowManual>");
    qRegisterMetaType<SelvardOrderNet::OrderFlowDetail>("SelvardOrderNet::OrderFlowDetail");
    registerWithList<SelvardOrderNet::ResultAreaInfo>("SelvardOrderNet::ResultAreaInfo",
                                                      "QVector<SelvardOrderNet::ResultAreaInfo>");
}
