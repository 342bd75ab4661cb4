/*
 * Collects a reply as text, mentioned persons and files, and hands each to the owner by signal.
 * Text stays in the editor until the record button emits it and empties the box, while files and
 * screenshots go out at once and never pass through the editor. Mentions come from one of two
 * pickers, both of which report to slotAtPerson. An "@" typed by the user is remembered by its
 * position between eventFilter and slotAtPerson, so that the first mark can replace it.
 */
#include "im/WigCommonReplyItem.h"

#include "common/Global.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/DlgAtPerson.h"
#include "im/EmotionWindow.h"
#include "im/QMsgTextEdit.h"
#include "platform/ScreenCapture.h"
#include "ui_WigCommonReplyItem.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

// setupUi also connects the slots named on_pushButton_..._clicked by their names, so renaming such
// a slot or its button breaks the link without a compile error. It must run before anything is
// read from ui.
WigCommonReplyItem::WigCommonReplyItem(QWidget *parent, bool base64Content)
    : QWidget(parent), ui(std::make_unique<Ui::WigCommonReplyItem>()), m_base64(base64Content)
{
    ui->setupUi(this);
    m_editor = ui->replyTextEdit;
    m_emotion = new EmotionWindow(this);
    m_atPerson = new DlgAtPerson(this, 0);
    m_addPerson = new DlgAddPerson(this);
    m_editor->setFixedHeight(scaleByDpi(50));
    // The total height is the editor plus room for the rest of the box: where scaleByDpi returns
    // its argument unchanged, 50 + 70 gives 120.
    setFixedHeight(m_editor->height() + scaleByDpi(70));
    m_emotion->hide();

    connect(m_emotion, &EmotionWindow::signalSelectedEmoji, this, &WigCommonReplyItem::slotSelectedEmoji);
    connect(m_atPerson, &DlgAtPerson::signalPerson, this, &WigCommonReplyItem::slotAtPerson);
    connect(m_addPerson, &DlgAddPerson::signalChossePerson, this, &WigCommonReplyItem::slotAtPerson);
    setScreenCapture(new ScreenCapture(this));
    m_editor->installEventFilter(this);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
WigCommonReplyItem::~WigCommonReplyItem() = default;

// The old capture is deleted first and its connections go with it, so the new one must be a
// different object. Reparenting makes this widget delete the new one at the end.
void WigCommonReplyItem::setScreenCapture(ScreenCapture *capture)
{
    delete m_capture;
    m_capture = capture;
    if (!capture)
        return;
    capture->setParent(this);
    connect(capture, &ScreenCapture::finished, this, &WigCommonReplyItem::slotProcessReadResult);
}

// Only stores the values; openPicker reads them each time, so a change takes effect the next time
// a picker opens. The persons are not used while useAddPerson is set.
void WigCommonReplyItem::setAtPersons(bool useAddPerson, const QVector<Network::LawyerInfo> &persons)
{
    m_useAddPerson = useAddPerson;
    m_candidates = persons;
}

void WigCommonReplyItem::setToolButtonsVisible(bool visible)
{
    ui->pushButton_replyAddFile->setVisible(visible);
    ui->pushButton_screen->setVisible(visible);
    ui->pushButton_emoji->setVisible(visible);
}

void WigCommonReplyItem::clear()
{
    m_editor->clear();
}

// Empty text gives a tip and no signal. The identifiers are read before the editor is cleared, and
// they are passed on unencoded even when the text is not.
void WigCommonReplyItem::on_pushButton_record_clicked()
{
    QString content = m_editor->msgText();
    if (content.isEmpty()) {
        Global::showErrorTip(QStringLiteral("内容不能为空"));
        return;
    }
    // Base64 is taken over the UTF-8 bytes and is plain ASCII, so fromLatin1 loses nothing: "hi"
    // becomes "aGk=".
    if (m_base64)
        content = QString::fromLatin1(content.toUtf8().toBase64());
    emit signalContentReply(content, m_editor->atPersonIds());
    m_editor->clear();
}

void WigCommonReplyItem::on_pushButton_replyAddFile_clicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("附件"), QString(), QString(), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    // Cancelling the dialog gives an empty list, which is emitted too, so receivers must accept a
    // list without files.
    emit signalFileReply(files);
}

