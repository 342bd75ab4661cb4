#pragma once

#include "common/CommonDialog.h"
#include "document/net/LegalDatabaseNet.h"

#include <QVector>

#include <memory>

class DlgPictureEdit;
class FileNetOption;
class LegalDatabaseOption;
class QImage;
class QPixmap;
class VideoProbe;
class WidAddFile;

namespace Ui {
class DlgAddArticle;
}

// Adds or edits one entry of a legal database: an article (title, synopsis,
// text, cover, attachments) or a video (the same with a video file instead
// of the text), filed under the database's article types. Everything goes
// to the service in one multipart request. The owner keeps one editor and
// fills it with setMode, setContent and setLegalDatabaseId before each show.
class DlgAddArticle final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddArticle)

public:
    explicit DlgAddArticle(QWidget *parent);
    ~DlgAddArticle() override;

    void setMode(bool add, bool article);
    void setContent(const LegalDatabaseNet::LegalDatabaseContentInfo &info);
    void setLegalDatabaseId(const QString &id);

    // The local files a save would send: the cropped cover and the picked
    // video (empty when none), and the picked video's first-frame picture.
    QString coverPath() const { return m_coverPath; }
    QString videoPath() const { return m_videoPath; }
    QString previewPath() const { return m_previewPath; }

signals:
    void SigRefreshArticleList();

private slots:
    void OnGetLegalDatabaseTypeList(bool res, QVector<LegalDatabaseNet::LegalDatabaseTypeInfo> infos);
    void OnUpdateLegalDatabaseContent(bool res);
    void on_pushButton_articleAdd_ok_clicked();
    void OnPicEditOk(QPixmap pix);
    void on_pushButton_articleAddCover_clicked();
    void OnIamgeFinish(QString path);
    void on_pushButton_legalDbVideo_add_clicked();
    void OnDownloadFinished(QString fileName, QString userData);
    void OnCoverImage(QImage img);
    void on_pushButton_articleAddFile_clicked();
    void OnRadioButtonChecked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setCoverStyle(const QString &path);
    void setSaving(bool saving);

    Ui::DlgAddArticle *ui;
    DlgPictureEdit *m_picEdit;
    LegalDatabaseOption *m_option;
    FileNetOption *m_fileOption;
    // Made on the first video picked.
    std::unique_ptr<VideoProbe> m_probe;
    WidAddFile *m_files;
    QString m_legalDatabaseId;
    LegalDatabaseNet::LegalDatabaseContentInfo m_info;
    bool m_add = true;
    bool m_article = true;
    QString m_coverPath;
    QString m_videoPath;
    QString m_previewPath;
    // The file the stored cover of the entry shown is fetched into; a fetch
    // for an entry shown earlier must not change this one's cover.
    QString m_storedCoverPath;
    bool m_downloading = false;
    int m_type = 1;
};
