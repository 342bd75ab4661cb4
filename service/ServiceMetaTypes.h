#pragma once

// Makes the records of the consultation service and of the paid video
// consultations, and the lists of them, known to the meta-type system by name
// (see registerMetaTypes() in app/MetaTypes.h).
void registerServiceMetaTypes();
