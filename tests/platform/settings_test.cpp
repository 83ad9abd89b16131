/*
 * Stores values with SaveSetting, reads them back with GetSetting and looks at the ini file on
 * disk that carries them between the two. The tests share that file and none of them clears it.
 * The first needs AGWHost to be absent from it, and the last needs no ordinary file at its path,
 * since mkpath fails where one stands.
 */
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QString StoreFile() { return QDir::homePath() + "/.config/Corvane_Software.ini"; }
}  // namespace

TEST(Settings, MissingKeyReadsAsTheDefault) {
    EXPECT_EQ(GetSetting("AGWHost", "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(GetSetting("AGWHost"), "");
}

TEST(Settings, ValuesRoundTripThroughTheUserStore) {
    // Commas, outer spaces, =, ; and # can all mean something to an ini reader, and the empty
    // value must come back as empty, not as the default.
    const QStringList values = {"/dev/ttyUSB0", "a, b, c", " leading and trailing ", "x=y;z",
                                "", "Ünïcödé", "true", "#hash"};
    for (int i = 0; i < values.size(); ++i) {
        const QString key = QString("Key%1").arg(i);
        QString error;
        ASSERT_TRUE(SaveSetting(key, values[i], &error)) << error.toStdString();
        EXPECT_EQ(GetSetting(key, "default"), values[i]) << values[i].toStdString();
    }
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    EXPECT_TRUE(ini.contains("[Settings]"));
    EXPECT_TRUE(ini.contains("Key0=/dev/ttyUSB0"));
}

// Mended: a hand-edited or damaged store with a huge value filled a box with it.
TEST(Settings, AValueLongerThanAnyTheProgramWritesReadsAsTheDefault) {
    QDir().mkpath(QDir::homePath() + "/.config");
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4097 characters is one past the limit and reads as the default; 4096 still comes back whole.
    file.write("[Settings]\nOwnCall=" + QByteArray(4097, 'K') + "\nSerialDevice1=" + QByteArray(4096, 'd') + "\n");
    file.close();
    EXPECT_EQ(GetSetting("OwnCall", "none"), "none");
    EXPECT_EQ(GetSetting("SerialDevice1", "none"), QString(4096, 'd'));
}

TEST(Settings, SaveOverwritesAnEarlierValue) {
    ASSERT_TRUE(SaveSetting("SerialDevice1", "/dev/ttyS0"));
    ASSERT_TRUE(SaveSetting("SerialDevice1", "/dev/ttyUSB1"));
    EXPECT_EQ(GetSetting("SerialDevice1", "x"), "/dev/ttyUSB1");
}

TEST(Settings, UnwritableStoreIsReported) {
    // A folder where the store file should be cannot be written, even by root.
    ASSERT_TRUE(QDir().mkpath(StoreFile()));
    QString error;
    EXPECT_FALSE(SaveSetting("AGWPort", "8000", &error));
    EXPECT_TRUE(error.contains("Corvane_Software.ini")) << error.toStdString();
}
