#pragma once
// The keyer chip window's rules: its setting boxes' checks, the key filter
// they share, the texts of the open results and the open failure message.
#include <QString>
#include <cstdint>
#include <optional>

// What a setting box's check leaves: the box's text and the value to send, if any.
struct SettingCheck {
    QString text;
    std::optional<uint8_t> send;
};

// Speed, weight and ratio: a text that is not a number becomes `replacement`
// and sends nothing; a number from `low` to `high` sends itself rounded; any
// other number stays and sends nothing.
SettingCheck CheckSettingBox(const QString& text, int low, int high, const QString& replacement);
// Lead-in and tail, checked as a pair by either box: both whole numbers 0..255
// after rounding send both; otherwise nothing (the box that lost the focus becomes "0").
std::optional<std::pair<uint8_t, uint8_t>> CheckLeadTail(const QString& leadIn, const QString& tail);

struct PortCheck {
    QString text;  // the port box afterwards
    int port;      // WinKeyPort: 0 when the number does not fit 0..255
};
PortCheck CheckPortBox(const QString& text);

// The setting boxes take Backspace and the digits only; anything else becomes 0.
int DigitsOnly(int keyAscii);

// The CW keyer's speed text goes to the chip's speed box when it is a number
// above 4 and below 100.
bool IsChipSpeed(const QString& cwSpeed);

// "WK Success!" and the other texts of the open results; none for an unknown code.
std::optional<QString> OpenStatusText(int32_t code);

inline constexpr char kOpenFailedTitle[] = "Unable to establish connection with Winkey.";
QString OpenFailedText(int port);
