#include "platform/imsdk/ImSdkStoredFile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process's own folder in the temporary folder, made on first use and
// removed with whatever is left in it when the process ends.
class StoreFolder final
{
public:
    explicit StoreFolder(const std::string &path) : m_path(path) {}
    ~StoreFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove_all(m_path, error);
    }
    StoreFolder(const StoreFolder &) = delete;
    StoreFolder &operator=(const StoreFolder &) = delete;

private:
    const std::string &m_path;
};

std::string makeFolder()
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "torvale-im-XXXXXX").string();
    return !error && mkdtemp(pattern.data()) ? pattern : std::string();
}

// A new name in the folder; empty when there is no folder.
std::string nextName()
{
    // Never destroyed: the callback thread may still keep or release a file
    // while the process ends.
    static const std::string *folder = new std::string(makeFolder());
    static const StoreFolder removal(*folder);
    static std::atomic<uint64_t> next{1};
    return folder->empty() ? std::string() : *folder + "/f" + std::to_string(next++);
}

} // namespace

ImSdkStoredFile::ImSdkStoredFile(std::string path, int64_t size) : m_path(std::move(path)), m_size(size) {}

ImSdkStoredFile::~ImSdkStoredFile()
{
    std::error_code error;
    fs::remove(m_path, error);
}

std::shared_ptr<const ImSdkStoredFile> ImSdkStoredFile::keep(const std::string &source)
{
    struct stat info = {};
    if (source.empty() || stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const std::string target = nextName();
    if (target.empty())
        return nullptr;
    // A second name for the same bytes (those of the file a symbolic link
    // names) costs nothing whatever the size; the sender's copy is replaced
    // by a new file, never rewritten, so the kept state stays as it was sent.
    // A copy where no link can be made.
    std::error_code error;
    const bool kept = linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                      fs::copy_file(source, target, error);
    // The size of what was kept: the sender's file may have changed since.
    if (!kept || stat(target.c_str(), &info) != 0) {
        fs::remove(target, error);
        return nullptr;
    }
    return std::shared_ptr<const ImSdkStoredFile>(new ImSdkStoredFile(target, info.st_size));
}

std::shared_ptr<const ImSdkStoredFile> ImSdkStoredFile::fromBytes(const std::string &bytes)
{
    const std::string target = nextName();
    if (target.empty())
        return nullptr;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Owned from here on, so that a failed write leaves nothing behind.
    std::shared_ptr<const ImSdkStoredFile> file(new ImSdkStoredFile(target, int64_t(bytes.size())));
    return out ? file : nullptr;
}

bool ImSdkStoredFile::copyTo(const std::string &target) const
{
    std::error_code error;
    return fs::copy_file(m_path, target, fs::copy_options::overwrite_existing, error);
}

std::string ImSdkStoredFile::bytes() const
{
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
