#pragma once
// A TNC stand-in: socat joins two pseudo-terminals, one named as COM n (the
// setting "SerialDevice<n>") for the program, the other the far end the test
// reads and writes, byte for byte.
//
//   SocatPty tnc;                  // starts socat, waits for both ends
//   tnc.BecomeCom(3);
//   ... the program opens COM 3 ...
//   tnc.Send("DX de K1XX: ...\r\n");
//   EXPECT_EQ(tnc.Received(500), QByteArray("\x03"));
//   tnc.Stop();                    // the device vanishes
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/settings.h"

class SocatPty {
public:
    SocatPty() {
        const QString program = dir_.filePath(QStringLiteral("tnc"));
        const QString far = dir_.filePath(QStringLiteral("far"));
        socat_.setProgram(QStringLiteral("socat"));
        socat_.setArguments({QStringLiteral("pty,raw,echo=0,link=") + program,
                             QStringLiteral("pty,raw,echo=0,link=") + far});
        socat_.start();
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && !(QFileInfo::exists(program) && QFileInfo::exists(far)))
            QThread::msleep(5);
        if (QFileInfo::exists(far)) far_ = ::open(far.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        devicePath_ = program;
    }
    ~SocatPty() { Stop(); }
    SocatPty(const SocatPty&) = delete;
    SocatPty& operator=(const SocatPty&) = delete;

    bool Ok() const { return far_ >= 0; }
    const QString& DevicePath() const { return devicePath_; }
    void BecomeCom(int n) const { SaveSetting(QStringLiteral("SerialDevice%1").arg(n), devicePath_); }

    // Writes bytes at the far end, all of them.
    void Send(const QByteArray& bytes) const {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(far_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) done += n;
            else if (errno == EAGAIN) QThread::msleep(1);
            else return;
        }
    }
    // Everything that reaches the far end within ms, letting events run.
    QByteArray Received(int ms) const {
        QByteArray got;
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            char buf[512];
            const ssize_t n = ::read(far_, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
            else QThread::msleep(2);
        }
        return got;
    }
    // socat ends: both terminals go away.
    void Stop() {
        if (far_ >= 0) ::close(far_);
        far_ = -1;
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            socat_.waitForFinished(3000);
        }
    }

private:
    QTemporaryDir dir_;
    QProcess socat_;
    int far_ = -1;
    QString devicePath_;
};
