#pragma once

// Makes the records of cases, their flows, tags and dossiers, and the lists of them, known to the
// meta-type system by name (see registerMetaTypes() in app/MetaTypes.h).
void registerCaseMetaTypes();
