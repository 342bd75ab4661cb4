#pragma once

#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class DlgAddPerson;
class DlgAtPerson;
class EmotionWindow;
class QMsgTextEdit;
class ScreenCapture;
namespace Ui {
class WigCommonReplyItem;
}

// A reusable reply box: the text editor with @ person marks, tool buttons
// for files, a screenshot and emoji, the @ button and "回复". It sends nothing
// itself: the text with the mentioned identifiers, and separately every
// chosen or captured file, go to the owner by signal.
class WigCommonReplyItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCommonReplyItem)

public:
    WigCommonReplyItem(QWidget *parent, bool base64Content);
    ~WigCommonReplyItem() override;

    // useAddPerson picks with the full people picker instead of the pop-up.
    void setAtPersons(bool useAddPerson, const QVector<Network::LawyerInfo> &persons);
    void setToolButtonsVisible(bool visible);
    void clear();
    // Replaces the capture (the composer takes ownership); for tests.
    void setScreenCapture(ScreenCapture *capture);

    QMsgTextEdit *editor() const { return m_editor; }
    DlgAtPerson *atPersonPicker() const { return m_atPerson; }
    DlgAddPerson *addPersonPicker() const { return m_addPerson; }

signals:
    void signalContentReply(QString content, QStringList atPerson);
    void signalFileReply(QStringList files);

public slots:
    void on_pushButton_record_clicked();
    void on_pushButton_replyAddFile_clicked();
    void on_pushButton_screen_clicked();
    void on_pushButton_emoji_clicked();
    void on_pushButton_at_clicked();
    void slotProcessReadResult(int exitCode);
    void slotSelectedEmoji(QString emoji);
    void slotAtPerson(QVector<Network::LawyerInfo> person);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void openPicker();

    std::unique_ptr<Ui::WigCommonReplyItem> ui;
    bool m_base64 = false;
    // Set when the user typed "@"; the document position of that "@".
    bool m_typedAt = false;
    int m_typedAtPosition = -1;
    bool m_useAddPerson = false;
    QVector<Network::LawyerInfo> m_candidates;
    QMsgTextEdit *m_editor = nullptr;
    ScreenCapture *m_capture = nullptr;
    EmotionWindow *m_emotion = nullptr;
    DlgAtPerson *m_atPerson = nullptr;
    DlgAddPerson *m_addPerson = nullptr;
};
