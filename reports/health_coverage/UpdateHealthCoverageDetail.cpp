// The months of health coverage of one covered individual: none, all twelve, or the months ticked. The
// window edits no file; its caller stores the answer (REPORTFILTER: "X", "None", or a blank and the twelve
// month marks; empty after Cancel).
#include <array>
#include <string>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "reports/health_coverage/CoverageData.h"

namespace tespr {

namespace {

const std::array<const char*, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Takes over the months and name the employee form hands in REPORTFILTER.
void takeFilter(Session& s, CoverageModule& m, CoveredIndividualRow& row)
{
    const std::string filter = s.REPORTFILTER.size() < 13 ? padTo(s.REPORTFILTER, 13) : s.REPORTFILTER;
    const std::string months = filter.substr(0, 13);
    m.COVEREDINDIVIDUAL = cutTo(clip(filter.substr(13)), 50);
    m.COVERAGEDESCRIPTION = coverageDescription(months);
    row.AllYear = clip(months) == "X" ? "X" : "";
    for (std::size_t i = 0; i < 12; ++i)
        row.months[i] = clip(months) == "X" ? "" : months.substr(i + 1, 1);
    s.REPORTFILTER.clear();
}

std::string answer(const CoverageModule& m, const CoveredIndividualRow& row)
{
    const std::string kind = clip(m.COVERAGEDESCRIPTION.view());
    if (kind == coveredAllYear)
        return "X";
    if (kind == coveredPartYear) {
        std::string months = " ";
        for (const auto& mark : row.months)
            months += clip(mark.view()) == "X" ? "X" : " ";
        return months;
    }
    return "None";
}

} // namespace

void UpdateHealthCoverageDetail(Session& s, CoverageModule& m)
{
    if (m.CoveredIndividualsQueue.empty())
        m.CoveredIndividualsQueue.emplace_back();
    if (m.coveredRow >= m.CoveredIndividualsQueue.size())
        m.coveredRow = 0;
    auto& row = m.CoveredIndividualsQueue[m.coveredRow];
    if (!clip(s.REPORTFILTER).empty())
        takeFilter(s, m, row);

    WindowManager w(s, "UpdateHealthCoverageDetail", "Coverage Detail");
    w.prompt("Covered Individual:");
    w.text("?MOD:COVEREDINDIVIDUAL:2", m.COVEREDINDIVIDUAL);
    w.prompt("Health Care Coverage");
    w.dropList("?MOD:COVERAGEDESCRIPTION", m.COVERAGEDESCRIPTION, {noCoverage, coveredAllYear, coveredPartYear});
    auto& group = w.group("", "?MONTHGROUP");
    w.window().inside(&group);
    for (std::size_t i = 0; i < 12; ++i)
        w.check(std::string("?CIQ:") + upper(monthNames[i]), monthNames[i], row.months[i], "X", "");
    w.window().inside(nullptr);
    const int groupNumber = group.number;
    auto enableMonths = [&w, &m, groupNumber] {
        w.window().control(groupNumber).disable(clip(m.COVERAGEDESCRIPTION.view()) != coveredPartYear);
        return Proceed;
    };
    w.button("?OKBUTTON", "&OK", [&] {
        s.REPORTFILTER = answer(m, row);
        m.CoverageAccepted = 1;
        w.close(RequestCompleted);
    });
    w.button("?CANCELBUTTON", "&Cancel", [&w] { w.close(RequestCancelled); });
    enableMonths();
    for (auto kind : {EventKind::Accepted, EventKind::NewSelection})
        w.after(kind, "?MOD:COVERAGEDESCRIPTION", [enableMonths](const UiEvent&) { return enableMonths(); });
    w.run();
}

void UpdateHealthCoverageDetail(Session& s)
{
    CoverageModule m;
    UpdateHealthCoverageDetail(s, m);
}

} // namespace tespr
