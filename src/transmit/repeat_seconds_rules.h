#pragma once
// The repeat pause of both keyers: the seconds box ("Loop (Sec)") as it is
// typed and left, and the seconds its settings file holds.
#include <QStringView>
#include <optional>

// Only Backspace, "." and the digits pass (the key code is set to 0 to swallow it).
void RepeatSecondsKeyPress(int& keyAscii);

// The box as it is left: a number from 0 up to (not including) 60 gives its
// interval in milliseconds, rounded half to even; anything else nullopt.
std::optional<int> RepeatIntervalOfBox(QStringView text);

// The seconds a settings file holds: the interval in milliseconds when the
// text is a number of seconds a timer can count (0 to 65.535), else nullopt.
std::optional<int> StoredRepeatInterval(QStringView text);
