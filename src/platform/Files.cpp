/*
 * Reads, writes, lists and removes files for a program whose paths may have backslashes or the
 * wrong letter case on a case-sensitive file system. A path is first turned into the spelling on
 * disk by resolveCase; functions that open, list, replace, move or delete then ask privatePathSafe
 * whether a symbolic link lies on the way through a registered private folder. Reads go through
 * openRegular, and whole-file writes through a temporary that is renamed over the target. The data
 * folder override and the private folder list are shared by all threads under one mutex. Private
 * folders have to be registered before the paths below them are used, or they are treated as
 * ordinary ones.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Where an installed program's data lies, relative to the folder of the program (set by
// the build from the install folders).
#ifndef FERROWNIB_INSTALLED_DATA
#define FERROWNIB_INSTALLED_DATA "../share/ferrownib"
#endif

namespace plat {

namespace {

// Guards both variables below. It is not recursive, so code holding it must not call
// privateRootOf, dataFolder or another function that locks it.
std::mutex folderMutex;
std::string dataFolderOverride;
// Each entry ends in "/", which privateRootOf and privatePathSafe rely on.
std::vector<std::string> privateFolders;

// Every backslash becomes a separator, so a Linux file whose name really contains one cannot be
// reached through paths converted here.
std::string slashes(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// An empty path stays empty: it stands for the current folder, and a slash added to it would turn
// it into the root.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// Independent of the locale. Bytes of 0x80 and above pass unchanged, so accented letters in UTF-8
// names have to match exactly.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Comparing the lengths first keeps the loop inside both strings.
bool sameNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// Asks about the entry itself: a symbolic link counts as existing even when its target is gone.
bool lstatExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

// The entries of `folder` whose names equal `name` without regard to ASCII case, in
// name order, so every choice among them is stable.
std::vector<std::string> matchesNoCase(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    // opendir takes no empty name, so the empty prefix of a relative path is listed as ".". A
    // folder that cannot be opened gives no matches rather than an error.
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return found;
    while (dirent* e = ::readdir(d)) {
        if (sameNoCase(name, e->d_name)) found.push_back(e->d_name);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end());
    return found;
}

// The smallest entry of `folder` whose name equals `name` without regard to case.
std::optional<std::string> findNoCase(const std::string& folder, const std::string& name) {
    auto found = matchesNoCase(folder, name);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Splits a path into its prefix ("/" or "") and its non-empty components.
void splitPath(const std::string& path, std::string& root, std::vector<std::string>& parts) {
    // Example: "/a//b/" gives the root "/" and the parts "a" and "b". The empty pieces between and
    // after slashes are dropped, while "." and ".." are kept as parts.
    root = (!path.empty() && path[0] == '/') ? "/" : "";
    parts.clear();
    std::size_t i = root.size();
    // Once the last part is taken, i becomes size + 1 and the loop ends. With i equal to the size,
    // find returns npos and an empty piece is skipped.
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
}

// The private folder that holds `path`, or empty.
std::string privateRootOf(const std::string& path) {
    std::lock_guard<std::mutex> lock(folderMutex);
    for (const auto& f : privateFolders) {
        // The stored slash keeps "/p/save2/x" from matching "/p/save/". The second test catches
        // the folder itself written without its slash. The comparison is textual and regards case,
        // so callers pass resolved paths.
        if (path.compare(0, f.size(), f) == 0 || path + "/" == f) return f;
    }
    return {};
}

// Inside a private folder no component may be a symbolic link: the folder itself,
// the sub-folders below it and (with `leafToo`) the entry itself.
bool privatePathSafe(const std::string& path, bool leafToo, std::string& why) {
    const std::string root = privateRootOf(path);
    // Outside the private folders links are allowed, so there is nothing to check.
    if (root.empty()) return true;
    // The trailing slash goes, because lstat on "folder/" would follow a link instead of reporting
    // it.
    std::string cur = root.substr(0, root.size() - 1);
    std::string dummy;
    std::vector<std::string> parts;
    splitPath(path.size() > root.size() ? path.substr(root.size()) : std::string(), dummy, parts);
    // Each round checks cur and then extends it by one part. For parts a and b it looks at the
    // root, root/a and root/a/b, in that order.
    for (std::size_t i = 0; i <= parts.size(); ++i) {
        // Without leafToo the last entry is left out, for callers whose rename or unlink acts on a
        // link itself. The private folder is checked even when it is the whole path.
        if (i == parts.size() && !leafToo && !parts.empty()) break;
        struct stat st;
        if (::lstat(cur.c_str(), &st) != 0) return true; // not there yet: nothing to follow
        if (S_ISLNK(st.st_mode)) {
            why = cur + " is a symbolic link in the player data folder; it is not followed";
            return false;
        }
        if (i < parts.size()) cur += "/" + parts[i];
    }
    return true;
}

// Reads from the current position of fd, which readFileTail may have moved, up to the end of the
// file. After a failure out holds what was read before it.
bool readAll(int fd, std::vector<std::uint8_t>& out, int& err) {
    out.clear();
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal arriving before any data was read is no error: the read is simply repeated.
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) return true;
        out.insert(out.end(), buf, buf + n);
    }
}

// write may accept fewer bytes than asked, so the pointer and the remaining size move on by what
// was really written.
bool writeAll(int fd, const void* data, std::size_t size, int& err) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length, its own payload bits and the smallest code point that
        // needs this length. A stray continuation byte such as 0x80 fits none of the patterns and
        // is refused.
        int len;
        std::uint32_t cp, min;
        if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid, and the check keeps the next loop
        // from reading past n.
        if (i + std::size_t(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        // The bytes C0 80 decode to 0, below the minimum 0x80 for two bytes, and are refused as
        // overlong. E2 82 AC decodes to 0x20AC, above 0x800, and passes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += std::size_t(len);
    }
    return true;
}

// Expects the text after its byte order mark. A single odd byte at the end is dropped, and broken
// surrogates become U+FFFD, so the result is always valid UTF-8.
std::string decodeUtf16(const std::uint8_t* p, std::size_t n, bool bigEndian) {
    std::string s;
    s.reserve(n);
    auto unit = [&](std::size_t i) -> std::uint32_t {
        return bigEndian ? (std::uint32_t(p[i]) << 8 | p[i + 1]) : (std::uint32_t(p[i + 1]) << 8 | p[i]);
    };
    std::size_t i = 0;
    while (i + 1 < n) {
        std::uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < n) {
                const std::uint32_t lo = unit(i);
                // The second unit is consumed only when it is a low surrogate; otherwise it is
                // decoded on its own in the next round.
                if (lo >= 0xDC00 && lo <= 0xDFFF) {
                    i += 2;
                    // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    appendUtf8(s, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                    continue;
                }
            }
            u = 0xFFFD; // unpaired surrogate
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        appendUtf8(s, u);
    }
    return s;
}

// Uses lstat, so a symbolic link inside the tree is unlinked itself and its target stays
// untouched.
bool removeTree(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    DIR* d = ::opendir(path.c_str());
    if (!d) return false;
    // The names are collected and the folder closed before anything is deleted: entries do not
    // vanish under readdir, and nested folders do not each hold a descriptor open.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    }
    ::closedir(d);
    bool ok = true;
    const std::string base = path + "/";
    // The recursive call stands before "&& ok", so one entry that cannot be removed does not stop
    // the removal of the others.
    for (const auto& n : names)
        ok = removeTree(base + n) && ok;
    return ::rmdir(path.c_str()) == 0 && ok;
}

// Where a write to `path` should land: the existing file in whatever case it has, or
// the asked-for name inside the existing folder (its case resolved).
std::string writeTarget(const std::string& path) {
    std::string p = slashes(path);
    if (auto r = resolveCase(p)) return *r;
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return p;
    const std::string folder = p.substr(0, slash);
    // A file directly below "/" has no folder name whose case could differ.
    if (folder.empty()) return p;
    if (auto r = resolveCase(folder)) return *r + p.substr(slash);
    return p;
}

} // namespace

// The caller must pass a real code point, at most 0x10FFFF and no surrogate; nothing is checked
// here. Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}

std::string programPath() {
    // Looked up once; later calls return the stored path. It is empty when the link cannot be
    // read.
    static const std::string exe = [] {
        char buf[4096];
        // readlink adds no terminating zero, so the string is built from the returned length.
        const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
    }();
    return exe;
}

// The result ends in "/". Without a known program path it falls back to the current folder.
std::string programFolder() {
    const std::string exe = programPath();
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

// The order is the priority: data beside the program wins over installed data. lexically_normal
// removes ".." from the text alone, so "/opt/bin/" with the default setting gives
// "/opt/share/ferrownib/Data/".
std::vector<std::string> dataFolderCandidates(const std::string& programFolder) {
    const std::string beside = withSlash(programFolder);
    const std::filesystem::path installed =
        (std::filesystem::path(beside) / FERROWNIB_INSTALLED_DATA).lexically_normal();
    // "Data" exactly: a build tree also holds a "data" folder of its own.
    return {beside + "Data/", withSlash(installed.string()) + "Data/"};
}

std::vector<std::string> dataFolderCandidates() {
    return dataFolderCandidates(programFolder());
}

// Returns the folder that contains "Data", with its slash: "/opt/bin/Data/" loses its last 5
// characters, "Data/". When no candidate exists the program's folder is returned anyway, so the
// caller needs dataFolderFound to know the difference.
std::string dataParentFolderOf(const std::string& programFolder) {
    std::error_code ec;
    for (const std::string& data : dataFolderCandidates(programFolder))
        if (std::filesystem::is_directory(data, ec)) return data.substr(0, data.size() - 5);
    return withSlash(programFolder);
}

// Checks the folder found from the program's place, whatever setDataFolder has set. It asks the
// disk on each call, although the parent folder is fixed.
bool dataFolderFound() {
    std::error_code ec;
    return std::filesystem::is_directory(dataParentFolder() + "Data", ec);
}

std::string dataParentFolder() {
    // Chosen on the first call and kept until the program ends; a data folder that appears later
    // does not change the choice.
    static const std::string folder = dataParentFolderOf(programFolder());
    return folder;
}

std::string dataFolder() {
    {
        // The block ends the lock before the fallback, whose first call searches the disk.
        std::lock_guard<std::mutex> lock(folderMutex);
        if (!dataFolderOverride.empty()) return dataFolderOverride;
    }
    return dataParentFolder() + "Data/";
}

// An empty name removes the override, and dataFolder goes back to the folder found from the
// program's place.
void setDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    dataFolderOverride = folder.empty() ? std::string() : withSlash(slashes(folder));
}

// The name is stored as given apart from its slashes; neither case nor links are resolved. It
// therefore has to be spelled the way resolved paths below it begin. Adding a folder twice has no
// effect.
void addPrivateFolder(const std::string& folder) {
    const std::string f = withSlash(slashes(folder));
    if (f.empty()) return;
    std::lock_guard<std::mutex> lock(folderMutex);
    if (std::find(privateFolders.begin(), privateFolders.end(), f) == privateFolders.end())
        privateFolders.push_back(f);
}

namespace {

// Resolves parts[i..] below `out` (which ends in "/" or is a root). A component may
// match several entries that differ only in case (a build tree holds CMake's "data/"
// beside the game's "Data/"): the one written as asked comes first, then the others in
// name order, and a choice that leads nowhere gives way to the next. The folder is listed
// only when the name as asked is not there or leads nowhere: most names are written as
// they stand, and a loading resolves hundreds of them.
std::optional<std::string> resolveFrom(const std::string& out, const std::vector<std::string>& parts,
                                       std::size_t i) {
    // Every part has been placed, so out is the answer. The caller has already seen each named
    // entry on disk.
    if (i == parts.size()) return out;
    const std::string& comp = parts[i];
    const bool last = i + 1 == parts.size();
    // Takes n for the current part and resolves the rest below it; empty when the rest is not
    // found there.
    const auto below = [&](const std::string& n) -> std::optional<std::string> {
        if (last) return out + n;
        return resolveFrom(out + n + "/", parts, i + 1);
    };
    if (comp == "." || comp == ".." || lstatExists(out + comp)) {
        // Example: for "data/Levels/x" with both "data/" and "Data/" present but "Levels" only in
        // the second, this attempt fails and the loop below goes on to "Data/".
        if (auto r = below(comp)) return r;
    }
    // These two have no other spelling to try.
    if (comp == "." || comp == "..") return std::nullopt;
    for (const std::string& n : matchesNoCase(out, comp))
        if (n != comp)
            if (auto r = below(n)) return r;
    return std::nullopt;
}

} // namespace

// Gives the path as spelled on disk, or nothing when no entry matches or the path is empty. Links
// count as entries even when their target is gone.
std::optional<std::string> resolveCase(const std::string& in) {
    const std::string path = slashes(in);
    if (path.empty()) return std::nullopt;
    // An exact hit returns at once and skips the folder listings.
    if (lstatExists(path)) return path;

    std::string root;
    std::vector<std::string> parts;
    splitPath(path, root, parts);
    if (parts.empty()) return std::nullopt;
    auto out = resolveFrom(root, parts, 0);
    // splitPath dropped the final slash; it is put back so that a caller can go on appending names
    // to the folder.
    if (out && path.back() == '/') *out += '/';
    return out;
}

// A path that does not resolve comes back exactly as passed, backslashes included, which is why
// several callers run slashes over the result.
std::string resolvePath(const std::string& path) {
    if (auto r = resolveCase(path)) return *r;
    return path;
}

bool fileExists(const std::string& path) {
    struct stat st;
    // A file found as written needs no more (the loading asks for some 170 levels so).
    if (::stat(slashes(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return true;
    // Reached when nothing lies under the name as written, or a folder does. stat follows links,
    // so a link with no target is not a file, while anything other than a folder counts as one.
    auto r = resolveCase(path);
    return r && ::stat(r->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A link that leads to a folder counts as a folder here, unlike in deleteFolder.
bool folderExists(const std::string& path) {
    auto r = resolveCase(path);
    struct stat st;
    return r && ::stat(r->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Opens a regular file for reading (never a FIFO or a device, never through a link below a
// private folder); -1 with `error` naming the file and the reason.
int openRegular(const std::string& path, struct stat& st, std::string& error) {
    // The checks below compare text, so they need the resolved spelling. Messages still name the
    // path the caller passed.
    const std::string p = slashes(resolvePath(path));
    std::string why;
    if (!privatePathSafe(p, true, why)) {
        error = path + ": " + why;
        return -1;
    }
    const bool priv = !privateRootOf(p).empty();
    // Non-blocking, so that a FIFO or a device in place of a file cannot hold the game
    // in open(); only a regular file is read.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (priv ? O_NOFOLLOW : 0));
    if (fd < 0) {
        error = path + ": " + errnoText(errno);
        return -1;
    }
    // The open descriptor is examined rather than the name, so the file that was checked is the
    // file that gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + (S_ISDIR(st.st_mode) ? ": is a folder, not a file" : ": is not a regular file");
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::size_t size = 0;
    // With the largest possible limit no file is cut, and the size is not needed.
    return readFileTail(path, SIZE_MAX, out, size, error);
}

// Reads at most the last limit bytes of the file as it was when opened. fileSize receives the full
// size, so a caller can tell whether the beginning was left out.
bool readFileTail(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out,
                  std::size_t& fileSize, std::string& error) {
    struct stat st;
    const int fd = openRegular(path, st, error);
    if (fd < 0) return false;
    fileSize = std::size_t(st.st_size);
    // Example: a file of 250 bytes with a limit of 100 is read from offset 150. A file within the
    // limit needs no seek.
    if (fileSize > limit && ::lseek(fd, off_t(fileSize - limit), SEEK_SET) < 0) {
        error = path + ": " + errnoText(errno);
        ::close(fd);
        return false;
    }
    // One allocation for the whole read instead of one for every doubling.
    out.clear();
    out.reserve(std::min(fileSize, limit));
    int err = 0;
    const bool ok = readAll(fd, out, err);
    ::close(fd);
    if (!ok) error = path + ": " + errnoText(err);
    return ok;
}

// Nanoseconds since the epoch, or 0 when there is no such entry. For a symbolic link it is the
// time of the link, not of its target.
std::int64_t modifiedTime(const std::string& path) {
    struct stat st;
    if (::lstat(slashes(resolvePath(path)).c_str(), &st) != 0) return 0;
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// ---- ByteReader / ByteWriter -----------------------------------------------------

bool ByteReader::take(void* dst, std::size_t n) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (n > data_.size() - pos_) {
        std::memset(dst, 0, n);
        pos_ = data_.size();
        pastEnd_ = true;
        return false;
    }
    std::memcpy(dst, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

// Little-endian whatever the machine: 01 02 00 00 gives 513. The shifts are done unsigned because
// a high byte of 0x80 or more would not fit a signed int.
std::int32_t ByteReader::readInt() {
    std::uint8_t b[4];
    take(b, 4);
    return std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                        std::uint32_t(b[3]) << 24);
}

float ByteReader::readFloat() {
    const std::uint32_t bits = std::uint32_t(readInt());
    float f;
    // Copying the bits is the defined way to reinterpret them; a cast of the pointer would break
    // the aliasing rules.
    std::memcpy(&f, &bits, 4);
    return f;
}

double ByteReader::readDouble() {
    std::uint8_t b[8];
    take(b, 8);
    std::uint64_t bits = 0;
    // Starts with the last byte, which ends up in the highest bits: the same little-endian order
    // as readInt.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[i];
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// A 0 may be data or the end; only pastEnd_ tells them apart.
std::uint8_t ByteReader::readByte() {
    std::uint8_t b = 0;
    take(&b, 1);
    return b;
}

// The counterpart of writeString. A zero or negative length gives an empty string, as does a
// length that was itself cut off, since readInt then returns 0.
std::string ByteReader::readString() {
    const std::int32_t len = readInt();
    if (len <= 0) return {};
    const std::size_t left = data_.size() - pos_;
    // Unlike take, this returns what there is: a length of 10 with 4 bytes left gives those 4 and
    // sets pastEnd_. The bound also keeps a damaged length from causing a huge allocation.
    const std::size_t n = std::min<std::size_t>(std::size_t(len), left);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    if (n < std::size_t(len)) pastEnd_ = true;
    return s;
}

// "a\r\nb" gives "a", then "b"; only the third call sets pastEnd_. A last line without a line end
// is therefore not reported as running past the end.
std::string ByteReader::readLine() {
    if (pos_ >= data_.size()) {
        pastEnd_ = true;
        return {};
    }
    std::string s;
    while (pos_ < data_.size()) {
        const char c = char(data_[pos_++]);
        if (c == '\n') break;
        // Carriage returns are dropped wherever they stand in the line, as splitByteLines and
        // LineSplitter do.
        if (c != '\r') s += c;
    }
    return s;
}

void ByteWriter::writeInt(std::int32_t v) {
    // Unsigned, so the shifts work on the plain bit pattern: -2 is written as FE FF FF FF, lowest
    // byte first.
    const std::uint32_t u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i)
        data_.push_back(std::uint8_t(u >> (8 * i)));
}

void ByteWriter::writeFloat(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    writeInt(std::int32_t(bits));
}

void ByteWriter::writeDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        data_.push_back(std::uint8_t(bits >> (8 * i)));
}

void ByteWriter::writeByte(std::uint8_t v) {
    data_.push_back(v);
}

// The length counts bytes, not characters, and comes first, as readString expects.
void ByteWriter::writeString(const std::string& s) {
    writeInt(std::int32_t(s.size()));
    data_.insert(data_.end(), s.begin(), s.end());
}

// A newline inside s would make readLine return it as two lines.
void ByteWriter::writeLine(const std::string& s) {
    data_.insert(data_.end(), s.begin(), s.end());
    data_.push_back('\r');
    data_.push_back('\n');
}

// ---- text files -------------------------------------------------------------

bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes, error)) return false;
    lines = splitByteLines(bytes);
    return true;
}

std::vector<std::string> splitByteLines(const std::vector<std::uint8_t>& bytes) {
    // A line at a time, found with memchr: the loading splits some 400 kB of lines.
    std::vector<std::string> lines;
    const char* p = reinterpret_cast<const char*>(bytes.data());
    const char* const end = p + bytes.size();
    // "a\n\nb" gives "a", "" and "b", but a final newline adds no empty line, because p then
    // equals end. Empty input never reaches memchr.
    while (p != end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        std::string& line = lines.emplace_back(p, nl ? nl : end);
        if (line.find('\r') != std::string::npos) std::erase(line, '\r');
        if (!nl) break;
        p = nl + 1;
    }
    return lines;
}

// Lines may run across calls: line_, open_ and cut_ carry the unfinished one from block to block.
// The callback's second argument is false when the line was longer than longest_ and lost its
// tail.
void LineSplitter::feed(const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = bytes[i];
        if (b == '\n') {
            each_(line_, !cut_);
            line_.clear();
            open_ = cut_ = false;
        } else {
            // Set before the carriage return is skipped, so a last line holding nothing but one is
            // still reported, as in splitByteLines.
            open_ = true;
            if (b == '\r') continue;
            // Example with a limit of 3: "abcd" arrives as "abc" marked as cut, while "abc"
            // followed by a carriage return is whole, since dropped characters do not count.
            if (line_.size() < longest_)
                line_ += char(b);
            else
                cut_ = true;
        }
    }
}

// Call it once after the last block, or a last line without a newline is lost. Text that ended in
// a newline, or was empty, reports nothing more. The state is reset for another text.
void LineSplitter::finish() {
    if (open_) each_(line_, !cut_);
    line_.clear();
    open_ = cut_ = false;
}

// Holds one block and one line of limited length instead of the whole file. When a read fails, the
// lines already passed to each stay delivered and the unfinished one is not.
bool forEachLine(const std::string& path, std::size_t longest, const LineSplitter::Each& each,
                 std::string& error) {
    struct stat st;
    const int fd = openRegular(path, st, error);
    if (fd < 0) return false;
    LineSplitter lines(longest, each);
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is made before close, which may change errno.
            error = path + ": " + errnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        lines.feed(block, std::size_t(n));
    }
    ::close(fd);
    lines.finish();
    return true;
}

// The order of the tests matters: a byte order mark decides first, then valid UTF-8, and Latin-1
// comes last because any bytes fit it.
std::string decodeText(const std::vector<std::uint8_t>& b) {
    const std::size_t n = b.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return std::string(reinterpret_cast<const char*>(b.data()) + 3, n - 3);
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return decodeUtf16(b.data() + 2, n - 2, false);
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return decodeUtf16(b.data() + 2, n - 2, true);
    if (validUtf8(b.data(), n)) return std::string(reinterpret_cast<const char*>(b.data()), n);
    // Example: 63 61 66 E9 is not UTF-8, as E9 needs two more bytes, so it is taken as Latin-1 and
    // its last byte becomes C3 A9.
    std::string s;
    s.reserve(n + n / 4);
    for (const std::uint8_t c : b)
        appendUtf8(s, c); // Latin-1 is the first 256 code points
    return s;
}

bool readTextFile(const std::string& path, std::string& utf8, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes, error)) return false;
    utf8 = decodeText(bytes);
    return true;
}

// ---- writing ------------------------------------------------------------------

bool writeFileAtomic(const std::string& path, const void* data, std::size_t size, std::string& error) {
    const std::string target = writeTarget(path);
    std::string why;
    // The last entry need not be checked: rename replaces a link of that name instead of writing
    // through it.
    if (!privatePathSafe(target, false, why)) {
        error = path + ": " + why;
        return false;
    }
    const bool priv = !privateRootOf(target).empty();
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // A path that ends in "/" names no file.
    if (name.empty()) {
        error = path + ": no file name";
        return false;
    }

    // It lies in the target's folder because rename works only within one file system.
    // isAtomicWriteTemporary recognises this form of name, so the two have to change together.
    std::string tmp =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + name + ".XXXXXX";
    // mkostemp writes the chosen characters into tmp itself, so tmp afterwards holds the real name
    // for the rename and the unlink.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot create a temporary file in " + folder + ": " + errnoText(errno);
        return false;
    }
    // Keep the permissions of the file being replaced; new player files stay private.
    struct stat st;
    mode_t mode = priv ? 0600 : 0644;
    // Only the nine permission bits are taken over, and only from a regular file; a link under the
    // target's name does not count.
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
    ::fchmod(fd, mode);

    int err = 0;
    bool ok = writeAll(fd, data, size, err);
    // The content has to be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    // close runs even after an earlier failure, so the descriptor is released; its own error
    // counts only when it is the first.
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        error = path + ": " + errnoText(err);
        return false;
    }
    // The rename itself must reach the disk, or a crash could bring back the old name.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to sync the folder does not turn the result into an error, as the new file is
    // already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& text, std::string& error) {
    return writeFileAtomic(path, text.data(), text.size(), error);
}

bool isAtomicWriteTemporary(const std::string& name) {
    // "." + the target's name + "." + the six characters mkostemp puts in place of XXXXXX.
    constexpr std::size_t kSuffix = 7;
    // The shortest match has 9 characters, such as ".a.Ab12Cd". In ".save.dat.Ab12Cd", 16
    // characters long, the second dot is looked for at index 16 - 7 = 9.
    if (name.size() < kSuffix + 2 || name[0] != '.' || name[name.size() - kSuffix] != '.') return false;
    for (std::size_t i = name.size() - kSuffix + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Must not run while a write into the folder is under way: its temporary has the same form of name
// and would be removed. Returns how many files were really deleted.
int removeStaleTemporaries(const std::string& folder) {
    int removed = 0;
    const std::string base = withSlash(resolvePath(slashes(folder)));
    for (const std::string& name : listFolder(folder, true, false)) {
        if (!isAtomicWriteTemporary(name)) continue;
        struct stat st;
        const std::string full = base + name;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
    }
    return removed;
}

// ---- folders ----------------------------------------------------------------------

std::vector<std::string> listFolder(const std::string& folder, bool files, bool folders) {
    std::vector<std::string> names;
    const std::string dir = resolvePath(slashes(folder));
    std::string why;
    if (!privatePathSafe(dir, true, why)) return names;
    const bool priv = !privateRootOf(withSlash(dir)).empty();
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return names;
    const std::string base = withSlash(dir);
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st;
        const std::string full = base + e->d_name;
        // An entry that vanished since readdir returned it is left out.
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            // Elsewhere stat replaces the link's data with its target's, so a link to a folder is
            // listed as a folder and one without a target is left out.
            if (priv || ::stat(full.c_str(), &st) != 0) continue; // player data: links are not followed
        }
        const bool isDir = S_ISDIR(st.st_mode);
        if ((isDir && folders) || (!isDir && files)) names.push_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool createFolders(const std::string& folder, unsigned mode) {
    std::string error;
    return createFolders(folder, mode, error);
}

// Creates each missing folder along the path and uses existing ones whatever their case: with
// "Saves" on disk, "saves/a" becomes "Saves/a". The mode applies to new folders only and is
// reduced by the umask.
bool createFolders(const std::string& folder, unsigned mode, std::string& error) {
    const std::string path = slashes(folder);
    if (path.empty()) {
        error = "no folder named";
        return false;
    }
    std::string root;
    std::vector<std::string> parts;
    splitPath(path, root, parts);
    std::string cur = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& comp = parts[i];
        std::string next = cur + comp;
        if (comp != "." && comp != ".." && !lstatExists(next)) {
            if (auto found = findNoCase(cur, comp)) {
                next = cur + *found;
            } else if (::mkdir(next.c_str(), mode_t(mode)) != 0 && errno != EEXIST) {
                error = next + ": " + std::strerror(errno);
                return false;
            }
        }
        cur = next + "/";
    }
    struct stat st;
    // A plain file on the way is not noticed in the loop when it already exists; the trailing
    // slash of cur makes stat fail for it here.
    if (::stat(cur.c_str(), &st) != 0) {
        error = cur + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = cur + ": " + std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

// The whole file is held in memory. The target keeps its own permissions, or gets those of a new
// file; the source's are not carried over.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(from, bytes, error)) return false;
    return writeFileAtomic(to, bytes.data(), bytes.size(), error);
}

bool deleteFile(const std::string& path) {
    auto r = resolveCase(path);
    if (!r) return false;
    std::string why;
    // The last entry is left unchecked because unlink removes a link itself and never its target.
    if (!privatePathSafe(*r, false, why)) return false;
    struct stat st;
    if (::lstat(r->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(r->c_str()) == 0;
}

// An existing target is replaced. Both names have to be on the same file system, since rename does
// not copy.
bool renameFile(const std::string& from, const std::string& to, std::string& error) {
    auto r = resolveCase(from);
    if (!r) {
        error = from + ": no such file";
        return false;
    }
    const std::string target = resolvePath(to);
    // The source may itself be a link, as rename moves it unopened; the target may not be one
    // inside a private folder.
    if (!privatePathSafe(*r, false, error) || !privatePathSafe(target, true, error)) return false;
    if (::rename(r->c_str(), target.c_str()) != 0) {
        error = *r + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Makes earlier renames and deletions in the folder last through a crash. It reports no failure,
// so callers cannot depend on the outcome.
void syncFolder(const std::string& folder) {
    const int fd = ::open(slashes(resolvePath(folder)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool deleteFolder(const std::string& folder, bool recursive) {
    auto r = resolveCase(folder);
    if (!r) return false;
    std::string why;
    if (!privatePathSafe(*r, true, why)) return false;
    std::string dir = *r;
    // With a trailing slash the lstat below would follow a link and report its target as a folder.
    // The root keeps its single slash.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    struct stat st;
    // A link to a folder is not a folder of ours: neither it nor its target is removed.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // rmdir removes empty folders only, so a folder with content stays and the result is false.
    if (!recursive) return ::rmdir(dir.c_str()) == 0;
    return removeTree(dir);
}

// True for files, folders and links alike, even a link whose target is gone.
bool entryExists(const std::string& path) {
    return resolveCase(path).has_value();
}

// Renames a file or folder to the first free name and reports it in keptAs. With the suffix
// ".old", "a.dat" becomes "a.dat.old", then "a.dat.old-2", "a.dat.old-3" and so on up to 9999.
bool moveAside(const std::string& path, const std::string& suffix, std::string& keptAs, std::string& error) {
    auto r = resolveCase(path);
    if (!r) {
        error = path + ": no such file";
        return false;
    }
    std::string from = *r;
    // The suffix has to join the name itself; after a slash it would name an entry inside the
    // folder.
    while (from.size() > 1 && from.back() == '/')
        from.pop_back();
    if (!privatePathSafe(from, false, error)) return false;
    for (int n = 1; n < 10000; ++n) {
        const std::string to = from + suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (!privatePathSafe(to, false, error)) return false;
        // Never over an earlier copy: the kernel refuses when the name is taken, with no
        // moment between a look and the move in which another copy could appear.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            keptAs = to;
            return true;
        }
        // The name is taken, so the next number is tried.
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the no-replace move: look first, then move.
            if (lstatExists(to)) continue;
            // When this rename fails, its errno is what the message below reports.
            if (::rename(from.c_str(), to.c_str()) == 0) {
                keptAs = to;
                return true;
            }
        }
        error = from + ": " + errnoText(errno);
        return false;
    }
    error = from + ": too many copies kept aside already";
    return false;
}

// Trailing slashes are removed first, since lstat on "link/" would look at the target. A path with
// no entry gives false.
bool isSymlink(const std::string& path) {
    std::string p = slashes(path);
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const std::string r = resolvePath(p);
    struct stat st;
    return ::lstat(r.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace plat
