#pragma once

class DevService;

// The development service's electronic dossier ("dossierController"): the
// office's catalogue of dossier types (seeded with two categories) and the
// case files filed under them, their order and page-number flags, and the
// export of a category, which answers the address of a sample PDF. It also
// keeps the dossier the service makes of a case ("lawCaseManager"): the
// ordered list of case documents and its remark, a catalogue spreadsheet and
// a PDF with one page per listed document, both served by GET. Only
// lawyers of the office change its catalogue and only members of a case
// file into it; anything else answers "result" false with a "msg".
class DossierRoutes final
{
public:
    static void install(DevService &service);
};
