#include "common/ItemTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QRect>
#include <QStringList>
#include <QToolTip>

namespace {

class RowWidgetTips final : public QObject
{
public:
    explicit RowWidgetTips(QWidget *viewport) : QObject(viewport), m_viewport(viewport) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event comes up from the widget under the mouse; taken here, it
        // goes no further, neither to the delegate nor to the view's parents.
        return watched == m_viewport && event->type() == QEvent::ToolTip &&
               m_viewport->childAt(static_cast<QHelpEvent *>(event)->pos());
    }

private:
    QWidget *m_viewport;
};

} // namespace

void keepRowWidgetTips(QAbstractItemView *view)
{
    view->viewport()->installEventFilter(new RowWidgetTips(view->viewport()));
}

bool showPaintedButtonTip(const QHelpEvent *event, const QStringList &tips,
                          const std::function<QRect(int button)> &buttonRect)
{
    for (int i = 0; i < tips.size(); ++i) {
        if (buttonRect(i).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), tips.at(i));
            return true;
        }
    }
    return false;
}
