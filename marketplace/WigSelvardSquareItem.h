#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QWidget>

namespace Ui {
class WigSelvardSquareItem;
}

// One order card of the order square and of the lawyer's order lists; the
// flow page shows its order in one too. A click asks the shell to open the
// order.
class WigSelvardSquareItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelvardSquareItem)

public:
    WigSelvardSquareItem(QWidget *parent, bool squareMode);
    ~WigSelvardSquareItem() override;

    void setServiceInfo(const SelvardNet::ServiceInfo &info);
    // Fills the card from a full order; such a card ignores clicks and shows
    // no new-mark.
    void setServiceDetail(const SelvardNet::ServiceDetail &detail);
    void setRead(bool read);

    QString orderId() const { return m_order.id; }
    bool squareMode() const { return m_squareMode; }

public slots:
    void UpdateHeadImage(QString path);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The name is elided again to the room the row's new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();
    // The fields both records share.
    struct Face
    {
        QString allUserId;
        QString orderNum;
        int percentage = 0;
        QString personName;
        QString createdStr;
        QString serviceTypeStr;
        QString content;
        bool finish = false;
        int status = 0;
        int serviceType = 0;
        QString personHeadImage;
        QString packageOrderId;
        int model = 0;
        int lawyerType = 0;
    };
    void fill(const Face &face);
    void setHover(const QString &state);

    Ui::WigSelvardSquareItem *ui;
    SelvardNet::ServiceInfo m_order;
    bool m_squareMode;
    bool m_flowCard = false;
    QString m_avatarUrl;
    QString m_content;     // the first line, before eliding
    QString m_name;        // the person, before eliding
    QString m_serviceType; // the service, before eliding
};
