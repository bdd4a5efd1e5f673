// What the employee form's General, Personal and Rates tabs do when an entry is left or a button pressed:
// the new-number check, the tax states that follow the address, the state row of the withholding state, the
// pay-period warning, the rates, the cost code, and the services of the sibling libraries (map, e-mail,
// envelope, health coverage, direct deposit, time off).
#include "core/library/Library.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

void warnBeep(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

bool validAddress(std::string_view email) { return email.find('@') != std::string_view::npos; }

// The state row of the employee and `state`, made when missing with the tax table `table` chooses. A row made
// here is the form's own until it is saved: abandoning the form removes it.
void makeStateRow(EmployeeForm& f, const std::string& state, UShort table)
{
    Session& s = f.s;
    const PREMP& PRE = f.PRE;
    Alias<PREMPS> row(s);
    row.EmployeeID = PRE.EmployeeID;
    row.StateID = state;
    if (get(row, PRES::KEYEMPLOYEESTATE) == err::None)
        return;
    clear(On<PREMPS>(row));
    row.EmployeeID = PRE.EmployeeID;
    row.StateID = state;
    row.TaxTable = table;
    if (add(row) != err::None) {
        message(s, errorText(s) + " Inserting PREmpS", "", Icon::Exclamation);
        return;
    }
    f.madeStateRows.push_back(row.RECORDID);
}

void removeMadeStateRows(EmployeeForm& f)
{
    for (ULong id : f.madeStateRows) {
        Alias<PREMPS> row(f.s);
        row.RECORDID = id;
        if (get(row, PRES::KEYRECORDID) == err::None)
            del(row);
    }
    f.madeStateRows.clear();
}

// The state's first tax table in key order; with `startsWith`, the first whose name begins with it.
UShort stateTaxTable(Session& s, const std::string& state, std::string_view startsWith = {})
{
    UShort first = 0, match = 0;
    bool any = false, matched = false;
    forEachRow(s, PRTT::KEYSTATEID, state, [&](const PRTAXTBL& t) {
        if (t.StateID.view() != state)
            return;
        if (!any) {
            first = t.TABLEID;
            any = true;
        }
        if (matched || startsWith.empty())
            return;
        std::string name = upper(t.TableName.view());
        name.erase(0, name.find_first_not_of(' '));
        if (name.starts_with(startsWith)) {
            match = t.TABLEID;
            matched = true;
        }
    });
    return matched ? match : first;
}

void allTaxStatesFollowAddress(EmployeeForm& f)
{
    PREMP& PRE = f.PRE;
    PRE.TaxState = PRE.State;
    PRE.WCompState = PRE.State;
    PRE.LBState = PRE.State;
    PRE.UnempState = PRE.State;
    makeStateRow(f, PRE.State.str(), stateTaxTable(f.s, PRE.State.str()));
}

Reply newEmployeeNumber(EmployeeForm& f)
{
    Session& s = f.s;
    if (f.PRE.EmployeeID == 0)
        return Proceed;
    PREMPALIAS other(s);
    other.EmployeeID = f.PRE.EmployeeID;
    if (get(other, PRE::KEYEMPLOYEEID) != err::None || other.FullName.view().empty())
        return Proceed;
    warnBeep(s);
    message(s, "Employee number " + std::to_string(f.PRE.EmployeeID) + ", " + other.FullName.str() +
               " already exists.|Please enter another employee number.",
            "Employee Already Exists", Icon::Exclamation);
    f.PRE.EmployeeID = 0;
    return Refuse;
}

Reply addressState(EmployeeForm& f)
{
    PREMP& PRE = f.PRE;
    if (PRE.State.view().empty())
        return Proceed;
    if (f.request != ChangeRecord) {
        allTaxStatesFollowAddress(f);
        return Proceed;
    }
    if (PRE.TaxState.view() == PRE.State.view())
        return Proceed;
    if (message(f.s, "Do you want to change the employee's |Tax State to " + PRE.State.str() + "?",
                "Change Tax State?", Icon::Question, "&Yes|&No") == 1)
        allTaxStatesFollowAddress(f);
    return Proceed;
}

// The withholding state's own row: made with the table of the marital status when the employee has none.
Reply withholdingState(EmployeeForm& f)
{
    PREMP& PRE = f.PRE;
    if (PRE.TaxState.view().empty())
        return Proceed;
    const std::string state = PRE.TaxState.str();
    if (exists(f.s, PRES::KEYEMPLOYEESTATE, PRE.EmployeeID, PRE.TaxState)) {
        f.rejected[TaxStateEntry] = false;
    } else {
        const std::string letter = upper(f.MARITALSTATUS.substr(0, 1));
        makeStateRow(f, state, stateTaxTable(f.s, state, letter));
    }
    if (f.request == InsertRecord) {
        PRE.WCompState = PRE.TaxState;
        PRE.UnempState = PRE.TaxState;
        PRE.LBState = PRE.TaxState;
    }
    return Proceed;
}

Reply payPeriods(EmployeeForm& f)
{
    const Decimal n = f.PRE.PayPeriods;
    for (int standard : {52, 26, 24, 12, 4})
        if (n == Decimal(standard))
            return Proceed;
    if (n <= Decimal(2))
        return Proceed;
    warnBeep(f.s);
    message(f.s,
            "You have entered a non-standard |number of pay periods per year.|This will disable the Standard "
            "|Deduction Frequency feature.",
            "Non-Standard Pay Periods...", Icon::Exclamation);
    return Proceed;
}

// A rate between 0.01 and 1 is read as a tenth of a factor of the regular rate: 0.15 is time and a half.
void rateFactor(const PREMP& PRE, Real& rate)
{
    if (rate > 0.01 && rate < 1.0)
        rate = PRE.RegularRate * rate * 10;
}

// The cost code completed by its type: the suffix a look-up kept, else "L" on a code of exactly the
// cost code's length.
void completeCostCode(EmployeeForm& f)
{
    PREMP& PRE = f.PRE;
    const auto len = static_cast<std::size_t>(payrollGlobals(f.s).COSTCODELEN);
    std::string code = clip(PRE.DefaultCostCode.view());
    if (code.empty())
        return;
    if (!clip(f.costCodeSuffix).empty())
        PRE.DefaultCostCode = cutTo(code, len) + f.costCodeSuffix;
    else if (utf8Length(code) == len)
        PRE.DefaultCostCode = code + "L";
}

} // namespace

