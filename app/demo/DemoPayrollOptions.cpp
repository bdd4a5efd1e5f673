// The demo company's record and its payroll options: the company and the ledger accounts payroll books to
// are written straight to their files (other modules keep them), then a clerk sets the payroll accounts,
// the accrual distribution, the posting and paycheck options, the state for new employees and the
// time-off labels in the Payroll Setup Options window.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The account number is the key of the lookup; the description is used only when the account has
// to be added.
struct DemoAccount {
    const char* account;
    const char* description;
};
// The options script below types these four numbers again as literals, so a changed number must be
// changed in both places.
constexpr DemoAccount accounts[] = {{"1010", "Payroll Checking"}, {"2300", "Wages Payable"},
                                    {"6100", "Payroll Taxes"}, {"6200", "Workers Compensation"}};
// The order is fixed by the script: vacation, sick, pension title. The last one also helps to tell
// whether the options were already entered.
constexpr const char* labels[] = {"Vacation", "Sick Leave", "Personal Time"};

} // namespace

// Accounts and company record are put on file first, because the options window names those
// accounts and changes that record. Existing accounts are left as they are, and a failure returns
// 1 without undoing earlier additions.
int demoPayrollOptions(Session& s, std::ostream& out, std::ostream& err)
{
    Alias<GLMASTER> gl(s);
    for (auto& a : accounts) {
        clear(gl);
        gl.Account = a.account;
        // Any result other than None is taken as a missing account; if the cause was something
        // else, the add that follows reports its own error.
        if (get(gl, GLM::KEYACCOUNT) == err::None)
            continue;
        // Emptied again after the failed lookup, so that the new account holds only the two fields
        // set here.
        clear(gl);
        gl.Account = a.account;
        gl.Description = a.description;
        if (add(gl) != err::None) {
            err << "cannot add ledger account " << a.account << ": " << errorText(s) << "\n";
            return 1;
        }
    }

    auto& SYS = s.buffer<SYSTEMS>();
    if (!readCompanyRecord(s)) {
        Alias<SYSTEMS> company(s);
        company.COMPANYNAME = "Tessaro Demo Builders";
        company.ADDRESS1 = "100 Main Street";
        company.CITY = "Salem";
        company.STATE = "OR";
        company.ZIP = "97301";
        if (add(company) != err::None) {
            err << "cannot add the company record: " << errorText(s) << "\n";
            return 1;
        }
        out << "company " << clip(company.COMPANYNAME.view()) << ": added\n";
        // The record was filled through the alias, while SYS refers to the session's buffer;
        // reading it again brings the new company into the buffer that the check and the window
        // work with.
        readCompanyRecord(s);
    }
    // These are the first and the last field the script types, and both must match. A company with
    // checking account 1010 but another pension title goes through the window again. Trailing
    // blanks are clipped before comparing.
    if (clip(SYS.PRChecking.view()) == "1010" && clip(SYS.PensionTitle.view()) == labels[2]) {
        out << "payroll options: kept\n";
        return 0;
    }

    ScriptedClerk clerk(s);
    // The accounts and the distribution are entered before the sheet is turned, the posting and
    // paycheck fields after it. The doubled ampersand in the page's name stands for a single one
    // in the displayed text.
    clerk.script()
        .on("UpdatePRSetup")
        .type("?SYS:PRCHECKING", "1010")
        .type("?SYS:WAGESPAYABLE", "2300")
        .type("?OFFICE:FICA", "6100")
        .type("?OFFICE:UNEMPLOYMENT", "6100")
        .type("?OFFICE:WORKCOMP", "6200")
        .type("?JOB:FICA", "D")
        .type("?JOB:UNEMPLOYMENT", "D")
        .type("?JOB:WORKCOMP", "D")
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:POSTINSUMMARY", "1")
        .type("?SYS:REGULARHOURLIMIT", "40")
        .choose("?POSTINGDETAIL", "Standard Level of Detail")
        .choose("?SYS:DEFAULTSTATE", "OR")
        .choose("?SYS:SSONCHECK", "2")
        .type("?SYS:PRPRINTCHECKNUMBER", "1")
        .type("?SYS:VACATIONTITLE", labels[0])
        .type("?SYS:SICKTITLE", labels[1])
        .type("?SYS:PENSIONTITLE", labels[2])
        .press("?OK");
    // A change and not an insert, since by now the record was either found or added above.
    if (!clerk.run(UpdatePRSetup, ChangeRecord, RequestCompleted, "payroll options", err))
        return 1;
    // The state is taken from the buffer after the window has run, while the accounts and labels
    // are the constants that were typed.
    out << "payroll options: checking 1010, wages payable 2300, new employees in " << clip(SYS.DEFAULTSTATE.view())
        << ", time off " << labels[0] << " / " << labels[1] << " / " << labels[2] << "\n";
    return 0;
}

} // namespace tespr
