// The "WC Audit" definition as the folder reads it, its list on the shared definitions frame, and the line
// selection every audit report applies to posted distribution lines.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace wcdefinitions {

std::string clipped(std::string_view v) { return clip(v); }
// An empty upper bound becomes Z's over the field's whole width, so a blank job end turns into
// "ZZZZZZZZZZ" and the range stays open above for keys of digits and capital letters. A given
// bound is kept as it is.
std::string orZ(std::string value, std::size_t width) { return value.empty() ? std::string(width, 'Z') : value; }
// Codes and ids compare as their stored, blank-filled texts, letter case aside (the keys are NoCase).
std::string keyText(std::string_view v, std::size_t width) { return upper(padTo(clip(v), width)); }
// The batch id by which lineFields recognises converted salary lines and leaves them out. It is
// compared exactly, letter case included, with the check's clipped BatchID.
constexpr std::string_view kConvertedHistory = "ZT4 v12.3";

} // namespace wcdefinitions

bool WcLimits::landscape() const { return clip(row.ORIENTATION.view()) == "L"; }
// Answers the first gap only: the state before the dates, the From date before the To date. A day
// number of 0 counts as a date not entered; the order of the two dates is not tested.
std::optional<MissingSelection> missingSelection(const PRLIMITS& row)
{
    if (row.SELECTEDSTATE == 1 && clip(row.StateID.view()).empty())
        return MissingSelection{"?PRLIM:StateID", "Select State is ticked but no state is chosen.|Enter a State ID, "
                                                  "or clear Select State."};
    if (row.SELECTEDDATES == 1 && (row.DATEFROM.dayNumber() == 0 || row.DATETO.dayNumber() == 0))
        return MissingSelection{row.DATEFROM.dayNumber() == 0 ? "?PRLIM:DATEFROM" : "?PRLIM:DATETO",
                                "Select Dates is ticked but the dates are not both entered.|Enter the From and "
                                "To dates, or clear Select Dates."};
    return std::nullopt;
}

// With the state ticked but blank this is false, so lineFields applies no state limit at all.
bool WcLimits::stateSelected() const { return row.SELECTEDSTATE == 1 && !state().empty(); }
std::string WcLimits::state() const { return clip(row.StateID.view()); }
std::string WcLimits::codeFrom() const { return clip(row.WCIDFrom.view()); }
std::string WcLimits::codeTo() const { return wcdefinitions::orZ(clip(row.WCIDTo.view()), 8); }
std::string WcLimits::jobFrom() const { return clip(row.JobFrom.view()); }
std::string WcLimits::jobTo() const { return wcdefinitions::orZ(clip(row.JobTo.view()), 10); }
std::string WcLimits::costCodeFrom() const { return clip(row.CostCodeFrom.view()); }
std::string WcLimits::costCodeTo() const { return wcdefinitions::orZ(clip(row.CostCodeTo.view()), 10); }

// The order is fixed because lineFields compares the whole text with "LMSEGB" to see whether there
// is a limit. Labor and burden alone give "LB"; nothing ticked gives an empty text, which leaves
// only job lines whose cost code has no type letter.
std::string WcLimits::costTypeLetters() const
{
    std::string letters;
    const std::pair<Byte, char> types[] = {{row.LABOR, 'L'},     {row.MATERIAL, 'M'}, {row.SUBCONTRACT, 'S'},
                                           {row.EQUIPMENT, 'E'}, {row.GENERAL, 'G'},  {row.BURDEN, 'B'}};
    for (auto [on, letter] : types)
        if (on)
            letters += letter;
    return letters;
}

std::optional<WcLimits> readWcDefinition(Session& s, std::uint32_t limitId, std::string_view family)
{
    if (limitId == 0)
        return std::nullopt;
    Alias<PRLIMITS> d(s);
    d.LimitID = limitId;
    // PRLIMITS holds the definitions of several families under one id sequence, so an id that
    // exists but carries another Report name is answered like a missing one.
    if (get(d, PRLIM::KEYLIMITID) != err::None || !equalNoCase(clip(d.Report.view()), family))
        return std::nullopt;
    // WcLimits keeps its own copy of the row, so the answer stays usable after the alias is gone.
    return WcLimits(d);
}

std::uint32_t definitionIdOfFilter(Session& s)
{
    const auto id = wholeNumber(trim(s.REPORTFILTER));
    // The upper limit is checked before the cast, because a larger number would wrap round to the
    // id of some other definition. The 0 given for bad input makes readWcDefinition answer
    // nothing.
    return id && *id > 0 && *id <= 0xFFFFFFFFll ? static_cast<std::uint32_t>(*id) : 0;
}

