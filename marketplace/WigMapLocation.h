#pragma once

#include "common/CommonDialog2.h"

#include <QString>
#include <QUrl>

#include <memory>

class WebPage;

namespace Ui {
class WigMapLocation;
}

// The map on which the lawyer picks a place: the service's map page in a
// web view. Each show loads the page afresh; a place the page reports while
// the picker is shown comes out as signalPosition. The owner closes the
// picker once it has the place.
class WigMapLocation final : public CommonDialog2
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMapLocation)

public:
    explicit WigMapLocation(QWidget *parent);
    ~WigMapLocation() override;

    // The map page's address, on the service's web site.
    static QUrl mapUrl();

signals:
    void signalPosition(double longitude, double latitude, QString address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensurePage();
    void slotBridgePosition(double longitude, double latitude, const QString &address);

    std::unique_ptr<Ui::WigMapLocation> ui;
    WebPage *m_page = nullptr;
};
