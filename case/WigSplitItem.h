#pragma once

#include "case/SplitStruct.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigSplitItem;
}

// One page range of the PDF split dialog: output name, first and last page,
// delete and preview. Finishing an edit checks the range against the PDF's
// page count and hands a good one to the dialog, which stores it; the page
// fields stay red ("error") from a refused range until the dialog accepts
// one. While a page field has focus it takes only positive whole numbers.
class WigSplitItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSplitItem)

public:
    explicit WigSplitItem(QWidget *parent);
    ~WigSplitItem() override;

    void setSplit(const SplitStruct &split);
    SplitStruct split() const { return m_split; }
    void setFileName(const QString &fileName);
    QString getFileName() const { return m_split.fileName; }
    void setMaxPage(int maxPage) { m_maxPage = maxPage; }
    void setPageError(bool error);

signals:
    void sigSplitPreview(int startPage, int endPage);
    void sigDeleteSplit();
    void sigUpdateSplitData(SplitStruct info);

private slots:
    void on_pushButton_split_preview_clicked();
    void on_pushButton_delete_split_clicked();
    void on_lineEdit_splitPdfFileName_editingFinished();
    void on_lineEdit_splitPdfStartPage_editingFinished();
    void on_lineEdit_splitPdfEndPage_editingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitEdits();

    std::unique_ptr<Ui::WigSplitItem> ui;
    SplitStruct m_split;
    int m_maxPage = 0;
};
