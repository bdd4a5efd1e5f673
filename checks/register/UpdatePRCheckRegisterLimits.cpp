// The form of one check register definition: title, owner and lock, the checking account, and the limits
// by dates, fiscal periods, check numbers and deductions, with "Load Defaults" and "Save and &Print". A
// definition another user has locked opens with everything that edits it disabled and is never written.
#include <memory>

#include "checks/register/Register.h"
#include "checks/register/RegisterDefinitions.h"
#include "core/library/Library.h"
#include "platform/data/FileSource.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Form.h"
#include "reports/definitions/Definitions.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

std::vector<std::string> userIds(Session& s)
{
    std::vector<std::string> ids;
    Alias<USERFILE> user(s);
    clear(user, ClearTo::Lowest);
    set(user, USR::KEYUSERID);
    while (next(user) == err::None)
        ids.push_back(clip(user.USERID.view()));
    return ids;
}

// The period numbers of the ledger's first and last fiscal period, in file order.
std::pair<long, long> periodRange(Session& s)
{
    Alias<GLFISCAL> f(s);
    setStored(On<GLFISCAL>(f));
    long first = -1, last = -1;
    while (next(f) == err::None) {
        if (first < 0)
            first = f.FiscalPeriod;
        last = f.FiscalPeriod;
    }
    return {first, last};
}

std::string periodDescription(Session& s, const Decimal& period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period.toInt());
    return period.sign() > 0 && get(f, GLF::KEYFISCALPERIODUP) == err::None ? cutTo(clip(f.Description.view()), 15)
                                                                             : std::string();
}

