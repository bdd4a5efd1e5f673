// The exported procedures of the certified codes, billing crafts and billing craft tables.
#include "core/library/Exports.h"
#include "setup/paytables/Crafts.h"

namespace tespr {

namespace {

ExportProc noArguments(void (*procedure)(Session&))
{
    return [procedure](Session& s, const std::vector<ExportValue>&) -> ExportValue {
        procedure(s);
        return {};
    };
}

} // namespace

void registerCraftTableExports(ExportTable& table)
{
    table.add("BROWSEPRCERT@F", noArguments(BrowsePRCert));
    table.add("UPDATEPRCERT@F", noArguments(UpdatePRCert));
    table.add("BROWSEPRBCRAFT@F", noArguments(BrowsePRBCraft));
    table.add("BROWSEPRCTABLE@F", noArguments(BrowsePRCTable));
    table.add("UPDATEPRCTABLE@F", noArguments(UpdatePRCTable));
    table.add("UPDATEPRCTDET@F", noArguments(UpdatePRCTDet));
    table.add("BROWSEPRCTDET@F", noArguments(BrowsePRCTDet));
    table.add("BROWSEPRUNHD@F", noArguments(BrowsePRUnHd));
    table.add("UPDATEPRUNHD@F", noArguments(UpdatePRUnHd));
}

} // namespace tespr
