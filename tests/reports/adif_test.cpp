/*
 * Checks the ADIF export at three levels: single field values, the complete byte output, and a
 * full run with dialogs and files on disk. Exported bytes are compared with fixed text and also
 * read back by a small independent reader, so that a wrong length shows up even where the text
 * looks right. The country table that supplies the DXCC codes is tested for lookup, damage and row
 * limit, and for the order in which folders are searched. The full runs share the global program
 * state, which is reset and refilled before each test, and take their answers from replies queued
 * before the export starts.
 */
#include "reports/adif.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/data_files.h"
#include "platform/files.h"
#include "reports/report_test_log.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"

namespace {

// Atlantis, the country of one of the test contacts, is left out on purpose, so that a failed
// lookup is covered as well.
const QByteArray kCodes =
    "\"USA\",291\r\n\"Canada\",1\r\n\"Fed. Rep. of Germany\",230\r\n\"Japan\",339\r\n\"Alaska\",6\r\n";

// A failed parse marks the test as failed but does not stop it; the caller still gets a table
// back.
AdifCountryCodes Codes(const QByteArray& bytes = kCodes) {
    AdifCountryCodes codes;
    QString error;
    EXPECT_TRUE(AdifCountryCodes::Parse(bytes, &codes, &error)) << error.toStdString();
    return codes;
}

// Title and export time are fixed, which keeps the header identical from call to call and lets
// whole outputs be compared.
AdifExportValues Values(const char* mode = "CW", const char* power = "100", const char* comment = "Kelvra Contest") {
    return {QStringLiteral("Corvane's Kelvra Meter Contest Log 2.6"), QStringLiteral("12/3/2005 12:34:56 AM"),
            QString::fromUtf8(mode), QString::fromUtf8(power), QString::fromUtf8(comment)};
}

// A standard ADIF reader: after "<EOH>", each tag <name:length[:type]> is
// followed by exactly length bytes of value; "<eor>" ends a record. Names are
// read without regard to case; text between fields is ignored.
using AdifRecord = std::map<std::string, QByteArray>;
// A tag without a usable length, or a value that would run past the end, gives an empty result for
// the whole input, so a caller's record count fails. Fields after the last "<eor>" are dropped.
std::vector<AdifRecord> ReadAdif(const QByteArray& bytes) {
    std::vector<AdifRecord> records;
    // The lowercase copy has the same length as the original, so the position found in it is valid
    // in bytes too.
    const qsizetype eoh = bytes.toLower().indexOf("<eoh>");
    if (eoh < 0) return records;
    qsizetype pos = eoh + 5;
    AdifRecord current;
    while (true) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0) break;
        const qsizetype close = bytes.indexOf('>', open);
        if (close < 0) break;
        // "Qso_Date:8:d" splits into three parts and "Call:4" into two; the length is the second
        // part in both.
        const QList<QByteArray> parts = bytes.mid(open + 1, close - open - 1).split(':');
        const std::string name = parts[0].toLower().toStdString();
        if (name == "eor") {
            records.push_back(current);
            current.clear();
            pos = close + 1;
            continue;
        }
        bool ok = false;
        const int length = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
        if (!ok || close + 1 + length > bytes.size()) return {};
        current[name] = bytes.mid(close + 1, length);
        // Jumping over the value by its length keeps a '<' inside a comment from being taken for a
        // tag.
        pos = close + 1 + length;
    }
    return records;
}

// Adds the awkward cases to the ordinary contacts: DC is exported as MD, Alaska becomes AK
// although WA was logged, 2005/13/40 is no date and loses its field, and Atlantis has no code. The
// last contact also has an empty time, written as 0000, and a received report "57 " whose blank
// must not be counted in the length.
void AddExportContacts(ContactLog& log) {
    AddMixedContacts(log);
    AddContact(log, {"W3DC", "599", "DC", "599", "USA", "2005/12/03", "02:00:00", 2});
    AddContact(log, {"KL7AA", "599", "WA", "599", "Alaska", "2005/13/40", "03:00:00", 10});
    AddContact(log, {"XX1X", "57 ", "5", "599", "Atlantis", "2005/12/03", "", 10});
}

}  // namespace

