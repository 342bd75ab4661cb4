#pragma once

#include "service/net/PaidVideoDefine.h"

#include <QVector>
#include <QWidget>

class PaidVideoOption;
class WigMapLocation;
class WigVideoAdvisoryType;

namespace Ui {
class WigVideoMyCenter;
}

// The lawyer's own video-consultation profile: the online switch (sent on
// every click), the self-introduction, the office address with its map
// position, the types offered and the price per minute (sent together by
// "保存"). Every showing loads the profile again.
class WigVideoMyCenter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoMyCenter)

public:
    explicit WigVideoMyCenter(QWidget *parent = nullptr);
    ~WigVideoMyCenter() override;

    WigVideoAdvisoryType *typeChooser() const { return m_types; }
    WigMapLocation *mapPicker() const { return m_map; }

public slots:
    void on_pushButton_videoCenterSave_clicked();
    void OnVideoLawyerInfo(PaidVideoDefine::VideoLawyerInfo info);
    void on_pushButton_contractOfficeAddr_clicked();
    void OnPosition(double longitude, double latitude, QString address);
    void on_radioButton_videoOnline_clicked(bool checked);
    void OnUpdateVideoLawyerInfo(bool result, QString msg);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setPositionKnown(bool known);
    void sendFirstStatus();

    PaidVideoOption *m_option;
    // The switch's clicks not yet answered, oldest first; only the first is
    // on its way.
    PaidVideoOption *m_statusOption;
    QVector<int> m_statusQueue;
    WigMapLocation *m_map = nullptr;
    WigVideoAdvisoryType *m_types;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    Ui::WigVideoMyCenter *ui;
};
