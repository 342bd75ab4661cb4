#pragma once

#include "marketplace/RecordRowsModel.h"
#include "network/net/NetworkDefine.h"

// The document samples of a stage link: name, size and update time as the
// service gives them.
class FlowTemplateFileModel final : public RecordRowsModel<Network::AllFileModel>
{
    Q_DISABLE_COPY(FlowTemplateFileModel)

public:
    explicit FlowTemplateFileModel(QObject *parent);

    using RecordRowsModel::data;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    QVariant text(const Network::AllFileModel &file, int column) const override;
    int columnAlignment(int column) const override;
};
