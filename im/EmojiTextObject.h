#pragma once

#include <QObject>
#include <QTextObjectInterface>

// Draws an inline emoji picture in a rich-text input box. The chat pane
// registers one for kEmojiObjectType with its input box's document layout.
class EmojiTextObject final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
    Q_DISABLE_COPY(EmojiTextObject)

public:
    // The object type of an inline emoji: the first user object type plus one.
    static constexpr int kEmojiObjectType = QTextFormat::UserObject + 1;
    // Character format properties of an inline emoji.
    static constexpr int kPictureProperty = 1;      // a pixmap or an image
    static constexpr int kResourcePathProperty = 2; // ":/images/emoji/[微笑].png"

    explicit EmojiTextObject(QObject *parent = nullptr);

    // Always 16 × 16 scaled by the DPI, so the line keeps its height
    // whatever the format holds.
    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;
};