// Pins down field order, blanks and CRLF line ends, which a reader would skip over without
// complaint. A field with no value is left out entirely, tag included, as with the date of KL7AA
// or the state of VE3XYZ.
TEST(Adif, WritesTheWholeFileByteForByte) {
    ContactLog log;
    AddExportContacts(log);
    const QByteArray expected =
        "ADIF Export from Corvane's Kelvra Meter Contest Log 2.6\r\n"
        "Log exported on: 12/3/2005 12:34:56 AM\r\n"
        "\r\n"
        "<EOH>\r\n"
        "\r\n"
        "<Call:4>W1AW <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0012 <DXCC:3>291 <State:2>MA <RST_Sent:3>579 <RST_Rcvd:3>599 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n"
        "<Call:6>VE3XYZ <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0015 <DXCC:1>1 <RST_Sent:3>599 <RST_Rcvd:3>599 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n"
        "<Call:6>DL1ABC <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0102 <DXCC:3>230 <Cqz:2>14 <RST_Sent:3>599 <RST_Rcvd:3>599 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n"
        "<Call:5>JA1XX <Qso_Date:8:d>20051204 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0905 <DXCC:3>339 <RST_Sent:3>599 <RST_Rcvd:3>559 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n"
        "<Call:4>W3DC <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0200 <DXCC:3>291 <State:2>MD <RST_Sent:3>599 <RST_Rcvd:3>599 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n"
        "<Call:5>KL7AA <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0300 <DXCC:1>6 <State:2>AK <RST_Sent:3>599 <RST_Rcvd:3>599 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n"
        "<Call:4>XX1X <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0000 <Cqz:1>5 <RST_Sent:3>599 <RST_Rcvd:2>57 "
        "<Comment:14>Kelvra Contest\r\n<eor>\r\n\r\n";
    EXPECT_EQ(BuildAdifBytes(log, Codes(), Values()).toStdString(), expected.toStdString());
}

// The power is empty here and the comment has characters outside ASCII, two cases the byte
// comparison does not cover.
TEST(Adif, EveryRecordReadsBackInAStandardReader) {
    ContactLog log;
    AddExportContacts(log);
    const std::vector<AdifRecord> records = ReadAdif(BuildAdifBytes(log, Codes(), Values("SSB", "", "Grüße, 73!")));
    ASSERT_EQ(records.size(), 7u);
    const AdifRecord& first = records[0];
    EXPECT_EQ(first.at("call"), "W1AW");
    EXPECT_EQ(first.at("qso_date"), "20051203");
    EXPECT_EQ(first.at("band"), "160M");
    EXPECT_EQ(first.at("mode"), "SSB");
    EXPECT_EQ(first.at("time_on"), "0012");
    EXPECT_EQ(first.at("dxcc"), "291");
    EXPECT_EQ(first.at("state"), "MA");
    EXPECT_EQ(first.at("rst_sent"), "579");
    EXPECT_EQ(first.at("rst_rcvd"), "599");
    // The text is 10 bytes in Windows-1252 but would be 12 in UTF-8, so a length taken from the
    // wrong encoding would read on into the line end. The literal is split because the 'e' is a
    // hex digit and would otherwise join the \xdf escape.
    EXPECT_EQ(first.at("comment"), QByteArray("Gr\xfc\xdf" "e, 73!"));  // counted in Windows-1252 bytes
    EXPECT_EQ(first.count("tx_pwr"), 0u);
    EXPECT_EQ(records[1].count("state"), 0u);  // Canada
    EXPECT_EQ(records[2].at("cqz"), "14");
    EXPECT_EQ(records[2].count("state"), 0u);
    EXPECT_EQ(records[3].at("qso_date"), "20051204");
    EXPECT_EQ(records[4].at("state"), "MD");
    EXPECT_EQ(records[5].count("qso_date"), 0u);
    EXPECT_EQ(records[5].at("state"), "AK");
    EXPECT_EQ(records[6].count("dxcc"), 0u);
    EXPECT_EQ(records[6].at("rst_rcvd"), "57");
    for (const AdifRecord& r : records) EXPECT_EQ(r.at("band"), "160M");
}

