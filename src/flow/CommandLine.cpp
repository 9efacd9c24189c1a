/*
 * Decides whether the program plays or exits, before the game starts. ReadCommandLine checks the
 * arguments and returns an action with an exit code; it does not end the process itself. Help goes
 * through printHelp, which adds to its fixed text what this machine and build answer: the data
 * folders and the developer variables. The streams are handed in, so the caller chooses where the
 * output goes.
 */
#include "flow/CommandLine.h"

#include <string>

#include "app/DevSeams.h"
#include "flow/GameVersion.h"
#include "platform/Files.h"

namespace flow {

namespace {

// What the developer build's variables do; the player's build has none, and --help
// names only those the program reads.
struct SeamHelp {
    DevVar Var;
    // Begins with its own "=", as it is printed straight after the name with no space between.
    const char* Text;
};
// Printed in this order. A row only describes a variable: adding one here does not make the
// program read it.
constexpr SeamHelp kSeamHelp[] = {
    {DevVar::Level, "=<n>  open level n at once after loading"},
    {DevVar::Show,
     "=<screen>  open bill, unlocked, gameend, finale, office, cure, shop, shopcall or calendar"},
    {DevVar::Powerups, "=<1..3>  own every power-up at that level"},
    {DevVar::PlayMode, "=relaxed  play the opened level relaxed"},
    {DevVar::Instructions, "=1  show the how-to-play page before the opened level"},
    {DevVar::Bonus, "=<28..37>  put that bonus item on the opened level"},
    {DevVar::Cash, "=<n>  the shop's cash"},
    {DevVar::Day, "=<1..365>  the shop's day"},
    {DevVar::CalendarDay, "=<1..364>  the calendar's first day"},
    {DevVar::CalendarStepMs, "=<ms>  how long each step of the calendar lasts"},
    {DevVar::IntroHoldMs, "=<ms>  how long the splashes, the intro's classroom and its logo stand"},
    {DevVar::LoadingStepMs, "=<ms>  how long each loading step lasts at least"},
    {DevVar::MissingImage, "=<name>  load a missing picture to show its report"},
    {DevVar::Editor, "=1  open the level editor (designer build)"},
    {DevVar::GunkCleared, "=1  clear the opened level's gunk once its board is at rest"},
    {DevVar::LockRefused, "=1  fail to open the single-instance lock file, as one you may not open"},
    {DevVar::OldVersionStepMs, "=<ms>  how long each step of moving an older version's files aside waits"},
};

void printHelp(std::FILE* out, const char* program) {
    // The one %s takes the program's name; a literal percent sign added to this text must be
    // doubled.
    std::fprintf(out,
                 "Usage: %s [--help] [--version]\n"
                 "Ferrow Nib, a match-three puzzle game: cure the patient Nib, ailment by ailment.\n"
                 "\n"
                 "Options:\n"
                 "  -h, --help     show this help and exit\n"
                 "  -V, --version  show the version and exit\n"
                 "\n"
                 "Keys: Esc pauses a level (the in-game menu) or leaves a screen; Alt+Enter\n"
                 "switches between the window and full screen; P pauses.\n"
                 "\n"
                 "Your files, in $XDG_DATA_HOME/Varnholt Games Quillmoor/Ferrow Nib/\n"
                 "(~/.local/share/... unless XDG_DATA_HOME is set; without HOME, your account's home):\n"
                 "  ferrownib.ini          the settings\n"
                 "  profiles/<name>.dat    each player's progress\n"
                 "  BestLevel.dat          the best score and time of every level\n"
                 "  ErrorLog.txt           what went wrong, with date and time\n"
                 "  Test Log.csv           a play-test log: only its line of column names\n"
                 "  GoodExit.dat           written at a clean exit\n"
                 "  inichanged.dat         written when a setting changes: after a crash that\n"
                 "                         followed one, the next start restores the defaults\n"
                 "  FerrowNib.lock         held while the game runs (FerrowNib-2.lock and on\n"
                 "                         when it cannot be used)\n"
                 "  Old version <date> <time>/  an older version's files, moved there once\n"
                 "A file the game cannot read is kept aside beside it under a new name.\n"
                 "Each time a player's progress is written or read, the game prints the line\n"
                 "\"save\" or \"load\" on its standard output.\n"
                 "\n"
                 "Environment:\n"
                 "  XDG_DATA_HOME   where the folder above lies\n"
                 "  FERROWNIB_SEED=<n>  seed every random source (for bug reports)\n",
                 program);
    std::fprintf(out, "\nThe game's data set, the first of these folders that exists:\n");
    for (const std::string& place : plat::dataFolderCandidates())
        std::fprintf(out, "  %s\n", place.c_str());
    // The folder is printed directly before "Data/", so it has to bring its own trailing slash.
    if (plat::dataFolderFound())
        std::fprintf(out, "This copy plays from %sData/\n", plat::dataParentFolder().c_str());
    else
        std::fprintf(out, "None of them exists: the game cannot start.\n");
    // The heading waits for the first name found, so a build that has none of these prints no
    // heading.
    bool first = true;
    for (const SeamHelp& h : kSeamHelp) {
        const std::string name = DevSeams().Name(h.Var);
        if (name.empty()) continue;
        if (first) std::fprintf(out, "\nDeveloper seams of this build:\n");
        first = false;
        std::fprintf(out, "  %s%s\n", name.c_str(), h.Text);
    }
}

} // namespace

CommandLineResult ReadCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // The count, the pointer and its first character are tested in that order, so a missing or
    // empty name is replaced without being read.
    const char* program = argc > 0 && argv[0] && *argv[0] ? argv[0] : "ferrownib";
    // Every argument is looked at first: one the game does not know wins over --help and
    // --version, as with other programs.
    const char* asked = nullptr;
    for (int i = 1; i < argc; ++i) {
        // A null argument counts as an empty one, which is refused below and shown as ''.
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-V") {
            // The first request wins: "-V --help" prints the version. The loop goes on because a
            // later word can still be refused: "--help foo" gives code 2 and no help.
            if (!asked) asked = argv[i];
            continue;
        }
        // The dash picks the wording only: "-x" is an unknown option, "foo" an argument, and both
        // end with code 2.
        if (!arg.empty() && arg[0] == '-')
            std::fprintf(err, "%s: unknown option '%s'\n", program, arg.c_str());
        else
            std::fprintf(err, "%s: the game takes no arguments: '%s'\n", program, arg.c_str());
        std::fprintf(err, "Try '%s --help'.\n", program);
        // Leaves at the first unknown argument, so only that one is reported.
        return {CommandLineAction::Exit, 2};
    }
    // Nothing was asked, so the result's defaults stand: Play and code 0.
    if (!asked) return {};
    const std::string arg = asked;
    // Only the four accepted spellings get this far, so what is not help is the version.
    if (arg == "--help" || arg == "-h")
        printHelp(out, program);
    else
        std::fprintf(out, "Ferrow Nib %s\n", GameVersion);
    return {CommandLineAction::Exit, 0};
}

} // namespace flow
