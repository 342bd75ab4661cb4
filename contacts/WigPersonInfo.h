#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// One person of the people picker: a chosen card with a close button (card
// mode, the state after construction) or a checkable list row (row mode).
class WigPersonInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPersonInfo)

public:
    explicit WigPersonInfo(QWidget *parent);
    ~WigPersonInfo() override;

    void setLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }
    void setDeleteMode(bool deleteMode);
    void setCloseButtonVisible(bool visible);
    bool isCloseButtonVisible() const;
    void setChecked(bool checked);
    bool isChecked() const;

signals:
    void signalCloseWidget();
    void signalCheckState(bool bCheck, Network::LawyerInfo info);

public slots:
    void setHeadPixmap(QString path);

private slots:
    void on_pushButton_Personclose_clicked();
    void on_checkBox_stateChanged(int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_office = nullptr;
    QPushButton *m_close = nullptr;
    Network::LawyerInfo m_info;
};
