// The employee form's lists of the employee's own rows: states and localities, documents, dependants and
// history. Each opens the row's form by name through the procedure table, and rows added while the
// employee itself is being added go again if the form is abandoned.
#include <algorithm>
#include <optional>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/master/EmployeeForm.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "platform/window/ListRows.h"
#include "platform/window/ListTags.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORF.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// The W-2 view's own boxes that it changed, put onto the year's row as stored now, in one transaction: a
// change another clerk made meanwhile to the row's figures stays.
int writeBackW2Boxes(Session& s, const PRPRIOR& before, const PRPRIOR& after)
{
    // The read, the compare and the put all lie between this line and the commit at the end; each
    // early return leaves without reaching that commit.
    Transaction t(*s.database());
    if (const int rc = begin<PRPRIOR>(s, t); rc != err::None)
        return rc;
    // The stored row is read into an alias because `after` is, in the call from the W-2 button,
    // the session's own PRPRIOR buffer. Reading into that buffer would overwrite the edited boxes
    // before they could be compared.
    Alias<PRPRIOR> row(s);
    row.RECORDID = after.RECORDID;
    // A row that can't be read any more, for instance because it was deleted while the view was
    // open, ends here with the error code, and nothing is written.
    if (const int rc = get(row, PRP::KEYRECORDID); rc != err::None)
        return rc;
    bool changed = false;
    // Takes one box over only if the view changed it. With W28 at 100 before and 150 after, the
    // stored row gets 150. With W210 at 30 both before and after but 40 in the file by now, the
    // file's 40 stays. If both sides changed the same box, the view's value wins.
    auto take = [&](auto field) {
        if (!(after.*field == before.*field)) {
            row.*field = after.*field;
            changed = true;
        }
    };
    // Only the boxes named here are written back. A box that becomes editable in the W-2 view
    // needs its own line, or its change is dropped without a message.
    take(&PRPRIOR::W28);
    take(&PRPRIOR::W210);
    take(&PRPRIOR::W211);
    take(&PRPRIOR::W212aCode);
    take(&PRPRIOR::W212AAMOUNT);
    take(&PRPRIOR::W212bCode);
    take(&PRPRIOR::W212BAMOUNT);
    take(&PRPRIOR::W212cCode);
    take(&PRPRIOR::W212CAMOUNT);
    take(&PRPRIOR::W212dCode);
    take(&PRPRIOR::W212DAMOUNT);
    take(&PRPRIOR::W214Desc);
    take(&PRPRIOR::W214Amount);
    take(&PRPRIOR::W214bDesc);
    take(&PRPRIOR::W214BAMOUNT);
    take(&PRPRIOR::W214cDesc);
    take(&PRPRIOR::W214CAMOUNT);
    take(&PRPRIOR::W214dDesc);
    take(&PRPRIOR::W214DAMOUNT);
    // With no box changed this is a success without a put, so the caller shows no message and the
    // stored row is left as it was.
    if (!changed)
        return err::None;
    if (const int rc = put(row); rc != err::None)
        return rc;
    return t.commit();
}

// "Add", "Change" and "Delete" under the form's names for them ("?INSERT:5", ...); `suffix` blank gives
// the plain "?INSERT".
std::vector<DetailButton> listButtons(const std::string& suffix, std::string sendTo = {})
{
    const std::string tail = suffix.empty() ? std::string() : ":" + suffix;
    std::vector<DetailButton> b{{"Insert", "?INSERT" + tail}, {"Change", "?CHANGE" + tail},
                                {"Delete", "?DELETE" + tail}};
    // The send-to button is optional: the states list passes no name and gets three buttons, the
    // localities list passes "?SENDTO" and gets a fourth.
    if (!sendTo.empty())
        b.push_back({"SendTo", std::move(sendTo)});
    return b;
}

// The send-to title of a list: its subject, then the employee's number and name.
std::function<std::string()> sendToTitle(EmployeeForm& f, std::string subject)
{
    // The number and name are read when the title is asked for, not when the list is built, so an
    // employee still being typed in gets the current values. The form is held by reference and has
    // to outlive the returned function. With subject "Notes" and number 12 the title starts "Notes
    // for Employee (12) ".
    return [&f, subject = std::move(subject)] {
        return subject + " for Employee (" + std::to_string(f.PRE.EmployeeID) + ") " + clip(f.PRE.FullName.view());
    };
}

// Puts the list in the form's `lists`, which shares its ownership, and hands back a plain
// reference. Handlers set up later capture that reference; it stays good as long as the form holds
// the entry, since growth of the container moves pointers and not the lists themselves.
DetailList& keep(EmployeeForm& f, std::shared_ptr<DetailList> list)
{
    f.lists.push_back(list);
    return *list;
}

// Joins the clipped parts of the name and gives the initial its period only when there is one:
// "First M. Last" with an initial, "First Last" without, so no stray period or double space
// appears in the middle.
std::string dependantName(const PREMPDEP& d)
{
    std::string name = clip(d.FirstName.view()) + " ";
    if (!clip(d.MiddleInitial.view()).empty())
        name += clip(d.MiddleInitial.view()) + ". ";
    return name + clip(d.LastName.view());
}

