/*
 * Checks the preferences file that several programs share, where each element takes one line after
 * an XML declaration. LoadSharedPrefs reads the file into State().SharedPrefs, SetSharedPref
 * replaces or adds one element in that text, and saving writes the whole text back. Loading
 * therefore comes first, since it also sets the path and decides whether saving is blocked. Lines
 * of other programs must come through byte for byte. Load failures appear in a message box, while
 * save failures go back to the caller as an error text.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/state.h"
#include "platform/record.h"
#include "startup/shared_prefs.h"
#include "startup/other_user.h"
#include "support/scripted_dialogs.h"

namespace {
const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

class SharedPrefsTest : public ::testing::Test {
protected:
    // The preferences live in the global State(), so it is reset for each test. Tests that do not
    // call WriteFile count on there being no preferences file in the current folder.
    void SetUp() override {
        ResetState();
        path = QDir::current().filePath("SharedUserPreferences.xml");
    }
    using Strings = std::vector<std::string>;

    void WriteFile(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray ReadFile() {
        QFile file(path);
        // The marker keeps a missing file apart from an empty one in a failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // With save false the change stays in memory and the file is left alone until a later call
    // saves.
    void Set(const QString& name, const QString& value, bool save = true) {
        QString error;
        EXPECT_TRUE(SetSharedPref(name, value, save, &error)) << error.toStdString();
    }

    ScopedScriptedDialogs dialogs;
    QString path;
};
}  // namespace

TEST_F(SharedPrefsTest, DeclarationIsExactly39Characters) {
    EXPECT_EQ(QByteArray(kSharedPrefsDeclaration), kDecl);
    EXPECT_EQ(kDecl.size(), 39);
}

// Fewer than two characters count as no file at all: the text becomes the bare declaration, saving
// stays allowed and no message appears.
TEST_F(SharedPrefsTest, MissingEmptyOrOneCharacterFileGivesTheDeclaration) {
    const struct { bool exists; QByteArray bytes; } cases[] = {
        {false, {}}, {true, {}}, {true, "x"}, {true, "\r"}};
    for (const auto& c : cases) {
        QFile::remove(path);
        if (c.exists) WriteFile(c.bytes);
        LoadSharedPrefs(path);
        EXPECT_EQ(State().SharedPrefs.SharedPrefsText, QString::fromLatin1(kDecl)) << c.bytes.toStdString();
        EXPECT_EQ(State().SharedPrefs.SharedPrefsPath, path);
        EXPECT_FALSE(State().SharedPrefs.SaveBlocked);
    }
    EXPECT_TRUE(dialogs.Titles().empty());
}

TEST_F(SharedPrefsTest, FirstSetOnANewFileWritesTwoLines) {
    LoadSharedPrefs(path);
    Set("OWN_CALL", "W1AW");
    // The text in memory has no line end after its last line; saving adds it.
    EXPECT_EQ(ReadFile(), kDecl + "\r\n<OWN_CALL>W1AW</OWN_CALL>\r\n");
}

TEST_F(SharedPrefsTest, LoadAndSaveKeepEveryByte) {
    // Another program's lines, Windows-1252 bytes and markup left as it is.
    const QByteArray file = kDecl + "\r\n<OTHER_APP>caf\xe9 \x80 5 & <b></OTHER_APP>\r\n"
                                    "  free text line\r\n<own_call>lower</own_call>\r\n";
    // The bytes e9 and 80 are single characters in Windows-1252 and would not survive being read
    // as UTF-8. The element in small letters must not be capitalised either.
    WriteFile(file);
    LoadSharedPrefs(path);
    QString error;
    ASSERT_TRUE(SaveSharedPrefs(path, &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(), file);
}

TEST_F(SharedPrefsTest, ReplacingAnElementLeavesOtherLinesByteIdentical) {
    const QByteArray head = kDecl + "\r\n<A>\xe9</A>\r\n<OWN_CALL>W1AW</OWN_CALL>";
    const QByteArray tail = "\r\n<OWN_CALLSIGN>x</OWN_CALLSIGN>\r\n";
    WriteFile(head + tail);
    LoadSharedPrefs(path);
    // This change is made in memory only. The next call must find the element it left there and
    // replace it again, so K1ABC never reaches the file.
    Set("OWN_CALL", "K1ABC", false);
    Set("own_call", "N0XX");
    EXPECT_EQ(ReadFile(), kDecl + "\r\n<A>\xe9</A>\r\n<OWN_CALL>N0XX</OWN_CALL>" + tail);
}

// The given name is capitalised before the search, but the file's text is not. Both spellings of
// the address line therefore meet in one new element, while the one in small letters stays as it
// is.
TEST_F(SharedPrefsTest, NamesAreStoredInCapitalsAndMatchedExactly) {
    WriteFile(kDecl + "\r\n<own_address_line1>theirs</own_address_line1>\r\n<OWN_CALLSIGN>x</OWN_CALLSIGN>\r\n");
    LoadSharedPrefs(path);
    Set("OWN_ADDRESS_Line1", "1 Main St", false);
    Set("Own_Address_LINE1", "2 Main St", false);
    Set("OWN_CALL", "W1AW");  // "<OWN_CALLSIGN>" does not hold "<OWN_CALL>"
    EXPECT_EQ(ReadFile(), kDecl + "\r\n<own_address_line1>theirs</own_address_line1>\r\n"
                                  "<OWN_CALLSIGN>x</OWN_CALLSIGN>\r\n"
                                  "<OWN_ADDRESS_LINE1>2 Main St</OWN_ADDRESS_LINE1>\r\n"
                                  "<OWN_CALL>W1AW</OWN_CALL>\r\n");
}

// Mended: values went in raw, so damaged preferences (control bytes, NUL, "<",
// "&") broke the file for the other programs that read it as XML.
TEST_F(SharedPrefsTest, ValuesGoInAsXmlElementText) {
    const QString overlong(5000, u'K');
    // The limit covers the whole line: the opening tag takes 10 bytes and the closing tag 11,
    // which leaves the maximum less 21 for the value.
    const QByteArray fits(kMaxRecordLineBytes - 21, 'K');  // "<OWN_CALL>" and "</OWN_CALL>"
    // The limit applies after escaping, so a value of & signs keeps (maximum - 21) / 5 whole
    // entities of five bytes each. Control characters are dropped, as is 9d, which has no
    // character in Windows-1252. Quotes may stand as they are in element text.
    const struct {
        QString value;
        QByteArray element;
    } cases[] = {
        {"", "<OWN_CALL></OWN_CALL>"},
        {" a&b<c>\"d\" ", "<OWN_CALL> a&amp;b&lt;c&gt;\"d\" </OWN_CALL>"},
        {"Qu\u00e9bec", "<OWN_CALL>Qu\xe9" "bec</OWN_CALL>"},
        {QString::fromLatin1("N0\x01" "CA\tL\r\nL\x7f", 11) + QChar(0) + QChar(0x9d), "<OWN_CALL>N0CALL</OWN_CALL>"},
        {overlong, "<OWN_CALL>" + fits + "</OWN_CALL>"},
        {QString(kMaxRecordLineBytes, u'&'),  // no entity is cut in two
         "<OWN_CALL>" + QByteArray("&amp;").repeated((kMaxRecordLineBytes - 21) / 5) + "</OWN_CALL>"},
    };
    for (const auto& c : cases) {
        LoadSharedPrefs(path);
        Set("OWN_CALL", c.value);
        EXPECT_EQ(ReadFile(), kDecl + "\r\n" + c.element + "\r\n") << c.value.left(40).toStdString();
        // Without the file, the next load starts from the bare declaration, so each value is added
        // as a new line and does not replace the one before.
        QFile::remove(path);
    }
}

TEST_F(SharedPrefsTest, FileWithoutFinalLineEndKeepsItsLastCharacter) {
    WriteFile(kDecl + "\r\n<X>1</X>");
    LoadSharedPrefs(path);
    // Loading takes off a line end and not simply the last two characters, so the closing tag
    // stays whole.
    EXPECT_EQ(State().SharedPrefs.SharedPrefsText, QString::fromLatin1(kDecl + "\r\n<X>1</X>"));
    Set("OWN_CALL", "W1AW");
    EXPECT_EQ(ReadFile(), kDecl + "\r\n<X>1</X>\r\n<OWN_CALL>W1AW</OWN_CALL>\r\n");
}

// The first opening tag decides which line is rewritten, and the rewriting stops at that line's
// end or at the end of the text. In the first case the complete element further down keeps its K1.
TEST_F(SharedPrefsTest, OpeningTagWithoutClosingTagIsRewrittenToTheEndOfItsLine) {
    const struct { QByteArray before, after; } cases[] = {
        // A closing tag on a later line belongs to another element and is kept.
        {kDecl + "\r\n<OWN_CALL>W1A\r\n<B>2</B>\r\n<OWN_CALL>K1</OWN_CALL>\r\n",
         kDecl + "\r\n<OWN_CALL>N0XX</OWN_CALL>\r\n<B>2</B>\r\n<OWN_CALL>K1</OWN_CALL>\r\n"},
        {kDecl + "\r\n<B>2</B>\r\n<OWN_CALL>W1A", kDecl + "\r\n<B>2</B>\r\n<OWN_CALL>N0XX</OWN_CALL>\r\n"},
        {kDecl + "\r\n<OWN_CALL>\r\n<B>2</B>\r\n", kDecl + "\r\n<OWN_CALL>N0XX</OWN_CALL>\r\n<B>2</B>\r\n"},
    };
    for (const auto& c : cases) {
        WriteFile(c.before);
        LoadSharedPrefs(path);
        Set("OWN_CALL", "N0XX");
        EXPECT_EQ(ReadFile(), c.after) << c.before.toStdString();
    }
}

TEST_F(SharedPrefsTest, FailedSaveIsReturnedAndTheTextKeepsTheChange) {
    // A folder that does not exist loads like a missing file, without a message; the failure shows
    // up only in saving.
    LoadSharedPrefs(QDir::current().filePath("no-such-folder/SharedUserPreferences.xml"));
    QString error;
    EXPECT_FALSE(SetSharedPref("OWN_CALL", "W1AW", true, &error));
    EXPECT_FALSE(error.isEmpty());
    // The change is not taken back after the failed save, so the text in memory is ahead of the
    // file.
    EXPECT_TRUE(State().SharedPrefs.SharedPrefsText.endsWith("\r\n<OWN_CALL>W1AW</OWN_CALL>"));
    EXPECT_TRUE(dialogs.Titles().empty());  // the caller reports
}

TEST_F(SharedPrefsTest, UnreadableFileIsReportedOnceAndNeverSavedOver) {
    const QByteArray original = kDecl + "\r\n<OTHER_APP>keep me</OTHER_APP>\r\n";
    WriteFile(original);
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    // Root can read a file whatever its permission bits say, so the load has to run as another
    // user to fail.
    RunAsOtherUser([&] { LoadSharedPrefs(path); });

    EXPECT_TRUE(State().SharedPrefs.SaveBlocked);
    EXPECT_EQ(State().SharedPrefs.SharedPrefsText, QString::fromLatin1(kDecl));
    ASSERT_EQ(dialogs.Titles().size(), 1);
    EXPECT_EQ(dialogs.Titles()[0], "Unable to read file.");
    EXPECT_NE(dialogs.Texts()[0].find(path.toStdString()), std::string::npos);

    QString error;
    // The test is back under its first user here. When that is root, the permissions would not
    // stop the write, so the refusal has to come from SaveBlocked.
    EXPECT_FALSE(SetSharedPref("OWN_CALL", "W1AW", true, &error));
    EXPECT_FALSE(error.isEmpty());
    // The owner needs the read right back before ReadFile can compare the bytes.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadFile(), original);
    EXPECT_EQ(dialogs.Titles().size(), 1);
}
