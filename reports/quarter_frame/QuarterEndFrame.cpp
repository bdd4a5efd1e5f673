// The quarter-end frame on the platform's report frame: the walk to the definition by its id, the common
// parameter lines, the employee selection, readability bars, the employee-count block, and the few things
// in which every quarter-end run differs from the platform's defaults (no preview question, the clerk's
// zoom left as set, "Nothing to Print..." counted over the employees in both modes).
#include "reports/quarter_frame/QuarterEndFrame.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

using report::Align;
using report::Band;
using report::BandKind;
using RRect = report::Rect;

// Compared with the clipped, upper-cased Report column, so a row stored as "Quarter End" matches.
// A spelling in mixed case here would match no definition.
constexpr const char* kFamily = "QUARTER END";
constexpr std::size_t kLineWidth = 100;
// Limit lines past this number are dropped. The footer has controls for the first twelve, so a
// thirteenth and fourteenth line reach the holders without being printed there.
constexpr std::size_t kHolders = 14;
// Height of one text row; the header, footer and count bands derive their row positions from it,
// so changing it moves all three.
constexpr int kLine = 167;

// The texts of the session's current run that the pages' controls show.
struct PageTexts {
    std::string company, date, time, heading;
};

std::string limited(std::string text) { return cutTo(text, kLineWidth); }

// How the previewer opens, from GLO:PREVIEWZOOM, without rewriting the clerk's setting: 1 the page's
// width at 100 %, any other value but 0 the whole page, at that zoom when it is above 2.
PreviewOpening quarterOpening(const Session& s)
{
    PreviewOpening o;
    // Examples: 0 keeps the default flags at 100 %, 1 gives the page's width at 100 %, 2 the whole
    // page at 100 %, and 75 the whole page at 75 %.
    const int z = s.PREVIEWZOOM;
    if (z == 1)
        o.flags = PreviewOpening::kPageWidth;
    else if (z != 0)
        o.flags = PreviewOpening::kWholePage;
    o.zoom = z > 2 ? z : 100;
    return o;
}

// The note when no page printed, counted over the employees whatever the report's walk.
std::string nothingToPrint(long long employees)
{
    if (employees == 0)
        return "The primary file has no records!";
    if (employees == 1)
        return "Your Limits have excluded the one record!";
    if (employees == 2)
        return "Your Limits have excluded both records!";
    return "Your Limits have excluded all " + std::to_string(employees) + " records!";
}

std::string companyName(Session& s)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    // A failed read gives an empty name, so the page header then prints no company instead of
    // stopping the report.
    return next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
}

// A list line that runs to the holder's width ends at its first blank in positions 90 to 100, with "...".
std::string endListLine(std::string line)
{
    line = clip(line);
    // The test is "shorter than", so a line of exactly 100 characters is treated as one that ran
    // over.
    if (line.size() < kLineWidth)
        return line;
    // Index 89 is position 90. With the first blank at index 92, the line keeps 92 characters and
    // gains "...", 95 in all; whatever followed is dropped. Without a blank in that stretch the
    // line is cut at 100, with no dots.
    const auto blank = line.find(' ', 89);
    if (blank != std::string::npos && blank < kLineWidth)
        return limited(line.substr(0, blank) + "...");
    return limited(line);
}

std::string monthLine(int quarter)
{
    static const char* lines[] = {"Months: January to March", "Months: April to June", "Months: July to September",
                                  "Months: October to December"};
    // Periods 5 and 6 have no months to name and give an empty line, which limitLines() skips
    // until the report supplies its own through setPeriodLine().
    return quarter >= 1 && quarter <= 4 ? lines[quarter - 1] : "";
}

std::string quarterLabel(int quarter)
{
    static const char* labels[] = {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter"};
    return quarter >= 1 && quarter <= 4 ? labels[quarter - 1] : "";
}

} // namespace

// One slot per session, so what is kept here outlives a single run and is seen by the next one.
QuarterEndSession& quarterEndSession(Session& s) { return s.slot<QuarterEndSession>(); }

