#pragma once
// The clean-up of the window tests between cases: every window goes (the main
// window, each window slot's, and whatever waits to be deleted), without its
// unload steps; an end of the program or a box on the way is answered quietly.
void DestroyAllWindows();
