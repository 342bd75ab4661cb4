#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class QCheckBox;
class QLabel;

// One candidate of the @-person pop-up: check box, small avatar and name.
// A click anywhere on the row toggles it.
class WigAtPerson final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAtPerson)

public:
    explicit WigAtPerson(QWidget *parent);
    ~WigAtPerson() override;

    void setLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }
    bool isChecked() const;
    // Sets the box without emitting signalPerson.
    void setChecked(bool checked);

signals:
    void signalPerson(bool bChecked);

public slots:
    void setHeadPixmap(QString path);

private slots:
    void on_checkBox_clicked(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    Network::LawyerInfo m_info;
};
