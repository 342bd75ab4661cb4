#include "common/FormSlots.h"

#include <QMetaMethod>
#include <QWidget>

namespace {

bool insideOtherWindow(const QObject *object, const QWidget *window)
{
    for (const QObject *p = object; p && p != window; p = p->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(p);
        if (widget && widget->isWindow())
            return true;
    }
    return false;
}

// The signal of sender that a slot named for it can take, or an invalid method.
QMetaMethod signalFor(const QObject *sender, const QByteArray &signature)
{
    const QMetaObject *meta = sender->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.methodSignature() == signature)
            return method;
    }
    return {};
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
            const QMetaMethod signal = signalFor(object, signature.mid(prefix.size()));
            if (signal.isValid()) {
                QObject::connect(object, signal, window, slot);
                break;
            }
        }
    }
}
