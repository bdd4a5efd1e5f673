// The form of one general-liability audit definition on the shared definitions frame: state, fiscal
// periods, dates, liability codes, employees, the report type with "30 Day Version", which lines count,
// job and cost-code ranges, cost types and orientation. Title, owner, lock, "Load Defaults" and "Save and
// &Print" are the frame's. Without job cost the job reports, the include choice and the job group go.
#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Messages.h"
#include "reports/liability/Liability.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace lbform {

const char* const kCostTypes[] = {"?PRLIM:LABOR",     "?PRLIM:MATERIAL", "?PRLIM:SUBCONTRACT",
                                  "?PRLIM:EQUIPMENT", "?PRLIM:GENERAL",  "?PRLIM:BURDEN"};
const char* const kCostTypeTexts[] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};

} // namespace lbform

void UpdateLBAuditLimits(Session& s)
{
    using namespace lbform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, lbAuditFamily());
    Window& w = f.window();
    f.keepsPlace();
    const bool jobCost = s.slot<ProductVariant>().GENERIC == 0;
    AuditFormGroups groups;
    Control* periodEndNote = nullptr;
    addAuditFormGroups(
        f, groups,
        {.group = "General Liability Codes",
         .select = "Select Liab Codes:",
         .lookup = [](DefinitionForm& form, Str<8>& field, const std::string& use) {
             form.lookup(codeLookup(field, &PRLIAB::LBID, PRL::KEYLBID, tableProcedure("BROWSEPRLIAB@F")).on(use));
         }},
        false, [&] {
            periodEndNote = &f.add(ControlType::Text, "?PeriodEndNote");
            periodEndNote->text = "Period End Dates";
        });

    // ---- Report type ----
    w.inside(nullptr);
    std::vector<std::pair<std::string, std::string>> types{{"Liab Audit by Job", "1"}, {"Liab Audit by Employee", "2"},
                                                           {"Liab Audit by State", "3"}, {"Overtime by Employee", "4"},
                                                           {"Overtime by Job", "5"}};
    if (!jobCost)
        std::erase_if(types, [](const auto& t) { return t.second == "1" || t.second == "5"; });
    f.option("?PRLIM:WCREPORTTYPE", "Report Type", PRLIM.WCREPORTTYPE, types);
    f.check("?PRLIM:INCLUDEEQUIPMENT", "30 Day Version", PRLIM.INCLUDEEQUIPMENT);
    auto& include = f.option("?PRLIM:QUARTER", "Include", PRLIM.QUARTER,
                             {{"All Timesheets", "1"}, {"Job Timesheets", "2"}, {"Non-Job Timesheets", "3"}});

    // ---- Jobs and cost codes: ranges only ----
    auto& jobs = f.group("Job && Cost Code", "?JobCostGroup");
    insideAuditGroup(w, jobs);
    auto rangeEnd = [&]<class R, std::size_t N>(const char* prompt, const std::string& use, Str<N>& field,
                                                Str<N> R::*code, KeyRef<R> key, const char* picker) {
        f.prompt(prompt);
        f.entry(use, field, "@s" + std::to_string(N));
        f.lookup(pickerLookup(
            use,
            [&field, code, picker](Session& x) {
                x.buffer<R>().*code = field;
                callProcedure(x, picker);
            },
            [&field, key](Session& x) { return clip(field.view()).empty() || exists(x, key, field); },
            [&field, code](Session& x) { field = x.buffer<R>().*code; }));
    };
    f.switchBox("?PRLIM:SELECTEDJOBS", "Select Jobs:", PRLIM.SELECTEDJOBS,
                {"?PRLIM:JobFrom", "?PRLIM:JobFrom:Lookup", "?PRLIM:JobTo", "?PRLIM:JobTo:Lookup"});
    rangeEnd("From:", "?PRLIM:JobFrom", PRLIM.JobFrom, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F");
    rangeEnd("To:", "?PRLIM:JobTo", PRLIM.JobTo, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F");
    f.switchBox("?PRLIM:SELECTEDCOSTCODES", "Select Cost Codes:", PRLIM.SELECTEDCOSTCODES,
                {"?PRLIM:CostCodeFrom", "?PRLIM:CostCodeFrom:Lookup", "?PRLIM:CostCodeTo", "?PRLIM:CostCodeTo:Lookup"});
    rangeEnd("From:", "?PRLIM:CostCodeFrom", PRLIM.CostCodeFrom, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F");
    rangeEnd("To:", "?PRLIM:CostCodeTo", PRLIM.CostCodeTo, &JCCODE::COSTCODE, JCD::KEYCOSTCODE, "BROWSEJCCODE@F");
    jobRangesTakeFrom(f, PRLIM);
    Byte* typeFields[] = {&PRLIM.LABOR, &PRLIM.MATERIAL, &PRLIM.SUBCONTRACT, &PRLIM.EQUIPMENT, &PRLIM.GENERAL, &PRLIM.BURDEN};
    for (int i = 0; i < 6; ++i)
        f.check(kCostTypes[i], kCostTypeTexts[i], *typeFields[i]);
    w.inside(nullptr);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});

    // ---- What the values show ----
    auto applyType = [&] {
        const bool byEmployee = PRLIM.WCREPORTTYPE == 2;
        periodEndNote->hide(!byEmployee);
        w.control("?PRLIM:INCLUDEEQUIPMENT").disable(!byEmployee || f.locked());
    };
    const auto applyInclude = nonJobTimesheetsRule(f, {&jobs});
    f.onApply([&] {
        fillAuditFormDefaults(PRLIM);
        groups.showPeriods(s);
        if (!jobCost) {
            include.hide(true);
            jobs.hide(true);
        }
        applyType();
        applyInclude();
    });
    f.after(EventKind::Accepted, "?PRLIM:WCREPORTTYPE", [&](const UiEvent&) {
        applyType();
        return Proceed;
    });

    requireCostTypesForJobLines(f);
    f.run();
}

} // namespace tespr
