#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class SelvardOption;

namespace Ui {
class WigFinishedPage;
}

// The join wizard's last page: the outcome of the application (passed,
// under review, or not passed with the reviewer's opinion).
class WigFinishedPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFinishedPage)

public:
    explicit WigFinishedPage(QWidget *parent);
    ~WigFinishedPage() override;

    // 0 passed, 1 under review, 2 not passed (with the opinion).
    void setStatus(int index, const QString &opinion);
    int currentStatusIndex() const;
    // Sends the application for review; its reply is not awaited.
    void submitApplication();

private:
    std::unique_ptr<Ui::WigFinishedPage> ui;
    SelvardOption *m_option;
};
