/*
 * Queues sound files and plays them one at a time through ALSA on a worker thread. A request only
 * adds a path under the mutex and wakes the worker, which takes it out, decodes the whole file and
 * writes its samples to the default device. The mutex guards the queue and the stop flag, and is
 * not held during playback, so a new request does not wait for the current sound. An output
 * installed by the caller takes precedence over the ALSA one.
 */
#include "platform/appkit/Sound.h"

#include "platform/appkit/AIFFSound.h"

#include <QFile>

#include <alsa/asoundlib.h>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace appkit {

namespace {

// A machine without a sound card makes ALSA complain on standard error; silence is the answer.
void quietALSA(const char*, int, const char*, int, const char*, ...)
{
}

constexpr qint64 kMaxSoundFileBytes = 64 * 1024 * 1024;
constexpr unsigned kLatencyMicroseconds = 200000;
// Bounds the work between two looks at the stop flag: at 44100 frames a second, 2048 frames are
// about 46 ms of sound.
constexpr snd_pcm_uframes_t kFramesPerWrite = 2048;

// Plays queued files one after the other on its thread; stops at once when destroyed.
class ALSAOutput final : public SoundOutput {
public:
    ALSAOutput()
        : worker_([this] { run(); })
    {
    }
    // Paths still queued are dropped, since the worker tests the flag before the queue. Setting
    // the flag under the mutex keeps the wake-up from falling between the worker's test and its
    // sleep.
    ~ALSAOutput() override
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

    void play(const QString& path) override
    {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(path);
        }
        wake_.notify_one();
    }

private:
    void run()
    {
        for (;;) {
            QString path;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                path = queue_.front();
                queue_.pop_front();
            }
            playFile(path);
        }
    }

    bool stopping()
    {
        const std::lock_guard lock(mutex_);
        return stopping_;
    }

    void playFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSoundFileBytes)
            return;
        const std::optional<PCMSound> sound = decodeAIFF(file.readAll());
        if (!sound || sound->samples.empty())
            return;
        snd_lib_error_set_handler(quietALSA);
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
            return;
        if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                unsigned(sound->channels), unsigned(sound->sampleRate), 1, kLatencyMicroseconds)
            == 0) {
            // A frame holds one sample per channel: 88200 stereo samples make 44100 frames. ALSA
            // counts in frames, the sample vector in single values.
            const std::size_t frames = sound->samples.size() / std::size_t(sound->channels);
            std::size_t at = 0;
            while (at < frames && !stopping()) {
                const snd_pcm_uframes_t count
                    = std::min<snd_pcm_uframes_t>(kFramesPerWrite, frames - at);
                snd_pcm_sframes_t written = snd_pcm_writei(
                    pcm, sound->samples.data() + at * std::size_t(sound->channels), count);
                // A successful recovery counts as zero frames written, so the loop offers the same
                // block again; a failed one ends the sound.
                if (written < 0)
                    written = snd_pcm_recover(pcm, int(written), 1) < 0 ? -1 : 0;
                if (written < 0)
                    break;
                at += std::size_t(written);
            }
            // Dropping discards what the device still buffers, while draining waits until it has
            // been heard.
            if (stopping())
                snd_pcm_drop(pcm);
            else
                snd_pcm_drain(pcm);
        }
        snd_pcm_close(pcm);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QString> queue_;
    bool stopping_ = false;
    std::thread worker_; // last: started once the rest is in place
};

std::atomic<SoundOutput*> installed { nullptr };

} // namespace

SoundOutput& soundOutput()
{
    if (SoundOutput* output = installed.load(std::memory_order_acquire))
        return *output;
    // Built on the first request that finds no installed output, so the worker thread does not
    // exist before then.
    static ALSAOutput system;
    return system;
}

void setSoundOutput(SoundOutput* output)
{
    installed.store(output, std::memory_order_release);
}

} // namespace appkit
