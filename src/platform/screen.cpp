/*
 * Picks the screen metrics in use from two pointers it does not own, looked up at each call, so a
 * change takes effect at once.
 */
#include "platform/screen.h"

namespace {
ScreenMetrics* g_installed = nullptr;
ScreenMetrics* g_default = nullptr;
}  // namespace

ScreenMetrics& Screen() {
    static FixedScreen plain(9600, 7200, 9600, 7200);
    if (g_installed) return *g_installed;
    return g_default ? *g_default : plain;
}

void SetScreen(ScreenMetrics* metrics) { g_installed = metrics; }
void SetDefaultScreen(ScreenMetrics* metrics) { g_default = metrics; }
