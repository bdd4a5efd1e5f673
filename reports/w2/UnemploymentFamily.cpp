// The "Unemployment" family of saved definitions on the shared definitions frame, and the quarters its
// definitions name.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Date.h"
#include "reports/w2/Unemployment.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

const DefinitionFamily& unemploymentFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = "Unemployment";
        d.favouritesName = "P/R Unemployment Report";
        d.browseProcedure = "BrowseUnempLimits";
        d.browseCaption = "Unemployment Reports";
        d.help = "html/PR_Unemployment_Reports.htm";
        d.formProcedure = "UpdateUnempLimits";
        d.formCaption = "Unemployment Report";
        d.adding = "Adding an Unemployment Report";
        d.changing = "Changing an Unemployment Report";
        d.formHelp = "html/PR_Unemployment_Reports.htm#pr_change_or_insert_an_unemployment_report";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTUNEMP@F";
        d.form = UpdateUnempLimits;
        d.fullHeight = true;
        // A new definition and "Load Defaults": the first quarter, all states; the year and the dates are
        // the new definition's own (UpdateUnempLimits primes them), and stay empty after Load Defaults.
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& l) {
            l.QUARTER = 1;
            l.PRINTINACTIVE = 1;
            l.JobFrom = "All States";
        });
        d.uses = {.title = "?PRLIM:REPORTTITLE",
                  .owner = "?PRLIM:USERID",
                  .lock = "?PRLIM:LOCKED",
                  .loadDefaults = "?DEFAULTS",
                  .saveAndPrint = "?PRINT",
                  .locator = "?LOC:LOCATOR",
                  .favourite = "?MEMORIZE",
                  .duplicate = "?DUPLICATE",
                  .print = "?PRINT"};
        return d;
    }();
    return f;
}

QuarterDates quarterDates(int year, int quarter)
{
    if (quarter < 1 || quarter > 4)
        return {};
    const int first = 3 * quarter - 2;
    const Date to = quarter == 4 ? Date::fromYmd(year, 12, 31) : Date::fromYmd(year, first + 3, 1) - 1;
    return {Date::fromYmd(year, first, 1).dayNumber(), to.dayNumber()};
}

} // namespace tespr