void showAddressMap(EmployeeForm& f)
{
    if (!f.PRE.Address1.view().empty() && haveProcedure(f.s, "DISPLAYMAP@F")) {
        dataArguments(f.s).JOBFIELD = "Employee";
        callProcedure(f.s, "DISPLAYMAP@F");
    }
    f.w.window().select("?PRE:ADDRESS1");
}

void sendEmployeeEmail(EmployeeForm& f)
{
    Session& s = f.s;
    if (!haveProcedure(s, "SENDEMAILMESSAGE@F"))
        return;
    const std::string first = clip(f.PRE.Email.view()), second = clip(f.PRE.Email2.view());
    std::string address;
    if (validAddress(first) && validAddress(second)) {
        const int pressed = message(s, "1.   " + first + "|2.   " + second, "Send email to which address?",
                                    Icon::Question, "Email &1|Email &2|&Cancel");
        if (pressed != 1 && pressed != 2)
            return;
        address = pressed == 1 ? first : second;
    } else if (validAddress(first) || validAddress(second)) {
        address = validAddress(first) ? first : second;
    } else {
        message(s, "Please enter a valid email address.", "Unable to Send Email", Icon::Information);
        return;
    }
    // The name and address go into a message header: a line break there would add headers of its own.
    const std::string name = clip(f.PRE.FullName.view());
    if (hasControlCharacters(name) || hasControlCharacters(address)) {
        message(s, "The name or the email address holds a character that cannot be sent.",
                "Unable to Send Email", Icon::Exclamation);
        return;
    }
    s.REPORTFILTER = "Email to " + name + " <" + address + ">";
    callProcedure(s, "SENDEMAILMESSAGE@F");
}

