#pragma once

#include "marketplace/RecordRowsModel.h"
#include "network/net/NetworkDefine.h"

// The process files of a stage link: name, upload time, uploader and, while
// the stage link is open, a column for the delete button.
class FlowFileModel final : public RecordRowsModel<Network::AllFileModel>
{
    Q_DISABLE_COPY(FlowFileModel)

public:
    explicit FlowFileModel(QObject *parent);

    using RecordRowsModel::data;
    void setFiles(const QVector<Network::AllFileModel> &files) { setRows(files); }
    // A copy of the row's file; an empty record outside the rows.
    Network::AllFileModel fileAt(int row) const { return rowAt(row); }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

    void setDeleteColumnVisible(bool visible);

protected:
    QVariant text(const Network::AllFileModel &file, int column) const override;
    int columnAlignment(int column) const override;

private:
    bool m_deleteColumn = true;
};
