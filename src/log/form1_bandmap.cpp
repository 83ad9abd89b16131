// The main window's band map.
#include "log/form1.h"

// The spot area stays hidden until a cluster route opens it; until then it
// has no labels to redraw.
void Form1::RefreshBandMap() {}
