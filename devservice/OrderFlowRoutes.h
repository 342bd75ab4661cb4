#pragma once

class DevService;
class QJsonObject;

// The flow of the marketplace's contract orders in the development service:
// "lawCaseServiceController" (stage links, their details, process files,
// samples and the client's files) and "lawCaseServiceResultController" (the
// results the lawyer submits), seeded from orderflow.json over the contract
// orders that carry a case. Only the lawyer who holds the order reads or
// changes its case; stage links are finished in order and never reopened;
// the lawyer submits and revokes results, the client's verdicts come from
// the seed.
class OrderFlowRoutes final
{
public:
    static void install(DevService &service);
    // A contract order just taken by a lawyer: its case gets the stage links
    // the seeded cases of its kind have, all open, worked by that lawyer.
    static void startFlow(DevService &service, const QJsonObject &order);
};
