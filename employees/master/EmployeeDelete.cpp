// Deleting an employee: the rules that keep an employee who has been paid, or whose pay still waits in a
// batch, and the delete itself with the attachments, photograph and notes in one transaction. The list's
// Delete comes here through the employee form opened to delete, and so does any other caller of the form.
#include <vector>

#include "core/library/Library.h"
#include "employees/master/EmployeeAudit.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/session/Session.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

const char* const cannotDelete = "Cannot Delete Employee";
const char* const postedTransactions =
    "This employee cannot be deleted while posted payroll transactions exist in the Payroll Transaction file.  "
    "Once all posted transactions for this employee have been purged from the file, the employee can be deleted.";
// Posting needs the employee of every timesheet, handwritten check and void it is handed.
const char* const unpostedTimesheets =
    "This employee cannot be deleted while unposted timesheets or checks exist in a Timesheet Batch.  Once they "
    "have been posted or deleted, the employee can be deleted.";

bool hasUnpostedPay(Session& s, UShort id)
{
    return exists(s, PRTH::KEYEMPLOYEEID, id) || exists(s, PRTD::KEYEMPLOYEEID, id);
}

void refuse(Session& s, const std::string& text, const char* caption)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
    message(s, text, caption, Icon::Exclamation);
}

// The employee with its owned rows, attachments and photograph in one transaction, which also holds the
// timesheet files so that no timesheet of the employee can be added meanwhile; the stored files go and the
// log is written only once the rows are gone for good.
bool deleteRows(Session& s, std::int64_t row)
{
    Alias<PREMP> PRE(s);
    if (reget(On<PREMP>(PRE), row) != err::None)
        return false;
    const PREMP employee = PRE;
    Transaction t(*s.database());
    if (const int rc = begin<PREMP, IMAGES, NOTES, PRTIMHD, PRTIMDET>(s, t); rc != err::None) {
        message(s, err::text(rc) + " Deleting PREmp Record", "", Icon::Exclamation);
        return false;
    }
    auto fail = [&](const std::string& text) {
        t.rollback();   // before the message: no lock waits on the user
        message(s, text, "", Icon::Exclamation);
        return false;
    };
    if (hasUnpostedPay(s, employee.EmployeeID)) {
        t.rollback();
        refuse(s, unpostedTimesheets, cannotDelete);
        return false;
    }
    std::vector<IMAGES> removed;
    for (const char* type : {"PREmp", "Employee"}) {
        Alias<IMAGES> IMG(s);
        IMG.Type = type;
        IMG.NUMERICID = employee.EmployeeID;
        setAt(IMG, IMG::KEYTYPENUMERICID);
        std::vector<std::int64_t> rows;
        while (next(IMG) == err::None && IMG.Type == type && IMG.NUMERICID == employee.EmployeeID) {
            rows.push_back(IMG.fileBuffer().current());
            removed.push_back(IMG);
        }
        for (auto r : rows)
            if (reget(On<IMAGES>(IMG), r) != err::None || del(IMG) != err::None)
                return fail(clip(errorText(s)) + " Deleting Images");
    }
    // The employee's own notes go with it.
    Alias<NOTES> notes(s);
    notes.EmployeeID = employee.EmployeeID;
    setAt(notes, NOTE::KEYEMPLOYEEID);
    std::vector<std::int64_t> noteRows;
    while (next(notes) == err::None && notes.EmployeeID == employee.EmployeeID)
        noteRows.push_back(notes.fileBuffer().current());
    for (auto r : noteRows)
        if (reget(On<NOTES>(notes), r) != err::None || del(notes) != err::None)
            return fail(clip(errorText(s)) + " Deleting Notes");
    if (del(PRE) != err::None || t.commit() != err::None)
        return fail(clip(errorText(s)) + " Deleting PREmp Record");
    // The Overview password's hash goes from the secret store with the row that named it.
    try {
        forgetReplacedOverviewPassword(s, employee.Password.view(), {});
    } catch (const SecretStoreError&) {
        // A store that cannot be opened keeps the hash; no row names it any more, so no one can use it.
    }
    if (procedureExists(s, "REMOVEIMAGEFILE@F"))
        for (auto& image : removed) {
            s.buffer<IMAGES>() = image;
            callProcedure(s, "REMOVEIMAGEFILE@F");
        }
    logActivity(s, "PR Employees",
                "Deleted Employee (" + std::to_string(employee.EmployeeID) + ") " + employee.FullName.str());
    return true;
}

} // namespace

bool DeleteEmployee(Session& s)
{
    Alias<PREMP> PRE(s);
    PRE.EmployeeID = s.buffer<PREMP>().EmployeeID;
    if (get(PRE, PRE::KEYEMPLOYEEID) != err::None)
        return false;
    const UShort id = PRE.EmployeeID;

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None || user.EditEmployees == 0) {
        refuse(s, "Your user access level is insufficient to make changes to the Employee File.", "Access Denied");
        return false;
    }
    if (PRE.Executive == 1 && !userRights(s).EXECPR) {
        refuse(s, "User " + s.USERID + " is not authorized to delete this executive payroll record.", "Access Denied");
        return false;
    }
    Alias<PRPRIOR> PRP(s);
    PRP.EmployeeID = id;
    PRP.EarningsYear = UShort(s.clock().today().year());
    if (get(PRP, PRP::KEYEMPLOYEEYEAR) == err::None && PRP.YTDFedGrossUser != Decimal(0)) {
        refuse(s, "This employee has been paid wages during the current calendar year.  The employee cannot be "
                  "deleted while these wages exist.  The employee can be marked 'Inactive' and deleted after "
                  "payroll year-end processing has been completed.",
               cannotDelete);
        return false;
    }
    if (exists(s, PRTR::KEYEMPLOYEEID, id)) {
        if (PRE.Status != 1) {
            refuse(s, postedTransactions, cannotDelete);
            return false;
        }
        if (message(s, std::string(postedTransactions) + "||Would you like to mark this employee INACTIVE at this time?",
                    "Mark Employee Inactive?", Icon::Question, "&Yes|&No") == 1) {
            // Read again: another user may have changed the employee meanwhile.
            Alias<PREMP> e(s);
            e.EmployeeID = id;
            if (get(e, PRE::KEYEMPLOYEEID) == err::None) {
                e.Status = 0;
                if (put(e) != err::None)
                    message(s, clip(errorText(s)) + " Saving PREmp Record", "", Icon::Exclamation);
            }
        }
        return false;
    }
    if (hasUnpostedPay(s, id)) {
        refuse(s, unpostedTimesheets, cannotDelete);
        return false;
    }
    if (message(s, "Are you sure you want to delete the highlighted employee?", "Confirm Delete", Icon::Question,
                "&Yes|&No") != 1)
        return false;
    return deleteRows(s, PRE.fileBuffer().current());
}

} // namespace tespr
