#pragma once

class DevService;

// The fee calculators of the development service: the provinces and the
// dictionaries that fill the calculators' choice boxes, the lawyer-fee,
// litigation-fee and interest calculations, and the lawyer-fee guide page.
// The fees follow simplified public fee tables (litigation fees after the
// national fee rules, lawyer fees after a tiered guide scaled by region);
// they are plausible, not authoritative.
class CalculatorRoutes final
{
public:
    static void install(DevService &service);
};
