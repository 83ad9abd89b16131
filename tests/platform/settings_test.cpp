/*
 * Checks that settings saved by key read back unchanged from an ini file under the home folder,
 * and that a failed save is reported. The store path comes from QDir::homePath(), so the home
 * folder of the test run decides which file is written.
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
    // Commas, semicolons, equals signs, hashes and outer spaces can carry meaning in an ini file,
    // so they show whether values are escaped on the way out and back.
    const QStringList values = {"/dev/ttyUSB0", "a, b, c", " leading and trailing ", "x=y;z",
                                "", "Ünïcödé", "true", "#hash"};
    for (int i = 0; i < values.size(); ++i) {
        const QString key = QString("Key%1").arg(i);
        QString error;
        ASSERT_TRUE(SaveSetting(key, values[i], &error)) << error.toStdString();
        EXPECT_EQ(GetSetting(key, "default"), values[i]) << values[i].toStdString();
    }
    // Reads the raw file, which shows that the values are on disk under the expected group and key
    // once SaveSetting has returned.
    QFile file(StoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    EXPECT_TRUE(ini.contains("[Settings]"));
    EXPECT_TRUE(ini.contains("Key0=/dev/ttyUSB0"));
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
