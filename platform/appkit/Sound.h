#pragma once

// NSSound stand-in: sound files (AIFF, AIFFSound.h) played asynchronously. Every request goes
// through one installed SoundOutput: the system's plays on the default ALSA device, on a
// thread of its own, and stays silent where there is no audio device or the file does not
// decode; a test installs its own and sees the requests.

#include <QString>

namespace appkit {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing the file and returns at once.
    virtual void play(const QString& path) = 0;
};

// The installed output, else the system's.
SoundOutput& soundOutput();

// Installs an output (nullptr: the system's again); the caller keeps ownership.
void setSoundOutput(SoundOutput* output);

} // namespace appkit

class NSSound {
public:
    explicit NSSound(QString path)
        : path_(std::move(path))
    {
    }

    // Hands the sound to the output; the file is read as it plays.
    void play() const { appkit::soundOutput().play(path_); }

private:
    QString path_;
};
