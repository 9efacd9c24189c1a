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
    virtual int Log(int action, const std::string& text);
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
};

// The game's log, made at start-up.
extern std::unique_ptr<TFNLogFile> LogFile;
