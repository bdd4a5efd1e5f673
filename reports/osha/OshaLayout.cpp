// The boxes of the three OSHA forms, after the published layouts of Forms 300, 300A and 301.
#include "reports/osha/OshaLayout.h"

#include "platform/runtime/Date.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/osha/OshaRun.h"

namespace tespr::osha {

using report::Rect;

std::vector<LogColumn> logColumns(int width)
{
    // Right edges on the legal page (13500 wide), scaled to the page's width.
    struct Edge {
        const char* use;
        const char* heading;
        int right;
    };
    static const Edge edges[] = {
        {"?DQCASENO", "(A) Case no.", 600},
        {"?DQEMPLOYEENAME", "(B) Employee's name", 2100},
        {"?DQJOBTITLE", "(C) Job title (e.g., Welder)", 3300},
        {"?DQDATE", "(D) Date of injury or onset of illness", 4000},
        {"?DQLOCATION", "(E) Where the event occurred (e.g., Loading dock north end)", 5400},
        {"?DQDESCRIPTION", "(F) Describe injury or illness, parts of body affected, and object/substance that directly injured or made person ill", 8700},
        {"?DQDEATHG", "(G) Death", 9250},
        {"?DQDAYSAWAYH", "(H) Days away from work", 9800},
        {"?DQJOBTRANSFERI", "(I) Job transfer or restriction", 10350},
        {"?DQOTHERJ", "(J) Other recordable cases", 10900},
        {"?DQAWAYFROMWORKK", "(K) Away from work (days)", 11500},
        {"?DQONJOBTRANSFERL", "(L) On job transfer or restriction (days)", 12100},
        {"?DQINJURY1", "(1) Injury", 12333},
        {"?DQSKIN2", "(2) Skin disorder", 12566},
        {"?DQRESPIRATORY3", "(3) Respiratory condition", 12800},
        {"?DQPOISONING4", "(4) Poisoning", 13033},
        {"?DQHEARING5", "(5) Hearing loss", 13266},
        {"?DQOTHER6", "(6) All other illnesses", 13500},
    };
    std::vector<LogColumn> cols;
    int left = 0;
    for (const auto& e : edges) {
        const int right = static_cast<int>(static_cast<long long>(e.right) * width / 13500);
        cols.push_back(LogColumn{.use = e.use, .heading = e.heading, .x = left, .width = right - left});
        left = right;
    }
    auto text = [&](int i, std::function<std::string(const OshaLogLine&)> v) { cols[std::size_t(i)].value = std::move(v); };
    text(0, [](const OshaLogLine& l) { return clip(l.history.CaseNo.view()); });
    text(1, [](const OshaLogLine& l) { return l.employeeName; });
    text(2, [](const OshaLogLine& l) { return clip(l.history.JobTitle.view()); });
    text(3, [](const OshaLogLine& l) { return formDate(l.history.Date_); });
    text(4, [](const OshaLogLine& l) { return clip(l.history.Location.view()); });
    text(5, [](const OshaLogLine& l) { return clip(l.history.Description.view()); });
    for (int c = 1; c <= 4; ++c) {
        cols[std::size_t(5 + c)].tick = [c](const PREMPHST& h) { return h.Classification == c; };
        cols[std::size_t(5 + c)].total = [c](const OshaCaseTotals& t) {
            return c == 1 ? t.deaths : c == 2 ? t.daysAwayCases : c == 3 ? t.restrictedCases : t.otherCases;
        };
    }
    auto days = [](UShort n) { return n == 0 ? std::string() : std::to_string(n) + " days"; };
    text(10, [days](const OshaLogLine& l) { return days(l.history.DAYSAWAY); });
    text(11, [days](const OshaLogLine& l) { return days(l.history.DAYSRESTRICTED); });
    cols[10].right = cols[11].right = true;
    cols[10].total = [](const OshaCaseTotals& t) { return t.daysAway; };
    cols[11].total = [](const OshaCaseTotals& t) { return t.daysRestricted; };
    for (int k = 0; k < 6; ++k) {
        cols[std::size_t(12 + k)].tick = [k](const PREMPHST& h) {
            const std::string type = upper(clip(h.InjuryType.view()));
            return type.size() == 1 && type[0] == "ISRPHO"[k];
        };
        cols[std::size_t(12 + k)].total = [k](const OshaCaseTotals& t) { return t.types[std::size_t(k)]; };
    }
    return cols;
}

Rect logHeaderBox(int width, const std::string& use)
{
    const int x = width / 2 + 600;
    if (use == "?SYS:COMPANYNAME")
        return {x, 700, width - x, 290};
    if (use == "?SYS:CITY")
        return {x, 990, (width - x) * 2 / 3, 290};
    if (use == "?SYS:STATE")
        return {x + (width - x) * 2 / 3, 990, width - x - (width - x) * 2 / 3, 290};
    return {width - 2000, 470, 2000, 200};   // ?YEARSTRING
}

const std::map<std::string, Rect>& summaryBoxes()
{
    static const std::map<std::string, Rect> boxes = [] {
        std::map<std::string, Rect> b;
        b["?YEARSTRING"] = {6000, 900, 2000, 220};
        // Number of cases, number of days and injury and illness types, in the left-hand column.
        const char* cases[] = {"?GRANDG", "?GRANDH", "?GRANDI", "?GRANDJ"};
        for (int i = 0; i < 4; ++i)
            b[cases[i]] = {(i % 2) * 2400, 2850 + (i / 2) * 550, 2200, 450};
        b["?GRANDK"] = {0, 4250, 2200, 450};
        b["?GRANDL"] = {2400, 4250, 2200, 450};
        for (int i = 0; i < 6; ++i)
            b["?GRAND" + std::to_string(i + 1)] = {(i % 2) * 2400, 5100 + (i / 2) * 550, 2200, 450};
        // Establishment and employment information, in the right-hand column.
        const char* place[] = {"?SYS:COMPANYNAME", "?SYS:ADDRESS1", "?SYS:CITY", "?SYS:INDUSTRYDESCRIPTION",
                               "?SYS:SIC", "?SYS:NAICS"};
        for (int i = 0; i < 6; ++i)
            b[place[i]] = {5000, 2300 + i * 500, 3000, 450};
        b["?SYS:CITY"] = {5000, 3300, 1600, 450};
        b["?SYS:STATE"] = {6650, 3300, 450, 450};
        b["?SYS:ZIP"] = {7150, 3300, 850, 450};
        b["?AVERAGEEMPLOYEES"] = {5000, 5700, 3000, 450};
        b["?HOURSLASTYEAR"] = {5000, 6200, 3000, 450};
        return b;
    }();
    return boxes;
}

const std::map<std::string, Rect>& incidentBoxes()
{
    static const std::map<std::string, Rect> boxes = [] {
        std::map<std::string, Rect> b;
        // Information about the employee (left column).
        b["?PRE:FullName"] = {0, 2000, 3800, 400};
        b["?PRE:Address1"] = {0, 2400, 3800, 400};
        b["?PRE:City"] = {0, 2800, 2000, 400};
        b["?PRE:State"] = {2000, 2800, 500, 400};
        b["?PRE:Zip"] = {2500, 2800, 1300, 400};
        b["?PRE:BirthDate"] = {0, 3200, 3800, 400};
        b["?PRE:HireDate"] = {0, 3600, 3800, 400};
        b["?MALE"] = {300, 4050, 200, 200};
        b["?FEMALE"] = {1500, 4050, 200, 200};
        // Information about the physician or other health care professional.
        b["?PREH:Physician"] = {0, 5000, 3800, 400};
        b["?PREH:Facility"] = {0, 5600, 3800, 400};
        b["?PREH:FacilityAddress"] = {0, 6000, 3800, 400};
        b["?PREH:FacilityCity"] = {0, 6400, 2000, 400};
        b["?PREH:FacilityState"] = {2000, 6400, 500, 400};
        b["?PREH:FacilityZip"] = {2500, 6400, 1300, 400};
        b["?EMERGENCYYES"] = {300, 7100, 200, 200};
        b["?EMERGENCYNO"] = {1500, 7100, 200, 200};
        b["?INPATIENTYES"] = {300, 7700, 200, 200};
        b["?INPATIENTNO"] = {1500, 7700, 200, 200};
        // Information about the case (right column).
        b["?PREH:CaseNo"] = {4100, 2000, 3900, 400};
        b["?PREH:Date"] = {4100, 2400, 3900, 400};
        b["?PREH:STARTTIME"] = {4100, 2800, 3900, 400};
        b["?PREH:EVENTTIME"] = {4100, 3200, 2400, 400};
        b["?NOTIME"] = {6600, 3300, 200, 200};
        b["?PREH:PREINCIDENT"] = {4100, 3600, 3900, 1100};
        b["?PREH:WHATHAPPENED"] = {4100, 4700, 3900, 1100};
        b["?PREH:INJURYDESCRIPTION"] = {4100, 5800, 3900, 1100};
        b["?PREH:OBJECTSUBSTANCE"] = {4100, 6900, 3900, 700};
        b["?PREH:DEATHDATE"] = {4100, 7600, 3900, 400};
        // Completed by.
        b["?PREH:CompletedBy"] = {0, 8400, 3800, 400};
        b["?PREH:Title"] = {0, 8800, 3800, 400};
        b["?PREH:Phone"] = {0, 9200, 2400, 400};
        b["?PREH:COMPLETIONDATE"] = {2400, 9200, 1400, 400};
        return b;
    }();
    return boxes;
}

void drawMark(report::Band& b, Rect r)
{
    b.box(r, report::Black, false);
    auto& t = b.text("", Rect{r.x, r.y + r.height / 2 - 110, r.width, 220}, std::string("OSHA"), report::Align::Center);
    t.font = report::Font{.family = "Arial", .size = 10, .bold = true, .color = report::White};
}

} // namespace tespr::osha
