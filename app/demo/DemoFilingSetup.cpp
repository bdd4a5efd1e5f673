// What the company's filings carry beyond the week's pay, set as a clerk would before the quarter and the
// year are closed: the company's federal tax ID in the federal tax window, the employees' Social Security
// numbers in the employee form, the company's telephone (the company record belongs to the other modules,
// so it is written to that row), and the certified job's signer of the statement of compliance (the job is
// the job-cost module's, written to its row as the demo wrote the job).
#include <ostream>
#include <string>

#include "app/demo/Demo.h"

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

constexpr const char* demoEin = "93-1234567";
constexpr const char* signerJob = "CIVIC";

struct Ssn {
    UShort employee;
    const char* typed;
};
// The two employees the week paid: their W-2s and wage records need numbers.
constexpr Ssn ssns[] = {{101, "545-21-1101"}, {102, "545-21-1102"}};

int federalTaxId(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    if (!readCompanyRecord(s)) {
        err << "no company record for the federal tax ID\n";
        return 1;
    }
    if (!clip(s.buffer<SYSTEMS>().FedTaxID.view()).empty()) {
        out << "federal tax ID " << clip(s.buffer<SYSTEMS>().FedTaxID.view()) << ": kept\n";
        return 0;
    }
    clerk.script().on("UpdatePRFed").type("?SYS:FedTaxID", demoEin).press("OK");
    if (!clerk.run(tableProcedure("UPDATEPRFED@F"), ChangeRecord, RequestCompleted, "federal tax window", err))
        return 1;
    out << "federal tax ID " << demoEin << ": typed in the federal tax window\n";
    return 0;
}

int socialSecurityNumbers(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    for (const Ssn& n : ssns) {
        auto& PRE = s.buffer<PREMP>();
        PRE.EmployeeID = n.employee;
        if (get(s, PRE::KEYEMPLOYEEID) != err::None) {
            err << "no employee " << n.employee << " for a Social Security number\n";
            return 1;
        }
        if (PRE.SSN > 0) {
            out << "Social Security number of employee " << n.employee << ": kept\n";
            continue;
        }
        clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").type("?PRE:SSN", n.typed).press("?OK");
        if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "employee form", err))
            return 1;
        out << "Social Security number of employee " << n.employee << ": typed in the employee form\n";
    }
    return 0;
}

int companyPhone(Session& s, std::ostream& out, std::ostream& err)
{
    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None) {
        err << "no company record for the telephone\n";
        return 1;
    }
    if (!clip(company.PHONE.view()).empty()) {
        out << "company telephone: kept\n";
        return 0;
    }
    company.PHONE = demoPhone;
    if (put(company) != err::None) {
        err << "cannot write the company's telephone: " << errorText(s) << "\n";
        return 1;
    }
    out << "company telephone " << demoPhone << ": added\n";
    return 0;
}

int statementSigner(Session& s, std::ostream& out, std::ostream& err)
{
    Alias<JCHEADER> job(s);
    job.JOBID = signerJob;
    if (get(job, JCH::KEYJOBID) != err::None) {
        err << "no certified job " << signerJob << " for the statement's signer\n";
        return 1;
    }
    if (!clip(job.SUBMITTERNAME.view()).empty()) {
        out << "signer of job " << signerJob << "'s statement: kept\n";
        return 0;
    }
    job.SUBMITTERNAME = demoSigner;
    job.SUBMITTERTITLE = demoSignerTitle;
    if (put(job) != err::None) {
        err << "cannot write the signer of job " << signerJob << ": " << errorText(s) << "\n";
        return 1;
    }
    out << "signer of job " << signerJob << "'s statement: " << demoSigner << ", " << demoSignerTitle << "\n";
    return 0;
}

} // namespace

int demoFilingSetup(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    if (federalTaxId(s, clerk, out, err) != 0 || socialSecurityNumbers(s, clerk, out, err) != 0 ||
        companyPhone(s, out, err) != 0 || statementSigner(s, out, err) != 0)
        return 1;
    return 0;
}

} // namespace tespr
