// The double-wide self-mailer W-2: on the 14 in stock the left half (0.44 to 8.5 in) carries the split
// name, box 13 and one row per state line, the right half (8.6 to 13.4 in) the name on one line and the
// state lines in two rows each; both print box 9 and the control number.
#include "reports/w2/W2.h"
#include "reports/w2/W2LayoutCopy.h"

namespace tespr {

void PrintW2SelfMailer(Session& s)
{
    using namespace w2layout;
    printDoubleWide(s, "PrintW2SelfMailer",
                    Half{440, 8060, CopyStyle{.splitName = true, .box9 = true, .box13 = true}},
                    Half{8600, 4800, CopyStyle{.splitName = false, .box9 = true, .box13 = false, .stateTwoRows = true}},
                    /*selfMailer=*/true);
}

} // namespace tespr
