#include "platform/System.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/X11Display.h"

namespace plat {

namespace {

// Milliseconds since the clock was made, from the monotonic clock so that changes of
// the wall clock never make the game jump.
class RealClock : public Clock {
  public:
    std::uint64_t millis() override { return std::uint64_t(millisPrecise()); }
    double millisPrecise() override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    void sleep(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

RealClock& realClock() {
    static RealClock c;
    return c;
}

std::atomic<Clock*> currentClock{nullptr};
std::atomic<bool> noticesToStderr{false};

// The window system library shows its box from a child process it forks. That child
// must never hold the single-instance lock nor outlive the game, so while a notice is
// up a fork hook arms it: killed with its parent, the lock's descriptor closed, and
// the stop signals at their defaults (it would inherit handlers that ignore them).
std::atomic<int> instanceLockFd{-1};
std::atomic<int> instanceFolderFd{-1};
// Set by a second copy's signal: the window is to come to the front.
std::atomic<bool> frontRequested{false};

void onFrontRequest(int) {
    frontRequested.store(true);
}
std::atomic<bool> hangUp{false};
void onHangUp(int) {
    hangUp.store(true);
}
std::atomic<void (*)()> displayLostHook{nullptr};
std::atomic<bool> noticeUp{false};
std::atomic<pid_t> noticeParent{0};

void armNoticeChild() {
    if (!noticeUp.load()) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != noticeParent.load()) ::_exit(1); // the parent died before the line above
    if (const int fd = instanceLockFd.load(); fd >= 0) ::close(fd);
    if (const int fd = instanceFolderFd.load(); fd >= 0) ::close(fd);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
}

// While the box waits, the game itself stops at a stop signal as if no handler were
// there (its child goes with it); afterwards the handlers in place before come back.
class NoticeGuard {
  public:
    NoticeGuard() {
        static const bool hooked = ::pthread_atfork(nullptr, nullptr, armNoticeChild) == 0;
        (void)hooked;
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        for (int i = 0; i < kSignals; ++i)
            ::sigaction(kStop[i], &dfl, &saved_[i]);
        noticeParent.store(::getpid());
        noticeUp.store(true);
    }
    ~NoticeGuard() {
        noticeUp.store(false);
        for (int i = 0; i < kSignals; ++i)
            ::sigaction(kStop[i], &saved_[i], nullptr);
    }
    NoticeGuard(const NoticeGuard&) = delete;
    NoticeGuard& operator=(const NoticeGuard&) = delete;

