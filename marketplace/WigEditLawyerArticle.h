#pragma once

#include "common/CommonDialog.h"
#include "marketplace/net/LawyerArticleNet.h"

#include <QString>

#include <memory>

class DlgPictureEdit;
class LawyerArticleOption;
class QPixmap;
class WigLawyerArticleTag;

namespace Ui {
class WigEditLawyerArticle;
}

// The dialog in which the lawyer writes an article, edits a draft, or looks
// at a published or waiting article and takes it back to the drafts. Saving
// and submitting keep the dialog open until the service answered, so that a
// refused article is not lost.
class WigEditLawyerArticle final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditLawyerArticle)

public:
    enum Mode
    {
        ModeAdd = 0,
        ModeEdit = 1,
        ModeView = 2
    };

    explicit WigEditLawyerArticle(QWidget *parent = nullptr);
    ~WigEditLawyerArticle() override;

    // Add mode clears the form first; every mode shows the dialog.
    void setMode(int mode);
    // Clears the form and asks for the article; its state picks the mode.
    void showArticle(const QString &id);
    void clearForm();

signals:
    void signalUpdateArticle();

private slots:
    void on_pushButton_addSurface_clicked();
    void on_pushButton_commit_clicked();
    void on_pushButton_save_clicked();
    void slotGetLawyerArticleInfo(bool resutl, const LawyerArticleNet::LawyerArticle &article);
    void slotTypeTag(const QString &typeId, const QString &typeName, const QString &tagName);
    void slotUpdateLawyerArticleStatus(bool result);
    void slotEditLawyerArticle(bool result, const LawyerArticleNet::LawyerArticle &article);
    void on_pushButton_recall_clicked();
    void slotPicEditOk(const QPixmap &pix);
    void slotIamgeFinish(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditable(bool editable);
    void showCoverState();
    void sendArticle(int status);
    void setWaiting(bool waiting);
    void showCover(const QString &path);

    std::unique_ptr<Ui::WigEditLawyerArticle> ui;
    LawyerArticleOption *m_option;
    WigLawyerArticleTag *m_tagPicker;
    LawyerArticleNet::LawyerArticle m_article;
    DlgPictureEdit *m_picEdit;
    QString m_coverPath;
    // The article asked for; "" while none is (a late answer is dropped).
    QString m_requestedId;
    // Counts the covers shown, so that a download started for an earlier
    // article or overtaken by a crop is dropped.
    int m_coverGeneration = 0;
};
