#pragma once

#include "common/CommonDialog.h"
#include "common/RequestGeneration.h"
#include "network/net/NetworkDefine.h"

#include <QVector>

#include <memory>

class SelvardOrderOption;
class WigCommonFileList;

namespace Ui {
class DlgClientFile;
}

// "用户发出的文件": the files the client sent for an order's case; a double
// click downloads one into the contract folder and opens it.
class DlgClientFile final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgClientFile)

public:
    explicit DlgClientFile(QWidget *parent);
    ~DlgClientFile() override;

    // Empties the list and asks for the case's files; the caller shows the dialog.
    void loadFiles(const QString &lawCaseId);

private slots:
    void slotGetReceiveFileList(bool result, const QVector<Network::CaseFile> &files);

private:
    std::unique_ptr<Ui::DlgClientFile> ui;
    SelvardOrderOption *m_option;
    WigCommonFileList *m_fileList;
    // An answer about an earlier order never fills the list.
    RequestGeneration m_generation;
};
