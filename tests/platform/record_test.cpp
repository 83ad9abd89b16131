/*
 * Checks the reader and writer of comma-separated records: quoted or bare text, numbers and
 * #TRUE#/#FALSE# values, with records closed by line ends. The reader works by position: each call
 * takes the next value as the type asked for, and a failed call leaves the position at that value.
 * The writer chains its values and EndRecord into one byte buffer. The later tests join the two,
 * first with chosen values and then with a whole log file, which must come back byte for byte.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/record.h"

namespace {

// One log record in file order: seven texts, then the points as a bare number.
struct LogLine {
    QString text[7];
    float points = 0;
};

// Stops at the first value that fails, so the line may be left half filled while the reader still
// stands at the bad value.
bool ReadLogLine(RecordReader& reader, LogLine* line) {
    for (QString& t : line->text)
        if (!reader.ReadText(&t)) return false;
    return reader.ReadFloat(&line->points);
}

}  // namespace

TEST(RecordReader, ReadsALogLineAsTheWindowsProgramWroteIt) {
    // The line end is a separate literal because a raw string would keep the backslashes as text.
    RecordReader reader(R"("K1ABC","599","MA","599","USA","2013/01/26","22:15:03",2)"
                        "\r\n");
    LogLine line;
    ASSERT_TRUE(ReadLogLine(reader, &line));
    EXPECT_EQ(line.text[0], "K1ABC");
    EXPECT_EQ(line.text[2], "MA");
    EXPECT_EQ(line.text[4], "USA");
    EXPECT_EQ(line.text[5], "2013/01/26");
    EXPECT_EQ(line.text[6], "22:15:03");
    EXPECT_EQ(line.points, 2.0f);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(RecordReader, ReadsEveryNumberForm) {
    // Bare, blank-padded, quoted, and an empty value, which reads as 0.
    RecordReader reader("2,5,10,0.5,.5,-.5,1E+20, 7 ,\"5\",,-2.25,1D3\r\n");
    // The exponent letter D counts like E, so 1D3 reads as 1000.
    const double expected[] = {2, 5, 10, 0.5, 0.5, -0.5, 1e20, 7, 5, 0, -2.25, 1000};
    for (double e : expected) {
        // Starting from -1 proves that the empty value really stores a 0 rather than leaving the
        // variable alone.
        double v = -1;
        ASSERT_TRUE(reader.ReadDouble(&v)) << e;
        EXPECT_EQ(v, e);
    }
    EXPECT_TRUE(reader.AtEnd());

    // One reader serves mixed types, since the calls, not the file, decide how a value is taken.
    RecordReader typed("2.1,2.5,3.5,-7,#TRUE#,#FALSE#,0,-1,#true#\r\n");
    float f = 0;
    ASSERT_TRUE(typed.ReadFloat(&f));
    EXPECT_EQ(f, 2.1f);
    qint64 i = 0;
    ASSERT_TRUE(typed.ReadInt(&i));
    EXPECT_EQ(i, 2);  // half to even
    ASSERT_TRUE(typed.ReadInt(&i));
    // The value 3.5 lies halfway between 3 and 4 and goes to the even 4, just as 2.5 went to 2.
    EXPECT_EQ(i, 4);
    ASSERT_TRUE(typed.ReadInt(&i));
    EXPECT_EQ(i, -7);
    // The words are read in either case, 0 is false and -1 is true.
    const bool bools[] = {true, false, false, true, true};
    for (bool e : bools) {
        bool b = !e;
        ASSERT_TRUE(typed.ReadBool(&b));
        EXPECT_EQ(b, e);
    }
}

TEST(RecordReader, TakesTextValuesQuotedOrBare) {
    // Blanks inside quotes are kept, those around a value are dropped, and a comma inside quotes
    // does not separate. Bare numbers and #TRUE# come back as written when text is asked for. Byte
    // E7 is the c with cedilla in Windows-1252; the literal is split after it because the
    // following "a" would be taken as another hex digit. The last value needs no line end.
    RecordReader reader("  \"Smith, John \" , \"\",bare text ,2,0.5,,#TRUE#,\"Cura\xE7" "ao\"");
    const char16_t* expected[] = {u"Smith, John ", u"", u"bare text", u"2", u"0.5", u"",
                                  u"#TRUE#", u"Cura\u00E7ao"};
    for (const char16_t* e : expected) {
        QString v = "unset";
        ASSERT_TRUE(reader.ReadText(&v)) << QString::fromUtf16(e).toStdString();
        EXPECT_EQ(v, QString::fromUtf16(e));
    }
    EXPECT_TRUE(reader.AtEnd());
}

TEST(RecordReader, AnyLineEndSeparatesAndBlankLinesAreSkipped) {
    // The data mixes CR LF, LF alone and CR alone, and ends in blank lines that must not hide the
    // end from AtEnd.
    RecordReader reader("\"A\",1\r\n\"B\",2\n\"C\",3\r\"D\",4\r\n\r\n  \r\n\"E\",5\r\n \r\n\n\r\n");
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        QString text;
        double n = 0;
        ASSERT_TRUE(reader.ReadText(&text)) << name;
        ASSERT_TRUE(reader.ReadDouble(&n)) << name;
        EXPECT_EQ(text, name);
        EXPECT_FALSE(text.contains('\r') || text.contains('\n'));
    }
    EXPECT_TRUE(reader.AtEnd());
    QString more;
    EXPECT_FALSE(reader.ReadText(&more));
}

TEST(RecordReader, StopsAtTheFirstValueItCannotRead) {
    const struct {
        const char* bytes;
        int goodValues;    // values read before the failing one
        const char* at;    // where the failing value starts
    } cases[] = {
        {"\"K1ABC\",\"599\",\"MA", 2, "\"MA"},              // unterminated quote
        {"\"K1\"ABC\",\"599\"", 0, "\"K1"},                 // stray quote inside a value
        {"\"K1ABC\",\"599\"\"x\",\"MA\"", 1, "\"599"},      // quote right after the closing one
        {"\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",\"USA\"\r\n", 7,
         "\"USA\"\r"},                                      // quoted text for the points
        {"\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",  two\r\n", 7,
         "two"},                                            // bare text for the points
        {"\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",\"\"\r\n", 7,
         "\"\"\r"},                                         // empty quoted text is no number
        {"\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",5 x\r\n", 7,
         "5 x"},
    };
    for (const auto& c : cases) {
        // Kept in a variable because the expected offset is searched for in the same bytes.
        const QByteArray bytes(c.bytes);
        RecordReader reader(bytes);
        // The values of a log line in order: seven texts, then the points.
        int read = 0;
        QString text;
        float points;
        while (read < 8 && (read < 7 ? reader.ReadText(&text) : reader.ReadFloat(&points))) ++read;
        // In the third case "K1ABC" is read and "599""x" is refused, so the count is 1 and the
        // failure lies at offset 8.
        EXPECT_EQ(read, c.goodValues) << c.bytes;
        // indexOf finds the first match, which is why some search texts include the CR: it tells
        // the last "USA" from the country earlier in the line. For the bare word two, the offset
        // lies after the skipped blanks.
        EXPECT_EQ(reader.FailedAt(), bytes.indexOf(c.at)) << c.bytes;
        // The reader does not move past a value it refuses.
        EXPECT_EQ(reader.Position(), reader.FailedAt()) << c.bytes;
        EXPECT_FALSE(reader.AtEnd()) << c.bytes;
    }
}

TEST(RecordReader, ReportsTheDamagedValueOfALaterLine) {
    const QByteArray bytes =
        "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n"
        "\"W2\"X\",\"599\",\"NY\",\"599\",\"USA\",\"2013/01/26\",\"22:16:00\",2\r\n";
    RecordReader reader(bytes);
    LogLine line;
    ASSERT_TRUE(ReadLogLine(reader, &line));
    EXPECT_FALSE(ReadLogLine(reader, &line));
    // Offsets count from the start of the data, not of the line: the first line takes 58 bytes, so
    // this one is 58.
    EXPECT_EQ(reader.FailedAt(), bytes.indexOf("\"W2"));
    // After a failed read the value is still there for a read of another type.
    RecordReader typed("\"USA\",2");
    double d = 0;
    QString text;
    // The refused value is quoted text; because the position stays put, ReadText can still fetch
    // it and the 2 follows as usual.
    EXPECT_FALSE(typed.ReadDouble(&d));
    ASSERT_TRUE(typed.ReadText(&text));
    EXPECT_EQ(text, "USA");
    ASSERT_TRUE(typed.ReadDouble(&d));
    EXPECT_EQ(d, 2.0);
}

// Mended: a value of any length was taken in whole (a 50 MB call froze the
// window that showed it). A line may hold kMaxRecordLineBytes bytes, no more.
TEST(RecordReader, RefusesAValueWhoseLineRunsPastTheLimit) {
    const qsizetype max = kMaxRecordLineBytes;
    const QByteArray second = "\"N0CALL\",\"599\"\r\n";
    // Quotes, commas and blanks count toward the limit, the line end does not. For example, "K",
    // takes 4 bytes and "MA" another 4, so max - 8 blanks between them fill the line exactly,
    // while max - 4 make it 4 bytes too long.
    const struct {
        const char* what;
        QByteArray line;  // followed by a second line holding two values
        bool read;        // the line's values (and the next line's) read
    } cases[] = {
        {"quoted value filling the line", '"' + QByteArray(max - 2, 'K') + '"', true},
        {"quoted value one byte over", '"' + QByteArray(max - 1, 'K') + '"', false},
        {"bare value filling the line", QByteArray(max, '5'), true},
        {"bare value one byte over", QByteArray(max + 1, '5'), false},
        {"short values on a line of blanks", "\"K\"," + QByteArray(max - 8, ' ') + "\"MA\"", true},
        {"short value after too many blanks", "\"K\"," + QByteArray(max - 4, ' ') + "\"MA\"", false},
        {"blanks after the last value", "\"K\",\"MA\"" + QByteArray(max, ' '), false},
        {"an unterminated quote far longer", '"' + QByteArray(50 * 1024 * 1024, 'K'), false},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message without printing its line, which may be 50 MB long.
        SCOPED_TRACE(c.what);
        RecordReader reader(c.line + "\r\n" + second);
        QString value;
        // Reads until the position reaches the end of the first line or a read is refused, so the
        // number of values need not be known.
        bool ok = true;
        while (ok && reader.Position() < c.line.size()) ok = reader.ReadText(&value);
        EXPECT_EQ(ok, c.read);
        if (!ok) continue;
        // A first line that fills the limit must not use up the allowance of the second, so the
        // count has to start anew at each line end.
        ASSERT_TRUE(reader.ReadText(&value));
        EXPECT_EQ(value, "N0CALL");
        ASSERT_TRUE(reader.ReadText(&value));
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(RecordReader, AnEmptyOrBlankFileIsAtItsEnd) {
    // A tab counts as blank, like a space.
    for (const char* bytes : {"", "\r\n", " \r\n\r\n\t\n"}) {
        RecordReader reader(bytes);
        EXPECT_TRUE(reader.AtEnd());
        QString text;
        EXPECT_FALSE(reader.ReadText(&text));
        // Blank lines are passed over before the read fails, so the failure is reported at the end
        // of the data: 0 for the empty file and 7 for the last one.
        EXPECT_EQ(reader.FailedAt(), qsizetype(strlen(bytes)));
    }
}

TEST(RecordWriter, WritesTheRecordFormByteForByte) {
    RecordWriter w;
    // A whole number is written without a decimal point, so 2.0f becomes 2.
    w.Text(u"K1ABC").Text(u"599").Text(u"MA").Text(u"599").Text(u"USA").Text(u"2013/01/26")
        .Text(u"22:15:03").Float(2.0f).EndRecord();
    w.Text(u"F5AB").Text(u"599").Text(u"14").Text(u"599").Text(u"France").Text(u"2013/01/28")
        .Text(u"01:05").Float(10.0f).EndRecord();
    EXPECT_EQ(w.Bytes(),
              QByteArray("\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n"
                         "\"F5AB\",\"599\",\"14\",\"599\",\"France\",\"2013/01/28\",\"01:05\",10\r\n"));

    RecordWriter s;  // one value per line, as the settings files hold them
    // The float 2.1f must come out as 2.1, without the extra digits it would show when widened to
    // double. An empty text still gets its pair of quotes.
    s.Text(u"W1AW").EndRecord().Float(-5.0f).EndRecord().Float(2.1f).EndRecord()
        .Double(0.5).EndRecord().Double(-0.5).EndRecord().Double(1050).EndRecord()
        .Bool(true).EndRecord().Bool(false).EndRecord().Text(u"").EndRecord();
    EXPECT_EQ(s.Bytes(),
              QByteArray("\"W1AW\"\r\n-5\r\n2.1\r\n0.5\r\n-0.5\r\n1050\r\n#TRUE#\r\n#FALSE#\r\n\"\"\r\n"));
}

TEST(RecordWriter, DropsWhatTheFormCannotCarry) {
    RecordWriter w;
    // Quotes and line ends would break the form, as a quoted value cannot hold a quote, so they
    // are left out. The euro sign becomes byte 80 of Windows-1252, and a character with no place
    // there becomes a question mark.
    w.Text(u"a\"b\r\nc").Text(u"Cura\u00E7ao \u20AC").Text(u"\u4E2D").EndRecord();
    EXPECT_EQ(w.Bytes(), QByteArray("\"abc\",\"Cura\xE7" "ao \x80\",\"?\"\r\n"));
}

TEST(RecordWriter, WhatItWritesReadsBackTheSame) {
    // Values such as 1.0 / 3 have no short decimal form, so the exact comparisons below hold only
    // if the writer puts out enough digits.
    const double doubles[] = {0, 2, 0.1, -0.5, 1.0 / 3, 1e20, 123456.789, -1.5e-7};
    const float floats[] = {2.1f, 0.1f, -5.5f, 1.0f / 3, 1e20f};
    RecordWriter w;
    for (double d : doubles) w.Double(d);
    for (float f : floats) w.Float(f);
    // The text has a comma and outer blanks, which survive because it is quoted. This EndRecord is
    // the first, so all values share one line.
    w.Text(u" spaced, text ").Bool(true).Bool(false).EndRecord();

    RecordReader r(w.Bytes());
    for (double d : doubles) {
        double v = -1;
        ASSERT_TRUE(r.ReadDouble(&v));
        EXPECT_EQ(v, d);
    }
    for (float f : floats) {
        float v = -1;
        ASSERT_TRUE(r.ReadFloat(&v));
        EXPECT_EQ(v, f);
    }
    QString text;
    // Both start as the opposite of what is expected, so a read that stored nothing would be
    // noticed.
    bool b1 = false, b2 = true;
    ASSERT_TRUE(r.ReadText(&text));
    ASSERT_TRUE(r.ReadBool(&b1));
    ASSERT_TRUE(r.ReadBool(&b2));
    EXPECT_EQ(text, " spaced, text ");
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_TRUE(r.AtEnd());
}

TEST(RecordRoundTrip, ALogFileIsWrittenBackByteForByte) {
    QByteArray original;
    QString error;
    ASSERT_TRUE(ReadFileBytes(KELVRA_TEST_FIXTURES "/platform/log.txt", &original, &error))
        << error.toStdString();
    // Checked first, so that converted line ends are named as the cause instead of showing up as a
    // puzzling mismatch at the end.
    ASSERT_EQ(original.count("\r\n"), 6) << "the fixture must keep its CR LF line ends";

    RecordReader reader(original);
    RecordWriter writer;
    int records = 0;
    while (!reader.AtEnd()) {
        LogLine line;
        ASSERT_TRUE(ReadLogLine(reader, &line)) << "record " << records + 1;
        for (const QString& t : line.text) writer.Text(t);
        writer.Float(line.points).EndRecord();
        ++records;
    }
    EXPECT_EQ(records, 6);
    // Equal bytes mean that quoting, number format and line ends all came back unchanged, not just
    // the values.
    EXPECT_EQ(writer.Bytes(), original);
}
