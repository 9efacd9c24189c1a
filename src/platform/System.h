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

// Single instance: an flock on the lock file "FerrowNib.lock" in `folder`, opened
// without following a symbolic link. acquire() is false only when another copy holds
// the lock; when the lock file cannot be used at all the game runs unlocked, with
// error() saying why.
class InstanceLock {
  public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();
    bool acquire(const std::string& folder);
    void release();
    // Asks the copy that holds the lock in `folder` to bring its window to the front;
    // false when it could not be asked.
    static bool askHolderToFront(const std::string& folder);
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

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
