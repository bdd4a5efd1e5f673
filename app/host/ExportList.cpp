// Every subsystem's procedures, entered once into the process-wide procedure table: the host boundary is
// the one place that knows them all, so that the subsystems need not know each other.
#include <mutex>

#include "checks/layouts/Layouts.h"
#include "checks/paychecks/Paychecks.h"
#include "checks/stubs/Stubs.h"
#include "checks/vouchers/Vouchers.h"
#include "app/host/tespr.h"
#include "core/library/Library.h"
#include "setup/company/CompanySetup.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "interfaces/imports/Imports.h"
#include "interfaces/exports/Exports.h"
#include "interfaces/taxforms/TaxForms.h"
#include "core/definitions/Definitions.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "time/batches/Batches.h"
#include "time/grid/GridLines.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayLines.h"
#include "time/timesheet/Timesheet.h"
#include "checks/register/Register.h"
#include "reports/designer/DesignerReports.h"
#include "reports/certified/Certified.h"
#include "reports/wcaudit/WcAudit.h"
#include "reports/liability/Liability.h"
#include "reports/osha/Osha.h"
#include "reports/eeo/Eeo.h"
#include "reports/earnings/Earnings.h"
#include "reports/federal_returns/FederalReturns.h"
#include "reports/railroad/Railroad.h"
#include "reports/health_coverage/HealthCoverage.h"
#include "reports/quarter_end/QuarterEnd.h"
#include "reports/state_quarter_end/StateQuarterEnd.h"
#include "reports/unions/Unions.h"
#include "reports/commission/Commission.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/w2/W2.h"

namespace tespr {

// Fills the process-wide table through which procedures are found by name, by handing it in turn
// to the register function of each subsystem. The work is done once per process, however many
// sessions ask for it: tespr_session_new calls this for each session, and the demo calls it for
// itself. tespr_call and the callProcedure steps of the demo depend on it having run first.
void registerExports()
{
    // The flag is constant-initialized, so it is ready even when the first calls come from two
    // threads at once.
    static std::once_flag once;
    // A second caller that arrives during the first call waits here until the table is full, so no
    // session starts on half a table. If a register function throws, the flag stays unset and the
    // next call begins again from the first line.
    std::call_once(once, [] {
        auto& t = ExportTable::instance();
        registerCoreExports(t);
        // Unlike a subsystem's own exports, these are other libraries' windows: they go in with
        // addInternal, except SELECTAPBATCHPR@F, which goes in with add.
        registerSiblingProcedures(t);
        registerTaxTableExports(t);
        registerPayTableExports(t);
        registerCompanyFederalExports(t);
        registerEmployeeExports(t);
        registerEmployeeDeductionExports(t);
        registerPriorFigureExports(t);
        registerW2ViewExports(t);
        registerTaxRecordExports(t);
        registerDepositAndHistoryExports(t);
        registerPayTypeExports(t);
        registerCompanySetupExports(t);
        registerEmployeeListExports(t);
        registerTimesheetLineExports(t);
        registerTimesheetExports(t);
        registerGridLineExports(t);
        registerOtherPayExports(t);
        registerHandCheckExports(t);
        registerDefinitionProcedures(t);
        registerBatchExports(t);
        registerPaycheckExports(t);
        registerLayoutExports(t);
        registerStubExports(t);
        registerRegisterExports(t);
        registerVoucherExports(t);
        registerImportExports(t);
        registerInterfaceExports(t);
        registerTaxFormsExports(t);
        registerEarningsDefinitionExports(t);
        registerEarningsReportExports(t);
        registerDistributionExports(t);
        registerDeductionReportExports(t);
        registerDesignerReportExports(t);
        registerQuarterEndDefinitionExports(t);
        registerFederalQuarterEndExports(t);
        registerFutaOverLimitExports(t);
        registerLocalQuarterEndExports(t);
        registerStateQuarterEndExports(t);
        registerFederalReturnExports(t);
        registerRailroadExports(t);
        registerStateFormatExports(t);
        registerStateWageFileExports(t);
        registerW2ErrorExports(t);
        registerW2Exports(t);
        registerHealthCoverageExports(t);
        registerCertifiedExports(t);
        registerEeoExports(t);
        registerWcAuditExports(t);
        registerLiabilityExports(t);
        registerOshaExports(t);
        registerUnionExports(t);
        registerCommissionExports(t);
        // A new register function has to be called in this list too. A name that nobody entered is
        // not found by tespr_call, which then answers TESPR_UNKNOWN_EXPORT.
        registerEmployeeListReportExports(t);
    });
}

} // namespace tespr
