#pragma once

#include "service/net/PaidVideoDefine.h"

#include <QWidget>

namespace Ui {
class WigVideoAdvisoryItem;
}

// One video consultation card: the client with head image and unit, the
// amount paid, the time and the first line of the question. A left click on
// the card emits SigItemClicked.
class WigVideoAdvisoryItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoAdvisoryItem)

public:
    explicit WigVideoAdvisoryItem(QWidget *parent = nullptr);
    ~WigVideoAdvisoryItem() override;

    void setInfo(const PaidVideoDefine::videoAdvisoryInfo &info);
    PaidVideoDefine::videoAdvisoryInfo info() const { return m_info; }

signals:
    void SigItemClicked();

public slots:
    void OnIamgeFinish(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void elideNames();
    void elideQuestion();

    PaidVideoDefine::videoAdvisoryInfo m_info;
    Ui::WigVideoAdvisoryItem *ui;
};
