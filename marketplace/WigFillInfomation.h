#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class DlgPictureEdit;
class SelvardOption;
class WigLawyerAdvisoryType;
class WigMapLocation;
class WigSelfIntroductionTemplate;

namespace Ui {
class WigFillInfomation;
}

// The lawyer's public marketplace profile: head, image photo, introduction
// (with the service's samples), style photos, office address picked on the
// map and areas of expertise. A step of the join wizard, or the tab
// "基本信息" of the home-page settings with its own save button
// (standalone). Every show reloads the profile.
class WigFillInfomation final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFillInfomation)

public:
    // What the picture editor's next result is for.
    enum PickMode
    {
        PickImagePhoto = 0,
        PickStylePhoto = 1
    };

    WigFillInfomation(QWidget *parent, bool standalone);
    ~WigFillInfomation() override;

    // Checks the form and sends it; a check that fails shows why.
    void validateAndSave(bool fromWizard);
    void addStylePhoto(const SelvardNet::FileInfo &info);
    // Hands a picked picture to the editor, whose result goes to mode.
    void editPhoto(PickMode mode, const QString &path);

    WigLawyerAdvisoryType *advisoryTypes() const { return m_advisoryTypes; }
    WigSelfIntroductionTemplate *templateDialog() const { return m_templates; }
    WigMapLocation *mapPicker() const { return m_map; }
    DlgPictureEdit *pictureEditor() const { return m_pictureEditor; }
    // Style photos of the service removed since the last load; the next save
    // asks the service to delete them.
    QStringList delFileIds() const { return m_delFileIds; }
    // Where the last image-photo download went.
    QString imagePhotoPath() const { return m_imagePhotoPath; }
    PickMode pickMode() const { return m_pickMode; }
    // The number of the last local style-photo file.
    int stylePhotoCounter() const { return m_stylePhotoCounter; }

signals:
    void siganlUpdateFillInfoSuccess(bool flag);

public slots:
    void setHeadPixmap(QString path);
    void slotxxzPixmap(QString path);
    void updateHeader();
    void slotClosefcz();
    void slotLawyerInfo(bool result, const SelvardNet::HetongLawyerInfo &info);
    void slotContentTemplet(bool result, const QVector<SelvardNet::InfoTemplateInfo> &templates);
    void on_pushButton_xxzUpload_clicked();
    void on_pushButton_uploadfcz_clicked();
    void on_pushButton_save_clicked();
    void on_pushButton_contractOfficeAddr_clicked();
    void slotPosition(double longitude, double latitude, QString address);
    void slotPicEditOk(QPixmap pix);
    void slotUpdateLawyerInfo(bool result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickPhoto(PickMode mode);
    void showImagePhoto(const QString &path);
    void clearStylePhotos();

    std::unique_ptr<Ui::WigFillInfomation> ui;
    SelvardOption *m_option;
    WigLawyerAdvisoryType *m_advisoryTypes;
    WigSelfIntroductionTemplate *m_templates;
    WigMapLocation *m_map;
    DlgPictureEdit *m_pictureEditor;
    QString m_imagePhotoPath;
    QStringList m_delFileIds;
    double m_longitude = 0;
    double m_latitude = 0;
    bool m_fromWizard = false;
    PickMode m_pickMode = PickImagePhoto;
    int m_stylePhotoCounter = 0;
    // The profile has an image photo, or one was picked here.
    bool m_hasImagePhoto = false;
};