bool isJobLine(const PRDETAIL& line) { return equalNoCase(clip(line.DetailType.view()), "Job"); }

// With a COSTCODELEN of 6, "01-100L" gives the code "01-100" here and the type 'L' in
// lineCostType. The code limits of a definition are therefore tested without the type letter.
std::string lineCostCode(Session& s, const PRDETAIL& line)
{
    return clip(utf8Left(line.CostCode.view(), std::size_t(payrollGlobals(s).COSTCODELEN)));
}

char lineCostType(Session& s, const PRDETAIL& line)
{
    // The padded text keeps a short cost code's missing type position readable as a blank.
    const std::string code = line.CostCode.padded();
    const std::size_t at = std::size_t(payrollGlobals(s).COSTCODELEN);
    return at < code.size() ? code[at] : ' ';
}

// Holds one current check, which check() points to, and behind it a store of every check met so
// far. Copies of a LineSelection share it through the shared pointer, so a line tested on one copy
// also changes what check() answers on the others.
struct LineSelection::CheckCache {
    std::int32_t transId = -1;
    bool found = false;
    PRTRANS check{};
    // The fields the selection and its reports use of each check met: lines in date order meet their
    // checks again and again, and a check is read once, not its whole record for each line. A large year
    // has many checks and few batches: a check keeps its batch as a number.
    struct Fields {
        std::int32_t transId = 0;
        Date periodEnd, checkDate;
        std::uint32_t batch = 0;   // in `batches`
        UShort posted = 0, paid = 0;
        // False marks a check that was looked for and not read. Such entries are stored too, so a
        // missing check costs one read and not one for each of its lines.
        bool found = false;
    };
    // The checks made known, by TransID (a walk by that key hands them in order), and those read by key.
    std::vector<Fields> known;
    std::unordered_map<std::int32_t, Fields> read;
    std::vector<Str<10>> batches;
    std::unordered_map<std::string, std::uint32_t> batchNumbers;

    std::uint32_t batchNumber(const Str<10>& batch)
    {
        // A run of checks from the batch added last is answered here without building a string for
        // the map.
        if (!batches.empty() && batches.back().view() == batch.view())
            return std::uint32_t(batches.size() - 1);
        // The number offered is the size before the batch is appended, which is the index it then
        // gets: with two batches stored, a third distinct one becomes number 2. For a batch
        // already there the map keeps its old number.
        const auto [it, added] = batchNumbers.try_emplace(batch.str(), std::uint32_t(batches.size()));
        if (added)
            batches.push_back(batch);
        return it->second;
    }
    Fields fields(const PRTRANS& t)
    {
        // The values follow the member order of Fields, so a member added there needs its value at
        // the same place here.
        return {t.TransID, t.PeriodEndDate, t.CheckDate, batchNumber(t.BatchID), t.FPPosted, t.FPPaid, true};
    }
    // The first entry whose id is not below `id`: either the check itself or the place to insert
    // it. The binary search relies on `known` staying sorted by TransID.
    std::vector<Fields>::iterator place(std::int32_t id)
    {
        return std::lower_bound(known.begin(), known.end(), id, [](const Fields& f, std::int32_t v) { return f.transId < v; });
    }
    const Fields* find(std::int32_t id)
    {
        // Checks made known come first, so they win over an entry read earlier by key.
        if (const auto at = place(id); at != known.end() && at->transId == id)
            return &*at;
        const auto it = read.find(id);
        return it == read.end() ? nullptr : &it->second;
    }
};

// The definition is copied and its bounds are brought to key form once, so each line needs only
// plain text comparisons. For codes from "5403" to blank, the bounds are "5403" filled to 8
// characters and "ZZZZZZZZ", and "8810" lies between them. A blank From becomes all blanks, the
// lowest key. The right to see executives is also fixed here for the life of the selection.
LineSelection::LineSelection(Session& s, const WcLimits& d, Fields fields, AuditDates dates, AuditPeriods periods,
                             bool employeeUserDefined)
    : s_(s), d_(d), fields_(fields), dates_(dates), periods_(periods), userDefined_(employeeUserDefined),
      executives_(!executivesExcluded(s)), check_(std::make_shared<CheckCache>())
{
    using namespace wcdefinitions;
    letters_ = d.costTypeLetters();
    codeFrom_ = keyText(d.codeFrom(), 8);
    codeTo_ = keyText(d.codeTo(), 8);
    jobFrom_ = keyText(d.jobFrom(), 10);
    jobTo_ = keyText(d.jobTo(), 10);
    costFrom_ = keyText(d.costCodeFrom(), 10);
    costTo_ = keyText(d.costCodeTo(), 10);
    state_ = upper(d.state());
}

