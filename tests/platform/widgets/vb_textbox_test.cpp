#include "platform/widgets/vb_textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

#include "platform/widgets/key_clicks.h"

namespace {

class VbTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 100);
        box = new VbTextBox(&window);
        next = new VbTextBox(&window);
        next->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
    QWidget window;
    VbTextBox* box;
    VbTextBox* next;
};

TEST_F(VbTextBoxTest, TextSetFromCodePutsTheCaretAtZeroAndIgnoresTheLimit) {
    box->SetMaxLength(3);
    int changes = 0;
    int caretSeen = -1;
    box->Change = [&] {
        ++changes;
        caretSeen = box->SelStart();
    };
    box->SetText("UNITED STATES");
    EXPECT_EQ(box->Text(), "UNITED STATES");
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(caretSeen, 0);  // the change rule already sees the caret at 0

    // The same text again: no change, the caret still goes to 0.
    box->SetSelStart(5);
    box->setText("UNITED STATES");
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(changes, 1);
}

// Text set from code, even the text the box already holds, is where an undo
// stops: Ctrl+Z does not take back what was typed before it.
TEST_F(VbTextBoxTest, TextSetAsItStandsStillEndsWhatCanBeUndone) {
    keys::Type(box, "K1");
    box->SetSelStart(1);
    box->SetText("K1");
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_FALSE(box->isModified());
    keys::Click(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), "K1");
}

TEST_F(VbTextBoxTest, ChangeRunsOnEveryTypedChange) {
    QStringList seen;
    box->Change = [&] { seen << box->Text(); };
    keys::Type(box, "k1");
    keys::Click(box, Qt::Key_Backspace);
    EXPECT_EQ(seen, (QStringList{"k", "k1", "k"}));
}

TEST_F(VbTextBoxTest, TheLimitStopsTypingAndCutsPastes) {
    box->SetMaxLength(5);
    QStringList seen;
    box->Change = [&] { seen << box->Text(); };
    keys::Type(box, "k1abcd");
    EXPECT_EQ(box->Text(), "k1abc");
    EXPECT_EQ(seen.size(), 5);  // the refused key made no change

    // Paste into the middle over a selection: only what fits goes in.
    box->SetText("K1ABC");
    box->SetSelStart(1);
    box->SetSelLength(1);
    QApplication::clipboard()->setText("XYZ");
    seen.clear();
    keys::Click(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), "KXABC");
    EXPECT_EQ(box->SelStart(), 2);
    EXPECT_EQ(seen, QStringList{"KXABC"});  // never the over-long text

    // Text set from code beyond the limit: nothing more can be typed, deleting works.
    box->SetText("K1ABCDEF");
    box->SetSelStart(8);
    keys::Type(box, "g");
    EXPECT_EQ(box->Text(), "K1ABCDEF");
    keys::Click(box, Qt::Key_Backspace);
    EXPECT_EQ(box->Text(), "K1ABCDE");
}

TEST_F(VbTextBoxTest, SelectionAccessorsWorkAsDesigned) {
    box->SetText("K1ABC");
    box->SetSelStart(2);
    box->SetSelLength(10);  // clipped to the text
    EXPECT_EQ(box->SelStart(), 2);
    EXPECT_EQ(box->SelLength(), 3);
    EXPECT_EQ(box->SelText(), "ABC");
    box->SetSelText("XY");
    EXPECT_EQ(box->Text(), "K1XY");
    EXPECT_EQ(box->SelStart(), 4);
    EXPECT_EQ(box->SelLength(), 0);
    box->SetSelStart(99);
    EXPECT_EQ(box->SelStart(), 4);

    // Selecting backwards: SelStart is still the start of the selection.
    box->setSelection(4, -3);
    EXPECT_EQ(box->SelStart(), 1);
    EXPECT_EQ(box->SelLength(), 3);
}

TEST_F(VbTextBoxTest, FocusSelectsNothingAndTheSelectionOutlivesTheFocus) {
    next->SetText("599");
    next->SetSelLength(3);  // as the call box's leaving rule does
    keys::Click(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(next->SelLength(), 3);

    box->SetText("K1ABC");
    box->SetSelStart(3);
    keys::Click(next, Qt::Key_Tab);  // back to the first box
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->SelLength(), 0);
    EXPECT_EQ(next->SelLength(), 3);  // kept while the box is not focused
}

