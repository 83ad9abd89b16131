#pragma once
// A wave player driven by command strings:
// FileName, then Command("Open"), "Play", "Stop", "Close"; Mode() reads 526
// while a file plays, 525 when one is open and not playing, 524 when none is.
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

class WavePlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kModeNotOpen = 524;
    static constexpr int kModeStopped = 525;
    static constexpr int kModePlaying = 526;

    explicit WavePlayer(QObject* parent = nullptr);
    ~WavePlayer() override;

    QString FileName;
    // Unknown commands and failures are ignored.
    void Command(const QString& command);
    int Mode() const;

private:
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    bool open_ = false;
};