std::optional<std::string> employeeCountHeading(int day)
{
    // No heading for a day outside 1 to 31; the run then falls back on the heading kept in the
    // session.
    if (day < 1 || day > 31)
        return std::nullopt;
    const char* suffix = "th";
    // The last digit picks the suffix, except for 11 to 13: 21 gives "21st" and 22 "22nd", but 11
    // gives "11th" and 12 "12th".
    if (day % 10 == 1 && day != 11)
        suffix = "st";
    else if (day % 10 == 2 && day != 12)
        suffix = "nd";
    else if (day % 10 == 3 && day != 13)
        suffix = "rd";
    return "Number of Employees Working on the " + std::to_string(day) + suffix + " of the Month";
}

// Reads a whole number out of text, or nothing at all. It serves both the definition's id in
// REPORTFILTER and the number at the end of a "?LIMIT" control's name.
std::optional<std::uint32_t> definitionIdOf(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // A sign, a decimal point or a blank between digits refuses the whole text: " 42 " gives 42,
    // while "-42" and "4 2" give nothing. The unsigned char matters because isdigit is undefined
    // for negative values.
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Digits alone can still be too large: 4294967296 does not fit 32 bits and is refused, not
    // wrapped round to another definition's id.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

std::array<std::string, 3> quarterMonthNames(int quarter)
{
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    // Outside quarters 1 to 4 the three names are empty strings, so callers can still index all of
    // them.
    if (quarter < 1 || quarter > 4)
        return {};
    // Quarter 3 gives m = 6, which is July, followed by August and September.
    const int m = (quarter - 1) * 3;
    return {months[m], months[m + 1], months[m + 2]};
}

// ---- The run ----

QuarterEndRun::QuarterEndRun(Session& session, report::Report& r, report::ReportFrame& f, const PRLIMITS& d)
    : s(session), report(r), frame(f), definition(d)
{
    preview = f.previewMode();
    opening = quarterOpening(s);
    auto& kept = quarterEndSession(s);
    // A count day that yields no heading leaves the session's last one standing, so this must be
    // settled before bindControls() copies the heading for the pages.
    EmployeeCountHeading = employeeCountHeading(employeeCountDay(definition.NONTAXDEDUCTIONS)).value_or(kept.EmployeeCountHeading);
    // The qualification is needed: inside the class the plain name means the member, not the
    // function that reads SYSTEMS.
    companyName = tespr::companyName(s);
    runDate = s.clock().today();
    runTime = s.clock().clock();
    buildCommonLines();
    // Comes last because it copies the company name, date, time and heading set above. It also
    // visits just the bands the report has at this moment, so a band added later gets no texts
    // from here.
    bindControls();
}

void QuarterEndRun::buildCommonLines()
{
    // Rebuilds the lines from the definition alone and empties the four places, so a line added
    // through addLimitLine() before this call would be lost.
    const PRLIMITS& d = definition;
    head_ = {"Payroll > Reports > End of Quarter Reports", limited("Report Title: " + clip(d.ReportTitle.view()))};
    if (d.PRINTINACTIVE == 1)
        head_.emplace_back("Print Inactive Employees");
    if (d.INCLUDETAXDEFERRED == 1)
        head_.emplace_back("Include Tax Deferred Deductions in Gross");
    period_ = monthLine(d.QUARTER);
    QuarterLabel = quarterLabel(d.QUARTER);
    yearToDate_ = d.LABOR == 1 ? "Year to Date Reported is Current for the Selected Quarter" : "";
    executives_ = executivesExcluded(s) ? std::string(kExecutivesExcluded) : "";

    // Selector 0, all employees, adds no line here; the lines of the user-defined limits are
    // appended below whichever selector is set.
    employees_.clear();
    if (d.SELECTEDEMPLOYEES == 1) {
        employees_.push_back(limited("Employees: " + clip(d.NameFrom.view()) + " to " + clip(d.NameTo.view())));
    } else if (d.SELECTEDEMPLOYEES == 2) {
        std::string line = "Employees:";
        Alias<PREMP> e(s);
        // The list file is shared, so a member is identified by file, definition and list name
        // together; leaving one out would bring in another definition's or another list's members.
        for (auto& member : walk(s, LL::KEYLIMIT)
                                .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                                .where(&LIMLIST::LimitID, Condition::Eq, d.LimitID)
                                .where(&LIMLIST::ListName, Condition::Eq, std::string("EmployeeID"))) {
            // The number goes in before the employee is looked up, so an id with no employee
            // record still shows, as " (12) " without a name.
            line += " (" + std::to_string(member.NumericValue) + ") ";
            e.EmployeeID = static_cast<std::uint16_t>(member.NumericValue);
            if (get(e, PRE::KEYEMPLOYEEID) == err::None) {
                line += clip(e.FirstName.view()) + " " + clip(e.LastName.view());
                if (!clip(e.Suffix.view()).empty())
                    line += ", " + clip(e.Suffix.view());
            }
        }
        // The whole list shares one line, however many employees it names.
        employees_.push_back(endListLine(line));
    }
    const auto userLines = userDefinedLimitLines(s, d.LimitID);
    // employeeSelected() runs the user-field test on the strength of this flag, so a definition
    // whose user limits yield no lines skips that test.
    UserFieldTestsPresent = !userLines.empty();
    for (auto& line : userLines)
        employees_.push_back(limited(line));
    for (auto& p : placed_)
        p.clear();
    publish();
}

void QuarterEndRun::addLimitLine(LimitPlace place, std::string line)
{
    // The place is used directly as an index into placed_, so its values must stay in step with
    // the positions limitLines() reads, 0 to 3.
    placed_[static_cast<std::size_t>(place)].push_back(limited(std::move(line)));
    publish();
}

void QuarterEndRun::setPeriodLine(std::string line)
{
    // Replaces the month line, unlike addLimitLine(), which adds one; an empty text removes the
    // period line altogether.
    period_ = limited(std::move(line));
    publish();
}

std::vector<std::string> QuarterEndRun::limitLines() const
{
    std::vector<std::string> out;
    // An empty line uses up no holder, so the lines that follow close the gap.
    auto add = [&out](const std::string& line) {
        if (!line.empty() && out.size() < kHolders)
            out.push_back(line);
    };
    auto addAll = [&](const std::vector<std::string>& lines) {
        for (auto& l : lines)
            add(l);
    };
    // The order is also the priority: when there are more than fourteen lines, those at the end
    // are lost first, beginning with the last place and then the employee lines.
    addAll(head_);
    add(period_);
    addAll(placed_[0]);
    add(yearToDate_);
    addAll(placed_[1]);
    add(executives_);
    addAll(placed_[2]);
    addAll(employees_);
    addAll(placed_[3]);
    return out;
}

// The footer's ?LIMIT1..12 and the export's parameter block read the session's holders.
void QuarterEndRun::publish()
{
    const auto lines = limitLines();
    auto& holders = report::reportState(s).LIMIT;
    // Goes through every holder, not just the filled ones, so that texts of an earlier report or a
    // longer list do not stay on the page.
    for (std::size_t i = 0; i < holders.size(); ++i)
        holders[i] = i < lines.size() ? lines[i] : std::string();
}

void QuarterEndRun::bindControls()
{
    // The last page's header and footer print after the pass, when the run is gone: the controls read the
    // session's copy of the run's texts, which the next run replaces.
    s.slot<PageTexts>() = {companyName, format(runDate, "@d1"), format(runTime, "@t3"), cutTo(EmployeeCountHeading, 60)};
    // The sources capture the session pointer and not the run, which no longer exists when the
    // last footer prints.
    Session* session = &s;
    for (Band* band : report.bands())
        for (report::Control& c : band->controls()) {
            // A control the report has already given a source keeps it.
            if (c.source)
                continue;
            // Controls are found by name, so renaming one in the band builders below leaves it
            // blank. "?LIMIT7" reads holder index 6; a suffix that is not a number from 1 to 12 is
            // left unbound.
            if (c.name == "?COMPANYNAME")
                c.source = [session] { return session->slot<PageTexts>().company; };
            else if (c.name == "?REPORTRUNDATE")
                c.source = [session] { return session->slot<PageTexts>().date; };
            else if (c.name == "?REPORTRUNTIME")
                c.source = [session] { return session->slot<PageTexts>().time; };
            else if (c.name == "?DAYOFMONTHPROMPT")
                c.source = [session] { return session->slot<PageTexts>().heading; };
            else if (c.name.rfind("?LIMIT", 0) == 0)
                // Holders 1-12 print; the run publishes its lines into the session's holders.
                if (const auto n = definitionIdOf(std::string_view(c.name).substr(6)); n && *n >= 1 && *n <= 12)
                    c.source = [session, i = std::size_t(*n - 1)] { return report::reportState(*session).LIMIT[i]; };
        }
}

bool QuarterEndRun::employeeSelected(const PREMP& e, std::optional<std::string_view> name)
{
    // Executives are refused ahead of the definition's own selection, so naming one in the range
    // or the list does not bring him back.
    if (e.Executive == 1 && executivesExcluded(s))
        return false;
    const PRLIMITS& d = definition;
    // The caller may pass the name in the form its report uses; otherwise it is built as last
    // name, first name and middle name. Both sides are upper-cased, so case does not affect the
    // range.
    if (d.SELECTEDEMPLOYEES == 1) {
        const std::string compared =
            upper(clip(name ? *name
                            : clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view())));
        // A blank lower end needs no test, since no text sorts before an empty one. The comparison
        // is of whole texts: an upper end of "LEE" leaves out "LEE, ANN", which sorts after it.
        const std::string from = upper(clip(d.NameFrom.view())), to = upper(clip(d.NameTo.view()));
        // A blank upper end leaves the range open.
        if (compared < from || (!to.empty() && compared > to))
            return false;
    } else if (d.SELECTEDEMPLOYEES == 2) {
        if (!inDefinitionList(s, d.LimitID, "EmployeeID", long(e.EmployeeID)))
            return false;
    }
    if (UserFieldTestsPresent) {
        // The user-field test reads the employee from the file's buffer.
        auto& buffer = s.buffer<PREMP>();
        // A copy, not a reference, so the buffer can be put back even when e is that very buffer.
        // Without the restore, a caller walking the employees through it would go on with a
        // changed record.
        const PREMP before = buffer;
        buffer = e;
        const bool passes = USERDEFTEST(s, "PREmpUD", d.LimitID);
        buffer = before;
        if (!passes)
            return false;
    }
    return true;
}

