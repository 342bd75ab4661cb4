#pragma once

class DevService;

// The lawyer's contract samples on the development service's marketplace
// site: the paged list by listing status, uploads of Word files, deletion of
// the lawyer's own samples, the samples clients bought, the two
// classification trees, a sample's listing and its changes, and a preview
// page per sample. Seeded from contracts.json. The lawyer moves a listing
// only to 0 (save, or withdraw from review), 1 (submit) and 4 (take down);
// review outcomes are the service's own.
class ContractRoutes final
{
public:
    static void install(DevService &service);
};
