// The demo's pay codes: a compensation and a liability code typed into their lists, two deductions (the
// 401(k) plan's deferrals exempt from federal and state income tax, as its box-12 code D says) and an
// employer accrual through the deduction form, and a certified craft through its form.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRWC.h"

namespace tespr {

namespace {

// Each row becomes one pass through the deduction form. The kind is both the option to choose and
// the text that decides which fields are typed, so a row whose spelling differs from "Employer
// Accrual" is entered as a deduction.
struct DemoDeduction {
    UShort number;
    const char* kind;          // the option's text
    const char* description;
    const char* abbreviation;
    const char* type;
    const char* w2;            // employee list entry ("" = leave it)
    // Fills in the employer match at 50 percent; looked at only for rows that are not accruals.
    bool match;
    bool pretax = false;       // exempt from federal and state income tax, as a 401(k)'s deferrals are
};

} // namespace

// Every code is looked up by key before it is entered, so a repeated run skips what is on file.
// The first failed run returns 1, and codes added before it are not taken back.
int demoPayCodes(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);

    if (exists(s, PRWC_::KEYWCID, "5403")) {
        out << "workers' compensation code 5403: kept\n";
    } else {
        // The entry is typed in the list itself: Tab goes on from the code to the description,
        // Enter ends the row, and Close leaves the list only after that.
        clerk.script().on("BrowsePRWC").press("&Add").edit("5403", Key::Tab).edit("Carpentry", Key::Enter).press("Close");
        if (!clerk.run(BrowsePRWC, NoRequest, RequestCompleted, "workers' compensation code 5403", err))
            return 1;
        out << "workers' compensation code 5403: added\n";
    }

    if (exists(s, PRL::KEYLBID, "L100")) {
        out << "liability code L100: kept\n";
    } else {
        clerk.script().on("BrowsePRLiab").press("&Add").edit("L100", Key::Tab).edit("Contractors", Key::Enter).press("Close");
        if (!clerk.run(BrowsePRLiab, NoRequest, RequestCompleted, "liability code L100", err))
            return 1;
        out << "liability code L100: added\n";
    }

    // Row 2 runs as "deduction 2" with a flat amount, the match, the W-2 entry and both
    // exemptions; row 50 runs as "employer accrual 50" and gets only its number, description and
    // abbreviation.
    const DemoDeduction deductions[] = {
        {1, "Standard Deduction", "Union Dues", "DUES", "Percent of Gross", "", false},
        {2, "Standard Deduction", "401(k) Plan", "401K", "Flat Amount", "D  401(k)", true, true},
        {50, "Employer Accrual", "Pension Accrual", "PENS", "", "", false},
    };
    for (auto& d : deductions) {
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        const bool accrual = d.kind == std::string("Employer Accrual");
        const std::string what = (accrual ? "employer accrual " : "deduction ") + std::to_string(d.number);
        if (exists(s, PRD::KEYDEDNUMBER, d.number)) {
            out << what << ": kept\n";
            continue;
        }
        // The number, description and abbreviation have separate controls for accruals and
        // deductions, told apart by this prefix. The choice of kind goes through ?PRD: in both
        // cases.
        const std::string page = accrual ? "?Accr:" : "?PRD:";
        auto& form = clerk.script().on("UpdatePRDed");
        form.choose("?PRD:ACCRUAL", d.kind)
            .type(page + "DEDNUMBER", std::to_string(d.number))
            .type(page + "DESCRIPTION", d.description)
            .type(page + "ABBREVIATION", d.abbreviation);
        if (!accrual) {
            if (d.match)
                form.type("?PRD:EMPLOYERMATCH", "1").type("?PRD:MATCHPERCENT", "50");
            form.choose("?PRD:TYPE", d.type);
            // Tests the first character, so "" leaves the W-2 list as the form has it. The pointer
            // itself must not be null.
            if (*d.w2)
                form.choose("?EmployeeW2", d.w2);
            if (d.pretax)
                form.type("?PRD:EXEMPTFEDTAX", "1").type("?PRD:EXEMPTSTATETAX", "1");
        }
        form.press("&OK");
        if (!clerk.run(UpdatePRDed, InsertRecord, RequestCompleted, what.c_str(), err))
            return 1;
        out << what << ": added" << (d.pretax ? ", exempt from federal and state income tax" : "") << "\n";
    }

    if (exists(s, PRC::KEYCERTIFIEDID, "CARP")) {
        out << "certified craft CARP: kept\n";
    } else {
        clerk.script()
            .on("UpdatePRCert")
            .type("?PRC:CertifiedID", "CARP")
            .type("?PRC:Description", "Carpenter")
            .type("?PRC:REGULARRATE", "32.50")
            .press("&OK");
        if (!clerk.run(UpdatePRCert, InsertRecord, RequestCompleted, "certified craft CARP", err))
            return 1;
        out << "certified craft CARP: added\n";
    }
    return 0;
}

} // namespace tespr
