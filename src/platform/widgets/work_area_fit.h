#pragma once
// Fitting a window laid out on the 9600 x 7200-twip design surface to the
// desktop work area: the window keeps its share of the work area and is centred
// exactly in it; every control follows the window's growth, and fonts grow by
// the screen-width ratio, never by more than 1.5. A step that fails is passed
// over and the next one runs.
#include "platform/widgets/design_form.h"

void FitToWorkArea(DesignForm& form);

// The same over the whole screen, not the work area: window and controls grow
// by the screen's width and height ratios (controls of the shared kinds), the
// window centred on the screen, fonts by the screen-width ratio up to 1.5.
void FitToWholeScreen(DesignForm& form);

// The window over the whole work area, its frame at (0, 0); every control
// follows the change of the window's outer size, and control fonts are
// multiplied by fontRatio (1 keeps them). A step that fails is passed over.
void FillWorkArea(DesignForm& form, float fontRatio);
