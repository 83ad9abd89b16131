// Without windows (the rules tests install no Qt layers) the dialog layer and
// the screen metrics fall back to plain answers.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "support/scripted_dialogs.h"

TEST(PlainDialogs, EveryBoxGivesWhatClosingItAtOnceWouldGive) {
    // A Yes/No box has no Cancel, so closing it counts as No.
    EXPECT_EQ(MsgBox("text", "title", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(MsgBox("text", "title", MsgButtons::OKCancel), MsgResult::Cancel);
    EXPECT_EQ(MsgBox("text", "title"), MsgResult::OK);
    // The preset text is not handed back; the answer is an empty string, as after Cancel.
    EXPECT_EQ(Dialogs().InputBox("prompt", "title", "preset"), "");
    EXPECT_EQ(Dialogs().OpenFile({}), std::nullopt);
    EXPECT_EQ(Dialogs().SaveFile({}), std::nullopt);
    EXPECT_EQ(Dialogs().PickColor(0xFF), std::nullopt);
}

TEST(PlainDialogs, ATestsLayerComesBeforeTheDefaultAndNullptrGoesBack) {
    ScriptedDialogs program, test;
    SetDefaultDialogs(&program);
    EXPECT_EQ(&Dialogs(), &program);
    SetDialogs(&test);
    EXPECT_EQ(&Dialogs(), &test);
    SetDialogs(nullptr);
    EXPECT_EQ(&Dialogs(), &program);
    // Both layers are locals of this test, so they must be unhooked before it ends, or Dialogs()
    // would go on naming a dead object.
    SetDefaultDialogs(nullptr);
}

TEST(PlainScreen, IsSixHundredFortyByFourHundredEightyAtNinetySixDpi) {
    const ScreenMetrics& s = Screen();
    // At 1440 twips to the inch, 96 dpi gives 15 twips a pixel: 640 pixels make 9600 twips and 480
    // make 7200.
    EXPECT_EQ(s.ScreenWidth(), 9600);
    EXPECT_EQ(s.ScreenHeight(), 7200);
    EXPECT_EQ(s.WorkAreaWidth(), 9600);
    EXPECT_EQ(s.WorkAreaHeight(), 7200);
    EXPECT_EQ(s.TwipsPerPixelX(), 15);
    EXPECT_EQ(s.TwipsPerPixelY(), 15);
}
