/*
 * Checks the contest log export: the bytes built from a summary and a contact log, the score text,
 * the default path and the write to disk. The fixture fills a four-contact log and a summary
 * before each of its tests; a test then changes a few summary fields or builds its own log, and
 * looks in the returned bytes for the lines affected. The tests that write a file work in the
 * current directory and compare what is on disk with the expected bytes. Expected text ends its
 * lines with CR LF.
 */
#include "reports/cabrillo.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "platform/files.h"
#include "reports/report_test_log.h"

namespace {

// A failed comparison of std::string values prints the text with its escapes, so a wrong CR LF
// shows.
std::string Str(const QByteArray& bytes) { return bytes.toStdString(); }

// The operators box, the category and the power stay at their defaults here; the first test shows
// what these give: the own call as operator, and SINGLE-OP 160M LOW.
class CabrilloTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        AddMixedContacts(log_);
        summary_.section = "CT";
        summary_.contestMode = "CW";
        // The blanks are deliberate: the call must come out trimmed in the CALLSIGN line and in
        // the QSO column.
        summary_.ownCall = " K1ABC ";
        summary_.ownSpc = "CT";
        summary_.claimedScore = 1050;
    }
    ContactLog log_;
    CabrilloSummary summary_;
};

}  // namespace

// Expected bytes worked out by hand from the column table: "QSO:" at 1, band at
// 7, mode at 12, date at 15, time at 26, own call at 31, sent report at 45,
// exchange at 49, call at 56, received report at 70, section at 74.
TEST_F(CabrilloTest, WritesTheWholeFileByteForByte) {
    // Unlike the call, the name is not trimmed: one blank after the label plus two of its own make
    // the three before "Jane".
    summary_.name = "  Jane Roe ";
    summary_.address1 = "12 Main St";
    summary_.address2 = "Springfield\r\nCT 06001";  // pasted over two lines
    summary_.email = "k1abc@example.com";
    // A lone LF becomes one blank, just as the CR LF in the address does. Left in, it would start
    // a line without a tag.
    summary_.soapbox = "Good\nconditions";
    // An own call of five characters takes columns 31 to 35 and nine blanks lead to the report at
    // 45. An empty club keeps its line, with the blank after the colon.
    const QByteArray expected =
        "START-OF-LOG: 2.0\r\n"
        "ARRL-SECTION: CT\r\n"
        "CONTEST: CQ-160-CW\r\n"
        "CALLSIGN: K1ABC\r\n"
        "CATEGORY: SINGLE-OP 160M LOW\r\n"
        "CLAIMED-SCORE: 1050\r\n"
        "OPERATORS: K1ABC\r\n"
        "CLUB: \r\n"
        "NAME:   Jane Roe \r\n"
        "ADDRESS: 12 Main St\r\n"
        "ADDRESS: Springfield CT 06001\r\n"
        "EMAIL: k1abc@example.com\r\n"
        "SOAPBOX: Good conditions\r\n"
        "QSO:  1800 CW 2005-12-03 0012 K1ABC         579 CT     W1AW          599 MA\r\n"
        "QSO:  1800 CW 2005-12-03 0015 K1ABC         599 CT     VE3XYZ        599 ON\r\n"
        "QSO:  1800 CW 2005-12-03 0102 K1ABC         599 CT     DL1ABC        599 14\r\n"
        "QSO:  1800 CW 2005-12-04 0905 K1ABC         599 CT     JA1XX         559 DX\r\n"
        "END-OF-LOG:\r\n";
    EXPECT_EQ(Str(BuildCabrilloBytes(summary_, log_)), Str(expected));
}

