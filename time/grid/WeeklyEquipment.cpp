// "Equipment Usage Entry" of a grid row: the equipment the employee ran, its units on each day of the row
// (seven or fourteen), its rate and charge, where the charge goes and where the equipment now is. Edited in
// place in the row in edit; Cancel puts back what the window found. The close box keeps the changes as OK
// does, the certified equipment rule included.
#include <functional>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/grid/GridLines.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

constexpr const char* usageEquipmentField = "?QEQUIPMENTUSED";
constexpr const char* usageEquipmentJobField = "?QEQUIPMENTJOB";
constexpr const char* usageEquipmentCostCodeField = "?QEQUIPMENTCOSTCODE";
constexpr const char* usageEquipmentAccountField = "?QEQUIPMENTACCOUNT";

std::string gridFirst(std::string_view text, std::size_t n) { return std::string(text.substr(0, std::min(n, text.size()))); }

// What Cancel puts back: every field the window edits, computes or carries, all fourteen days.
struct GridUsageCopy {
    PRTIMDET line;
    std::array<Decimal, gridMaxDays> units;

    void restore(GridRow& row) const
    {
        auto& l = row.line;
        l.EquipmentUsed = line.EquipmentUsed;
        l.EQUIPMENTUNITS = line.EQUIPMENTUNITS;
        l.EQUIPMENTRATE = line.EQUIPMENTRATE;
        l.EQUIPMENTCHARGE = line.EQUIPMENTCHARGE;
        l.EQUIPMENTDETAILTYPE = line.EQUIPMENTDETAILTYPE;
        l.EquipmentAccount = line.EquipmentAccount;
        l.EquipmentJob = line.EquipmentJob;
        l.EquipmentCostCode = line.EquipmentCostCode;
        l.EquipmentLocation = line.EquipmentLocation;
        row.units = units;
    }
};

class GridUsageChecks : public LineCheckWindow {
public:
    GridUsageChecks(Session& s, WindowManager& w) : LineCheckWindow(s), w_(w) {}
    void focus(const std::string& control) override { w_.window().select(control); }

private:
    WindowManager& w_;
};

} // namespace

void WeeklyEquipment(Session& s)
{
    auto& m = timesheetModule(s);
    s.GLOBALRESPONSE = RequestCancelled;
    if (!m.grid)
        return;
    GridRow& row = m.grid->buffer;
    PRTIMDET& line = row.line;
    const int days = m.grid->days();
    auto& args = dataArguments(s);
    const GridUsageCopy saved{line, row.units};

    std::string usageUnit, equipmentDescription, accountJobDescription, costCodeDescription;
    const GridHeaders headers = SetGridHeaders(s.buffer<PRTIMHD>().ENDDATE);

    auto readEquipment = [&](Alias<EQHEADER>& eq) {
        clear(eq);
        eq.EquipmentID = line.EquipmentUsed;
        return !line.EquipmentUsed.empty() && get(eq, EQH::KEYEQUIPMENTID) == err::None;
    };
    auto describeEquipment = [&] {
        Alias<EQHEADER> eq(s);
        const bool found = readEquipment(eq);
        equipmentDescription = found ? eq.Description.str() : std::string();
        usageUnit = found ? eq.USAGEUNIT.str() : std::string();
    };
    auto describeJob = [&] {
        accountJobDescription.clear();
        Alias<JCHEADER> job(s);
        job.JOBID = line.EquipmentJob;
        if (!line.EquipmentJob.empty() && get(job, JCH::KEYJOBID) == err::None)
            accountJobDescription = gridFirst(job.JOBNAME.view(), 40);
    };
    auto describeCostCode = [&] {
        costCodeDescription.clear();
        Alias<JCCOST> cc(s);
        clear(cc);
        cc.JOBID = line.EquipmentJob;
        cc.COSTCODE = line.EquipmentCostCode;
        if (!line.EquipmentCostCode.empty() && get(cc, JCC::KEYJOBCODETYPE) == err::None)
            costCodeDescription = gridFirst(cc.DESCRIPTION.view(), 40);
    };
    auto describeAccount = [&] {
        accountJobDescription.clear();
        Alias<GLMASTER> gl(s);
        gl.Account = line.EquipmentAccount;
        if (!line.EquipmentAccount.empty() && get(gl, GLM::KEYACCOUNT) == err::None)
            accountJobDescription = gridFirst(gl.Description.view(), 40);
    };
    auto describeDistribution = [&] {
        if (line.EQUIPMENTDETAILTYPE == "G/L Account") {
            describeAccount();
            costCodeDescription.clear();
        } else if (line.EQUIPMENTDETAILTYPE == "Job") {
            describeJob();
            describeCostCode();
        }
    };

    // Units and charge cover every day of the row, fourteen on a bi-weekly grid.
    auto recharge = [&] {
        Decimal total;
        for (int d = 0; d < days; ++d)
            total += row.units[d];
        line.EQUIPMENTUNITS = total;
        line.EQUIPMENTCHARGE = lineMoney(total, line.EQUIPMENTRATE);
    };
    auto unitsFromHours = [&] {
        for (int d = 0; d < days; ++d)
            row.units[d] = row.reg[d] + row.ovt[d] + row.prem[d];
    };

    FormWindow w(s, "WeeklyEquipment", "Equipment Usage Entry");
    w.keepsPlace();
    w.help("html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_weekly_equipment_usage_entry");
    w.calls({tableProcedure("BROWSEEQHEADER@F"), tableProcedure("BROWSEJCHEADER@F"), tableProcedure("BROWSEJCCOST@F"),
             tableProcedure("BROWSEGLMASTER@F")});
    GridUsageChecks checks(s, w);
    std::function<void()> equipmentLookup, jobLookup, costCodeLookup, accountLookup;
    auto linked = [&](const char* field, std::function<void()>& action) {
        w.button(std::string(field) + ":Lookup", "...", [&action] { action(); }).linkTo(w.window().control(field));
    };

    w.prompt("Equipment ID");
    w.entry(usageEquipmentField, line.EquipmentUsed, "@s10").upper();
    linked(usageEquipmentField, equipmentLookup);
    w.text("?EquipmentDescription", equipmentDescription);
    w.option("?TRACKDAYS", "", m.equipmentHoursDiffer,
             {{"Use total employee hours as equipment units used", "0"},
              {"Specify number of equipment units used each day", "1"}});
    w.group("", "?DayGroup");
    std::vector<std::string> dayControls;
    for (int d = 1; d <= days; ++d) {
        const std::string n = std::to_string(d);
        const auto& names = days == 14 ? headers.biWeeklyNames[d - 1] : headers.weeklyNames[d - 1];
        const auto& dates = days == 14 ? headers.biWeeklyDates[d - 1] : headers.weeklyDates[d - 1];
        w.prompt(names, "?DayName" + n);
        w.prompt(dates, "?DayDate" + n);
        w.entry("?QLOGHOURS" + n, row.units[d - 1], "@n-7.2b");
        for (const char* part : {"?DayName", "?DayDate", "?QLOGHOURS"})
            dayControls.push_back(part + n);
    }
    w.prompt("Total Charge");
    w.text("?QEQUIPMENTCHARGE", line.EQUIPMENTCHARGE).picture = "@n-11.2";
    w.prompt("Charge Rate");
    realEntry(w, "?QEQUIPMENTRATE", line.EQUIPMENTRATE, "@n8.2b");
    w.prompt("Per");
    w.text("?EQH:USAGEUNIT", usageUnit);
    w.prompt("Detail Type");
    w.dropList("?QEQUIPMENTDETAILTYPE", line.EQUIPMENTDETAILTYPE, {"G/L Account", "Job"});
    w.prompt("Job ID", "?JobPrompt");
    w.entry(usageEquipmentJobField, line.EquipmentJob, "@s10").upper();
    linked(usageEquipmentJobField, jobLookup);
    w.prompt("Account", "?AccountPrompt");
    w.entry(usageEquipmentAccountField, line.EquipmentAccount, "@s10");
    linked(usageEquipmentAccountField, accountLookup);
    w.text("?AccountJobDescription", accountJobDescription);
    w.prompt("Cost Code", "?CostCodePrompt");
    w.entry(usageEquipmentCostCodeField, line.EquipmentCostCode, "@s14").upper();
    linked(usageEquipmentCostCodeField, costCodeLookup);
    w.text("?CostCodeDescription", costCodeDescription);
    w.prompt("Current Location");
    w.entry("?QEQUIPMENTLOCATION", line.EquipmentLocation, "@s10");
    FieldCasePopup(w, "?QEQUIPMENTLOCATION", "EQLB:Location");
    w.button("?Help", "&Help");
    w.onKey(Key::F2, [&] {
        const std::string focused = w.window().focus();
        for (const char* use : {usageEquipmentField, usageEquipmentJobField, usageEquipmentCostCodeField, usageEquipmentAccountField})
            if (focused == use)
                w.press(focused + ":Lookup");
    });

    auto showDays = [&] {
        const bool typed = m.equipmentHoursDiffer == 1;
        w.window().control("?DayGroup").hide(!typed);
        for (auto& use : dayControls)
            w.window().control(use).hide(!typed);
    };
    auto showDistribution = [&] {
        const bool job = line.EQUIPMENTDETAILTYPE == "Job", account = line.EQUIPMENTDETAILTYPE == "G/L Account";
        for (const char* use : {"?JobPrompt", usageEquipmentJobField, "?QEQUIPMENTJOB:Lookup", "?CostCodePrompt",
                                usageEquipmentCostCodeField, "?QEQUIPMENTCOSTCODE:Lookup", "?CostCodeDescription"})
            w.window().control(use).hide(!job);
        for (const char* use : {"?AccountPrompt", usageEquipmentAccountField, "?QEQUIPMENTACCOUNT:Lookup"})
            w.window().control(use).hide(!account);
        w.window().control("?AccountJobDescription").hide(!job && !account);
    };

    // The equipment: an inactive one is kept only when the user says so; one not on file opens the picker;
    // the one found brings its rate.
    auto takeEquipment = [&] {
        Alias<EQHEADER> eq(s);
        if (readEquipment(eq)) {
            line.EQUIPMENTRATE = eq.ChargeRate.value().toDouble();
            recharge();
        }
        describeEquipment();
    };
    auto pickEquipment = [&] {
        s.buffer<EQHEADER>().EquipmentID = line.EquipmentUsed;
        if (w.run(1, SelectRecord) != RequestCompleted)
            return false;
        line.EquipmentUsed = s.buffer<EQHEADER>().EquipmentID;
        return true;
    };
    w.onAccepted(usageEquipmentField, [&] {
        if (!CheckLineEquipment(s, line, checks, true))
            return Refuse;
        Alias<EQHEADER> eq(s);
        if (!line.EquipmentUsed.empty() && !readEquipment(eq) && !pickEquipment())
            return Refuse;
        takeEquipment();
        return Proceed;
    }, false);
    equipmentLookup = [&] {
        if (!line.EquipmentUsed.empty() && !CheckLineEquipment(s, line, checks, true))
            return;
        if (pickEquipment())
            takeEquipment();
    };

    w.onAccepted("?TRACKDAYS", [&] {
        if (m.equipmentHoursDiffer != 1)
            unitsFromHours();
        showDays();
        recharge();
        return Proceed;
    }, false);
    for (int d = 1; d <= days; ++d)
        w.onAccepted("?QLOGHOURS" + std::to_string(d), [&] {
            recharge();
            return Proceed;
        }, false);
    w.onAccepted("?QEQUIPMENTRATE", [&] {
        recharge();
        return Proceed;
    }, false);
    w.onAccepted("?QEQUIPMENTDETAILTYPE", [&] {
        showDistribution();
        describeDistribution();
        return Proceed;
    }, false);

    auto refuseJob = [&] {
        line.EquipmentJob.clear();
        describeJob();
        w.window().select(usageEquipmentJobField);
        return Refuse;
    };
    auto checkJob = [&]() -> Reply {
        if (!CheckEquipmentUsageJob(s, line.EquipmentJob.view()))
            return refuseJob();
        args.JOBFIELD = line.EquipmentJob.str();
        describeJob();
        return Proceed;
    };
    auto pickJob = [&] {
        s.buffer<JCHEADER>().JOBID = line.EquipmentJob;
        if (w.run(2, SelectRecord) != RequestCompleted)
            return false;
        line.EquipmentJob = s.buffer<JCHEADER>().JOBID;
        return true;
    };
    w.onAccepted(usageEquipmentJobField, [&] {
        if (!line.EquipmentJob.empty() && !exists(s, JCH::KEYJOBID, line.EquipmentJob) && !pickJob())
            return Refuse;
        return checkJob();
    }, false);
    jobLookup = [&] {
        if (pickJob())
            checkJob();
    };

    auto pickCostCode = [&] {
        args.JOBFIELD = line.EquipmentJob.str();
        auto& JCC = s.buffer<JCCOST>();
        JCC.JOBID = line.EquipmentJob;
        JCC.COSTCODE = line.EquipmentCostCode;
        if (w.run(3, SelectRecord) != RequestCompleted)
            return false;
        line.EquipmentCostCode = JCC.COSTCODE;
        return true;
    };
    w.before(EventKind::Selected, usageEquipmentCostCodeField, [&](const UiEvent&) {
        args.JOBFIELD = line.EquipmentJob.str();
        return Proceed;
    });
    w.onAccepted(usageEquipmentCostCodeField, [&] {
        if (!line.EquipmentCostCode.empty() && !CompleteEquipmentCostCode(s, line) && !pickCostCode())
            return Refuse;
        describeCostCode();
        return Proceed;
    }, false);
    costCodeLookup = [&] {
        if (pickCostCode())
            describeCostCode();
    };

    // The usage account holds ten characters of the twelve a ledger account has.
    auto pickAccount = [&] {
        s.buffer<GLMASTER>().Account = line.EquipmentAccount;
        if (w.run(4, SelectRecord) != RequestCompleted)
            return false;
        line.EquipmentAccount = gridFirst(s.buffer<GLMASTER>().Account.view(), 10);
        return true;
    };
    w.onAccepted(usageEquipmentAccountField, [&] {
        if (!line.EquipmentAccount.empty() && !exists(s, GLM::KEYACCOUNT, line.EquipmentAccount) && !pickAccount())
            return Refuse;
        describeAccount();
        return Proceed;
    }, false);
    accountLookup = [&] {
        if (pickAccount())
            describeAccount();
    };

    w.beforeSave([&] {
        ApplyCertifiedEquipment(s, line);
        return Proceed;
    });
    // The close box keeps the changes, and so the craft the equipment brings with them.
    bool closedByBox = false;
    w.before(EventKind::CloseWindow, "", [&](const UiEvent&) {
        closedByBox = true;
        ApplyCertifiedEquipment(s, line);
        w.close(RequestCancelled);
        return Refuse;
    });

    DefaultEquipmentDestination(s, line);
    if (m.equipmentHoursDiffer != 1)
        unitsFromHours();
    recharge();
    describeEquipment();
    describeDistribution();
    showDistribution();
    showDays();

    const int response = w.run();
    if (response != RequestCompleted && !closedByBox)
        saved.restore(row);
    s.GLOBALRESPONSE = response == RequestCompleted ? RequestCompleted : RequestCancelled;
}

} // namespace tespr
