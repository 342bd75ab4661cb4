#pragma once

#include "network/net/NetworkDefine.h"

#include <QString>
#include <QVector>

// Local folders of one case below the user's data folder: "fileDir" + "/" +
// realname + "/caseFile/" + the case's name + a fixed tail, created when
// missing. The case name is reduced to one safe folder name, so no name leads
// outside the user's data folder. Each returns "" while no user with a name is
// logged in. Callers pass the case's name, not its identifier.

// Opened and downloaded case documents ("…/docInfo/").
QString getDocInfoDir(const QString &caseFolder);

// Files of the case's electronic dossier and its split PDFs ("…/dossier/").
QString getDossierDir(const QString &caseFolder);

// Attachments of the case's operation manuals ("…/manual/").
QString getManualDir(const QString &caseFolder);

// The program's cache root (program folder + "/TempData/"), created when
// missing.
QString getTempDataDir();

// The people's names joined with ",", as a stage link lists its members.
QString joinLawyerNames(const QVector<Network::LawyerInfo> &lawyers);
