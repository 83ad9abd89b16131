// Invariants of the shipped country files, read byte by byte: the prefix
// table's grouping is what the country lookups depend on, and the export's
// code table must know every country the prefix table can produce.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The quotes are not part of the text, so the flag is what tells "5" from 5; the tests use it to
// hold each column to its form.
struct Value {
    QByteArray text;
    bool quoted = false;
};
using Row = std::vector<Value>;

// A file that cannot be opened and an empty one both give empty bytes, so callers assert that the
// result is not empty.
QByteArray ReadData(const char* name) {
    QFile f(QStringLiteral(KELVRA_DATA_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Splits the file into lines at CR LF; fails on a bare CR or LF, or on bytes
// after the last line end.
std::optional<std::vector<QByteArray>> CrLfLines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // An LF that belongs to a CR is skipped by the extra step below, so one met here stands
        // alone.
        if (c == '\n') return std::nullopt;
        if (c != '\r') continue;
        if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return std::nullopt;
        lines.push_back(bytes.mid(start, i - start));
        // Moves past both characters: in "A\r\nB\r\n" the CR at 1 yields "A" and start 3, the CR
        // at 4 yields "B" and start 6, which equals the size and passes the final test.
        start = i + 2;
        ++i;
    }
    if (start != bytes.size()) return std::nullopt;
    return lines;
}

// One line of the record form: quoted text without escapes, or bare values.
std::optional<Row> ParseRow(const QByteArray& line) {
    // Each turn reads one value and then needs a comma or the end of the line. A comma at the end
    // therefore adds an empty bare value, and an empty line gives a row with one such value.
    Row row;
    qsizetype i = 0;
    while (true) {
        Value v;
        if (i < line.size() && line[i] == '"') {
            // With no escapes the next quote closes the text; in "K1"ABC" that leaves A where a
            // comma must be, and the row is refused.
            const qsizetype close = line.indexOf('"', i + 1);
            if (close < 0) return std::nullopt;
            v.text = line.mid(i + 1, close - i - 1);
            v.quoted = true;
            i = close + 1;
        } else {
            qsizetype end = line.indexOf(',', i);
            if (end < 0) end = line.size();
            v.text = line.mid(i, end - i);
            i = end;
        }
        row.push_back(v);
        if (i == line.size()) return row;
        if (line[i] != ',') return std::nullopt;
        ++i;
    }
}

bool IsNumber(const QByteArray& t) {
    bool ok = false;
    t.toDouble(&ok);  // QByteArray conversion is C-locale: a point, never a comma
    return ok && !t.contains(' ') && !t.isEmpty();
}

bool IsPrefixChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

struct PrefixRow {
    QByteArray prefix, country, continent, zone;
};

class CountryData : public ::testing::Test {
protected:
    // Runs before each test of the fixture; a failed ASSERT here ends the test before its body, so
    // the bodies work only on a table that was read to its end.
    void SetUp() override {
        const QByteArray bytes = ReadData("arrlpre2.txt");
        ASSERT_FALSE(bytes.isEmpty()) << "arrlpre2.txt missing from " KELVRA_DATA_DIR;
        const auto lines = CrLfLines(bytes);
        ASSERT_TRUE(lines) << "arrlpre2.txt has a line end other than CR LF, or bytes after the last one";
        for (const QByteArray& line : *lines) {
            const auto row = ParseRow(line);
            ASSERT_TRUE(row) << line.constData();
            ASSERT_EQ(row->size(), 8u) << line.constData();
            const Row& r = *row;
            // prefix, country, continent, longitude, latitude, ITU zone, UTC offset, CQ zone
            const bool quoted[8] = {true, true, true, false, false, true, false, true};
            for (int k = 0; k < 8; ++k) {
                EXPECT_EQ(r[k].quoted, quoted[k]) << "value " << k + 1 << " of " << line.constData();
                if (!quoted[k]) {
                    EXPECT_TRUE(IsNumber(r[k].text)) << line.constData();
                }
            }
            rows.push_back({r[0].text, r[1].text, r[2].text, r[7].text});
        }
    }

    // Longest matching prefix over the whole table, independent of its order.
    QByteArray CountryOf(const QByteArray& call) const {
        // Only a strictly longer match replaces the best so far: if K and KG4 were both in the
        // table, KG4AB would take the country of KG4.
        const PrefixRow* best = nullptr;
        for (const PrefixRow& r : rows)
            if (call.startsWith(r.prefix) && (!best || r.prefix.size() > best->prefix.size())) best = &r;
        return best ? best->country : QByteArray("Not Found");
    }

    std::vector<PrefixRow> rows;
};

TEST_F(CountryData, PrefixTableFitsTheProgramsTable) {
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 10000u);
    QSet<QByteArray> seen;
    for (const PrefixRow& r : rows) {
        // Fatal, because an empty prefix would match each call, and the grouping test reads the
        // first character of the prefix.
        ASSERT_FALSE(r.prefix.isEmpty());
        for (char c : r.prefix) EXPECT_TRUE(IsPrefixChar(c)) << r.prefix.constData();
        EXPECT_FALSE(seen.contains(r.prefix)) << "prefix twice: " << r.prefix.constData();
        seen.insert(r.prefix);
        EXPECT_GE(r.country.size(), 3) << r.country.constData();
        EXPECT_LE(r.country.size(), 30) << r.country.constData();
        // CountryOf returns this name for a call without a match, so a real country must not bear
        // it in any letter case.
        EXPECT_NE(r.country.toUpper(), "NOT FOUND");
        EXPECT_EQ(r.continent.size(), 2) << r.prefix.constData();
        EXPECT_FALSE(r.zone.isEmpty()) << r.prefix.constData();
        for (char c : r.zone) EXPECT_TRUE(c >= '0' && c <= '9') << r.prefix.constData();
    }
}