void QuarterEndRun::printShaded(Band& band)
{
    // With bars off, or no colour, the band's background and the counter are left untouched.
    if (definition.COLORBARS != 0 && definition.BarColor > 0) {
        // The counter runs from 1 to 6 and starts over: three bands are shaded, three plain, and
        // the seventh is shaded again.
        if (++barCounter_ > 6)
            barCounter_ = 1;
        // The same band object is printed again and again, so the plain rows must clear the colour
        // the shaded ones left.
        if (barCounter_ <= 3)
            band.background = report::Color::fromRef(std::uint32_t(definition.BarColor));
        else
            band.background.reset();
    }
    frame.print(band);
}

void QuarterEndRun::exportEmployeeCounts(const EmployeeCounts& c)
{
    auto n = [](long long v) { return std::to_string(v); };
    // The day line names the definition's count day, in the export's shortened wording.
    std::string day = EmployeeCountHeading;
    // Ten is the length of "Number of ": "Number of Employees Working on the 12th of the Month"
    // becomes "# of Employees Working on the 12th of the Month". A heading that starts otherwise
    // is exported unchanged.
    if (day.rfind("Number of ", 0) == 0)
        day = "# of " + day.substr(10);
    // Label in the second column, months in the sixth to eighth, quarter in the ninth. The rows
    // for the count day and for women stop at the eighth, having no quarter figure.
    exportLine({"", "", "", "", "", clip(c.monthNames[0]), clip(c.monthNames[1]), clip(c.monthNames[2]), "Quarter"});
    exportLine({"", "Total Number of Employees:", "", "", "", n(c.total[0]), n(c.total[1]), n(c.total[2]),
                n(c.quarterTotal)});
    exportLine({"", day + ":", "", "", "", n(c.onDay[0]), n(c.onDay[1]), n(c.onDay[2])});
    exportLine({"", "Number of Women:", "", "", "", n(c.women[0]), n(c.women[1]), n(c.women[2])});
    exportLine({});
}

