// The paycheck procedures in the procedure table, and the check module's globals.
#include "checks/paychecks/Paychecks.h"
#include "checks/paychecks/PaycheckWork.h"
#include "core/library/Library.h"
#include "platform/session/Session.h"

namespace tespr {

CheckModule& checkModule(Session& s) { return s.slot<CheckModule>(); }

void registerPaycheckExports(ExportTable& table)
{
    table.add("PAYCHECKOPTIONS@F", noArguments(PaycheckOptions));
    table.add("CREATEPRCPRINT@F", noArguments(CREATEPRCPRINT));
    table.add("CREATEPRCPRINTSAVED@F", noArguments(CREATEPRCPRINTSAVED));
    table.add("PRINTCHECKSERVER@F", noArguments(PRINTCHECKSERVER));
    table.add("DDEPPAPERWINDOW@F", noArguments(DDepPaperWindow));
    table.addInternal("CHECKREPRINTWINDOW@F", noArguments(CheckReprintWindow));
    table.add("SWAPPAPERWINDOW@F", noArguments(SwapPaperWindow));
    table.add("PRINTALIGNMENTPRCHECK@F", noArguments(PRINTALIGNMENTPRCHECK));
    // The number of copies in.
    table.addInternal("PRINTINSTANTCHECK@Fl", [](Session& s, const std::vector<ExportValue>& args) {
        PrintInstantCheck(s, static_cast<int>(std::get<long long>(args.at(0))));
        return ExportValue{};
    });
    // The period end date (a day number) and the pay periods a year in; the period's text out.
    table.add("GETPAYPERIODDISPLAY@FbdUc", [](Session& s, const std::vector<ExportValue>& args) -> ExportValue {
        const auto end = Date(static_cast<std::int32_t>(std::get<long long>(args.at(0))));
        return GETPAYPERIODDISPLAY(s, end, static_cast<std::uint8_t>(std::get<long long>(args.at(1))));
    });
}

} // namespace tespr
