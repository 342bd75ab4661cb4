#pragma once

#include <QString>

// How the marketplace's cards read an order: the picture of its service
// kind, whether it can be grabbed and the badge of an order the lawyer holds.
namespace SelvardOrderLook {

enum HeldState
{
    Won,
    Commissioned
};

// The "showProperty" of the service-kind icon; "" for an unknown kind.
QString typePicture(int serviceType);
// An open phone or video consultation, or an open contract order for a
// lawyer type 1.
bool isGrabbable(int model, int serviceType, int lawyerType);
// "WinTheBid" or "Commissioned" on the logged-in lawyer's own order, "" on
// anyone else's and on status 3 or 6.
QString holderBadge(const QString &orderUserId, int status, HeldState state);
// True when the order is the logged-in lawyer's.
bool isOwnOrder(const QString &orderUserId);
// The text up to its first line break.
QString firstLine(const QString &text);

} // namespace SelvardOrderLook