// ---- The whole run ----

int runQuarterEndReport(Session& s, report::Report& r, const QuarterEndReport& spec, const QuarterEndPass& pass)
{
    // Cleared first because the response is this function's result; a value left by an earlier
    // procedure would otherwise be returned as this report's.
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;
    // The id is compared as a number, never evaluated: REPORTFILTER is a global any caller may set.
    const auto id = definitionIdOf(s.REPORTFILTER);
    if (!id) {
        message(s, "The report definition to print is not known: \"" + clip(s.REPORTFILTER) +
                       "\" is not a definition's number.",
                "Report Not Printed", Icon::Exclamation);
        // Refused before the PRLIMITS buffer is touched, so nothing has to be restored on this
        // path.
        s.GLOBALRESPONSE = 2;
        return 2;
    }
    // A report called without its dispatcher still writes its PDF under its own name in the company.
    if (clip(s.PDFFILENAME).empty() && !spec.pdfName.empty())
        s.PDFFILENAME = (std::filesystem::path(clip(s.DATAPATH)) / spec.pdfName).string();

    const bool preview = definitionPrinting(s).PRINTPREVIEW != 0;
    // The header box's own fill, for a report whose site shading colours its pen only.
    std::vector<std::pair<report::Control*, std::optional<report::Color>>> fills;
    // Noted before the report runs and put back just ahead of the pass when the report asks for no
    // header filling. A box without a fill is remembered as such.
    for (Band* band : r.bands())
        if (auto* c = band->control("?HEADERSHADING"))
            fills.emplace_back(c, c->fill);

    auto& PRLIM = s.buffer<PRLIMITS>();
    // The walk reads the definitions through the session's buffer; the caller's row is left as it was.
    const PRLIMITS caller = PRLIM;
    const std::uint32_t wanted = *id;
    // The previewer, the print job and the PDF carry the report's name as its PDF file has it, not the
    // procedure's.
    const std::string caption =
        spec.pdfName.empty() ? spec.procedure : std::filesystem::path(spec.pdfName).stem().string();
    report::runReport(
        s, r,
        {.title = caption, .askPreview = false, .preview = preview, .previewTitle = spec.previewTitle,
         .recordsPerTick = 25, .emptyNote = nothingToPrint(static_cast<long long>(records<PREMP>(s))),
         .parameterLinesExported = 9, .opening = quarterOpening(s), .beforeExport = spec.beforeExport},
        // Only the family's own rows: another family's definition of that number means other things.
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID,
                                      [&PRLIM, wanted] {
                                          // 0 takes the row and 2 leaves it out.
                                          return PRLIM.LimitID == wanted && upper(clip(PRLIM.Report.view())) == kFamily
                                                     ? 0
                                                     : 2;
                                      }),
        [&](report::ReportFrame& f) {
            QuarterEndRun run(s, r, f, PRLIM);
            // Turned before the pass prints anything, so its detail bands are laid out on the
            // landscape page.
            if (upper(clip(run.definition.ORIENTATION.view())) == "L")
                report::turnToLandscape(r);
            // Both the colour service and its answer may be absent; the title then keeps the
            // colour the report gave it.
            if (auto services = report::frameServices(); services.colors)
                if (auto colors = services.colors(s))
                    for (Band* band : r.bands())
                        if (auto* title = band->control(spec.titleControl))
                            title->font.color = report::Color::fromRef(std::uint32_t(colors->title));
            if (!spec.fillHeaderShading)
                for (auto& [control, fill] : fills)
                    control->fill = fill;
            pass(run);
        });
    // Put back after the pass, which still reads the definition through this buffer.
    PRLIM = caller;
    return s.GLOBALRESPONSE;
}

