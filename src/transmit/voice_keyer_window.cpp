/*
 * Lays out the phone window: nine wide text boxes, a row of settings with three option buttons,
 * and a repeat timer and wave player that have no visible part. The window is reached through one
 * shared slot, and unloading it sends the player a Close command.
 */
#include "transmit/voice_keyer_window.h"

#include <QRadioButton>

#include "platform/devices/wave_player.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"

namespace {
// One static slot serves both accessors at the end, so they refer to the same window. The word
// "class" is needed because the function PhoneFrm hides the type of that name.
LazyForm<class PhoneFrm>& Slot() {
    static LazyForm<class PhoneFrm> slot;
    return slot;
}
}  // namespace

PhoneFrm::PhoneFrm() {
    setObjectName(QStringLiteral("PhoneFrm"));
    setWindowTitle(QStringLiteral("Phone Wave Selections"));
    SetDesignSize(9375, 6540);
    // The array is filled from index 1 so that an index matches the number in the box's name. Box
    // 9 starts at 3320 and ends at 3605, clear of the row at 3800.
    for (int i = 1; i <= 9; ++i)
        Text[i] = AddTextBox(QStringLiteral("Text%1").arg(i), {120, 120.0 + 400 * (i - 1), 6000, 285});
    Text[10] = AddTextBox(QStringLiteral("Text10"), {120, 3800, 615, 285}, {.caption = QStringLiteral("0")});
    Text[11] = AddTextBox(QStringLiteral("Text11"), {120, 4200, 1000, 285},
                          {.caption = QStringLiteral("&H378")});
    // The named members point to the same boxes as the array, so a change through either is seen
    // through both.
    Text1 = Text[1]; Text2 = Text[2]; Text3 = Text[3]; Text4 = Text[4]; Text5 = Text[5];
    Text6 = Text[6]; Text7 = Text[7]; Text8 = Text[8]; Text9 = Text[9];
    Text10 = Text[10]; Text11 = Text[11];
    Option1 = AddOptionButton(QStringLiteral("Option1"), {1320, 3800, 1000, 255}, {.caption = QStringLiteral("RTS")});
    Option2 = AddOptionButton(QStringLiteral("Option2"), {2400, 3800, 1000, 255}, {.caption = QStringLiteral("DTR")});
    Option3 = AddOptionButton(QStringLiteral("Option3"), {3480, 3800, 1000, 255},
                              {.caption = QStringLiteral("Parallel")});
    // Without this no option would be selected when the window opens.
    Option1->setChecked(true);
    txtPHLoop = AddTextBox(QStringLiteral("txtPHLoop"), {1320, 4200, 615, 285}, {.caption = QStringLiteral("0")});
    tmrRepeat = new VbTimer(this);
    AddNonVisual(QStringLiteral("tmrRepeat"), tmrRepeat);
    MMControl1 = new WavePlayer(this);
    AddNonVisual(QStringLiteral("MMControl1"), MMControl1);
}

void PhoneFrm::FKeyPhone(int& keyCode) {
    (void)keyCode;  // nothing is played yet
}

void PhoneFrm::Form_Unload(int&) { MMControl1->Command(QStringLiteral("Close")); }

class PhoneFrm& PhoneFrm() { return Slot()(); }
class PhoneFrm* PhoneFrmIfLoaded() { return Slot().IfLoaded(); }