TEST(Adif, EmptyPowerAndCommentAndPastedLineBreaks) {
    ContactLog log;
    AddContact(log, {"W1AW", "599", "MA", "579", "USA", "2005/12/03", "00:12:34", 2});
    // The lowercase mode comes out as SSB, and the empty power and comment leave no tag of length
    // 0 behind.
    EXPECT_TRUE(BuildAdifBytes(log, Codes(), Values("ssb", "", ""))
                    .endsWith("<Call:4>W1AW <Qso_Date:8:d>20051203 <Band:4>160M <Mode:3>SSB\r\n"
                              "<Time_On:4>0012 <DXCC:3>291 <State:2>MA <RST_Sent:3>579 <RST_Rcvd:3>599 "
                              "<eor>\r\n\r\n"));
    // Trailing blanks of the power go, leading ones stay; a pasted line break
    // becomes a blank, so no record is split.
    const QByteArray bytes = BuildAdifBytes(log, Codes(), Values("CW", "  5  ", "line one\r\nline two"));
    // "  5  " is written as "  5", hence length 3.
    EXPECT_TRUE(bytes.contains("\r\n<Tx_Pwr:3>  5 <Time_On:4>0012 "));
    // The CR and LF pair becomes one blank, not two: 8 + 1 + 8 = 17 bytes.
    EXPECT_TRUE(bytes.contains("<Comment:17>line one line two\r\n<eor>\r\n"));
    AdifExportValues pasted = Values();
    pasted.windowTitle = "Title\r\nwith a break";
    EXPECT_TRUE(BuildAdifHeader(pasted).startsWith("ADIF Export from Title with a break\r\nLog exported on: "));
}

TEST(Adif, EmptyLogGivesTheHeaderAlone) {
    EXPECT_EQ(BuildAdifBytes(ContactLog(), Codes(), Values()), BuildAdifHeader(Values()));
}

// Zeros go in front of the joined digits, not of each part: "1:2" gives 0012, not 0102. The result
// has four digits even for empty or overlong input.
TEST(Adif, TimeAndStateValues) {
    const std::pair<const char*, const char*> times[] = {
        {"00:12:34", "0012"}, {"23:59", "2359"}, {"9:05", "0905"}, {"", "0000"}, {" 7:30:00 ", "0730"},
        {"1:2", "0012"}, {"12345", "1234"}};
    for (const auto& [logTime, text] : times) EXPECT_EQ(AdifTimeText(logTime).toStdString(), text) << logTime;
    // The country decides how the logged state is used: it is kept for the USA apart from DC,
    // replaced for Alaska, filled in for Hawaii even when empty, and dropped for Canada.
    EXPECT_EQ(AdifStateText("usa", "dc"), QStringLiteral("MD"));
    EXPECT_EQ(AdifStateText("USA", "CT"), QStringLiteral("CT"));
    EXPECT_EQ(AdifStateText("Alaska", "WA"), QStringLiteral("AK"));
    EXPECT_EQ(AdifStateText("HAWAII", ""), QStringLiteral("HI"));
    EXPECT_EQ(AdifStateText("Canada", "ON"), QString());
}

// The duplicate name stays in the table as a row, but the lookup stops at the first match, so 339
// wins over 999. Blank lines at the end add no rows, and 0 stands for "no code".
TEST(AdifCountryCodes, LooksUpTheFirstRowIgnoringCase) {
    const AdifCountryCodes codes = Codes("\"Japan\",339\r\n\"JAPAN\",999\r\n\"UK\",223\r\n\r\n\r\n");
    EXPECT_EQ(codes.Rows().size(), 3u);
    EXPECT_EQ(codes.Lookup("japan"), 339);
    EXPECT_EQ(codes.Lookup(" Japan "), 339);
    EXPECT_EQ(codes.Lookup("UK"), 0);  // two characters or fewer
    EXPECT_EQ(codes.Lookup("Atlantis"), 0);
    // An empty file is a valid table without rows, not an error.
    EXPECT_TRUE(Codes("").Rows().empty());
}

TEST(AdifCountryCodes, DamagedFileIsRefusedWithAReason) {
    QByteArray tooMany;
    // One row over the limit, with codes small enough that the row count is the sole reason to
    // refuse it.
    for (int i = 1; i <= AdifCountryCodes::MaxRows + 1; ++i) tooMany += "\"Country " + QByteArray::number(i) + "\"," + QByteArray::number(i) + "\r\n";
    // 40000 and -32769 are whole numbers outside the signed 16-bit range and get their own
    // message, while 1E+30 is reported by its row. The explicit size 4 is needed because the zero
    // byte would otherwise end the literal early.
    const std::pair<QByteArray, const char*> cases[] = {
        {"\"USA\",abc\r\n", "row 1"},
        {"\"USA\",291\r\n\"Japan\"\r\n", "row 2"},
        {"\"USA\",40000\r\n", "out of range"},
        {"\"USA\",-32769\r\n", "out of range"},
        {"\"USA\",1E+30\r\n", "row 1"},
        {"\"USA\",291\r\n\"Jap", "row 2"},
        {QByteArray("\xff\xfe\x00\x01", 4), "row 1"},
        {tooMany, "more than 1000 rows"},
    };
    for (const auto& [bytes, reason] : cases) {
        AdifCountryCodes codes;
        QString error;
        EXPECT_FALSE(AdifCountryCodes::Parse(bytes, &codes, &error)) << reason;
        EXPECT_TRUE(error.contains(QLatin1String(reason))) << error.toStdString();
        // Rows read before the damaged one must not survive: in the "row 2" cases the good USA row
        // is gone too.
        EXPECT_TRUE(codes.Rows().empty());
    }
    // Exactly the limit is fine.
    QByteArray atLimit;
    for (int i = 1; i <= AdifCountryCodes::MaxRows; ++i) atLimit += "\"Country " + QByteArray::number(i) + "\"," + QByteArray::number(i) + "\r\n";
    EXPECT_EQ(Codes(atLimit).Rows().size(), size_t(AdifCountryCodes::MaxRows));
}

