#include "platform/widgets/key_adapter.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/widgets/design_form.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"

namespace {

// One handler call: a is the key code or character, b the shift state, which stays 0 for key-press
// entries.
struct Seen {
    std::string what;  // "down", "press", "box-down", "box-press"
    int a;
    int b;
    bool operator==(const Seen&) const = default;
};

// gtest prints failed comparisons through this operator, so an entry reads as down(112,0).
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.what << "(" << s.a << "," << s.b << ")";
}

// A window that previews keys and records what its handlers see.
class PreviewForm : public DesignForm {
public:
    PreviewForm() {
        SetDesignSize(4800, 3600);
        box = AddTextBox("txtCall", {0, 0, 1095, 285});
        other = AddTextBox("txtRSTR", {1200, 0, 975, 285});
        button = AddButton("cmdClear", {0, 600, 495, 255}, {.caption = "&Clear"});
        box->KeyDown = [this](int& code, int& shift) { seen.push_back({"box-down", code, shift}); };
        // Logs the value as it arrives, before boxKeyPress may change it: a 'y' that the hook
        // turns into 'z' is still recorded as 'y'.
        box->KeyPress = [this](int& k) {
            seen.push_back({"box-press", k, 0});
            if (boxKeyPress) boxKeyPress(k);
        };
        SetKeyPreview(true);
    }
    // Records first and runs the hook second, so a key that the hook cancels still shows its
    // original code in seen. ForwardingForm also calls this directly with its own arguments.
    void Form_KeyDown(int& KeyCode, int& Shift) override {
        seen.push_back({"down", KeyCode, Shift});
        if (onKeyDown) onKeyDown(KeyCode, Shift);
    }
    void Form_KeyPress(int& KeyAscii) override {
        seen.push_back({"press", KeyAscii, 0});
        if (onKeyPress) onKeyPress(KeyAscii);
    }
    // Drops the box entries and keeps the window's in order, for tests that do not care how the
    // box took part.
    std::vector<Seen> Form() const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.what == "down" || s.what == "press") out.push_back(s);
        return out;
    }

    VbTextBox* box;
    VbTextBox* other;
    QPushButton* button;
    // Grows until a test clears it, so clear it before checking a later key by position.
    std::vector<Seen> seen;
    // Hooks a test may set; while empty they are skipped and the codes pass through unchanged.
    std::function<void(int&, int&)> onKeyDown;
    std::function<void(int&)> onKeyPress;
    std::function<void(int&)> boxKeyPress;
};

class KeyAdapterTest : public ::testing::Test {
protected:
    // A box becomes the application's focus widget only while its window is active, so the form is
    // activated before the focus is set. The assert stops a test that would start without that
    // state.
    void SetUp() override {
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.box);
    }
    // gtest builds a new fixture for each test, so hooks and recorded keys do not carry over.
    PreviewForm form;
};

struct CodeCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    int keyCode;
    // Sum of 1 for Shift, 2 for Ctrl and 4 for Alt: Ctrl+Shift+A gives 2 + 1 = 3.
    int shift;
    int keyAscii;  // -1: no character
};

