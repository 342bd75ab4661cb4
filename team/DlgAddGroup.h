#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QVector>

#include <memory>

class DlgAddPerson;
class WidAddFile;

namespace Ui {
class DlgAddGroup;
}

// Collects a new chat group's or team's name, members (from the people
// picker) and files. It sends nothing itself: confirming hands the values to
// the host, which has the group list create the group. The host resets the
// dialog and sets its type before every showing.
class DlgAddGroup final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddGroup)

public:
    explicit DlgAddGroup(QWidget *parent);
    ~DlgAddGroup() override;

    void reset();
    // "organization" for a team, anything else for a chat group.
    void setGroupType(const QString &type);
    QString groupType() const { return m_groupType; }
    DlgAddPerson *personPicker() const { return m_picker; }
    WidAddFile *fileList() const { return m_files; }

signals:
    void signalAddGroupFromWidget(QString groupName, QString type, QStringList groupTeamer,
                                  QStringList files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_addTeamer_clicked();
    void slotAddPerson(QVector<Network::LawyerInfo> person);
    void on_pushButton_ok_clicked();
    void on_pushButton_addFile_clicked();

private:
    std::unique_ptr<Ui::DlgAddGroup> ui;
    DlgAddPerson *m_picker;
    WidAddFile *m_files;
    QVector<Network::LawyerInfo> m_persons;
    QStringList m_memberIds;
    QString m_groupType = QStringLiteral("team");
};
