#pragma once

#include "marketplace/net/ProfessionalNet.h"

#include <QWidget>

namespace Ui {
class WigProfessionalItem;
}

// One card of the lawyer's professional services: the service type, title,
// description, price per time and how often it was delivered. A click opens
// the service, the delete button removes it.
class WigProfessionalItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigProfessionalItem)

public:
    explicit WigProfessionalItem(QWidget *parent);
    ~WigProfessionalItem() override;

    void setSubject(const ProfessionalNet::LawyerSubject &subject);
    QString subjectId() const { return m_subject.id; }

signals:
    void signalDeleteLawyerSubject(QString id);
    void signalEditLawyerSubject(QString id);

private slots:
    void on_pushButton_delete_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::WigProfessionalItem *ui;
    ProfessionalNet::LawyerSubject m_subject;
};
