#pragma once
// The wave player of the voice keyer, the spoken prompts and the duplicate
// check, driven by command strings: set FileName, then Command("Open"),
// "play", "Stop", "Close". Mode() reads 526 from the moment "play" is given
// until the last sample has left the sound server, 525 while a file is open
// and not playing, 524 when none is open.
//
// Playback runs on an audio thread of its own and the mode is one atomic
// value, so a caller may spin on Mode() without handling any event. Unless
// "Stop" or "Close" ends it, 526 lasts at least the file's duration and never
// more than the duration plus one second, whatever the sound server does.
// "Stop" and "Close" have ended the sound when they return.
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>

struct WaveAudio;
class WaveSinkWorker;

class WavePlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kModeNotOpen = 524;
    static constexpr int kModeStopped = 525;
    static constexpr int kModePlaying = 526;
    using Clock = std::chrono::steady_clock;  // the monotonic clock of the line recorders too

    explicit WavePlayer(QObject* parent = nullptr);
    ~WavePlayer() override;

    QString FileName;
    // Set before each playing as a message player is prepared; the playing
    // itself does not depend on them.
    bool Notify = false;
    bool Wait = false;
    bool Shareable = false;
    QString DeviceType;

    // "Open" reads FileName (a missing, unplayable or non-regular file fails
    // and leaves nothing open); "play" starts the open file from its beginning
    // (failing when none is open or the sound server refuses it); "Stop" ends
    // the playing and keeps the file open; "Close" ends it and closes the file.
    // Letter case does not matter; any other command is refused.
    bool Command(const QString& command);
    int Mode() const;

    // The open file's length; zero when none is open.
    std::chrono::microseconds Duration() const;

    // Stamps of the latest playing, Clock::time_point{} until known: when the
    // player handed the sound server its first and its last samples, and when
    // the last sample leaves the server (the last hand-over plus the latency
    // the server reported then), the moment push-to-talk may drop.
    Clock::time_point FirstWriteTime() const;
    Clock::time_point LastWriteTime() const;
    Clock::time_point SoundEndTime() const;

    struct Shared;  // what the audio thread publishes

private:
    bool Open();
    bool Play();
    void Halt();
    void Publish(int mode);

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<const WaveAudio> audio_;
    WaveSinkWorker* worker_ = nullptr;  // lives on the audio thread
    quint64 generation_ = 0;            // one per "play"
    bool workerBusy_ = false;           // a playing was started and not yet halted
};
