#pragma once

#include "marketplace/FileRowsModel.h"
#include "network/net/NetworkDefine.h"

// The document samples of a stage link: name, size and update time as the
// service gives them.
class FlowTemplateFileModel final : public FileRowsModel<Network::AllFileModel>
{
    Q_DISABLE_COPY(FlowTemplateFileModel)

public:
    explicit FlowTemplateFileModel(QObject *parent);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

protected:
    int columnAlignment(int column) const override;
};
