// Makes the audit company afresh in the folder given (the audit_company fixture of CTest) from the job
// company of this run.
#include "tests/support/AuditCompany.h"
#include "tests/support/CompanyMaking.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::audit::auditCompanyFolder(), t::audit::makeAuditCompany, "audit company");
}
