// The unemployment report and the "Unemployment" family of saved definitions it runs from.
#pragma once

namespace tespr {

class Session;
struct DefinitionFamily;

// The report of the definition whose id REPORTFILTER holds (PRINTUNEMP@F).
void PrintUnemp(Session& s);
// "Unemployment Reports": the family's definitions (BROWSEUNEMPLIMITS@F), and the form of one.
void BrowseUnempLimits(Session& s);
void UpdateUnempLimits(Session& s);
const DefinitionFamily& unemploymentFamily();

// The definition's quarter (1 to 4) of `year` as first and last day.
struct QuarterDates {
    int from = 0, to = 0;   // day numbers
};
QuarterDates quarterDates(int year, int quarter);

} // namespace tespr
