/*
 * Switches labels from automatic to plain text through an event filter on the application. A
 * startup function installs the filter as the application object is constructed.
 */
#include "common/PlainTextLabels.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

class PlainTextLabelFilter final : public QObject
{
public:
    explicit PlainTextLabelFilter(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *label = qobject_cast<QLabel *>(watched);
            if (label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        }
        // False lets the label go on to handle its own polish.
        return false;
    }
};

void installPlainTextLabelsAtStart()
{
    // Without widgets the instance is no QApplication, the cast gives null and nothing is
    // installed.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        PlainTextLabels::install(app);
}

} // namespace

void PlainTextLabels::install(QApplication *app)
{
    app->installEventFilter(new PlainTextLabelFilter(app));
}

// The policy holds in the program and in every test program alike, before
// any window exists.
Q_COREAPP_STARTUP_FUNCTION(installPlainTextLabelsAtStart)
