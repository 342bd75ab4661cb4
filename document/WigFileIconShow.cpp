/*
 * Shows one file or folder as a tile of fixed size and lets its name be edited in place. setFile
 * fills the tile from a record and keeps a copy, from which rename and delete later take their
 * ids, so it has to come first. A rename starts from the menu, from a slow second click seen in
 * eventFilter, or from a caller of setRenaming. It ends in the editor's editingFinished slot,
 * which shows the new name and sends the request; the reply slot then keeps that name or restores
 * the old one.
 */
#include "document/WigFileIconShow.h"

#include "ui_WigFileIconShow.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "document/DocumentSource.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QRect>
#include <QTimer>
#include <QToolTip>

namespace {

QString withoutLastExtension(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace

WigFileIconShow::WigFileIconShow(int kind, QWidget *parent, bool withMenu)
    : QWidget(parent), ui(new Ui::WigFileIconShow), m_fileNet(new FileNetOption(this)), m_kind(kind),
      m_slowClick(new QTimer(this)), m_menu(new QMenu(this)), m_withMenu(withMenu)
{
    // setupUi also connects on_lineEdit_fileName_editingFinished by its name, so renaming the
    // editor in the form would silently cut that link.
    ui->setupUi(this);
    connect(m_fileNet, &FileNetOption::signalModifyFileOrFolderReply, this,
            &WigFileIconShow::slotModifyFileOrFolderReply);
    connect(m_fileNet, &FileNetOption::signalDeleteFileReply, this, &WigFileIconShow::signalDeleteFileReply);
    // One wait per click: a repeating timer would still be active long after the first click and
    // turn a much later one into a rename.
    m_slowClick->setSingleShot(true);
    // WigPersonFileShow works out its columns and row height from the same FILE_TILE_SIZE, so the
    // tile must keep to it.
    setFixedSize(scaleByDpi(FILE_TILE_SIZE.width()), scaleByDpi(FILE_TILE_SIZE.height()));
    ui->label_icon->setFixedSize(scaleByDpi(36), scaleByDpi(46));
    ui->label_fileName->setStyleSheet(QStringLiteral("color: rgb(50, 50, 50);"));
    ui->lineEdit_fileName->hide();
    ui->label_fileName->installEventFilter(this);
    installEventFilter(this);
    if (m_withMenu) {
        m_menu->addAction(QIcon(QStringLiteral(":/images/rightDown/delete.png")), tr("&删除"), this,
                          &WigFileIconShow::slotDelete);
        m_menu->addAction(QIcon(QStringLiteral(":/images/rightDown/rename2.png")), tr("&重命名"), this,
                          &WigFileIconShow::slotRename);
    }
}

// Defaulted here, where the Ui class is complete; the header only declares it, and unique_ptr
// can't delete an incomplete type.
WigFileIconShow::~WigFileIconShow() = default;

void WigFileIconShow::setFile(const Network::CaseFile &file)
{
    const int kind = getFileKind(file.isFile, file.format);
    const bool isFile = file.isFile == QLatin1String("Y");
    // Folders skip the lookup and get the plain icon.
    const bool local = isFile && FileUpDownLoadDataBase::instance()->localPathByFileId(file.id);
    const QString iconStyle =
        QStringLiteral("color:rgb(255,0,0);border-image: %1;font: %2px \"Microsoft YaHei\";font-weight:bold;")
            .arg((local ? FILE_KIND_BIG_ICONS_DOWNLOADED : FILE_KIND_BIG_ICONS).value(kind))
            .arg(scaleByDpi(16));
    // The grid's stamp shows a document per cell at every repaint: a sheet
    // is parsed again only when it changes.
    if (ui->label_icon->styleSheet() != iconStyle)
        ui->label_icon->setStyleSheet(iconStyle);
    ui->label_icon->setText(isFile && file.num != 0 ? QString::number(file.num) : QString());
    ui->label_fileName->show();
    ui->lineEdit_fileName->setText(shownText(file.name));
    ui->lineEdit_fileName->hide();
    // The record has to be stored before showName, which reads the name from it.
    m_file = file;
    showName();
}

void WigFileIconShow::setRenaming(bool on)
{
    if (!on) {
        m_renameFrom.clear();
        ui->label_fileName->show();
        ui->lineEdit_fileName->hide();
        return;
    }
    ui->label_fileName->hide();
    ui->lineEdit_fileName->show();
    // The full text is kept before the editor loses its extension; the end of the edit compares
    // with it and falls back to it.
    m_renameFrom = ui->lineEdit_fileName->text();
    ui->lineEdit_fileName->setText(withoutLastExtension(m_renameFrom));
    ui->lineEdit_fileName->setFocus();
    ui->lineEdit_fileName->selectAll();
}

void WigFileIconShow::slotRename()
{
    setRenaming(true);
}

void WigFileIconShow::on_lineEdit_fileName_editingFinished()
{
    // The editor also reports its end when it loses the focus after being
    // hidden here; one rename must send one request.
    if (ui->lineEdit_fileName->isHidden())
        return;
    ui->label_fileName->show();
    ui->lineEdit_fileName->hide();
    const QString typed = ui->lineEdit_fileName->text();
    // The format taken off for editing is put back here. With the name "plan.docx" and the format
    // ".docx" the editor holds "plan"; typing "draft" gives "draft.docx", while leaving "plan"
    // gives the old name again and sends nothing.
    const QString newName = typed + m_file.format;
    // An emptied editor would leave the bare format as the name: no rename.
    if (typed.trimmed().isEmpty() || newName == m_renameFrom) {
        ui->lineEdit_fileName->setText(m_renameFrom);
        return;
    }
    // Saved before the record is overwritten, as the reply slot needs it to undo a refused rename.
    m_nameBeforeRename = m_renameFrom;
    m_file.name = newName;
    ui->lineEdit_fileName->setText(newName);
    showName();
    const DocumentSource source = DocumentSource::ofKind(m_kind);
    // A kind whose source has no table name falls back to the case document table.
    m_fileNet->modifyFileOrFolder(source.tableName.isEmpty() ? QStringLiteral("law_case_doc")
                                                             : source.tableName,
                                  newName, Global::instance()->userInfo().allUserId, m_file.lawCaseId,
                                  m_file.parentNodeId, m_file.id, source.fileModule);
}

void WigFileIconShow::slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result,
                                                  const QString &msg)
{
    // The new name was shown at once; a refused rename takes it back.
    if (!result && !m_nameBeforeRename.isEmpty()) {
        m_file.name = m_nameBeforeRename;
        ui->lineEdit_fileName->setText(m_nameBeforeRename);
        showName();
    }
    m_nameBeforeRename.clear();
    emit signalModifyFileOrFolderReply(reply, result, msg);
}

void WigFileIconShow::slotDelete()
{
    m_fileNet->deleteFile(QStringLiteral("law_case_doc"), Global::instance()->userInfo().allUserId,
                          m_file.lawCaseId, {m_file.id});
}

void WigFileIconShow::showName()
{
    // Only the label is shortened; m_file.name stays whole for the tip and the requests.
    elideLabelText(ui->label_fileName, m_file.name);
}

bool WigFileIconShow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_fileName) {
        switch (event->type()) {
        case QEvent::Enter:
            // The tip stays while the mouse moves over the name (an area in
            // the label's own coordinates) and goes when it leaves.
            QToolTip::showText(QCursor::pos(), shownText(m_file.name), ui->label_fileName,
                               ui->label_fileName->rect());
            break;
        case QEvent::Show:
            // The label's width may have changed since the name was last fitted, so it is fitted
            // again.
            showName();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // The wait runs down from 3000 ms. A second click after 800 ms finds 2200 left,
                // under 2500, and opens the editor; one after 200 ms finds 2800, counts as a
                // double click and starts the wait over. After 3 seconds the timer has stopped,
                // and a click counts as a first one again.
                if (m_slowClick->isActive() && m_slowClick->remainingTime() < kDoubleClickLeftMs)
                    setRenaming(true);
                else
                    m_slowClick->start(kSlowClickMs);
            }
            break;
        default:
            break;
        }
    } else if (watched == this) {
        switch (event->type()) {
        case QEvent::Enter:
            QToolTip::hideText();
            break;
        case QEvent::Show:
            showName();
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The menu object exists on every tile but has entries only when m_withMenu is set,
            // hence the test.
            if (m_withMenu && mouse->button() == Qt::RightButton) {
                m_menu->move(mouse->globalPos());
                m_menu->show();
            }
            break;
        }
        default:
            break;
        }
    }
    // The base filter returns false, so watched events still reach the label and the tile after
    // being looked at here.
    return QWidget::eventFilter(watched, event);
}
