#pragma once

#include <QString>

// The local folder of the opened documents of one case: the user's data
// folder + "/caseFile/" + the case's name + "/docInfo/", created when missing.
// The case name is reduced to one safe folder name, so no name leads outside
// the user's data folder. Empty while no user with a name is logged in.
QString getDocInfoDir(const QString &caseFolder);
