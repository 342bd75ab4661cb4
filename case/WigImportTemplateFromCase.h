#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class LawCaseOption;
class ListPager;
class QStandardItemModel;
class wigImportWidget;
namespace Ui {
class WigImportTemplateFromCase;
}

// Takes over another case's flow: the user's cases, filtered by type and
// keyword and paged from the service; a clicked case's flow is shown as a
// template on the second page.
class WigImportTemplateFromCase final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigImportTemplateFromCase)

public:
    static constexpr int PageSize = 20;

    explicit WigImportTemplateFromCase(QWidget *parent);
    ~WigImportTemplateFromCase() override;

    // Restarts the list from the first page with the current type and keyword.
    void reloadFirstPage();
    QStandardItemModel *model() const { return m_model; }
    wigImportWidget *preview() const { return m_preview; }

signals:
    void signalReturn();
    void signalAplyTemplate(LawCaseNet::TempletInfoDetail stuTemplate, QString caseId, bool bSave);

public slots:
    void slotShowFirstPage();
    void on_pushButton_return_clicked();
    void on_pushButton_sarch_clicked();
    void on_comboBox_caseType_currentIndexChanged(int index);
    void on_lineEdit_textChanged(const QString &text);
    void slotGetCausenature(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotGetLawCaseList(LawCaseNet::LawCaseReply reply);
    void slotGetLawCaseFlowStage(QVector<LawCaseNet::Stage> reply);
    void on_listView_clicked(const QModelIndex &index);
    void slotAplyTemplate(LawCaseNet::TempletInfoDetail stuTemplate, bool bSave);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigImportTemplateFromCase> ui;
    LawCaseOption *m_option;
    ListPager *m_pager;
    QStandardItemModel *m_model;
    wigImportWidget *m_preview;
    QString m_keyword;
    bool m_typesLoaded = false;
};
