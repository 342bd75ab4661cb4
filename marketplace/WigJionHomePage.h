#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The join wizard of a lawyer who has not joined the marketplace.
class WigJionHomePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigJionHomePage)

public:
    explicit WigJionHomePage(QWidget *parent);

    // 0 not applied, 2 under review, 3 rejected (option: the opinion), 4 withdrawn.
    void setLawyerStatus(int status, const QString &option);
    int lawyerStatus() const { return m_status; }
    QString option() const { return m_option; }

private:
    QLabel *m_detail;
    int m_status = 0;
    QString m_option;
};
