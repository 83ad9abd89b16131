/*
 * Drives the window that picks the worked and needed multiplier colours, first alone and then
 * through the Colors menu of Form1. The direct tests start from ColourState, queue the picker's
 * answers, click a button and compare the program state with the two sample labels: Command3 and
 * Label1 belong to the worked colour, Command1 and Label2 to the needed one. The ColorsMenu
 * fixture loads a one-contact log first and acts on the window while it is modal. After it closes,
 * the tests look at the grid, the saved preference lines and the state in memory.
 */
#include "log/colour_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "log/contest_prefs.h"
#include "log/form1.h"
#include "log/log_test_support.h"
#include "platform/widgets/vbcolor.h"
#include "support/exit_catcher.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

// Red sits in the low byte and blue in the third, the reverse of Qt's RGB order, so label colours
// are compared through VbColor.
constexpr int32_t kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x00FF00, kYellow = 0x00FFFF;

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

ProgramState& ColourState() {
    ProgramState& s = FreshLogState();
    s.Display.WorkedColor = kBlue;
    s.Display.NeededColor = kRed;
    return s;
}

TEST(ColourWindow, SamplesShowTheCurrentColours) {
    ColourState();
    // The function Form6 hides the class of the same name, so the type needs the word class in
    // front.
    class Form6& window = Form6();
    EXPECT_EQ(window.windowTitle(), " Modify Multiplier Color Selections");
    EXPECT_EQ(window.Command1->text(), "Change \"Remaining\" Color");
    EXPECT_EQ(window.Command3->text(), "Change \"Worked\" Color");
    EXPECT_EQ(TextColour(window.Label1), VbColor(kBlue));
    EXPECT_EQ(TextColour(window.Label2), VbColor(kRed));
    window.Unload();
}

TEST(ColourWindow, EachButtonOpensThePickerOnItsColourAndCancelKeepsIt) {
    ProgramState& s = ColourState();
    ScopedScriptedDialogs dialogs;
    class Form6& window = Form6();

    dialogs.QueueColor(kGreen);
    window.Command1->click();  // remaining
    dialogs.QueueColorCancel();
    window.Command3->click();  // worked, cancelled
    dialogs.QueueColorCancel();
    window.Command1->click();  // remaining again, cancelled

    const auto pickers = dialogs.BoxesOf(BoxKind::Color);
    ASSERT_EQ(pickers.size(), 3u);
    EXPECT_EQ(pickers[0].initialColor, kRed);
    EXPECT_EQ(pickers[1].initialColor, kBlue);
    // The third picker starts at green, so the first choice was already stored when it opened.
    EXPECT_EQ(pickers[2].initialColor, kGreen);
    EXPECT_EQ(s.Display.NeededColor, kGreen);
    EXPECT_EQ(s.Display.WorkedColor, kBlue);
    EXPECT_EQ(TextColour(window.Label2), VbColor(kGreen));
    EXPECT_EQ(TextColour(window.Label1), VbColor(kBlue));

    // The same colour for both is accepted.
    dialogs.QueueColor(kGreen);
    window.Command3->click();
    EXPECT_EQ(s.Display.WorkedColor, kGreen);
    EXPECT_EQ(TextColour(window.Label1), VbColor(kGreen));
    window.Unload();
}

TEST(ColourWindow, FontsFollowTheWidthRatioAndTheWindowIsCentredExactly) {
    ColourState();
    ScopedFixedScreen screen(28800, 16200, 28800, 15600);  // width ratio 3, height ratio 2.25
    class Form6& window = Form6();
    // This gives 5595 * 3 = 16785 wide and 2115 * 2.25 = 4758.75 high, so left is 6007.5 and top
    // 5720.625. The centring uses the height 16200, not the 15600 also passed to the screen.
    const double w = 5595 * 3.0, h = 2115 * 2.25;
    EXPECT_NEAR(window.FormWidth(), w, 0.5);
    EXPECT_NEAR(window.FormHeight(), h, 0.5);
    EXPECT_NEAR(window.FormLeft(), (28800 - w) / 2, 0.5);
    EXPECT_NEAR(window.FormTop(), (16200 - h) / 2, 0.5);
    // Font sizes take the width ratio alone, 9 becoming 27; vertical positions take the height
    // ratio, 840 becoming 1890.
    EXPECT_NEAR(window.Control("Label1").Font().size, 9 * 3.0, 0.001);
    EXPECT_NEAR(window.Control("Command6").Font().size, 8.25 * 3.0, 0.001);
    EXPECT_NEAR(window.Control("Label1").Top(), 840 * 2.25, 0.01);
    const DesignControl& line = window.Control("Line1");
    EXPECT_NEAR(line.X2(), 5520 * 3.0, 0.01);
    EXPECT_NEAR(line.Y1(), 1440 * 2.25, 0.01);
    window.Unload();
}

