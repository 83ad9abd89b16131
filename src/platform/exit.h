#pragma once
// "End the program at once": runs no shut-down step of the windows, only the
// registered release hooks (keying and push-to-talk lines, open ports).
#include <functional>

// In the program this never returns. Under a test's handler it returns after
// the handler ran, so every caller must return straight after calling it.
void EndProgram(int code = 0);
// Empty = the real exit. Returns the handler it replaces.
std::function<void(int)> SetExitHandler(std::function<void(int)> handler);
// Release steps run on every way out, in the order added; each must be safe
// to run more than once.
int AddReleaseHook(std::function<void()> hook);
void RemoveReleaseHook(int id);
void RunReleaseHooks();
