#pragma once
// Time and operating-system services.
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// A millisecond clock and sleeping; the headless backend installs a virtual one.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint64_t millis() = 0;
    virtual double millisPrecise() = 0;
    virtual void sleep(int ms) = 0;
};
Clock& clock();          // the clock in use
void setClock(Clock* c); // null puts the real clock back
std::unique_ptr<Clock> makeRealClock();

// A virtual clock that only moves when told (sleeping moves it too).
class VirtualClock : public Clock {
  public:
    std::uint64_t millis() override { return std::uint64_t(now_); }
    double millisPrecise() override { return now_; }
    void sleep(int ms) override {
        if (ms > 0) now_ += ms;
    }
    void advance(double ms) { now_ += ms; }

  private:
    double now_ = 0.0;
};

// Local date and time, read from the system (not from the game clock).
struct LocalTime {
    int year, month, day, hour, minute, second, weekday; // weekday 0 Sunday
};
LocalTime localTime();
std::string dateText();                   // "15 Dec 2026", C locale
std::string timeText();                   // "14:05:09"
std::string dateText(const LocalTime& t); // "05 Dec 2026": two-digit day, English month
std::string timeText(const LocalTime& t);

// The per-user data folder: $XDG_DATA_HOME (default ~/.local/share) + "/Varnholt Games
// Quillmoor/Ferrow Nib/", created with mode 0700. Empty, with `error` saying why, when it
// cannot be made or when the game's folder is a symbolic link. Files below it are never
// followed through symbolic links (see addPrivateFolder).
std::string userDataFolder(std::string& error);
// Where that folder lies: $XDG_DATA_HOME when it is a full path, else the home folder +
// "/.local/share", the home folder being $HOME or, without one, the user's entry in the
// system's user list. Always a full path; empty, with `error` saying why, when there is
// no home folder. Nothing is created.
std::string userDataHome(std::string& error);

// Single instance: an flock on the data folder itself and one on the lock file
// "FerrowNib.lock" in it, which also holds the holder's process number. Something the game
// cannot use at the lock file's name (a folder, a link, a file it may not open) is passed
// over for "FerrowNib-2.lock", then "FerrowNib-3.lock": whatever stands there, two copies
// never run on one folder. The start cannot go on only when neither the folder nor any
// lock file can be locked.
enum class LockResult {
    Held,          // this copy holds the lock
    HeldElsewhere, // another copy runs on the folder
    Unusable,      // nothing could be locked; error() says why
};
struct LockOptions {
    // The lock file's open fails as for a file the player may not open (a test's stand-in
    // for one, where the tests run as root).
    bool RefuseNamedFile = false;
};
class InstanceLock {
  public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();
    LockResult acquire(const std::string& folder, const LockOptions& options = {});
    void release();
    // Asks the copy that holds the lock in `folder` to bring its window to the front;
    // false when it could not be asked.
    static bool askHolderToFront(const std::string& folder, const LockOptions& options = {});
    bool held() const { return fd_ >= 0 || folderFd_ >= 0; }
    // The lock file in use (empty when only the folder is locked).
    const std::string& path() const { return path_; }
    // What could not be used on the way (empty when the lock file was usable at once).
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    int folderFd_ = -1;
    std::string path_;
    std::string error_;
};

// A hang-up (the terminal the game was started from closed, a logout) asks the game to
// close as closing its window does, saving first: from catchHangUp on, takeHangUp is true
// once after each.
void catchHangUp();
bool takeHangUp();

// Called once when the connection to the display is lost, just before the process ends
// (see endOnDisplayLoss): it may save what must not be lost, but must not draw or wait.
void setDisplayLostHook(void (*hook)());
void runDisplayLostHook();

// True once after a second copy asked this one to bring its window to the front.
bool takeFrontRequest();

// A notice box with one OK button (warning or information); stderr when there is no display.
void showNotice(const std::string& title, const std::string& text, bool warning);
// Sends every notice to stderr (the headless backend and tests, where no box may block).
void setNoticesToStderr(bool on);
// The system's name and release as uname gives them, e.g. "Linux 6.1.0-13-amd64".
std::string osName();

// True and `seed` set when FERROWNIB_SEED holds an unsigned decimal number; else false
// and `seed` unchanged (the caller keeps its clock-based seed).
bool seedFromEnvironment(unsigned& seed);

} // namespace plat
