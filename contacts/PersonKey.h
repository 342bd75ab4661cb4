#pragma once

#include "network/net/NetworkDefine.h"

// What the people picker knows a person by: the id, and for a person a
// reply gave no id, all that every list says of them (name, office, chat
// account, picture). Two colleagues without an id are then two persons,
// each with a card and a tick of its own, while a person listed on several
// tabs stays one.
namespace PersonKey {

QString of(const Network::LawyerInfo &person);

} // namespace PersonKey
