#pragma once

#include "case/net/LawCaseEleDossierDefine.h"

#include <QWidget>

#include <memory>

class FileNetOption;
class LawCaseEleDossierOption;

namespace Ui {
class WigDossierItem;
}

// One filed file of the electronic dossier: its name, the two page-number
// switches (each change goes to the service at once) and a delete button
// whose question and request belong to the dialog. A double click downloads
// the file into the case's dossier folder and opens it.
class WigDossierItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDossierItem)

public:
    explicit WigDossierItem(QWidget *parent);
    ~WigDossierItem() override;

    void setFileInfo(const LawCaseEleDossierDefine::DossierFileInfo &info);
    void setCaseName(const QString &caseName) { m_caseName = caseName; }
    LawCaseEleDossierDefine::DossierFileInfo fileInfo() const { return m_file; }

signals:
    void sigDeleteDossierItem();
    // The user switched a flag: the record now holds it.
    void fileChanged(const LawCaseEleDossierDefine::DossierFileInfo &file);

public slots:
    void on_checkBox_bottomPage_stateChanged(int state);
    void on_checkBox_topPage_stateChanged(int state);
    void on_pushButton_dossierItem_delete_clicked();
    void slotDownloadFinished(QString fileName, QString userData);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void openFile();
    // The name ends in an ellipsis where the label is too narrow for it.
    void elideName();

    std::unique_ptr<Ui::WigDossierItem> ui;
    LawCaseEleDossierDefine::DossierFileInfo m_file;
    QString m_caseName;
    LawCaseEleDossierOption *m_option;
    FileNetOption *m_fileNet;
};
