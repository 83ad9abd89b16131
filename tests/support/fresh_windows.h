#pragma once
// The clean-up of the window tests between cases: every window goes (the main
// window, each window slot's, and whatever waits to be deleted), and the
// dialog layer, screen, keyer calls and WinKey link go back to the program's.
// Windows are destroyed without their unload steps; an end of the program or
// a box on the way is answered quietly.
void DestroyWindowsAndDoubles();
