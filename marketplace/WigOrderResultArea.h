#pragma once

#include "marketplace/net/SelvardOrderNet.h"

#include <QString>
#include <QVector>
#include <QWidget>

class SelvardOrderOption;
class WigCommitHistory;
class WigCommonFileList;

namespace Ui {
class WigOrderResultArea;
}

// The result of a contract order: the lawyer picks the finished documents,
// submits them for the client's acceptance, may revoke a submission still
// waiting, sees the client's verdict and looks through earlier submissions.
// The page shown follows the service's status of the latest result: -1 being
// edited, 0 submitted, 1 accepted, 2 rejected.
class WigOrderResultArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigOrderResultArea)

public:
    explicit WigOrderResultArea(QWidget *parent);
    ~WigOrderResultArea() override;

    // Starts over for the case: clears the files and asks for its result.
    void setLawCaseId(const QString &lawCaseId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_pushButton_uploadFile_clicked();
    void on_pushButton_commitCheck_clicked();
    void on_pushButton_revocation_clicked();
    void on_pushButton_reUpload_clicked();
    void on_pushButton_commitHistory_clicked();
    void slotGetLawCaseServiceResultInfo(bool result, const SelvardOrderNet::ResultAreaInfo &info);
    void slotUpdateInfo(bool result);
    void slotUploadServiceResultFile(bool result);
    void slotGetLawCaseServiceResultList(bool result,
                                         const QVector<SelvardOrderNet::ResultAreaInfo> &results);
    void slotFanhui();

private:
    void showProgress();

    Ui::WigOrderResultArea *ui;
    SelvardOrderOption *m_option;
    WigCommonFileList *m_fileList;
    WigCommitHistory *m_history;
    QString m_lawCaseId;
    QString m_resultId;
};
