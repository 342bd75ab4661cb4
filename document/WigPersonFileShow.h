#pragma once

#include "case/net/LawCaseDocNet.h"
#include "network/net/NetworkDefine.h"

#include <QModelIndexList>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class TableWidget;

namespace Ui {
class WigPersonFileShow;
}

// One uploader's documents in the browser's grouped view: a header with the
// person's head image, name and a fold arrow over a tile grid whose columns
// follow the block's width. A file dropped on the grid is handed on for
// upload.
class WigPersonFileShow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPersonFileShow)

public:
    WigPersonFileShow(int kind, QWidget *parent);
    ~WigPersonFileShow() override;

    void setPersonFiles(const LawCaseNet::LawCaseDocListByUserReply &group);
    void setPerson(const QString &userId, const QString &name, const QString &headUrl);
    void setFiles(const QVector<Network::CaseFile> &files);
    void addFile(const Network::CaseFile &file, bool startRename);
    void removeFiles(const QStringList &ids);
    void updateFile(const Network::CaseFile &file);
    void clearFiles();
    bool isCurrentUser() const;
    // Whether the browser last made this block the one showing a selection.
    bool isCurrent() const { return m_current; }
    void startRename(bool on);
    void setCurrent(bool current);

    QVector<Network::CaseFile> files() const { return m_files; }
    TableWidget *grid() const { return m_grid; }

signals:
    void signalUpLoadFile(QString fileName);
    void signalClickedFile(QVector<Network::CaseFile> files);
    void signalCellDouble(Network::CaseFile file);
    // A tile's rename answer, passed on unchanged.
    void signalModifyFileOrFolderReply(Network::CaseFile reply, bool result, QString msg);

public slots:
    void setHeadPixmap(const QString &path);
    void slotClickedIndex(const QModelIndexList &indexs);
    void slotTableWidgetCellDoubleClicked(int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateHeight();

    std::unique_ptr<Ui::WigPersonFileShow> ui;
    TableWidget *m_grid;
    QVector<Network::CaseFile> m_files;
    QString m_userId;
    // The uploader's name as the service gave it; the label may shorten it.
    QString m_name;
    bool m_expanded = true;
    bool m_current = false;
    const int m_avatarSize;
};
