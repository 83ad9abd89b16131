#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/data_files.h"

namespace {
// A failed ASSERT returns from this helper only; the calling test is marked failed but runs on.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(FindDataFile, FirstFolderHoldingTheNameWins) {
    QDir().mkpath("a");
    QDir().mkpath("b");
    QDir().mkpath("c");
    Touch("b/table.txt");
    Touch("c/table.txt");
    const QString a = QDir::current().filePath("a"), b = QDir::current().filePath("b"),
                  c = QDir::current().filePath("c");
    // "a" exists but lacks the file and the empty entry is passed over, so "b" wins by coming
    // before "c".
    EXPECT_EQ(FindDataFile({a, "", b, c}, "table.txt"), b + "/table.txt");
    EXPECT_EQ(FindDataFile({a}, "no-such-file.txt"), QString());
}

TEST(FindDataFile, FallsBackToTheInstalledDataFolder) {
    SetInstalledDataDir(QString());  // the real one, not the tests' quiet copy
    const QString installed = QStringLiteral(KELVRA_DATA_DIR);
    const QStringList shipped = QDir(installed).entryList(QDir::Files);
    ASSERT_FALSE(shipped.isEmpty()) << "no shipped data files in " << installed.toStdString();
    QDir().mkpath("empty");
    EXPECT_EQ(FindDataFile({QDir::current().filePath("empty")}, shipped.first()),
              installed + "/" + shipped.first());
}

TEST(FindDataFile, ATestMayStandAnotherFolderInForTheInstalledOne) {
    QDir().mkpath("stand-in");
    Touch("stand-in/only-here.txt");
    const QString standIn = QDir::current().filePath("stand-in");
    SetInstalledDataDir(standIn);
    EXPECT_EQ(InstalledDataDir(), standIn);
    EXPECT_EQ(FindDataFile({}, "only-here.txt"), standIn + "/only-here.txt");
    SetInstalledDataDir(QString());
    EXPECT_EQ(InstalledDataDir(), QStringLiteral(KELVRA_DATA_DIR));
    EXPECT_EQ(FindDataFile({}, "only-here.txt"), QString());
}