// The Colors menu: the window modally, then the preferences saved and the log
// reloaded, which recolours the grid.
class ColorsMenu : public ::testing::Test {
protected:
    // The state and log.txt are in place before Form1 opens the log, whose one contact makes CT
    // worked and leaves the other label tested here needed.
    void SetUp() override {
        ProgramState& s = ColourState();
        s.Own.ContestMode = "CW";
        WriteAll(s.Folders.StartDir + "/log.txt",
                 "\"K1ABC\",\"599\",\"CT\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n");
        form = &Form1();
        form->mnuopen2();
    }
    // Chooses the menu item; `whileOpen` runs with the window up and may leave it open.
    void ChooseColors(const std::function<void(class Form6&)>& whileOpen) {
        // trigger() returns only after the modal window closes, so the steps are posted first and
        // run from that window's event loop. The captured references stay valid because this call
        // is still on the stack.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(Form6IfLoaded(), nullptr);
            whileOpen(Form6());
        });
        form->mnuColors->trigger();
        EXPECT_EQ(Form6IfLoaded(), nullptr);
    }
    QList<QByteArray> PrefLines() { return LinesOf(ReadAll(State().Folders.StartDir + "/Kelvrapref.txt")); }

    ScopedScriptedDialogs dialogs;
    class Form1* form = nullptr;
};

TEST_F(ColorsMenu, NewColoursRecolourTheGridAndPersist) {
    EXPECT_EQ(TextColour(form->Label10[1]), VbColor(kBlue));  // CT worked
    EXPECT_EQ(TextColour(form->Label10[2]), VbColor(kRed));

    ChooseColors([&](class Form6& window) {
        dialogs.QueueColor(kGreen);
        window.Command3->click();
        dialogs.QueueColor(kYellow);
        window.Command1->click();
        window.Command6->click();
    });
    EXPECT_EQ(TextColour(form->Label10[1]), VbColor(kGreen));
    EXPECT_EQ(TextColour(form->Label10[2]), VbColor(kYellow));
    const QList<QByteArray> lines = PrefLines();
    ASSERT_EQ(lines.size(), kPrefValueCount);
    // Colours are stored as decimal numbers: kGreen, 0x00FF00, is written as 65280 and kYellow as
    // 65535. The lines compared here keep their CR LF.
    EXPECT_EQ(lines[7], QByteArray::number(kGreen) + "\r\n");   // WorkedColor
    EXPECT_EQ(lines[8], QByteArray::number(kYellow) + "\r\n");  // NeededColor

    // Loaded again, the colours are those chosen.
    State().Display = {};
    ASSERT_TRUE(LoadContestPrefs(State()).Complete());
    EXPECT_EQ(State().Display.WorkedColor, kGreen);
    EXPECT_EQ(State().Display.NeededColor, kYellow);
}

TEST_F(ColorsMenu, CancelKeepsTheOldColourAndTheCloseBoxStillSaves) {
    ChooseColors([&](class Form6& window) {
        dialogs.QueueColorCancel();
        window.Command3->click();
        dialogs.QueueColor(kGreen);
        window.Command1->click();
        window.close();  // the close box
    });
    EXPECT_EQ(State().Display.WorkedColor, kBlue);
    EXPECT_EQ(State().Display.NeededColor, kGreen);
    const QList<QByteArray> lines = PrefLines();
    ASSERT_EQ(lines.size(), kPrefValueCount);
    EXPECT_EQ(lines[7], QByteArray::number(kBlue) + "\r\n");
    EXPECT_EQ(lines[8], QByteArray::number(kGreen) + "\r\n");
    EXPECT_EQ(TextColour(form->Label10[1]), VbColor(kBlue));
    EXPECT_EQ(TextColour(form->Label10[2]), VbColor(kGreen));
}

TEST_F(ColorsMenu, AFailedSaveOrAnUnreadableLogEndsNothing) {
    ExitCatcher exits;
    const QString start = State().Folders.StartDir;
    ASSERT_TRUE(QDir().mkpath(start + "/Kelvrapref.txt"));  // a folder where the file goes
    // The quote inside the call breaks the record. The good log was already loaded by SetUp, so
    // the count of 1 checked below comes from that earlier read.
    const QByteArray damaged = "\"K1\"ABC\",\"599\",\"CT\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n";
    WriteAll(start + "/log.txt", damaged);
    ChooseColors([&](class Form6& window) {
        dialogs.QueueColor(kGreen);
        window.Command3->click();
        window.Command6->click();
    });
    ASSERT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 2u);  // the save's report, then the log's
    EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg)[1].title, "File Error");
    EXPECT_EQ(exits.Calls(), 0);
    EXPECT_EQ(State().Log.ContactCount, 1);  // the log in memory is kept
    // The choice stays in memory though it could not be saved.
    EXPECT_EQ(State().Display.WorkedColor, kGreen);
    EXPECT_EQ(ReadAll(start + "/log.txt"), damaged);
}

}  // namespace
