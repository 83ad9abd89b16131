/*
 * Exercises the window where the operator enters call, location, UTC offset and contest mode,
 * first alone and then as the main window's setup opens it. Values flow from the state into the
 * boxes at load, through filters and country completion while typing, and into the shared
 * preferences file on Done. The setup then copies the boxes back into the state and writes the
 * contest preferences. State must therefore be filled before the window is loaded, and
 * LoadSharedPrefs must have named the shared file before a test presses Done and looks at that
 * file.
 */
#include "log/own_station_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "log/contest_prefs.h"
#include "log/form1.h"
#include "model/state.h"
#include "platform/settings.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "startup/shared_prefs.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

// A saved shared file begins with this declaration, so expected contents are built on top of it.
const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function, and when it fails it leaves only this helper, not the test
// that called it.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The count is raised before it is used, so rows start at 1 and slot 0 stays empty.
void AddRow(CountryTable& t, const char* prefix, const QString& name, const char* continent,
            float longitude, float latitude) {
    const int i = ++t.CtyCount;
    t.CtyPrefix[i] = prefix;
    t.CtyName[i] = name;
    t.CtyContinent[i] = continent;
    t.CtyLongitude[i] = longitude;
    t.CtyLatitude[i] = latitude;
}

// Gives the tests a small country table whose names share first letters, a folder for the shared
// file and a screen of the design size. The order of the rows matters because completion takes the
// first name that matches.
class StationIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        ProgramState& s = State();
        s.Folders.StartDir = QDir::currentPath();
        s.Own.ContestMode = "CW";
        CountryTable& t = s.Cty;
        // Grouped by the prefix's first character, as the table file is.
        AddRow(t, "AA", "USA", "NA", 91.87f, 37.6f);
        AddRow(t, "K", "USA", "NA", 98.5f, 38.25f);  // a later USA row: never chosen
        AddRow(t, "PJ2", QString::fromUtf8("Curaçao"), "SA", 69, 12.17f);
        AddRow(t, "UN", "UN Zone", "AS", -68.5f, 48);
        AddRow(t, "UR", "Ukraine", "EU", -30.5f, 50.45f);
        AddRow(t, "U1U", "United Nations HQ", "NA", 73.97f, 40.75f);
        // Only the folder is made; a test that finds the shared file there knows that Done wrote
        // it, unless the test put it there itself.
        QDir().mkpath("Shared");
        sharedPath = QDir::current().filePath("Shared/SharedUserPreferences.xml");
    }

    // The window loaded (hidden), shown and active so keys and focus work as typed.
    class frmStationID& Open() {
        // The window takes its values from the state when it loads, so a test changes State()
        // before calling Open().
        class frmStationID& w = frmStationID();
        w.show();
        QApplication::setActiveWindow(&w);
        w.Text1->setFocus();
        return w;
    }

    // On this screen the scale is exactly 1, so positions and font sizes can be compared with the
    // design values in twips.
    ScopedFixedScreen screen{9600, 7200, 9600, 6600};
    ScopedScriptedDialogs dialogs;
    QString sharedPath;
};

// ---- layout

