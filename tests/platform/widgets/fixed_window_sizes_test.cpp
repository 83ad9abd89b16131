// The fixed-size windows get the size and place their own scaling gives them,
// in whole pixels of the outer frame, on four common screens.
#include <QRect>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "log/help_page_window.h"
#include "log/colour_window.h"
#include "log/edit_contact_window.h"
#include "log/own_station_window.h"
#include "model/state.h"
#include "reports/summary_sheet_window.h"
#include "reports/rate_graph_window.h"
#include "transmit/code_practice_window.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/voice_navigation_window.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"
#include "support/wave_bytes.h"

// Frames read as left, top, width, height.
static void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height();
}

namespace {

struct PixelScreen {
    int width, height;
};
constexpr PixelScreen kScreens[] = {{640, 480}, {960, 720}, {1280, 1024}, {1920, 1080}};
constexpr int kTaskbar = 40;  // pixels of the screen's height the work area leaves out

// Loads the window on the screen in use, gives its frame in pixels and unloads it.
template <class W>
QRect FrameOf(W& (*load)()) {
    W& window = load();
    const QRect frame = window.frameGeometry();
    window.Unload();
    return frame;
}

}  // namespace

// Mended: the frame was the designed inside plus Windows border and caption
// allowances, which became inside with no frame reported.
TEST(WindowSizes, EachFixedWindowHasItsComputedFrameOnEveryScreen) {
    ResetState();
    ScopedScriptedDialogs dialogs;  // the rate graph's "not enough contacts" box
    const struct {
        const char* window;
        std::function<QRect()> frame;
        QRect expected[4];  // left, top, width, height for each of kScreens
    } cases[] = {
        // Scaled to the screen, 170 twips above the centre.
        {"frmStationID", [] { return FrameOf(frmStationID); },
         {{141, 49, 358, 360}, {212, 79, 537, 540}, {282, 117, 716, 768}, {423, 124, 1074, 810}}},
        {"frmEditCon", [] { return FrameOf(frmEditCon); },
         {{212, 82, 217, 294}, {317, 128, 326, 441}, {423, 187, 434, 627}, {635, 198, 651, 662}}},
        {"Form2", [] { return FrameOf(Form2); },
         {{13, 85, 615, 287}, {19, 133, 923, 431}, {25, 195, 1230, 612}, {38, 206, 1845, 646}}},
        // Scaled to the screen and centred exactly.
        {"Form5", [] { return FrameOf(Form5); },
         {{63, 40, 515, 400}, {94, 60, 773, 600}, {125, 85, 1030, 853}, {188, 90, 1545, 900}}},
        {"Form6", [] { return FrameOf(Form6); },
         {{134, 170, 373, 141}, {200, 254, 560, 212}, {267, 362, 746, 301}, {401, 381, 1119, 317}}},
        // Fitted to the work area and centred in it.
        {"GraphQSO", [] { return FrameOf(GraphQSO); },
         {{5, 11, 631, 417}, {7, 18, 947, 645}, {9, 26, 1262, 933}, {14, 27, 1893, 986}}},
        {"PhoneFrm", [] { return FrameOf(PhoneFrm); },
         {{8, 20, 625, 400}, {11, 31, 938, 618}, {15, 45, 1250, 894}, {23, 48, 1875, 945}}},
        {"CWFrm", [] { return FrameOf(CWFrm); },
         {{4, 9, 632, 422}, {6, 14, 948, 652}, {8, 21, 1264, 943}, {12, 22, 1896, 997}}},
        {"frmCodePractice", [] { return FrameOf(frmCodePractice); },
         {{40, 28, 560, 385}, {60, 43, 840, 595}, {80, 62, 1120, 861}, {120, 65, 1680, 910}}},
        // Scaled to the whole screen, taskbar or not, and centred on it.
        {"BlindFrm", [] {
             SilencePrompts(State().Folders.StartDir);
             return FrameOf(BlindFrm);
         },
         {{8, 64, 625, 353}, {11, 95, 938, 530}, {15, 135, 1250, 753}, {23, 143, 1875, 794}}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            const PixelScreen p = kScreens[i];
            ScopedFixedScreen screen(p.width * 15, p.height * 15, p.width * 15, (p.height - kTaskbar) * 15);
            EXPECT_EQ(c.frame(), c.expected[i]) << c.window << " at " << p.width << " x " << p.height;
        }
    }
}
