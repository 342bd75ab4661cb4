#pragma once

#include "marketplace/FileRowsModel.h"
#include "network/net/NetworkDefine.h"

// The process files of a stage link: name, upload time, uploader and, while
// the stage link is open, a column for the delete button.
class FlowFileModel final : public FileRowsModel<Network::AllFileModel>
{
    Q_DISABLE_COPY(FlowFileModel)

public:
    explicit FlowFileModel(QObject *parent);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setDeleteColumnVisible(bool visible);

protected:
    int columnAlignment(int column) const override;

private:
    bool m_deleteColumn = true;
};