bool LineSelection::readCheck(const PRDETAIL& line)
{
    // Lines of the same check in a row are answered from the current check, without a search.
    if (check_->transId != line.TransID) {
        check_->transId = line.TransID;
        const CheckCache::Fields* known = check_->find(line.TransID);
        if (!known) {
            // Only these columns are read. A further check field for the reports has to be added
            // here, in Fields, in fields() and in the copying below.
            static const std::vector<int> columns = columnsOf(&PRTRANS::TransID, &PRTRANS::BatchID, &PRTRANS::PeriodEndDate,
                                                              &PRTRANS::FPPosted, &PRTRANS::FPPaid, &PRTRANS::CheckDate);
            Alias<PRTRANS> t(s_);
            t.fileBuffer().columns = columns;
            t.TransID = line.TransID;
            CheckCache::Fields read;
            if (get(t, PRTR::KEYTRANSID) == err::None)
                read = check_->fields(t);
            // A failed read leaves the entry at its defaults, so the id is set here for both
            // outcomes.
            read.transId = line.TransID;
            known = &check_->read.emplace(line.TransID, read).first->second;
        }
        const CheckCache::Fields& f = *known;
        check_->found = f.found;
        PRTRANS& c = check_->check;
        c.TransID = line.TransID;
        // The batch number means something only for a check that was found; an entry not found
        // holds 0, which may be no batch or the wrong one.
        const std::string_view batch = f.found ? check_->batches[f.batch].view() : std::string_view();
        if (c.BatchID.view() != batch)
            c.BatchID = batch;
        c.PeriodEndDate = f.periodEnd;
        c.CheckDate = f.checkDate;
        c.FPPosted = f.posted;
        c.FPPaid = f.paid;
    }
    return check_->found;
}

// Keeps `known` sorted and free of duplicate ids. With 10, 20 and 30 stored, 40 is appended, 20
// replaces its entry and 25 is inserted before 30.
void LineSelection::knowCheck(const PRTRANS& t)
{
    CheckCache& c = *check_;
    const CheckCache::Fields f = c.fields(t);
    // A walk by TransID hands its checks in order; any other goes where it belongs, the latest of an id kept.
    if (c.known.empty() || c.known.back().transId < f.transId) {
        c.known.push_back(f);
        return;
    }
    if (const auto at = c.place(f.transId); at != c.known.end() && at->transId == f.transId)
        *at = f;
    else
        c.known.insert(at, f);
}

// The pointer leads into the cache, and the next line with another TransID overwrites what it
// shows. As lineFields reads a check only when it needs one, this may still be an earlier line's
// check after a line that needed none; checkOf reads the line's own.
const PRTRANS* LineSelection::check() const { return check_->found ? &check_->check : nullptr; }

bool LineSelection::lineFields(const PRDETAIL& line)
{
    using namespace wcdefinitions;
    // Wage lines only: hours, other pay and salary.
    if (!(line.RecordType <= 3 || line.RecordType == 6))
        return false;
    // A salary line (type 6) needs its check for the batch id alone, even when no period or check
    // date is limited.
    const bool needCheck = line.RecordType == 6 || d_.periodsSelected() ||
                           (d_.datesSelected() && dates_ == AuditDates::CheckDate);
    if (needCheck && !readCheck(line)) {
        // A line without its check cannot be judged by the check's dates or periods.
        if (d_.periodsSelected() || (d_.datesSelected() && dates_ == AuditDates::CheckDate))
            return false;
    }
    // A salary line whose check is missing gets past this test and is judged by its remaining
    // fields.
    if (line.RecordType == 6 && check() && clip(check()->BatchID.view()) == kConvertedHistory)
        return false;
    if (d_.datesSelected()) {
        // Both ends of the range count. PeriodEnd takes the date on the line itself; for
        // CheckDate, check() cannot be null, as a line without its check was turned away above.
        Date at = dates_ == AuditDates::LineDate    ? line.Date_
                  : dates_ == AuditDates::PeriodEnd ? line.PeriodEndDate
                                                    : check()->CheckDate;
        if (at.dayNumber() < d_.row.DATEFROM.dayNumber() || at.dayNumber() > d_.row.DATETO.dayNumber())
            return false;
    }
    if (d_.periodsSelected()) {
        const int fp = periods_ == AuditPeriods::Posted ? check()->FPPosted : check()->FPPaid;
        if (fp < d_.row.FPFROM || fp > d_.row.FPTO)
            return false;
    }
    const bool job = isJobLine(line);
    if (d_.include() == WcInclude::JobOnly && !job)
        return false;
    if (d_.include() == WcInclude::NonJobOnly && job)
        return false;
    if (d_.stateSelected() && upper(clip((line.*fields_.state).view())) != state_)
        return false;
    // Job, cost-code and cost-type limits touch job lines only. Lines without a job pass them
    // whatever the definition says, unless the include choice has already dropped them.
    if (job) {
        if (d_.jobSelector() == 1) {
            const std::string jobId = keyText(line.JobID.view(), 10);
            if (jobId < jobFrom_ || jobId > jobTo_)
                return false;
        }
        if (d_.jobSelector() == 2 && !inDefinitionList(s_, d_.id(), "JobID", clip(line.JobID.view())))
            return false;
        if (d_.costCodeSelector() == 1 || d_.costCodeSelector() == 2) {
            const std::string cost = lineCostCode(s_, line);
            if (d_.costCodeSelector() == 1 && (keyText(cost, 10) < costFrom_ || keyText(cost, 10) > costTo_))
                return false;
            if (d_.costCodeSelector() == 2 && !inDefinitionList(s_, d_.id(), "CostCode", cost))
                return false;
        }
        // A cost code without a type letter passes every cost-type limit.
        if (letters_ != "LMSEGB") {
            const char type = lineCostType(s_, line);
            // With "LB" ticked, a type 'l' passes and 'm' does not. The cast to unsigned char is
            // needed because toupper is undefined for negative character values.
            if (type != ' ' && letters_.find(char(std::toupper(static_cast<unsigned char>(type)))) == std::string::npos)
                return false;
        }
    }
    // This limit holds for job and non-job lines alike. A line with a blank code compares as eight
    // blanks, so it passes only when the From code is blank too.
    if (d_.codesSelected()) {
        const std::string code = keyText((line.*fields_.code).view(), 8);
        if (code < codeFrom_ || code > codeTo_)
            return false;
    }
    return true;
}

