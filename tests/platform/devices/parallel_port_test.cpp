#include "platform/devices/parallel_port.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/devices/key_line.h"

namespace {

// A system with three parallel ports (parport0 with its extended registers
// too) and a plain file standing in for /dev/port, so every byte written
// lands at its I/O address in the file.
class ParallelPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        paths.ioports = dir.filePath("ioports");
        paths.parportInfo = dir.filePath("parport");
        paths.devices = dir.filePath("dev");
        paths.ioMemory = dir.filePath("port");
        Write(paths.ioports,
              "0000-001f : dma1\n"
              "  0278-027a : parport1\n"
              "  02bc-02be : parport2\n"
              "  0378-037a : parport0\n"
              "  03f8-03ff : serial\n"
              "  0778-077a : parport0\n");
        QDir().mkpath(paths.parportInfo);
        QDir().mkpath(paths.devices);
        Write(paths.ioMemory, QByteArray(0x10000, '\0'));
        SetParallelPortPaths(paths);
    }
    void TearDown() override { SetParallelPortPaths({}); }

    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    char ByteAt(int address) const {
        QFile f(paths.ioMemory);
        f.open(QIODevice::ReadOnly);
        return f.readAll().at(address);
    }
    bool AllZero() const {
        QFile f(paths.ioMemory);
        f.open(QIODevice::ReadOnly);
        return f.readAll().count('\0') == 0x10000;
    }

    QTemporaryDir dir;
    ParallelPortPaths paths;
};

TEST_F(ParallelPortTest, KeyLineWritesThreeDownTwoUpAtTheControlRegister) {
    QString reason;
    ParallelPort* port = OpenParallelControl(0x37A, &reason);
    ASSERT_TRUE(port) << reason.toStdString();
    ParallelKeyLine line(*port);
    ASSERT_TRUE(line.Set(true));
    EXPECT_EQ(ByteAt(0x37A), 3);
    ASSERT_TRUE(line.Set(false));
    EXPECT_EQ(ByteAt(0x37A), 2);
    EXPECT_EQ(ByteAt(0x378), 0);  // the data register is never written

    // One handle for every user; releasing sets key up.
    EXPECT_EQ(OpenParallelControl(0x37A, nullptr), port);
    ASSERT_TRUE(Out32(0x37A, 3));
    ReleaseParallelPortsFromSignal();
    EXPECT_EQ(ByteAt(0x37A), 2);
    ASSERT_TRUE(Out32(0x37A, 3));
    CloseAllParallelPorts();
    EXPECT_EQ(ByteAt(0x37A), 2);
}

TEST_F(ParallelPortTest, OnlyAParallelControlRegisterIsEverWritten) {
    const struct {
        int address;
        bool accepted;
    } cases[] = {
        {0x37A, true},  {0x27A, true},  {0x3BE, true},
        {0x2BE, true},   // base + 2 of a listed port
        {0x77A, false},  // a port's extended registers, not its control register
        {0x378, false},  // the base (data register)
        {0x379, false}, {0x3FA, false}, {0x80, false}, {0, false}, {70000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        QString reason;
        const bool written = Out32(c.address, 3, &reason);
        EXPECT_EQ(written, c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(reason.contains(HexAddress(c.address))) << reason.toStdString();
            EXPECT_TRUE(reason.contains("not")) << reason.toStdString();
        }
        CloseAllParallelPorts();
    }
    Write(paths.ioMemory, QByteArray(0x10000, '\0'));
    for (int address : {0x77A, 0x378, 0x3FA}) Out32(address, 3);
    EXPECT_TRUE(AllZero());
}

TEST_F(ParallelPortTest, AKnownPortWhoseDeviceCannotBeOpenedSaysWhy) {
    // parport0 at base 888 (&H378), but no /dev/parport0 to open.
    QDir().mkpath(paths.parportInfo + "/parport0");
    Write(paths.parportInfo + "/parport0/base-addr", "888\t1912\n");
    QString reason;
    EXPECT_FALSE(OpenParallelControl(0x37A, &reason));
    EXPECT_EQ(reason.toStdString(), "The parallel port at &H37A cannot be used: " + paths.devices.toStdString() +
                                        "/parport0: No such file or directory.");
    EXPECT_TRUE(AllZero());  // not written the other way either
}

TEST_F(ParallelPortTest, NoDevicePortMeansNoWrite) {
    QFile::remove(paths.ioMemory);
    QString reason;
    EXPECT_FALSE(Out32(0x37A, 3, &reason));
    EXPECT_TRUE(reason.contains("&H37A")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("No such file")) << reason.toStdString();
}

}  // namespace
