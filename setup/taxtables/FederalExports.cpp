// The exported procedures of the federal tax setup.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "setup/taxtables/FederalTaxes.h"

namespace tespr {

void registerFederalTaxExports(ExportTable& table)
{
    table.add("GETSSLIMIT@FUs", [](Session&, const std::vector<ExportValue>& args) -> ExportValue {
        return static_cast<long long>(GETSSLIMIT(static_cast<std::uint16_t>(std::get<long long>(args.at(0)))));
    });
    table.add("UPDATEPRFED@F", noArguments(UpdatePRFed));
    table.add("UPDATEPRFEDCANADA@F", noArguments(UpdatePRFedCanada));
    table.add("UPDATEPRFEDBROWSEDOWNLOAD@F", noArguments(static_cast<void (*)(Session&)>(UpdatePRFedBrowseDownload)));
    table.add("UPDATEPRFEDTAXITEM@F", noArguments(UpdatePRFedTaxItem));
    table.add("UPDATEPRFEDTAXITEM2@F", noArguments(UpdatePRFedTaxItem2));
    // The payroll setup window's federal tables list opens the table form by this name.
    table.addInternal("UPDATEPRFEDTAX@F", noArguments(UpdatePRFedTax));
}

} // namespace tespr
