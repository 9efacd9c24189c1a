// The game's own PulseAudio stream (also what PipeWire's PulseAudio server plays), on the
// library's threaded main loop. The library is loaded when the stream opens, so the game
// starts and plays through SDL's device where it is not installed.
//
// The server keeps a deep queue of the game's frames (kQueueFrames), so a game thread that
// does not run for a while on a busy machine leaves no gap; a sound that starts is not put
// at the queue's end but mixed into the queue just past the server's read position
// (StreamFeed::restart), so it is heard within the server's own latency, which the stream
// keeps short (kRequestFrames: the server asks for frames, and hands them on, in pieces that
// small).
#include <dlfcn.h>
#include <fcntl.h>
#include <pulse/pulseaudio.h>
#include <sys/time.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/Audio.h"
#include "platform/PulseFeed.h"

namespace plat {

namespace {

// The server's queue: about 186 ms.
constexpr int kQueueFrames = 8192;
// The pieces the server asks for and plays from: 10 ms.
constexpr int kRequestFrames = kMixRate / 100;
// How long the server has to answer the connection and the stream.
constexpr int kAnswerSeconds = 2;

// The library's functions the stream uses, looked up once.
struct Pulse {
#define FN_PULSE_FUNCTIONS(X)                                                                                \
    X(pa_threaded_mainloop_new)                                                                              \
    X(pa_threaded_mainloop_free)                                                                             \
    X(pa_threaded_mainloop_start)                                                                            \
    X(pa_threaded_mainloop_stop)                                                                             \
    X(pa_threaded_mainloop_lock)                                                                             \
    X(pa_threaded_mainloop_unlock)                                                                           \
    X(pa_threaded_mainloop_wait)                                                                             \
    X(pa_threaded_mainloop_signal)                                                                           \
    X(pa_threaded_mainloop_get_api)                                                                          \
    X(pa_proplist_new)                                                                                       \
    X(pa_proplist_sets)                                                                                      \
    X(pa_proplist_free)                                                                                      \
    X(pa_context_new_with_proplist)                                                                          \
    X(pa_context_set_state_callback)                                                                         \
    X(pa_context_connect)                                                                                    \
    X(pa_context_get_state)                                                                                  \
    X(pa_context_errno)                                                                                      \
    X(pa_context_disconnect)                                                                                 \
    X(pa_context_unref)                                                                                      \
    X(pa_stream_new_with_proplist)                                                                           \
    X(pa_stream_set_state_callback)                                                                          \
    X(pa_stream_set_write_callback)                                                                          \
    X(pa_stream_connect_playback)                                                                            \
    X(pa_stream_get_state)                                                                                   \
    X(pa_stream_write)                                                                                       \
    X(pa_stream_get_time)                                                                                    \
    X(pa_stream_get_timing_info)                                                                             \
    X(pa_stream_disconnect)                                                                                  \
    X(pa_stream_unref)                                                                                       \
    X(pa_strerror)
// A function's name, not an expression: it cannot stand in parentheses.
#define FN_PULSE_POINTER(name) decltype(&::name) name = nullptr; // NOLINT(bugprone-macro-parentheses)
    FN_PULSE_FUNCTIONS(FN_PULSE_POINTER)
#undef FN_PULSE_POINTER
};

// The library, loaded on first use and kept; null where it is not installed.
const Pulse* pulse() {
    static const std::unique_ptr<Pulse> loaded = []() -> std::unique_ptr<Pulse> {
        void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        auto p = std::make_unique<Pulse>();
        bool all = true;
#define FN_PULSE_LOOKUP(name)                                                                                \
    p->name = reinterpret_cast<decltype(p->name)>(dlsym(library, #name));                                    \
    all = all && p->name != nullptr;
        FN_PULSE_FUNCTIONS(FN_PULSE_LOOKUP)
#undef FN_PULSE_LOOKUP
        return all ? std::move(p) : nullptr;
    }();
    return loaded.get();
}

// A hint the player may have set for SDL's device, which our stream follows as well.
const char* hintOr(const char* name, const char* fallback) {
    const char* value = SDL_GetHint(name);
    return value && *value ? value : fallback;
}

class PulseAudioDevice : public AudioDevice, private QueuedStream {
  public:
    ~PulseAudioDevice() override { close(); }

    bool open(Mixer& mixer, std::string& error) override {
        if (loop_) return true;
        pa_ = pulse();
        if (!pa_) {
            error = "no PulseAudio library";
            return false;
        }
        lost_ = false;
        late_ = false;
        mixer_ = &mixer;
        if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
            error = std::string("cannot open the sound stream: ") + std::strerror(errno);
            return false;
        }
        loop_ = pa_->pa_threaded_mainloop_new();
        if (!loop_ || pa_->pa_threaded_mainloop_start(loop_) < 0) {
            error = "cannot start the sound stream's thread";
            close();
            return false;
        }
        pa_->pa_threaded_mainloop_lock(loop_);
        const bool ok = connectLocked(error);
        pa_->pa_threaded_mainloop_unlock(loop_);
        if (!ok) close();
        return ok;
    }

    void close() override {
        if (loop_) {
            pa_->pa_threaded_mainloop_lock(loop_);
            if (stream_) {
                pa_->pa_stream_set_write_callback(stream_, nullptr, nullptr);
                pa_->pa_stream_set_state_callback(stream_, nullptr, nullptr);
                pa_->pa_stream_disconnect(stream_);
                pa_->pa_stream_unref(stream_);
                stream_ = nullptr;
            }
            if (wakeEvent_) api_->io_free(wakeEvent_);
            if (deadline_) api_->time_free(deadline_);
            wakeEvent_ = nullptr;
            deadline_ = nullptr;
            if (context_) {
                pa_->pa_context_set_state_callback(context_, nullptr, nullptr);
                pa_->pa_context_disconnect(context_);
                pa_->pa_context_unref(context_);
                context_ = nullptr;
            }
            pa_->pa_threaded_mainloop_unlock(loop_);
            pa_->pa_threaded_mainloop_stop(loop_);
            pa_->pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
        }
        if (mixer_) mixer_->setRemixing(false); // also forgets the wake below
        for (int& end : wake_)
            if (end >= 0) {
                ::close(end);
                end = -1;
            }
        feed_.reset();
    }

    // A server that went away (or dropped the stream): the library says so once.
    bool lost() const override { return loop_ != nullptr && lost_; }

  private:
    enum class Answer { Waiting, Ready, Failed };

    // What the library says went wrong, after what we were doing.
    std::string said(const char* doing) const {
        return std::string(doing) + ": " + pa_->pa_strerror(pa_->pa_context_errno(context_));
    }

    // Waits on the loop (locked) until `state` says ready or failed, or the server's time to
    // answer is up.
    template <typename State> bool answered(State state, const char* doing, std::string& error) {
        while (!late_) {
            const Answer answer = state();
            if (answer == Answer::Ready) return true;
            if (answer == Answer::Failed) {
                error = said(doing);
                return false;
            }
            pa_->pa_threaded_mainloop_wait(loop_);
        }
        error = "the sound server does not answer";
        return false;
    }

    bool connectLocked(std::string& error) {
        api_ = pa_->pa_threaded_mainloop_get_api(loop_);
        // The game's name for the client; the icon's name and the role come from the
        // environment as well (the library reads PULSE_PROP_*, createDesktopBackend).
        pa_proplist* client = pa_->pa_proplist_new();
        pa_->pa_proplist_sets(client, PA_PROP_APPLICATION_NAME,
                              hintOr(SDL_HINT_AUDIO_DEVICE_APP_NAME, kStreamName));
        context_ = pa_->pa_context_new_with_proplist(api_, nullptr, client);
        pa_->pa_proplist_free(client);
        if (!context_) {
            error = "cannot talk to a sound server";
            return false;
        }
        pa_->pa_context_set_state_callback(context_, &PulseAudioDevice::contextChanged, this);
        timeval at{};
        gettimeofday(&at, nullptr);
        at.tv_sec += kAnswerSeconds;
        deadline_ = api_->time_new(api_, &at, &PulseAudioDevice::tooLate, this);
        // Never a server started for us: one the desktop runs, or none.
        if (pa_->pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            error = said("no sound server");
            return false;
        }
        if (!answered(
                [this] {
                    const auto state = pa_->pa_context_get_state(context_);
                    return state == PA_CONTEXT_READY   ? Answer::Ready
                           : PA_CONTEXT_IS_GOOD(state) ? Answer::Waiting
                                                       : Answer::Failed;
                },
                "no sound server", error))
            return false;

        pa_proplist* props = pa_->pa_proplist_new();
        pa_->pa_proplist_sets(props, PA_PROP_MEDIA_NAME,
                              hintOr(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName));
        pa_->pa_proplist_sets(props, PA_PROP_MEDIA_ROLE,
                              hintOr(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, kStreamRole));
        const pa_sample_spec format{PA_SAMPLE_S16NE, kMixRate, 2};
        stream_ = pa_->pa_stream_new_with_proplist(context_, kStreamName, &format, nullptr, props);
        pa_->pa_proplist_free(props);
        if (!stream_) {
            error = said("cannot open the sound stream");
            return false;
        }
        // From here on the mixer keeps what it mixed, and a voice that starts wakes the loop.
        feed_ = std::make_unique<StreamFeed>(*mixer_);
        mixer_->setRemixing(true);
        mixer_->setOnVoiceStarted([end = wake_[1]] {
            const char byte = 1;
            // A full pipe has its wake pending already.
            [[maybe_unused]] const auto written = ::write(end, &byte, 1);
        });
        wakeEvent_ = api_->io_new(api_, wake_[0], PA_IO_EVENT_INPUT, &PulseAudioDevice::woken, this);
        pa_->pa_stream_set_state_callback(stream_, &PulseAudioDevice::streamChanged, this);
        pa_->pa_stream_set_write_callback(stream_, &PulseAudioDevice::wanted, this);
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = kQueueFrames * 4;
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = kRequestFrames * 4;
        attr.fragsize = std::uint32_t(-1);
        // Early requests: the server plays from pieces of minreq, so a frame written just past
        // its read position is heard that soon, however deep the queue behind it.
        const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                             PA_STREAM_EARLY_REQUESTS);
        if (pa_->pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
            error = said("cannot open the sound stream");
            return false;
        }
        if (!answered(
                [this] {
                    const auto state = pa_->pa_stream_get_state(stream_);
                    return state == PA_STREAM_READY   ? Answer::Ready
                           : PA_STREAM_IS_GOOD(state) ? Answer::Waiting
                                                      : Answer::Failed;
                },
                "cannot open the sound stream", error))
            return false;
        api_->time_free(deadline_);
        deadline_ = nullptr;
        return true;
    }

    // The library's callbacks, on the loop's thread.
    static void contextChanged(pa_context* context, void* self) {
        auto* device = static_cast<PulseAudioDevice*>(self);
        if (!PA_CONTEXT_IS_GOOD(device->pa_->pa_context_get_state(context))) device->lost_ = true;
        device->pa_->pa_threaded_mainloop_signal(device->loop_, 0);
    }
    static void streamChanged(pa_stream* stream, void* self) {
        auto* device = static_cast<PulseAudioDevice*>(self);
        if (!PA_STREAM_IS_GOOD(device->pa_->pa_stream_get_state(stream))) device->lost_ = true;
        device->pa_->pa_threaded_mainloop_signal(device->loop_, 0);
    }
    static void tooLate(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
        auto* device = static_cast<PulseAudioDevice*>(self);
        device->late_ = true;
        device->pa_->pa_threaded_mainloop_signal(device->loop_, 0);
    }
    static void wanted(pa_stream*, std::size_t bytes, void* self) {
        auto* device = static_cast<PulseAudioDevice*>(self);
        device->feed_->fill(*device, int(bytes / 4));
    }
    static void woken(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self) {
        char bytes[64];
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
        auto* device = static_cast<PulseAudioDevice*>(self);
        device->feed_->restart(*device);
    }

    // QueuedStream, on the loop's thread.
    std::optional<std::int64_t> nextRead() const override {
        pa_usec_t played = 0;
        if (pa_->pa_stream_get_time(stream_, &played) < 0) return std::nullopt;
        const pa_timing_info* timing = pa_->pa_stream_get_timing_info(stream_);
        const pa_usec_t held = timing ? timing->sink_usec : 0; // taken by the server, not yet played
        return std::int64_t((played + held) * kMixRate / PA_USEC_PER_SEC);
    }
    void write(const std::int16_t* data, int frames, std::int64_t back) override {
        pa_->pa_stream_write(stream_, data, std::size_t(frames) * 4, nullptr, -back * 4, PA_SEEK_RELATIVE);
    }

    const Pulse* pa_ = nullptr;
    Mixer* mixer_ = nullptr;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* deadline_ = nullptr;
    pa_io_event* wakeEvent_ = nullptr;
    int wake_[2] = {-1, -1};
    bool late_ = false;
    std::atomic<bool> lost_{false};
    std::unique_ptr<StreamFeed> feed_;
};

} // namespace

std::unique_ptr<AudioDevice> makePulseAudioDevice() {
    return std::make_unique<PulseAudioDevice>();
}

} // namespace plat
