/*
 * Exercises the file helpers on real files: joining paths, reading whole files, replacing,
 * appending and copying. The tests write their starting files with Put, call a helper, and compare
 * what is on disk through Contents. Write failures are provoked with FileSizeLimit, which lowers a
 * limit of the whole process for one scope. Paths are relative and some tests list the folder
 * exactly, so each of those must start in an empty current folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

#include "platform/files.h"

namespace {

// The marker text tells a file that cannot be opened from one that is empty.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT leaves this function but not the calling test, which then goes on with the file
// as it is. The file is closed, and its buffer flushed, when f goes out of scope.
void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Files of this process cannot grow past `limit` bytes while it lives, which
// makes writes fail part way even for root. (Test output is a file too: check
// results after it is gone.)
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process; ignored, it lets the oversized write return an
        // error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        // The hard limit stays as it was, so the destructor can raise the soft one again without
        // special rights.
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler returns, so there is no moment when a
        // large write could kill the test run.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

// The two lines differ in length, 58 and 57 bytes, which the size limits below build on.
const QByteArray kOld = "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n";
const QByteArray kNew = "\"W1XX\",\"599\",\"CT\",\"599\",\"USA\",\"2013/01/26\",\"22:16:00\",2\r\n";

}  // namespace

TEST(JoinPath, PutsANameWithoutAFolderInTheStartFolder) {
    // An empty folder leaves the name alone, a trailing slash is not doubled, and an absolute name
    // wins over the folder.
    const struct {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"", "log.txt", "log.txt"},         {"/a/b", "log.txt", "/a/b/log.txt"},
        {"/a/b/", "log.txt", "/a/b/log.txt"}, {"/", "log.txt", "/log.txt"},
        {"/a", "/c/log.txt", "/c/log.txt"}, {"BACKUP", "log.txt", "BACKUP/log.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), QString(c.path)) << c.path;
}

TEST(ReadFileBytes, ReadsTheExactBytesOrSaysWhyNot) {
    QByteArray all;
    // Every byte value appears once, so a translated line end or a stop at a zero byte would show.
    for (int b = 0; b < 256; ++b) all += char(b);
    Put("all.bin", all);
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(ReadFileBytes("all.bin", &bytes, &error));
    EXPECT_EQ(bytes, all);

    // A failed read must leave the caller's buffer untouched.
    bytes = "kept";
    EXPECT_FALSE(ReadFileBytes("missing.txt", &bytes, &error));
    EXPECT_TRUE(error.contains("missing.txt")) << error.toStdString();
    EXPECT_TRUE(error.contains("No such file")) << error.toStdString();
    EXPECT_EQ(bytes, "kept");
}

TEST(ReplaceFileAtomic, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // The old content is 174 bytes against 57 new ones, so an overwrite without truncation would
    // leave a visible tail.
    Put("log.txt", kOld + kOld + kOld);
    QString error;
    ASSERT_TRUE(ReplaceFileAtomic("log.txt", kNew, &error)) << error.toStdString();
    EXPECT_EQ(Contents("log.txt"), kNew);
    ASSERT_TRUE(ReplaceFileAtomic("new.txt", kOld, &error)) << error.toStdString();
    EXPECT_EQ(Contents("new.txt"), kOld);
    // Hidden files are listed too, since a leftover temporary file might have a name starting with
    // a dot.
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList({"log.txt", "new.txt"}));

    // Through a link the linked file is replaced and the link stays.
    ASSERT_TRUE(QFile::link("log.txt", "link.txt"));
    ASSERT_TRUE(ReplaceFileAtomic("link.txt", kOld, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo("link.txt").isSymLink());
    EXPECT_EQ(Contents("log.txt"), kOld);
}

TEST(ReplaceFileAtomic, AFailedWriteKeepsTheOldFile) {
    Put("log.txt", kOld);
    QString error;
    bool saved;
    {
        // The limit is 68 bytes and the new content 114, so the write fails after it has begun.
        FileSizeLimit limit(kOld.size() + 10);
        saved = ReplaceFileAtomic("log.txt", kNew + kNew, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains("log.txt")) << error.toStdString();
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
    EXPECT_EQ(Contents("log.txt"), kOld);
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList({"log.txt"}));
}

TEST(ReplaceFileAtomic, FailsWithAReasonWhereNoFileCanBe) {
    // A folder at the path stays as it was.
    ASSERT_TRUE(QDir().mkpath("folder"));
    Put("folder/inside.txt", kOld);
    QString error;
    EXPECT_FALSE(ReplaceFileAtomic("folder", kNew, &error));
    EXPECT_TRUE(error.contains("Is a directory")) << error.toStdString();
    EXPECT_TRUE(QFileInfo("folder").isDir());
    EXPECT_EQ(Contents("folder/inside.txt"), kOld);

    // A regular file where the folder should be.
    Put("plain", kOld);
    // Cleared so that the message of the first failure cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(ReplaceFileAtomic("plain/log.txt", kNew, &error));
    EXPECT_TRUE(error.contains("plain/log.txt")) << error.toStdString();
    EXPECT_EQ(Contents("plain"), kOld);
}

TEST(AppendChecked, AddsTheBytesAtTheEndCreatingTheFileWhenAbsent) {
    QString error;
    ASSERT_TRUE(AppendChecked("log.txt", kOld, &error)) << error.toStdString();
    ASSERT_TRUE(AppendChecked("log.txt", kNew, &error)) << error.toStdString();
    EXPECT_EQ(Contents("log.txt"), kOld + kNew);
}

TEST(AppendChecked, AShortWriteIsCutBackToTheOldLength) {
    Put("log.txt", kOld);
    QString error;
    bool added, created;
    {
        // At 68 bytes, log.txt has room for 10 of the 57 appended bytes, and fresh.txt for 68 of
        // its 114. Both appends therefore stop part way and have something to undo.
        FileSizeLimit limit(kOld.size() + 10);
        added = AppendChecked("log.txt", kNew, &error);
        created = AppendChecked("fresh.txt", kNew + kNew, &error);
    }
    EXPECT_FALSE(added);
    EXPECT_FALSE(created);
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
    EXPECT_EQ(Contents("log.txt"), kOld);
    EXPECT_FALSE(QFileInfo::exists("fresh.txt"));  // it was not there before
    // The limit gone, the same append succeeds on the intact file.
    ASSERT_TRUE(AppendChecked("log.txt", kNew, &error));
    EXPECT_EQ(Contents("log.txt"), kOld + kNew);
}

TEST(AppendChecked, APathThatCannotBeWrittenIsReportedAndLeftAlone) {
    ASSERT_TRUE(QDir().mkpath("folder"));
    Put("plain", kOld);
    // The first path is a folder itself; the second has a regular file as its parent.
    for (const char* path : {"folder", "plain/log.txt"}) {
        QString error;
        EXPECT_FALSE(AppendChecked(path, kNew, &error)) << path;
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
    EXPECT_TRUE(QFileInfo("folder").isDir());
    EXPECT_EQ(Contents("plain"), kOld);
}

TEST(CopyFileOver, ReplacesAnExistingTarget) {
    ASSERT_TRUE(QDir().mkpath("BACKUP"));
    Put("log.txt", kNew);
    // The target starts longer than the source, 116 bytes against 57, so the copy has to shorten
    // it.
    Put("BACKUP/log.txt", kOld + kOld);
    QString error;
    ASSERT_TRUE(CopyFileOver("log.txt", "BACKUP/log.txt", &error)) << error.toStdString();
    EXPECT_EQ(Contents("BACKUP/log.txt"), kNew);
    ASSERT_TRUE(CopyFileOver("log.txt", "BACKUP/second.txt", &error)) << error.toStdString();
    EXPECT_EQ(Contents("BACKUP/second.txt"), kNew);

    // With no source to read, the target must keep its content, so it may not be emptied before
    // the source is known to be readable.
    EXPECT_FALSE(CopyFileOver("missing.txt", "BACKUP/log.txt", &error));
    EXPECT_TRUE(error.contains("missing.txt")) << error.toStdString();
    EXPECT_EQ(Contents("BACKUP/log.txt"), kNew);
}
