#pragma once

// Makes the records of collection catalogues, saved web pages and legal databases, and the lists of them,
// known to the meta-type system by name (see registerMetaTypes() in app/MetaTypes.h).
void registerDocumentMetaTypes();
