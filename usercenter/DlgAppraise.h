#pragma once

#include <QDialog>

#include <memory>

class WigAdviserStarClass;

namespace Ui {
class DlgAppraise;
}

// Rating how a processed opinion was handled: the handler, up to five stars
// and a text, handed to the card that opened it.
class DlgAppraise final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAppraise)

public:
    explicit DlgAppraise(QWidget *parent);
    ~DlgAppraise() override;

    // Prepares a new rating: no stars, no text, the handler's name and
    // picture (kept from before when headUrl is empty).
    void setWorkPersonnel(const QString &headUrl, const QString &workPersonnelId, const QString &name);

signals:
    void signalSendApprise(int score, QString content);

public slots:
    void setHeadPixmap(QString path);

private slots:
    void on_pushButton_sendAppraise_clicked();
    void on_pushButton_AppraiseClose_clicked();

private:
    std::unique_ptr<Ui::DlgAppraise> ui;
    WigAdviserStarClass *m_stars = nullptr;
};