void WigCommonReplyItem::on_pushButton_screen_clicked()
{
    // Emptied first, so that a picture found when the capture ends cannot be one copied earlier.
    QApplication::clipboard()->clear();
    m_capture->start();
}

// Runs when the capture ends and takes the picture from the clipboard. A non-zero code, an empty
// clipboard or a missing folder ends it without a signal.
void WigCommonReplyItem::slotProcessReadResult(int exitCode)
{
    if (exitCode != 0)
        return;
    const QImage picture = QApplication::clipboard()->image();
    const QString folder = getOtherFileDir();
    if (picture.isNull() || folder.isEmpty())
        return;
    // The name is joined straight onto the folder, which therefore has to end with a separator.
    // Milliseconds in the name keep quick successive captures apart.
    const QString path = folder + QStringLiteral("TempFile_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss_zzz")) +
                         QStringLiteral(".png");
    if (picture.save(path, "PNG"))
        emit signalFileReply({path});
}

void WigCommonReplyItem::on_pushButton_emoji_clicked()
{
    m_emotion->show();
}

void WigCommonReplyItem::slotSelectedEmoji(QString emoji)
{
    m_editor->setFocus();
    m_editor->insertTextAtEnd(emoji);
}

void WigCommonReplyItem::on_pushButton_at_clicked()
{
    // A pick from the button never replaces an "@" typed for an earlier,
    // cancelled pick (the people picker's cancel reports nothing).
    m_typedAt = false;
    openPicker();
}

// Each opening starts with nobody selected. The choice arrives in slotAtPerson.
void WigCommonReplyItem::openPicker()
{
    if (m_useAddPerson) {
        m_addPerson->setSelectedPersons({}, QString());
        m_addPerson->show();
        return;
    }
    m_atPerson->setPersons(m_candidates);
    m_atPerson->setCheckedPersons({});
    m_atPerson->showAt(QCursor::pos());
}

void WigCommonReplyItem::slotAtPerson(QVector<Network::LawyerInfo> person)
{
    if (person.isEmpty()) {
        // A picker closed without a choice leaves the typed "@" as text.
        m_typedAt = false;
        return;
    }
    if (m_typedAt) {
        // The first mark takes the place of the typed "@", if it is still there.
        QTextCursor cursor(m_editor->document());
        // The position dates from the key press and the text may have changed since. If another
        // character now stands there, nothing is deleted and the marks go in without replacing
        // anything.
        cursor.setPosition(m_typedAtPosition);
        if (m_editor->document()->characterAt(m_typedAtPosition) == QLatin1Char('@')) {
            cursor.deleteChar();
            // The local cursor is separate from the editor's own, which has to be moved to the gap
            // before the marks are inserted.
            m_editor->setTextCursor(cursor);
        }
    }
    for (const Network::LawyerInfo &info : qAsConst(person))
        m_editor->insertAtPerson(info.realname, info.allUserId, false);
    m_typedAt = false;
}

// Sees the key before the editor does. With "hi " typed and the caret at its end, position 3 is
// stored, and the "@" then lands at index 3. The event is not consumed, as the base class returns
// false, so the editor still inserts the character.
bool WigCommonReplyItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_At && key->modifiers() == Qt::ShiftModifier) {
            m_typedAt = true;
            // The "@" replaces any selection, so it lands where the selection starts.
            m_typedAtPosition = m_editor->textCursor().selectionStart();
            openPicker();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Every showing starts with an empty editor, so text meant to be seen has to be put in after the
// widget is shown.
void WigCommonReplyItem::showEvent(QShowEvent *event)
{
    m_editor->clear();
    QWidget::showEvent(event);
}
