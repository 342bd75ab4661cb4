#pragma once

// Makes the records of the address book, and the lists of them, known to the
// meta-type system by name (see registerMetaTypes() in app/MetaTypes.h).
void registerContactsMetaTypes();
