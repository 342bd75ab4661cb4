/*
 * Cleans markup by loading it into a document, editing that document and writing it out again. One
 * pass takes background pictures off frames and table cells, a second takes them off blocks and
 * text and notes where inline pictures stand, and these are removed last. The document itself
 * loads nothing while this goes on.
 */
#include "common/ServiceRichText.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>

#include <utility>

namespace {

// Reads no resource the text names: a style sheet the text links is read
// as it is parsed, before anything could be taken out.
class DocumentWithoutResources final : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// Works on what cursor covers: the block it stands in, or the selected text. The cleaned format is
// set rather than merged, since a merge cannot take a property away.
void dropBackgroundPicture(QTextCursor &cursor, QTextFormat format, bool block)
{
    if (!format.hasProperty(QTextFormat::BackgroundImageUrl))
        return;
    format.clearProperty(QTextFormat::BackgroundImageUrl);
    if (block)
        cursor.setBlockFormat(format.toBlockFormat());
    else
        cursor.setCharFormat(format.toCharFormat());
}

// Calls itself for child frames, so a table nested in another table's cell is reached too.
void dropFramePictures(QTextFrame *frame)
{
    QTextFrameFormat format = frame->frameFormat();
    if (format.hasProperty(QTextFormat::BackgroundImageUrl)) {
        format.clearProperty(QTextFormat::BackgroundImageUrl);
        frame->setFrameFormat(format);
    }
    // A cell's background is kept in the cell's own format, which neither the frame format nor the
    // blocks inside show. A merged cell comes up once for each place it spans; after the first the
    // property is gone and it is skipped.
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat cellFormat = cell.format();
                if (!cellFormat.hasProperty(QTextFormat::BackgroundImageUrl))
                    continue;
                cellFormat.clearProperty(QTextFormat::BackgroundImageUrl);
                cell.setFormat(cellFormat);
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        dropFramePictures(child);
}

} // namespace

QString serviceRichText(const QString &html, const QFont &font)
{
    DocumentWithoutResources document;
    // The text written out again names the document's font as its own.
    document.setDefaultFont(font);
    document.setHtml(html);
    dropFramePictures(document.rootFrame());
    // Pictures go from the end, so the positions still to visit stay put.
    QVector<std::pair<int, int>> pictures;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        dropBackgroundPicture(cursor, block.blockFormat(), true);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only noted here: removing text now would change the block whose fragments are being
            // walked.
            if (fragment.charFormat().isImageFormat()) {
                pictures.append({fragment.position(), fragment.length()});
                continue;
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            dropBackgroundPicture(cursor, fragment.charFormat(), false);
        }
    }
    // With pictures at 3 and 8, each one long, removing 8 first leaves 3 valid; the other order
    // would move the second to 7.
    for (auto at = pictures.crbegin(); at != pictures.crend(); ++at) {
        cursor.setPosition(at->first);
        cursor.setPosition(at->first + at->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return document.toHtml();
}
