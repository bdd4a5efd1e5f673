// What the code lists of this folder share beyond the platform's browse (inside this folder only).
#pragma once

#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

// The user's setting for lists at full height: the window opens at the suite's tallest list height (a place
// the user keeps for the window still wins when it is restored).
inline void openAtFullHeight(Session& s, WindowManager& w)
{
    if (s.OPENMAX == 1)
        w.window().at.height = s.MAXHEIGHT;
}

} // namespace tespr
