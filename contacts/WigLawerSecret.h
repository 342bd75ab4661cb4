#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class QLabel;

// A plain chip naming one person in member and permission lists: the avatar
// above the name (vertical) or beside it (horizontal).
class WigLawerSecret final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawerSecret)

public:
    WigLawerSecret(QWidget *parent, bool vertical);
    ~WigLawerSecret() override;

    void setLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }

public slots:
    void setHeadPixmap(QString path);

private:
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    Network::LawyerInfo m_info;
};
