// "Equipment Usage Entry": the equipment the line's employee operated, its units, rate and charge, where the
// charge goes and where the equipment now is. The fields are edited in place in the PRTIMDET buffer; the
// calling line form saves the line, and Cancel puts back what the window found.
#include <functional>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr const char* usedEquipmentField = "?PRTD:EquipmentUsed";
constexpr const char* usageJobField = "?PRTD:EquipmentJob";
constexpr const char* usageCostCodeField = "?PRTD:EquipmentCostCode";
constexpr const char* usageAccountField = "?PRTD:EquipmentAccount";

std::string first(std::string_view text, std::size_t n) { return std::string(text.substr(0, std::min(n, text.size()))); }

// The usage fields the window edits, as they were when it opened.
struct UsageFields {
    Str<10> equipment;
    Decimal units;
    double rate = 0;
    Decimal charge;
    Str<11> detailType;
    Str<10> account, job;
    Str<14> costCode;
    Str<10> location;

    static UsageFields of(const PRTIMDET& d)
    {
        return {d.EquipmentUsed, d.EQUIPMENTUNITS, d.EQUIPMENTRATE, d.EQUIPMENTCHARGE, d.EQUIPMENTDETAILTYPE,
                d.EquipmentAccount, d.EquipmentJob, d.EquipmentCostCode, d.EquipmentLocation};
    }
    void restore(PRTIMDET& d) const
    {
        d.EquipmentUsed = equipment;
        d.EQUIPMENTUNITS = units;
        d.EQUIPMENTRATE = rate;
        d.EQUIPMENTCHARGE = charge;
        d.EQUIPMENTDETAILTYPE = detailType;
        d.EquipmentAccount = account;
        d.EquipmentJob = job;
        d.EquipmentCostCode = costCode;
        d.EquipmentLocation = location;
    }
};

class LineCheckForm : public LineCheckWindow {
public:
    LineCheckForm(Session& s, WindowManager& w) : LineCheckWindow(s), w_(w) {}
    void focus(const std::string& control) override { w_.window().select(control); }

private:
    WindowManager& w_;
};

} // namespace

