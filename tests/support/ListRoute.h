#pragma once

#include "FakeService.h"

// A paged list's pages come from a controller's action (urlId, actId) or,
// for the marketplace's lists, from a path of their own: the list's
// description (urlId, actId, path) says which.
namespace ListRoute {

template <class List> void answerPages(FakeService &service, const List &list, FakeService::Handler handler)
{
    if (list.path.isEmpty())
        service.onAction(list.urlId, list.actId, std::move(handler));
    else
        service.onPath(list.path, std::move(handler));
}

template <class List> QVector<FakeService::Request> pageRequests(const FakeService &service, const List &list)
{
    return list.path.isEmpty() ? service.requestsFor(list.urlId, list.actId)
                               : service.requestsForPath(list.path);
}

} // namespace ListRoute
