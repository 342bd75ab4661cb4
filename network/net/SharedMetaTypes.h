#pragma once

// Makes the shared records, and the lists of them, known to the meta-type
// system by name, so that they can cross queued connections and be stored in
// QVariant item data. Call once at start-up, before the first connection.
void registerSharedMetaTypes();