class RegisterForm : public FormWindow {
public:
    explicit RegisterForm(Session& s)
        : FormWindow(s, "UpdatePRCheckRegisterLimits", "Update the GLLimits File"),
          record_(makeFileSource(s, s.buffer<GLLIMITS>()))
    {
        auto& GLL = s.buffer<GLLIMITS>();
        record(*record_);
        help("html/PR_Check_Register_Listing.htm#pr_insert_or_change_a_payroll_check_register_report_screen");
        confirmDelete(true);
        history(Key::CtrlQuote);
        onPrime([this, &GLL] {
            GLL.Report = std::string(kCheckRegisterReport);
            GLL.USERID = s_.USERID;
            Alias<SYSTEMS> sys(s_);
            set(sys.fileBuffer(), -1);
            if (next(sys) == err::None)
                GLL.AccountFrom = sys.PRChecking.view();
        });

        prompt("Report Title:");
        entry("?GLL:REPORTTITLE", GLL.ReportTitle);
        prompt("User:");
        dropList("?GLL:USERID", GLL.USERID, userIds(s));
        check("?GLL:LOCKED", "Lock", GLL.LOCKED);
        prompt("Checking Account:");
        entry("?GLL:ACCOUNTFROM", GLL.AccountFrom);
        text("?ACCOUNTDESC", accountDesc_);
        Lookup account = ledgerAccount(GLL.AccountFrom).on("?GLL:ACCOUNTFROM", "?CALLLOOKUP");
        account.description = "?ACCOUNTDESC";
        account.describe = [this, &GLL] {
            Alias<GLMASTER> gl(s_);
            gl.Account = GLL.AccountFrom;
            return get(gl, GLM::KEYACCOUNT) == err::None ? clip(gl.Description.view()) : std::string();
        };
        lookup(std::move(account));

        group("Selected Dates");
        switchBox("?GLL:SELECTEDDATES", "Select Dates:", GLL.SELECTEDDATES,
                  {"?GLL:SELECTEDJOURNALS", "?GLL:DATEFROM", "?GLL:DATETO", "?POPCALENDAR", "?POPCALENDAR:2"});
        option("?GLL:SELECTEDJOURNALS", "", GLL.SELECTEDJOURNALS, {{"Check Dates", "0"}, {"Posted Dates", "1"}});
        prompt("From:");
        entry("?GLL:DATEFROM", GLL.DATEFROM, "@d1");
        calendarButton(*this, "?GLL:DATEFROM", "?POPCALENDAR");
        prompt("To:");
        entry("?GLL:DATETO", GLL.DATETO, "@d1");
        calendarButton(*this, "?GLL:DATETO", "?POPCALENDAR:2");

        group("Fiscal Periods");
        switchBox("?GLL:SELECTEDFP", "Select Fiscal Periods:", GLL.SELECTEDFP,
                  {"?GLL:FPFROM", "?GLL:FPTO", "?FPFROMDESC", "?FPTODESC", "?CALLLOOKUP:2", "?CALLLOOKUP:3"});
        period("?GLL:FPFROM", GLL.FPFROM, "?FPFROMDESC", fromDesc_, "?CALLLOOKUP:2");
        period("?GLL:FPTO", GLL.FPTO, "?FPTODESC", toDesc_, "?CALLLOOKUP:3");

        group("Check Numbers");
        switchBox("?GLL:SELECTEDCHECKS", "Select Check Numbers:", GLL.SELECTEDCHECKS,
                  {"?GLL:COSTCODEFROM", "?GLL:COSTCODETO"});
        prompt("From:");
        entry("?GLL:COSTCODEFROM", GLL.CostCodeFrom);
        prompt("To:");
        entry("?GLL:COSTCODETO", GLL.CostCodeTo);
        button("?DEFAULTS", "Load Defaults", [this] { loadDefaults(); });

        group("Deductions");
        switchBox("?GLL:SELECTEDREF", "Select Payroll Deductions", GLL.SELECTEDREF, {"?DEDUCTIONLIST"});
        button("?DEDUCTIONLIST", "List of Deductions to Include", [this] { editDeductions(); });
        check("?GLL:INCLUDEMARKED", "Include Direct Deposit Deductions in Net Pay", GLL.INCLUDEMARKED);
        option("?GLL:TYPEE", "Employee Identification", GLL.TYPEE,
               {{"Employee ID", "0"}, {"Social Security Number", "1"}});

        // "To" fields entered while empty take their "From".
        before(EventKind::Selected, "?GLL:DATETO", [&GLL](const UiEvent&) {
            if (GLL.DATETO == 0)
                GLL.DATETO = GLL.DATEFROM;
            return Proceed;
        });
        before(EventKind::Selected, "?GLL:COSTCODETO", [&GLL](const UiEvent&) {
            if (clip(GLL.CostCodeTo.view()).empty())
                GLL.CostCodeTo = GLL.CostCodeFrom.view();
            return Proceed;
        });

        beforeSave([this] { return checkLock(); });
        beforeSave([this, &GLL] {
            GLL.MODIFYDATE = s_.clock().today().dayNumber();
            return Proceed;
        });
        afterReload([this] { applyAll(); });
        button("?PRINT", "Save and &Print", [this] { saveAndPrint(); }).showsOnly();
        button("?Help", "&Help", [this] { takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    }

    bool init() override
    {
        auto& GLL = s_.buffer<GLLIMITS>();
        if (!FormWindow::init())
            return false;
        if (request_ == DeleteRecord)
            return true;
        if (request_ == InsertRecord)
            w_.caption = "Adding a PR Check Register Report  (New)";
        else if (request_ == ChangeRecord)
            w_.caption = "Changing a PR Check Register Report  (" + clip(GLL.ReportTitle.view()) + ")";
        else
            w_.caption = "View Record";
        if (request_ != ViewRecord && clip(GLL.USERID.view()).empty())
            GLL.USERID = s_.USERID;
        fromDesc_ = periodDescription(s_, GLL.FPFROM.value());
        toDesc_ = periodDescription(s_, GLL.FPTO.value());
        applyAll();
        lockedAtOpen_ = request_ == ChangeRecord && registerLockedByOther(s_, GLL);
        if (lockedAtOpen_) {
            for (auto& c : w_.controls()) {
                const bool keep = c.use == okButton || c.use == cancelButton || c.use == "?Help" || c.use == "?PRINT";
                if (!keep && c.type != ControlType::Prompt && c.type != ControlType::Group)
                    c.disable();
            }
            actions_[okButton] = [this] { close(RequestCancelled); };
        }
        return true;
    }

private:
    // A period entry: only periods of the ledger, its description beside it, its picker.
    void period(const std::string& use, Dec<5, 0>& field, const std::string& descUse, std::string& desc,
                const std::string& lookupButton)
    {
        prompt(use == "?GLL:FPFROM" ? "From:" : "To:");
        entry(use, field, "@n5");
        text(descUse, desc);
        button(lookupButton, "...", [this, &field, &desc, use] {
            auto& GLF = s_.buffer<GLFISCAL>();
            GLF.FiscalPeriod = static_cast<UShort>(field.value().toInt());
            if (run(tableProcedure("BROWSEGLFISCAL@F"), SelectRecord) != RequestCompleted)
                return;
            field = Decimal(static_cast<long long>(GLF.FiscalPeriod));
            desc = periodDescription(s_, field.value());
        });
        onKey(Key::F2, [this, use, lookupButton] {
            if (w_.focus() == use)
                press(lookupButton);
        });
        onAccepted(use, [this, &field, &desc] {
            const auto [first, last] = periodRange(s_);
            const long n = long(field.value().toInt());
            if (first < 0 || n < std::min(first, last) || n > std::max(first, last)) {
                message(s_, "The fiscal period must lie between " + std::to_string(first) + " and " +
                                std::to_string(last) + ".",
                        "Fiscal Period", Icon::Exclamation);
                return Refuse;
            }
            desc = periodDescription(s_, field.value());
            return Proceed;
        });
    }

    Control& switchBox(std::string use, std::string textShown, std::uint8_t& var, std::vector<std::string> controls)
    {
        auto& box = check(use, std::move(textShown), var);
        auto apply = [this, &var, controls = std::move(controls)] {
            for (auto& u : controls)
                w_.control(u).disable(var != 1 || lockedAtOpen_);
        };
        applies_.push_back(apply);
        after(EventKind::Accepted, use, [apply](const UiEvent&) {
            apply();
            return Proceed;
        });
        return box;
    }

    void applyAll()
    {
        for (auto& h : applies_)
            h();
    }

    Reply checkLock()
    {
        if (request_ != ChangeRecord || lockedAtOpen_)
            return Proceed;
        std::string owner;
        if (!storedRegisterLock(s_, s_.buffer<GLLIMITS>().LimitID, &owner))
            return Proceed;
        message(s_, "This report is locked and can only be modified or deleted by user " + owner + ".",
                "Report Cannot Be Changed", Icon::Exclamation);
        return Refuse;
    }

    void loadDefaults()
    {
        if (lockedAtOpen_ || request_ == ViewRecord)
            return;
        if (message(s_, "Are you sure you want to replace the displayed|limits with default limits?",
                    "Confirm Loading Default Limits", Icon::Exclamation, "&Yes|&No") != 1)
            return;
        auto& GLL = s_.buffer<GLLIMITS>();
        GLLIMITS fresh{};
        fresh.LimitID = GLL.LimitID;
        // The whole title stays (it was cut to 32 characters, losing what the clerk typed).
        fresh.ReportTitle = GLL.ReportTitle.view();
        fresh.Report = std::string(kCheckRegisterReport);
        fresh.USERID = s_.USERID;
        GLL = fresh;
        accountDesc_.clear();
        fromDesc_.clear();
        toDesc_.clear();
        applyAll();
    }

    void editDeductions()
    {
        dataArguments(s_).JOBFIELD = std::string(kCheckRegisterLimitFile);
        s_.REPORTFILTER = "PRDed";
        run(tableProcedure("UPDATELIMLIST@F"), ChangeRecord);
    }

    void saveAndPrint()
    {
        auto& GLL = s_.buffer<GLLIMITS>();
        if (!lockedAtOpen_ && request_ != ViewRecord) {
            std::string owner;
            if (request_ == ChangeRecord && storedRegisterLock(s_, GLL.LimitID, &owner)) {
                message(s_, "This report is locked and can only be modified or deleted by user " + owner + ".",
                        "Report Cannot Be Changed", Icon::Exclamation);
                return;
            }
            if (request_ == InsertRecord) {
                const GLLIMITS held = GLL;
                if (record_->storeBehind([&held](GLLIMITS& r) { r = held; }) != err::None) {
                    FileErrorMessage(s_, " Saving GLLimits");
                    return;
                }
            } else if (!saveRecord(s_, *record_, false)) {
                applyAll();
                return;
            }
        }
        const std::uint32_t id = GLL.LimitID;
        printCheckRegister(s_, id);
        GLL.LimitID = id;
        if (get(s_, GLL::KEYLIMITID) == err::None)
            record_->watch();
        applyAll();
    }

    std::unique_ptr<FileSource<GLLIMITS>> record_;
    std::vector<std::function<void()>> applies_;
    std::string accountDesc_, fromDesc_, toDesc_;
    bool lockedAtOpen_ = false;
};

} // namespace

void UpdatePRCheckRegisterLimits(Session& s)
{
    RegisterForm w(s);
    w.run();
}

} // namespace tespr
