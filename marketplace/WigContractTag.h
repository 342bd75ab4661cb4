#pragma once

#include "common/CommonDialog.h"

#include <memory>

namespace Ui {
class WigContractTag;
}

// Composes a contract's tag line from chips: "新增标签" adds a checked chip,
// a chip's close button removes it, "确定" hands the checked texts over,
// joined with ",". The chips stay between openings.
class WigContractTag final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContractTag)

public:
    explicit WigContractTag(QWidget *parent);
    ~WigContractTag() override;

signals:
    void signalTypeTag(QString tagName);

private slots:
    void on_pushButton_addArticleTag_clicked();
    void on_pushButton_ok_clicked();
    void slotDeleteTag();

private:
    // Puts a checked chip after the last cell in use, two a row.
    void addChip(const QString &text);

    std::unique_ptr<Ui::WigContractTag> ui;
};
