// OSHA Form 300A, the summary of the year's work-related injuries and illnesses: the case totals counted
// in this run from the same cases the log lists, the hours worked and the average number of employees from
// posted pay, and the establishment's name, address and industry codes. Letter paper for 'N', legal else.
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/osha/Osha.h"
#include "reports/osha/OshaLayout.h"
#include "reports/osha/OshaRun.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void PrintOSHAForm300a(Session& s)
{
    using report::Align;
    using report::Rect;
    // Letter for 'N', legal otherwise; the fields stand in the part both papers share.
    const auto pending = osha::pendingDefinition(s);
    const bool letterLayout = pending && OshaLimits(*pending).letter();
    const report::Paper paper = letterLayout ? report::Paper::letter() : report::Paper::legal();
    report::Report r(paper, Rect{osha::kMargin, osha::kMargin, 8000, paper.height - 2 * osha::kMargin});
    r.defaultFont = report::Font{.family = "Arial", .size = 8};
    auto& b = r.addBand("FORMBAND", report::BandKind::Detail, paper.height - 2 * osha::kMargin);

    OshaCaseTotals totals;
    OshaEmployment employment;
    SYSTEMS sys{};
    std::string yearString;

    osha::formHeading(b, 8000, "300A", "Summary of Work-Related Injuries and Illnesses", true);
    osha::smallPrint(b, Rect{0, 1200, 4800, 900}, std::string("All establishments covered by Part 1904 must complete this Summary page, even "
                                       "if no work-related injuries or illnesses occurred during the year. Remember to "
                                       "review the Log to verify that the entries are complete and accurate before "
                                       "completing this summary. Using the Log, count the individual entries you made "
                                       "for each category. Then write the totals below, making sure you've added the "
                                       "entries from every page of the Log. If you had no cases, write \"0.\""), 6.5);
    const int blocks[][2] = {{2600, 0}, {4000, 0}, {4850, 0}};
    const char* blockTitles[] = {"Number of Cases", "Number of Days", "Injury and Illness Types"};
    for (int i = 0; i < 3; ++i)
        b.text("", Rect{blocks[i][1], blocks[i][0], 4500, 200}, std::string(blockTitles[i])).font.bold = true;
    b.text("", Rect{5000, 2000, 3000, 200}, std::string("Establishment Information")).font.bold = true;
    b.text("", Rect{5000, 5400, 3000, 200}, std::string("Employment Information")).font.bold = true;
    b.text("", Rect{5000, 6900, 3000, 200}, std::string("Sign Here")).font.bold = true;
    osha::smallPrint(b, Rect{5000, 7150, 3000, 900}, std::string("Knowingly falsifying this document may result in a fine. I certify that I have "
                                       "examined this document and that to the best of my knowledge the entries are "
                                       "true, accurate, and complete.\nCompany executive ________  Title ________\n"
                                       "Phone ________  Date ________"), 6.5);
    osha::smallPrint(b, Rect{0, 7000, 4800, 600}, std::string("Post this Summary page from February 1 to April 30 of the year following the year covered by the form."), 7);
    osha::smallPrint(b, Rect{0, 8300, 8000, 700}, std::string("Public reporting burden for this collection of information is estimated to "
                                       "average 58 minutes per response, including time to review the instructions, "
                                       "search and gather the data needed, and complete and review the collection of "
                                       "information."), 6);
    b.text("?REPORTFOOTERMESSAGE", Rect{0, 9200, 8000, 160}, std::string(),
           Align::Center);

    const auto& boxes = osha::summaryBoxes();
    auto number = [](long n) { return format(static_cast<long long>(n), "@n5"); };
    const std::pair<const char*, std::function<std::string()>> fields[] = {
        {"?YEARSTRING", [&] { return yearString; }},
        {"?GRANDG", [&] { return number(totals.deaths); }},
        {"?GRANDH", [&] { return number(totals.daysAwayCases); }},
        {"?GRANDI", [&] { return number(totals.restrictedCases); }},
        {"?GRANDJ", [&] { return number(totals.otherCases); }},
        {"?GRANDK", [&] { return number(totals.daysAway); }},
        {"?GRANDL", [&] { return number(totals.daysRestricted); }},
        {"?GRAND1", [&] { return number(totals.types[0]); }},
        {"?GRAND2", [&] { return number(totals.types[1]); }},
        {"?GRAND3", [&] { return number(totals.types[2]); }},
        {"?GRAND4", [&] { return number(totals.types[3]); }},
        {"?GRAND5", [&] { return number(totals.types[4]); }},
        {"?GRAND6", [&] { return number(totals.types[5]); }},
        {"?SYS:COMPANYNAME", [&] { return clip(sys.COMPANYNAME.view()); }},
        {"?SYS:ADDRESS1", [&] { return clip(sys.ADDRESS1.view()); }},
        {"?SYS:CITY", [&] { return clip(sys.CITY.view()); }},
        {"?SYS:STATE", [&] { return clip(sys.STATE.view()); }},
        {"?SYS:ZIP", [&] { return clip(sys.ZIP.view()); }},
        {"?SYS:INDUSTRYDESCRIPTION", [&] { return clip(sys.INDUSTRYDESCRIPTION.view()); }},
        {"?SYS:SIC", [&] { return clip(sys.SIC.view()); }},
        {"?SYS:NAICS", [&] { return clip(sys.NAICS.view()); }},
        {"?AVERAGEEMPLOYEES", [&] { return trim(format(static_cast<long long>(employment.averageEmployees), "@n7b")); }},
        {"?HOURSLASTYEAR", [&] { return trim(format(employment.hours, letterLayout ? "@n15.2b" : "@n7b")); }},
    };
    const std::map<std::string, std::string> captions = {
        {"?GRANDG", "(G) Total number of deaths"},
        {"?GRANDH", "(H) Total number of cases with days away from work"},
        {"?GRANDI", "(I) Total number of cases with job transfer or restriction"},
        {"?GRANDJ", "(J) Total number of other recordable cases"},
        {"?GRANDK", "(K) Total number of days away from work"},
        {"?GRANDL", "(L) Total number of days of job transfer or restriction"},
        {"?GRAND1", "(M) (1) Injuries"},
        {"?GRAND2", "(2) Skin disorders"},
        {"?GRAND3", "(3) Respiratory conditions"},
        {"?GRAND4", "(4) Poisonings"},
        {"?GRAND5", "(5) Hearing loss"},
        {"?GRAND6", "(6) All other illnesses"},
        {"?SYS:COMPANYNAME", "Your establishment name"},
        {"?SYS:ADDRESS1", "Street"},
        {"?SYS:CITY", "City"},
        {"?SYS:STATE", "State"},
        {"?SYS:ZIP", "ZIP"},
        {"?SYS:INDUSTRYDESCRIPTION", "Industry description (e.g., Manufacture of motor truck trailers)"},
        {"?SYS:SIC", "Standard Industrial Classification (SIC), if known"},
        {"?SYS:NAICS", "North American Industrial Classification (NAICS), if known"},
        {"?AVERAGEEMPLOYEES", "Annual average number of employees"},
        {"?HOURSLASTYEAR", "Total hours worked by all employees last year"},
    };
    for (const auto& [use, source] : fields) {
        const Rect box = boxes.at(use);
        if (auto c = captions.find(use); c != captions.end()) {
            osha::captionBox(b, box, c->second);
            osha::field(b, use, osha::inner(box), source, Align::Right);
        } else {
            osha::field(b, use, box, source, Align::Right).font.bold = true;
        }
    }

    osha::runForm(s, r, "PrintOSHAForm300a", "OSHA Form 300a.pdf",
                  [&](report::ReportFrame& f, const OshaLimits& d, bool userDefined, const OshaPrintRequest&) {
                      yearString = "Year " + std::to_string(d.year());
                      Alias<SYSTEMS> row(s);
                      setStored(On<SYSTEMS>(row));
                      sys = next(row) == err::None ? static_cast<SYSTEMS&>(row) : SYSTEMS{};
                      // The same cases as the log of this definition, counted now.
                      totals = oshaTotals(oshaLogCases(s, d, userDefined));
                      employment = oshaEmployment(s, d, userDefined);
                      f.print(b);
                  });
}

} // namespace tespr