TEST_F(CabrilloTest, CategoryModeAndAssistedLines) {
    struct Case {
        OperatorCategory op;
        PowerCategory power;
        const char* mode;
        const char* header;  // lines 3 to 6 as written
        const char* qsoMode;
    };
    // MULTI-ONE carries neither band nor power, so the QRP of that row must not show, while a
    // single operator with the same power gets it.
    const Case cases[] = {
        {OperatorCategory::SingleAssisted, PowerCategory::High, "SSB",
         "CONTEST: CQ-160-SSB\r\nCALLSIGN: K1ABC\r\nCATEGORY: SINGLE-OP 160M HIGH\r\n"
         "CATEGORY-ASSISTED: ASSISTED\r\nCLAIMED-SCORE: ",
         " PH "},
        {OperatorCategory::Multiple, PowerCategory::QRP, "CW",
         "CONTEST: CQ-160-CW\r\nCALLSIGN: K1ABC\r\nCATEGORY: MULTI-ONE\r\nCLAIMED-SCORE: ", " CW "},
        {OperatorCategory::Single, PowerCategory::QRP, "CW",
         "CONTEST: CQ-160-CW\r\nCALLSIGN: K1ABC\r\nCATEGORY: SINGLE-OP 160M QRP\r\nCLAIMED-SCORE: ",
         " CW "},
        // "PH" only for exactly "SSB".
        {OperatorCategory::Single, PowerCategory::Low, "ssb",
         "CONTEST: CQ-160-ssb\r\nCALLSIGN: K1ABC\r\nCATEGORY: SINGLE-OP 160M LOW\r\nCLAIMED-SCORE: ",
         " CW "},
    };
    for (const Case& c : cases) {
        summary_.operatorCategory = c.op;
        summary_.power = c.power;
        summary_.contestMode = c.mode;
        const QByteArray bytes = BuildCabrilloBytes(summary_, log_);
        // The fragment runs unbroken from the section line to "CLAIMED-SCORE: ", so it fixes the
        // line order and fails if an assisted line is missing or added.
        EXPECT_TRUE(bytes.contains(QByteArray("ARRL-SECTION: CT\r\n") + c.header)) << c.header;
        // Four matches mean that each contact of the fixture's log has the mode of this case.
        EXPECT_EQ(bytes.count(QByteArray("QSO:  1800") + c.qsoMode), 4) << c.mode;
    }
}

TEST_F(CabrilloTest, EmptyLogGivesTheHeaderThenTheEnd) {
    const QByteArray bytes = BuildCabrilloBytes(summary_, ContactLog());
    // Thirteen header lines and END-OF-LOG make 14; the assisted category adds one, giving 15
    // below.
    EXPECT_EQ(bytes.count("\r\n"), 14);
    EXPECT_TRUE(bytes.endsWith("SOAPBOX: \r\nEND-OF-LOG:\r\n"));
    summary_.operatorCategory = OperatorCategory::SingleAssisted;
    EXPECT_EQ(BuildCabrilloBytes(summary_, ContactLog()).count("\r\n"), 15);
}

TEST_F(CabrilloTest, OperatorsBoxOfBlanksIsWrittenUnchanged) {
    // Only an empty box falls back to the own call. Two blanks count as text, so three follow the
    // colon.
    summary_.operators = "  ";
    EXPECT_TRUE(BuildCabrilloBytes(summary_, log_).contains("\r\nOPERATORS:   \r\n"));
    summary_.operators = "K1ABC W1XYZ";
    EXPECT_TRUE(BuildCabrilloBytes(summary_, log_).contains("\r\nOPERATORS: K1ABC W1XYZ\r\n"));
}

