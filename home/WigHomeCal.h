#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WigHomeCal;
}

class QButtonGroup;

// The calculator page of the home stack: tabs for the litigation-fee,
// lawyer-fee and interest calculators beside the one shown.
class WigHomeCal final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHomeCal)

public:
    explicit WigHomeCal(QWidget *parent);
    ~WigHomeCal() override;

signals:
    void signalGoHome();

public slots:
    // 0 litigation fee, 1 lawyer fee, 2 interest.
    void slotBtnClicked(int index);

private slots:
    void on_pushButton_fanhui_clicked();

private:
    std::unique_ptr<Ui::WigHomeCal> ui;
    QButtonGroup *m_tabs;
};
