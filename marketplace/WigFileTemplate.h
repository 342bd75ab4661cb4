#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QModelIndex>
#include <QVector>

#include <memory>

class FileNetOption;
class FlowTemplateFileModel;
class SelvardOrderOption;

namespace Ui {
class WigFileTemplate;
}

// "文档范例": the document samples the platform offers for one stage link;
// a double click downloads a sample into the contract folder and opens it.
class WigFileTemplate final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFileTemplate)

public:
    explicit WigFileTemplate(QWidget *parent);
    ~WigFileTemplate() override;

    // Asks for the stage link's samples; the caller shows the dialog.
    void loadTemplateFiles(const QString &stageLinkId);

private slots:
    void slotGetTemplateFileList(bool result, const QVector<Network::AllFileModel> &files);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slotDownloadFinished(const QString &fileName);

private:
    std::unique_ptr<Ui::WigFileTemplate> ui;
    FileNetOption *m_files;
    SelvardOrderOption *m_option;
    FlowTemplateFileModel *m_model;
};
