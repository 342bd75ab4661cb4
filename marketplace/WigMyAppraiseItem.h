#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QWidget>

#include <memory>

class WigAdviserStarClass;

namespace Ui {
class WigMyAppraiseItem;
}

// One client appraisal in the lawyer's list: head, name, stars, time and
// comment. A click asks for its detail.
class WigMyAppraiseItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyAppraiseItem)

public:
    explicit WigMyAppraiseItem(QWidget *parent);
    ~WigMyAppraiseItem() override;

    // Shows the appraisal and its cached head; fetches nothing.
    void setAppraise(const SelvardNet::AppraiseInfo &info);
    SelvardNet::AppraiseInfo appraise() const { return m_info; }

signals:
    void signalEditAppraise(QString serviceId, QString id);

public slots:
    void setHeadPixmap(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The name is elided again to the room the row's new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();

    std::unique_ptr<Ui::WigMyAppraiseItem> ui;
    WigAdviserStarClass *m_stars;
    SelvardNet::AppraiseInfo m_info;
};