void LogEquipmentTime(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& args = dataArguments(s);
    const UsageFields saved = UsageFields::of(PRTD);

    std::string usageUnit, equipmentDescription, accountJobDescription, costCodeDescription;

    // Reads of this window: each blanks what it shows first and says nothing when the record is missing.
    auto readEquipment = [&](Alias<EQHEADER>& eq) {
        clear(eq);
        eq.EquipmentID = PRTD.EquipmentUsed;
        return !PRTD.EquipmentUsed.empty() && get(eq, EQH::KEYEQUIPMENTID) == err::None;
    };
    auto describeEquipment = [&] {
        Alias<EQHEADER> eq(s);
        const bool found = readEquipment(eq);
        equipmentDescription = found ? eq.Description.str() : std::string();
        usageUnit = found ? eq.USAGEUNIT.str() : std::string();
    };
    auto describeJob = [&] {
        accountJobDescription.clear();
        if (PRTD.EquipmentJob.empty())
            return;
        Alias<JCHEADER> job(s);
        job.JOBID = PRTD.EquipmentJob;
        if (get(job, JCH::KEYJOBID) == err::None)
            accountJobDescription = first(job.JOBNAME.view(), 40);
    };
    auto describeCostCode = [&] {
        costCodeDescription.clear();
        if (PRTD.EquipmentCostCode.empty())
            return;
        Alias<JCCOST> cc(s);
        clear(cc);
        cc.JOBID = PRTD.EquipmentJob;
        cc.COSTCODE = PRTD.EquipmentCostCode;
        if (get(cc, JCC::KEYJOBCODETYPE) == err::None)
            costCodeDescription = first(cc.DESCRIPTION.view(), 40);
    };
    auto describeAccount = [&] {
        accountJobDescription.clear();
        if (PRTD.EquipmentAccount.empty())
            return;
        Alias<GLMASTER> gl(s);
        gl.Account = PRTD.EquipmentAccount;
        if (get(gl, GLM::KEYACCOUNT) == err::None)
            accountJobDescription = first(gl.Description.view(), 40);
    };

    FormWindow w(s, "LogEquipmentTime", "Equipment Usage Entry");
    w.help("LogEquipmentTime");
    w.calls({tableProcedure("BROWSEEQHEADER@F"), tableProcedure("BROWSEJCHEADER@F"), tableProcedure("BROWSEJCCOST@F"),
             tableProcedure("BROWSEGLMASTER@F")});
    LineCheckForm checks(s, w);
    std::function<void()> equipmentLookup, jobLookup, costCodeLookup, accountLookup;

    w.prompt("Equipment ID");
    w.entry(usedEquipmentField, PRTD.EquipmentUsed, "@s10").tip = "Equipment Operated by Employee";
    w.button(std::string(usedEquipmentField) + ":Lookup", "...", [&] { equipmentLookup(); })
        .linkTo(w.window().control(usedEquipmentField));
    w.text("?LOC:EQUIPMENTDESCRIPTION", equipmentDescription);
    w.prompt("Units Used");
    w.entry("?PRTD:EQUIPMENTUNITS", PRTD.EQUIPMENTUNITS, "@n-10.2b").tip = "Equipment Units Used";
    w.prompt("Rate");
    realEntry(w, "?PRTD:EQUIPMENTRATE", PRTD.EQUIPMENTRATE, "@n8.2b").tip = "Equipment Charge Rate";
    w.prompt("Per");
    w.text("?EQH:USAGEUNIT", usageUnit);
    w.prompt("Charge");
    w.entry("?PRTD:EQUIPMENTCHARGE", PRTD.EQUIPMENTCHARGE, "@n-11.2b").tip = "Amount to Charge for Equipment Usage";
    w.prompt("Detail Type");
    w.dropList("?PRTD:EQUIPMENTDETAILTYPE", PRTD.EQUIPMENTDETAILTYPE, {"G/L Account", "Job"});
    w.prompt("Job ID", "?JobPrompt");
    w.entry(usageJobField, PRTD.EquipmentJob, "@s10");
    w.button(std::string(usageJobField) + ":Lookup", "...", [&] { jobLookup(); })
        .linkTo(w.window().control(usageJobField));
    w.prompt("Cost Code", "?CostCodePrompt");
    w.entry(usageCostCodeField, PRTD.EquipmentCostCode, "@s14");
    w.button(std::string(usageCostCodeField) + ":Lookup", "...", [&] { costCodeLookup(); })
        .linkTo(w.window().control(usageCostCodeField));
    w.prompt("Account", "?AccountPrompt");
    w.entry(usageAccountField, PRTD.EquipmentAccount, "@s10");
    w.button(std::string(usageAccountField) + ":Lookup", "...", [&] { accountLookup(); })
        .linkTo(w.window().control(usageAccountField));
    w.text("?LOC:ACCOUNTJOBDESCRIPTION", accountJobDescription);
    w.text("?LOC:COSTCODEDESCRIPTION", costCodeDescription);
    w.prompt("Current Location");
    w.entry("?PRTD:EquipmentLocation", PRTD.EquipmentLocation, "@s10").tip = "Current Location of Equipment";
    w.button("?Help", "Help");
    // F2 in a code field presses its lookup button.
    w.onKey(Key::F2, [&] {
        const std::string focused = w.window().focus();
        for (const char* use : {usedEquipmentField, usageJobField, usageCostCodeField, usageAccountField})
            if (focused == use)
                w.press(focused + ":Lookup");
    });

    auto showDistribution = [&] {
        const bool job = PRTD.EQUIPMENTDETAILTYPE == "Job", account = PRTD.EQUIPMENTDETAILTYPE == "G/L Account";
        for (const char* use : {"?JobPrompt", usageJobField, "?PRTD:EquipmentJob:Lookup", "?CostCodePrompt", usageCostCodeField,
                                "?PRTD:EquipmentCostCode:Lookup", "?LOC:COSTCODEDESCRIPTION"})
            w.window().control(use).hide(!job);
        for (const char* use : {"?AccountPrompt", usageAccountField, "?PRTD:EquipmentAccount:Lookup"})
            w.window().control(use).hide(!account);
        w.window().control("?LOC:ACCOUNTJOBDESCRIPTION").hide(!job && !account);
    };
    auto describeDistribution = [&] {
        if (PRTD.EQUIPMENTDETAILTYPE == "G/L Account") {
            describeAccount();
            costCodeDescription.clear();
        } else if (PRTD.EQUIPMENTDETAILTYPE == "Job") {
            describeJob();
            describeCostCode();
        }
    };
    auto chargeFromRate = [&] { PRTD.EQUIPMENTCHARGE = lineMoney(PRTD.EQUIPMENTUNITS, PRTD.EQUIPMENTRATE); };

    // The equipment's own rate and the charge it gives; an unknown equipment keeps what the line has.
    auto takeEquipment = [&] {
        Alias<EQHEADER> eq(s);
        if (readEquipment(eq)) {
            PRTD.EQUIPMENTRATE = eq.ChargeRate.value().toDouble();
            chargeFromRate();
        }
        describeEquipment();
    };
    auto pickEquipment = [&] {
        s.buffer<EQHEADER>().EquipmentID = PRTD.EquipmentUsed;
        if (w.run(1, SelectRecord) != RequestCompleted)
            return false;
        PRTD.EquipmentUsed = s.buffer<EQHEADER>().EquipmentID;
        return true;
    };
    w.onAccepted(usedEquipmentField, [&] {
        if (!CheckLineEquipment(s, PRTD, checks, true))
            return Refuse;
        Alias<EQHEADER> eq(s);
        if (!PRTD.EquipmentUsed.empty() && !readEquipment(eq) && !pickEquipment())
            return Refuse;
        takeEquipment();
        return Proceed;
    }, false);
    equipmentLookup = [&] {
        if (pickEquipment())
            takeEquipment();
    };

    w.onAccepted("?PRTD:EQUIPMENTUNITS", [&] {
        chargeFromRate();
        return Proceed;
    }, false);
    w.onAccepted("?PRTD:EQUIPMENTRATE", [&] {
        chargeFromRate();
        return Proceed;
    }, false);
    w.onAccepted("?PRTD:EQUIPMENTCHARGE", [&] {
        if (!Decimal(PRTD.EQUIPMENTUNITS).isZero())
            PRTD.EQUIPMENTRATE = lineRate(PRTD.EQUIPMENTCHARGE, PRTD.EQUIPMENTUNITS).toDouble();
        return Proceed;
    }, false);
    w.before(EventKind::Selected, "?PRTD:EQUIPMENTCHARGE", [&](const UiEvent&) {
        if (Decimal(PRTD.EQUIPMENTCHARGE).isZero())
            chargeFromRate();
        return Proceed;
    });
    w.onAccepted("?PRTD:EQUIPMENTDETAILTYPE", [&] {
        if (PRTD.EQUIPMENTDETAILTYPE == "G/L Account" || PRTD.EQUIPMENTDETAILTYPE == "Job") {
            showDistribution();
            describeDistribution();
        }
        return Proceed;
    }, false);

    // The job: one not on file opens the picker; a closed job is refused, an inactive one kept only when
    // the user says so.
    auto refuseJob = [&] {
        PRTD.EquipmentJob.clear();
        describeJob();
        w.window().select(usageJobField);
        return Refuse;
    };
    auto checkJob = [&]() -> Reply {
        const std::string job = PRTD.EquipmentJob.str();
        if (!CheckEquipmentUsageJob(s, job))
            return refuseJob();
        args.JOBFIELD = job;
        describeJob();
        return Proceed;
    };
    auto pickJob = [&] {
        s.buffer<JCHEADER>().JOBID = PRTD.EquipmentJob;
        if (w.run(2, SelectRecord) != RequestCompleted)
            return false;
        PRTD.EquipmentJob = s.buffer<JCHEADER>().JOBID;
        return true;
    };
    w.onAccepted(usageJobField, [&] {
        if (!PRTD.EquipmentJob.empty() && !exists(s, JCH::KEYJOBID, PRTD.EquipmentJob) && !pickJob())
            return Refuse;
        return checkJob();
    }, false);
    jobLookup = [&] {
        if (pickJob())
            checkJob();
    };

    // The cost code: the digits alone are an equipment code; one not on the job opens the job's codes.
    auto pickCostCode = [&] {
        args.JOBFIELD = PRTD.EquipmentJob.str();
        auto& JCC = s.buffer<JCCOST>();
        JCC.JOBID = PRTD.EquipmentJob;
        JCC.COSTCODE = PRTD.EquipmentCostCode;
        if (w.run(3, SelectRecord) != RequestCompleted)
            return false;
        PRTD.EquipmentCostCode = JCC.COSTCODE;
        return true;
    };
    w.before(EventKind::Selected, usageCostCodeField, [&](const UiEvent&) {
        args.JOBFIELD = PRTD.EquipmentJob.str();
        return Proceed;
    });
    w.onAccepted(usageCostCodeField, [&] {
        if (!PRTD.EquipmentCostCode.empty() && !CompleteEquipmentCostCode(s, PRTD) && !pickCostCode())
            return Refuse;
        describeCostCode();
        return Proceed;
    }, false);
    costCodeLookup = [&] {
        if (pickCostCode())
            describeCostCode();
    };

    // The ledger account: the equipment account holds ten characters of the twelve a ledger account has.
    auto pickAccount = [&] {
        s.buffer<GLMASTER>().Account = PRTD.EquipmentAccount;
        if (w.run(4, SelectRecord) != RequestCompleted)
            return false;
        PRTD.EquipmentAccount = first(s.buffer<GLMASTER>().Account.view(), 10);
        return true;
    };
    w.onAccepted(usageAccountField, [&] {
        if (!PRTD.EquipmentAccount.empty() && !exists(s, GLM::KEYACCOUNT, PRTD.EquipmentAccount) && !pickAccount())
            return Refuse;
        describeAccount();
        return Proceed;
    }, false);
    accountLookup = [&] {
        if (pickAccount())
            describeAccount();
    };

    // OK: a certified job's line operating certified equipment takes the equipment's craft and its rates.
    w.beforeSave([&] {
        ApplyCertifiedEquipment(s, PRTD);
        return Proceed;
    });

    // Opening: units default to the line's hours and the charge goes where the line goes.
    if (Decimal(PRTD.EQUIPMENTUNITS).isZero())
        PRTD.EQUIPMENTUNITS = Decimal(PRTD.REGHOURS) + PRTD.OVTHOURS;
    DefaultEquipmentDestination(s, PRTD);
    describeEquipment();
    describeDistribution();
    showDistribution();

    const int response = w.run();
    if (response != RequestCompleted)
        saved.restore(PRTD);
    if (w.request() == SelectRecord)
        s.GLOBALRESPONSE = RequestCancelled;
}

} // namespace tespr
