#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QRadioButton;

namespace Ui {
class WigSelectArticleType;
}

// One main article type as a radio button with its child types as check
// boxes, three to a row, for choosing the types of an article. The radio
// button stands alone and can be unchecked again; the editor keeps at most
// one main type checked across its choosers.
class WigSelectArticleType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelectArticleType)

public:
    explicit WigSelectArticleType(QWidget *parent);
    ~WigSelectArticleType() override;

    // Checks the main type and the child types whose ids are in checkedIds.
    void setTypeInfo(const LegalDatabaseNet::LegalDatabaseTypeInfo &info, const QStringList &checkedIds);
    // The checked child types in grid order, then the main type when checked.
    QStringList checkedTypeIds() const;
    QRadioButton *mainTypeButton() const;

signals:
    void SigChecked();

public slots:
    void on_radioButton_mainType_clicked();

private:
    std::unique_ptr<Ui::WigSelectArticleType> ui;
    LegalDatabaseNet::LegalDatabaseTypeInfo m_info;
};