  private:
    static constexpr int kSignals = 3;
    static constexpr int kStop[kSignals] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction saved_[kSignals] {};
};

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    passwd pw;
    passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// Makes one folder of the per-user path (mode 0700) or accepts an existing one; a
// symbolic link is refused so that our files never land where the link points.
bool ensurePrivateFolder(const std::string& path, bool mustBeOurs, std::string& error) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT || (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)) {
            error = "Cannot create the folder " + path + ": " + std::strerror(errno);
            return false;
        }
        if (::lstat(path.c_str(), &st) != 0) {
            error = "Cannot create the folder " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    if (S_ISLNK(st.st_mode)) {
        error = "The folder " + path + " is a symbolic link; the game does not follow it";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "The path " + path + " exists but is not a folder";
        return false;
    }
    if (mustBeOurs) {
        if (st.st_uid != ::geteuid()) {
            error = "The folder " + path + " belongs to another user";
            return false;
        }
        if ((st.st_mode & 0777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
            error = "Cannot make the folder " + path + " private: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

} // namespace

// ---- clock ------------------------------------------------------------------------

Clock& clock() {
    Clock* c = currentClock.load();
    return c ? *c : realClock();
}

void setClock(Clock* c) {
    currentClock.store(c);
}

std::unique_ptr<Clock> makeRealClock() {
    return std::make_unique<RealClock>();
}

// ---- local time ------------------------------------------------------------------

LocalTime localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::string dateText(const LocalTime& t) {
    const int m = (t.month >= 1 && t.month <= 12) ? t.month - 1 : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", t.day, kMonths[m], t.year);
    return buf;
}

std::string timeText(const LocalTime& t) {
    return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

std::string dateText() {
    return dateText(localTime());
}
std::string timeText() {
    return timeText(localTime());
}

// ---- per-user folder and single instance -----------------------------------------

std::string userDataHome(std::string& error) {
    std::string base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const std::string home = homeFolder();
        // Only a full path: a relative one would put the player's files, and the lock that
        // keeps a second copy off them, wherever the game happens to be started from.
        if (home.empty() || home[0] != '/') {
            error = "Cannot find the home folder for the game's data: neither HOME nor the "
                    "system's user list gives one for this user";
            return {};
        }
        base = home + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

std::string userDataFolder(std::string& error) {
    const std::string base = userDataHome(error);
    if (base.empty()) return {};
    if (!createFolders(base, 0700)) {
        error = "Cannot create the folder " + base + ": " + std::strerror(errno);
        return {};
    }
    const std::string vendor = base + "/Varnholt Games Quillmoor";
    const std::string game = vendor + "/Ferrow Nib";
    if (!ensurePrivateFolder(vendor, false, error) || !ensurePrivateFolder(game, true, error)) return {};
    addPrivateFolder(game + "/");
    return game + "/";
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    // Closing drops the flock.
    if (fd_ >= 0) {
        instanceLockFd.store(-1);
        ::close(fd_);
        fd_ = -1;
    }
    if (folderFd_ >= 0) {
        instanceFolderFd.store(-1);
        ::close(folderFd_);
        folderFd_ = -1;
    }
    path_.clear();
}

namespace {

constexpr const char* kLockNames[] = {"FerrowNib.lock", "FerrowNib-2.lock", "FerrowNib-3.lock"};

std::string inFolder(const std::string& folder, const char* name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

// A lock file: a regular file opened for reading and writing, never through a link
// (nor a FIFO, which O_NONBLOCK keeps from waiting for a reader). -1 with the reason.
int openLockFile(const std::string& path, int flags, bool refused, std::string& why) {
    if (refused) {
        why = std::strerror(EACCES);
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a plain file";
        return -1;
    }
    return fd;
}

// 0 when the lock is ours now, EWOULDBLOCK when another holds it, else the error.
int lockAt(int fd, int how) {
    for (;;) {
        if (::flock(fd, how | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

// A handler for `signal` that lets interrupted system calls go on.
void handleSignal(int signal, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(signal, &sa, nullptr);
}

// SIGUSR1 from a second copy asks this one to the front.
void takeFrontRequests() {
    handleSignal(SIGUSR1, onFrontRequest);
}

// The process (other than this one) that holds an flock on `folder`, from /proc/locks
// ("1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF", major and minor in
// hexadecimal); 0 when there is none.
pid_t folderLockHolder(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return 0;
    std::FILE* table = std::fopen("/proc/locks", "re");
    if (!table) return 0;
    pid_t found = 0;
    char row[256];
    while (!found && std::fgets(row, sizeof row, table)) {
        char kind[16], how[16], mode[16];
        long pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // Waiting requests ("1: -> FLOCK ...") do not parse: only holders count.
        if (std::sscanf(row, "%*d: %15s %15s %15s %ld %x:%x:%llu", kind, how, mode, &pid, &major, &minor,
                        &inode) != 7)
            continue;
        if (std::strcmp(kind, "FLOCK") == 0 && inode == static_cast<unsigned long long>(st.st_ino) &&
            major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && pid != long(::getpid()))
            found = pid_t(pid);
    }
    std::fclose(table);
    return found;
}

} // namespace

LockResult InstanceLock::acquire(const std::string& folder, const LockOptions& options) {
    release();
    error_.clear();
    // The folder first: whatever stands at a lock file's name, no second copy gets past it.
    // (Some network file systems cannot lock a folder: the lock file alone then decides.)
    bool folderLocked = false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error_ = "Cannot open the folder " + folder + ": " + std::strerror(errno) + ". ";
    } else if (const int err = lockAt(dir, LOCK_EX); err == EWOULDBLOCK) {
        ::close(dir);
        return LockResult::HeldElsewhere;
    } else if (err != 0) {
        ::close(dir);
        error_ = "Cannot lock the folder " + folder + ": " + std::strerror(err) + ". ";
    } else {
        folderFd_ = dir;
        instanceFolderFd.store(dir);
        folderLocked = true;
    }

    for (const char* name : kLockNames) {
        const std::string path = inFolder(folder, name);
        std::string why;
        const int fd =
            openLockFile(path, O_RDWR | O_CREAT, options.RefuseNamedFile && name == kLockNames[0], why);
        if (fd >= 0) {
            const int err = lockAt(fd, LOCK_EX);
            if (err == 0) {
                fd_ = fd;
                path_ = path;
                instanceLockFd.store(fd);
                takeFrontRequests();
                // The holder's process number, for a second copy to ask it to the front.
                const std::string pid = std::to_string(::getpid()) + "\n";
                if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
                    // A lock without the number still keeps a second copy out.
                }
                return LockResult::Held;
            }
            ::close(fd);
            if (err == EWOULDBLOCK) {
                release();
                return LockResult::HeldElsewhere;
            }
            why = std::strerror(err);
        }
        error_ += "The lock file " + path + " cannot be used: " + why + ". ";
    }
    if (!folderLocked) return LockResult::Unusable;
    // A second copy finds this one through the system's table of locks instead.
    takeFrontRequests();
    return LockResult::Held;
}

bool InstanceLock::askHolderToFront(const std::string& folder, const LockOptions& options) {
    for (const char* name : kLockNames) {
        std::string why;
        const int fd = openLockFile(inFolder(folder, name), O_RDONLY,
                                    options.RefuseNamedFile && name == kLockNames[0], why);
        if (fd < 0) continue;
        // Only a file that is locked now holds a live copy's number: an old one's process
        // number may belong to anything by now.
        if (lockAt(fd, LOCK_SH) != EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (n <= 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(buf, &end, 10);
        if (pid <= 1 || pid == long(::getpid()) || (end && *end != '\n' && *end != '\0')) continue;
        return ::kill(pid_t(pid), SIGUSR1) == 0;
    }
    // No lock file holds a number: the copy that holds the folder's own lock is found in
    // the system's table of locks.
    const pid_t holder = folderLockHolder(folder);
    return holder > 1 && ::kill(holder, SIGUSR1) == 0;
}

void catchHangUp() {
    handleSignal(SIGHUP, onHangUp);
}

bool takeHangUp() {
    return hangUp.exchange(false);
}

void setDisplayLostHook(void (*hook)()) {
    displayLostHook.store(hook);
}

void runDisplayLostHook() {
    if (void (*hook)() = displayLostHook.exchange(nullptr)) hook();
}

bool takeFrontRequest() {
    return frontRequested.exchange(false);
}

// ---- notices and system facts ----------------------------------------------------

void setNoticesToStderr(bool on) {
    noticesToStderr.store(on);
}

void showNotice(const std::string& title, const std::string& text, bool warning) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 && *x11) || (wayland && *wayland);
    if (display && !noticesToStderr.load()) {
        const Uint32 kind = warning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
        waitForBackgroundLoads();
        const NoticeGuard guard;
        if (SDL_ShowSimpleMessageBox(kind, title.c_str(), text.c_str(), nullptr) == 0) return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

std::string osName() {
    utsname u;
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

bool seedFromEnvironment(unsigned& seed) {
    const char* v = std::getenv("FERROWNIB_SEED");
    if (!v || !*v) return false;
    for (const char* p = v; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v, &end, 10);
    if (errno != 0 || n > 0xFFFFFFFFull) return false;
    seed = unsigned(n);
    return true;
}

} // namespace plat
