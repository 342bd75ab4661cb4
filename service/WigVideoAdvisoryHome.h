#pragma once

#include <QWidget>

// The paid video consultations' page; this build shows only its title.
class WigVideoAdvisoryHome final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoAdvisoryHome)

public:
    explicit WigVideoAdvisoryHome(QWidget *parent = nullptr);
};
