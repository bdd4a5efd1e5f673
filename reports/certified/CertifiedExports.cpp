// The certified payroll procedures in the procedure table, under their export names.
#include "reports/certified/Certified.h"

#include "core/library/Library.h"
#include "reports/certified/CraftLines.h"
#include "reports/certified/EcprFiles.h"

namespace tespr {

namespace certifiedlist {
void printCertifiedDefinition(Session& s);
}

void registerCertifiedExports(ExportTable& table)
{
    // The definitions, their dispatcher and the windows the form opens.
    table.add("BROWSECERTIFIEDLIMITS@F", noArguments(BrowseCertifiedLimits));
    table.addInternal("UPDATECERTIFIEDLIMITS@F", noArguments(UpdateCertifiedLimits));
    table.add("PRINTCERTSERVER@F", noArguments(PRINTCERTSERVER));
    // The print of the list and the form: the week rule, then the dispatcher.
    table.addInternal("PRINTCERTIFIEDDEFINITION", noArguments(certifiedlist::printCertifiedDefinition));
    table.add("BROWSEBENEFITPROGRAMS@F", noArguments(BrowseBenefitPrograms));
    table.add("UPDATEBENEFITPROGRAM@F", noArguments(UpdateBenefitProgram));
    table.add("UPDATECERTLIMITSSELECTDEDUCTIONS@F", noArguments(UpdateCertLimitsSelectDeductions));
    // The prompts that close a run.
    table.add("GETPAYMENTDATE@F", noArguments(GetPaymentDate));
    table.add("UPDATEPAYROLLNUMBER@F", noArguments(UpdatePayrollNumber));
    // The certified payroll report and the statements its run closes with.
    table.add("PRINTCERTIFIEDREPORTLAND@F", noArguments(PrintCertifiedReportLand));
    table.add("PRINTCOMPLIANCE347@F", noArguments(PrintCompliance347));
    table.add("PRINTCOMPLIANCE879@F", noArguments(PrintCompliance879));
    table.add("PRINTCOMPLIANCELEGACY@F", noArguments(PrintComplianceLegacy));

    // The exports of the certified payroll report, by the definition's export kind, and the monthly
    // progress report of report type 'M'.
    certified::registerCraftLineWriter(certified::ExportKind::Csv, certified::makeCsvWriter);
    certified::registerCraftLineWriter(certified::ExportKind::Ecpr, certified::makeEcprWriter);
    certified::registerCraftLineWriter(certified::ExportKind::TransXml, certified::makeTransXmlWriter);
    table.add("PRINTMONTHLYPROGRESSREPORT@F", noArguments(PrintMonthlyProgressReport));
}

} // namespace tespr
