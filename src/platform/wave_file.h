#pragma once
// Reading WAV files: PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64
// bits, any sample rate, mono or stereo, plain or "extensible" format chunk.
// The RIFF chunks are walked with every size checked against the bytes really
// there, so a lying header never reads past them: a data chunk that claims
// more than the file holds gives what is there, a broken frame at the end is
// dropped. Samples come out in a form a sound server takes as it is.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

enum class WaveSampleFormat { UInt8, Int16, Int32, Float };

struct WaveAudio {
    int sampleRate = 0;
    int channels = 0;
    WaveSampleFormat format = WaveSampleFormat::Int16;
    QByteArray samples;  // whole interleaved frames of `format`, native byte order

    int BytesPerFrame() const;
    qint64 FrameCount() const;
    std::chrono::microseconds Duration() const;
};

// Empty when the bytes are not a wave file of the kinds above.
std::optional<WaveAudio> DecodeWave(const QByteArray& file);

// Empty also for a missing file and for anything but a regular file: opening
// a FIFO or a device for reading could block or never end.
std::optional<WaveAudio> ReadWaveFile(const QString& path);
