// "Equipment Usage Entry": the equipment the line's employee operated, its units, rate and charge, where the
// charge goes and where the equipment now is. The fields are edited in place in the PRTIMDET buffer; the
// calling line form saves the line, and Cancel puts back what the window found.
#include <string>

#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// One day's usage: the charge is the units at the rate.
class DailyUsage : public EquipmentUsageWindow {
public:
    DailyUsage(Session& s, FormWindow& w, PRTIMDET& line)
        : EquipmentUsageWindow(s, w, line,
                               {.equipment = "?PRTD:EquipmentUsed",
                                .rate = "?PRTD:EQUIPMENTRATE",
                                .detailType = "?PRTD:EQUIPMENTDETAILTYPE",
                                .job = "?PRTD:EquipmentJob",
                                .costCode = "?PRTD:EquipmentCostCode",
                                .account = "?PRTD:EquipmentAccount",
                                .accountJobDescription = "?LOC:ACCOUNTJOBDESCRIPTION",
                                .costCodeDescription = "?LOC:COSTCODEDESCRIPTION"}),
          line_(line)
    {
    }
    void recharge() override { line_.EQUIPMENTCHARGE = lineMoney(line_.EQUIPMENTUNITS, line_.EQUIPMENTRATE); }

private:
    PRTIMDET& line_;
};

} // namespace

void LogEquipmentTime(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    const PRTIMDET saved = PRTD;

    FormWindow w(s, "LogEquipmentTime", "Equipment Usage Entry");
    w.help("LogEquipmentTime");
    w.calls({tableProcedure("BROWSEEQHEADER@F"), tableProcedure("BROWSEJCHEADER@F"), tableProcedure("BROWSEJCCOST@F"),
             tableProcedure("BROWSEGLMASTER@F")});
    DailyUsage usage(s, w, PRTD);

    w.prompt("Equipment ID");
    usage.equipmentEntry().tip = "Equipment Operated by Employee";
    w.text("?LOC:EQUIPMENTDESCRIPTION", usage.equipmentDescription);
    w.prompt("Units Used");
    w.entry("?PRTD:EQUIPMENTUNITS", PRTD.EQUIPMENTUNITS, "@n-10.2b").tip = "Equipment Units Used";
    w.prompt("Rate");
    usage.rateEntry().tip = "Equipment Charge Rate";
    w.prompt("Per");
    w.text("?EQH:USAGEUNIT", usage.usageUnit);
    w.prompt("Charge");
    w.entry("?PRTD:EQUIPMENTCHARGE", PRTD.EQUIPMENTCHARGE, "@n-11.2b").tip = "Amount to Charge for Equipment Usage";
    w.prompt("Detail Type");
    usage.detailTypeList();
    w.prompt("Job ID", "?JobPrompt");
    usage.jobEntry();
    w.prompt("Cost Code", "?CostCodePrompt");
    usage.costCodeEntry();
    w.prompt("Account", "?AccountPrompt");
    usage.accountEntry();
    w.text("?LOC:ACCOUNTJOBDESCRIPTION", usage.accountJobDescription);
    w.text("?LOC:COSTCODEDESCRIPTION", usage.costCodeDescription);
    w.prompt("Current Location");
    w.entry("?PRTD:EquipmentLocation", PRTD.EquipmentLocation, "@s10").tip = "Current Location of Equipment";
    w.button("?Help", "Help");
    usage.wire();

    // A typed charge gives the rate back; an empty one is filled from the rate when the user reaches it.
    w.onAccepted("?PRTD:EQUIPMENTUNITS", [&] {
        usage.recharge();
        return Proceed;
    }, false);
    w.onAccepted("?PRTD:EQUIPMENTCHARGE", [&] {
        if (!Decimal(PRTD.EQUIPMENTUNITS).isZero())
            PRTD.EQUIPMENTRATE = lineRate(PRTD.EQUIPMENTCHARGE, PRTD.EQUIPMENTUNITS).toDouble();
        return Proceed;
    }, false);
    w.before(EventKind::Selected, "?PRTD:EQUIPMENTCHARGE", [&](const UiEvent&) {
        if (Decimal(PRTD.EQUIPMENTCHARGE).isZero())
            usage.recharge();
        return Proceed;
    });

    // Opening: units default to the line's hours and the charge goes where the line goes.
    if (Decimal(PRTD.EQUIPMENTUNITS).isZero())
        PRTD.EQUIPMENTUNITS = Decimal(PRTD.REGHOURS) + PRTD.OVTHOURS;
    usage.open();

    const int response = w.run();
    if (response != RequestCompleted)
        RestoreEquipmentUsage(PRTD, saved);
    if (w.request() == SelectRecord)
        s.GLOBALRESPONSE = RequestCancelled;
}

} // namespace tespr
