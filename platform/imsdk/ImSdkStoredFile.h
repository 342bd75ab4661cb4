#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A file the IM library keeps on disk, in a folder of its own, for as long
// as a message or a transfer still uses it: removed with its last owner.
// Files are never held in memory, so that a file of any size costs the same
// to send and to serve. Thread-safe: files are kept and served outside the
// library's lock.
class ImSdkStoredFile final
{
public:
    ImSdkStoredFile(const ImSdkStoredFile &) = delete;
    ImSdkStoredFile &operator=(const ImSdkStoredFile &) = delete;
    ~ImSdkStoredFile();

    // The state of source as it is now, or null when it is not a regular
    // file or cannot be kept.
    static std::shared_ptr<const ImSdkStoredFile> keep(const std::string &source);
    static std::shared_ptr<const ImSdkStoredFile> fromBytes(const std::string &bytes);

    const std::string &path() const { return m_path; }
    int64_t size() const { return m_size; }

    // Copies the file to target, replacing what is there; false when it
    // cannot be written.
    bool copyTo(const std::string &target) const;
    // The whole file; for small files only (tests look at what was sent).
    std::string bytes() const;

private:
    ImSdkStoredFile(std::string path, int64_t size);

    std::string m_path;
    int64_t m_size = 0;
};
