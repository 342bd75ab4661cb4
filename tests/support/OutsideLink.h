#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A link at a path of the program's that someone else put there, naming a
// file outside the program's folders: one holding the user's bytes, or
// (dangling) none yet. The program must neither read nor write through it,
// nor make what a dangling one names.
class OutsideLink final
{
public:
    // The two rows of a test that takes a column "dangling".
    static void addRows()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("to a file outside") << false;
        QTest::newRow("to nothing outside") << true;
    }

    OutsideLink(const QString &at, bool dangling, QByteArray bytes)
        : m_named(m_outside.filePath(QStringLiteral("named"))), m_dangling(dangling),
          m_bytes(std::move(bytes))
    {
        QFile file(m_named);
        m_made = (dangling || (file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size())) &&
                 QFile::link(m_named, at);
    }

    bool made() const { return m_made; }

    // What the link named is as it was: the same bytes, or still nothing.
    bool untouched() const
    {
        if (m_dangling)
            return !QFileInfo::exists(m_named) && !QFileInfo(m_named).isSymLink();
        QFile file(m_named);
        return file.open(QIODevice::ReadOnly) && file.readAll() == m_bytes;
    }

private:
    QTemporaryDir m_outside;
    QString m_named;
    bool m_dangling;
    QByteArray m_bytes;
    bool m_made = false;
};
