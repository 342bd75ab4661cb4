#pragma once

#include "marketplace/net/SelvardOrderNet.h"

#include <QWidget>

class WigCommonFileList;

namespace Ui {
class wigCommitHistoryItem;
}

// One earlier submission: its status (with the client's opinion) as a title
// that folds the submitted files away and back.
class wigCommitHistoryItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(wigCommitHistoryItem)

public:
    explicit wigCommitHistoryItem(QWidget *parent);
    ~wigCommitHistoryItem() override;

    void setResultInfo(const SelvardOrderNet::ResultAreaInfo &info);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitHeight();

    Ui::wigCommitHistoryItem *ui;
    WigCommonFileList *m_fileList;
    bool m_unfolded = true;
};
