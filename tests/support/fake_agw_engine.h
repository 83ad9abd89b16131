#pragma once
// A stand-in for the AGW packet engine on 127.0.0.1: it answers the
// registration ('X') as told and records everything the client writes; the
// test sends whatever frames (or broken bytes) it likes.
#include <QByteArray>
#include <QList>

#include <atomic>

#include "platform/devices/agw_frame.h"
#include "platform/settings.h"
#include "support/tcp_peer.h"

class FakeAgwEngine {
public:
    // answer: the data byte of the 'X' answer; -1 never answers.
    explicit FakeAgwEngine(int answer = 1)
        : answer_(answer), peer_([this](QByteArrayView piece) { return Respond(piece); }) {}

    bool Ok() const { return peer_.Ok(); }
    // Points the program's settings at this engine.
    void BecomeTheEngine() const {
        SaveSetting("AGWHost", "127.0.0.1");
        SaveSetting("AGWPort", QString::number(peer_.Port()));
    }
    TcpPeer& Peer() { return peer_; }
    QByteArray Received() const { return peer_.Received(); }
    // What the client wrote, as frames.
    QList<AgwFrame> Frames() const {
        AgwFrameReader reader;
        reader.Append(peer_.Received());
        QList<AgwFrame> frames;
        AgwFrame f;
        while (reader.Next(f)) frames.append(f);
        return frames;
    }
    QList<char> Kinds() const {
        QList<char> kinds;
        for (const AgwFrame& f : Frames()) kinds.append(f.kind);
        return kinds;
    }
    bool Send(const AgwFrame& frame) { return peer_.Send(EncodeAgwFrame(frame)); }

private:
    // Runs on the peer's thread: answers each complete 'X' frame.
    QByteArray Respond(QByteArrayView piece) {
        pending_.append(piece);
        QByteArray reply;
        AgwFrameReader reader;
        reader.Append(pending_);
        AgwFrame f;
        qsizetype used = 0;
        while (reader.Next(f)) {
            used += kAgwHeaderSize + f.data.size();
            if (f.kind == 'X' && answer_ >= 0)
                reply += EncodeAgwFrame({.kind = 'X', .callFrom = f.callFrom, .data = QByteArray(1, char(answer_))});
        }
        pending_.remove(0, used);
        return reply;
    }

    int answer_;
    QByteArray pending_;
    TcpPeer peer_;
};
