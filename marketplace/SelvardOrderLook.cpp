/*
 * Turns the raw numbers and ids of an order into what a card shows, without keeping any state;
 * only the test for the lawyer's own order looks outside its arguments, at the logged-in user in
 * Global.
 */
#include "marketplace/SelvardOrderLook.h"

#include "common/Global.h"

QString SelvardOrderLook::typePicture(int serviceType)
{
    switch (serviceType) {
    case 1:
        return QStringLiteral("GraphicConsultation");
    case 2:
        return QStringLiteral("TelephoneConsultation");
    case 3:
        return QStringLiteral("ContractWriting");
    case 4:
        return QStringLiteral("MeetAppointment");
    case 6:
        return QStringLiteral("ContractReview");
    case 8:
        return QStringLiteral("VideoConsultation");
    default:
        return QString();
    }
}

bool SelvardOrderLook::isGrabbable(int model, int serviceType, int lawyerType)
{
    if (model != 1)
        return false;
    if (serviceType == 2 || serviceType == 8)
        return true;
    // Model 1 with service type 3 is grabbable for lawyer type 1 but not for type 2, while types 2
    // and 8 passed above for everyone.
    return (serviceType == 3 || serviceType == 6) && lawyerType == 1;
}

bool SelvardOrderLook::isOwnOrder(const QString &orderUserId)
{
    // Without the first test, an order with no user id would match a login whose id is empty.
    return !orderUserId.isEmpty() && orderUserId == Global::instance()->userInfo().bindAllUserId;
}

QString SelvardOrderLook::holderBadge(const QString &orderUserId, int status, HeldState state)
{
    if (!isOwnOrder(orderUserId) || status == 3 || status == 6)
        return QString();
    return state == Won ? QStringLiteral("WinTheBid") : QStringLiteral("Commissioned");
}

QString SelvardOrderLook::firstLine(const QString &text)
{
    const int end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}
