/*
 * Shows one photo as a thumbnail and opens it on a double click. setPic() either loads a local
 * file at once or starts a fetch whose result OnImageFinish() draws. An event filter on the
 * picture label catches the double click.
 */
#include "service/WigPicItem.h"

#include "common/OpenLocalFile.h"
#include "common/PersonAvatar.h"
#include "common/SafePath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "ui_WigPicItem.h"

#include <QEvent>
#include <QFileInfo>

WigPicItem::WigPicItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigPicItem)
{
    ui->setupUi(this);
    setFixedSize(scaleByDpi(60), scaleByDpi(60));
    ui->label_pic->setFixedSize(scaleByDpi(46), scaleByDpi(46));
    ui->label_pic->installEventFilter(this);
}

WigPicItem::~WigPicItem()
{
    delete ui;
}

// localPath is used only for a local photo; for a stored one the path is built from name.
void WigPicItem::setPic(const QString &source, const QString &name, const QString &localPath,
                        const QString &fileId, bool isLocal)
{
    m_source = source;
    m_name = name;
    m_fileId = fileId;
    m_isLocal = isLocal;
    if (isLocal) {
        m_localPath = localPath;
        ui->label_pic->setPixmap(loadAvatarPixmap(source, ui->label_pic->size(), 0));
        return;
    }
    // The service's path is not ours to open: the photo opens from the copy
    // fetched into the cache, under a name made safe for that folder.
    m_localPath = SafePath::joinInside(getHeadImageDir(), name);
    // Removes an earlier picture while the fetch runs. If no path could be made from the name,
    // nothing is fetched and a double click does nothing.
    ui->label_pic->clear();
    if (!m_localPath.isEmpty() && !source.isEmpty())
        PersonAvatar::fetch(source, m_localPath, this, [this](QString path) { OnImageFinish(path); });
}

// The item doesn't remove itself; the receiver of the signal has to do that.
void WigPicItem::on_pushButton_picClose_clicked()
{
    emit signalPicClose();
}

void WigPicItem::OnImageFinish(QString path)
{
    ui->label_pic->setPixmap(loadAvatarPixmap(path, ui->label_pic->size(), 0));
}

bool WigPicItem::eventFilter(QObject *watched, QEvent *event)
{
    // A stored photo has its path before its file, so the file check keeps a double click during
    // the fetch from opening nothing.
    if (watched == ui->label_pic && event->type() == QEvent::MouseButtonDblClick && !m_localPath.isEmpty() &&
        QFileInfo(m_localPath).isFile())
        openDownloadedFile(m_localPath);
    return QWidget::eventFilter(watched, event);
}