void printEmployeeEnvelope(EmployeeForm& f)
{
    if (!haveProcedure(f.s, "BROWSEENVELOPE@F"))
        return;
    f.s.REPORTFILTER = "PREmp     " + std::to_string(f.PRE.EmployeeID);
    callProcedure(f.s, "BROWSEENVELOPE@F");
}

void chooseClassificationColour(EmployeeForm& f)
{
    Session& s = f.s;
    if (f.PRE.Classification.view().empty()) {
        message(s, "Please enter a classification first.", "No Classification", Icon::Information);
        return;
    }
    ULong id = 0;
    forEachRow(s, DPL::KEYFIELDNAME, "PRE Classification", [&](const DROPLIST& d) {
        if (id == 0 && d.FIELDNAME == "PRE Classification" && d.STRINGVAL == f.PRE.Classification.view())
            id = d.RECORDID;
    });
    Alias<DROPLIST> row(s);
    row.RECORDID = id;
    const bool found = id != 0 && get(row, DPL::KEYRECORDID) == err::None;
    if (!found) {
        clear(On<DROPLIST>(row));
        row.FIELDNAME = "PRE Classification";
        row.STRINGVAL = f.PRE.Classification;
    }
    // The classification is stored with its colour only once one is chosen.
    const auto colour = s.ui().colourDialog("Choose Font Color", row.COLOR);
    if (!colour)
        return;
    row.COLOR = static_cast<Long>(*colour);
    if (!found && add(row) != err::None) {
        message(s, errorText(s) + " Inserting DropList", "", Icon::Exclamation);
        return;
    }
    if (found && put(row) != err::None) {
        message(s, errorText(s) + " Saving DropList", "", Icon::Exclamation);
        return;
    }
    ShowClassificationColour(f);
}

void editHealthCoverage(EmployeeForm& f)
{
    Session& s = f.s;
    if (!haveProcedure(s, "UPDATEHEALTHCOVERAGEDETAIL@F"))
        return;
    s.REPORTFILTER = padTo(f.PRE.HealthCoverage.view(), 13) + padTo(f.PRE.FullName.view(), 50);
    f.w.run(tableProcedure("UPDATEHEALTHCOVERAGEDETAIL@F"), NoRequest);
    const std::string answer = clip(s.REPORTFILTER);
    if (answer == "None")
        f.PRE.HealthCoverage = "";
    else if (!answer.empty())
        f.PRE.HealthCoverage = cutTo(s.REPORTFILTER, 13);
}

void choosePhotoFile(EmployeeForm& f)
{
    FileDialog d{.title = "Select an Image File", .fileName = f.PhotoFile,
                 .filter = "Picture Files|*.bmp;*.gif;*.jpg|All Files|*.*", .keepFolder = true};
    if (auto chosen = chooseFile(f.s, d)) {
        f.PhotoFile = *chosen;
        f.w.press("?PHOTOFILE");
    }
}

void lookUpCostCode(EmployeeForm& f)
{
    Session& s = f.s;
    PREMP& PRE = f.PRE;
    const auto len = static_cast<std::size_t>(payrollGlobals(s).COSTCODELEN);
    dataArguments(s).JOBFIELD = PRE.DefaultJob.str();
    const std::string code = clip(PRE.DefaultCostCode.view());
    if (utf8Length(code) > len) {
        f.costCodeSuffix = sub(code, long(len) + 1, 4);
        PRE.DefaultCostCode = cutTo(code, len);
    }
    auto& JCD = s.buffer<JCCODE>();
    JCD.COSTCODE = cutTo(PRE.DefaultCostCode.view(), 10);
    if (f.w.run(guardedProcedure("BROWSEJCCODE@F"), SelectRecord) == RequestCompleted)
        PRE.DefaultCostCode = JCD.COSTCODE;
    // Accepting the entry completes the chosen code with the kept type.
    f.w.press("?PRE:DEFAULTCOSTCODE");
}

