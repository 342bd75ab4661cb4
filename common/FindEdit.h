#pragma once

#include <QLineEdit>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

class QListView;
class QModelIndex;
class QKeyEvent;
class QStandardItemModel;

// A line edit with a pop-up list of suggestions under it. The edit does not
// search: its owner searches on textEdited and hands the results back
// through setFindData. Clicking a suggestion puts its text into the edit
// (textChanged, never textEdited, so the owner does not search again) and
// emits signalSelectData with the suggestion's payload.
//
// The list is a frameless tool window shown without activation, so the
// keyboard stays with the edit. It stays up until the next mouse press
// outside the edit; a press on the list lets the click finish first.
class FindEdit final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(FindEdit)

public:
    // key → (display text, payload); the key orders the rows and makes them unique.
    using FindData = QMap<QString, QPair<QString, QVariant>>;

    // The payload of a row sits under this role.
    static constexpr int PayloadRole = Qt::WhatsThisRole;
    static constexpr int ListHeight = 200;

    explicit FindEdit(QWidget *parent);
    ~FindEdit() override;

    // Replaces every row and shows the list under the edit (above it where
    // the screen has no room below), also when empty.
    void setFindData(const FindData &data);

    QListView *listView() const { return m_listView; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalSelectData(QVariant data);

private slots:
    void clickedSlot(const QModelIndex &modelIndex);

private:
    bool isListWidget(const QObject *object) const;
    bool listKeyPress(QKeyEvent *event);

    QListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    // While set, the edit does not see its own focus-out as long as the list shows.
    bool m_focusOut = true;
};
