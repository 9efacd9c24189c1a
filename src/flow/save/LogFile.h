#pragma once
// A play-test log in comma-separated form in the shared folder. TLogFile builds rows;
// TFNLogFile is this game's log with its 30-column header. Its event rows are a build
// switch (FERROWNIB_TEST_LOG_ROWS, flow/BuildSwitches.h), off in the game: the file then
// holds its header line only.
#include <cstdint>
#include <memory>
#include <string>

class TProfile;

// The events of the log, by the action number their rows carry.
enum class TLogAction {
    GameLoaded = 1,
    GameExited = 2,
    PlayerCreated = 3,
    PlayerDeleted = 4,
    PlayerAutoLoaded = 5,
    PlayerChanged = 6,
    OptionsChanged = 7,
    ShopExited = 8,
    LevelComplete = 11,
    TimeUp = 12,
    LevelAborted = 13,
    NoMoreMoves = 14,
    DiseaseComplete = 15,
};

class TLogFile {
  public:
    virtual ~TLogFile() = default;
    std::string line;
    std::string name = "Test Log.csv";
    std::string fullpath;

    static std::unique_ptr<TLogFile> Create();
    // Takes `newName` when it is not empty; an existing file is left as it is, a missing
    // one is made with the header line.
    void Init(const std::string& newName);
    virtual void AddFirstLine();
    void AddLine(const std::string& text);
    void AddInt(int value);
    void AddString(const std::string& text);
    void AddNull();
    void AddNulls(int count);
    void AddNullString();
    void ClearLine();
    // The local date ("%d %b %Y") and time ("%H:%M:%S"): two fields.
    static std::string GetDateTime();
};

// What a row of the test log tells about the level just played (seconds for the times).
struct TLogLevelDetails {
    int LevelNum = 0;
    std::string LevelName;
    int TimeLimit = 0, TimePlayed = 0, TimeLeft = 0;
    int LevelScore = 0, LevelCash = 0, CoinsCollected = 0, CoinsMissed = 0, BiggestCombo = 0;
    int BugsTarget = 0, BugsKilled = 0, GunkTarget = 0, GunkRemoved = 0, Match4s = 0, Match5s = 0;
};

// Everything a row is made of besides its action, text and profile, gathered by its
// caller (flow/save/LogEvents.h).
struct TLogRowFacts {
    std::string DateTime; // two fields, as GetDateTime gives them
    std::string Version;
    std::string Profile;      // the player's name as the title screen has it
    std::int64_t ClockMs = 0; // the millisecond clock
    int TotalCash = 0;
    int MusicVolume = 0, SoundVolume = 0, Particles = 0, FullScreen = 0;
    TLogLevelDetails Level;
};

class TFNLogFile : public TLogFile {
  public:
    static constexpr int BATCH1 = 16;
    static constexpr const char* Header =
        "Date,Time,Version,Profile,Action Num,Action,Text Value,Int Value,Level Num,Level Name,Time Limit,"
        "Time Played,Time Left,Level Score,Level Cash,Coins Collected,Coins Missed,Biggest Combo,Bugs Target,"
        "Bugs Killed,Gunk Target,Gunk Removed,Match4s,Match5s,Total Cash,Powerups Purchased,Music,Sound,"
        "Details,Full Screen";
    std::int64_t StartTime = 0; // the millisecond clock when the game was loaded

    static std::unique_ptr<TFNLogFile> Create();
    void AddFirstLine() override;
    // The name an action's row gives it ("Game Loaded" ...), empty for no action of the log.
    static std::string ActionName(TLogAction action);
    // The empty columns from Level Num to Match5s, then the total cash.
    void AddTotalCash(int totalCash);
    // The columns from Text Value to Total Cash of a level's row.
    void AddLevelDetails(const TLogLevelDetails& level, int totalCash);
    // The row of one event, in `line` and returned; the game-loaded row starts the clock
    // that the game-exited row counts its seconds from. `profile` is the event's player
    // (created, loaded or chosen), null for the other events.
    std::string BuildRow(TLogAction action, const std::string& text, const TProfile* profile,
                         const TLogRowFacts& facts);
    // True when the rows are built in (never in the game): only then do events gather facts.
    static bool WritesRows();
    // One event: with the rows built in, its row is appended to the file and
    // "Log Entry Type <n>" goes to the error stream; otherwise nothing happens.
    void Log(TLogAction action, const std::string& text, const TProfile* profile, const TLogRowFacts& facts);
};

// The game's log, made at start-up.
extern std::unique_ptr<TFNLogFile> LogFile;
