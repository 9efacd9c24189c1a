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
Clock& clock();                    // the clock in use
void setClock(Clock* c);           // null puts the real clock back
std::unique_ptr<Clock> makeRealClock();

// A virtual clock that only moves when told (sleeping moves it too).
class VirtualClock : public Clock {
  public:
    std::uint64_t millis() override { return std::uint64_t(now_); }
    double millisPrecise() override { return now_; }
    void sleep(int ms) override { if (ms > 0) now_ += ms; }
    void advance(double ms) { now_ += ms; }

  private:
    double now_ = 0.0;
};

// Local date and time, read from the system (not from the game clock).
struct LocalTime {
    int year, month, day, hour, minute, second, weekday;  // weekday 0 Sunday
};
LocalTime localTime();
std::string dateText();  // "15 Dec 2026", C locale
std::string timeText();  // "14:05:09"

// The per-user data folder: $XDG_DATA_HOME (default ~/.local/share) + "/Varnholt Games
// Quillmoor/Ferrow Nib/", created with mode 0700. Empty when it cannot be made.
std::string userDataFolder(std::string& error);

// Single instance: an flock on a lock file in `folder`. False when another copy holds it.
class InstanceLock {
  public:
    ~InstanceLock();
    bool acquire(const std::string& folder);

  private:
    int fd_ = -1;
};

// A notice box with one OK button (warning or information); stderr when there is no display.
void showNotice(const std::string& title, const std::string& text, bool warning);
std::string osName();

// FERROWNIB_SEED when set, else the given fallback.
bool seedFromEnvironment(unsigned& seed);

}  // namespace plat
