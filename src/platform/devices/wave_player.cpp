#include "platform/devices/wave_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <future>

#include "platform/wave_file.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// How much sound the server holds ahead of what it plays: enough to ride
// out a busy moment of the audio thread, little enough to end a push-to-talk
// soon after a "Stop".
constexpr microseconds kServerBuffer = 100ms;
constexpr nanoseconds kOverrun = 1s;  // the longest 526 may outlast the file
// The longest a command waits for the audio thread.
constexpr milliseconds kStartLimit = 2000ms;
constexpr milliseconds kHaltLimit = 1000ms;
constexpr qint64 kEndTolerance = 1000;  // microseconds the server's count may fall short

qint64 NowNs() { return duration_cast<nanoseconds>(WavePlayer::Clock::now().time_since_epoch()).count(); }

WavePlayer::Clock::time_point FromNs(qint64 ns) {
    return ns == 0 ? WavePlayer::Clock::time_point{} : WavePlayer::Clock::time_point(nanoseconds(ns));
}

quint64 PackState(quint64 generation, int mode) { return generation << 16 | quint64(mode); }

// One audio thread for every player, for the whole program: the sound
// server's connection is made on it and stays with it.
QThread* runningAudioThread = nullptr;

void StopAudioThread() {
    QThread* thread = std::exchange(runningAudioThread, nullptr);
    if (!thread) return;
    thread->quit();
    // A thread stuck in the sound server is left to the end of the process.
    if (thread->wait(kHaltLimit.count())) delete thread;
}

QThread* AudioThread() {
    static bool made = false;
    if (!made) {
        made = true;
        runningAudioThread = new QThread;
        runningAudioThread->setObjectName(QStringLiteral("wave player"));
        runningAudioThread->start();
        qAddPostRoutine(StopAudioThread);
    }
    return runningAudioThread;
}

QAudioFormat::SampleFormat QtFormat(WaveSampleFormat f) {
    switch (f) {
    case WaveSampleFormat::UInt8: return QAudioFormat::UInt8;
    case WaveSampleFormat::Int16: return QAudioFormat::Int16;
    case WaveSampleFormat::Int32: return QAudioFormat::Int32;
    case WaveSampleFormat::Float: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

// The decoded samples as the sink pulls them; it tells of the first and the
// last read, which the sink hands to the server as soon as it has them.
//
// It never reports its end: at the end of its source a sink asks the server
// to drain the stream with a callback to the sink itself, which can come
// after the sink is gone. The server plays what it holds all the same, and
// the end is told from its counts.
class PcmSource final : public QIODevice {
public:
    using OnRead = std::function<void(bool first, bool last)>;
    PcmSource(std::shared_ptr<const WaveAudio> audio, OnRead onRead, QObject* parent)
        : QIODevice(parent), audio_(std::move(audio)), onRead_(std::move(onRead)) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return audio_->samples.size(); }
    qint64 bytesAvailable() const override { return size() - offset_; }
    bool atEnd() const override { return false; }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min(max, size() - offset_);
        if (n <= 0) return 0;
        std::memcpy(data, audio_->samples.constData() + offset_, size_t(n));
        const bool first = offset_ == 0;
        offset_ += n;
        onRead_(first, offset_ == size());
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<const WaveAudio> audio_;
    OnRead onRead_;
    qint64 offset_ = 0;
};

}  // namespace

struct WavePlayer::Shared {
    std::atomic<quint64> state{PackState(0, kModeNotOpen)};  // generation << 16 | mode
    std::atomic<qint64> deadlineNs{0};  // a 526 reads 525 from then on, whatever the audio thread does
    std::atomic<qint64> firstWriteNs{0};
    std::atomic<qint64> lastWriteNs{0};
    std::atomic<qint64> soundEndNs{0};
};

