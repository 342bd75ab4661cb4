#pragma once

#include <QWidget>

namespace Ui {
class WigShowRegisterLawyer;
}

// One card of the login window's carousel: a registered lawyer's head
// picture, name and law office.
class WigShowRegisterLawyer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigShowRegisterLawyer)

public:
    explicit WigShowRegisterLawyer(QWidget *parent = nullptr);
    ~WigShowRegisterLawyer() override;

    // Shows the lawyer; the head picture comes from the head-image cache, or
    // is fetched into it first.
    void setLawyerInfo(QString officeName, QString name, QString allUserId, QString headUrl);

public slots:
    void setHeadPixmap(QString path);

private:
    Ui::WigShowRegisterLawyer *ui;
    QString m_headPath; // the cached picture of the lawyer on display
};