// For Ctrl with a letter the character is the letter's place in the alphabet: D is 68 - 65 + 1 =
// 4. Alt+C is the access key of the Clear button, so the window sees its key-down but no
// key-press.
TEST_F(KeyAdapterTest, KeysReachTheWindowWithWindowsCodesBeforeTheBox) {
    const CodeCase cases[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, 112, 0, -1},
        {"F12", Qt::Key_F12, Qt::NoModifier, 123, 0, -1},
        {"Ctrl+F1", Qt::Key_F1, Qt::ControlModifier, 112, 2, -1},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, 68, 2, 4},
        {"Ctrl+Shift+A", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 65, 3, 1},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 13, 0, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13, 0, 13},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 27, 0, 27},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 8, 0, 8},
        {"Up", Qt::Key_Up, Qt::NoModifier, 38, 0, -1},
        {"Down", Qt::Key_Down, Qt::NoModifier, 40, 0, -1},
        {"Left", Qt::Key_Left, Qt::NoModifier, 37, 0, -1},
        {"Right", Qt::Key_Right, Qt::NoModifier, 39, 0, -1},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 46, 0, -1},
        {"k", Qt::Key_K, Qt::NoModifier, 75, 0, 'k'},
        {"Shift+k", Qt::Key_K, Qt::ShiftModifier, 75, 1, 'K'},
        {"5", Qt::Key_5, Qt::NoModifier, 53, 0, '5'},
        {"Space", Qt::Key_Space, Qt::NoModifier, 32, 0, 32},
        {"Alt+C", Qt::Key_C, Qt::AltModifier, 67, 4, -1},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        form.seen.clear();
        keys::Click(form.box, c.key, c.mods);
        std::vector<Seen> want{{"down", c.keyCode, c.shift}};
        // A keyAscii of -1 means that the key-down must be the window's sole entry.
        if (c.keyAscii >= 0) want.push_back({"press", c.keyAscii, 0});
        EXPECT_EQ(form.Form(), want);
        // The window's handlers come first, the box's own rules after.
        ASSERT_FALSE(form.seen.empty());
        EXPECT_EQ(form.seen.front().what, "down");
        if (c.keyAscii >= 0) {
            // The stages alternate between window and box: for k they are down(75,0),
            // box-down(75,0), press(107,0), box-press(107,0). The size check must be an assert
            // because the indexes below would otherwise run past the end.
            ASSERT_GE(form.seen.size(), 4u);
            EXPECT_EQ(form.seen[1], (Seen{"box-down", c.keyCode, c.shift}));
            EXPECT_EQ(form.seen[2], (Seen{"press", c.keyAscii, 0}));
            EXPECT_EQ(form.seen[3], (Seen{"box-press", c.keyAscii, 0}));
        }
    }
}

// Each modifier's own bit has to be derived from the key, since these presses carry no modifier:
// 17 comes with 2, 16 with 1, 18 with 4. The release of Ctrl adds no entry.
TEST_F(KeyAdapterTest, ThePressOfTheCtrlKeyItselfCarriesShiftTwo) {
    // X11 does not set the Ctrl modifier on the press of the Ctrl key.
    keys::Press(form.box, Qt::Key_Control, Qt::NoModifier);
    keys::Release(form.box, Qt::Key_Control, Qt::ControlModifier);
    keys::Press(form.box, Qt::Key_Shift, Qt::NoModifier);
    keys::Press(form.box, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(form.Form(), (std::vector<Seen>{{"down", 17, 2}, {"down", 16, 1}, {"down", 18, 4}}));
}

TEST_F(KeyAdapterTest, AChangedCharacterReachesTheBoxAsChanged) {
    form.onKeyPress = [](int& k) {
        if (k >= 'a' && k <= 'z') k -= 32;
    };
    keys::Type(form.box, "k1abc");
    EXPECT_EQ(form.box->text(), "K1ABC");
    // The caret stands after the fifth character, so the changed characters went in as typing;
    // SetText would have left it at 0.
    EXPECT_EQ(form.box->SelStart(), 5);
}

// The two hooks form a chain: x becomes y in the window, then z in the box. Had the box been given
// the original x, its rule would not have matched.
TEST_F(KeyAdapterTest, TheBoxRuleSeesTheCharacterTheWindowLeft) {
    form.onKeyPress = [](int& k) {
        if (k == 'x') k = 'y';
    };
    form.boxKeyPress = [](int& k) {
        if (k == 'y') k = 'z';
    };
    keys::Type(form.box, "x");
    EXPECT_EQ(form.box->text(), "z");
    EXPECT_EQ(form.seen.back(), (Seen{"box-press", 'y', 0}));
}

TEST_F(KeyAdapterTest, CodeZeroConsumesTheKey) {
    form.box->SetText("K1ABC");
    // SetText puts the caret at 0, so it is moved afterwards, to stand between 1 and A.
    form.box->SetSelStart(2);

    // KeyAscii 0: the character never reaches the box.
    form.onKeyPress = [](int& k) {
        if (k == '"') k = 0;
    };
    keys::Press(form.box, Qt::Key_QuoteDbl, Qt::ShiftModifier, QStringLiteral("\""));
    EXPECT_EQ(form.box->text(), "K1ABC");

    // KeyCode 0: the box does not act on the key; its own key-down rule is not asked.
    form.onKeyDown = [](int& code, int&) {
        if (code == 37 || code == 8) code = 0;
    };
    // Removes the entries of the quote key, so the whole list, box entries included, can be
    // compared.
    form.seen.clear();
    keys::Click(form.box, Qt::Key_Left);
    EXPECT_EQ(form.box->SelStart(), 2);
    EXPECT_EQ(form.seen, (std::vector<Seen>{{"down", 37, 0}}));

    // A cancelled key-down still makes its character; the
    // window's key-press handler is where a character is swallowed.
    form.seen.clear();
    // The hook zeroes code 8, yet character 8 still arrives and deletes the 1 before the caret at
    // 2: K1ABC becomes KABC.
    keys::Click(form.box, Qt::Key_Backspace);
    EXPECT_EQ(form.box->text(), "KABC");
    EXPECT_EQ(form.Form(), (std::vector<Seen>{{"down", 8, 0}, {"press", 8, 0}}));
}

TEST_F(KeyAdapterTest, ACancelledKeyFiresNoShortcut) {
    int clicks = 0;
    QObject::connect(form.button, &QPushButton::clicked, [&] { ++clicks; });
    keys::Click(form.box, Qt::Key_C, Qt::AltModifier);
    // The button's click is not counted on at once; events must run before it can arrive.
    EXPECT_TRUE(keys::WaitFor([&] { return clicks == 1; }));
    EXPECT_EQ(form.Form(), (std::vector<Seen>{{"down", 67, 4}}));
    // The shortcut may have moved the focus to the button, and the last check below needs it to
    // start in the box.
    form.box->setFocus();

    form.onKeyDown = [](int& code, int&) { code = 0; };
    keys::Click(form.box, Qt::Key_C, Qt::AltModifier);
    // The condition never holds, so this runs events for the full second and gives an unwanted
    // click time to show up.
    keys::WaitFor([] { return false; });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.box->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form.box);
}

