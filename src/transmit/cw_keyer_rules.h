#pragma once
// The Morse keyer's rules: the element table, the word space, the unit of
// a speed, and the function-key messages with their wildcards.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

// The message line when a sending ends in keyboard-CW mode.
inline constexpr char kKeyboardCWSendingEnds[] = "Keyboard CW Mode is on.  Press F12 to exit.";

// The parallel port's control register for a base address typed as a number
// or in hexadecimal ("&H378" gives 890 = &H37A): base + 2, rounded; nullopt
// when the text is not a number or the register lies outside 0 to &HFFFF.
std::optional<int> ParallelControlAddress(QStringView baseText);

// The element string of a character, looked up after upper-casing: '1' one
// unit key down, '0' one unit key up; "000" ends every character, a space is
// "00000000". "!" (log the contact) and every character outside the table
// have none: they are neither keyed nor timed.
std::string_view MorseElements(QChar c);

// What one character keys: its elements, then extraUp more key-up units.
struct CharacterPlan {
    std::string_view elements;
    int64_t extraUp = 0;
    double wpm = 0;
    double unitMs = 0;
};
// nullopt when the speed or the word-space adjustment is not a number, or
// the speed is not above 0: the character is skipped whole. A space takes
// the adjustment a: a > 0 adds one unit per whole number from 1 to a, a < 0
// keeps the first 8 + a units (rounded half to even; none below 0).
std::optional<CharacterPlan> PlanCharacter(QChar c, QStringView speedText, QStringView wordSpaceText);

// The Morse unit in milliseconds: 60 / (WPM x 50) x 1000.
double MorseUnitMs(double wpm);
// The "Loop" method's counter limit for one element.
double LoopLimit(double loopsPer60ms, double wpm);

// The message box of a function-key code: 1-9 for F1-F9 (112-120), 12 for
// F10 (which arrives as 124), 13 for F11 (122); 0 for every other code.
int MessageBoxOfKey(int keyCode);

// The wildcards of a message, in three passes: "$" the call, then "#" the
// number, then "*" the report, each value without its leading and trailing blanks. A pass goes on behind
// what it inserted, so it never expands its own wildcard inside a value.
// Before each "*" replacement an empty or "599" report becomes "5NN" in rst.
QString ExpandMessage(const QString& message, const QString& call, const QString& number, QString& rst);
