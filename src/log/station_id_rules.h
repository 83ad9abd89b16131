#pragma once
// The rules of the own-station window that need no window: its two key
// filters, the number rule of the UTC, longitude and latitude boxes, the
// country completion, and the moves of the values between OwnStation, the
// boxes, the shared preferences file and back. Comparisons here are exact
// (case-sensitive).
#include <QString>

#include "model/state.h"

// Cap3: "a" to "z" become "A" to "Z"; every other code is left as it is.
void Cap3(int& KeyAscii);
// numberr: Backspace and "-", ".", "/", "0" to "9" pass; every other code becomes 0.
void numberr(int& KeyAscii);

// A box holds a number when it reads as one that fits a 32-bit float
// (blanks around it, a sign, a point, an exponent allowed); empty text does not.
bool HoldsNumber(const QString& text);
// The box as a 32-bit float; 0 when it holds no number.
float BoxNumber(const QString& text);

// The window's boxes and mode option.
struct StationBoxes {
    QString call;       // Text1
    QString spc;        // Text5
    QString utc;        // Text6
    QString country;    // Text2
    QString longitude;  // Text3
    QString latitude;   // Text4
    QString continent;  // Text7
    bool ssb = false;   // Option2 selected (otherwise Option1, CW)
};

// The boxes as the window loads them: OwnStation's values, the SSB option only
// for a mode of exactly "SSB", and the call userCallSign when OwnCall is empty.
StationBoxes BoxesFromOwnStation(const OwnStation& own, const QString& userCallSign);

// Done's checks: every text made storable, then a UTC, longitude or latitude
// box that holds no number set to "0".
void CheckDoneBoxes(StationBoxes& boxes);

// The seven OWN_ elements of the shared preferences file, values as the boxes
// hold them, the file saved once with the last. False with the reason when the
// save fails (the text in memory keeps the values).
bool WriteStationSharedPrefs(const StationBoxes& boxes, QString* error);

// The setup's copy into OwnStation: texts as they stand, numbers as 32-bit
// floats (0 for a box holding none), the mode "SSB" or "CW".
void CopyBoxesToOwnStation(const StationBoxes& boxes, OwnStation& own);

// What one character typed into the country box does: at the start of the
// box it goes through Cap3; then the text before the caret followed by it is
// looked for at the start of the table's names, from row 1, case-sensitively.
struct StationCountryKey {
    int keyAscii = 0;  // the character the box takes (0: swallowed)
    int row = 0;       // the matching row; 0 = none, the box and the others stay
    QString text;      // on a match: the box's text, with the caret at selStart
    int selStart = 0;  // and selLength characters selected after it
    int selLength = 0;
};
StationCountryKey StationCountryKeyPress(const QString& text, int selStart, int keyAscii,
                                         const CountryTable& table);