void addCommandEvents(EmployeeForm& f)
{
    FormWindow& w = f.w;
    w.whenAbandoned([&f] { removeMadeStateRows(f); });
    w.onAccepted("?PRE:EMPLOYEEID", [&f] { return newEmployeeNumber(f); }, false);
    w.onAccepted("?PRE:STATE", [&f] { return addressState(f); }, false);
    w.onAccepted("?PRE:TAXSTATE", [&f] { return withholdingState(f); }, false);
    // The look-up button hands its choice to the entry, whose own checks then run.
    w.after(EventKind::Accepted, "?PRE:TAXSTATE:Lookup", [&f](const UiEvent&) {
        f.w.press("?PRE:TAXSTATE");
        return Proceed;
    });
    w.onAccepted("?PRE:PAYPERIODS", [&f] { return payPeriods(f); }, false);
    w.onAccepted("?PRE:REGULARRATE", [&f] {
        f.PRE.OvertimeRate = f.PRE.RegularRate * 1.5;
        f.PRE.PremiumRate = f.PRE.RegularRate * 2.0;
        return Proceed;
    }, false);
    w.onAccepted("?PRE:OVERTIMERATE", [&f] {
        rateFactor(f.PRE, f.PRE.OvertimeRate);
        return Proceed;
    }, false);
    w.onAccepted("?PRE:PREMIUMRATE", [&f] {
        rateFactor(f.PRE, f.PRE.PremiumRate);
        return Proceed;
    }, false);
    w.onAccepted("?PRE:COMMISSION", [&f] {
        const bool on = f.PRE.Commission != 0;
        f.w.window().control("?PRE:COMMISSIONRATE").disable(!on);
        f.w.window().control("?PRE:COMMISSIONRATE:PROMPT").disable(!on);
        return Proceed;
    }, false);
    w.onAccepted("?PRE:ZIP", [&f] {
        f.PRE.Zip = EDITZIPCODE(f.PRE.Zip.view());
        return Proceed;
    }, false);
    for (auto field : {&PREMP::Phone, &PREMP::Phone2, &PREMP::EmergencyContPhone}) {
        const char* use = field == &PREMP::Phone ? "?PRE:PHONE"
                          : field == &PREMP::Phone2 ? "?PRE:PHONE2" : "?PRE:EMERGENCYCONTPHONE";
        w.onAccepted(use, [&f, field] {
            f.PRE.*field = EDITPHONENUM((f.PRE.*field).view());
            return Proceed;
        }, false);
    }
    // The cost code is completed by its type also on OK, so the saved code always carries one.
    w.onAccepted("?PRE:DEFAULTCOSTCODE", [&f] {
        if (!f.w.inOkPass() && !clip(f.PRE.DefaultCostCode.view()).empty()) {
            const std::string typed = clip(f.PRE.DefaultCostCode.view());
            const Str<10> named(typed);
            if (!exists(f.s, JCD::KEYCOSTCODE, named)) {
                auto& JCD = f.s.buffer<JCCODE>();
                JCD.COSTCODE = named;
                if (f.w.run(guardedProcedure("BROWSEJCCODE@F"), SelectRecord) != RequestCompleted)
                    return Refuse;
                f.PRE.DefaultCostCode = JCD.COSTCODE;
            }
        }
        completeCostCode(f);
        f.COSTCODEDESCRIPTION = describeCostCode(f.s, f.PRE.DefaultCostCode.view());
        return Proceed;
    });
    w.after(EventKind::Accepted, "?PHOTOFILE", [&f](const UiEvent&) {
        if (f.w.inOkPass())
            return Proceed;
        auto& picture = f.w.window().control("?IMAGE1");
        picture.text = f.PhotoFile.empty() ? std::string("~NoEmpPhoto.bmp") : f.PhotoFile;
        picture.at = FitEmployeePhoto(picture.at.width, picture.at.height);
        return Proceed;
    });
    // The deduction form checks a new deduction against the numbers the employee already has.
    for (const char* use : {"?INSERT:9", "?CHANGE:9"})
        w.before(EventKind::Accepted, use, [&f](const UiEvent&) {
            if (!f.w.inOkPass())
                CollectDeductionNumbers(f.s);
            return Proceed;
        });
    w.before(EventKind::Accepted, "?INSERT:6", [&f](const UiEvent&) {
        dataArguments(f.s).JOBFIELD.clear();
        return Proceed;
    });
}

} // namespace tespr