// One player's playing on the audio thread. It publishes the end of a playing
// (526 to 525 of its own generation only, so a late end never overwrites a
// newer "play") and the write stamps.
class WaveSinkWorker final : public QObject {
public:
    explicit WaveSinkWorker(std::shared_ptr<WavePlayer::Shared> shared) : shared_(std::move(shared)) {
        endCheck_.setSingleShot(true);
        endCheck_.setTimerType(Qt::PreciseTimer);
        connect(&endCheck_, &QTimer::timeout, this, &WaveSinkWorker::CheckEnd);
        watchdog_.setSingleShot(true);
        watchdog_.setTimerType(Qt::PreciseTimer);
        connect(&watchdog_, &QTimer::timeout, this, &WaveSinkWorker::Finish);
    }

    bool Start(std::shared_ptr<const WaveAudio> audio, quint64 generation) {
        Release();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        generation_ = generation;
        audio_ = std::move(audio);
        QAudioFormat format;
        format.setSampleRate(audio_->sampleRate);
        format.setChannelCount(audio_->channels);
        format.setSampleFormat(QtFormat(audio_->format));
        // No parent: a sink lets its thread handle events inside its
        // destructor, and a worker deleted then must not take the sink
        // being destroyed with it a second time. Release deletes it.
        sink_ = new QAudioSink(device, format);
        sink_->setBufferSize(format.bytesForDuration(kServerBuffer.count()));
        auto* source = new PcmSource(
            audio_, [this, generation](bool first, bool last) { Read(generation, first, last); }, sink_);
        source->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        sink_->start(source);
        if (sink_->state() == QAudio::StoppedState || sink_->error() != QAudio::NoError) {
            Release();
            return false;
        }
        // A sound server that fails or goes away ends the playing: from the
        // thread's own turn, never inside the sink's signal, as the end
        // deletes the sink.
        connect(sink_, &QAudioSink::stateChanged, this, [this, generation](QAudio::State s) {
            if (s != QAudio::StoppedState) return;
            QMetaObject::invokeMethod(
                this, [this, generation] { if (generation == generation_ && sink_) Finish(); }, Qt::QueuedConnection);
        });
        watchdog_.start(int(std::max<qint64>(0, (shared_->deadlineNs - NowNs()) / 1000000)));
        return true;
    }

    ~WaveSinkWorker() override { Release(); }

    // The sink goes at once, not later: one left for a later turn of the
    // audio thread could outlive the thread and the sound server's
    // connection at the program's end. Its stop and destructor may let
    // events run, and those may delete this worker, so nothing of the worker
    // is touched after the sink is taken from it.
    void Release() {
        endCheck_.stop();
        watchdog_.stop();
        audio_.reset();
        if (QAudioSink* sink = std::exchange(sink_, nullptr)) {
            sink->disconnect(this);
            sink->stop();  // the server drops what it still holds of the stream
            delete sink;
        }
    }

private:
    void Read(quint64 generation, bool first, bool last) {
        if (generation != generation_) return;
        if (first) shared_->firstWriteNs = NowNs();
        if (!last) return;
        shared_->lastWriteNs = NowNs();
        // The sink writes the samples when this read returns; the latency is
        // asked for once they are with the server.
        QMetaObject::invokeMethod(
            this, [this, generation] { if (generation == generation_ && sink_) AfterLastWrite(); },
            Qt::QueuedConnection);
    }

    // The server's latency then: what it holds that has not yet been played.
    void AfterLastWrite() {
        const qint64 latencyUs = std::max<qint64>(0, audio_->Duration().count() - sink_->processedUSecs());
        shared_->soundEndNs = shared_->lastWriteNs + latencyUs * 1000;
        CheckEnd();
    }

    // Ends once the stamp's moment has come, the file's length has passed
    // since its first sample went out, the server has taken every sample
    // from the stream and counts them all played.
    void CheckEnd() {
        if (!sink_) return;
        const qint64 now = NowNs();
        const qint64 endNs = std::max<qint64>(shared_->soundEndNs,
                                              shared_->firstWriteNs + audio_->Duration().count() * 1000);
        if (now < endNs) {
            endCheck_.start(int((endNs - now + 999999) / 1000000));
            return;
        }
        const bool taken = sink_->bytesFree() >= sink_->bufferSize();
        if (!taken || sink_->processedUSecs() + kEndTolerance < audio_->Duration().count()) {
            endCheck_.start(2);
            return;
        }
        Finish();
    }