TEST_F(CabrilloTest, ClaimedScoreIsPlainDigitsInAnyLocale) {
    // German formatting would group 1050 as 1.050 and write 2.5 with a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 1e20 is beyond a 64-bit integer, so the digits cannot come from a cast to one, and an
    // exponent is wrong too.
    const std::pair<double, const char*> cases[] = {
        {1050, "1050"}, {0, "0"}, {123456789, "123456789"}, {1e20, "100000000000000000000"},
        {2.5, "2.5"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(ClaimedScoreText(score).toStdString(), text);
    // The default locale belongs to the whole process; left German, it would reach the tests that
    // run after this one.
    QLocale::setDefault(QLocale::c());

    // The score is (40 + 30) * 1500 = 105000, taken from the state's totals and not from the four
    // contacts in the log.
    ProgramState& state = State();
    state.Score.SectionMults = 40;
    state.Score.CountryMults = 30;
    state.Score.TotalPoints = 1500;
    state.Own.OwnCall = "K1ABC";
    const CabrilloSummary fromState = SummaryFromState(state);
    EXPECT_TRUE(BuildCabrilloBytes(fromState, log_).contains("\r\nCLAIMED-SCORE: 105000\r\n"));
}

TEST_F(CabrilloTest, LongValuesStayOnOneLineSeparatedByBlanks) {
    ContactLog log;
    AddContact(log, {"KH6/VE3ABCDEFGHI", "5999", "", "5999", "Hawaii", "2005/12/03", "23:59:00", 10});
    summary_.ownCall = "VE3ABCDEFGHIJK";  // 14 characters reach the next column
    // Seven characters fill columns 49 to 55 entirely. A separating blank is still written after
    // each full value, so later columns shift right instead of running together.
    summary_.ownSpc = "ABCDEFG";
    const QByteArray bytes = BuildCabrilloBytes(summary_, log);
    EXPECT_TRUE(bytes.contains("\r\nQSO:  1800 CW 2005-12-03 2359 VE3ABCDEFGHIJK 5999 ABCDEFG "
                               "KH6/VE3ABCDEFGHI 5999 DX\r\nEND-OF-LOG:"))
        << Str(bytes);
}

// A time the log's forms do not cover keeps characters 1-2 and 4-5; a value
// pasted over lines stays on its line; letters beyond ASCII are their
// Windows-1252 bytes.
TEST_F(CabrilloTest, OddTimesBrokenValuesAndAccentedLetters) {
    ContactLog log;
    // "ab:cdef" gives "ab" and "cd", hence "abcd"; the two-character time of the next contact is
    // padded to four so that the call stays at column 31.
    AddContact(log, {"W1\r\nAW", "599", "MA", "599", "USA", "2005/12/03", "ab:cdef", 2});
    // The literal is split because 1ABC are hexadecimal digits and would be read as part of the
    // escape. The two UTF-8 bytes become one byte, C9, and padding counts it as one character.
    AddContact(log, {"\xC3\x89" "1ABC", "599", "", "599", "France", "2005/12/03", "xy", 5});
    const QByteArray bytes = BuildCabrilloBytes(summary_, log);
    EXPECT_TRUE(bytes.contains("\r\nQSO:  1800 CW 2005-12-03 abcd K1ABC         599 CT     W1 AW         599 MA\r\n"
                               "QSO:  1800 CW 2005-12-03 xy   K1ABC         599 CT     \xC9" "1ABC         599 DX\r\n"
                               "END-OF-LOG:\r\n"))
        << Str(bytes);
}

TEST_F(CabrilloTest, DefaultNameComesFromTheTrimmedCall) {
    // The part from the slash on is dropped; kept in the name, it would point into a subfolder.
    EXPECT_EQ(CabrilloDefaultPath("/data/Kelvra", " K1ABC/P "), QStringLiteral("/data/Kelvra/K1ABC.log"));
    // The call is not raised to upper case: a lower-case one gives the fallback name.
    EXPECT_EQ(CabrilloDefaultPath("/data/Kelvra", "k1abc"), QStringLiteral("/data/Kelvra/YourCall.log"));
}

TEST_F(CabrilloTest, WritesTheFileAndReportsFailures) {
    QString error;
    const QString path = QDir::current().filePath("K1ABC.log");
    ASSERT_TRUE(WriteCabrilloFile(path, summary_, log_, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), BuildCabrilloBytes(summary_, log_));

    // The target is a folder: an error, and the folder keeps what it held.
    QDir().mkpath("folder.log/inside");
    EXPECT_FALSE(WriteCabrilloFile(QDir::current().filePath("folder.log"), summary_, log_, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir("folder.log/inside").exists());

    // The parent is a regular file.
    error.clear();
    // The path is the file written at the start of this test, so that step must have succeeded for
    // this one to mean anything.
    EXPECT_FALSE(WriteCabrilloFile(path + "/sub.log", summary_, log_, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(CabrilloTest, FailedWriteLeavesTheEarlierFileAsItWas) {
    const QString path = QDir::current().filePath("K1ABC.log");
    const QByteArray earlier = "START-OF-LOG: 2.0\r\nEND-OF-LOG:\r\n";
    QString error;
    ASSERT_TRUE(ReplaceFileAtomic(path, earlier, &error));

    // A file-size limit below the new file's size makes the write fail part way.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the test
    // process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. The four QSO lines alone take 4 * 77 = 308 bytes, so 200 is exceeded.
    limit.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool ok = WriteCabrilloFile(path, summary_, log_, &error);
    // The limit holds for the whole process, so it is lifted before any check that could leave the
    // test early.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
}

TEST(CabrilloTexts, MessagesOfTheWrite) {
    EXPECT_EQ(kFileWrittenTitle, QStringLiteral("File Written Successfully."));
    EXPECT_EQ(kThanksTitle, QStringLiteral("  Thanks!"));
    EXPECT_EQ(CabrilloWrittenText("/d/K1ABC.log"),
              QStringLiteral("The file was successfully written to the directory:\r\n\r\n/d/K1ABC.log."
                             "\r\n\r\nAttach this file to an e-mail addressed for contest submission.  "
                             "If you wish to print this file, you can open it with Notepad or Wordpad "
                             "to print."));
}
