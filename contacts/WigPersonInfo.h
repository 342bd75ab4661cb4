#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// One person of the people picker: a chosen card with a close button (card
// mode, the state after construction) or a checkable list row (row mode).
// The picker's lists and its chosen column draw their rows with one hidden
// widget of this form (showLawyerInfo, showChecked) and put a live one under
// the mouse, so a style rule on this form reaches drawn and live rows alike.
class WigPersonInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPersonInfo)

public:
    explicit WigPersonInfo(QWidget *parent);
    ~WigPersonInfo() override;

    // For lists drawn from persons: a row widget in row mode whose tick
    // changes reach the receiver's slot, and a row that shows a person ticked
    // when chosen.
    template <typename Receiver>
    static WigPersonInfo *makeRow(QWidget *parent, Receiver *receiver,
                                  void (Receiver::*slot)(bool, Network::LawyerInfo));
    static void showRow(QWidget *row, const Network::LawyerInfo &person, bool chosen);

    void setLawyerInfo(const Network::LawyerInfo &info);
    // Shows the person with the picture the cache holds; fetches nothing.
    void showLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }
    void setDeleteMode(bool deleteMode);
    void setCloseButtonVisible(bool visible);
    bool isCloseButtonVisible() const;
    void setChecked(bool checked);
    // Sets the tick without signalCheckState: a row that shows a state kept
    // elsewhere (whether its person is chosen).
    void showChecked(bool checked);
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
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTexts(const Network::LawyerInfo &info);
    // The name and the office, each elided to the room the row leaves it.
    void showNameAndOffice();

    QCheckBox *m_checkBox = nullptr;
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_office = nullptr;
    QPushButton *m_close = nullptr;
    Network::LawyerInfo m_info;
};

template <typename Receiver>
WigPersonInfo *WigPersonInfo::makeRow(QWidget *parent, Receiver *receiver,
                                      void (Receiver::*slot)(bool, Network::LawyerInfo))
{
    auto *row = new WigPersonInfo(parent);
    row->setDeleteMode(false);
    connect(row, &WigPersonInfo::signalCheckState, receiver, slot);
    return row;
}
