#pragma once

#include "case/net/LawCaseEleDossierDefine.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QListWidget;
class QListWidgetItem;
class WigDossierItem;

// Draws the electronic dossier's file list from the file records its items
// carry, instead of a row widget per file: one hidden row (the stamp) is
// filled with each file shown and drawn in its place, and one live row
// stands over the file under the mouse with its switches, delete button and
// double-click. A live row the user pressed stays on its file (a switch's
// request, the delete question, a download belong to that file) until the
// file leaves the list; the next file under the mouse gets a live row of its
// own. The list keeps its items, so dragging them into order works as before.
class DossierFileRows final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(DossierFileRows)

public:
    // Builds a row; the caller connects its signals here. The parent is null
    // for the stamp.
    using MakeRow = std::function<WigDossierItem *(QWidget *parent)>;
    // Shows a file in a row, the stamp included; it must send nothing.
    using FillRow =
        std::function<void(WigDossierItem *row, const LawCaseEleDossierDefine::DossierFileInfo &file)>;

    DossierFileRows(QListWidget *list, MakeRow make, FillRow fill);
    ~DossierFileRows() override;

    static void setFile(QListWidgetItem *item, const LawCaseEleDossierDefine::DossierFileInfo &file);
    static LawCaseEleDossierDefine::DossierFileInfo file(const QListWidgetItem *item);

    // The row widgets the list holds now, the live one and the kept ones.
    int rowWidgetCount() const;
    // The file's own row, made and kept on its item now when it has none.
    WigDossierItem *rowWidget(QListWidgetItem *item);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A row for the list, whose switched flags its file's record takes.
    WigDossierItem *makeRow();
    void keepFile(const WigDossierItem *row, const LawCaseEleDossierDefine::DossierFileInfo &file);
    // Rows put in another order: the live row leaves its place, which now
    // holds another file.
    void rowsReordered();
    void hoverAt(const QPoint &pos);
    void hoverUnderCursor();
    void hideLive();
    // The live row becomes its file's own; the next hover makes a new one.
    void keepLive();
    void fillRow(WigDossierItem *row, const QModelIndex &index) const;

    QListWidget *m_list;
    // Kept from the start: while the list is being destroyed its viewport
    // still sends events here, and the list is no longer one to ask.
    QWidget *m_viewport;
    MakeRow m_make;
    FillRow m_fill;
    WigDossierItem *m_stamp;
    int m_rowHeight;
    // Goes with the list's viewport, which may go before the list's items.
    QPointer<WigDossierItem> m_live;
    QPersistentModelIndex m_liveIndex;
    bool m_liveUsed = false;
};
