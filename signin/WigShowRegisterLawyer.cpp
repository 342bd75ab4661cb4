#include "signin/WigShowRegisterLawyer.h"
#include "ui_WigShowRegisterLawyer.h"

#include "common/Constants.h"
#include "common/FormScale.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "network/net/ImageThread.h"

#include <QFileInfo>

WigShowRegisterLawyer::WigShowRegisterLawyer(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigShowRegisterLawyer)
{
    ui->setupUi(this);
    scaleFormByDpi(this);
    setFixedHeight(scaleByDpi(86));
}

WigShowRegisterLawyer::~WigShowRegisterLawyer()
{
    delete ui;
}

void WigShowRegisterLawyer::setLawyerInfo(QString officeName, QString name, QString allUserId,
                                          QString headUrl)
{
    ui->label_lsLawOffice->setText(officeName);
    ui->label_lsName->setText(name);

    // The identifier comes from the service: it may only name a file inside
    // the cache folder.
    const QString path = SafePath::joinInside(cacheDir(DIR_HEAD_IMAGE), allUserId + QStringLiteral(".png"));
    m_headPath = path;
    if (path.isEmpty() || headUrl.isEmpty() || QFileInfo::exists(path)) {
        setHeadPixmap(path);
        return;
    }
    // Until the picture arrives the card must not show the previous lawyer's.
    setHeadPixmap(QString());
    auto *thread = new ImageThread(headUrl, path);
    // The card may show another lawyer by the time a slow fetch ends.
    connect(thread, &ImageThread::signalIamgeFinish, this, [this](const QString &fetched) {
        if (fetched == m_headPath)
            setHeadPixmap(fetched);
    });
    thread->start();
}

void WigShowRegisterLawyer::setHeadPixmap(QString path)
{
    ui->label_LsHead->setPixmap(loadAvatarPixmap(path, ui->label_LsHead->size(), 8));
}