    void Finish() {
        Release();
        quint64 playing = PackState(generation_, WavePlayer::kModePlaying);
        shared_->state.compare_exchange_strong(playing, PackState(generation_, WavePlayer::kModeStopped));
    }

    std::shared_ptr<WavePlayer::Shared> shared_;
    std::shared_ptr<const WaveAudio> audio_;
    QAudioSink* sink_ = nullptr;
    QTimer endCheck_{this};
    QTimer watchdog_{this};
    quint64 generation_ = 0;
};

WavePlayer::WavePlayer(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {}

WavePlayer::~WavePlayer() {
    Halt();
    if (!worker_) return;
    if (runningAudioThread)
        worker_->deleteLater();
    else
        delete worker_;
}

bool WavePlayer::Command(const QString& command) {
    const QString c = command.trimmed().toLower();
    if (c == QLatin1String("open")) return Open();
    if (c == QLatin1String("play")) return Play();
    if (c == QLatin1String("stop")) {
        Halt();
        Publish(audio_ ? kModeStopped : kModeNotOpen);
        return true;
    }
    if (c == QLatin1String("close")) {
        Halt();
        audio_.reset();
        Publish(kModeNotOpen);
        return true;
    }
    return false;
}

int WavePlayer::Mode() const {
    const int mode = int(shared_->state.load(std::memory_order_acquire) & 0xFFFF);
    if (mode == kModePlaying && NowNs() >= shared_->deadlineNs.load(std::memory_order_acquire))
        return kModeStopped;
    return mode;
}

microseconds WavePlayer::Duration() const { return audio_ ? audio_->Duration() : microseconds{}; }

WavePlayer::Clock::time_point WavePlayer::FirstWriteTime() const { return FromNs(shared_->firstWriteNs); }
WavePlayer::Clock::time_point WavePlayer::LastWriteTime() const { return FromNs(shared_->lastWriteNs); }
WavePlayer::Clock::time_point WavePlayer::SoundEndTime() const { return FromNs(shared_->soundEndNs); }

bool WavePlayer::Open() {
    Halt();
    audio_.reset();
    Publish(kModeNotOpen);
    std::optional<WaveAudio> audio = ReadWaveFile(FileName);
    if (!audio) return false;
    audio_ = std::make_shared<const WaveAudio>(std::move(*audio));
    Publish(kModeStopped);
    return true;
}

bool WavePlayer::Play() {
    if (!audio_) return false;
    Halt();
    ++generation_;
    shared_->firstWriteNs = 0;
    shared_->lastWriteNs = 0;
    shared_->soundEndNs = 0;
    shared_->deadlineNs.store(NowNs() + duration_cast<nanoseconds>(audio_->Duration()).count() + kOverrun.count(),
                              std::memory_order_release);
    Publish(kModePlaying);
    if (audio_->FrameCount() == 0) {
        Publish(kModeStopped);
        return true;
    }
    QThread* thread = AudioThread();
    if (!thread) {
        Publish(kModeStopped);
        return false;
    }
    if (!worker_) {
        worker_ = new WaveSinkWorker(shared_);
        worker_->moveToThread(thread);
    }
    auto started = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = started->get_future();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, audio = audio_, generation = generation_, started] {
            started->set_value(worker->Start(audio, generation));
        },
        Qt::QueuedConnection);
    workerBusy_ = true;
    if (answer.wait_for(kStartLimit) == std::future_status::ready && answer.get()) return true;
    Halt();  // queued behind a start that is late, so it never plays on unseen
    Publish(kModeStopped);
    return false;
}

void WavePlayer::Halt() {
    if (!std::exchange(workerBusy_, false) || !runningAudioThread) return;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> halted = done->get_future();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, done] {
            worker->Release();
            done->set_value();
        },
        Qt::QueuedConnection);
    halted.wait_for(kHaltLimit);
}

void WavePlayer::Publish(int mode) {
    shared_->state.store(PackState(generation_, mode), std::memory_order_release);
}
