#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNetDefine.h"

#include <QPixmap>
#include <QString>

#include <memory>

class DlgPictureEdit;
class UserNetOption;

namespace Ui {
class DlgModifyHeaderForm;
}

// The user's head picture: the current one, a new one chosen, zoomed and
// cropped in the picture editor, and "确定" uploading it. A changed head is
// stored in the user record and announced through Global::signalModifyHead.
class DlgModifyHeader final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgModifyHeader)

public:
    explicit DlgModifyHeader(QWidget *parent);
    ~DlgModifyHeader() override;

    // Shows the head cached under name, or fetched from url when not cached.
    void loadHeadImage(const QString &url, const QString &name);
    DlgPictureEdit *pictureEditor() const { return m_editor; }

public slots:
    void on_pushButton_chooseHead_clicked();
    void on_pushButton_headOk_clicked();
    void slotPicEditOk(QPixmap pixmap);
    void slotModifyUserHead(UserNet::modifyHead reply);

private:
    void showHead(const QPixmap &pixmap);

    std::unique_ptr<Ui::DlgModifyHeaderForm> ui;
    UserNetOption *m_option;
    DlgPictureEdit *m_editor;
    QPixmap m_picked;
};
