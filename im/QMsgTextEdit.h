#pragma once

#include <QHash>
#include <QStringList>
#include <QTextEdit>

class DIYTextObjectHandler;
class QTextDocument;

// The box in which replies are written (and, disabled, shown): ordinary text
// plus inline person marks, each one character drawn as "@" + name that
// carries the person's identifier. The text and the mentioned identifiers
// are read back separately.
class QMsgTextEdit final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(QMsgTextEdit)

public:
    explicit QMsgTextEdit(QWidget *parent);
    ~QMsgTextEdit() override;

    // removeTypedAt: the "@" that opened the picker is the character before
    // the end of the document and goes before the mark is inserted.
    void insertAtPerson(const QString &name, const QString &id, bool removeTypedAt);
    // Replaces the content with text, shown as plain text whatever it holds.
    void setMsgText(const QString &text);
    // Replaces the content with text, shown as plain text, and a mark for
    // each of names after it (marks without an identifier, for showing).
    void showMessage(const QString &text, const QStringList &names);
    // The height a box that fits its text takes for a message at a text
    // width (its viewport's), the message laid out once: one box measures
    // the rows of many messages. What the box shows stays as it was.
    int heightOfMessage(const QString &text, const QStringList &names, int textWidth);
    void insertTextAtEnd(const QString &text);
    // The text without the marks; paragraphs joined with "\n".
    QString msgText() const;
    QStringList atPersonIds() const { return m_atPersonIds; }

    // A box that shows a text whole (a reply in a list): its height is its
    // text's at the width it is given, never less than `minimum`, and it
    // never scrolls.
    void setFitsText(int minimum);
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

public slots:
    void slotTextEditTetChanged();

private:
    static void fillMessage(QTextDocument *target, const QString &text, const QStringList &names);
    // The box's height around a text of textHeight, when it fits its text.
    int fittedHeight(qreal textHeight) const;

    DIYTextObjectHandler *m_handler = nullptr;
    // The documents heightOfMessage measures on, one for each text width.
    QHash<int, QTextDocument *> m_measures;
    QStringList m_atPersonIds;
    // The least height of a box that fits its text; -1: the box scrolls.
    int m_fitMinimum = -1;
};
