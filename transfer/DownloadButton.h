#pragma once

#include <QPushButton>

// The round transfer button of the navigation bar. While transfers are
// listed it shows the overall percentage over the "downloading" picture.
class DownloadButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(DownloadButton)

public:
    explicit DownloadButton(QWidget *parent = nullptr);

    // -1 returns the button to its idle picture; any other value is shown.
    void setProgress(int progress);

    bool isActive() const { return m_active; }
    int progress() const { return m_progress; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
    bool m_hover = false;
    int m_progress = 0;
};
