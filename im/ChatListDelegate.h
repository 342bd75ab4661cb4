#pragma once

#include "im/ChatModelInfo.h"

#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>

#include <cstdint>

class QAction;
class QMenu;

// Paints every row of a chat's history (bubbles, pictures, sounds, file
// cards, videos, custom cards, notices and the more-messages row), sizes
// them, and turns mouse releases and moves over a row into cursor changes,
// signals and the context menu. It reads rows through role Qt::UserRole + 1
// and never changes the model.
class ChatListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(ChatListDelegate)

public:
    static constexpr int kRowRole = Qt::UserRole + 1;
    // Revoking is offered this long after a message was sent.
    static constexpr qint64 kRevokeWindowSecs = 120;

    explicit ChatListDelegate(QObject *parent = nullptr);
    ~ChatListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The rectangle in which the row's element is painted and reacts to the
    // mouse (bubble, picture, card, cover; a custom card's details band);
    // empty for rows without one.
    QRect activeRect(const QRect &rowRect, const modelInfo &info) const;

    // The context menu with its four actions: open file, open folder,
    // revoke, delete.
    QMenu *contextMenu() const;

    // Gives back the pointing hand this painter put up, if any (the mouse
    // left the rows).
    void restoreCursor();

signals:
    void SigClickImage(QString path);
    void SigClickCustomDetails(modelInfo info);
    void SigClickSound(modelInfo info);
    void SigDownFile(uint64_t msgId, FileOperateStatus status);
    void SigRevokeMsg(uint64_t msgId);
    void SigDeleteMsg(uint64_t msgId);
    void SigMoreMsg();

public slots:
    void OnOpenFile();
    void OnOpenFolder();
    void OnRevoke();
    void OnDelete();

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    enum class RowKind
    {
        More,
        Custom,
        Notice,
        Text,
        Image,
        Sound,
        File,
        Video,
        Other
    };
    static RowKind kindOf(const modelInfo &info);

    // Where the avatar, the sender's name and the element of an element row go.
    struct Layout
    {
        QRect avatar;
        QRect name;
        QRect element;
    };
    Layout layoutRow(const QRect &rowRect, const modelInfo &info) const;
    QSize elementSize(const modelInfo &info) const;
    QSize measure(int width, const modelInfo &info) const;
    int soundWidth(const modelInfo &info) const;
    QRect detailsBand(const QRect &rowRect) const;

    void paintMore(QPainter *painter, const QRect &rowRect) const;
    void paintNotice(QPainter *painter, const QRect &rowRect, const QString &text) const;
    void paintCustom(QPainter *painter, const QStyleOptionViewItem &option, const modelInfo &info) const;
    void paintText(QPainter *painter, const QRect &bubble, const modelInfo &info) const;
    void paintPicture(QPainter *painter, const QRect &box, const QPixmap &picture) const;
    void paintSound(QPainter *painter, const QRect &bubble, const modelInfo &info) const;
    void paintFile(QPainter *painter, const QRect &card, const modelInfo &info) const;
    void paintVideo(QPainter *painter, const QRect &cover, const modelInfo &info) const;

    void showMenu(bool withOpenActions);
    void setPointingCursor();

    QFont m_font10;
    QFont m_font9;
    QMenu *m_menu;
    QAction *m_openFileAction;
    QAction *m_openFolderAction;
    QAction *m_revokeAction;
    QAction *m_deleteAction;
    modelInfo m_menuRow;
    QStringList m_ownSoundFrames;
    QStringList m_peerSoundFrames;
    bool m_cursorPushed = false;
};
