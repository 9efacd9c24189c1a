#include "board/GameParticles.h"

#include "app/ErrorReport.h"
#include "app/Utility.h"
#include "board/TextFields.h"
#include "platform/Files.h"

TGameParticles GameParticles;

namespace {

// The list is split at line feeds, a carriage return before each dropped; a final line
// feed makes no empty last line.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> lines = board::SplitFields(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::unique_ptr<TParticleData> TParticleData::Create(const TGameImagePtr& image, int frames, int animLength) {
    auto data = std::make_unique<TParticleData>();
    data->Image = image;
    data->Frames = frames;
    data->AnimLength = animLength;
    return data;
}

int TParticleData::Kill() {
    Image.reset();
    return 0;
}

std::unique_ptr<TGameParticles> TGameParticles::Create(const std::string& path) {
    auto table = std::make_unique<TGameParticles>();
    table->Load(path);
    return table;
}

int TGameParticles::Clear() {
    for (auto& entry : Data) {
        if (entry) entry->Kill();
        entry.reset();
    }
    Count = 0;
    return 0;
}

int TGameParticles::Load(const std::string& path) {
    Clear();
    std::string text, error;
    if (!plat::readTextFile(plat::resolvePath(path), text, error)) {
        ReportError("Error loading file " + path, 1);
        return 1;
    }
    const std::string folder = folderOf(path);
    const std::vector<std::string> lines = splitList(text);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> fields = board::SplitFields(lines[k], ',');
        if (UpperAscii(fields[0]).rfind("REM", 0) == 0) continue;
        const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        const int index = board::ParseInt(field(0));
        if (index < 0 || index >= MAX_IMAGES) {
            ReportError("Particle list " + path + ", line " + std::to_string(k + 1) + ": index " +
                            std::to_string(index) + " is not 0 to " + std::to_string(MAX_IMAGES - 1),
                        1);
            return 1;
        }
        const int w = board::ParseInt(field(2)), h = board::ParseInt(field(3));
        const int first = board::ParseInt(field(4)), frames = board::ParseInt(field(5));
        const int animLength = board::ParseInt(field(6));
        auto image = std::make_shared<TGameImage>();
        if (frames == 0)
            image->Load(folder + field(1), 0, 1);
        else
            image->LoadAnim(folder + field(1), w, h, first, frames, 0, 1);
        if (Data[std::size_t(index)]) Data[std::size_t(index)]->Kill();
        Data[std::size_t(index)] = TParticleData::Create(image, frames, animLength);
        Count += 1;
    }
    return 0;
}

TParticleData* TGameParticles::Get(int index) const {
    if (index < 0 || index >= MAX_IMAGES) return nullptr;
    return Data[std::size_t(index)].get();
}

TGameImagePtr TGameParticles::Image(int index) const {
    const TParticleData* data = Get(index);
    return data != nullptr ? data->Image : nullptr;
}
