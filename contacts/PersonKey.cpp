#include "contacts/PersonKey.h"

#include <QStringList>

QString PersonKey::of(const Network::LawyerInfo &person)
{
    if (!person.allUserId.isEmpty())
        return person.allUserId;
    // Control characters lead and part the fields: the service's ids and
    // names are printable, so no id passes for such a key, and no two
    // persons that differ in a field share one.
    return QStringList{QString(), person.realname, person.officename, person.memberAccount, person.headUrl}
        .join(QChar(0x1f));
}
