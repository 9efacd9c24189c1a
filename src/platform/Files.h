#pragma once
// Files, folders and byte streams. Paths use "/"; a "\" in a game path is taken as "/".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Folder holding the running program (with a trailing "/").
std::string programFolder();
// The running program file's full path (the settings file is named after it).
std::string programPath();
// The folder that holds the data folder "Data" (with a trailing "/"): the program's own
// folder when "Data" sits beside it (a build tree, an unpacked copy), else the installed
// share folder (<prefix>/share/ferrownib/ for a program in <prefix>/bin/) when that holds
// one, else the program's folder (so that reports name the place looked at first).
std::string dataParentFolder();
// The same for a program in `programFolder`.
std::string dataParentFolderOf(const std::string& programFolder);
// Where the game looks for its "Data" folder, in order: beside the program, then the
// installed data folder (relative to the program's folder, as the build was configured).
std::vector<std::string> dataFolderCandidates(const std::string& programFolder);
std::vector<std::string> dataFolderCandidates(); // for this program
// Whether the program found its data set in one of those places.
bool dataFolderFound();
// The data folder: dataParentFolder() + "Data/" (overridable for tests).
std::string dataFolder();
void setDataFolder(const std::string& folder);

// Marks a folder of player data: below it no path component is followed through a
// symbolic link (reads, writes, listings and deletes refuse one), and new files are
// made readable by their owner only. userDataFolder() marks its folder.
void addPrivateFolder(const std::string& folder);

// Resolves `path` ignoring letter case in every component that does not exist as written.
// Returns the path as it exists on disk, or nothing.
std::optional<std::string> resolveCase(const std::string& path);
// resolveCase, or the path unchanged when nothing matches (so errors name what was asked for).
std::string resolvePath(const std::string& path);

bool fileExists(const std::string& path);   // after case resolution
bool folderExists(const std::string& path); // after case resolution
// The whole file; on failure `error` names the file and the reason.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
// The file's last `limit` bytes at most (all of a shorter one), and its whole size.
bool readFileTail(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out,
                  std::size_t& fileSize, std::string& error);
// When the entry (not what a link points to) was last changed, in nanoseconds; 0 when none.
std::int64_t modifiedTime(const std::string& path);

// Little-endian binary reading; reads past the end give zeros (and set `pastEnd`).
class ByteReader {
  public:
    explicit ByteReader(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}
    std::int32_t readInt();
    float readFloat();
    double readDouble();
    std::uint8_t readByte();
    std::string readString(); // int32 length, then that many 8-bit characters
    std::string readLine();   // 8-bit line up to LF, CR dropped
    bool eof() const { return pos_ >= data_.size(); }
    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return data_; } // everything, wherever the position
    void seek(std::size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }
    bool pastEnd() const { return pastEnd_; }
    std::size_t position() const { return pos_; }

  private:
    bool take(void* dst, std::size_t n);
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool pastEnd_ = false;
};

class ByteWriter {
  public:
    void writeInt(std::int32_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeByte(std::uint8_t v);
    void writeString(const std::string& s);
    void writeLine(const std::string& s); // adds CR LF
    const std::vector<std::uint8_t>& bytes() const { return data_; }

  private:
    std::vector<std::uint8_t> data_;
};

// 8-bit lines with every CR dropped, split at LF. False when the file cannot be read.
bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error);
std::vector<std::string> splitByteLines(const std::vector<std::uint8_t>& bytes); // the same on bytes
// The same lines handed out one at a time as the bytes come, in memory of one line at most
// `longest` bytes long: a longer line is handed out cut to that length, `whole` false.
class LineSplitter {
  public:
    using Each = std::function<void(std::string_view line, bool whole)>;
    LineSplitter(std::size_t longest, Each each) : longest_(longest), each_(std::move(each)) {}
    void feed(const std::uint8_t* bytes, std::size_t size);
    void finish(); // the last line, when the bytes did not end with LF
  private:
    std::size_t longest_;
    Each each_;
    std::string line_;
    bool open_ = false, cut_ = false;
};
// Reads the file through a LineSplitter, a block at a time. False when it cannot be read.
bool forEachLine(const std::string& path, std::size_t longest, const LineSplitter::Each& each,
                 std::string& error);
// A whole text file as UTF-8: a UTF-8 or UTF-16 LE/BE byte-order mark is honoured and
// removed; without a mark the bytes are taken as UTF-8 when valid, else as Latin-1.
bool readTextFile(const std::string& path, std::string& utf8, std::string& error);
// Appends the code point in UTF-8.
void appendUtf8(std::string& s, std::uint32_t cp);
std::string decodeText(const std::vector<std::uint8_t>& bytes);

// Atomic write: temporary file in the same folder, flush, fsync, rename over the target,
// fsync of the folder. A crash leaves the old or the new content, never a mix. An
// existing file keeps its permissions (and its letter case on disk).
bool writeFileAtomic(const std::string& path, const void* data, std::size_t size, std::string& error);
bool writeFileAtomic(const std::string& path, const std::string& text, std::string& error);

// True for a name that the atomic writer gives its temporary files.
bool isAtomicWriteTemporary(const std::string& name);
// Removes the temporary files that interrupted atomic writes left in `folder` (not in its
// sub-folders); only for a folder no other process is writing to. Returns how many went.
int removeStaleTemporaries(const std::string& folder);
// Folders and files. listFolder gives entry names (no folder), sorted, without "." and "..".
std::vector<std::string> listFolder(const std::string& folder, bool files = true, bool folders = true);
// Creates the folder and every missing parent (existing ones found without regard to case).
bool createFolders(const std::string& folder, unsigned mode = 0755);
// The same, with the system's reason in `error` (for example "Permission denied") on failure.
bool createFolders(const std::string& folder, unsigned mode, std::string& error);
bool copyFile(const std::string& from, const std::string& to, std::string& error);
bool deleteFile(const std::string& path);
// Renames a file (replacing `to`); a symbolic link is moved, never followed.
bool renameFile(const std::string& from, const std::string& to, std::string& error);
// Makes the folder's entries (renames, new and removed names) reach the disk.
void syncFolder(const std::string& folder);
// Symbolic links inside are removed, never followed; a link to a folder is not deleted.
bool deleteFolder(const std::string& folder, bool recursive);
// True when `path` itself (not what it points to) is a symbolic link.
bool isSymlink(const std::string& path);
// True when anything at all stands at `path` (after case resolution): a file, a folder,
// a link (not followed), a FIFO.
bool entryExists(const std::string& path);

// Moves whatever stands at `path` (a file, a folder, a link, a FIFO) aside to
// `path` + `suffix`, or `path` + `suffix` + "-2", "-3"... : the first of those names
// that is free, so that an earlier copy is never replaced. `keptAs` is the name used.
// False with the system's reason when nothing could be moved.
bool moveAside(const std::string& path, const std::string& suffix, std::string& keptAs, std::string& error);

} // namespace plat