// Mended: a key-down rule that opened a box took the focus away; Qt repeated
// the shortcut check on the window, and the rule ran a second time for the
// one press (a second "Invalid port." box, a message started twice).
TEST_F(KeyAdapterTest, TheRulesRunOncePerPressWhenTheFocusMovesMeanwhile) {
    form.onKeyDown = [this](int&, int&) { form.box->clearFocus(); };
    QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_F2, Qt::NoModifier, QString(), false, 1);
    check.setTimestamp(4711);
    QApplication::sendEvent(form.box, &check);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QKeyEvent again(QEvent::ShortcutOverride, Qt::Key_F2, Qt::NoModifier, QString(), false, 1);
    again.setTimestamp(4711);
    QApplication::sendEvent(&form, &again);
    EXPECT_EQ(form.Form(), (std::vector<Seen>{{"down", 113, 0}}));

    // The next press of the same key is a press of its own.
    keys::Release(&form, Qt::Key_F2);
    QKeyEvent next(QEvent::ShortcutOverride, Qt::Key_F2, Qt::NoModifier, QString(), false, 1);
    next.setTimestamp(4800);
    QApplication::sendEvent(&form, &next);
    EXPECT_EQ(form.Form().size(), 2u);
}

// With preview off the window's handlers drop out of the path, and a goes straight to the box's
// rule: 97 - 32 = 65, an A.
TEST_F(KeyAdapterTest, AWindowThatDoesNotPreviewSeesNoKeys) {
    form.SetKeyPreview(false);
    form.boxKeyPress = [](int& k) {
        if (k >= 'a' && k <= 'z') k -= 32;
    };
    keys::Type(form.box, "ab");
    EXPECT_EQ(form.Form(), std::vector<Seen>{});
    EXPECT_EQ(form.box->text(), "AB");  // the box's own rule still runs
}

