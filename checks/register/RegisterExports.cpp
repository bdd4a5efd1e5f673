// The check register, its definitions, the PDF filing and the voucher journals in the procedure table.
#include "checks/register/Register.h"
#include "core/library/Library.h"

namespace tespr {

void registerRegisterExports(ExportTable& table)
{
    table.add("PRINTPRCKREGISTER@F", noArguments(PrintPRCkRegister));
    table.add("BROWSEPRCHECKREGISTERLIMITS@F", noArguments(BrowsePRCheckRegisterLimits));
    table.addInternal("UPDATEPRCHECKREGISTERLIMITS@F", noArguments(UpdatePRCheckRegisterLimits));
    table.add("ATTACHPAYCHECKPDFS@F", noArguments(AttachPaycheckPDFs));
}

} // namespace tespr
