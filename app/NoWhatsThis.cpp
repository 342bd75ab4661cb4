#include "app/NoWhatsThis.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWhatsThis>

namespace {

class WhatsThisFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WhatsThis:
        case QEvent::QueryWhatsThis:
            // Swallowed for every widget and item-view viewport: no help
            // shown, and "what's this" mode finds nothing to point at.
            event->ignore();
            return true;
        case QEvent::EnterWhatsThisMode:
            // A window's "?" button or QWhatsThis::enterWhatsThisMode would
            // leave the user with a question-mark cursor and nothing to show.
            QMetaObject::invokeMethod(this, &QWhatsThis::leaveWhatsThisMode, Qt::QueuedConnection);
            return false;
        case QEvent::KeyPress: {
            // A widget shows its own whatsThis on Shift+F1 without any
            // WhatsThis event.
            const auto *key = static_cast<QKeyEvent *>(event);
            return key->key() == Qt::Key_F1 && (key->modifiers() & Qt::ShiftModifier) &&
                   watched->isWidgetType();
        }
        default:
            return false;
        }
    }
};

} // namespace

namespace NoWhatsThis {

void install(QApplication *app)
{
    app->installEventFilter(new WhatsThisFilter(app));
}

} // namespace NoWhatsThis