// A held key repeats; a held function key must not restart its message.
TEST_F(KeyAdapterTest, TheRepeatsOfAHeldFunctionKeyReachNobody) {
    // Sends one real press, two auto-repeats and a release. The events are built by hand because
    // keys::Press has no way to set the repeat flag.
    auto held = [&](int key, const QString& text) {
        for (bool repeat : {false, true, true}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
            QApplication::sendEvent(form.box, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(form.box, &release);
    };
    held(Qt::Key_F1, QString());
    held(Qt::Key_F11, QString());
    // Three presses of each key leave one entry each; for F12 and Up below all three count, which
    // makes six.
    EXPECT_EQ(form.Form(), (std::vector<Seen>{{"down", 112, 0}, {"down", 122, 0}}));
    form.seen.clear();
    held(Qt::Key_F12, QString());  // F12 and other keys repeat as they always did
    held(Qt::Key_Up, QString());
    EXPECT_EQ(form.Form(), (std::vector<Seen>{{"down", 123, 0}, {"down", 123, 0}, {"down", 123, 0},
                                              {"down", 38, 0}, {"down", 38, 0}, {"down", 38, 0}}));
}

TEST_F(KeyAdapterTest, TabMovesTheFocusAndIsNotPreviewed) {
    keys::Click(form.box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.other);
    // The list also holds the box's entries, so the box's own key-down rule is not asked about Tab
    // either.
    EXPECT_TRUE(form.seen.empty());
}

// The Tab is queued, not delivered inside the call, so the focus must be checked once before
// events run and once after.
TEST_F(KeyAdapterTest, ASentTabMovesTheFocusOnceEventsRun) {
    SendTabKeystroke();
    EXPECT_EQ(QApplication::focusWidget(), form.box);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.other);
}

// The box's window is under another one: the Tab waits until it is
// activated again, so the box is left with its window active and its leave
// handling runs. Not activated again in time, it gets the Tab when it is
// active (a window system that never took the activation away) and none
// when it is not.
TEST_F(KeyAdapterTest, ATabAfterAnotherWindowWaitsForTheActivation) {
    const struct {
        const char* what;
        int limitMs;
        bool underAnother;
        bool activated;  // activated again before the time limit
        bool tabbed;
    } cases[] = {
        {"activated again", 2000, true, true, true},
        {"activated too late", 10, true, true, false},
        {"never left", 30, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the focus in the other box, so each round starts again
        // from an active form with its first box focused.
        QApplication::setActiveWindow(&form);
        form.box->setFocus();
        QTest::qWait(10);
        PreviewForm other;
        if (c.underAnother) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            QTest::qWait(10);  // activations the window system still had queued
            ASSERT_FALSE(form.isActiveWindow());
        }
        int leaves = 0;
        // Set after the other window took over, so that losing the activation is not counted as a
        // leave.
        form.box->LostFocus = [&] { ++leaves; };
        SendTabKeystrokeAfterActivation(form.box, c.limitMs);
        // 30 ms is past the 10 ms limit but far below 2000; 5 ms is below the 30 ms limit of the
        // form that was never left. So no case has moved the focus yet.
        QTest::qWait(c.underAnother ? 30 : 5);
        EXPECT_EQ(form.focusWidget(), form.box);
        if (c.activated) QApplication::setActiveWindow(&form);
        // For the form that was never left, 5 + 60 ms passes its limit of 30, and the Tab must
        // have arrived.
        QTest::qWait(c.underAnother ? 10 : 60);
        EXPECT_EQ(form.focusWidget(), c.tabbed ? form.other : form.box);
        EXPECT_EQ(leaves, c.tabbed ? 1 : 0);
        // The handler refers to leaves, which ends with this round while the box lives on.
        form.box->LostFocus = nullptr;
    }
}

// A second window forwards its keys to the first window's handlers; what they
// cancel is cancelled in the second window too.
class ForwardingForm : public DesignForm {
public:
    explicit ForwardingForm(PreviewForm& main) : main_(main) {
        SetDesignSize(4800, 3600);
        box = AddTextBox("txtMessage", {0, 0, 2000, 285});
        SetKeyPreview(true);
    }
    // Passes its own variables on by reference, so a 0 written by the first window's hook comes
    // back here and cancels the key in this window.
    void Form_KeyDown(int& KeyCode, int& Shift) override { main_.Form_KeyDown(KeyCode, Shift); }
    void Form_KeyPress(int& KeyAscii) override { main_.Form_KeyPress(KeyAscii); }
    VbTextBox* box;

private:
    // Not owned; the first window must outlive this one.
    PreviewForm& main_;
};

TEST_F(KeyAdapterTest, AnotherWindowCallsTheHandlersWithItsOwnArguments) {
    ForwardingForm second(form);
    second.show();
    QApplication::setActiveWindow(&second);
    second.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second.box);

    form.onKeyPress = [](int& k) {
        if (k == 'q') k = 0;
    };
    keys::Type(second.box, "aqb");
    EXPECT_EQ(second.box->text(), "ab");
    EXPECT_EQ(form.box->text(), "");
    // Three keys give a key-down and a key-press each, 6 entries. The cancelled q counts too,
    // since it is recorded before the hook zeroes it.
    EXPECT_EQ(form.Form().size(), 6u);
}

}  // namespace
