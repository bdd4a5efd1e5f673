// What the employee form shows beside its coded fields: the descriptions of the timesheet defaults, the texts
// of the EEO category and the ethnicity codes, the summary of an accrual, and the deduction numbers in use.
#include <cstdio>
#include <utility>

#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace {

// The description of the row whose key field holds `code`, cut to `width`; blank when there is none.
template <class R, class C, class D>
std::string describeRow(Session& s, KeyRef<R> key, C R::*codeField, const C& code, D R::*description,
                        std::size_t width = 30)
{
    // The code's type must be exactly that of the key field, since both fix the template's C; that
    // is why some callers convert first. Any error from get, not only a missing row, gives a blank
    // description.
    Alias<R> a(s);
    a.*codeField = code;
    if (get(a, key) != err::None)
        return {};
    return std::string(utf8Left(clip((a.*description).view()), width));
}

// Read in both directions, so codes and texts must each stay unique: the first match wins.
const std::pair<const char*, const char*> eeoCategories[] = {
    {"1.1", "Executive/Senior Level Official or Manager"},
    {"1.2", "First/Mid-Level Official or Manager"},
    {"2", "Professional"},
    {"3", "Technician"},
    {"4", "Sales Worker"},
    {"5", "Administrative Support Worker"},
    {"6", "Craft Worker"},
    {"7", "Operative"},
    {"8", "Laborer or Helper"},
    {"9", "Service Worker"},
};

// The left side is the stored code, the right side the text shown. Changing a left side would
// leave records stored with the old code without a text.
const std::pair<const char*, const char*> ethnicities[] = {
    {"American Indian", "American Indian or Alaska Native"},
    {"Asian", "Asian"},
    {"African American", "Black or African American"},
    {"Pacific", "Native Hawaiian or Other Pacific Islander"},
    {"Caucasian", "White"},
    {"Hispanic", "Hispanic or Latino"},
    {"Mixed", "Two or More Races"},
    {"Other", "Other"},
};

} // namespace

void showDefaultDescriptions(EmployeeForm& f)
{
    // Each description is assigned on every call, blank when its code is blank or zero, so nothing
    // from an earlier code or employee stays beside an emptied field.
    Session& s = f.s;
    const PREMP& PRE = f.PRE;
    // The code is converted to Str<5> to match the key field's type, and this description may run
    // to 40 characters instead of the usual 30.
    f.BILLINGCRAFTNAME = PRE.BillingCraftCode.view().empty()
        ? std::string() : describeRow(s, PRBC::KEYCRAFT, &PRBCRAFT::CRAFT, Str<5>(PRE.BillingCraftCode), &PRBCRAFT::DESCRIPTION, 40);
    f.GLACCOUNTDESC = PRE.DefaultAccount.view().empty()
        ? std::string() : describeRow(s, GLM::KEYACCOUNT, &GLMASTER::Account, PRE.DefaultAccount, &GLMASTER::Description);
    f.WCDESCRIPTION = PRE.WComp.view().empty()
        ? std::string() : describeRow(s, PRWC_::KEYWCID, &PRWC::WCID, PRE.WComp, &PRWC::Description);
    f.LBDESCRIPTION = PRE.Liability.view().empty()
        ? std::string() : describeRow(s, PRL::KEYLBID, &PRLIAB::LBID, PRE.Liability, &PRLIAB::Description);
    f.CERTDESCRIPTION = PRE.Certified.view().empty()
        ? std::string() : describeRow(s, PRC::KEYCERTIFIEDID, &PRCERT::CertifiedID, PRE.Certified, &PRCERT::Description);
    f.FRINGEDESCRIPTION = PRE.DefaultUnion == 0
        ? std::string() : describeRow(s, PRUT::KEYTABLEID, &PRUNTABL::TABLEID, PRE.DefaultUnion, &PRUNTABL::Description);
    f.JOBNAME = PRE.DefaultJob.view().empty()
        ? std::string() : describeRow(s, JCH::KEYJOBID, &JCHEADER::JOBID, PRE.DefaultJob, &JCHEADER::JOBNAME);
    f.SHIFTDESCRIPTION = PRE.Shift.view().empty()
        ? std::string() : describeRow(s, PRSH::KEYSHIFTID, &PRSHIFT::ShiftID, PRE.Shift, &PRSHIFT::Description);
    f.PAYPACKAGEDESCRIPTION = PRE.DEFAULTPAYPAK == 0
        ? std::string() : describeRow(s, PRPP::KEYRECORDID, &PRPAYPAK::RECORDID, PRE.DEFAULTPAYPAK, &PRPAYPAK::Description);
    // Needs no test for blank here, because describeCostCode makes its own after cutting the code.
    f.COSTCODEDESCRIPTION = describeCostCode(s, PRE.DefaultCostCode.view());
}

std::string describeCostCode(Session& s, std::string_view code)
{
    // Only the first COSTCODELEN characters name the cost code, and never more than the 10 the key
    // field takes. With a length of 6, "01-100-200" is looked up as "01-100".
    const auto len = static_cast<std::size_t>(payrollGlobals(s).COSTCODELEN);
    const std::string_view named = utf8Left(code, std::min(len, std::size_t(10)));
    if (clip(named).empty())
        return {};
    return describeRow(s, JCD::KEYCOSTCODE, &JCCODE::COSTCODE, Str<10>(named), &JCCODE::DESCRIPTION);
}

std::string eeoCategoryText(const Decimal& code)
{
    // Compared as decimals, not as text, so the way a code is written does not matter. A code
    // outside the table reads "None".
    for (auto& [value, text] : eeoCategories)
        if (Decimal(value) == code)
            return text;
    return "None";
}

Decimal eeoCategoryCode(std::string_view text)
{
    for (auto& [value, t] : eeoCategories)
        if (text == t)
            return Decimal(value);
    // "None" is not in the table and so gives 0, which eeoCategoryText turns back into "None".
    return Decimal(0);
}

std::string ethnicityText(std::string_view code)
{
    // The code is clipped first, so trailing blanks from a fixed-width field do not prevent a
    // match; upper and lower case do count.
    for (auto& [c, text] : ethnicities)
        if (clipView(code) == c)
            return text;
    return {};
}

std::string ethnicityCode(std::string_view text)
{
    // The text must match exactly, without clipping. An unknown text gives a blank code.
    for (auto& [code, t] : ethnicities)
        if (text == t)
            return code;
    return {};
}

void CollectDeductionNumbers(Session& s)
{
    // Works from the session's PREMP buffer, so the wanted employee must be current there before
    // the call. The list is emptied first; an employee without deductions leaves it empty.
    auto& numbers = employeeModule(s).EmployeeDedNumbers;
    numbers.clear();
    forEachRow(s, PRED::KEYEMPLOYEEID, s.buffer<PREMP>().EmployeeID,
               [&](const PREMPD& d) { numbers.push_back(d.DedNumber); });
}

} // namespace tespr
