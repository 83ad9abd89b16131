#pragma once
// A pseudo-terminal pair standing in for a serial port: the program opens
// the slave as COM n (the setting "SerialDevice<n>"), the test talks on the
// master.
#include <QString>

#include <pty.h>
#include <unistd.h>

#include "platform/settings.h"

class PtyPair {
public:
    PtyPair() {
        char name[128] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = QString::fromLocal8Bit(name);
    }
    ~PtyPair() {
        CloseMaster();
        if (slave_ >= 0) ::close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return !path_.isEmpty(); }
    int Master() const { return master_; }
    int Slave() const { return slave_; }
    const QString& SlavePath() const { return path_; }
    // Points COM n at the slave.
    void BecomeCom(int n) const { SaveSetting(QStringLiteral("SerialDevice%1").arg(n), path_); }
    // The far end goes away: the slave then reads as hung up.
    void CloseMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};
