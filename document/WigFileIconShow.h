#pragma once

#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class FileNetOption;
class QMenu;
class QTimer;

namespace Ui {
class WigFileIconShow;
}

// One document or folder as a tile of the icon views: its file-kind icon
// (marked when a local copy exists, with the document's count in red), its
// name, and renaming in place by a slow second click on the name. Tiles made
// with their own menu also offer "&删除" and "&重命名" on a right click. The
// tile sends its own rename and delete requests and passes the answers on.
class WigFileIconShow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFileIconShow)

public:
    WigFileIconShow(int kind, QWidget *parent, bool withMenu);
    ~WigFileIconShow() override;

    void setFile(const Network::CaseFile &file);
    Network::CaseFile file() const { return m_file; }
    // true shows the editor with the name up to its last "."; false the label.
    void setRenaming(bool on);

    // A second click on the name renames when it comes while less than this
    // of the slow-click wait is left (that is, after half a second).
    static constexpr int kSlowClickMs = 3000;
    static constexpr int kDoubleClickLeftMs = 2500;

signals:
    void signalModifyFileOrFolderReply(Network::CaseFile reply, bool result, QString msg);
    void signalDeleteFileReply(QStringList ids, bool result);

public slots:
    void on_lineEdit_fileName_editingFinished();
    void slotDelete();
    void slotRename();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotModifyFileOrFolderReply(const Network::CaseFile &reply, bool result, const QString &msg);

private:
    void showName();

    std::unique_ptr<Ui::WigFileIconShow> ui;
    Network::CaseFile m_file;
    FileNetOption *m_fileNet;
    const int m_kind;
    QTimer *m_slowClick;
    QString m_renameFrom;
    // The name before the rename under way, shown again when it is refused.
    QString m_nameBeforeRename;
    QMenu *m_menu;
    const bool m_withMenu;
};