// Appends the year columns after the list's own, keeping both orders. Both vectors come in by
// value, so their columns can be moved out without touching the caller's.
std::vector<BrowseColumn> withYear(std::vector<BrowseColumn> own, std::vector<BrowseColumn> year)
{
    for (auto& c : year)
        own.push_back(std::move(c));
    return own;
}

// The quarter and year gross columns of a state or locality row: its figures of the year the form shows,
// read from the year row `find` fills (0 when the year has none).
const std::array<const char*, 5> quarterHeaders = {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter", "Year"};

// Builds one computed column per figure. `find` has to fill in the whole key of the year row from
// the list's row buffer and report whether the read worked, so a cell is right only while its own
// row is in that buffer. Each of the five cells does its own lookup, which makes five reads for a
// row shown.
template <class Y>
std::vector<BrowseColumn> yearGrossColumns(Session& s, std::function<bool(Alias<Y>&)> find,
                                           std::array<Dec<15, 2> Y::*, 5> figures,
                                           const std::array<const char*, 5>& headers = quarterHeaders)
{
    std::vector<BrowseColumn> columns;
    // Figures and headers are paired by position, so both arrays must keep the order of four
    // quarters and then the year.
    for (std::size_t i = 0; i < figures.size(); ++i)
        columns.push_back(BrowseColumn::computed(headers[i], [&s, find, figure = figures[i]] {
            // A new alias for each cell keeps the lookup away from the session's buffer of the
            // year table and carries nothing over from the row drawn before.
            Alias<Y> year(s);
            return find(year) ? (year.*figure).toString() : std::string("0");
        }, "@n-14.2"));
    return columns;
}

// Does for any type what `keep` does for a DetailList: the form holds the object and the caller
// gets a reference for its handlers. The same `filledLists` also holds the fringe ids and the tag
// clean-up, so it serves as the form's general keeper of lifetimes.
template <class L>
L& keepFilled(EmployeeForm& f, std::shared_ptr<L> list)
{
    f.filledLists.push_back(list);
    return *list;
}

// One row of the federal figures: its text, the month figure and the quarters and year of the chosen year.
struct FederalRow {
    // The row's label, used for a form that isn't Canadian and also for a Canadian one when
    // canadaText is blank.
    const char* text;
    const char* canadaText;     // blank: the same in Canada
    // Reads the month figure from the employee's own record, not from the year row, which is why
    // it is shown only beside the current year.
    std::function<Decimal(const PREMP&)> month;
    // First to fourth quarter, then the year. An entry may be a null member pointer where a row
    // has no such figure; whoever reads the array must test each entry before using it, as the
    // fill in buildFederalYears does.
    std::array<Dec<15, 2> PRPRIOR::*, 5> year;
    bool yearOnly = false;
};

// Stands in for the month figure of rows that have none, so `month` can be called on each row
// without a test.
Decimal none(const PREMP&) { return Decimal(0); }

// Gives the table behind the federal figures list; its order is the order of the rows on screen.
const std::vector<FederalRow>& federalRows()
{
    using P = PRPRIOR;
    // Built once, on the first call, and shared by every form after that. The lambdas capture
    // nothing and take the employee as an argument, so no form's data gets stuck in the table.
    static const std::vector<FederalRow> rows = {
        {"Regular Hours", "", [](const PREMP& e) { return Decimal(e.MTDRegHours); },
         {&P::Q1RegHoursUser, &P::Q2RegHoursUser, &P::Q3RegHoursUser, &P::Q4RegHoursUser, &P::YTDRegHoursUser}},
        {"Overtime Hours", "", [](const PREMP& e) { return Decimal(e.MTDOvertimeHours); },
         {&P::Q1OvertimeHoursUser, &P::Q2OvertimeHoursUser, &P::Q3OvertimeHoursUser, &P::Q4OvertimeHoursUser,
          &P::YTDOvertimeHoursUser}},
        {"Premium Hours", "", [](const PREMP& e) { return Decimal(e.MTDPremiumHours); },
         {&P::Q1PremiumHoursUser, &P::Q2PremiumHoursUser, &P::Q3PremiumHoursUser, &P::Q4PremiumHoursUser,
          &P::YTDPremiumHoursUser}},
        {"Gross Pay", "", [](const PREMP& e) { return Decimal(e.MTDFedGross); },
         {&P::Q1FedGrossUser, &P::Q2FedGrossUser, &P::Q3FedGrossUser, &P::Q4FedGrossUser, &P::YTDFedGrossUser}},
        {"Tips", "", none, {&P::Q1TipsUser, &P::Q2TipsUser, &P::Q3TipsUser, &P::Q4TipsUser, &P::YTDTipsUser}},
        {"Social Security Tips", "CPP Tips", none,
         {&P::Q1SSTipsUser, &P::Q2SSTipsUser, &P::Q3SSTipsUser, &P::Q4SSTipsUser, &P::YTDSSTipsUser}},
        {"Non-Taxable", "", [](const PREMP& e) { return Decimal(e.MTDOtherPay); },
         {&P::Q1OtherPayUser, &P::Q2OtherPayUser, &P::Q3OtherPayUser, &P::Q4OtherPayUser, &P::YTDOtherPayUser}},
        {"Federal Tax", "", [](const PREMP& e) { return Decimal(e.MTDFedTax); },
         {&P::Q1FedTaxUser, &P::Q2FedTaxUser, &P::Q3FedTaxUser, &P::Q4FedTaxUser, &P::YTDFedTaxUser}},
        {"Social Security", "Canada Pension Plan (CPP)", [](const PREMP& e) { return Decimal(e.MTDSocialSecurity); },
         {&P::Q1SocialSecurityUser, &P::Q2SocialSecurityUser, &P::Q3SocialSecurityUser, &P::Q4SocialSecurityUser,
          &P::YTDSocialSecurityUser}},
        {"Medicare", "Employment Insurance (EI)", [](const PREMP& e) { return Decimal(e.MTDMedicare); },
         {&P::Q1MedicareUser, &P::Q2MedicareUser, &P::Q3MedicareUser, &P::Q4MedicareUser, &P::YTDMedicareUser}},
        {"Social Security Wages", "", none,
         {&P::Q1SSWAGEUSER, &P::Q2SSWAGEUSER, &P::Q3SSWAGEUSER, &P::Q4SSWAGEUSER, &P::YTDSSWAGEUSER}},
        {"Medicare Wages", "", none,
         {&P::Q1MCWAGEUSER, &P::Q2MCWAGEUSER, &P::Q3MCWAGEUSER, &P::Q4MCWAGEUSER, &P::YTDMCWAGEUSER}},
        {"Non-Social Security Wages", "Non-CPP Wages", none, {nullptr, nullptr, nullptr, nullptr, &P::YTDNonSSUser},
         true},
        {"Non-Medicare Wages", "Non-EI Wages", none, {nullptr, nullptr, nullptr, nullptr, &P::YTDNonMCUser}, true},
    };
    return rows;
}

// The tags live while the form is open: emptied as it opens and again when it is gone.
void tagsLiveWithTheForm(EmployeeForm& f)
{
    // Assigns into the existing queues instead of replacing them, so references to TAGQUE and
    // TAGQUE2 held by the lists stay valid.
    tagQueues(f.s) = {};
    // A shared_ptr built from a null pointer and a deleter still runs that deleter when its last
    // owner goes, so this entry empties the tags as the form's `filledLists` is destroyed. It
    // captures the session and not the form, because the form is already being taken down at that
    // point.
    f.filledLists.push_back(std::shared_ptr<void>(nullptr, [&s = f.s](void*) { tagQueues(s) = {}; }));
}

} // namespace

