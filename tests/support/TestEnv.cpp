/*
 * Gives a test settings, folders and service addresses of its own. The sandbox sets the
 * application names and settings paths before it opens a QSettings, because one made without
 * arguments finds its store through them. Create it before code that reads settings.
 */
#include "TestEnv.h"

#include "FakeService.h"
#include "common/OpenedPictures.h"
#include "network/net/ServerSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace TestEnv {

void useFakeService(const FakeService &service)
{
    const QString base = service.baseUrl();
    ServerSetting::useBases(base, base, base, base);
}

bool writeArgumentRecorder(const QString &path, const QString &record)
{
    QFile program(path);
    if (!program.open(QIODevice::WriteOnly))
        return false;
    const QByteArray target = record.toUtf8();
    // The record path stands between single quotes in the script, so it must not contain one
    // itself. The rename replaces an earlier run's record.
    program.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + target + ".new'\nmv '" + target +
                  ".new' '" + target + "'\n");
    program.close();
    return program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
}

Sandbox::Sandbox()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvale"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.path() + QStringLiteral("/settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.path() + QStringLiteral("/settings"));
    QDir().mkpath(fileDir());
    QSettings settings;
    // Starts from an empty store, so that just the values set below are in it.
    settings.clear();
    settings.setValue(QStringLiteral("fileDir"), fileDir());
    // A folder of the user's choice: the general settings page keeps it.
    settings.setValue(QStringLiteral("dirCustomer"), true);
    settings.sync();
    // The links that open pictures stay with the test too.
    OpenedPictures::setFolder(m_dir.path() + QStringLiteral("/openedPictures"));
}

Sandbox::~Sandbox()
{
    // This body runs before m_dir is destroyed, so the cleared settings are written while their
    // folder still exists.
    QSettings settings;
    settings.clear();
    settings.sync();
}

QString Sandbox::fileDir() const
{
    return m_dir.path() + QStringLiteral("/TorvaleData/");
}

} // namespace TestEnv
