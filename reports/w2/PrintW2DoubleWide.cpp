// The double-wide standard W-2: on the 14 in stock the left half (0.2 to 5.2 in) carries the name on one
// line and the state lines in two rows each, the right half (5.9 to 13.6 in) the split name, box 13 and
// one row per state line; both print box 9 and the control number.
#include "reports/w2/W2.h"
#include "reports/w2/W2LayoutCopy.h"

namespace tespr {

void PrintW2DoubleWide(Session& s)
{
    using namespace w2layout;
    printDoubleWide(s, "PrintW2DoubleWide",
                    Half{200, 5000, CopyStyle{.splitName = false, .box9 = true, .box13 = false, .stateTwoRows = true}},
                    Half{5900, 7700, CopyStyle{.splitName = true, .box9 = true, .box13 = true}},
                    /*selfMailer=*/false);
}

} // namespace tespr
