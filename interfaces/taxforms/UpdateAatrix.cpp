// The form of one tax-forms export definition: which form of the forms program (state, federal, history or
// previous draft), and its period, whose choices follow the chosen form's report-period code.
#include <algorithm>
#include <fstream>

#include "interfaces/taxforms/TaxForms.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"

namespace tespr {

// Reads the whole file line by line into memory. A file that won't open ends the loop at once, so
// the result is empty and no error is reported.
std::vector<TaxForm> readTaxForms(const std::filesystem::path& file)
{
    std::vector<TaxForm> forms;
    std::ifstream in(file, std::ios::binary);
    // Text that is no whole number counts as 0, so a bad number doesn't reject its line.
    auto num = [](const std::string& v) { return wholeNumber(clip(v)).value_or(0); };
    for (std::string line; std::getline(in, line);) {
        // The stream is binary, so a CR LF line end leaves its CR here. Left in place, it would
        // end up in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> f;
        std::size_t at = 0;
        // Splits off at most eight fields; what follows the eighth tab becomes the ninth, further
        // tabs included. A line with only two tabs leaves the loop with two fields, gets its third
        // from the push below, and resize fills the other six with empty text, so f[0] to f[8] can
        // always be read.
        while (f.size() < 8) {
            const std::size_t tab = line.find('\t', at);
            if (tab == std::string::npos)
                break;
            f.push_back(line.substr(at, tab - at));
            at = tab + 1;
        }
        f.push_back(at <= line.size() ? line.substr(at) : std::string());
        f.resize(9);
        forms.push_back({cutTo(f[0], 32), cutTo(f[1], 32), cutTo(f[2], 2), cutTo(f[3], 40), long(num(f[4])),
                         int(num(f[5])), int(num(f[6])), int(num(f[7])), cutTo(f[8], 254)});
    }
    return forms;
}

// The rules below form a chain: formList fills the list and calls choose, which calls typeRule,
// which calls periodRule. Each step resets the fields of the next, so a change high up replaces
// everything under it with starting values.
void UpdateAatrix(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    const std::vector<TaxForm> forms = readTaxForms(taxFormsListFile(s));
    DefinitionForm f(s, taxFormsFamily());
    f.history();

    // Holds pointers into `forms`, which is const and outlives the form's run, so they stay valid.
    std::vector<const TaxForm*> choice;  // the forms the list shows
    std::string chosen;                  // display name of the chosen form

    f.option("?PRLIM:REPORTTYPE", "Form Selection", PRLIM.REPORTTYPE,
             {{"State", "S"}, {"Federal", "F"}, {"History", "H"}, {"Previous Draft", "P"}});
    f.prompt("State");
    f.dropList("?PRLIM:STATEID", PRLIM.StateID,
               {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
                "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC",
                "ND", "OH", "OK", "OR", "PA", "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI",
                "WY", "OS"});
    f.prompt("Description");
    auto& list = f.dropList("?LIST1", chosen, {});
    f.group("Settings");
    f.prompt("Type:");
    auto& type = f.dropList("?PRLIM:ACCOUNTFROM", PRLIM.AccountFrom, {});
    f.prompt("Period:");
    auto& period = f.dropList("?PRLIM:JOBFROM", PRLIM.JobFrom, {});
    f.prompt("Year:");
    f.entry("?PRLIM:FPFROM", PRLIM.FPFROM, "@n4b");
    auto& datePrompt = f.prompt("Date:");
    auto& date = f.entry("?PRLIM:CHECKDATEFROM", PRLIM.CHECKDATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:CHECKDATEFROM", "?PopCalendar");
    auto& fromPrompt = f.prompt("From:");
    auto& from = f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:DATEFROM", "?PopCalendar:2");
    auto& toPrompt = f.prompt("To:");
    auto& to = f.entry("?PRLIM:DATETO", PRLIM.DATETO, "@d1b");
    calendarButton(f, "?PRLIM:DATETO", "?PopCalendar:3");

    const TaxForm* selected = nullptr;
    // Reads the type from the record, so AccountFrom must be set before the call. It overwrites
    // the period or the dates that belong to the type: "One Quarter" puts JobFrom back to "1st
    // Quarter", and "Date Range" sets both dates to today.
    auto periodRule = [&] {
        const std::string t = clip(PRLIM.AccountFrom.view());
        const Date today = s.clock().today();
        period.choices.clear();
        if (t == "One Quarter") {
            period.choices = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"};
            PRLIM.JobFrom = "1st Quarter";
        } else if (t == "One Month") {
            period.choices = {"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"};
            PRLIM.JobFrom = "January";
        } else if (t == "One Year") {
            PRLIM.JobFrom = "";
        }
        // Only quarters and months offer choices; for the other types the list was just emptied
        // and is disabled.
        period.disable(period.choices.empty());
        const bool daily = t == "Daily", range = t == "Date Range";
        if (daily)
            PRLIM.CHECKDATEFROM = today;
        if (range)
            PRLIM.DATEFROM = PRLIM.DATETO = today;
        for (Control* c : {&datePrompt, &date})
            c->hide(!daily);
        for (Control* c : {&fromPrompt, &from, &toPrompt, &to})
            c->hide(!range);
        f.window().control("?PopCalendar").hide(!daily);
        f.window().control("?PopCalendar:2").hide(!range);
        f.window().control("?PopCalendar:3").hide(!range);
    };
    auto typeRule = [&] {
        if (selected) {
            // The report-period code decides which types are offered. Code 3, for example, leaves
            // "One Quarter" alone, and periodRule then offers the four quarters and starts at the
            // first. Code 1 offers all five and starts at "One Year".
            switch (selected->reportPeriod) {
            case 1:
                type.choices = {"One Year", "One Quarter", "One Month", "Daily", "Date Range"};
                PRLIM.AccountFrom = "One Year";
                break;
            case 2: type.choices = {"One Year"}; PRLIM.AccountFrom = "One Year"; break;
            case 3: type.choices = {"One Quarter"}; PRLIM.AccountFrom = "One Quarter"; break;
            case 4: type.choices = {"One Month"}; PRLIM.AccountFrom = "One Month"; break;
            case 5: type.choices = {"Daily"}; PRLIM.AccountFrom = "Daily"; break;
            default: break;
            }
        }
        periodRule();
    };
    // The one place that sets `selected` and `chosen`, which keeps the shown name and the form
    // behind it in step. A null form clears both.
    auto choose = [&](const TaxForm* form) {
        selected = form;
        chosen = form ? form->displayName : std::string();
        typeRule();
    };
    auto formList = [&](bool keepStored) {
        const std::string kind = clip(PRLIM.REPORTTYPE.view());
        choice.clear();
        list.choices.clear();
        // Type "S" with state "CA" lists the forms whose state is "CA"; type "F" lists those
        // marked "FE", whatever state is chosen. The other two types match nothing, so the list
        // stays empty and no form is selected.
        for (const TaxForm& form : forms)
            if ((kind == "S" && form.state == clip(PRLIM.StateID.view())) || (kind == "F" && form.state == "FE")) {
                choice.push_back(&form);
                list.choices.push_back(form.displayName);
            }
        // The first listed form is the starting choice. With keepStored, the form whose name the
        // record holds replaces it; if that form is no longer listed, the first one stands.
        const TaxForm* pick = choice.empty() ? nullptr : choice.front();
        if (keepStored)
            for (const TaxForm* form : choice)
                if (form->name == clip(PRLIM.NameFrom.view()))
                    pick = form;
        choose(pick);
        f.window().control("?PRLIM:STATEID").disable(kind != "S");
        list.disable(kind != "S" && kind != "F");
    };

    // A stored definition opens with its own type, period and dates, not with the starting values of its form.
    f.onApply([&] {
        const bool stored = f.request() != InsertRecord;
        // The copy must be taken before formList, whose chain overwrites the type, period and
        // dates in the record buffer.
        const PRLIMITS kept = PRLIM;
        formList(stored);
        const std::string keptType = clip(kept.AccountFrom.view());
        // The stored values return only if the chosen form still offers the stored type; otherwise
        // the form's starting values stay.
        if (stored && std::find(type.choices.begin(), type.choices.end(), keptType) != type.choices.end()) {
            PRLIM.AccountFrom = kept.AccountFrom;
            // Runs after the type is back, because it reads it, and before the period and dates
            // return, because it resets them. A stored "One Quarter" with "3rd Quarter" would
            // otherwise open at the first.
            periodRule();
            PRLIM.JobFrom = kept.JobFrom;
            PRLIM.CHECKDATEFROM = kept.CHECKDATEFROM;
            PRLIM.DATEFROM = kept.DATEFROM;
            PRLIM.DATETO = kept.DATETO;
        }
    });
    f.onPrime([&] {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        // A new definition starts with the state of the first SYSTEMS record; if none can be read,
        // StateID is left alone.
        if (next(sys) == err::None)
            PRLIM.StateID = sys.STATE;
        PRLIM.FPFROM = UShort(s.clock().today().year());
    });
    f.onAccepted("?PRLIM:REPORTTYPE", [&] { formList(false); return Proceed; }, false);
    f.onAccepted("?PRLIM:STATEID", [&] { formList(false); return Proceed; }, false);
    // The list yields only a display name, so the form is looked up again among those listed.
    f.onAccepted("?LIST1", [&] {
        for (const TaxForm* form : choice)
            if (form->displayName == chosen)
                choose(form);
        return Proceed;
    }, false);
    f.onAccepted("?PRLIM:ACCOUNTFROM", [&] { periodRule(); return Proceed; }, false);
    // The record keeps the form's name, not its display name, and formList finds the form by it on
    // reopening. With no form selected, NameFrom keeps its value.
    f.completions([&] {
        if (selected)
            PRLIM.NameFrom = selected->name;
    });
    f.run();
}

} // namespace tespr
