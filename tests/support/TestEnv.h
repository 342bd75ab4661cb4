#pragma once

// The waits of every test that names TestEnv come with it.
#include "TestTimeouts.h"

#include <QString>
#include <QTemporaryDir>

class FakeService;

// Gives a test its own settings store and data folder, and points the
// service addresses at a FakeService.
namespace TestEnv {

// Points every service address at the fake. Call it before creating any
// server-API object.
void useFakeService(const FakeService &service);

// Writes an executable stand-in for a program at path: each run writes its
// arguments, one a line, to the file record (all at once, so a reader never
// sees half of them). Returns whether it could be written.
bool writeArgumentRecorder(const QString &path, const QString &record);

// A temporary settings scope ("Torvale"/"Torvale" under a private folder)
// and a temporary "fileDir", stored as the user's own choice ("dirCustomer"),
// so that the user centre never puts the real home folder in its place, and
// a folder for the links that open pictures (OpenedPictures); all vanish
// with the object.
class Sandbox final
{
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    QString root() const { return m_dir.path(); }
    QString fileDir() const; // ends with "/"

private:
    QTemporaryDir m_dir;
};

} // namespace TestEnv
