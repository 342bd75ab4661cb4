/*
 * Keeps a suggestion list in a window of its own while typing stays in the edit. setFindData fills
 * the model, then places and shows the list. From then on eventFilter, which sees the
 * application's events as well as those of the edit and the list, decides which presses hide the
 * list and which keys go to listKeyPress. A click ends in clickedSlot, which takes the row's text
 * and payload and hides the list.
 */
#include "common/FindEdit.h"
#include "common/ScreenPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

constexpr int EditHeight = 30;

} // namespace

FindEdit::FindEdit(QWidget *parent) : QLineEdit(parent)
{
    // The list shares the edit's parent so that it outlives neither; the
    // edit is created first, so a parent deletes it first and it takes the
    // list along.
    m_listView = new QListView(parent);
    m_listView->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_listView->setAttribute(Qt::WA_ShowWithoutActivating);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setFocusPolicy(Qt::NoFocus);
    // Focus asked for on the list lands in the edit.
    m_listView->setFocusProxy(this);
    m_listView->setObjectName(QStringLiteral("FindEditListView"));

    m_model = new QStandardItemModel(m_listView);
    m_listView->setModel(m_model);
    m_listView->hide();

    connect(m_listView, &QListView::clicked, this, &FindEdit::clickedSlot);

    installEventFilter(this);
    m_listView->installEventFilter(this);
    // A press that should hide the list can land on any widget, so the application is watched too.
    // This comes last because eventFilter needs the list and the model.
    qApp->installEventFilter(this);

    setFixedHeight(EditHeight);
}

FindEdit::~FindEdit()
{
    qApp->removeEventFilter(this);
    // The list is a child of the edit's parent, so the edit has to delete it itself. The null
    // pointer then makes eventFilter and isListWidget return early.
    delete m_listView;
    m_listView = nullptr;
}

void FindEdit::setFindData(const FindData &data)
{
    // This also drops the current row, so the next Down picks row 0 and the next Up the last row.
    m_model->clear();
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        auto *item = new QStandardItem(it.value().first);
        item->setData(it.value().second, PayloadRole);
        m_model->appendRow(item);
    }
    m_listView->setModel(m_model);
    // Sized before it is placed, as besideField works from the list's size.
    m_listView->resize(width(), ListHeight);
    // Under the edit; near the screen's bottom edge above it, so that it
    // never covers what is being typed.
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    m_listView->move(besideField(field, m_listView->size(), availableAreaAt(field.center())));
    m_listView->show();
    window()->activateWindow();
}

void FindEdit::clickedSlot(const QModelIndex &modelIndex)
{
    setText(modelIndex.data(Qt::DisplayRole).toString());
    // Sent after setText, so a receiver that reads text() finds the chosen suggestion.
    emit signalSelectData(m_model->data(modelIndex, PayloadRole));
    // The press that began the click left the list up so the click could
    // finish; now it goes.
    m_listView->hide();
}

bool FindEdit::isListWidget(const QObject *object) const
{
    if (!m_listView || !object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    // Presses usually land on the list's viewport or scroll bar, which are its descendants.
    return widget == m_listView || m_listView->isAncestorOf(widget);
}

bool FindEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_listView)
        return false;

    if (watched != this && watched != m_listView) {
        // Presses reach a window's handle before its widgets: only widgets
        // tell where the press went.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !isListWidget(watched))
            m_listView->hide();
        return false;
    }

    if (watched == this) {
        // Returning true swallows the focus-out. listKeyPress clears m_focusOut while it passes a
        // key on, so a focus change caused by that key gets through.
        return event->type() == QEvent::FocusOut && m_focusOut && m_listView->isVisible();
    }

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return !m_listView->rect().contains(mouse->pos());
    }
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        QLineEdit::event(event);
        return false;
    case QEvent::KeyPress:
        return listKeyPress(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

// Returns true when the key is used up here, false to let the list view act on it.
bool FindEdit::listKeyPress(QKeyEvent *event)
{
    const int key = event->key();
    const QModelIndex current = m_listView->currentIndex();
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;

    // A row can be current without being selected; the first arrow key then selects it instead of
    // moving past it.
    if (upDown && current.isValid() && m_listView->selectionModel()->selectedRows().isEmpty()) {
        m_listView->setCurrentIndex(current);
        return true;
    }
    if ((key == Qt::Key_Home || key == Qt::Key_End) && (event->modifiers() & Qt::ControlModifier))
        return false;
    if (key == Qt::Key_Up) {
        if (!current.isValid()) {
            m_listView->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
            return true;
        }
        // On row 0 the key is swallowed and the list stays there; from other rows the view moves
        // up by itself.
        return current.row() == 0;
    }
    if (key == Qt::Key_Down) {
        if (!current.isValid()) {
            m_listView->setCurrentIndex(m_model->index(0, 0));
            return true;
        }
        return current.row() == m_model->rowCount() - 1;
    }

    m_focusOut = false;
    // Key events start out accepted, so the flag is cleared first; afterwards it tells whether the
    // edit used the key.
    event->ignore();
    QLineEdit::event(event);
    m_focusOut = true;
    if (event->isAccepted())
        return true;
    // Taking a row by key sets the text only; signalSelectData comes from clicks alone.
    const bool takesRow = key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (takesRow && current.isValid())
        setText(current.data(Qt::DisplayRole).toString());
    return true;
}
