// The exported procedures of the fringe benefit dictionary and the union windows.
#include "core/library/Library.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Fringes.h"

namespace tespr {

void registerFringeExports(ExportTable& table)
{
    table.add("BROWSEPRFRINGE@F", noArguments(BrowsePRFringe));
    table.add("UPDATEPRFRINGE@F", noArguments(UpdatePRFringe));
    table.add("UPDATEPRUNTABL@F", noArguments(UpdatePRUnTabl));
    table.add("BROWSEPRUNHD@F", noArguments(BrowsePRUnHd));
    table.add("UPDATEPRUNHD@F", noArguments(UpdatePRUnHd));
}

} // namespace tespr
