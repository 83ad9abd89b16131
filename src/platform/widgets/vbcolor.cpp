#include "platform/widgets/vbcolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColor {
    int index;  // low byte of &H800000xx
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The Windows system colour indexes the windows can name, on the nearest
// palette role. Unknown indexes fall back to the window background.
constexpr SystemColor kSystemColors[] = {
    {0x00, QPalette::Active, QPalette::Button},           // scroll bars
    {0x01, QPalette::Active, QPalette::Window},           // desktop
    {0x02, QPalette::Active, QPalette::Highlight},        // active title bar
    {0x03, QPalette::Inactive, QPalette::Highlight},      // inactive title bar
    {0x04, QPalette::Active, QPalette::Window},           // menu bar
    {0x05, QPalette::Active, QPalette::Base},             // window background (text boxes)
    {0x06, QPalette::Active, QPalette::Shadow},           // window frame
    {0x07, QPalette::Active, QPalette::WindowText},       // menu text
    {0x08, QPalette::Active, QPalette::Text},             // window text
    {0x09, QPalette::Active, QPalette::HighlightedText},  // title bar text
    {0x0A, QPalette::Active, QPalette::Button},           // active border
    {0x0B, QPalette::Inactive, QPalette::Button},         // inactive border
    {0x0C, QPalette::Active, QPalette::Dark},             // application workspace
    {0x0D, QPalette::Active, QPalette::Highlight},        // highlight
    {0x0E, QPalette::Active, QPalette::HighlightedText},  // highlighted text
    {0x0F, QPalette::Active, QPalette::Button},           // button face
    {0x10, QPalette::Active, QPalette::Dark},             // button shadow
    {0x11, QPalette::Disabled, QPalette::Text},           // grey text
    {0x12, QPalette::Active, QPalette::ButtonText},       // button text
    {0x13, QPalette::Inactive, QPalette::HighlightedText},  // inactive title bar text
    {0x14, QPalette::Active, QPalette::Light},            // button highlight
    {0x15, QPalette::Active, QPalette::Shadow},           // 3-D dark shadow
    {0x16, QPalette::Active, QPalette::Midlight},         // 3-D light
    {0x17, QPalette::Active, QPalette::ToolTipText},      // tool tip text
    {0x18, QPalette::Active, QPalette::ToolTipBase},      // tool tip background
};

}  // namespace

QColor VbColor(int32_t bgr) {
    const auto value = static_cast<uint32_t>(bgr);
    if (value & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        const int index = static_cast<int>(value & 0xFFu);
        for (const SystemColor& c : kSystemColors)
            if (c.index == index) return palette.color(c.group, c.role);
        return palette.color(QPalette::Active, QPalette::Window);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

int32_t ToVbColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) |
                                (static_cast<uint32_t>(rgb.green()) << 8) |
                                (static_cast<uint32_t>(rgb.blue()) << 16));
}