TEST(AdifCountryCodes, ShippedTableReads) {
    AdifCountryCodes codes;
    QString error;
    // Stops the test on failure, since the lookups below would say nothing about a table that was
    // not loaded. The macro must be a string literal to be joined with the file name.
    ASSERT_TRUE(LoadAdifCountryCodes(QStringLiteral(KELVRA_DATA_DIR "/ADIFCnt.txt"), &codes, &error))
        << error.toStdString();
    EXPECT_EQ(codes.Lookup("USA"), 291);
    EXPECT_EQ(codes.Lookup("Canada"), 1);
    EXPECT_EQ(codes.Lookup("Alaska"), 6);
}

namespace {

class AdifExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first, because the folders, mode and log set below are part of the state
        // being reset.
        ResetState();
        ProgramState& s = State();
        const QString start = QDir::currentPath();
        s.Folders.StartDir = start;
        s.Folders.DataDir = start + "/data";
        s.Folders.SharedDir = start + "/shared";
        QDir().mkpath(s.Folders.DataDir);
        QDir().mkpath(s.Folders.SharedDir);
        s.Own.ContestMode = "CW";
        AddExportContacts(s.Log);
        clock_.SetLocal(QDate(2005, 12, 3), QTime(0, 34, 56), -5 * 3600);
        // The default locale applies to the whole process, so it is set here rather than inherited
        // from an earlier test.
        QLocale::setDefault(QLocale::c());
    }
    // Returns void because ASSERT_TRUE needs that. A failure leaves this function only; the
    // calling test goes on.
    static void Put(const QString& path, const QByteArray& bytes) {
        QString error;
        ASSERT_TRUE(ReplaceFileAtomic(path, bytes, &error)) << error.toStdString();
    }
    // An unreadable file gives empty bytes, so the checks on its content fail.
    static QByteArray Get(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Data(const char* name) const { return State().Folders.DataDir + "/" + name; }
    ScopedFakeClock clock_;
    ScopedScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(AdifExportTest, AsksThenWritesWithTheSharedFoldersTable) {
    // Each folder's table has a different code for USA, so the code in the output tells which
    // table was used.
    Put(State().Folders.SharedDir + "/ADIFCnt.txt", "\"USA\",1291\r\n");
    Put(Data("ADIFCnt.txt"), "\"USA\",2291\r\n");
    Put(State().Folders.StartDir + "/ADIFCnt.txt", "\"USA\",3291\r\n");
    // Replies are queued in the order the dialogs ask: power, comment, then file name.
    dialogs_.QueueInput("100");
    dialogs_.QueueInput("Kelvra Contest");
    const QString path = Data("Kelvra.adi");
    dialogs_.QueueFile(path);
    RunAdifExport("Corvane's Kelvra Meter Contest Log 2.6");

    const auto& boxes = dialogs_.Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].title, kAdifPowerTitle);
    EXPECT_EQ(boxes[0].text, kAdifPowerPrompt);
    EXPECT_EQ(boxes[0].preset, "100");
    EXPECT_EQ(boxes[1].title, kAdifCommentTitle);
    EXPECT_EQ(boxes[1].preset, "Kelvra Contest");
    EXPECT_EQ(boxes[2].kind, BoxKind::SaveFile);
    EXPECT_EQ(boxes[2].preset, path);
    EXPECT_TRUE(boxes[2].promptOverwrite);
    EXPECT_EQ(boxes[3].title, "File Written Successfully.");
    EXPECT_EQ(boxes[3].text, "The file was successfully written to the directory:\r\n\r\n" + path + ".");
    EXPECT_EQ(dialogs_.Beeps(), 0);

    const QByteArray bytes = Get(path);
    EXPECT_TRUE(bytes.startsWith("ADIF Export from Corvane's Kelvra Meter Contest Log 2.6\r\nLog exported on: "));
    EXPECT_TRUE(bytes.contains("<DXCC:4>1291 "));
    EXPECT_FALSE(bytes.contains("2291"));
    EXPECT_EQ(ReadAdif(bytes).size(), 7u);
}

