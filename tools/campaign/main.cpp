// Plays the campaign's levels many times, headless, as a reasonable player would, and
// prints for each level its win rate, the median share of its time limit used and the
// median score:
//   fn_campaign_player [--levels FIRST[-LAST]] [--runs N] [--seed S] [--data FOLDER]
// The data folder is the one that holds Data/ (by default the build tree above this
// program). Each run's random sources are seeded from S, the level and the run.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/Disease.h"
#include "campaign/CampaignPlayer.h"

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: fn_campaign_player [--levels FIRST[-LAST]] [--runs N] [--seed S] [--data FOLDER]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int first = 1, last = -1, runs = 8;
    unsigned seed = 1;
    std::error_code ec;
    fs::path data = fs::canonical("/proc/self/exe", ec).parent_path().parent_path();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        if (a == "--levels") {
            const std::size_t dash = v.find('-');
            first = std::atoi(v.substr(0, dash).c_str());
            last = dash == std::string::npos ? first : std::atoi(v.substr(dash + 1).c_str());
        } else if (a == "--runs") {
            runs = std::atoi(v.c_str());
        } else if (a == "--seed") {
            seed = unsigned(std::strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--data") {
            data = v;
        } else {
            return Usage();
        }
    }
    if (first < 1 || runs < 1) return Usage();
    if (!fs::exists(data / "Data" / "levels")) {
        std::fprintf(stderr, "fn_campaign_player: no data set in %s (build it, or give --data)\n",
                     data.c_str());
        return 1;
    }
    std::string scratch = (fs::temp_directory_path() / "fn-campaign-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::perror("fn_campaign_player: a scratch folder");
        return 1;
    }
    std::string error;
    if (!campaign::StartHeadlessGame(data.string(), scratch, error)) {
        std::fprintf(stderr, "fn_campaign_player: %s\n", error.c_str());
        return 1;
    }
    const std::vector<campaign::TOwnedPowerups> plan = campaign::CampaignPowerups();
    if (last < 0 || last > int(plan.size())) last = int(plan.size());
    std::printf("level  name                      wins  win%%  time%%  score  power-ups\n");
    int unanswered = 0, walls = 0;
    for (int level = first; level <= last; ++level) {
        const campaign::TOwnedPowerups& owned = plan[std::size_t(level - 1)];
        std::vector<double> shares, scores;
        int wins = 0;
        for (int r = 0; r < runs; ++r) {
            const campaign::TRunResult res =
                campaign::PlayLevel(level, seed * 1000003u + unsigned(level) * 7919u + unsigned(r), owned);
            wins += res.Won;
            shares.push_back(res.TimeShare);
            scores.push_back(double(res.Score));
            unanswered += res.UnansweredClicks;
        }
        std::string pows;
        for (int p = 0; p < 8; ++p)
            if (owned.Unlocked[std::size_t(p)])
                pows += std::to_string(p) + ":" + std::to_string(owned.Levels[std::size_t(p)] + 1) + " ";
        const double rate = 100.0 * wins / runs;
        walls += rate < 25.0;
        std::printf("%5d  %-24.24s  %2d/%-2d  %4.0f  %5.0f  %5.0f  %s\n", level,
                    LevelDisplayNames[std::size_t(level - 1)].c_str(), wins, runs, rate,
                    100.0 * Median(shares), Median(scores), pows.c_str());
        std::fflush(stdout);
    }
    std::printf("levels won in under a quarter of the runs: %d; clicks neither acted on nor refused: %d\n",
                walls, unanswered);
    fs::remove_all(scratch, ec);
    std::fflush(stdout);
    // The game's exit procedure is not part of the measure and would write to the folder.
    _exit(0);
}
