#pragma once

// Registers the records of the request layer and of every module with the
// meta-type system. The program calls it once at start-up, before the first
// connection; tests that send records through queued connections call it too.
void registerMetaTypes();
