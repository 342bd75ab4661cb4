/*
 * Shows the pictures of emojiNameList in a table and reports the one clicked. The constructor
 * turns each name into a file name and gives the list to the model, which from then on translates
 * cells into names and paths; the slots only pass a cell's index on to it. Header stretching is
 * switched on at each show and off at each hide.
 */
#include "im/DlgEmojiPanel.h"

#include "common/UiUtils.h"
#include "im/EmojiPanelModel.h"
#include "im/EmojiTables.h"
#include "ui_DlgEmojiPanel.h"

#include <QCursor>
#include <QHeaderView>
#include <QToolTip>

DlgEmojiPanel::DlgEmojiPanel(QWidget *parent)
    : QWidget(parent), ui(new Ui::DlgEmojiPanel), m_model(new EmojiPanelModel(this))
{
    ui->setupUi(this);
    ui->tableView_emojiPanel->setModel(m_model);
    ui->tableView_emojiPanel->horizontalHeader()->hide();
    ui->tableView_emojiPanel->verticalHeader()->hide();
    ui->tableView_emojiPanel->setShowGrid(false);
    // The view emits entered only while mouse tracking is on, and the tip depends on that signal.
    ui->tableView_emojiPanel->setMouseTracking(true);
    connect(ui->tableView_emojiPanel, &QTableView::entered, this, &DlgEmojiPanel::OnShowToolTip);

    QStringList entries;
    for (const QString &name : emojiNameList)
        entries << name + QStringLiteral(".png");
    m_model->setEmojiList(entries, QStringLiteral(":/images/emoji/"));

    // As a popup, the panel also closes when the user clicks outside it.
    setWindowFlags(Qt::Popup);
    setFixedSize(scaleByDpi(220), scaleByDpi(255));
}

DlgEmojiPanel::~DlgEmojiPanel()
{
    delete ui;
}

// Connected by setupUi through its name, so the slot and the table view must be renamed together.
void DlgEmojiPanel::on_tableView_emojiPanel_clicked(const QModelIndex &index)
{
    const QString path = m_model->pathAt(index);
    // Cells after the last emoji have no path; a click there leaves the panel open.
    if (path.isEmpty())
        return;
    emit signalSelectEmoji(path);
    close();
}

void DlgEmojiPanel::OnShowToolTip(const QModelIndex &index)
{
    const QString name = m_model->nameAt(index);
    if (!name.isEmpty())
        QToolTip::showText(QCursor::pos(), name);
}

void DlgEmojiPanel::showEvent(QShowEvent *event)
{
    // The six columns and the rows share the panel evenly.
    ui->tableView_emojiPanel->clearSelection();
    ui->tableView_emojiPanel->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView_emojiPanel->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QWidget::showEvent(event);
}

void DlgEmojiPanel::hideEvent(QHideEvent *event)
{
    // Undoes the stretching until showEvent sets it again.
    ui->tableView_emojiPanel->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ui->tableView_emojiPanel->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QWidget::hideEvent(event);
}
