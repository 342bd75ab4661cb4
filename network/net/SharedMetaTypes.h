#pragma once

#include <QMetaType>
#include <QVector>

// Makes the request layer's own records, and the lists of them, known to the
// meta-type system by name, so that they can cross queued connections and be
// stored in QVariant item data. Each module registers its records the same way
// in its own register…MetaTypes(); registerMetaTypes() (app/MetaTypes.h) calls
// them all once at start-up, before the first connection.
void registerSharedMetaTypes();

// A record and the list of it travel in signals; both need the name that moc
// wrote into the signal signature.
template <class T> void registerWithList(const char *name, const char *listName)
{
    qRegisterMetaType<T>(name);
    qRegisterMetaType<QVector<T>>(listName);
}