// Tables are added from the lower priority to the higher, and each new one must take over from the
// one before. The shared and data folders must hold no table at the start, or the first check
// would find that one.
TEST_F(AdifExportTest, FolderOrderAfterTheSharedFolder) {
    AppFolders& f = State().Folders;
    Put(f.StartDir + "/ADIFCnt.txt", "\"USA\",3\r\n");
    EXPECT_EQ(FindAdifCountryFile(f), f.StartDir + "/ADIFCnt.txt");
    Put(Data("ADIFCnt.txt"), "\"USA\",2\r\n");
    EXPECT_EQ(FindAdifCountryFile(f), Data("ADIFCnt.txt"));
    // With no table in any of its folders, the search falls back to the installed data.
    AppFolders none;
    none.StartDir = f.StartDir + "/nowhere";
    EXPECT_EQ(FindAdifCountryFile(none), InstalledDataDir() + "/ADIFCnt.txt");
}

// No file reply is queued, since the save dialog must not open. The message has to name the
// damaged row so that the user can find it.
TEST_F(AdifExportTest, DamagedTableStopsBeforeTheSaveDialog) {
    Put(State().Folders.SharedDir + "/ADIFCnt.txt", "\"USA\",291\r\n\"Japan\",oops\r\n");
    dialogs_.QueueInput("100");
    dialogs_.QueueInput("");
    RunAdifExport("Title");
    EXPECT_TRUE(dialogs_.BoxesOf(BoxKind::SaveFile).empty());
    ASSERT_EQ(dialogs_.BoxesOf(BoxKind::Msg).size(), 1u);
    EXPECT_EQ(dialogs_.BoxesOf(BoxKind::Msg)[0].title, "Unable to write file.");
    EXPECT_TRUE(dialogs_.BoxesOf(BoxKind::Msg)[0].text.contains("row 2"));
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_FALSE(QFile::exists(Data("Kelvra.adi")));
}

TEST_F(AdifExportTest, CancelWritesNothingAndSaysNothing) {
    // The table is a good one, so a message box could not be blamed on it.
    Put(State().Folders.SharedDir + "/ADIFCnt.txt", kCodes);
    dialogs_.QueueInputCancel();
    dialogs_.QueueInputCancel();
    dialogs_.QueueFileCancel();
    RunAdifExport("Title");
    EXPECT_TRUE(dialogs_.BoxesOf(BoxKind::Msg).empty());
    EXPECT_EQ(dialogs_.Beeps(), 0);
    EXPECT_FALSE(QFile::exists(Data("Kelvra.adi")));
}

TEST_F(AdifExportTest, FailedWriteIsReportedAndTheTargetKept) {
    Put(State().Folders.SharedDir + "/ADIFCnt.txt", kCodes);
    // A folder with something in it stands where the file should go, so putting the file in place
    // fails after the user has chosen the name.
    QDir().mkpath(Data("Kelvra.adi") + "/inside");
    dialogs_.QueueInput("100");
    dialogs_.QueueInput("x");
    dialogs_.QueueFile(Data("Kelvra.adi"));
    RunAdifExport("Title");
    ASSERT_EQ(dialogs_.BoxesOf(BoxKind::Msg).size(), 1u);
    EXPECT_EQ(dialogs_.BoxesOf(BoxKind::Msg)[0].title, "Unable to write file.");
    EXPECT_FALSE(dialogs_.BoxesOf(BoxKind::Msg)[0].text.isEmpty());
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_TRUE(QDir(Data("Kelvra.adi") + "/inside").exists());
}

TEST(AdifTexts, GeneralDateHasSecondsInTheUsersForm) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Half past midnight would not do as well as 00:12:34 for reading the result: the 12-hour
    // clock shows hour 0 as 12, giving 12:12:34. The year is left out of the check, as its number
    // of digits depends on the locale data.
    const QString text = GeneralDateText(QDateTime(QDate(2005, 12, 3), QTime(0, 12, 34)));
    EXPECT_TRUE(text.startsWith("12/3/")) << text.toStdString();
    EXPECT_TRUE(text.contains("12:12:34")) << text.toStdString();
    // Puts back the default that the export tests use, as the setting outlives this test.
    QLocale::setDefault(QLocale::c());
}
