// OK on the employee form. Every check and question comes first, while nothing is written; then one
// transaction holds every row the save writes (the default state row, the photograph's row, the user-field
// prompts, the contact, the employee, its change history and the timesheet push), so that a refusal or a
// failed write anywhere leaves every file as it was. The activity line follows the commit.
#include <optional>
#include <stdexcept>
#include <variant>

#include "core/library/Library.h"
#include "employees/master/EmployeeAudit.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/data/File.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/CMMASTER.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERDEF.h"
#include "suite/tesmisc/Tesmisc.h"
#include "platform/data/EarlierImages.h"
#include "platform/secrets/Secrets.h"

namespace tespr {

std::array<std::string, 15> userFieldPrompts(const USERDEF& u)
{
    return {u.U1.str(), u.U2.str(), u.U3.str(), u.U4.str(), u.U5.str(), u.U6.str(), u.U7.str(), u.U8.str(),
            u.U9.str(), u.U10.str(), u.U11.str(), u.U12.str(), u.U13.str(), u.U14.str(), u.U15.str()};
}

namespace {

constexpr const char* logArea = "PR Employees";

// A write that failed: its message, and the save ends with everything rolled back.
struct WriteFailed {
    std::string action;
};

void check(int rc, const char* action)
{
    if (rc != err::None)
        throw WriteFailed{action};
}

// The state a new employee without a withholding state is offered.
std::string defaultState(Session& s)
{
    const auto& SYS = s.buffer<SYSTEMS>();
    if (!SYS.DEFAULTSTATE.view().empty())
        return SYS.DEFAULTSTATE.str();
    if (!SYS.STATE.view().empty())
        return SYS.STATE.str();
    Alias<PRSTATE> st(s);
    return first(st, PRS::KEYSTATEID) == err::None ? st.StateID.str() : std::string();
}

// The tax table of a new state row: the state's first table, in Utah its first single or married table.
UShort firstTaxTable(Session& s, const std::string& state)
{
    UShort id = 0;
    bool found = false;
    forEachRow(s, PRTT::KEYSTATEID, state, [&](const PRTAXTBL& t) {
        if (found)
            return;
        if (state == "UT" && t.TableName != "Single" && t.TableName != "Married")
            return;
        id = t.TABLEID;
        found = true;
    });
    return id;
}

void addStateRow(Session& s, const PREMP& PRE)
{
    Alias<PREMPS> row(s);
    row.EmployeeID = PRE.EmployeeID;
    row.StateID = PRE.TaxState;
    if (get(row, PRES::KEYEMPLOYEESTATE) == err::None)
        return;
    clear(On<PREMPS>(row));
    row.EmployeeID = PRE.EmployeeID;
    row.StateID = PRE.TaxState;
    row.TaxTable = firstTaxTable(s, PRE.TaxState.str());
    check(add(row), " Inserting PREmpS");
}

// The photograph's row; answers the row whose stored copy must follow once the save is committed (a new
// file to store, or the copy of a row that went), if any.
struct PhotoCopyStep {
    IMAGES row;
    bool store = false;     // else the copy is removed
};
std::optional<PhotoCopyStep> savePhotoRow(Session& s, const PREMP& PRE, const std::string& file)
{
    Alias<IMAGES> img(s);
    img.Type = "Employee";
    img.NUMERICID = PRE.EmployeeID;
    img.CAPTION = "Employee Photograph";
    const bool found = get(img, IMG::KEYTYPENUMERICID) == err::None;
    if (found && file.empty()) {
        check(del(img), " Saving Images");
        return PhotoCopyStep{img, false};
    }
    if (file.empty())
        return std::nullopt;
    if (!found) {
        clear(On<IMAGES>(img));
        img.Type = "Employee";
        img.NUMERICID = PRE.EmployeeID;
    }
    img.CAPTION = "Employee Photograph";
    img.IMAGETYPE = "Bitmap";
    img.FILENAME = file;
    check(found ? put(img) : add(img), found ? " Saving Images" : " Inserting Images");
    return PhotoCopyStep{img, true};
}

void updateContact(Session& s, const PREMP& PRE)
{
    Alias<CMMASTER> c(s);
    c.ENTITYTYPE = "E";
    c.ENTITYID = PRE.EmployeeID;
    if (get(c, CMM::KEYENTITYID) != err::None)
        return;
    const Str<40> display = PRE.FullName.view();
    if (c.ADDRESS1 == PRE.Address1.view() && c.ADDRESS2 == PRE.Address2.view() && c.CITY == PRE.City.view() &&
        c.STATE == PRE.State.view() && c.ZIP == PRE.Zip.view() && c.PHONE == PRE.Phone.view() &&
        c.PHONE2 == PRE.Phone2.view() && c.ENTITYNAME == PRE.FullName.view() && c.DISPLAYNAME == display.view())
        return;
    c.ENTITYNAME = PRE.FullName.view();
    c.DISPLAYNAME = display;
    c.ADDRESS1 = PRE.Address1.view();
    c.ADDRESS2 = PRE.Address2.view();
    c.CITY = PRE.City.view();
    c.STATE = PRE.State;
    c.ZIP = PRE.Zip;
    c.PHONE = PRE.Phone;
    c.PHONE2 = PRE.Phone2;
    c.EMAIL = PRE.Email;
    check(put(c), " Saving CMMaster");
}

PREMP fromImage(const std::string& image)
{
    PREMP e{};
    schemaOf<PREMP>().fromImage(&e, image);
    return e;
}

// The fields whose change can reach the unposted timesheet lines.
bool pushTriggered(const PREMP& a, const PREMP& b)
{
    return a.TaxState != b.TaxState || a.WCompState != b.WCompState || a.LBState != b.LBState ||
           a.UnempState != b.UnempState || a.DefaultLocality1 != b.DefaultLocality1 ||
           a.DefaultLocality2 != b.DefaultLocality2 || a.WComp != b.WComp || a.Liability != b.Liability ||
           a.Certified != b.Certified || a.DefaultUnion != b.DefaultUnion || a.PayType != b.PayType ||
           a.RegularRate != b.RegularRate || a.OvertimeRate != b.OvertimeRate || a.PremiumRate != b.PremiumRate ||
           a.YearlySalary != b.YearlySalary || a.PayPeriods != b.PayPeriods ||
           a.HoursPerPayPeriod != b.HoursPerPayPeriod;
}

Decimal cents(const Decimal& hours, double rate)
{
    return (hours * Decimal::fromDouble(rate)).round(2);
}

bool askYesNo(Session& s, const std::string& text, const std::string& caption, int defaultButton)
{
    return message(s, text, caption, Icon::Question, "&Yes|&No", defaultButton) == 1;
}

} // namespace

int pushToTimesheets(Session& s, const PREMP& was, const PREMP& now)
{
    int written = 0;
    Alias<PRTIMDET> line(s);
    line.fileBuffer().prefix = {std::int64_t(now.EmployeeID)};
    set(line.fileBuffer(), PRTD::KEYEMPLOYEEID.index);
    const bool hourly = now.PayType == "Hourly";
    while (next(line) == err::None) {
        const bool job = line.DETAILTYPE == "Job";
        // A job's cost record may name its own codes; the job header names no states or localities of its
        // own in this library, so a job line takes the employee's new states as any other line does.
        Alias<JCCOST> cost(s);
        bool costRead = false;
        if (job) {
            cost.JOBID = line.JobID;
            cost.COSTCODE = line.CostCode;
            costRead = get(cost, JCC::KEYJOBCODETYPE) == err::None;
        }
        const bool costSetsWC = costRead && !cost.WCID.view().empty();
        const bool costSetsLiab = costRead && !cost.LIABID.view().empty();

        bool wcCopied = false, lbCopied = false, unempCopied = false;
        if (was.WComp != now.WComp && !costSetsWC) {
            line.WCID = now.WComp;
            wcCopied = true;
        }
        if (was.WCompState != now.WCompState) {
            line.WCState = now.WCompState;
            wcCopied = true;
        }
        if (wcCopied)
            readCompensationRates(s, line);
        if (was.Liability != now.Liability && !costSetsLiab) {
            line.LiabID = now.Liability;
            lbCopied = true;
        }
        if (was.LBState != now.LBState) {
            line.LBState = now.LBState;
            lbCopied = true;
        }
        if (lbCopied)
            readLiabilityRates(s, line);
        if (was.TaxState != now.TaxState)
            line.State = now.TaxState;
        if (was.UnempState != now.UnempState) {
            line.UnempState = now.UnempState;
            unempCopied = true;
        }
        if (was.DefaultUnion != now.DefaultUnion && !job) {
            line.FRTable = now.DefaultUnion;
            unempCopied = true;
        }
        // The unemployment rates come from the line's tax state, not its unemployment state.
        if (unempCopied)
            readUnemploymentRates(s, line, line.State);
        if (was.DefaultLocality1 != now.DefaultLocality1)
            line.Locality = now.DefaultLocality1;
        if (was.DefaultLocality2 != now.DefaultLocality2)
            line.Locality2 = now.DefaultLocality2;

        if (hourly) {
            struct Kind {
                double PREMP::*rate;
                double PRTIMDET::*lineRate;
                Dec<7, 2> PRTIMDET::*hours;
                Dec<15, 2> PRTIMDET::*amount;
            };
            const Kind kinds[] = {
                {&PREMP::RegularRate, &PRTIMDET::REGRATE, &PRTIMDET::REGHOURS, &PRTIMDET::RegEarnings},
                {&PREMP::OvertimeRate, &PRTIMDET::OVTRATE, &PRTIMDET::OVTHOURS, &PRTIMDET::OvtEarnings},
                {&PREMP::PremiumRate, &PRTIMDET::PREMIUMRATE, &PRTIMDET::PREMIUMHOURS, &PRTIMDET::PremiumEarnings},
            };
            // A line rate is raised to the employee's new rate, never lowered (a prevailing rate stays).
            auto raise = [&](const Kind& k) {
                const double rate = now.*k.rate;
                if (was.*k.rate == rate || line.*k.lineRate >= rate)
                    return false;
                line.*k.lineRate = rate;
                line.*k.amount = cents(line.*k.hours, rate);
                return true;
            };
            if (line.RecordType == 1) {
                for (auto& k : kinds)
                    raise(k);
                line.AMOUNT = Decimal(line.RegEarnings) + Decimal(line.OvtEarnings) + Decimal(line.PremiumEarnings);
            } else if (line.RecordType == 3 || line.RecordType == 4) {
                // Other pay tied to a rate: its amount is its hours at that rate.
                const Kind* tied = nullptr;
                for (int i = 0; i < 2 && !tied; ++i) {
                    const Kind& k = kinds[i];
                    const Decimal hours = line.*k.hours;
                    if (!hours.isZero() && cents(hours, line.*k.lineRate) == Decimal(line.*k.amount))
                        tied = &k;
                }
                if (tied && raise(*tied))
                    line.AMOUNT = Decimal(line.*tied->amount);
            }
        }
        check(put(line), " Saving PRTimDet");
        ++written;
    }

    if (now.PayType == "Salary" && was.YearlySalary != now.YearlySalary && Decimal(now.YearlySalary) > Decimal(0) &&
        !Decimal(now.PayPeriods).isZero()) {
        const Decimal period = (Decimal(now.YearlySalary) / Decimal(now.PayPeriods)).round(2);
        Decimal hours;
        forEachRow(s, PRTD::KEYEMPLOYEEID, now.EmployeeID, [&](const PRTIMDET& d) {
            if (d.RecordType == 6)
                hours += Decimal(d.REGHOURS) + Decimal(d.OVTHOURS) + Decimal(d.PREMIUMHOURS);
        });
        if (!hours.isZero()) {
            const Decimal rate = (period / hours).round(2);
            Decimal left = period, hoursLeft = hours;
            Alias<PRTIMDET> sal(s);
            sal.fileBuffer().prefix = {std::int64_t(now.EmployeeID)};
            set(sal.fileBuffer(), PRTD::KEYEMPLOYEEID.index);
            while (next(sal) == err::None) {
                if (sal.RecordType != 6)
                    continue;
                sal.REGRATE = sal.OVTRATE = sal.PREMIUMRATE = rate.toDouble();
                // The kind that holds the last remaining hours takes exactly what is left of the period's pay.
                auto share = [&](Dec<7, 2>& kindHours, Dec<15, 2>& amount) {
                    const Decimal h = kindHours;
                    amount = hoursLeft != h ? (h * rate).round(2) : left;
                    left -= Decimal(amount);
                    hoursLeft -= h;
                };
                share(sal.REGHOURS, sal.RegEarnings);
                share(sal.OVTHOURS, sal.OvtEarnings);
                share(sal.PREMIUMHOURS, sal.PremiumEarnings);
                sal.AMOUNT = Decimal(sal.RegEarnings) + Decimal(sal.OvtEarnings) + Decimal(sal.PremiumEarnings);
                check(put(sal), " Saving PRTimDet");
            }
        }
    }
    return written;
}

bool saveEmployee(EmployeeForm& f, const std::function<bool()>& writeEmployee)
{
    Session& s = f.s;
    PREMP& PRE = f.PRE;
    Window& win = f.w.window();
    const bool adding = f.request == InsertRecord;

    // Without a number nothing can be saved; the clerk is told so rather than only moved.
    if (adding && PRE.EmployeeID == 0) {
        f.w.refuseRequired("?PRE:EMPLOYEEID");
        return false;
    }
    // The photograph is copied into the attachment store: only a file a clerk's path may reach.
    if (f.photoChanged && !clip(f.PhotoFile).empty())
        if (const ClerkPath photo = resolveClerkPath(s, f.PhotoFile); !photo) {
            message(s, photo.refusal, "Photograph Not Stored", Icon::Exclamation);
            win.select("?PHOTOFILE");
            return false;
        }
    bool newStateRow = false;
    if (adding && PRE.TaxState.view().empty()) {
        const std::string state = defaultState(s);
        const int answer = message(
            s,
            "You have neglected to enter this employee's |state of residence for tax withholding and |accrual "
            "calculation purposes.  If you choose not to |enter a state at this time, the following default |"
            "information will be used:||Tax State: " + state + "||Do you wish to accept the above state?",
            "Change Tax State?", Icon::Question, "&Accept|&Change");
        if (answer != 1)
            return false;
        PRE.TaxState = PRE.WCompState = PRE.UnempState = PRE.LBState = state;
        newStateRow = true;
    }
    struct Required {
        bool missing;
        const char* text;
        const char* use;
        int page;
    };
    for (const Required& r : {Required{PRE.FirstName.view().empty(), "First Name is Required", "?PRE:FIRSTNAME", 1},
                              Required{PRE.LastName.view().empty(), "Last Name is Required", "?PRE:LASTNAME", 1},
                              Required{Decimal(PRE.PayPeriods).isZero(), "Pay Periods Per Year is Required",
                                       "?PRE:PAYPERIODS", 3}})
        if (r.missing) {
            message(s, r.text, "Required Field", Icon::Information);
            showWizardPage(f, r.page);
            win.select(r.use);
            return false;
        }
    bool batchMissing = false;
    forEachRow(s, PRED::KEYEMPLOYEEID, PRE.EmployeeID, [&](const PREMPD& d) {
        if (d.VENDORID != 0 && d.APBATCHID != 0 && !exists(s, APB::KEYBATCHID, d.APBATCHID))
            batchMissing = true;
    });
    if (batchMissing) {
        message(s,
                "The system has determined that one or more employee standard deductions have been set up to create "
                "AP Invoices in a batch that does not exist.  The employee record cannot be saved until this "
                "situation is remedied.  Please double check the batch number on all this employee's standard "
                "deductions.",
                "Unable to Save Employee Record", Icon::Exclamation);
        return false;
    }
    const PREMP opened = fromImage(f.openedImage);
    if (!f.LOC_FICA && (adding || opened.FICA != 0) &&
        !askYesNo(s, "You have turned off the FICA (Soc Sec & Medicare) calculation|for this employee. Are you sure "
                     "you want to save this change?", "Confirm Turning Off FICA", 1)) {
        win.select("?LOC:FICA");
        return false;
    }
    auto& dups = s.slot<EmployeeDupQueue>().rows;
    if (adding) {
        for (auto& d : dups)
            if (PRE.SSN != 0 && d.ssn == PRE.SSN) {
                if (!askYesNo(s, "Employee " + clip(d.name) + " has already been entered with |social security number " +
                                     format(static_cast<long long>(PRE.SSN), "@p###-##-####p") +
                                     ".  ||Are you sure you wish to add this employee?",
                              "Duplicate Social Security Number Found", 2))
                    return false;
                break;
            }
        for (auto& d : dups)
            if (!PRE.DriverLicense.view().empty() && clip(d.license) == PRE.DriverLicense.view()) {
                if (!askYesNo(s, "Employee " + clip(d.name) + " has already been entered with |driver license number " +
                                     PRE.DriverLicense.str() + ".  ||Are you sure you wish to add this employee?",
                              "Duplicate Driver License Number Found", 2))
                    return false;
                break;
            }
    }

    // The values the record takes from the form.
    {
        bool found = false;
        forEachRow(s, PRTT::KEYSTATEID, "US", [&](const PRTAXTBL& t) {
            if (t.TableName == std::string_view(s.slot<EmployeeW4Module>().FEDTAXTABLE)) {
                PRE.TaxTable = t.TABLEID;
                found = true;
            }
        });
    }
    PRE.FICA = !f.LOC_FICA ? 0 : f.ficaVariant ? 2 : 1;
    PRE.EEOCategory = eeoCategoryCode(f.LOC_EEOCATEGORY);
    PRE.ATTACHMENTS = f.tabs[9]->weight == 700 ? 1 : 0;
    if (PRE.PayType == "Salary") {
        if (!Decimal(PRE.HoursPerPayPeriod).isZero() && !Decimal(PRE.PayPeriods).isZero()) {
            PRE.RegularRate = Decimal(PRE.YearlySalary).toDouble() / Decimal(PRE.PayPeriods).toDouble() /
                              Decimal(PRE.HoursPerPayPeriod).toDouble();
            PRE.OvertimeRate = PRE.RegularRate * 1.5;
            PRE.PremiumRate = PRE.RegularRate * 2.0;
        } else {
            PRE.RegularRate = PRE.OvertimeRate = PRE.PremiumRate = 0;
        }
    }
    if (auto code = ethnicityCode(f.LOC_ETHNICCODE); !code.empty())
        PRE.EthnicCode = code;

    // The change history's questions and the push's are asked before anything is written, so that no lock
    // is held while the user decides.
    EmployeeChangeAudit audit{.newEmployee = adding, .opened = adding ? nullptr : &f.opening, .now = &PRE,
                              .eeoText = f.LOC_EEOCATEGORY};
    audit.userFieldLabels = userFieldPrompts(s.buffer<USERDEF>());
    EmployeeChanges history = LogEmployeeChanges(s, audit);
    bool push = false;
    if (!adding && pushTriggered(opened, PRE) && exists(s, PRTD::KEYEMPLOYEEID, PRE.EmployeeID))
        push = askYesNo(s, "Changes have been made that can affect existing |unposted timesheets.  Would you like to "
                           "force the |changes into those timesheets at this time?",
                        "Confirm Changes to Timesheets", 2);

    std::optional<PhotoCopyStep> photoCopy;
    Transaction t(*s.database());
    // Every file the save and the change history write; the notes file goes by name, its record being the
    // change history's own.
    const std::vector<std::string> files = {
        schemaOf<PREMP>().table,    schemaOf<PREMPS>().table,   schemaOf<IMAGES>().table,
        schemaOf<USERDEF>().table,  schemaOf<CMMASTER>().table, schemaOf<PREMPHST>().table,
        schemaOf<PREMPD>().table,   schemaOf<PRTIMDET>().table, "NOTES"};
    if (t.begin(files) != err::None) {
        message(s, "Another user is saving rows of this employee.  Press OK again in a moment.", "Employee Not Saved",
                Icon::Exclamation);
        return false;
    }
    try {
        if (newStateRow)
            addStateRow(s, PRE);
        if (f.photoChanged)
            photoCopy = savePhotoRow(s, PRE, f.PhotoFile);
        updateContact(s, PRE);
        if (!writeEmployee()) {
            t.rollback();
            return false;
        }
        // The user fields' prompts are one row every employee shares: written only when this clerk changed
        // one, and then only over the row as this form read it, so that a prompt another clerk saved
        // meanwhile is never wiped (the put refuses a row changed since it was read).
        if (auto& USD = s.buffer<USERDEF>(); USD.RECORDID != 0 && userFieldPrompts(USD) != f.promptsOpened)
            check(put(On<USERDEF>(s)), " Saving UserDef");
        if (writeEmployeeChanges(s, history) != err::None)
            throw WriteFailed{history.failedAt};
        if (push)
            pushToTimesheets(s, opened, PRE);
        check(t.commit(), " Saving PREmp");
    } catch (const WriteFailed& failed) {
        const std::string text = errorText(s) + failed.action;
        t.rollback();
        message(s, text, "", Icon::Exclamation);
        return false;
    }

    forgetReplacedOverviewPassword(s, opened.Password.view(), PRE.Password.view());
    // A password kept in the clear, now replaced: the row's earlier image goes from the write-ahead log too.
    if (const std::string before = clip(opened.Password.view());
        !before.empty() && !SecretStore::isMarker(before) && before != clip(PRE.Password.view()))
        forgetEarlierImages(*s.database());
    // Files follow the committed rows: the store keeps one copy per row, the new picture replacing the old.
    if (photoCopy) {
        s.buffer<IMAGES>() = photoCopy->row;
        REMOVEIMAGEFILE(s);
        if (photoCopy->store)
            STOREIMAGEFILE(s);
    }
    f.photoChanged = false;
    if (adding)
        dups.push_back({PRE.SSN, std::string(utf8Left(PRE.FullName.str(), 40)), PRE.DriverLicense.str()});
    if (push)
        message(s, "Changes have been made to unposted timesheets for|" + PRE.FullName.str() +
                       ". Make sure you print a timesheet proof |listing before posting these timesheets",
                "Changes Made", Icon::Information);
    const std::string who = "Employee (" + std::to_string(PRE.EmployeeID) + ") " + PRE.FullName.str();
    if (adding)
        logActivity(s, logArea, "Added " + who);
    else if (toImage(PRE) != f.openedImage)
        logActivity(s, logArea, "Changed " + who);
    return true;
}

} // namespace tespr
