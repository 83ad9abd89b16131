/*
 * Turns command strings into calls on one QMediaPlayer, created at the first Open that finds a
 * file and reused after that. open_ records whether a source is set: Play needs it, and Mode
 * combines it with the playback state.
 */
#include "platform/devices/wave_player.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

WavePlayer::WavePlayer(QObject* parent) : QObject(parent) {}

// The player is a child object, deleted later by the QObject base destructor, so it still exists
// here.
WavePlayer::~WavePlayer() { Command(QStringLiteral("Close")); }

void WavePlayer::Command(const QString& command) {
    const QString c = command.trimmed().toLower();
    if (c == QLatin1String("open")) {
        // Closing first means an Open that finds no file leaves nothing open, not the previous
        // file.
        Command(QStringLiteral("Close"));
        if (!QFileInfo(FileName).isFile()) return;  // nothing to play: silence
        if (!player_) {
            player_ = new QMediaPlayer(this);
            output_ = new QAudioOutput(this);
            player_->setAudioOutput(output_);
        }
        player_->setSource(QUrl::fromLocalFile(FileName));
        open_ = true;
    } else if (c == QLatin1String("play")) {
        if (open_ && player_) player_->play();
    } else if (c == QLatin1String("stop")) {
        if (player_) player_->stop();
    } else if (c == QLatin1String("close")) {
        if (player_) {
            player_->stop();
            player_->setSource(QUrl());
        }
        open_ = false;
    }
}

int WavePlayer::Mode() const {
    if (!open_ || !player_) return kModeNotOpen;
    // A file that has played to its end also reads as stopped, since the player then leaves
    // PlayingState by itself.
    return player_->playbackState() == QMediaPlayer::PlayingState ? kModePlaying : kModeStopped;
}
