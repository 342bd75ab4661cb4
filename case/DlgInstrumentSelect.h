#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QVector>

#include <memory>

class CaseDocTreeLoader;
class QStandardItemModel;

namespace Ui {
class DlgInstrumentSelect;
}

// "选择文书": the stored documents of one case as a tree with tick boxes,
// loaded folder by folder. Ticking an entry ticks everything below it;
// "确定" hands over every ticked entry, each before its children. Created
// once by its owner; every setInfo reloads the tree.
class DlgInstrumentSelect final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgInstrumentSelect)

public:
    explicit DlgInstrumentSelect(QWidget *parent);
    ~DlgInstrumentSelect() override;

    void setInfo(const QString &caseName, const QString &lawCaseId);

signals:
    void sigSelectFiles(QVector<Network::CaseFile> caseFiles);

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::DlgInstrumentSelect> ui;
    QStandardItemModel *m_model;
    CaseDocTreeLoader *m_tree;
};
