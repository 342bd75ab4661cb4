#pragma once

// Makes the records of work records known to the meta-type system by name
// (see registerMetaTypes() in app/MetaTypes.h).
void registerWorkRecordMetaTypes();
