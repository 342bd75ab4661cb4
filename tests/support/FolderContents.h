#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// What lies on the disk, for tests that check what a step wrote or left.

// The file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder's entries by name, each with what it is: "name link" or
// "name file" (a folder counts as a file).
inline QStringList folderEntries(const QString &folder)
{
    QStringList list;
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : infos)
        list << info.fileName() + (info.isSymLink() ? QStringLiteral(" link") : QStringLiteral(" file"));
    return list;
}