// Both lists show rows through the session's table buffers and are tied to the employee by the
// parent key. The column heading "Province" or "State" is chosen here, while the list is built, so
// `f.canada` must be set before this call.
void buildStateLists(EmployeeForm& f)
{
    Session& s = f.s;
    auto& PRES = s.buffer<PREMPS>();
    auto& PREL = s.buffer<PREMPL>();
    keep(f, std::make_shared<DetailList>(
                f.w, PRES, PRES::KEYEMPLOYEEID,
                DetailSetup{.name = "States", .use = "?BROWSE:4", .keys = {parentKey(PRES.EmployeeID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UpdatePREmployeeStateTax"), .buttons = listButtons("5")},
                withYear({{f.canada ? "Province" : "State", PRES.StateID}, {"Month", PRES.MTDStateGross, "@n-14.2"}},
                         yearGrossColumns<PRPRIORS>(
                             s,
                             [&s, &PRES](Alias<PRPRIORS>& y) {
                                 // All three parts of the key are set before the read. Employee
                                 // and state come from the row now in the list's buffer, and the
                                 // year is taken afresh each time, so a change of CURRENTYEAR
                                 // shows the next time the cells are computed.
                                 y.EmployeeID = PRES.EmployeeID;
                                 y.StateID = PRES.StateID;
                                 y.EarningsYear = static_cast<UShort>(employeeModule(s).CURRENTYEAR);
                                 return get(y, PRPS::KEYEMPLOYEESTATEYEAR) == err::None;
                             },
                             {&PRPRIORS::Q1StateGrossUser, &PRPRIORS::Q2StateGrossUser, &PRPRIORS::Q3StateGrossUser,
                              &PRPRIORS::Q4StateGrossUser, &PRPRIORS::YTDStateGrossUser}))));
    keep(f, std::make_shared<DetailList>(
                f.w, PREL, PREL::KEYEMPLOYEEID,
                DetailSetup{.name = "Localities", .use = "?BROWSE:2",
                            .keys = {parentKey(PREL.EmployeeID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UpdatePREmployeeLocalTax"), .buttons = listButtons("3", "?SENDTO"),
                            .sendToTitle = sendToTitle(f, "Local Tax Setup")},
                withYear({{"Locality", PREL.LocalityID}, {"Month", PREL.MTDLocalGross, "@n-14.2"}},
                         yearGrossColumns<PRPRIORL>(
                             s,
                             [&s, &PREL](Alias<PRPRIORL>& y) {
                                 // The same lookup as for states, with the locality as the middle
                                 // part of the key; a locality without a row for the year shows 0
                                 // in all five columns.
                                 y.EmployeeID = PREL.EmployeeID;
                                 y.LocalityID = PREL.LocalityID;
                                 y.EarningsYear = static_cast<UShort>(employeeModule(s).CURRENTYEAR);
                                 return get(y, PRPL::KEYEMPLOYEELOCALITYYEAR) == err::None;
                             },
                             {&PRPRIORL::Q1LocalGrossUser, &PRPRIORL::Q2LocalGrossUser, &PRPRIORL::Q3LocalGrossUser,
                              &PRPRIORL::Q4LocalGrossUser, &PRPRIORL::YTDLocalGrossUser}))));
}

// Fills the list in one pass over the employee's fringe rows of all years. `ids` runs parallel to
// the rows, with ids[n] being the fringe of row n, so both are emptied together and grow together.
// For a fringe with rows for 2022 and 2023 and a form year of 2023, the 2022 row only brings the
// fringe into the list with zeros, and the 2023 row then puts in the figures.
static void fillFringes(Session& s, const PREMP& PRE, ListRows& fringes, std::vector<ULong>& ids)
{
    fringes.clear();
    ids.clear();
    const auto year = static_cast<UShort>(employeeModule(s).CURRENTYEAR);
    forEachRow<PRPRIORF>(s, PRPF::KEYEMPLOYEEID, PRE.EmployeeID, [&](const PRPRIORF& y) {
        // Finds the fringe's line if an earlier row, of whatever year, already added it; this
        // keeps a fringe with several years on a single line.
        auto at = std::find(ids.begin(), ids.end(), ULong(y.FringeID));
        if (at == ids.end()) {
            // A fringe whose definition can't be read is still listed, with a blank description,
            // so its figures don't vanish from the form.
            Alias<PRFRINGE> fringe(s);
            fringe.FRINGEID = y.FringeID;
            if (get(fringe, PRF::KEYFRINGEID) != err::None)
                fringe.Description = "";
            const Decimal zero(0);
            fringes.add({.values = {left(fringe.Description.str(), 20), zero, zero, zero, zero, zero}});
            ids.push_back(y.FringeID);
            // push_back may move the vector's storage and leave the old iterator dangling, so `at`
            // is taken again from the new end.
            at = ids.end() - 1;
        }
        // Leaves only this row's callback; the walk goes on with the next one. The test comes
        // after the line is added, so a fringe with figures in other years alone still shows, with
        // zeros.
        if (y.EARNINGSYEAR != year)
            return;
        // The distance from the start of `ids` is the line number in the list, which holds only
        // while the two are kept in step.
        auto& row = fringes.row(std::size_t(at - ids.begin()));
        // Keeps the description already in place and replaces the five zeros with the quarters and
        // the year.
        row.values = {row.values[0], Decimal(y.QUARTER1USER), Decimal(y.QUARTER2USER), Decimal(y.QUARTER3USER),
                      Decimal(y.QUARTER4USER), Decimal(y.YEARUSER)};
    });
    fringes.show();
}

// The employee's fringes, a row per fringe with any year's figures, showing the form's year; filled once,
// as the form opens. "View Prior Years" shows every year of the highlighted fringe.
static void buildFringeList(EmployeeForm& f)
{
    Session& s = f.s;
    const std::vector<ListRows::Column> columns = {{.header = "Description"},
                                                   {.header = "Quarter 1", .picture = "@n-14.2"},
                                                   {.header = "Quarter 2", .picture = "@n-14.2"},
                                                   {.header = "Quarter 3", .picture = "@n-14.2"},
                                                   {.header = "Quarter 4", .picture = "@n-14.2"},
                                                   {.header = "Year", .picture = "@n-14.2"}};
    auto& fringes = keepFilled(f, std::make_shared<ListRows>(f.w, "?FRINGELIST", columns));
    // Shared because the open-window handler and the button both use it after this function has
    // returned.
    auto ids = std::make_shared<std::vector<ULong>>();   // the fringe of each row, in the order added
    f.filledLists.push_back(ids);
    // Filled as the window opens, when the form's year is known.
    f.w.after(EventKind::OpenWindow, {}, [&f, &s, &fringes, ids](const UiEvent&) {
        fillFringes(s, f.PRE, fringes, *ids);
        return Proceed;
    });
    f.w.button("?VIEWPRPRIORF", "View Prior Years", [&s, &fringes, ids] {
        // With no line highlighted the button does nothing. Otherwise the line number is turned
        // into a fringe id through `ids`, as the list itself holds only the description and the
        // figures.
        const auto row = fringes.selected();
        if (!row)
            return;
        auto& PRF = s.buffer<PRFRINGE>();
        PRF.FRINGEID = (*ids)[*row];
        // If the definition can't be read, the id is set again, so the buffer names the
        // highlighted fringe either way when the view is called.
        if (get(s, PRF::KEYFRINGEID) != err::None)
            PRF.FRINGEID = (*ids)[*row];
        // The id is also left in the employee module before the call, since the procedure is
        // called by name and gets no argument for it.
        employeeModule(s).FringeID = static_cast<std::uint8_t>((*ids)[*row]);
        callProcedure(s, "VIEWPRPRIORF@F");
    }).showsOnly();
}

void buildDeductionsList(EmployeeForm& f)
{
    Session& s = f.s;
    auto& PRED = s.buffer<PREMPD>();
    // The deduction's definition, read for the row in the buffer.
    auto definition = [&s, &PRED] {
        // Read through an alias, so the session's own PRDED buffer is not disturbed while the list
        // draws its rows.
        Alias<PRDED> d(s);
        d.DEDNUMBER = PRED.DedNumber;
        // A deduction without a definition is treated as a blank one instead of keeping what a
        // failed read left behind; its type then shows as "Standard Deduction".
        if (get(d, PRD::KEYDEDNUMBER) != err::None)
            clear(On<PRDED>(d));
        // The lambda's plain return type makes this a copy. A reference would point into the
        // alias, which is gone as soon as the lambda returns.
        return static_cast<PRDED&>(d);
    };
    // The list runs on the employee and priority key, so the rows stand in the order that the four
    // move buttons change. Type and rate come from the deduction's definition, the remaining own
    // columns from the employee's row.
    auto& deductions = keep(f, std::make_shared<DetailList>(
                f.w, PRED, PRED::KEYEMPLOYEEPRIORITY,
                DetailSetup{.name = "Deductions", .use = "?LIST:5", .keys = {parentKey(PRED.EmployeeID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UPDATEPREMPLOYEEDEDUCTION@F"), .buttons = listButtons("9")},
                withYear({
                    BrowseColumn::computed("Type", [definition] {
                        return std::string(definition().ACCRUAL ? "Employer Accrual" : "Standard Deduction");
                    }),
                    {"Description", PRED.DEDDESCRIPTION},
                    BrowseColumn::computed("Rate", [definition, &PRED] {
                        // The stored rate is a double and is turned into a decimal with four
                        // places before it is formatted. The deduction's method then decides how
                        // it reads: a rate of 5 shows with a percent sign under a percentage
                        // method and as an amount under the others.
                        const Decimal rate = Decimal::fromDouble(PRED.RATE, 4);
                        if (ratesAsPercent(deductionMethod(definition())))
                            return clip(format(rate, "@N7.2~%~"));
                        return EDITCURRENCY(rate, "Amount", "");
                    })},
                    yearGrossColumns<PRPRIORD>(
                        s,
                        [&s, &PRED](Alias<PRPRIORD>& y) {
                            // The key is employee, deduction and year, taken from the deduction
                            // row in the buffer; a deduction with no row for the year shows 0.
                            y.EmployeeID = PRED.EmployeeID;
                            y.DedNumber = PRED.DedNumber;
                            y.EARNINGSYEAR = static_cast<UShort>(employeeModule(s).CURRENTYEAR);
                            return get(y, PRPD::KEYEMPLOYEEDEDYEAR) == err::None;
                        },
                        {&PRPRIORD::QUARTER1USER, &PRPRIORD::QUARTER2USER, &PRPRIORD::QUARTER3USER,
                         &PRPRIORD::QUARTER4USER, &PRPRIORD::YEARUSER},
                        {"Quarter 1", "Quarter 2", "Quarter 3", "Quarter 4", "Year"}))));
    // The order is the calculation order, changed only by the moves.
    deductions.list().sortsByHeader(false);
    // Makes the handler for one move button from the step it is to run, so the four buttons share
    // the loading before the step and the highlighting after it.
    auto move = [&s, &PRED, &deductions](bool (*step)(Session&)) {
        return [&s, &PRED, &deductions, step] {
            // The highlighted row is loaded first because the step is given only the session; the
            // row to be moved has to be in the PREMPD buffer when it runs.
            auto id = deductions.list().selectedRow();
            if (!id || !deductions.list().source().load(*id))
                return;
            // The record's own id is noted before the step, to tell afterwards whether the list's
            // row id still leads to the same record. If it does, the list is set to that row; if
            // not, it is refreshed.
            const ULong moved = PRED.RECORDID;
            // A step that reports false leaves the list as it is, without a refresh.
            if (!step(s))
                return;
            // The moved row stays highlighted in its new place.
            if (deductions.list().source().load(*id) && PRED.RECORDID == moved)
                deductions.list().resetTo(*id);
            else
                deductions.refresh();
        };
    };
    f.w.button("?MOVEUP", "Move Up", move(MoveDeductionUp));
    f.w.button("?MOVEBOTTOM", "Move to Bottom", move(MoveDeductionToBottom));
    f.w.button("?MOVETOP", "Move to Top", move(MoveDeductionToTop));
    f.w.button("?MOVEDOWN", "Move Down", move(MoveDeductionDown));
    buildFringeList(f);
}

// Sets up two lists that work as a pair: the upper one picks the year, and the lower one shows
// that year's row turned on its side, one line per figure. The W-2 button works on the same
// highlighted year and the same PRPRIOR buffer.
void buildFederalYears(EmployeeForm& f)
{
    Session& s = f.s;
    auto& PRP = s.buffer<PRPRIOR>();
    auto& years = keep(f, std::make_shared<DetailList>(
                f.w, PRP, PRP::KEYEMPLOYEEYEAR,
                DetailSetup{.name = "Years", .use = "?PRPRIORLIST", .keys = {parentKey(PRP.EmployeeID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UPDATEPRPRIOR@F"),
                            .buttons = {{"Insert", "?INSERTPRPRIOR", "&Add Year"},
                                        {"Change", "?CHANGEPRPRIOR", "&Edit Figures"}}},
                std::vector<BrowseColumn>{{"Earnings Year", PRP.EarningsYear, "@n_4"}}));
    // The figures of the highlighted year, rebuilt whenever the year or its figures may have changed.
    auto& figures = keepFilled(
        f, std::make_shared<ListRows>(f.w, "?LIST1:2",
                                      std::vector<ListRows::Column>{{.header = "", .sortable = false},
                                                                    {.header = "Month to-Date", .picture = "@n-21.2b", .sortable = false},
                                                                    {.header = "First Quarter", .picture = "@n-21.2b", .sortable = false},
                                                                    {.header = "Second Quarter", .picture = "@n-21.2b", .sortable = false},
                                                                    {.header = "Third Quarter", .picture = "@n-21.2b", .sortable = false},
                                                                    {.header = "Fourth Quarter", .picture = "@n-21.2b", .sortable = false},
                                                                    {.header = "Year to-Date", .picture = "@n-21.2b", .sortable = false}}));
    // Captures the two lists by reference, which is sound because the form keeps both. It is
    // copied into three handlers, for the years list being filled, a new selection and an accepted
    // row.
    auto fill = [&f, &s, &PRP, &years, &figures] {
        figures.clear();
        const auto id = years.list().selectedRow();
        // With no year highlighted, or one that can't be loaded, the buffer is cleared so the
        // figures show zeros and not those of the year seen before.
        if (!id || !years.list().source().load(*id))
            clear(On<PRPRIOR>(s));
        // The month figures belong to the employee's record and carry no year of their own, so
        // they are shown only when the highlighted year is the current one; beside any other year
        // the column gets 0.
        const bool currentYear = id && PRP.EarningsYear == employeeModule(s).CURRENTYEAR;
        for (const auto& r : federalRows()) {
            // On a Canadian form "Medicare" becomes "Employment Insurance (EI)", while "Tips",
            // with a blank Canadian text, stays "Tips".
            ListRows::Row row{.values = {std::string(f.canada && *r.canadaText ? r.canadaText : r.text)}};
            row.values.push_back(currentYear ? r.month(f.PRE) : Decimal(0));
            // The non-Social Security and non-Medicare wages have null pointers for their
            // quarters; those cells get 0, and only the year is read from the row.
            for (auto figure : r.year)
                row.values.push_back(figure ? Decimal(PRP.*figure) : Decimal(0));
            figures.add(std::move(row));
        }
        figures.show();
    };
    // Covers the first fill and later refills of the years list, such as after a year is added or
    // edited, when no selection event need follow.
    years.list().onFilled(fill);
    f.w.after(EventKind::NewSelection, "?PRPRIORLIST", [fill](const UiEvent&) {
        fill();
        return Proceed;
    });
    f.w.after(EventKind::Accepted, "?PRPRIORLIST", [fill](const UiEvent&) {
        fill();
        return Proceed;
    });

    // The W-2 view edits the highlighted year's stored boxes in the buffer; the boxes it changed are written
    // back (a look leaves the file untouched). A form opened to view opens it to view, and writes nothing.
    f.w.button("?FEDW2BUTTON", "Preview W2", [&f, &s, &PRP, &years] {
        // Stays empty when no year is highlighted or its row can't be loaded; nothing is written
        // back in that case.
        std::optional<PRPRIOR> before;
        // This must be a copy taken before the view runs. The view edits the buffer in place, so
        // without it there would be nothing to compare the boxes with.
        if (auto id = years.list().selectedRow(); id && years.list().source().load(*id))
            before = PRP;
        // The view request is handed on through the session's global request, and the return comes
        // ahead of the write-back.
        if (f.request == ViewRecord) {
            s.GLOBALREQUEST = ViewRecord;
            tableProcedure("UPDATEPRPRIORW2@F")(s);
            return;
        }
        f.w.run(tableProcedure("UPDATEPRPRIORW2@F"), NoRequest);
        if (!before)
            return;
        // `before` is the row as loaded and PRP the buffer as the view left it; the boxes that
        // differ are what gets stored. A failure is reported to the user with the error's text.
        if (const int rc = writeBackW2Boxes(s, *before, PRP); rc != err::None)
            message(s, err::text(rc) + " Saving PPRPrior", "", Icon::Exclamation);
    }).showsOnly();
}

void buildDocumentsList(EmployeeForm& f)
{
    // The list's columns and parent key are bound to this session buffer, so it has to be the same
    // one that the document rows are loaded into.
    auto& EXP = f.s.buffer<EXPIRE>();
    keep(f, std::make_shared<DetailList>(
                f.w, EXP, EXP::KEYEMPLOYEEID,
                DetailSetup{.name = "Documents", .use = "?LIST:DOCUMENTS",
                            .keys = {parentKey(EXP.EMPLOYEEID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UpdateDocuments"),
                            .buttons = listButtons("DOCUMENTS", "?SENDTO:DOCUMENTS"),
                            .sendToTitle = sendToTitle(f, "Expirations")},
                std::vector<BrowseColumn>{{"Document Name", EXP.Document}, {"Expiration Date", EXP.EXPIREDATE, "@d2b"}}));
}

// The notes of the employee, on the tab it shares with the dependants; notes are added and changed through
// the suite's note form.
static void buildNotesList(EmployeeForm& f)
{
    Session& s = f.s;
    auto& N = s.buffer<NOTES>();
    // Notes are tagged in TAGQUE2 and the history in TAGQUE, so tagging on one tab doesn't mark
    // rows on the other.
    auto& tags = tagQueues(s).TAGQUE2;
    // The tag is looked up by record id each time the cell is computed, so it follows the note and
    // not its place in the list. The cell has a text, "*" or blank, beside its icon.
    auto tagColumn = BrowseColumn::computed("", [&tags, &N] { return std::string(tags.count(N.RECORDID) ? "*" : ""); });
    tagColumn.icon = [&tags, &N] { return std::string(tags.count(N.RECORDID) ? "~checkon.ico" : "~checkoff.ico"); };
    // Only the icon speaks in this column: a bell when the note has a reminder type other than
    // zero. The text is blank for every row.
    auto alertColumn = BrowseColumn::computed("", [] { return std::string(); });
    alertColumn.icon = [&N] { return std::string(N.REMINDTYPE ? "~bell.ico" : "~checkoff.ico"); };
    auto& notes = keep(f, std::make_shared<DetailList>(
                f.w, N, NOTE::KEYEMPLOYEEID,
                DetailSetup{.name = "Notes", .use = "?LIST:4", .keys = {parentKey(N.EmployeeID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UPDATENOTES@F"), .buttons = listButtons("6", "?SENDTO:2"),
                            .sendToTitle = sendToTitle(f, "Notes")},
                std::vector<BrowseColumn>{std::move(tagColumn),
                                          std::move(alertColumn),
                                          {"Date", N.DATE, "@d2b"},
                                          {"Subject", N.HEADING, {}, 100},
                                          {"Note", N.NOTE, {}, 255}}));
    // A note added here is the employee's alone, on no job.
    notes.list().beforeInsert([&s] {
        // Cleared before each insert, because the job field lives in the session's shared
        // arguments and could still hold a job set elsewhere.
        dataArguments(s).JOBFIELD.clear();
        return Proceed;
    });
    // Tagging gets two functions: one gives the id of the row in the buffer, the other the ids of
    // all the employee's notes. The second walks the table by its employee key, so "tag all"
    // doesn't depend on which rows the list has loaded.
    addTagging(f.w, notes, tags, [&N] { return static_cast<unsigned long>(N.RECORDID); },
               [&s, &PRE = f.PRE] {
                   std::vector<unsigned long> ids;
                   forEachRow<NOTES>(s, NOTE::KEYEMPLOYEEID, ULong(PRE.EmployeeID),
                                     [&ids](const NOTES& n) { ids.push_back(n.RECORDID); });
                   return ids;
               },
               {"?DASTAG:2", "?DASTAGALL:2", "?DASUNTAGALL:2", "tag &All"});
}

// The tags are emptied first, before the notes list takes its reference to them. That one step
// clears the history's queue as well; buildHistoryList has no clean-up of its own and relies on
// this function having been called for the same form.
void buildDependantsList(EmployeeForm& f)
{
    tagsLiveWithTheForm(f);
    buildNotesList(f);
    auto& PREP = f.s.buffer<PREMPDEP>();
    keep(f, std::make_shared<DetailList>(
                f.w, PREP, PREP::KEYEMPLOYEEID,
                DetailSetup{.name = "Dependants", .use = "?LIST:2", .keys = {parentKey(PREP.EMPLOYEEID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UpdatePREmpDep"), .buttons = listButtons("2", "?SENDTO:4"),
                            .sendToTitle = sendToTitle(f, "Dependents")},
                std::vector<BrowseColumn>{BrowseColumn::computed("Name", [&PREP] { return dependantName(PREP); }),
                                          {"Relationship", PREP.Relationship},
                                          {"Birth Date", PREP.BIRTHDATE, "@d2b"},
                                          {"Comments", PREP.COMMENTS}}));
}

// The employee's payments, newest first; a payment is only viewed.
static void buildPaymentsList(EmployeeForm& f)
{
    Session& s = f.s;
    auto& PRTR = s.buffer<PRTRANS>();
    // The voided and attached columns have blank text and are told apart by icon alone.
    auto voided = BrowseColumn::computed("", [] { return std::string(); });
    voided.icon = [&PRTR] { return std::string(PRTR.Voided ? "~void.ico" : "~checkoff.ico"); };
    auto attached = BrowseColumn::computed("", [] { return std::string(); });
    attached.icon = [&s, &PRTR] {
        // Runs for each payment drawn, so it reads through an alias and leaves the session's
        // IMAGES buffer alone.
        Alias<IMAGES> img(s);
        img.Type = "PRTrans";
        img.NUMERICID = Long(PRTR.TransID);
        // Positions on the key and takes the next row, which may belong to another record if this
        // payment has no image. With images stored for payment 125 but none for 120, a search for
        // 120 can land on 125; comparing both type and id afterwards keeps 120 from showing a
        // paper clip.
        setAt(img, IMG::KEYTYPENUMERICID);
        const bool has = next(img) == err::None && clip(img.Type.view()) == "PRTrans" && img.NUMERICID == Long(PRTR.TransID);
        return std::string(has ? "~attach.ico" : "~checkoff.ico");
    };
    // The only button is a "Change" relabelled as a view, so the list offers no insert or delete.
    // Newest first comes from the descending transaction number in `order`, not from a date.
    keep(f, std::make_shared<DetailList>(
                f.w, PRTR, PRTR::KEYEMPLOYEEID,
                DetailSetup{.name = "Payments", .use = "?PAYHISTORYLIST",
                            .keys = {parentKey(PRTR.EmployeeID, f.PRE.EmployeeID)},
                            .form = tableProcedure("OVVIEWPRTRANS@F"),
                            .buttons = {{"Change", "?CHANGE:8", "&View Highlighted Payment"}},
                            .withParent = false,
                            .order = "+PRTR:EmployeeID,-PRTR:TransID"},
                std::vector<BrowseColumn>{
                    std::move(voided),
                    std::move(attached),
                    {"Period End", PRTR.PeriodEndDate, "@d2b"},
                    {"Posting FP", PRTR.FPPostedLabel},
                    {"Check Date", PRTR.CheckDate, "@d2b"},
                    {"Check Number", PRTR.CheckNo},
                    {"Payment FP", PRTR.FPPaidLabel},
                    BrowseColumn::computed("Total Hours", [&PRTR] {
                        // Added up as decimals from the three kinds of hours: 40 regular, 5
                        // overtime and 2 premium show as 47.00.
                        return format(Decimal(PRTR.RegHours) + Decimal(PRTR.OvtHours) + Decimal(PRTR.PremiumHours),
                                      "@n-12.2");
                    }),
                    {"Total Earnings", PRTR.GrossPay, "@n-14.2"},
                    {"Net Pay", PRTR.NetPay, "@n-14.2"}}));
}

void buildHistoryList(EmployeeForm& f)
{
    Session& s = f.s;
    auto& PREH = s.buffer<PREMPHST>();
    // A reference to the session's queue, captured by the column, the tagging and the tab handler
    // below, so all of them see the same tags.
    auto& tags = tagQueues(s).TAGQUE;
    auto tagColumn = BrowseColumn::computed("", [&tags, &PREH] { return std::string(tags.count(PREH.RECORDID) ? "*" : ""); });
    tagColumn.icon = [&tags, &PREH] { return std::string(tags.count(PREH.RECORDID) ? "~Checkon.ico" : "~checkoff.ico"); };
    auto& history = keep(f, std::make_shared<DetailList>(
                f.w, PREH, PREH::KEYEMPLOYEEID,
                DetailSetup{.name = "History", .use = "?LIST", .keys = {parentKey(PREH.EMPLOYEEID, f.PRE.EmployeeID)},
                            .form = tableProcedure("UpdatePREmpHst"), .buttons = listButtons("", "?SENDTO:3"),
                            .sendToTitle = sendToTitle(f, "Employment History")},
                std::vector<BrowseColumn>{std::move(tagColumn),
                                          {"Date", PREH.Date_, "@d2b"},
                                          {"Type", PREH.Type},
                                          {"By", PREH.USERID},
                                          {"New Wage", PREH.NEWWAGE, "@n12.2b"},
                                          {"Description", PREH.Description},
                                          {"Body", PREH.MEMO}}));
    // The change log's own entries are the record of what happened: they stay.
    history.list().beforeDelete([&s, &history, &PREH] {
        // The highlighted row is loaded first, so the type tested is its own and not that of the
        // row drawn last. The type is clipped because the field may be padded. With nothing
        // highlighted or loaded, the delete is left to go its usual way.
        const auto id = history.list().selectedRow();
        if (!id || !history.list().source().load(*id) || clip(PREH.Type.view()) != "Auto")
            return Proceed;
        message(s, "This automatic entry cannot be deleted.", "Cannot Delete", Icon::Information);
        // Refusing here stops the delete before it reaches the row; the message only explains why.
        return Refuse;
    });
    // As with the notes, "tag all" collects its ids from the table by employee, read at the moment
    // the button is used.
    addTagging(f.w, history, tags, [&PREH] { return static_cast<unsigned long>(PREH.RECORDID); },
               [&s, &PRE = f.PRE] {
                   std::vector<unsigned long> ids;
                   forEachRow<PREMPHST>(s, PREH::KEYEMPLOYEEID, PRE.EmployeeID,
                                        [&ids](const PREMPHST& h) { ids.push_back(h.RECORDID); });
                   return ids;
               },
               {"?DASTAG", "?DASTAGALL", "?DASUNTAGALL", "Tag &all"});
    // The history's tags are for the tab in view: another tab drops them.
    f.w.after(EventKind::NewSelection, "?CURRENTTAB", [&tags, &history](const UiEvent&) {
        // The list is refreshed only if there were tags to drop, so moving between tabs without
        // tags costs no reload. The notes' tags are in the other queue and are kept.
        if (!tags.empty()) {
            tags.clear();
            history.refresh();
        }
        return Proceed;
    });
    // The payments list is built along with the history, so a caller needs only buildHistoryList
    // for both.
    buildPaymentsList(f);
}

} // namespace tespr