TEST_F(CountryData, RowsAreGroupedByFirstCharacterAscending) {
    // Only first characters are compared and equal ones pass, so the order inside a group is free:
    // K, KL, K1, N passes, while K, N, KL stops at the third row. The unsigned casts order the
    // characters as bytes.
    for (size_t i = 1; i < rows.size(); ++i)
        ASSERT_LE(static_cast<unsigned char>(rows[i - 1].prefix[0]),
                  static_cast<unsigned char>(rows[i].prefix[0]))
            << "row " << i + 1 << " (" << rows[i].prefix.constData() << ") after "
            << rows[i - 1].prefix.constData();
}

TEST_F(CountryData, KnownCallsFindTheirCountries) {
    const struct { const char* call; const char* country; } cases[] = {
        {"K1ABC", "USA"},   {"W9XYZ", "USA"},    {"N2AA", "USA"},
        {"VE3ABC", "Canada"}, {"VA7XX", "Canada"}, {"KL7AB", "Alaska"},
        {"KH6AB", "Hawaii"}, {"IT9ABC", "Sicily"}, {"I2ABC", "Italy"},
        {"KG4AB", "Guantanamo Bay"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountryOf(c.call), c.country) << c.call;
    for (const char* name : {"USA", "Canada", "Alaska", "Hawaii"}) {
        bool found = false;
        for (const PrefixRow& r : rows) found = found || r.country == name;
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(CountryData, ExportCodesCoverEveryCountry) {
    const QByteArray bytes = ReadData("ADIFCnt.txt");
    ASSERT_FALSE(bytes.isEmpty());
    const auto lines = CrLfLines(bytes);
    ASSERT_TRUE(lines) << "ADIFCnt.txt has a line end other than CR LF, or bytes after the last one";
    EXPECT_LE(lines->size(), 1000u);
    QHash<QByteArray, int> codes;
    for (const QByteArray& line : *lines) {
        const auto row = ParseRow(line);
        ASSERT_TRUE(row && row->size() == 2 && (*row)[0].quoted && !(*row)[1].quoted)
            << line.constData();
        bool ok = false;
        const int code = (*row)[1].text.toInt(&ok);
        ASSERT_TRUE(ok && code > 0 && code <= 32767) << line.constData();
        // insert() replaces an existing entry, so a repeated country has to be caught before it.
        EXPECT_FALSE(codes.contains((*row)[0].text)) << line.constData();
        codes.insert((*row)[0].text, code);
    }
    // One direction only: the code table may hold countries that no prefix leads to.
    for (const PrefixRow& r : rows) EXPECT_TRUE(codes.contains(r.country)) << r.country.constData();
    // value() gives 0 for a missing name, so these checks also fail when the country is absent.
    EXPECT_EQ(codes.value("USA"), 291);
    EXPECT_EQ(codes.value("Canada"), 1);
    EXPECT_EQ(codes.value("Alaska"), 6);
    EXPECT_EQ(codes.value("Hawaii"), 110);
    EXPECT_EQ(codes.value("Sicily"), 248);  // counted under Italy for DXCC
}

TEST(CountryDataScript, ShippedFilesMatchTheInstalledSource) {
    const QString python = QStandardPaths::findExecutable("python3");
    // The comparison needs the source table on this machine, so its absence skips the test just as
    // a missing interpreter does.
    if (python.isEmpty() || !QFileInfo::exists("/usr/share/hamradio-files/cty.csv"))
        GTEST_SKIP() << "python3 or /usr/share/hamradio-files/cty.csv not available";
    QProcess p;
    p.start(python, {QStringLiteral(KELVRA_DATA_DIR "/../tools/make_country_data.py"),
                     QStringLiteral("--check")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

}  // namespace
