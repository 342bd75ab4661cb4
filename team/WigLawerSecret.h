#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class QLabel;

// A small chip naming one lawyer: the avatar above the name.
class WigLawerSecret final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawerSecret)

public:
    explicit WigLawerSecret(QWidget *parent);
    ~WigLawerSecret() override;

    void setLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }
    QString nameText() const;

private:
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    Network::LawyerInfo m_info;
};