// ---- Bands ----

Band& addQuarterEndHeader(report::Report& r, const QuarterEndReport& spec, std::function<std::string()> title, int width,
                          int height)
{
    auto& header = r.addBand("HEADER", BandKind::PageHeader, height);
    header.box(RRect{0, 0, width, 520}, report::Color::rgb(224, 224, 224), false).name = "?HEADERSHADING";
    // The date, time and company start out empty and are filled by bindControls() under these
    // names.
    header.text("?REPORTRUNDATE", RRect{60, 40, 1400, kLine}, std::string());
    header.text("?REPORTRUNTIME", RRect{60, 40 + kLine, 1400, kLine}, std::string());
    // Leaves 1500 free on either side, so the width must exceed 3000; a width of 7500 gives the
    // name 4500.
    auto& company = header.text("?COMPANYNAME", RRect{1500, 30, width - 3000, 250}, std::string(), Align::Center);
    company.font.size = 12;
    company.font.bold = true;
    // Carries the name the run looks for when it applies the title colour, so both must come from
    // the same spec.
    auto& t = header.text(spec.titleControl, RRect{500, 290, width - 1000, 220}, std::move(title), Align::Center);
    t.font.size = 10;
    t.font.bold = true;
    t.fit = true;
    return header;
}

Band& addQuarterEndFooter(report::Report& r, int width)
{
    // Six rows of limits and one for the page number: 7 * 167 + 80 = 1249.
    auto& footer = r.addBand("FOOTER", BandKind::PageFooter, 7 * kLine + 80);
    footer.line(0, 20, width, 20);
    const int column = width / 2;
    for (int i = 0; i < 12; ++i) {
        // Fills the left column first, then the right. For i = 7 the column is 1 and the row 1, so
        // "?LIMIT8" stands at half the width, 227 down.
        auto& limit = footer.text("?LIMIT" + std::to_string(i + 1),
                                  RRect{(i / 6) * column, 60 + (i % 6) * kLine, column - 50, kLine}, std::string());
        limit.fit = true;
    }
    footer.text("?PAGEPROMPT", RRect{width - 1100, 60 + 6 * kLine, 500, kLine}, std::string("Page:"));
    footer.pageNumberText("?REPORTPAGENO", RRect{width - 600, 60 + 6 * kLine, 600, kLine},
                          [](int page) { return format(static_cast<long long>(page), "@n4"); }, Align::Right);
    footer.text("?REPORTFOOTERMESSAGE", RRect{0, 60 + 6 * kLine, width - 1200, kLine}, std::string());
    return footer;
}

