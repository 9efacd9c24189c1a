#pragma once
// A play-test log in comma-separated form in the shared folder. TLogFile builds rows;
// TFNLogFile is this game's log with its 30-column header. Rows are not written in the
// player's build: the file holds its header line only.
#include <memory>
#include <string>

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
    // One event. Rows are switched off in this game: nothing is written.
    virtual void Log(int action, const std::string& text);
};

// What a row of the test log tells about the level just played (seconds for the times).
struct TLogLevelDetails {
    int LevelNum = 0;
    std::string LevelName;
    int TimeLimit = 0, TimePlayed = 0, TimeLeft = 0;
    int LevelScore = 0, LevelCash = 0, CoinsCollected = 0, CoinsMissed = 0, BiggestCombo = 0;
    int BugsTarget = 0, BugsKilled = 0, GunkTarget = 0, GunkRemoved = 0, Match4s = 0, Match5s = 0;
};

// Everything a row is made of besides its action and text, gathered by its caller.
struct TLogRowFacts {
    std::string DateTime; // two fields, as GetDateTime gives them
    std::string Version;
    std::string Profile;
    int ClockMs = 0;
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
    int StartTime = 0;

    static std::unique_ptr<TFNLogFile> Create();
    void AddFirstLine() override;
    // The name an action's row gives it ("Game Loaded" ...), empty for no action of the log.
    static std::string ActionName(int action);
    // The empty columns from Level Num to Match5s, then the total cash.
    void AddTotalCash(int totalCash);
    // The columns from Text Value to Total Cash of a level's row.
    void AddLevelDetails(const TLogLevelDetails& level, int totalCash);
    // The row of one event, in `line` and returned; the game-loaded row starts the clock
    // that the game-exited row counts its seconds from.
    std::string BuildRow(int action, const std::string& text, const TLogRowFacts& facts);
};

// The game's log, made at start-up.
extern std::unique_ptr<TFNLogFile> LogFile;
