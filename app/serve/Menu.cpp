#include "app/serve/Menu.h"

#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"
#include "reports/designer/DesignerReports.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr::serve {

namespace {

struct Group {
    std::string caption;
    std::vector<MenuItem> items;
};

std::vector<MenuItem> grouped(std::vector<Group> groups)
{
    std::vector<MenuItem> out;
    for (auto& g : groups)
        for (auto& item : g.items) {
            item.group = g.caption;
            out.push_back(std::move(item));
        }
    return out;
}

} // namespace

const std::vector<MenuItem>& menu()
{
    static const std::vector<MenuItem> items = grouped({
        {"Payroll",
         {
             {"BROWSEPREMP@F", "Employees"},
             {"BROWSEPRBATCH@F", "Payroll Batches"},
             {"PAYCHECKOPTIONS@F", "Print Paychecks"},
             {"BROWSEEMAILVOUCHERS@F", "Email Pay Vouchers",
              [](Session& s) {
                  dataArguments(s).JOBFIELD = "PR";   // the payroll journals, not the payables ones
                  callProcedure(s, "BROWSEEMAILVOUCHERS@F");
              }},
             {"UPDATEEMAILSTANDARDMESSAGE@F", "Customize Email Message Template"},
         }},
        {"Setup",
         {
             {"UPDATEPRSETUP@F", "Payroll Setup Options"},
             {"BROWSEPRSTATE@F", "States"},
             {"BROWSEPRPROVINCE@F", "Provinces"},
             {"UPDATEPRFED@F", "Federal Tax Setup"},
             {"BROWSEPRLOCAL@F", "Local Taxes"},
             {"BROWSEPRDED@F", "Deductions"},
             {"BROWSEPRFRINGE@F", "Fringe Benefits"},
             {"BROWSEPRUNHD@F", "Unions"},
             {"BROWSEPRWC@F", "Workers' Compensation Codes"},
             {"BROWSEPRCERT@F", "Certified Codes"},
             {"BROWSEPRBCRAFT@F", "Billing Crafts"},
             {"BROWSEPROTHER@F", "Other Pay Types"},
             {"BROWSEPRSHIFT@F", "Shift Differentials"},
             {"BROWSEPRPAYPAK@F", "Pay Packages"},
             {"UPDATEPRACCOUNTS@F", "Payroll Accounts"},
             {"UPDATEPRFEDCANADA@F", "Canadian Federal Tax Setup"},
             {"BROWSEPRTAXTABL@F", "Tax Tables"},
             {"BROWSEPRCTABLE@F", "Billing Craft Tables"},
             {"BROWSEPRWCSTATE@F", "State Workers' Comp Rates"},
             {"BROWSEPRLBSTATE@F", "State Liability Rates"},
             {"SELECTSUPER@F", "Superintendents"},
             {"DESIGNCHECKFORM", "Check Form Designer", DesignCheckForm},
             {"SETUPAATRIX@F", "Aatrix Program Interface"},
         }},
        {"Reports",
         {
             {"STATELISTING", "State Listing", StateListing},
             {"BROWSEPRINTPAYSTUBS@F", "Reprint Paycheck Stubs"},
             {"BROWSEPRCHECKREGISTERLIMITS@F", "Payroll Check Register"},
             {"BROWSEAATRIX@F", "Payroll Forms"},
             {"BROWSEEARNINGSDETAILLIMITS@F", "Earnings Reports"},
             {"BROWSEDEDUCTIONREPORTLIMITS@F", "Payroll Deduction Report"},
             {"BROWSEEMPLOYEELISTLIMITS@F", "Employee Lists"},
             {"PRINTEMPLOYEELISTQL@F", "Employee List (Designed)", OpenDesignedEmployeeList},
             {"PRINTTIMECARD@F", "Blank Timecard"},
             {"BROWSEQUARTERENDLIMITS@F", "Quarter End Reports"},
             {"BROWSECERTIFIEDLIMITS@F", "Certified Payroll Reports"},
             {"BROWSEOSHALIMITS@F", "OSHA Reporting"},
             {"BROWSEEEOLIMITS@F", "Employment Utilization and EEO Reports"},
             {"BROWSEWCAUDITLIMITS@F", "Workers Compensation Audit"},
             {"BROWSELBAUDITLIMITS@F", "General Liability Audit"},
             {"BROWSEW2LIMITS@F", "W-2 Printing"},
             {"BROWSEUNEMPLIMITS@F", "Unemployment Reports"},
             {"UPDATE941LIMITS_2020@F", "Form 941 (2020 Layout)"},
             {"UPDATE940LIMITS@F", "Form 940 Setup"},
             {"TEMP940MENU@F", "Blank Form 940 or 940-EZ"},
             {"UPDATE941LIMITS@F", "Form 941 (Before April 2020)"},
             {"UPDATE944LIMITS@F", "Form 944"},
             {"BROWSERRLIMITS@F", "Railroad Reports"},
             {"UPDATECT1LIMITS@F", "Form CT-1 Setup"},
             {"PRINTFEDEARNINGSQL@F", "Federal Earnings (Designed)", [](Session& s) { OpenDesignedEarnings(s, "PRINTFEDEARNINGSQL@F"); }},
             {"PRINTSTATEEARNINGSQL@F", "State Earnings (Designed)", [](Session& s) { OpenDesignedEarnings(s, "PRINTSTATEEARNINGSQL@F"); }},
             {"PRINTLOCALEARNINGSQL@F", "Local Earnings (Designed)", [](Session& s) { OpenDesignedEarnings(s, "PRINTLOCALEARNINGSQL@F"); }},
             {"PRINTEARNINGSDETAILQL@F", "Earnings Detail (Designed)", [](Session& s) { OpenDesignedEarnings(s, "PRINTEARNINGSDETAILQL@F"); }},
             {"UPDATEHEALTHCOVERAGEREPORTING@F", "Health Coverage Reporting"},
             {"TRANSMITHEALTHCOVERAGE@F", "Health Coverage Transmission"},
         }},
        {"Union reports",
         {
             {"BROWSEPRUNTRAN@F", "Union Transactions"},
             {"BROWSEPRUNIONREPORTLIMITS@F", "Month-End Union Reports"},
             {"BROWSEPRWEEKLYUNIONREPORTLIMITS@F", "Weekly Union Reports"},
             {"BROWSEPRUNTRANSLISTLIMITS@F", "Union Transaction Listing"},
             {"BROWSEFRINGEBENEFITLISTINGLIMITS@F", "Fringe Benefit Listings"},
             {"BROWSEVACATIONREPORTLIMITS@F", "Time Off Report"},
         }},
        {"Commission reports",
         {
             {"BROWSECOMMISSIONREPORTLIMITS@F", "Commission Reports"},
         }},
    });
    return items;
}

const MenuItem* menuItem(std::string_view exportName)
{
    for (auto& item : menu())
        if (item.exportName == exportName)
            return &item;
    return nullptr;
}

} // namespace tespr::serve
