// The exported procedures of the federal values tab's neighbours: the check copies, the payroll accounts
// and the accrual distribution picker.
#include <stdexcept>
#include <string_view>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "setup/company/CompanySetup.h"

namespace tespr {

void registerCompanyFederalExports(ExportTable& table)
{
    table.add("SETUPCOPIESPR@F", noArguments(SetupCopiesPR));
    table.add("UPDATEPRACCOUNTS@F", noArguments(UpdatePRAccounts));
    table.add("OFFICELOOKUPPR@F", noArguments([](Session& s) {
        auto& handOver = s.slot<AccrualLookupHandOver>();
        const char kind = std::string_view("OFPp").find(handOver.AccrualLookupKind) == std::string_view::npos
                              ? 'O'
                              : handOver.AccrualLookupKind;
        handOver.AccrualLookupValue =
            cutTo(OfficeLookupPR(s, static_cast<AccrualLookupKind>(kind), handOver.AccrualLookupValue), 20);
    }));
    // The kind and the value travel as arguments, the chosen value as the answer.
    table.addInternal("OfficeLookupPR", [](Session& s, const std::vector<ExportValue>& args) -> ExportValue {
        if (args.size() != 2 || !std::holds_alternative<std::string>(args[0]) ||
            std::get<std::string>(args[0]).size() != 1 || !std::holds_alternative<std::string>(args[1]))
            throw std::logic_error("OfficeLookupPR takes the kind and the value");
        return OfficeLookupPR(s, static_cast<AccrualLookupKind>(std::get<std::string>(args[0])[0]),
                              std::get<std::string>(args[1]));
    });
}

} // namespace tespr
