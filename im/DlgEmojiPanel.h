#pragma once

#include <QModelIndex>
#include <QWidget>

class EmojiPanelModel;

namespace Ui {
class DlgEmojiPanel;
}

// The pop-up grid of the program's emoji pictures. A pick hands out the
// picture's resource path and closes the panel.
class DlgEmojiPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgEmojiPanel)

public:
    explicit DlgEmojiPanel(QWidget *parent = nullptr);
    ~DlgEmojiPanel() override;

signals:
    void signalSelectEmoji(QString emojiPath);

private slots:
    void on_tableView_emojiPanel_clicked(const QModelIndex &index);
    void OnShowToolTip(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Ui::DlgEmojiPanel *ui;
    EmojiPanelModel *m_model;
};
