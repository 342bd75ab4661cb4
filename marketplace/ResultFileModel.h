#pragma once

#include "marketplace/RecordRowsModel.h"
#include "network/net/NetworkDefine.h"

#include <QStringList>

// The rows of an order's file table: files picked on this computer and
// waiting to be submitted (local mode, with a fourth column for their
// delete button), or files stored by the service.
class ResultFileModel final : public RecordRowsModel<Network::CaseFile>
{
    Q_DISABLE_COPY(ResultFileModel)

public:
    explicit ResultFileModel(QObject *parent);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

    void setFiles(const QVector<Network::CaseFile> &files, bool local);
    bool isLocalMode() const { return m_localMode; }
    // The local paths of the rows while they are picked files; empty otherwise.
    QStringList localFilePaths() const;

protected:
    QVariant text(const Network::CaseFile &file, int column) const override;
    int columnAlignment(int column) const override;
    QVariant otherData(const Network::CaseFile &file, int column, int role) const override;

private:
    bool m_localMode = false;
};