TEST_F(StationIdTest, LaidOutAsDesignedOnTheDesignSurface) {
    class frmStationID& w = frmStationID();
    EXPECT_EQ(w.windowTitle(), " Amateur Station I.D.");
    // Without a close button or a system menu, the title bar offers no way round Done.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    // Centred, 170 twips above the middle.
    EXPECT_DOUBLE_EQ(w.FormLeft(), (9600 - w.FormWidth()) / 2);
    EXPECT_DOUBLE_EQ(w.FormTop(), (7200 - w.FormHeight()) / 2 - 170);

    struct Item {
        const char* name;
        const char* caption;
        TwipRect r;
        double font;
        bool bold;
    };
    // Positions are in twips. Those of Option1 and Option2 count from the corner of Frame1, which
    // is their parent, and not from the window.
    const Item items[] = {
        {"Label1", "Please Enter your Call Sign:", {840, 720, 2895, 255}, 9.75, true},
        {"Text1", "", {4080, 720, 1095, 285}, 8.25, false},
        {"Label4", "State / Province:", {840, 1200, 2175, 255}, 9.75, true},
        {"Text5", "", {3240, 1200, 615, 285}, 8.25, false},
        {"Label6", "(MD, SK, etc.)", {4080, 1200, 1455, 255}, 8.25, false},
        {"Label7", "Hours added for UTC:", {840, 1680, 2055, 255}, 9.75, true},
        {"Text6", "", {3240, 1680, 615, 285}, 8.25, false},
        {"Label2", "Your Country:", {840, 2160, 2055, 255}, 9.75, true},
        {"Text2", "", {3240, 2160, 1695, 285}, 8.25, false},
        {"Label3", "Your Longitude:", {840, 2640, 2055, 255}, 9.75, true},
        {"Text3", "", {3240, 2640, 975, 285}, 8.25, false},
        {"Label5", "Your Latitude:", {840, 3120, 2055, 255}, 9.75, true},
        {"Text4", "", {3240, 3120, 1095, 285}, 8.25, false},
        {"Label8", "Your Continent:", {840, 3600, 2055, 255}, 9.75, true},
        {"Text7", "", {3240, 3600, 615, 285}, 8.25, false},
        {"Frame1", "Contest:", {1800, 4080, 1695, 615}, 9.75, true},
        {"Option1", "CW", {120, 280, 735, 255}, 8.25, false},
        {"Option2", "SSB", {840, 280, 735, 255}, 8.25, false},
        {"Command1", "Done", {2040, 4920, 1215, 375}, 9.75, false},
    };
    for (const Item& it : items) {
        SCOPED_TRACE(it.name);
        const DesignControl& c = w.Control(it.name);
        EXPECT_EQ(c.Widget()->objectName(), it.name);
        EXPECT_DOUBLE_EQ(c.Left(), it.r.left);
        EXPECT_DOUBLE_EQ(c.Top(), it.r.top);
        EXPECT_DOUBLE_EQ(c.Width(), it.r.width);
        EXPECT_DOUBLE_EQ(c.Height(), it.r.height);
        EXPECT_DOUBLE_EQ(c.Font().size, it.font);
        EXPECT_EQ(c.Font().bold, it.bold);
        // Only labels are compared with their caption here; the texts of the frame and the button
        // follow after the loop.
        if (c.Kind() == ControlKind::Label) {
            EXPECT_EQ(c.Font().name, "Arial");
            EXPECT_EQ(c.As<QLabel>()->text(), it.caption);
        }
    }
    EXPECT_EQ(w.Option1->parentWidget(), w.Frame1);
    EXPECT_EQ(w.Frame1->title(), "Contest:");
    EXPECT_EQ(w.Command1->text(), "Done");
    EXPECT_EQ(w.Control("Command1").Font().name, "Arial");
    EXPECT_EQ(w.Control("Image1").Kind(), ControlKind::Image);
    EXPECT_DOUBLE_EQ(w.Control("Image1").Left(), 240);
    EXPECT_EQ(w.Text5->MaxLength(), 3);
    EXPECT_EQ(w.Text6->MaxLength(), 7);
    EXPECT_EQ(w.Text7->MaxLength(), 2);
    // A maximum of 0 sets no cap: another test types the seven characters of "K1ABC/P" into this
    // box.
    EXPECT_EQ(w.Text1->MaxLength(), 0);
    EXPECT_TRUE(w.Option1->isChecked());
}

TEST_F(StationIdTest, ScaledToTheScreenWhenItLoads) {
    // This screen takes the place of the fixture's until the test ends. Both ratios are 1.5, from
    // 14400 / 9600 and 10800 / 7200.
    ScopedFixedScreen big(14400, 10800, 14400, 10200);
    class frmStationID& w = frmStationID();
    const DesignControl& done = w.Control("Command1");
    EXPECT_DOUBLE_EQ(done.Left(), 2040 * 1.5);
    EXPECT_DOUBLE_EQ(done.Height(), 375 * 1.5);
    EXPECT_DOUBLE_EQ(done.Font().size, 9.75 * 1.5);
    EXPECT_DOUBLE_EQ(w.Control("Option2").Left(), 840 * 1.5);  // inside the frame, relative to it
    // The window and its controls grow, but the 170 twips above the middle do not: they stay 170
    // and do not become 255.
    EXPECT_DOUBLE_EQ(w.FormTop(), (10800 - w.FormHeight()) / 2 - 170);
}

