#pragma once
// The colours the windows use, named once: &H00BBGGRR values, blue in the high
// byte (platform/widgets/vbcolor.h turns them into Qt colours). A value with
// the top bit set names a system colour of the desktop theme.
#include <cstdint>

inline constexpr int32_t kBlack = 0x000000;
inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr int32_t kRed = 0x0000FF;
inline constexpr int32_t kDarkRed = 0x0000C0;
inline constexpr int32_t kMaroon = 0x000080;
inline constexpr int32_t kBlue = 0xFF0000;
inline constexpr int32_t kGreen = 0x00FF00;
inline constexpr int32_t kYellow = 0x00FFFF;
inline constexpr int32_t kNavy = 0x800000;
inline constexpr int32_t kDarkNavy = 0x400000;
inline constexpr int32_t kTeal = 0xC0C000;
inline constexpr int32_t kLightYellow = 0xC0FFFF;
inline constexpr int32_t kPaleYellow = 0x80FFFF;  // a fresh spot on the band maps
inline constexpr int32_t kSilver = 0xC0C0C0;
inline constexpr int32_t kGrey = 0x808080;

// System colours.
inline constexpr int32_t kWindowBackground = static_cast<int32_t>(0x80000005u);  // text boxes
inline constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008u);
inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);
inline constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012u);