bool LineSelection::employee(const PREMP& e)
{
    if (e.Executive == 1 && !executives_)
        return false;
    if (d_.employeeSelector() == 1 && (e.EmployeeID < d_.employeeFrom() || e.EmployeeID > d_.employeeTo()))
        return false;
    if (d_.employeeSelector() == 2 && !inDefinitionList(s_, d_.id(), "EmployeeID", long(e.EmployeeID)))
        return false;
    if (userDefined_) {
        auto& buffer = s_.buffer<PREMP>();
        // USERDEFTEST is given no employee, so `e` is placed in the session's PREMP buffer for the
        // call. The caller's row must be back before any return, or later code would go on with
        // this employee.
        const PREMP saved = buffer;
        buffer = e;
        const bool passes = USERDEFTEST(s_, "PREmpUD", d_.id());
        buffer = saved;
        if (!passes)
            return false;
    }
    return true;
}

bool LineSelection::passes(const PRDETAIL& line)
{
    // The line's own fields are tested first, so the employee is read only for lines that can
    // still count.
    if (!lineFields(line))
        return false;
    Alias<PREMP> e(s_);
    e.EmployeeID = line.EmployeeID;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
        // Judged as an employee of that number with no record, never by the row read before.
        clear(e);
        // Clearing also emptied the number, which the range and list tests need: employee 150
        // without a record still passes a range of 100 to 200.
        e.EmployeeID = line.EmployeeID;
    }
    return employee(e);
}

const DefinitionFamily& wcAuditFamily()
{
    // Built on the first call and shared from then on; the reference stays valid until the program
    // ends.
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kWcAuditFamily);
        d.favouritesName = "P/R Workers Comp Audit Report";
        d.browseProcedure = "BrowseWCAuditLimits";
        d.browseCaption = "Workers Compensation Audit";
        d.help = "html/PR_Workers_Compensation_Audit.htm";
        d.formProcedure = "UpdateWCAuditLimits";
        d.formCaption = "WC Audit Report";
        d.adding = "Adding a WC Audit Report";
        d.changing = "Changing a WC Audit Report";
        d.formHelp = "html/PR_Workers_Compensation_Audit.htm#adding_a_wc_audit_report_screen";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTWCSERVER@F";
        d.form = UpdateWCAuditLimits;
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            // All six types ticked give "LMSEGB", so a new definition has no cost-type limit.
            // QUARTER 1 includes job and non-job lines. The bar colour alone turns no readability
            // bars on, as they also need COLORBARS to be 1.
            r.LABOR = r.MATERIAL = r.SUBCONTRACT = r.EQUIPMENT = r.GENERAL = r.BURDEN = 1;
            r.WCREPORTTYPE = 1;
            r.QUARTER = 1;
            r.ORIENTATION = "P";
            r.BarColor = 14155735;
        });
        return d;
    }();
    return f;
}

void BrowseWCAuditLimits(Session& s) { BrowseDefinitions(s, wcAuditFamily()); }

} // namespace tespr
