/*
 * Wires a window's slots to signals by comparing names at run time. connectFormSlotsByName gathers
 * the named objects that belong to the window itself and, for each slot starting with "on_", asks
 * signalFor for the signal of the object the slot names. Only objects that exist and are named at
 * the call are found, and a second call would connect the same pairs again.
 */
#include "common/FormSlots.h"

#include <QMetaMethod>
#include <QWidget>

namespace {

bool insideOtherWindow(const QObject *object, const QWidget *window)
{
    // Starts at object itself, so a child dialog is left out along with its contents.
    for (const QObject *p = object; p && p != window; p = p->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(p);
        if (widget && widget->isWindow())
            return true;
    }
    return false;
}

// The signal of sender that the slot named for it takes: the one of exactly
// the slot's parameters, else the only one of that name whose leading
// parameters the slot takes. An invalid method when there is none.
QMetaMethod signalFor(const QObject *sender, const QByteArray &signature, const QMetaMethod &slot)
{
    const QMetaObject *meta = sender->metaObject();
    const QByteArray name = signature.left(signature.indexOf('('));
    QMetaMethod compatible;
    int compatibleCount = 0;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() != name)
            continue;
        if (method.methodSignature() == signature)
            return method;
        if (QMetaObject::checkConnectArgs(method, slot)) {
            compatible = method;
            ++compatibleCount;
        }
    }
    // Two compatible overloads leave the choice open, so neither is taken.
    return compatibleCount == 1 ? compatible : QMetaMethod();
}

} // namespace

void connectFormSlotsByName(QWidget *window)
{
    QList<QObject *> objects;
    for (QObject *object : window->findChildren<QObject *>()) {
        if (!object->objectName().isEmpty() && !insideOtherWindow(object, window))
            objects << object;
    }
    const QMetaObject *meta = window->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QByteArray signature = slot.methodSignature();
        if (slot.methodType() != QMetaMethod::Slot || !signature.startsWith("on_"))
            continue;
        for (const QObject *object : qAsConst(objects)) {
            const QByteArray prefix = "on_" + object->objectName().toUtf8() + '_';
            if (!signature.startsWith(prefix))
                continue;
            // For on_pushButton_ok_clicked(), an object pushButton leaves "ok_clicked()"; finding
            // no such signal, the loop goes on to pushButton_ok, which leaves "clicked()".
            const QMetaMethod signal = signalFor(object, signature.mid(prefix.size()), slot);
            if (signal.isValid()) {
                QObject::connect(object, signal, window, slot);
                break;
            }
        }
    }
}
