/*
 * Calls the registration function of each module in turn, starting with the shared records. Qt can
 * carry a type through a queued connection only once it is registered, so a new module with such
 * records needs its call added here.
 */
#include "app/MetaTypes.h"

#include "advisory/AdvisoryMetaTypes.h"
#include "case/CaseMetaTypes.h"
#include "contacts/ContactsMetaTypes.h"
#include "document/DocumentMetaTypes.h"
#include "home/HomeMetaTypes.h"
#include "marketplace/MarketplaceMetaTypes.h"
#include "network/net/SharedMetaTypes.h"
#include "schedule/ScheduleMetaTypes.h"
#include "service/ServiceMetaTypes.h"
#include "team/TeamMetaTypes.h"
#include "workrecord/WorkRecordMetaTypes.h"

void registerMetaTypes()
{
    registerSharedMetaTypes();
    registerContactsMetaTypes();
    registerScheduleMetaTypes();
    registerDocumentMetaTypes();
    registerTeamMetaTypes();
    registerWorkRecordMetaTypes();
    registerCaseMetaTypes();
    registerAdvisoryMetaTypes();
    registerMarketplaceMetaTypes();
    registerHomeMetaTypes();
    registerServiceMetaTypes();
}
