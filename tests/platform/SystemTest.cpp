// System services: the per-user folder, the single-instance lock, clocks, date texts,
// notices, the system name and the seed from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MediaTestUtil.h"
#include "platform/System.h"

namespace {

using mediatest::TempDir;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

unsigned modeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

TEST(UserDataFolder, CreatedPrivateUnderXdgDataHome) {
    TempDir dir;
    const std::string base = dir / "share";
    ScopedEnv xdg("XDG_DATA_HOME", base.c_str());
    std::string error;
    const std::string folder = plat::userDataFolder(error);
    ASSERT_EQ(folder, base + "/Varnholt Games Quillmoor/Ferrow Nib/") << error;
    EXPECT_EQ(modeOf(base + "/Varnholt Games Quillmoor/Ferrow Nib"), 0700u);
    EXPECT_EQ(modeOf(base + "/Varnholt Games Quillmoor"), 0700u);

    // An existing folder opened to others is closed again.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(plat::userDataFolder(error), folder) << error;
    EXPECT_EQ(modeOf(base + "/Varnholt Games Quillmoor/Ferrow Nib"), 0700u);
}

TEST(UserDataFolder, FallsBackToHomeAndRefusesSymlinks) {
    TempDir dir;
    ScopedEnv home("HOME", dir.path().c_str());
    std::string error;
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(plat::userDataFolder(error), dir / ".local/share/Varnholt Games Quillmoor/Ferrow Nib/")
            << error;
    }

