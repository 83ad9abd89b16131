#pragma once
// The start-up sequence, run once before any other window: records the start
// folder, shows the logo window (showLogo returns once it has closed), finds or
// creates the per-user folders, loads the shared preferences and makes the
// backup folder. The caller then opens the main window.
#include <functional>

void RunStartUp(const std::function<void()>& showLogo);
