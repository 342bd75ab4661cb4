#include "im/QMsgTextEdit.h"

#include "im/DIYTextObjectHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

QMsgTextEdit::QMsgTextEdit(QWidget *parent) : QTextEdit(parent), m_handler(new DIYTextObjectHandler(this))
{
    setObjectName(QStringLiteral("QMsgTextEdit"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->documentLayout()->registerHandler(DIYTextObjectHandler::PersonMarkType, m_handler);
    connect(this, &QTextEdit::textChanged, this, &QMsgTextEdit::slotTextEditTetChanged);
}

QMsgTextEdit::~QMsgTextEdit() = default;

void QMsgTextEdit::setFitsText(int minimum)
{
    m_fitMinimum = minimum;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    setSizePolicy(policy);
    // A new text may take another number of lines.
    connect(document(), &QTextDocument::contentsChanged, this, &QWidget::updateGeometry,
            Qt::UniqueConnection);
}

bool QMsgTextEdit::hasHeightForWidth() const
{
    return m_fitMinimum >= 0 || QTextEdit::hasHeightForWidth();
}

int QMsgTextEdit::heightForWidth(int width) const
{
    if (m_fitMinimum < 0)
        return QTextEdit::heightForWidth(width);
    const QMargins margins = contentsMargins() + viewportMargins();
    QTextDocument *text = document();
    const qreal shownWidth = text->textWidth();
    const qreal askedWidth = width - margins.left() - margins.right();
    qreal height = 0;
    if (qFuzzyCompare(askedWidth, shownWidth)) {
        height = text->size().height();
    } else {
        // The document is the one on screen (its person marks are measured
        // by this box's handler): laid out at the width asked, then back.
        text->setTextWidth(askedWidth);
        height = text->size().height();
        text->setTextWidth(shownWidth);
    }
    return fittedHeight(height);
}

int QMsgTextEdit::fittedHeight(qreal textHeight) const
{
    const QMargins margins = contentsMargins() + viewportMargins();
    return qMax(m_fitMinimum, qCeil(textHeight) + margins.top() + margins.bottom());
}

QSize QMsgTextEdit::sizeHint() const
{
    // Layouts ask the height for the width of the hint: at the width the
    // box has, the text is measured as it is laid out, not laid out anew.
    if (m_fitMinimum >= 0)
        return QSize(width(), heightForWidth(width()));
    return QTextEdit::sizeHint();
}

namespace {

constexpr int kMeasureWidths = 4;

// One person mark: a single character drawn as "@" + name.
QTextCharFormat personMark(const QString &name, const QString &id)
{
    QTextCharFormat mark;
    mark.setObjectType(DIYTextObjectHandler::PersonMarkType);
    mark.setProperty(DIYTextObjectHandler::DisplayTextProperty, QStringLiteral("@") + name);
    mark.setProperty(DIYTextObjectHandler::PersonIdProperty, id);
    mark.setProperty(DIYTextObjectHandler::SizeUnitProperty, 14);
    return mark;
}

} // namespace

void QMsgTextEdit::insertAtPerson(const QString &name, const QString &id, bool removeTypedAt)
{
    if (name.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    if (removeTypedAt) {
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), personMark(name, id));
    setTextCursor(cursor);
    // Typing after the mark is ordinary text again.
    setCurrentCharFormat(document()->begin().charFormat());
}

void QMsgTextEdit::setMsgText(const QString &text)
{
    // The text is what someone typed: markup in it is shown, never followed
    // (a picture it names would be read from the disk).
    setPlainText(text);
}

void QMsgTextEdit::showMessage(const QString &text, const QStringList &names)
{
    // A box that shows messages keeps no steps to undo: a row drawn from it
    // is filled again at every paint.
    document()->setUndoRedoEnabled(false);
    fillMessage(document(), text, names);
}

int QMsgTextEdit::heightOfMessage(const QString &text, const QStringList &names, int textWidth)
{
    // On a document of its own for each width, laid out as the box's own
    // would be: the box keeps what it shows, and each document keeps its
    // width, so only the message is laid out.
    // A few widths are measured at a time (one for each kind of row):
    // documents of widths left behind go.
    if (!m_measures.contains(textWidth) && m_measures.size() >= kMeasureWidths) {
        qDeleteAll(m_measures);
        m_measures.clear();
    }
    QTextDocument *&measure = m_measures[textWidth];
    if (!measure) {
        // A copy of the box's own: its formats, margins and options.
        measure = document()->clone(this);
        measure->documentLayout()->registerHandler(DIYTextObjectHandler::PersonMarkType, m_handler);
        measure->setUndoRedoEnabled(false);
        measure->setTextWidth(textWidth);
    }
    // Each of these lays the document out again: set only when they change.
    if (measure->defaultFont() != document()->defaultFont())
        measure->setDefaultFont(document()->defaultFont());
    fillMessage(measure, text, names);
    return fittedHeight(measure->size().height());
}

void QMsgTextEdit::fillMessage(QTextDocument *target, const QString &text, const QStringList &names)
{
    // One edit, the old content's removal included: the text is laid out
    // once, not again for every name.
    QTextCursor cursor(target);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setCharFormat(target->begin().charFormat());
    cursor.insertText(text);
    for (const QString &name : names) {
        if (!name.isEmpty())
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), personMark(name, QString()));
    }
    cursor.endEditBlock();
}

void QMsgTextEdit::insertTextAtEnd(const QString &text)
{
    moveCursor(QTextCursor::End);
    insertPlainText(text);
}

QString QMsgTextEdit::msgText() const
{
    QStringList paragraphs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QString paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().objectType() == QTextFormat::NoObject)
                paragraph += fragment.text();
        }
        paragraphs << paragraph;
    }
    return paragraphs.join(QLatin1Char('\n'));
}

void QMsgTextEdit::slotTextEditTetChanged()
{
    QStringList ids;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.objectType() != DIYTextObjectHandler::PersonMarkType)
                continue;
            // One fragment may hold several adjacent marks of equal format.
            const QString id = format.stringProperty(DIYTextObjectHandler::PersonIdProperty);
            if (id.isEmpty())
                continue;
            for (int i = 0; i < it.fragment().length(); ++i)
                ids << id;
        }
    }
    m_atPersonIds = ids;
}
