#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class QComboBox;
class SelvardOption;
class WigContractTag;

namespace Ui {
class WigContractPutAway;
}

// The listing form of one contract sample: title, contract and industry
// classification, descriptions, tags and download price. A draft is saved
// or submitted for review; a contract under review is withdrawn, a listed
// one taken down. The commit button follows the contract's status.
class WigContractPutAway final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigContractPutAway)

public:
    explicit WigContractPutAway(QWidget *parent);
    ~WigContractPutAway() override;

    void loadContract(const QString &id);
    QString contractId() const { return contract.hetongInfoId; }
    // The status the form acts on: as read, then as last changed here.
    int contractStatus() const { return contract.status; }

signals:
    void signalFanhui();
    // A change the samples list must show.
    void signalUpdateContractList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotGetHetongClassify(bool result, const QVector<SelvardNet::ContractClassify> &list);
    void slotGetIndustryClassify(bool result, const QVector<SelvardNet::ContractClassify> &list);
    void slotContractInfo(bool result, const SelvardNet::ContractDetailInfo &info);
    void slotUpdateContractInfo(bool result);
    void on_comboBox_industryClassify_currentIndexChanged(int index);
    void on_comboBox_hetongClassify_currentIndexChanged(int index);
    void on_pushButton_commitCheck_clicked();
    void on_pushButton_Save_clicked();
    void slotTypeTag(const QString &tag);

private:
    bool checkTags() const;
    bool checkRequiredFields() const;
    SelvardNet::ContractDetailInfo collectForm() const;
    void fillForm(const SelvardNet::ContractDetailInfo &info);
    static QString findParentClassifyId(const QVector<SelvardNet::ContractClassify> &list,
                                        const QString &childId);
    // Fills the parent combo with the empty entry and the list's top level.
    static void fillParentCombo(QComboBox *parent, QComboBox *child,
                                const QVector<SelvardNet::ContractClassify> &list);
    // The empty entry, then the children of list entry index - 1.
    static void fillChildCombo(QComboBox *child, const QVector<SelvardNet::ContractClassify> &list,
                               int index);
    // Selects the parent of childId and childId under it, or the empty
    // entries when no listed classification holds it.
    static void selectClassify(QComboBox *parent, QComboBox *child,
                               const QVector<SelvardNet::ContractClassify> &list, const QString &childId);
    void showStatusButtons(int status);
    void send(int status);

    std::unique_ptr<Ui::WigContractPutAway> ui;
    SelvardOption *m_option;
    QVector<SelvardNet::ContractClassify> hetongClassifyList;
    QVector<SelvardNet::ContractClassify> industryClassifyList;
    SelvardNet::ContractDetailInfo contract;
    int lastAction = -1;
    WigContractTag *m_tagDialog;
};
