// The exported procedures of the federal tax setup.
#include "core/library/Exports.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/Session.h"

namespace tespr {

namespace {

// A window export: runs the procedure on the session and answers nothing.
ExportProc window(void (*procedure)(Session&))
{
    return [procedure](Session& s, const std::vector<ExportValue>&) -> ExportValue {
        procedure(s);
        return {};
    };
}

} // namespace

void registerFederalTaxExports(ExportTable& table)
{
    table.add("GETSSLIMIT@FUs", [](Session&, const std::vector<ExportValue>& args) -> ExportValue {
        return static_cast<long long>(GETSSLIMIT(static_cast<std::uint16_t>(std::get<long long>(args.at(0)))));
    });
    table.add("UPDATEPRFED@F", window(UpdatePRFed));
    table.add("UPDATEPRFEDCANADA@F", window(UpdatePRFedCanada));
    table.add("UPDATEPRFEDBROWSEDOWNLOAD@F", window(UpdatePRFedBrowseDownload));
    table.add("UPDATEPRFEDTAXITEM@F", window(UpdatePRFedTaxItem));
    table.add("UPDATEPRFEDTAXITEM2@F", window(UpdatePRFedTaxItem2));
}

} // namespace tespr