    // A game folder that is a link to somewhere else is refused, not followed.
    TempDir other;
    ASSERT_EQ(::mkdir((other / "share").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((other / "share/Varnholt Games Quillmoor").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((other / "target").c_str(), 0700), 0);
    ASSERT_EQ(
        ::symlink((other / "target").c_str(), (other / "share/Varnholt Games Quillmoor/Ferrow Nib").c_str()),
        0);
    ScopedEnv env("XDG_DATA_HOME", (other / "share").c_str());
    error.clear();
    EXPECT_EQ(plat::userDataFolder(error), "");
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
}

// Without a usable HOME (unset, empty or relative, as for a service) the folder is the
// user's own from the system's user list, never one below the folder the game started in;
// a user without an entry gets no folder and the reason.
TEST(UserDataFolder, WithoutHomeTheUserListGivesTheHomeAndNeverTheStartFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    const passwd* entry = ::getpwuid(::geteuid());
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(home ? home : "(unset)");
        ScopedEnv env("HOME", home);
        std::string error;
        const std::string base = plat::userDataHome(error);
        if (entry && entry->pw_dir && entry->pw_dir[0] == '/') {
            EXPECT_EQ(base, std::string(entry->pw_dir) + "/.local/share") << error;
        } else {
            EXPECT_EQ(base, "");
            EXPECT_NE(error.find("home folder"), std::string::npos) << error;
        }
    }
}

// Another process tries the lock on `folder`; what it got.
plat::LockResult tryInChild(const std::string& folder, plat::LockOptions options = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(int(plat::InstanceLock().acquire(folder, options)));
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? plat::LockResult(WEXITSTATUS(status)) : plat::LockResult::Unusable;
}

TEST(InstanceLock, ASecondCopyCannotTakeIt) {
    TempDir dir;
    {
        plat::InstanceLock first;
        ASSERT_EQ(first.acquire(dir.path()), plat::LockResult::Held);
        EXPECT_TRUE(first.held());
        EXPECT_EQ(first.error(), "");
        EXPECT_EQ(first.path(), dir / "FerrowNib.lock");
        EXPECT_EQ(modeOf(dir / "FerrowNib.lock"), 0600u);
        EXPECT_EQ(tryInChild(dir.path()), plat::LockResult::HeldElsewhere);
        plat::InstanceLock second; // a second open in the same process is refused too
        EXPECT_EQ(second.acquire(dir.folder()), plat::LockResult::HeldElsewhere);
    }
    EXPECT_EQ(tryInChild(dir.path()), plat::LockResult::Held) << "the lock goes with its holder";
}

// Whatever stands at the lock file's name, the lock is taken beside it and a second copy
// still finds it taken; nothing is made through a link.
TEST(InstanceLock, AnUnusableLockFileIsPassedOverAndStillKeepsASecondCopyOut) {
    const struct {
        const char* what;
        std::function<void(const TempDir&)> spoil;
        plat::LockOptions options;
    } cases[] = {
        {"a folder",
         [](const TempDir& d) { ASSERT_EQ(::mkdir((d / "FerrowNib.lock").c_str(), 0700), 0); },
         {}},
        {"a link",
         [](const TempDir& d) {
             ASSERT_EQ(::symlink((d / "elsewhere").c_str(), (d / "FerrowNib.lock").c_str()), 0);
         },
         {}},
        {"a FIFO",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "FerrowNib.lock").c_str(), 0600), 0); },
         {}},
        {"a file that cannot be opened", [](const TempDir&) {}, {.RefuseNamedFile = true}},
        {"a folder, and the first one beside it too",
         [](const TempDir& d) {
             ASSERT_EQ(::mkdir((d / "FerrowNib.lock").c_str(), 0700), 0);
             ASSERT_EQ(::mkdir((d / "FerrowNib-2.lock").c_str(), 0700), 0);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.spoil(dir);
        plat::InstanceLock first;
        ASSERT_EQ(first.acquire(dir.path(), c.options), plat::LockResult::Held);
        EXPECT_NE(first.path(), dir / "FerrowNib.lock");
        EXPECT_NE(first.error().find("FerrowNib.lock cannot be used"), std::string::npos) << first.error();
        EXPECT_EQ(tryInChild(dir.path(), c.options), plat::LockResult::HeldElsewhere);
        // Even when the obstacle goes away meanwhile, the folder's lock keeps the second out.
        if (::rmdir((dir / "FerrowNib.lock").c_str()) == 0 ||
            ::unlink((dir / "FerrowNib.lock").c_str()) == 0) {
            EXPECT_EQ(tryInChild(dir.path()), plat::LockResult::HeldElsewhere);
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere")) << "nothing was made through the link";
    }
}

// With no lock name usable at all, only the folder is locked: a second copy still finds the
// first and asks it to the front.
TEST(InstanceLock, WithNoLockFileASecondCopyStillAsksTheFirstToTheFront) {
    TempDir dir;
    for (const char* name : {"FerrowNib.lock", "FerrowNib-2.lock", "FerrowNib-3.lock"})
        ASSERT_EQ(::mkdir((dir / name).c_str(), 0700), 0);
    plat::InstanceLock first;
    ASSERT_EQ(first.acquire(dir.path()), plat::LockResult::Held);
    EXPECT_EQ(first.path(), "");
    plat::takeFrontRequest();
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(plat::InstanceLock::askHolderToFront(dir.path()) ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second copy found no holder";
    EXPECT_TRUE(plat::takeFrontRequest());
}

// A copy that locks only the file (as an older version of the game does) keeps a newer one out.
TEST(InstanceLock, ALockFileHeldAloneKeepsASecondCopyOut) {
    TempDir dir;
    const int fd = ::open((dir / "FerrowNib.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(tryInChild(dir.path()), plat::LockResult::HeldElsewhere);
    ::close(fd);
    EXPECT_EQ(tryInChild(dir.path()), plat::LockResult::Held);
}

TEST(InstanceLock, NothingToLockAtAllIsSaidSo) {
    TempDir dir;
    plat::InstanceLock lock;
    EXPECT_EQ(lock.acquire(dir / "no such folder"), plat::LockResult::Unusable);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.error().find("Cannot open the folder"), std::string::npos) << lock.error();
}

TEST(Clock, VirtualClockReplacesTheRealOne) {
    plat::VirtualClock v;
    plat::setClock(&v);
    EXPECT_EQ(&plat::clock(), &v);
    EXPECT_EQ(plat::clock().millis(), 0u);
    plat::clock().sleep(25);
    v.advance(0.5);
    EXPECT_EQ(plat::clock().millis(), 25u);
    EXPECT_DOUBLE_EQ(plat::clock().millisPrecise(), 25.5);
    plat::setClock(nullptr);
    EXPECT_NE(&plat::clock(), &v);

    auto real = plat::makeRealClock();
    const double t0 = real->millisPrecise();
    real->sleep(20);
    EXPECT_GE(real->millisPrecise() - t0, 20.0) << "sleeping takes at least the time asked";
}

TEST(LocalTimeText, CLocaleDateAndTime) {
    struct Case {
        plat::LocalTime t;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {{2026, 12, 15, 14, 5, 9, 2}, "15 Dec 2026", "14:05:09"},
        {{2027, 1, 5, 0, 0, 0, 2}, "05 Jan 2027", "00:00:00"},
        {{1999, 7, 31, 23, 59, 59, 6}, "31 Jul 1999", "23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::dateText(c.t), c.date);
        EXPECT_EQ(plat::timeText(c.t), c.time);
    }
    const plat::LocalTime now = plat::localTime();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.weekday >= 0 && now.weekday <= 6);
    EXPECT_EQ(plat::dateText().size(), 11u);
    EXPECT_EQ(plat::timeText().size(), 8u);
}

TEST(Notice, GoesToStderrWhenAskedOrWithoutDisplay) {
    plat::setNoticesToStderr(true);
    testing::internal::CaptureStderr();
    plat::showNotice("Ferrow Nib", "Default ini file restored!", false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ferrow Nib: Default ini file restored!\n");
    plat::setNoticesToStderr(false);

    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    plat::showNotice("Ferrow Nib", "No display", true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ferrow Nib: No display\n");
}

TEST(SystemFacts, OsNameAndSeed) {
    EXPECT_EQ(plat::osName().rfind("Linux", 0), 0u) << plat::osName();

    struct Case {
        const char* value;
        bool set;
        unsigned seed;
    };
    const Case cases[] = {
        {"12345", true, 12345},   {"0", true, 0},      {"4294967295", true, 4294967295u},
        {"4294967296", false, 7}, {"-1", false, 7},    {"12a", false, 7},
        {"", false, 7},           {nullptr, false, 7}, {" 5", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnv env("FERROWNIB_SEED", c.value);
        unsigned seed = 7;
        EXPECT_EQ(plat::seedFromEnvironment(seed), c.set);
        EXPECT_EQ(seed, c.seed);
    }
}

} // namespace
