#pragma once

#include <QObject>
#include <QTextObjectInterface>

// Sizes and paints the inline person marks of the message editor: the blue
// text "@" + name in a box as wide as the text's length in size units.
class DIYTextObjectHandler final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
    Q_DISABLE_COPY(DIYTextObjectHandler)

public:
    // The character-format properties of a person mark.
    static constexpr int PersonMarkType = QTextFormat::UserObject + 1;
    static constexpr int DisplayTextProperty = QTextFormat::UserProperty + 1;
    static constexpr int PersonIdProperty = QTextFormat::UserProperty + 2;
    static constexpr int SizeUnitProperty = QTextFormat::UserProperty + 3;

    explicit DIYTextObjectHandler(QObject *parent);
    ~DIYTextObjectHandler() override;

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;
};