// ---- load

TEST_F(StationIdTest, LoadShowsOwnStationAndTheDefaultCall) {
    // First start: no own call, the per-user setting gives it.
    ASSERT_TRUE(SaveSetting("UserCallSign", "N0CALL"));
    {
        class frmStationID& w = frmStationID();
        EXPECT_EQ(w.Text1->Text(), "N0CALL");
        EXPECT_EQ(w.Text6->Text(), "0");
        EXPECT_EQ(w.Text3->Text(), "0");
        w.Unload();
        // No event loop runs here, so a deferred deletion of the first window is carried out now
        // and the next call loads a new one from the changed state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OwnStation& own = State().Own;
    // The order of the members is not that of the boxes: longitude and latitude come before the
    // UTC offset, so -76.5 and 39.25 belong to Text3 and Text4 and 5 to Text6.
    own = {"W3XYZ", "MD", "USA", "NA", -76.5f, 39.25f, 5, "SSB"};
    class frmStationID& w = frmStationID();
    EXPECT_EQ(w.Text1->Text(), "W3XYZ");
    EXPECT_EQ(w.Text5->Text(), "MD");
    EXPECT_EQ(w.Text6->Text(), "5");
    EXPECT_EQ(w.Text2->Text(), "USA");
    // Numbers are shown in their short form, with a point and without trailing zeros.
    EXPECT_EQ(w.Text3->Text(), "-76.5");
    EXPECT_EQ(w.Text4->Text(), "39.25");
    EXPECT_EQ(w.Text7->Text(), "NA");
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_FALSE(w.Option1->isChecked());
}

TEST_F(StationIdTest, WithoutTheSettingTheCallBoxStaysEmpty) {
    class frmStationID& w = frmStationID();
    EXPECT_EQ(w.Text1->Text(), "");
}

// ---- keys

TEST_F(StationIdTest, BoxesFilterTypedKeys) {
    class frmStationID& w = Open();
    struct Case {
        VbTextBox* box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {w.Text1, "k1abc/p", "K1ABC/P"},
        {w.Text5, "mdx1", "MDX"},          // capitals, 3 at most
        {w.Text7, "nax", "NA"},             // capitals, 2 at most
        {w.Text3, "-7a6.5", "-7a6.5"},      // no filter of its own
        {w.Text4, "x\"y", "x\"y"},
        {w.Text6, "a +5.5-/9x", "5.5-/9"},  // letters, blanks and "+" swallowed; 7 at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->setFocus();
        // SetText does not pass through the key filter, so the box is emptied whatever it held.
        c.box->SetText("");
        keys::Type(c.box, c.typed);
        EXPECT_EQ(c.box->Text(), c.shown);
    }
    // Backspace passes the UTC filter.
    keys::Click(w.Text6, Qt::Key_Backspace);
    // The box held "5.5-/9" from the last case, so one character less remains. A filter that
    // admits only certain characters has to let this key through as well.
    EXPECT_EQ(w.Text6->Text(), "5.5-/");
}

// Mended: control characters reached the boxes (and from there the shared
// file) whichever way they came.
TEST_F(StationIdTest, BoxesRefuseControlCharactersTypedPastedOrLoaded) {
    // The length 7 covers the characters up to and including 7F, and the NUL is joined on
    // separately. The literal is split so that the A is not read as part of the hex escape.
    // Without its control characters the text is "K1ABC".
    const QString garbage = QString::fromLatin1("K1\x01" "A\tB\x7f", 7) + QChar(0) + "C";
    State().Own.OwnCall = garbage;
    State().Own.OwnCountry = "U&S<A\x1b";
    class frmStationID& w = Open();
    EXPECT_EQ(w.Text1->Text(), "K1ABC");  // loaded
    EXPECT_EQ(w.Text2->Text(), "U&S<A");

    // Pasted into the middle of the state box: the caret stays after what was kept.
    QApplication::clipboard()->setText(QStringLiteral("\x02M\rD"));
    w.Text5->setFocus();
    w.Text5->SetText("");
    keys::Click(w.Text5, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Text5->Text(), "MD");
    // Four characters were pasted and two kept, so the caret has to count the kept ones.
    EXPECT_EQ(w.Text5->SelStart(), 2);

    // Typed through an input method, which hands over whole strings.
    w.Text7->setFocus();
    w.Text7->SetText("");
    // The text arrives in one event without any key press, so a filter that only watched keys
    // would miss the control character.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("N\x07" "A"));
    QApplication::sendEvent(w.Text7, &typed);
    EXPECT_EQ(w.Text7->Text(), "NA");
}

TEST_F(StationIdTest, EnterInTheCallStateAndUtcBoxesIsDone) {
    // This names the file that Done will save to; the file need not exist yet.
    LoadSharedPrefs(sharedPath);
    for (const char* name : {"Text1", "Text5", "Text6"}) {
        SCOPED_TRACE(name);
        // Removing the file before each pass proves that this very box caused the save, and not
        // the one before it.
        QFile::remove(sharedPath);
        class frmStationID& w = Open();
        auto* box = w.Get<VbTextBox>(name);
        box->setFocus();
        keys::Click(box, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(QFile::exists(sharedPath));
        // Enter must not end up as a character in the box it was pressed in.
        EXPECT_FALSE(box->Text().contains('\r'));
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StationIdTest, EnterInTheOtherBoxesDoesNothing) {
    LoadSharedPrefs(sharedPath);
    class frmStationID& w = Open();
    for (VbTextBox* box : {w.Text7, w.Text2, w.Text3, w.Text4}) {
        box->setFocus();
        keys::Click(box, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << box->objectName().toStdString();
    }
    // A missing file shows that none of these keys ran Done unnoticed.
    EXPECT_FALSE(QFile::exists(sharedPath));
}

TEST_F(StationIdTest, LeavingAUtcBoxWithoutANumberBeepsAndStays) {
    class frmStationID& w = Open();
    struct Case {
        const char* text;
        bool stays;
    };
    // "5-" passes the key filter character by character but is not a number as a whole, which is
    // why leaving the box needs its own check. An empty box counts as no number too.
    const Case cases[] = {{"abc", true}, {"", true}, {"5-", true}, {"-5.5", false}, {"5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Clearing resets the count of beeps, so that each case is judged alone.
        dialogs.Clear();
        w.Text6->setFocus();
        w.Text6->SetText(c.text);  // as pasted, past the key filter
        keys::Click(w.Text6, Qt::Key_Tab);
        // Text2 follows the UTC box in the tab order, so it has the focus once the box lets go.
        EXPECT_EQ(QApplication::focusWidget(), c.stays ? w.Text6 : w.Text2);
        EXPECT_EQ(dialogs.Beeps(), c.stays ? 1 : 0);
    }
    // The longitude and latitude boxes have no check of their own.
    dialogs.Clear();
    w.Text3->setFocus();
    w.Text3->SetText("east");
    keys::Click(w.Text3, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.Text4);
    EXPECT_EQ(dialogs.Beeps(), 0);
}

TEST_F(StationIdTest, TheCallBoxHasTheFocusWhenTheWindowOpens) {
    class frmStationID& w = frmStationID();
    // The checks are queued first because ShowModal does not return until the window is closed.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(w.focusWidget(), w.Text1);
        // Tab walks the boxes in their designed order.
        QStringList order;
        // Each pass notes the focused box before it presses Tab, so the list starts with the box
        // that had the focus at opening.
        for (int i = 0; i < 7; ++i) {
            order << QApplication::focusWidget()->objectName();
            keys::Click(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(order, (QStringList{"Text1", "Text5", "Text6", "Text2", "Text3", "Text4", "Text7"}));
        // Done has to be called here, or ShowModal below would never return.
        w.Command1_Click();
    });
    w.ShowModal();
    EXPECT_FALSE(w.isVisible());
}

// ---- country completion

TEST_F(StationIdTest, TheCountryIsCompletedFromTheFirstMatchingRow) {
    class frmStationID& w = Open();
    w.Text2->setFocus();
    // The first letter is made a capital, "U" finds USA as the first matching name, and the added
    // "SA" is selected so that the next key replaces it.
    keys::Type(w.Text2, "u");
    EXPECT_EQ(w.Text2->Text(), "USA");
    EXPECT_EQ(w.Text2->SelStart(), 1);
    EXPECT_EQ(w.Text2->SelText(), "SA");
    // The first USA row gives position and continent.
    EXPECT_EQ(w.Text3->Text(), "91.87");
    EXPECT_EQ(w.Text4->Text(), "37.6");
    EXPECT_EQ(w.Text7->Text(), "NA");

    // Typed further on, case counts: "Un" and "UN" are different starts.
    keys::Type(w.Text2, "n");
    // The typed n replaces the selected "SA" and leaves "Un". "UN Zone" stands earlier in the
    // table but differs in case, so the search goes on to "United Nations HQ".
    EXPECT_EQ(w.Text2->Text(), "United Nations HQ");
    EXPECT_EQ(w.Text2->SelText(), "ited Nations HQ");
    EXPECT_EQ(w.Text3->Text(), "73.97");

    w.Text2->SetText("");
    // Here the second letter is a capital, so "UN" matches "UN Zone", and position and continent
    // change with it.
    keys::Type(w.Text2, "uN");
    EXPECT_EQ(w.Text2->Text(), "UN Zone");
    EXPECT_EQ(w.Text2->SelText(), " Zone");
    EXPECT_EQ(w.Text3->Text(), "-68.5");
    EXPECT_EQ(w.Text7->Text(), "AS");

    w.Text2->SetText("");
    keys::Type(w.Text2, "c");
    EXPECT_EQ(w.Text2->Text(), QString::fromUtf8("Curaçao"));
    EXPECT_EQ(w.Text7->Text(), "SA");
}

TEST_F(StationIdTest, TextThatBeginsNoCountryIsKeptAsTyped) {
    class frmStationID& w = Open();
    w.Text2->setFocus();
    keys::Type(w.Text2, "ukx");  // "Uk" completes Ukraine; "Ukx" matches nothing
    EXPECT_EQ(w.Text2->Text(), "Ukx");
    // A failed match leaves position and continent alone instead of clearing them, so they can
    // belong to another country than the text does.
    EXPECT_EQ(w.Text3->Text(), "-30.5");  // the coordinates of the last match stay
    EXPECT_EQ(w.Text4->Text(), "50.45");
    keys::Type(w.Text2, "y");
    EXPECT_EQ(w.Text2->Text(), "Ukxy");

    // No table: the box takes what is typed, capital first.
    State().Cty.CtyCount = 0;
    w.Text2->SetText("");
    // The 1 is a marker: it would be overwritten if the empty table still gave a match.
    w.Text3->SetText("1");
    keys::Type(w.Text2, "usa");
    EXPECT_EQ(w.Text2->Text(), "Usa");
    EXPECT_EQ(w.Text3->Text(), "1");
}

// ---- Done

TEST_F(StationIdTest, DoneWritesTheSevenSharedElements) {
    // The file starts with an old call and an element of another program. The first has to be
    // replaced where it stands, the second kept byte for byte, and the six missing elements added
    // after them.
    WriteAll(sharedPath, kDecl + "<OWN_CALL>OLD</OWN_CALL>\r\n<OTHER_PROG>keep &amp; me</OTHER_PROG>\r\n");
    LoadSharedPrefs(sharedPath);
    class frmStationID& w = Open();
    keys::Type(w.Text1, "w3xyz");
    w.Text5->setFocus();
    keys::Type(w.Text5, "md");
    w.Text6->setFocus();
    // The box loads with "0", which has to go first or the typed text would join on to it.
    w.Text6->SetText("");
    keys::Type(w.Text6, "5.5");
    w.Text2->setFocus();
    keys::Type(w.Text2, "c");  // Curaçao, with its position and continent
    w.Text3->SetText("69.0\r\n");  // pasted with a line end
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    EXPECT_FALSE(w.isVisible());
    // The ç is written as the single byte E7. The literal is split after it because the following
    // "a" would otherwise count as a hex digit.
    const QByteArray want = kDecl +
                            "<OWN_CALL>W3XYZ</OWN_CALL>\r\n"
                            "<OTHER_PROG>keep &amp; me</OTHER_PROG>\r\n"
                            "<OWN_SPC>MD</OWN_SPC>\r\n"
                            "<OWN_UTC>5.5</OWN_UTC>\r\n"
                            "<OWN_COUNTRY>Cura\xE7" "ao</OWN_COUNTRY>\r\n"
                            "<OWN_LONGITUDE>69.0</OWN_LONGITUDE>\r\n"
                            "<OWN_LATITUDE>12.17</OWN_LATITUDE>\r\n"
                            "<OWN_CONTINENT>SA</OWN_CONTINENT>\r\n";
    EXPECT_EQ(ReadAll(sharedPath), want);
    // The box loses the pasted line end but keeps "69.0" as typed; a valid number is not rewritten
    // as "69".
    EXPECT_EQ(w.Text3->Text(), "69.0");
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(StationIdTest, DoneStoresBoxesWithoutANumberAsZero) {
    LoadSharedPrefs(sharedPath);
    class frmStationID& w = Open();
    w.Text1->SetText("K1\"ABC");  // pasted past the filters
    w.Text6->SetText("abc");
    w.Text3->SetText("");
    // The largest 32-bit float is about 3.4e38, so this text is a number in form but cannot be
    // stored, and it becomes 0 like the others.
    w.Text4->SetText("1e39");  // beyond a 32-bit float
    w.Command1_Click();
    // Done also drops the double quote, a character that encloses texts in the preference and log
    // files.
    EXPECT_EQ(w.Text1->Text(), "K1ABC");
    // The corrected values are put back into the boxes, so the boxes and the file agree when the
    // setup copies them afterwards.
    EXPECT_EQ(w.Text6->Text(), "0");
    EXPECT_EQ(w.Text3->Text(), "0");
    EXPECT_EQ(w.Text4->Text(), "0");
    const QByteArray file = ReadAll(sharedPath);
    EXPECT_TRUE(file.contains("<OWN_CALL>K1ABC</OWN_CALL>\r\n"));
    // An empty country still gets its element, with nothing between the tags.
    EXPECT_TRUE(file.contains("<OWN_UTC>0</OWN_UTC>\r\n<OWN_COUNTRY></OWN_COUNTRY>\r\n"
                              "<OWN_LONGITUDE>0</OWN_LONGITUDE>\r\n<OWN_LATITUDE>0</OWN_LATITUDE>\r\n"));
}

TEST_F(StationIdTest, ASharedFileThatCannotBeWrittenIsReportedOnceAndDoneGoesOn) {
    // The folder does not exist, so the file cannot be created there.
    LoadSharedPrefs(QDir::current().filePath("missing folder/SharedUserPreferences.xml"));
    class frmStationID& w = Open();
    w.Text1->SetText("K1ABC");
    w.Command1_Click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Error Saving Preferences");
    EXPECT_TRUE(dialogs.Boxes()[0].text.contains("SharedUserPreferences.xml"));
    // The values stay in memory for a later save.
    EXPECT_TRUE(State().SharedPrefs.SharedPrefsText.contains("<OWN_CALL>K1ABC</OWN_CALL>"));
}

TEST_F(StationIdTest, AWindowCloseRequestIsRefused) {
    class frmStationID& w = Open();
    // close() returns false because the window ignores the request. It stays loaded and visible,
    // with its entries intact.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(frmStationIDIfLoaded(), nullptr);
}

// ---- the setup of the main window

class StationSetupTest : public StationIdTest {
protected:
    // Drives the window once the setup shows it modally; a window left open
    // is closed after a while, so a broken test fails instead of hanging. The
    // timers end with the test: a later test's own-station window is not theirs.
    void WhenShown(std::function<void(class frmStationID&)> drive) {
        // WhenShown returns before the timer fires, so the callback is captured by value. timers_
        // is the context object: once it is destroyed, pending shots are dropped.
        QTimer::singleShot(0, &timers_, [drive] {
            auto* w = qobject_cast<class frmStationID*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda; the window then stays open until the timer
            // below hides it.
            ASSERT_NE(w, nullptr);
            QApplication::setActiveWindow(w);
            drive(*w);
        });
        QTimer::singleShot(5000, &timers_, [] {
            // If the window was closed in time there is no such modal widget, the cast gives null
            // and nothing is reported.
            if (auto* w = qobject_cast<class frmStationID*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the own-station window was left open";
                w->hide();
            }
        });
    }

private:
    // As a member of the derived class it is destroyed before the scripted dialogs and the screen
    // of the base fixture, so no timer of this test outlives them.
    QObject timers_;
};

TEST_F(StationSetupTest, SetupCopiesTheBoxesShowsTheCallAndSavesThePreferences) {
    LoadSharedPrefs(sharedPath);
    class Form1& form = Form1();
    // The callback has to be queued before mnuSetup_Click, which blocks while the window is open.
    WhenShown([](class frmStationID& w) {
        keys::Type(w.Text1, "k1abc");
        w.Text5->setFocus();
        keys::Type(w.Text5, "ct");
        w.Text6->setFocus();
        // The caret is moved to the end so that Backspace surely removes the "0"; with it left in,
        // the box would not hold "-5.5".
        keys::Click(w.Text6, Qt::Key_End);
        keys::Click(w.Text6, Qt::Key_Backspace);  // the loaded "0"
        keys::Type(w.Text6, "-5.5");
        w.Text2->setFocus();
        keys::Type(w.Text2, "u");  // USA
        w.Text7->SetText("na ");   // texts are copied exactly, without trimming
        QTest::mouseClick(w.Option2, Qt::LeftButton);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    });
    form.mnuSetup_Click();

    const OwnStation& own = State().Own;
    EXPECT_EQ(own.OwnCall, "K1ABC");
    EXPECT_EQ(own.OwnSpc, "CT");
    EXPECT_EQ(own.UtcOffset, -5.5f);
    EXPECT_EQ(own.OwnCountry, "USA");
    // The text "91.87" and the literal round to the same nearest float, so an exact comparison
    // holds.
    EXPECT_EQ(own.OwnLongitude, 91.87f);
    EXPECT_EQ(own.OwnLatitude, 37.6f);
    EXPECT_EQ(own.OwnContinent, "na ");
    EXPECT_EQ(own.ContestMode, "SSB");
    EXPECT_EQ(form.Label2->text(), "K1ABC");
    EXPECT_EQ(form.Label4->text(), "CT");
    // The setup reads the boxes after the window is hidden and only then unloads it.
    EXPECT_EQ(frmStationIDIfLoaded(), nullptr);

    // "Kelvrapref.txt" holds all 14 values, SSB as the tenth.
    const QByteArray pref = ReadAll(PrefFilePath(State().Folders));
    EXPECT_EQ(pref, ContestPrefsBytes(State()));
    // Splitting at LF leaves the CR at the end of each piece, which is why the expected texts end
    // in one. The LF after the last value adds an empty piece, so the size is only checked from
    // below.
    const QList<QByteArray> lines = pref.split('\n');
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines[0], "\"K1ABC\"\r");
    EXPECT_EQ(lines[9], "\"SSB\"\r");
    EXPECT_TRUE(ReadAll(sharedPath).contains("<OWN_UTC>-5.5</OWN_UTC>\r\n"));
    EXPECT_TRUE(dialogs.Boxes().empty());

    // The next setup shows the stored values, SSB selected.
    WhenShown([](class frmStationID& w) {
        // A new window is loaded for this second setup, so these values can only have come from
        // the state that the first one filled.
        EXPECT_EQ(w.Text1->Text(), "K1ABC");
        EXPECT_EQ(w.Text6->Text(), "-5.5");
        EXPECT_EQ(w.Text3->Text(), "91.87");
        EXPECT_TRUE(w.Option2->isChecked());
        w.Command1_Click();
    });
    form.mnuSetup_Click();
    EXPECT_EQ(State().Own.ContestMode, "SSB");
}

// Mended: damaged preferences went raw into the shared file through Done.
TEST_F(StationSetupTest, DamagedPreferencesReachTheSharedFileCleanAndEscaped) {
    LoadSharedPrefs(sharedPath);
    // The length 79 has to be given because the text holds a NUL: taken as a C string it would end
    // after 14 bytes, in the middle of the second value.
    WriteAll(PrefFilePath(State().Folders),
             QByteArray("\"W1\x01<b>AW\"\r\n\"M\0A\"\r\n5\r\n\"R&D\x1b\"\r\n72\r\n42\r\n100\r\n"
                        "255\r\n16711680\r\n\"CW\"\r\n\"NA\"\r\n0\r\n0\r\n0\r\n", 79));
    LoadContestPrefs(State());
    ASSERT_EQ(State().Own.OwnSpc.size(), 3);  // the NUL came in with the file
    // Nothing is typed; Enter in the call box is Done, so whatever is cleaned was cleaned by
    // loading the boxes and reading them back.
    WhenShown([](class frmStationID& w) { keys::Click(w.Text1, Qt::Key_Return); });
    Form1().mnuSetup_Click();

    // The control characters are gone, but "<b>" stays as it is in memory. Escaping belongs to the
    // XML form only.
    EXPECT_EQ(State().Own.OwnCall, "W1<b>AW");
    EXPECT_EQ(State().Own.OwnSpc, "MA");
    EXPECT_EQ(ReadAll(sharedPath), kDecl +
                                       "<OWN_CALL>W1&lt;b&gt;AW</OWN_CALL>\r\n"
                                       "<OWN_SPC>MA</OWN_SPC>\r\n"
                                       "<OWN_UTC>5</OWN_UTC>\r\n"
                                       "<OWN_COUNTRY>R&amp;D</OWN_COUNTRY>\r\n"
                                       "<OWN_LONGITUDE>72</OWN_LONGITUDE>\r\n"
                                       "<OWN_LATITUDE>42</OWN_LATITUDE>\r\n"
                                       "<OWN_CONTINENT>NA</OWN_CONTINENT>\r\n");
    // The contest preferences are plain quoted text, so "<b>" and "&" appear here unescaped,
    // unlike in the shared file.
    EXPECT_TRUE(ReadAll(PrefFilePath(State().Folders)).startsWith("\"W1<b>AW\"\r\n\"MA\"\r\n5\r\n\"R&D\"\r\n"));
}

TEST_F(StationSetupTest, AModeNotWrittenByTheProgramBecomesCw) {
    LoadSharedPrefs(sharedPath);
    // The comparison counts case, so "ssb" is not taken as SSB and the window falls back to CW.
    // Done then stores the spelling of the selected button.
    State().Own.ContestMode = "ssb";
    State().Own.UtcOffset = 5;
    WhenShown([](class frmStationID& w) {
        EXPECT_TRUE(w.Option1->isChecked());
        EXPECT_EQ(w.Text6->Text(), "5");
        // SetText gets past the key filter, and without a Tab the check on leaving the box does
        // not run either, so Done is the last place that can turn the text into 0.
        w.Text6->SetText("five");  // pasted letters
        w.Command1_Click();
    });
    Form1().mnuSetup_Click();
    EXPECT_EQ(State().Own.ContestMode, "CW");
    EXPECT_EQ(State().Own.UtcOffset, 0.0f);
    EXPECT_TRUE(ReadAll(sharedPath).contains("<OWN_UTC>0</OWN_UTC>"));
}

TEST_F(StationSetupTest, AFailedSharedSaveStillCompletesTheSetup) {
    LoadSharedPrefs(QDir::current().filePath("missing folder/SharedUserPreferences.xml"));
    WhenShown([](class frmStationID& w) {
        w.Text1->SetText("K1ABC");
        w.Command1_Click();
    });
    Form1().mnuSetup_Click();
    EXPECT_EQ(State().Own.OwnCall, "K1ABC");
    EXPECT_EQ(dialogs.Boxes().size(), 1u);  // the shared file's box only
    // The contest preferences are a separate file and are still written after the shared save has
    // failed.
    EXPECT_TRUE(QFile::exists(PrefFilePath(State().Folders)));
}

}  // namespace
