/*
 * Checks a scripted replacement for the program's dialogs. A test queues answers, opens boxes
 * through MsgBox or Dialogs(), then reads back the record of each box and the counts of unanswered
 * boxes and unused answers. The scripted object is the layer Dialogs() returns while it lives, so
 * it has to exist before the first box opens.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/dialogs.h"

TEST(ScriptedDialogs, RecordsEveryBoxAndAnswersFromTheQueues) {
    ScopedScriptedDialogs d;
    d.QueueMsgResult(MsgResult::Yes);
    d.QueueInput("YES");
    d.QueueFile("/tmp/a.log");
    d.QueueColor(0x00C0C000);

    EXPECT_EQ(MsgBox("Delete?", "Log", MsgButtons::YesNo, MsgIcon::Question), MsgResult::Yes);
    EXPECT_EQ(Dialogs().InputBox("Type YES", "Confirm", "NO"), "YES");
    FileDialogRequest request{"Open", "/home/x", "a.log", "Log Files (*.log)", true};
    EXPECT_EQ(Dialogs().SaveFile(request), QString("/tmp/a.log"));
    EXPECT_EQ(Dialogs().PickColor(0xFF), 0x00C0C000);
    Beep();
    Beep();

    // An assertion that stops the test, because the indexing below would run past the end of a
    // shorter list. The two beeps are counted apart and add no record.
    ASSERT_EQ(d.Boxes().size(), 4u);
    const BoxRecord& msg = d.Boxes()[0];
    EXPECT_EQ(msg.kind, BoxKind::Msg);
    EXPECT_EQ(msg.text, "Delete?");
    EXPECT_EQ(msg.title, "Log");
    EXPECT_EQ(msg.buttons, MsgButtons::YesNo);
    EXPECT_EQ(msg.icon, MsgIcon::Question);
    const BoxRecord& input = d.Boxes()[1];
    EXPECT_EQ(input.kind, BoxKind::Input);
    EXPECT_EQ(input.text, "Type YES");
    EXPECT_EQ(input.title, "Confirm");
    EXPECT_EQ(input.preset, "NO");
    const BoxRecord& save = d.Boxes()[2];
    EXPECT_EQ(save.kind, BoxKind::SaveFile);
    EXPECT_EQ(save.initialFolder, "/home/x");
    EXPECT_EQ(save.preset, "a.log");
    EXPECT_EQ(save.filter, "Log Files (*.log)");
    EXPECT_TRUE(save.promptOverwrite);
    EXPECT_EQ(d.Boxes()[3].initialColor, 0xFF);
    EXPECT_EQ(d.Beeps(), 2);
    EXPECT_EQ(d.Unanswered(), 0);
    // Four answers were queued and four boxes took them; a leftover would mean that an expected
    // box did not open.
    EXPECT_EQ(d.PendingAnswers(), 0);
}

TEST(ScriptedDialogs, BoxWithoutQueuedAnswerGetsTheSafeAnswer) {
    ScopedScriptedDialogs d;
    const struct {
        MsgButtons buttons;
        MsgResult safe;
    } cases[] = {{MsgButtons::OK, MsgResult::OK},
                 {MsgButtons::OKCancel, MsgResult::Cancel},
                 {MsgButtons::YesNo, MsgResult::No},
                 {MsgButtons::YesNoCancel, MsgResult::Cancel},
                 {MsgButtons::RetryCancel, MsgResult::Cancel}};
    for (const auto& c : cases) EXPECT_EQ(MsgBox("x", "t", c.buttons), c.safe);
    EXPECT_EQ(Dialogs().InputBox("p", "t", "preset"), "");
    EXPECT_EQ(Dialogs().OpenFile({}), std::nullopt);
    EXPECT_EQ(Dialogs().PickColor(0), std::nullopt);
    // Five message boxes plus the input, file and colour boxes make 8.
    EXPECT_EQ(d.Unanswered(), 8);
    EXPECT_FALSE(d.Boxes().back().answered);
}

TEST(ScriptedDialogs, QueuedCancelsCountAsAnswers) {
    ScopedScriptedDialogs d;
    d.QueueInputCancel();
    d.QueueFileCancel();
    d.QueueColorCancel();
    // The values returned match those of boxes with nothing queued, so the count of unanswered
    // boxes is what tells a planned cancel from a forgotten answer.
    EXPECT_EQ(Dialogs().InputBox("p", "t", "preset"), "");
    EXPECT_EQ(Dialogs().OpenFile({}), std::nullopt);
    EXPECT_EQ(Dialogs().PickColor(0), std::nullopt);
    EXPECT_EQ(d.Unanswered(), 0);
    EXPECT_EQ(d.BoxesOf(BoxKind::OpenFile).size(), 1u);
}

TEST(ScriptedDialogs, AnswerThatIsNotAButtonOfTheBoxFailsTheTest) {
    ScopedScriptedDialogs d;
    d.QueueMsgResult(MsgResult::Yes);
    // Starts as the rejected answer, so the check for OK below also proves that the call assigned
    // a result.
    MsgResult result = MsgResult::Yes;
    EXPECT_NONFATAL_FAILURE(result = MsgBox("Saved.", "Log"), "is not a button of the box");
    EXPECT_EQ(result, MsgResult::OK);
    // A rejected answer counts as none: the box falls back to its safe answer.
    EXPECT_EQ(d.Unanswered(), 1);
}

TEST(ScriptedDialogs, HookSeesEachBoxAndMayQueueItsAnswer) {
    ScopedScriptedDialogs d;
    int stateAtBox = 0;
    int state = 7;
    // The hook runs before the box looks for its answer, so an answer queued here serves this same
    // box.
    d.onBox = [&](const BoxRecord& box) {
        stateAtBox = state;
        if (box.text == "Quit?") d.QueueMsgResult(MsgResult::Yes);
    };
    EXPECT_EQ(MsgBox("Quit?", "", MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(stateAtBox, 7);
    EXPECT_EQ(d.MsgTexts(), QStringList{"Quit?"});
}

TEST(ScriptedDialogs, ScopeRestoresThePreviousLayer) {
    DialogLayer* before = &Dialogs();
    {
        ScopedScriptedDialogs outer;
        {
            ScopedScriptedDialogs inner;
            // Compares addresses: the innermost living scope is the current layer, and leaving it
            // brings back the one around it.
            EXPECT_EQ(&Dialogs(), &inner);
        }
        EXPECT_EQ(&Dialogs(), &outer);
    }
    EXPECT_EQ(&Dialogs(), before);
}