Band& addEmployeeCountBand(report::Report& r, const EmployeeCounts& c)
{
    // The month controls hold a reference to the counts and read them when the band prints, so the
    // caller's EmployeeCounts must outlive the band, and figures filled in after this call still
    // show.
    auto& band = r.addBand("?EMPLOYEECOUNT", BandKind::Detail, 5 * kLine + 80);
    const int label = 0, labelWidth = 3900, first = 4000, step = 900, w = 850;
    // The value is passed on by reference so that the control gets the caller's own field, not a
    // copy that ends with this helper. The "b" in the picture leaves a zero count blank.
    auto count = [&](std::string name, int row, int column, const long long& v) {
        band.text(std::move(name), RRect{first + column * step, 40 + row * kLine, w, kLine}, v, "@n6b", Align::Right);
    };
    for (int m = 0; m < 3; ++m) {
        const std::string n = std::to_string(m + 1);
        band.text("?MONTH" + n + "NAME", RRect{first + m * step, 40, w, kLine},
                  [&c, m] { return cutTo(c.monthNames[std::size_t(m)], 10); }, Align::Right)
            .font.bold = true;
        count("?MONTH" + n, 1, m, c.total[std::size_t(m)]);
        // The figure belongs to the definition's count day, whichever it is, despite the fixed
        // name of the control.
        count("?MONTH" + n + "TWELFTH", 2, m, c.onDay[std::size_t(m)]);
        count("?MONTH" + n + "FEMALE", 3, m, c.women[std::size_t(m)]);
    }
    band.text("?QUARTERPROMPT", RRect{first + 3 * step, 40, w, kLine}, std::string("Quarter"), Align::Right).font.bold = true;
    // The fourth column has a figure in the total row alone.
    count("?TOTALEMPLOYEESQ", 1, 3, c.quarterTotal);
    band.text("?TOTALPROMPT", RRect{label, 40 + kLine, labelWidth, kLine}, std::string("Total Number of Employees"));
    // Left empty for bindControls(), which supplies the heading; the band must therefore be in the
    // report before the run is constructed.
    band.text("?DAYOFMONTHPROMPT", RRect{label, 40 + 2 * kLine, labelWidth, kLine}, std::string());
    band.text("?WOMENPROMPT", RRect{label, 40 + 3 * kLine, labelWidth, kLine}, std::string("Number of Women"));
    return band;
}

Band& addPageBreakBand(report::Report& r, const std::string& name)
{
    auto& band = r.addBand(name, BandKind::Detail, 10);
    band.text("?PAGEBREAK", RRect{0, 0, 100, 10}, std::string());
    // Printing this nearly flat band is what ends the page; its one text is empty, so nothing
    // shows.
    band.pageAfter = true;
    return band;
}

bool quarterWagesShown(Session& s)
{
    // A caller must give up when this returns false. Going on to runQuarterEndReport() would clear
    // the cancelled response set below.
    if (mayViewPayAmounts(s))
        return true;
    message(s, "User " + clip(s.USERID) + " is not allowed to view employee wage information.", "Insufficient Access",
            Icon::Exclamation);
    s.GLOBALRESPONSE = RequestCancelled;
    return false;
}

} // namespace tespr
