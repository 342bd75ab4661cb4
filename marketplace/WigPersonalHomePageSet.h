#pragma once

#include <QWidget>

#include <memory>

class SelvardOption;
class WigFillInfomation;

namespace Ui {
class WigPersonalHomePageSet;
}

// The settings of the lawyer's personal home page, slid over the shell: its
// tabs: "基本信息" (the profile form with its own save button), "顾问单位" and
// "成功案列" (the advisory units and success cases the home page lists).
class WigPersonalHomePageSet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPersonalHomePageSet)

public:
    explicit WigPersonalHomePageSet(QWidget *parent);
    ~WigPersonalHomePageSet() override;

    WigFillInfomation *profileForm() const { return m_profile; }

signals:
    void signalFanhui();

private slots:
    // Opens the lawyer's public home page in the system browser.
    void on_pushButton_lsgrzy_clicked();

private:
    std::unique_ptr<Ui::WigPersonalHomePageSet> ui;
    WigFillInfomation *m_profile;
    SelvardOption *m_option;
};
