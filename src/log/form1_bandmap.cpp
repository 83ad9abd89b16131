// The main window's band map.
#include "log/form1.h"

// The spot area stays hidden until a cluster route opens it, and only then
// has labels to redraw; the redraw arrives with DX spotting.
void Form1::RefreshBandMap() {}
