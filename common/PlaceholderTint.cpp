/*
 * Recolours the placeholder of line and text edits from the field's own text colour. One filter
 * object, owned by the application, acts on polish, style and palette changes. The install call
 * needs an existing application object: without one it returns with nothing installed, and a later
 * call can still succeed.
 */
#include "common/PlaceholderTint.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace PlaceholderTint {

namespace {

// The text's colour at a little under half strength: grey on white.
constexpr int kPlaceholderAlpha = 110;

class PlaceholderTintFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::PaletteChange) &&
            (qobject_cast<QLineEdit *>(watched) || qobject_cast<QTextEdit *>(watched) ||
             qobject_cast<QPlainTextEdit *>(watched)))
            tint(static_cast<QWidget *>(watched));
        // The base class returns false, so the field still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    static void tint(QWidget *field)
    {
        QPalette palette = field->palette();
        bool changed = false;
        // Each group has its own text colour, so a disabled field's hint follows its disabled
        // text.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QColor hint = palette.color(group, QPalette::Text);
            // The lower alpha wins: 255 becomes 110, while text already at 60 stays at 60.
            hint.setAlpha(qMin(hint.alpha(), kPlaceholderAlpha));
            if (palette.color(group, QPalette::PlaceholderText) != hint) {
                palette.setColor(group, QPalette::PlaceholderText, hint);
                changed = true;
            }
        }
        // The palette change comes back here and finds nothing left to do.
        if (changed)
            field->setPalette(palette);
    }
};

} // namespace

void install()
{
    static PlaceholderTintFilter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new PlaceholderTintFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace PlaceholderTint
