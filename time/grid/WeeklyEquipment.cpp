// "Equipment Usage Entry" of a grid row: the equipment the employee ran, its units on each day of the row
// (seven or fourteen), its rate and charge, where the charge goes and where the equipment now is. Edited in
// place in the row in edit; Cancel puts back what the window found. The close box keeps the changes as OK
// does, the certified equipment rule included.
#include <string>
#include <vector>

#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/grid/GridLines.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

// A row's usage: the units and charge cover every day of the row, fourteen on a bi-weekly grid.
class GridUsage : public EquipmentUsageWindow {
public:
    GridUsage(Session& s, FormWindow& w, GridRow& row, int days)
        : EquipmentUsageWindow(s, w, row.line,
                               {.equipment = "?QEQUIPMENTUSED",
                                .rate = "?QEQUIPMENTRATE",
                                .detailType = "?QEQUIPMENTDETAILTYPE",
                                .job = "?QEQUIPMENTJOB",
                                .costCode = "?QEQUIPMENTCOSTCODE",
                                .account = "?QEQUIPMENTACCOUNT",
                                .accountJobDescription = "?AccountJobDescription",
                                .costCodeDescription = "?CostCodeDescription",
                                .checkBeforeLookup = true,
                                .anyDetailType = true}),
          row_(row), days_(days)
    {
    }
    void recharge() override
    {
        Decimal total;
        for (int d = 0; d < days_; ++d)
            total += row_.units[d];
        row_.line.EQUIPMENTUNITS = total;
        row_.line.EQUIPMENTCHARGE = lineMoney(total, row_.line.EQUIPMENTRATE);
    }
    void unitsFromHours()
    {
        for (int d = 0; d < days_; ++d)
            row_.units[d] = row_.reg[d] + row_.ovt[d] + row_.prem[d];
    }

private:
    GridRow& row_;
    int days_;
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
    // What Cancel puts back: the usage fields and all fourteen days.
    const PRTIMDET saved = line;
    const auto savedUnits = row.units;

    const GridHeaders headers = SetGridHeaders(s.buffer<PRTIMHD>().ENDDATE);

    FormWindow w(s, "WeeklyEquipment", "Equipment Usage Entry");
    w.keepsPlace();
    w.help("html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_weekly_equipment_usage_entry");
    w.calls({tableProcedure("BROWSEEQHEADER@F"), tableProcedure("BROWSEJCHEADER@F"), tableProcedure("BROWSEJCCOST@F"),
             tableProcedure("BROWSEGLMASTER@F")});
    GridUsage usage(s, w, row, days);

    w.prompt("Equipment ID");
    usage.equipmentEntry().upper();
    w.text("?EquipmentDescription", usage.equipmentDescription);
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
    usage.rateEntry();
    w.prompt("Per");
    w.text("?EQH:USAGEUNIT", usage.usageUnit);
    w.prompt("Detail Type");
    usage.detailTypeList();
    w.prompt("Job ID", "?JobPrompt");
    usage.jobEntry().upper();
    w.prompt("Account", "?AccountPrompt");
    usage.accountEntry();
    w.text("?AccountJobDescription", usage.accountJobDescription);
    w.prompt("Cost Code", "?CostCodePrompt");
    usage.costCodeEntry().upper();
    w.text("?CostCodeDescription", usage.costCodeDescription);
    w.prompt("Current Location");
    w.entry("?QEQUIPMENTLOCATION", line.EquipmentLocation, "@s10");
    FieldCasePopup(w, "?QEQUIPMENTLOCATION", "EQLB:Location");
    w.button("?Help", "&Help");
    usage.wire();

    auto showDays = [&] {
        const bool typed = m.equipmentHoursDiffer == 1;
        w.window().control("?DayGroup").hide(!typed);
        for (auto& use : dayControls)
            w.window().control(use).hide(!typed);
    };
    w.onAccepted("?TRACKDAYS", [&] {
        if (m.equipmentHoursDiffer != 1)
            usage.unitsFromHours();
        showDays();
        usage.recharge();
        return Proceed;
    }, false);
    for (int d = 1; d <= days; ++d)
        w.onAccepted("?QLOGHOURS" + std::to_string(d), [&] {
            usage.recharge();
            return Proceed;
        }, false);

    // The close box keeps the changes, and so the craft the equipment brings with them.
    bool closedByBox = false;
    w.before(EventKind::CloseWindow, "", [&](const UiEvent&) {
        closedByBox = true;
        ApplyCertifiedEquipment(s, line);
        w.close(RequestCancelled);
        return Refuse;
    });

    if (m.equipmentHoursDiffer != 1)
        usage.unitsFromHours();
    usage.recharge();
    usage.open();
    showDays();

    const int response = w.run();
    if (response != RequestCompleted && !closedByBox) {
        RestoreEquipmentUsage(line, saved);
        row.units = savedUnits;
    }
    s.GLOBALRESPONSE = response == RequestCompleted ? RequestCompleted : RequestCancelled;
}

} // namespace tespr