TEST_F(VbTextBoxTest, FocusHandlersRunWithTheMoveAndNeverInsideThemselves) {
    QStringList log;
    box->GotFocus = [&] { log << "box got"; };
    next->GotFocus = [&] { log << "next got"; };
    next->LostFocus = [&] { log << "next lost"; };
    // Leaving the first box sends the focus back to it, as the duplicate check does.
    box->LostFocus = [&] {
        log << "box lost";
        box->setFocus();
    };
    next->setFocus();
    EXPECT_EQ(log, (QStringList{"box lost", "box got"}));
    EXPECT_EQ(QApplication::focusWidget(), box);

    log.clear();
    box->LostFocus = [&] { log << "box lost"; };
    next->setFocus();
    EXPECT_EQ(log, (QStringList{"box lost", "next got"}));
}

TEST_F(VbTextBoxTest, KeyRulesOfTheBoxChangeOrSwallowTheKey) {
    box->KeyPress = [](int& k) {
        if (k == '"') k = 0;
        if (k >= 'a' && k <= 'z') k -= 32;
    };
    int downs = 0;
    box->KeyDown = [&](int& code, int&) {
        ++downs;
        if (code == 36) code = 0;  // Home does nothing
    };
    keys::Type(box, "k\"1");
    EXPECT_EQ(box->Text(), "K1");
    keys::Click(box, Qt::Key_Home);
    EXPECT_EQ(box->SelStart(), 2);
    EXPECT_EQ(downs, 4);
}

// Counts the paint events of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Text, caret and selection set as the box shows them already repaint
// nothing; a real change does.
TEST_F(VbTextBoxTest, SettingWhatTheBoxShowsRepaintsNothing) {
    next->setFocus();  // no blinking caret in the box
    box->SetText("K1ABC");
    QApplication::processEvents();
    const struct {
        const char* what;
        std::function<void()> set;
        bool repaints;
    } cases[] = {
        {"the same text", [&] { box->SetText("K1ABC"); }, false},
        {"the caret where it is", [&] { box->SetSelStart(0); }, false},
        {"a selection", [&] { box->Select(1, 3); }, true},
        {"the same selection", [&] { box->Select(1, 3); }, false},
        {"the same text over a selection", [&] { box->SetText("K1ABC"); }, true},
        {"other text", [&] { box->SetText("K1ABD"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Paints paints(box);
        c.set();
        QApplication::processEvents();
        EXPECT_EQ(paints.count > 0, c.repaints);
    }
    EXPECT_EQ(box->SelStart(), 0);  // set text: the caret at 0, nothing selected
    EXPECT_EQ(box->SelLength(), 0);
}

// The box's panel is copied from a picture and the box draws what stands
// under its corners itself: on screen it looks as the application's style
// draws a plain line edit on the window, focused or not, in any palette and
// enabled or not.
TEST_F(VbTextBoxTest, ThePanelLooksAsTheApplicationStyleDrawsIt) {
    QPalette teal = window.palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));  // a background the corners must show
    window.setPalette(teal);
    const auto onScreen = [this](const QWidget* w) {
        QApplication::processEvents();
        return window.screen()->grabWindow(window.winId(), w->x(), w->y(), w->width(), w->height()).toImage();
    };
    auto* plain = new QLineEdit(&window);
    plain->move(0, 70);
    plain->resize(box->size());
    plain->show();
    const auto same = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                    std::abs(qBlue(p) - qBlue(q)) > 2)
                    return false;
            }
        return true;
    };
    QPalette yellow = box->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> make;
    } looks[] = {
        {"focused", [](QLineEdit* e) { e->setFocus(); }},
        {"without the focus", [&](QLineEdit*) { window.setFocus(); }},
        {"on yellow", [&](QLineEdit* e) { e->setPalette(yellow); }},
        {"disabled", [](QLineEdit* e) { e->setEnabled(false); }},
    };
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);  // a caret that does not blink
    box->SetText("K1ABC");
    plain->setText("K1ABC");
    plain->setCursorPosition(0);
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        look.make(box);
        const QImage drawn = onScreen(box);
        look.make(plain);
        EXPECT_TRUE(same(drawn, onScreen(plain)));
    }
    QApplication::setCursorFlashTime(flashTime);
}

}  // namespace
