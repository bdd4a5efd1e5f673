// Posting the tagged timesheet batches (POSTTYPE 1): every header of every tagged batch, in batch and key
// order (a batch's voids of pay posted before it first), becomes posted pay in one transaction over every
// file the posting writes. A timesheet or a handwritten check is priced gross to net and written with its
// lines, deductions and fringes; a voided check or timesheet reverses what was posted, and after a wage
// base what the year's figures no longer carry. The entries of a batch that does not repeat leave it; a
// repeating batch keeps them for its next period, and a period it has posted is never posted again.
#include "suite/posting/PostingSteps.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <set>
#include <cstdlib>

#include "platform/data/Schema.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/posting/CompanyTables.h"
#include "suite/posting/PostedPay.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

std::string clipped(std::string_view v) { return clip(v); }

// The employee's fields a timesheet's pay is worked from, and those its posting marks: the row is near
// three hundred columns wide, and a posting reads and saves it for every employee. A field the posting
// comes to use belongs here, or it is left unread.
const std::vector<int>& payFields()
{
    static const std::vector<int> columns = columnsOf(
        &PREMP::EmployeeID, &PREMP::FullName, &PREMP::TaxState,
        &PREMP::PayPeriods, &PREMP::FICA, &PREMP::DefaultAccount,
        &PREMP::DefaultLocality1, &PREMP::DefaultLocality2, &PREMP::WCExempt,
        &PREMP::LastFPPosted, &PREMP::FPLastPaycheckPosted,
        // the withholding forms
        &PREMP::W4Year, &PREMP::FedExempt, &PREMP::W4STEP2CHECKBOX,
        &PREMP::FEDEXEMPTAMOUNT, &PREMP::FEDOTHERINCOME, &PREMP::FEDTOTALDEDUCTIONS,
        &PREMP::AdditionalFederal, &PREMP::AdditionalFederalType,
        &PREMP::MaritalStatus, &PREMP::TaxTable, &PREMP::StateExempt,
        // time off
        &PREMP::VacInterval, &PREMP::VacFrequency, &PREMP::VACDATE,
        &PREMP::VacRate, &PREMP::VacCalcOnVacHours, &PREMP::VacEarned,
        &PREMP::VACLIMIT, &PREMP::SickInterval, &PREMP::SickFrequency,
        &PREMP::SICKDATE, &PREMP::SickRate, &PREMP::SickCalcOnSickHours,
        &PREMP::SickEarned, &PREMP::SICKLIMIT, &PREMP::PenInterval,
        &PREMP::PenFrequency, &PREMP::PENDATE, &PREMP::PenRate,
        &PREMP::PenCalcOnPenHours, &PREMP::PenEarned, &PREMP::PENLIMIT
    );
    return columns;
}

// The fields of a timesheet line the posting prices and writes: the equipment, billing and layout fields
// of the line's ninety stay unread.
const std::vector<int>& lineFields()
{
    static const std::vector<int> columns = columnsOf(
        &PRTIMDET::TIMESHEETID, &PRTIMDET::EMPLOYEEID, &PRTIMDET::BatchID,
        &PRTIMDET::RecordType, &PRTIMDET::DETAILTYPE, &PRTIMDET::Description,
        &PRTIMDET::AMOUNT, &PRTIMDET::DEDNUMBER, &PRTIMDET::GLAccount,
        &PRTIMDET::JobID, &PRTIMDET::CostCode, &PRTIMDET::ChangeOrder,
        &PRTIMDET::EquipmentID, &PRTIMDET::CostCategory, &PRTIMDET::CertID,
        &PRTIMDET::WCID, &PRTIMDET::WCState, &PRTIMDET::WCEMPLRRATE,
        &PRTIMDET::WCEMPLERATE, &PRTIMDET::LiabID, &PRTIMDET::LBState,
        &PRTIMDET::LBEMPLRRATE, &PRTIMDET::LBEMPLERATE, &PRTIMDET::State,
        &PRTIMDET::UnempState, &PRTIMDET::Locality, &PRTIMDET::Locality2,
        &PRTIMDET::FRTable, &PRTIMDET::REGRATE, &PRTIMDET::OVTRATE,
        &PRTIMDET::PREMIUMRATE, &PRTIMDET::RegEarnings, &PRTIMDET::OvtEarnings,
        &PRTIMDET::PremiumEarnings, &PRTIMDET::Date_, &PRTIMDET::REGHOURS,
        &PRTIMDET::OVTHOURS, &PRTIMDET::PREMIUMHOURS, &PRTIMDET::SPECIALTYPE,
        &PRTIMDET::FEDWITHHOLDINGAMOUNT, &PRTIMDET::STATEWITHHOLDINGAMOUNT,
        &PRTIMDET::PROJECTEDANNUAL, &PRTIMDET::NONTAXABLE,
        &PRTIMDET::NOSTANDARDDEDUCTIONS, &PRTIMDET::NOFRINGES,
        &PRTIMDET::NOVACATION, &PRTIMDET::NOSICKPAY, &PRTIMDET::NOPENSION,
        &PRTIMDET::TIPS, &PRTIMDET::SUTAWITHHELD, &PRTIMDET::WCWITHHELD,
        &PRTIMDET::LBWITHHELD,
        // The equipment charge of the line, which its posted line keeps.
        &PRTIMDET::EquipmentUsed, &PRTIMDET::EQUIPMENTUNITS, &PRTIMDET::EQUIPMENTRATE,
        &PRTIMDET::EQUIPMENTCHARGE, &PRTIMDET::EQUIPMENTDETAILTYPE, &PRTIMDET::EquipmentAccount,
        &PRTIMDET::EquipmentJob, &PRTIMDET::EquipmentCostCode, &PRTIMDET::EquipmentLocation
    );
    return columns;
}

// Every decimal of a record turned round: a reversal is its original with the signs changed.
template <class R>
void negateAmounts(R& r)
{
    for (const Field& f : schemaOf<R>().fields) {
        if (f.type != FieldType::Decimal)
            continue;
        for (int i = 0; i < f.count; ++i) {
            void* e = f.element(&r, i);
            Value v = f.ops->get(e);
            if (auto* d = std::get_if<Decimal>(&v))
                f.ops->set(e, Value(-*d));
        }
    }
}

// A failure that ends the posting: the message the clerk sees.
struct Refusal {
    std::string text;
};

class BatchPosting {
public:
    BatchPosting(Session& s, PostingGlobals& g) : s_(s), g_(g) {}

    // Throws Refusal for bad input; answers a file status otherwise.
    int run()
    {
        Alias<SYSTEMS> sys(s_);
        set(sys.fileBuffer(), -1);
        if (next(sys) != err::None)
            throw Refusal{"The company's payroll setup is missing; nothing was posted."};
        sys_ = sys;
        journal_.period = static_cast<std::uint16_t>(sys.CurrentFP.value().toInt());
        periodLabel_ = clipped(sys.CurrentFPLabel.view());
        bank_ = clipped(sys.PRChecking.view());
        journal_.date = s_.clock().today();
        journal_.number = nextJournalNumber(s_);
        // The transaction file is the posting's own until it ends: its numbers are counted here.
        nextTrans_ = nextTransactionNumber(s_);
        nextTransAtStart_ = nextTrans_;
        journal_.description = "Payroll posting";
        fed_ = pay::loadFederalValues(s_);

        std::vector<std::uint32_t> batches = g_.TAGQUE;
        std::sort(batches.begin(), batches.end());
        batches.erase(std::unique(batches.begin(), batches.end()), batches.end());
        for (auto batch : batches)
            if (int rc = postBatch(batch & 0xFFFF))
                return rc;
        return writeJournal(s_, journal_);
    }

    int posted() const { return posted_; }
    long journalNumber() const { return journal_.number; }

private:
    int postBatch(unsigned batch)
    {
        Alias<PRBATCH> b(s_);
        b.BatchID = static_cast<std::uint16_t>(batch);
        if (get(b, PRB::KEYBATCHID) != err::None)
            throw Refusal{"Batch " + std::to_string(batch) + " is not on file; nothing was posted."};
        const std::string id = std::to_string(batch);

        std::vector<PRTIMHD> headers;
        Alias<PRTIMHD> h(s_);
        eachRow(h, PRTH::KEYBATCHTIMESHEETID, {id}, [&] {
            headers.push_back(h);
            return true;
        });
        if (headers.empty())
            throw Refusal{"Batch " + id + " holds nothing to post; it may have been posted already."};
        // A batch's voids of pay posted before it are taken back first: the pay it posts is figured on the
        // year without them (a voided check's wages count toward no base, Additional Medicare's threshold
        // among them). A void of pay this batch posts waits for it, in its place.
        std::stable_partition(headers.begin(), headers.end(), [&](const PRTIMHD& h) { return voidsEarlierPay(h); });

        // The lines of a run of entries are read together, a few queries for the run rather than two per
        // entry; a run is bounded, so a batch of any size keeps only a run's lines in memory.
        std::map<std::uint32_t, std::vector<PRTIMDET>> lines;
        for (std::size_t from = 0; from < headers.size(); from += entriesPerRun) {
            const std::size_t to = std::min(headers.size(), from + entriesPerRun);
            readLines(headers, from, to, lines);
            for (std::size_t i = from; i < to; ++i) {
                const PRTIMHD& header = headers[i];
                const std::string type = clipped(header.TYPE.view());
                // What reads an employee's posted rows finds them written: a void, or a second
                // timesheet of an employee posted in this run.
                const bool posting = type != "V" && type != "S";
                if (!posting || held_.employees.count(header.EmployeeID))
                    if (int rc = writeHeld())
                        return rc;
                int rc = err::None;
                if (type == "V")
                    rc = voidCheck(header);
                else if (type == "S")
                    rc = voidTimesheet(header);
                else
                    rc = postTimesheet(header, id, b.REPEATING != 0, lines[header.TimesheetID]);
                if (rc)
                    return rc;
            }
            if (int rc = writeHeld())
                return rc;
        }
        // The entries leave a batch that does not repeat (with their lines, notes and attachments, a run
        // at a time); a repeating one keeps them for its next period. Entries a void put back in this
        // batch meanwhile are not among those posted, and stay.
        if (!b.REPEATING)
            for (std::size_t from = 0; from < headers.size(); from += entriesPerRun) {
                Scan posted;
                posted.key = PRTH::KEYTIMESHEETID.index;
                posted.where.push_back(
                    ofRun(columnOf(&PRTIMHD::TimesheetID), headers, from, std::min(headers.size(), from + entriesPerRun)));
                if (int rc = detail::noted(s_, schemaOf<PRTIMHD>(),
                                           removeFoundWithOwned(*s_.database(), schemaOf<PRTIMHD>(), posted)))
                    return rc;
            }
        b.DATELASTPOSTING = s_.clock().today();
        // The posting clerk's in-use mark goes in the posting's own commit: a run killed once the posting
        // is kept leaves no posted batch marked by a clerk who is gone.
        if (equalNoCase(clipped(b.INUSE.view()), clipped(s_.USERID)))
            b.INUSE = "";
        return put(b);
    }

    static constexpr std::size_t entriesPerRun = 256;

    // Whether an entry voids a check or a timesheet posted before this posting.
    bool voidsEarlierPay(const PRTIMHD& h)
    {
        const std::string type = clipped(h.TYPE.view());
        Alias<PRTRANS> t(s_);
        static const std::vector<int> fields = columnsOf(&PRTRANS::TransID, &PRTRANS::Paid, &PRTRANS::Voided);
        t.fileBuffer().columns = fields;
        if (type == "S") {
            t.TransID = static_cast<Long>(h.VoidTransID);
            return get(t, PRTR::KEYTRANSID) == err::None && t.TransID < nextTransAtStart_;
        }
        if (type != "V" || clipped(h.CheckNo.view()).empty())
            return false;
        bool earlier = false;
        eachRow(t, PRTR::KEYEMPLOYEECHECK, {std::int64_t(h.EmployeeID), clipped(h.CheckNo.view())}, [&] {
            earlier = t.Voided == 0 && t.Paid != 0 && t.TransID < nextTransAtStart_;
            return !earlier;
        });
        return earlier;
    }

    // The state a line's unemployment is charged to: its own unemployment state, else the withholding state.
    static std::string unemploymentState(const PRTIMDET& line, const std::string& taxState)
    {
        std::string u = clipped(line.UnempState.view());
        return u.empty() ? taxState : u;
    }

    // A check with a line charged to another state's unemployment is taxed there, each state on its own
    // lines at its own rates and base; otherwise the withholding state's setup stands for it all.
    void chargeUnemployment(const PREMP& e, int year, const std::string& taxState, const std::vector<PRTIMDET>& lines,
                            const std::vector<std::size_t>& wageLine, pay::PayInput& in)
    {
        bool elsewhere = false;
        for (std::size_t i = 0; i < lines.size(); ++i)
            elsewhere = elsewhere || (wageLine[i] != std::string::npos && unemploymentState(lines[i], taxState) != taxState);
        if (!elsewhere)
            return;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (wageLine[i] == std::string::npos)
                continue;
            const std::string state = unemploymentState(lines[i], taxState);
            auto at = std::find_if(in.unemployment.begin(), in.unemployment.end(),
                                   [&](const pay::Unemployment& u) { return u.state == state; });
            if (at == in.unemployment.end()) {
                const pay::StateTax t = pay::loadStateTax(s_, state, e, &stateTables_);
                const YearWages ytd = yearWages(s_, e.EmployeeID, year, state);
                at = in.unemployment.insert(in.unemployment.end(),
                                            {state, t.suiEmployerRate, t.suiEmployerLimit, t.suiEmployeeRate,
                                             t.suiEmployeeLimit, ytd.sui, ytd.suiEmployee});
            }
            in.lines[wageLine[i]].unemployment = std::size_t(at - in.unemployment.begin());
        }
    }

    // The federal unemployment wages of the employee's checks paid (or, unpaid, ending) in the month of `day`.
    Decimal monthFutaWages(unsigned employee, Date day)
    {
        Alias<PRTRANS> t(s_);
        static const std::vector<int> fields = columnsOf(&PRTRANS::CheckDate, &PRTRANS::PeriodEndDate, &PRTRANS::FUTAWages);
        t.fileBuffer().columns = fields;
        Decimal wages;
        eachRow(t, PRTR::KEYEMPLOYEEID, {std::int64_t(employee)}, [&] {
            const Date paid = payDate(t);
            if (paid.year() == day.year() && paid.month() == day.month())
                wages += t.FUTAWages;
            return true;
        });
        return wages;
    }

    // The rows a run of entries posts are written table by table when the run ends rather than entry by
    // entry: a table's pages and its indexes' stay in the processor's cache while its rows go in. In each
    // table the rows keep the order they were posted in, and with it their row numbers.
    struct HeldRows {
        std::vector<PRTRANS> trans;
        PostedRows posted;
        std::vector<PRUNTRAN> units;
        std::set<unsigned> employees;
    };

    // An entry's transaction and its rows, once the posting has no more use for them, wait for the run's end.
    void hold(const PRTRANS& t, PostedRows&& rows)
    {
        held_.trans.push_back(t);
        held_.employees.insert(t.EmployeeID);
        const auto append = [](auto& to, auto& from) {
            to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        };
        append(held_.posted.lines, rows.lines);
        append(held_.posted.deductions, rows.deductions);
        append(held_.posted.fringes, rows.fringes);
    }

    int writeHeld()
    {
        int rc = addAll(held_.trans);
        rc = rc ? rc : addAll(held_.posted.lines);
        rc = rc ? rc : addAll(held_.posted.deductions);
        rc = rc ? rc : addAll(held_.posted.fringes);
        rc = rc ? rc : addAll(held_.units);
        held_.employees.clear();
        return rc;
    }

    template <class R>
    int addAll(std::vector<R>& rows)
    {
        Alias<R> a(s_);
        for (const R& r : rows) {
            a = r;
            if (int rc = add(a))
                return rc;
        }
        rows.clear();
        return err::None;
    }

    // The rows whose `column` holds the timesheet number of one of headers [from, to).
    static Condition ofRun(int column, const std::vector<PRTIMHD>& headers, std::size_t from, std::size_t to)
    {
        Condition in{column, Condition::In, {}, {}};
        for (std::size_t i = from; i < to; ++i)
            in.values.emplace_back(std::int64_t(headers[i].TimesheetID));
        return in;
    }

    // The lines of headers [from, to), by timesheet, in key order: one walk for them all.
    void readLines(const std::vector<PRTIMHD>& headers, std::size_t from, std::size_t to,
                   std::map<std::uint32_t, std::vector<PRTIMDET>>& lines)
    {
        lines.clear();
        Alias<PRTIMDET> l(s_);
        FileBuffer& b = l.fileBuffer();
        b.columns = lineFields();
        b.where.push_back(ofRun(columnOf(&PRTIMDET::TIMESHEETID), headers, from, to));
        set(l, PRTD::KEYTIMESHEETID);
        expectRows(b, 512);
        while (next(l) == err::None)
            lines[static_cast<std::uint32_t>(l.TIMESHEETID)].push_back(l);
    }

    // A repeating batch posts each period once: a transaction of this batch, employee and period end that
    // is not voided means it was.
    bool alreadyPosted(const PRTIMHD& h, const std::string& batch)
    {
        Alias<PRTRANS> t(s_);
        static const std::vector<int> fields = columnsOf(&PRTRANS::BatchID, &PRTRANS::PeriodEndDate, &PRTRANS::Voided);
        t.fileBuffer().columns = fields;
        bool found = false;
        eachRow(t, PRTR::KEYEMPLOYEEID, {std::int64_t(h.EmployeeID)}, [&] {
            found = clipped(t.BatchID.view()) == batch && t.PeriodEndDate == h.ENDDATE && t.Voided == 0;
            return !found;
        });
        return found;
    }

    int postTimesheet(const PRTIMHD& h, const std::string& batch, bool repeating, std::vector<PRTIMDET>& lines)
    {
        Alias<PREMP> e(s_);
        e.fileBuffer().columns = payFields();
        e.EmployeeID = h.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            throw Refusal{"Batch " + batch + " has a timesheet of employee " + std::to_string(h.EmployeeID) +
                          ", who is not on file; nothing was posted."};
        if (repeating && alreadyPosted(h, batch))
            throw Refusal{"Batch " + batch + " was already posted for the period ending " +
                          std::to_string(h.ENDDATE.month()) + "/" + std::to_string(h.ENDDATE.day()) + "/" +
                          std::to_string(h.ENDDATE.year()) + "; nothing was posted."};

        const bool handCheck = clipped(h.TYPE.view()) == "H";
        // The wage bases are the year's the check is paid in: a handwritten check's own date; a timesheet's
        // check is dated at its run, so the posting day's year stands for it, whichever side of the year its
        // period ends on. The check carries that year in its year-end mark, and the check run dates it in that
        // year only: a check figured for one year never pays in another.
        const Date paidOn = handCheck && h.CHECKDATE.dayNumber() ? h.CHECKDATE : journal_.date;
        const int year = paidOn.year();
        if (!handCheck)
            convertOvertime(e, lines);

        std::string state = clipped(e.TaxState.view());
        for (auto& line : lines)
            if (state.empty())
                state = clipped(line.State.view());

        pay::PayInput in;
        in.periods = e.PayPeriods.value().toInt() > 0 ? int(e.PayPeriods.value().toInt()) : 52;
        in.w4 = pay::loadW4(s_, e, &filingStatuses_);
        in.ficaExempt = e.FICA == 0;
        in.state = pay::loadStateTax(s_, state, e, &stateTables_);
        const auto ytd = yearWages(s_, e.EmployeeID, year, state);
        in.ytd = {ytd.gross, ytd.ss, ytd.mc, ytd.futa, ytd.sui, ytd.suiEmployee, ytd.sdi};
        // A railroad payroll's unemployment limit is the month's: the wages of the month it is paid in count.
        if (fed_.railroad)
            in.ytd.futaWages = monthFutaWages(e.EmployeeID, paidOn);

        // The standard deductions come out of a pay with at least one line not kept out of them.
        bool standardDeductions = false;
        std::vector<std::size_t> wageLine;   // the pay line of each timesheet line; npos for a deduction line
        for (auto& line : lines) {
            if (line.RecordType != 5 && !line.NOSTANDARDDEDUCTIONS)
                standardDeductions = !handCheck;
            if (line.RecordType == 5) {
                in.deductions.push_back(oneTimeDeduction(line));
                wageLine.push_back(std::string::npos);
                continue;
            }
            wageLine.push_back(in.lines.size());
            in.lines.push_back(payLine(h, e, line));
        }
        if (standardDeductions)
            addStandardDeductions(e, year, ytd.unpaid, in);
        chargeUnemployment(e, year, state, lines, wageLine, in);
        // A handwritten check's deductions and accruals are those written on it.
        std::vector<Written> written;
        if (handCheck) {
            for (auto& d : in.deductions)
                written.push_back({d.rate, false});
            Alias<PRHCKDET> hd(s_);
            eachRow(hd, PRHCD::KEYTIMESHEETID, {std::int64_t(h.TimesheetID)}, [&] {
                pay::Deduction d = flatOnce(hd.DEDNUMBER, hd.AMOUNT);
                d.notToExceed = Decimal();
                d.limitOnGross = false;
                in.deductions.push_back(d);
                written.push_back({hd.AMOUNT, d.accrual});
                return true;
            });
        }
        for (const auto& pl : in.lines)
            for (const auto* id : {&pl.locality, &pl.locality2})
                if (!id->empty() && std::none_of(in.localities.begin(), in.localities.end(),
                                                 [&](const pay::LocalTax& l) { return l.id == *id; }))
                    in.localities.push_back(pay::loadLocalTax(s_, *id, e));

        pay::PayResult r = pay::grossToNet(fed_, in);
        if (handCheck)
            asWritten(h, lines, wageLine, written, r);
        // A check never pays less than nothing: the clerk puts the pay right before it is posted.
        if (r.net.sign() < 0)
            throw Refusal{"Batch " + batch + ": the pay of employee " + std::to_string(e.EmployeeID) + " (" +
                          clipped(e.FullName.view()) + ") for the period ending " + shownDate(h.ENDDATE) +
                          " nets " + money(r.net) + "; nothing was posted."};

        PRTRANS t{};
        timeOff(e, lines, wageLine, r, h.ENDDATE, t);
        t.TransID = static_cast<Long>(nextTrans_++);
        t.EmployeeID = e.EmployeeID;
        t.BatchID = batch;
        t.PeriodEndDate = h.ENDDATE;
        t.PayMonth = payMonthMark(h.ENDDATE, year);
        t.FPPosted = journal_.period;
        t.FPPostedLabel = periodLabel_;
        t.PostedJournalNo = static_cast<Long>(journal_.number);
        t.GrossPay = r.gross;
        t.RegHours = r.regHours;
        t.OvtHours = r.ovtHours;
        t.PremiumHours = r.premHours;
        t.RegEarnings = r.regEarnings;
        t.OvtEarnings = r.ovtEarnings;
        t.PremiumEarnings = r.premEarnings;
        t.TXFringes = r.taxableFringes;
        t.NetPay = r.net;
        t.NonTaxPay = r.nonTaxable;
        t.Federal = r.federal;
        t.SSWithheld = r.ssWithheld;
        t.SSAccrued = r.ssAccrued;
        t.T2WITHHELD = r.tier2Withheld;
        t.T2ACCRUED = r.tier2Accrued;
        t.MCWithheld = r.mcWithheld;
        t.MCAccrued = r.mcAccrued;
        t.FedUnemp = r.futa;
        t.State = r.state;
        t.Local = r.local;
        // The lines carry each locality's wages and, on the first line worked there, its tax.
        const auto localOf = [&](const std::string& id) -> const pay::LocalTaken* {
            for (auto& l : r.locals)
                if (l.id == id)
                    return &l;
            return nullptr;
        };
        if (!in.lines.empty()) {
            if (auto* l = localOf(in.lines.front().locality))
                t.LocWages = l->wages;
            if (auto* l = localOf(in.lines.front().locality2))
                t.Loc2Wages = l->wages;
        }
        t.WCWithheld = r.wcWithheld;
        t.WCAccrued = r.wcAccrued;
        t.LiabWithheld = r.lbWithheld;
        t.LiabAccrued = r.lbAccrued;
        t.StateUnempAccr = r.suiEmployer;
        t.StateUnempWith = r.suiEmployee;
        t.FREmpleTotal = r.employeeFringes;
        t.FREmplrTotal = r.employerFringes;
        t.SDIWithheld = r.sdi;
        t.SSWages = r.ssWages;
        t.MCWages = r.mcWages;
        t.FedWages = r.fedWages;
        t.FUTAWages = r.futaWages;
        t.StateWages = r.stateWages;
        t.SUTAWages = r.suiWages;
        t.SDIWages = r.sdiWages;
        t.REPORTEDTIPS = r.tips;
        if (handCheck) {
            t.Paid = 1;
            t.CheckNo = clipped(h.CheckNo.view());
            t.CheckDate = h.CHECKDATE;
            t.FPPaid = journal_.period;
            t.FPPaidLabel = periodLabel_;
            t.PaidJournalNo = static_cast<Long>(journal_.number);
            t.CheckingAccount = bank_;
        }
        PostedRows rows;
        rows.lines.reserve(lines.size());
        std::set<std::string> charged;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool wage = wageLine[i] != std::string::npos;
            pay::LineTaxPlaces places;
            if (wage) {
                const auto& pl = in.lines[wageLine[i]];
                places.locality = pl.locality;
                places.locality2 = pl.locality2;
                if (auto* l = localOf(pl.locality); l && charged.insert(pl.locality).second)
                    places.localTax = l->tax;
                if (auto* l = localOf(pl.locality2); l && charged.insert(pl.locality2).second)
                    places.local2Tax = l->tax;
            }
            const bool taxable = wage && in.lines[wageLine[i]].kind != pay::LineKind::NonTaxableOther;
            rows.lines.push_back(postedLine(t, lines[i], wage ? &r.lines[wageLine[i]] : nullptr, taxable, state, places));
        }
        partAmongLines(rows.lines, wageLine, in, r, state);
        for (auto& d : r.deductions) {
            PRTDED row{};
            row.TransID = t.TransID;
            row.DedNumber = static_cast<std::uint16_t>(d.number);
            row.AMOUNT = d.amount;
            row.MatchAmount = d.match;
            if (d.amount.isZero() && d.match.isZero())
                continue;
            rows.deductions.push_back(row);
        }
        for (auto& f : r.fringes) {
            PRTFRNG row{};
            row.TransID = t.TransID;
            row.FringeID = static_cast<Short>(f.number);
            row.AMOUNT = f.amount;
            row.PaidBy = f.paidToEmployee ? "Employee" : "Employer";
            row.Taxable = f.taxable;
            rows.fringes.push_back(row);
        }
        unionTransactions(t, lines, wageLine, in, r);

        if (int rc = moveEmployeeBalances(s_, t, rows, setup_, 1))
            return rc;
        if (int rc = moveJobCost(s_, rows, 1))
            return rc;
        if (t.Paid == 1)     // a handwritten check: paid as it is posted
            if (int rc = moveYearFigures(s_, t, rows, 1, &setup_))
                return rc;
        bookTransaction(sys_, t, rows, clipped(e.DefaultAccount.view()), setup_, journal_, 1);
        if (handCheck)
            bookPayment(sys_, t, bank_, journal_, 1);
        hold(t, std::move(rows));
        // Time off moved the employee's row on: read it again before marking it.
        if (movesTimeOff(t))
            if (int rc = get(e, PRE::KEYEMPLOYEEID))
                return rc;
        e.LastFPPosted = journal_.period;
        if (handCheck)
            e.FPLastPaycheckPosted = journal_.period;
        ++posted_;
        if (int rc = put(e))
            return rc;
        if (g_.progress)
            g_.progress(posted_, false);
        return err::None;
    }

    // A deduction or employer accrual as a handwritten check carries it.
    struct Written {
        Decimal amount;
        bool accrual = false;
    };

    // A handwritten check posts what was written and paid: its distribution as its gross, the withholdings,
    // deductions and employee-paid amounts on it, and its net pay, which they must add up to.
    void asWritten(const PRTIMHD& h, const std::vector<PRTIMDET>& lines, const std::vector<std::size_t>& wageLine,
                   const std::vector<Written>& written, pay::PayResult& r)
    {
        r.federal = h.FEDERAL;
        r.ssWithheld = h.SOCSEC;
        r.tier2Withheld = h.TIER2;
        r.mcWithheld = h.MEDICARE;
        r.state = h.STATE;
        r.sdi = h.SDI;
        // The local tax written on the check stands for its first locality.
        r.local = h.LOCAL;
        for (std::size_t i = 0; i < r.locals.size(); ++i)
            r.locals[i].tax = i == 0 ? r.local : Decimal();
        r.suiEmployee = r.wcWithheld = r.lbWithheld = Decimal();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (wageLine[i] == std::string::npos)
                continue;
            auto& lr = r.lines[wageLine[i]];
            lr.wcEmployee = lines[i].WCWITHHELD;
            lr.lbEmployee = lines[i].LBWITHHELD;
            lr.suiEmployee = lines[i].SUTAWITHHELD;
            // The state tax written stands for the whole check.
            lr.specialState = Decimal();
            r.wcWithheld += lr.wcEmployee;
            r.lbWithheld += lr.lbEmployee;
            r.suiEmployee += lr.suiEmployee;
        }
        // Nothing but the distribution was paid to the employee: a fringe is only owed to its fund.
        std::erase_if(r.fringes, [](const pay::FringeTaken& f) { return f.paidToEmployee; });
        r.employeeFringes = Decimal();
        r.deducted = Decimal();
        for (std::size_t i = 0; i < r.deductions.size() && i < written.size(); ++i) {
            auto& d = r.deductions[i];
            d.amount = written[i].accrual ? Decimal() : written[i].amount;
            d.match = written[i].accrual ? written[i].amount : Decimal();
            r.deducted += d.amount;
        }
        const Decimal net = r.gross - (r.federal + r.ssWithheld + r.mcWithheld + r.tier2Withheld + r.state + r.sdi +
                                       r.local + r.suiEmployee + r.wcWithheld + r.lbWithheld + r.deducted);
        if (net != h.NETPAY.value())
            throw Refusal{"Handcheck " + clipped(h.CheckNo.view()) + " of employee " + std::to_string(h.EmployeeID) +
                          " was written for " + money(h.NETPAY.value()) + ", but its distribution less its " +
                          "withholdings and deductions is " + money(net) + "; nothing was posted."};
        r.net = net;
    }

    static std::string money(const Decimal& d) { return clip(left(format(d, "@n-15.2"))); }

    static std::string shownDate(Date d)
    {
        return std::to_string(d.month()) + "/" + std::to_string(d.day()) + "/" + std::to_string(d.year());
    }

    // Regular hours above the company's weekly limit become overtime, as the proof listing announces: the
    // limit holds for the employee's timesheets of the whole posting, and the latest hours convert first.
    void convertOvertime(const PREMP& e, std::vector<PRTIMDET>& lines)
    {
        const auto limit = periodHourLimit(int(sys_.REGULARHOURLIMIT.value().toInt()),
                                                int(e.PayPeriods.value().toInt()));
        if (!limit)
            return;
        std::vector<std::size_t> hours;
        Decimal sheet;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].RecordType == 1) {
                hours.push_back(i);
                sheet += lines[i].REGHOURS.value();
            }
        Decimal& regular = regularPosted_[e.EmployeeID];
        Decimal excess = (regular + sheet - *limit).round(2);
        regular += sheet;
        if (excess.sign() <= 0)
            return;
        regular -= excess;
        std::sort(hours.begin(), hours.end(), [&](std::size_t a, std::size_t b) {
            return lines[a].Date_ != lines[b].Date_ ? lines[a].Date_ < lines[b].Date_ : a < b;
        });
        for (auto i = hours.rbegin(); i != hours.rend() && excess.sign() > 0; ++i) {
            PRTIMDET& l = lines[*i];
            const Decimal moved = std::min(l.REGHOURS.value(), excess);
            if (moved.sign() <= 0)
                continue;
            l.REGHOURS = l.REGHOURS.value() - moved;
            l.OVTHOURS = l.OVTHOURS.value() + moved;
            // A line that had no overtime of its own pays it at time and a half.
            if (l.OVTRATE == 0)
                l.OVTRATE = l.REGRATE * 1.5;
            excess -= moved;
        }
    }

    // Time off taken (lines charged to a class's accounts or cost code) and accrued by this pay.
    void timeOff(const PREMP& e, const std::vector<PRTIMDET>& lines, const std::vector<std::size_t>& wageLine,
                 const pay::PayResult& r, Date payDate, PRTRANS& t)
    {
        const SYSTEMS& sys = sys_;
        struct Class {
            std::string account, account2, costCode;
            Dec<7, 2>* hours;
            Dec<15, 2>* pay;
            Dec<15, 2>* accrued;
            Byte PRTIMDET::*kept;     // the line flag that keeps a line's pay out of this class's accrual
            std::string interval;
            double frequency;
            Date next;
            double rate;
            bool calcOnTimeOff;
            double earned;
            Decimal limit;
            Decimal taken;
        };
        Class classes[] = {
            {clipped(sys.VacationPay.view()), clipped(sys.VacationPay2.view()), clipped(sys.VacationPayCostCode.view()),
             &t.VacationHours, &t.VacationPay, &t.VacationAccrued, &PRTIMDET::NOVACATION, clipped(e.VacInterval.view()),
             e.VacFrequency.value().toDouble(), e.VACDATE, e.VacRate,
             e.VacCalcOnVacHours != 0, e.VacEarned, e.VACLIMIT, {}},
            {clipped(sys.SickPay.view()), clipped(sys.SickPay2.view()), clipped(sys.SickPayCostCode.view()),
             &t.SickHours, &t.SickPay, &t.SickAccrued, &PRTIMDET::NOSICKPAY, clipped(e.SickInterval.view()),
             e.SickFrequency.value().toDouble(), e.SICKDATE, e.SickRate,
             e.SickCalcOnSickHours != 0, e.SickEarned, e.SICKLIMIT, {}},
            {clipped(sys.PensionPay.view()), clipped(sys.PensionPay2.view()), clipped(sys.PensionPayCostCode.view()),
             &t.PensionHours, &t.PensionPay, &t.PensionAccrued, &PRTIMDET::NOPENSION, clipped(e.PenInterval.view()),
             e.PenFrequency.value().toDouble(), e.PENDATE, e.PenRate,
             e.PenCalcOnPenHours != 0, e.PenEarned, e.PENLIMIT, {}},
        };
        Decimal timeOffHours, timeOffRegular;
        std::vector<bool> timeOffLine(lines.size(), false);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (wageLine[i] == std::string::npos)
                continue;
            const auto& l = lines[i];
            const std::string kind = clipped(l.DETAILTYPE.view()), account = clipped(l.GLAccount.view()),
                              cost = clipped(l.CostCode.view());
            for (auto& c : classes) {
                const bool charged = kind == "G/L Account" ? !account.empty() && (account == c.account || account == c.account2)
                                                           : kind == "Job" && !cost.empty() && cost == c.costCode;
                if (!charged)
                    continue;
                const Decimal hours = l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value();
                *c.hours += hours;
                *c.pay += r.lines[wageLine[i]].gross;
                timeOffHours += hours;
                timeOffRegular += l.REGHOURS.value();
                timeOffLine[i] = true;
                break;
            }
        }
        const Decimal worked = r.regHours + r.ovtHours + r.premHours;
        for (auto& c : classes) {
            if (c.rate <= 0)
                continue;
            // Lines kept out of this class's accrual, beyond the time off already left out.
            Decimal keptHours, keptRegular;
            bool anyPay = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (wageLine[i] == std::string::npos)
                    continue;
                if (!(lines[i].*c.kept)) {
                    anyPay = true;
                    continue;
                }
                if (timeOffLine[i] && !c.calcOnTimeOff)
                    continue;
                keptHours += lines[i].REGHOURS.value() + lines[i].OVTHOURS.value() + lines[i].PREMIUMHOURS.value();
                keptRegular += lines[i].REGHOURS.value();
            }
            Decimal basis;
            if (c.interval == "Hour")
                basis = (c.calcOnTimeOff ? worked : worked - timeOffHours) - keptHours;
            else if (c.interval == "Reg. Hour")
                basis = (c.calcOnTimeOff ? r.regHours : r.regHours - timeOffRegular) - keptRegular;
            else if (c.interval == "Pay Period")
                basis = Decimal(anyPay ? 1 : 0);
            else    // by the calendar: the accruals falling due by the period's end
                basis = Decimal(calendarAccruals(c.interval, c.frequency, c.next, payDate));
            Decimal accrued = pay::cents(basis * pay::rate(c.rate));
            if (c.limit.sign() > 0) {
                const Decimal room = c.limit - Decimal::fromDouble(c.earned, 4);
                accrued = std::max(Decimal(), std::min(accrued, room)).round(2);
            }
            *c.accrued = accrued;
        }
    }

    pay::PayLine payLine(const PRTIMHD& h, const PREMP& e, const PRTIMDET& line)
    {
        pay::PayLine p;
        switch (line.RecordType) {
        case 3: p.kind = pay::LineKind::TaxableOther; break;
        case 4: p.kind = pay::LineKind::NonTaxableOther; break;
        case 6: p.kind = pay::LineKind::Salary; break;
        default: p.kind = pay::LineKind::Hours; break;
        }
        if (line.NONTAXABLE && (p.kind != pay::LineKind::Hours || line.RecordType == 2))
            p.kind = pay::LineKind::NonTaxableOther;
        p.regHours = line.REGHOURS;
        p.ovtHours = line.OVTHOURS;
        p.premHours = line.PREMIUMHOURS;
        // Hours worked by the one rule the reports count them by: other pay's units (a pay package's miles
        // or days) are not hours.
        {
            PRDETAIL probe{};
            probe.RecordType = line.RecordType;
            probe.RegHours = Decimal(1);
            p.worked = !hoursWorked(probe).total().isZero();
        }
        p.regRate = pay::rate(line.REGRATE);
        p.ovtRate = pay::rate(line.OVTRATE);
        p.premRate = pay::rate(line.PREMIUMRATE);
        // Piecework and other pay carry their amount; an hours line carries one only as piecework.
        if (p.kind != pay::LineKind::Hours || h.Piecework)
            p.amount = line.AMOUNT;
        // A handwritten check's distribution line paid its amount: what its hours do not earn is the rest.
        else if (line.RecordType == 2)
            p.amount = pay::cents(line.AMOUNT.value()) - pay::cents(p.regHours * p.regRate) -
                       pay::cents(p.ovtHours * p.ovtRate) - pay::cents(p.premHours * p.premRate);
        p.tips = line.TIPS;
        if (line.SPECIALTYPE == 'C' || line.SPECIALTYPE == 'S') {
            p.special = static_cast<char>(line.SPECIALTYPE);
            p.projectedAnnual = line.PROJECTEDANNUAL;
            p.federalAmount = line.FEDWITHHOLDINGAMOUNT;
            p.stateAmount = line.STATEWITHHOLDINGAMOUNT;
        }
        p.noDeductions = line.NOSTANDARDDEDUCTIONS != 0;
        // A line worked nowhere in particular is worked in the employee's own localities.
        p.locality = clipped(line.Locality.view());
        p.locality2 = clipped(line.Locality2.view());
        if (p.locality.empty() && p.locality2.empty()) {
            p.locality = clipped(e.DefaultLocality1.view());
            p.locality2 = clipped(e.DefaultLocality2.view());
        }
        if (!e.WCExempt) {
            p.wcEmployerRate = pay::rate(line.WCEMPLRRATE);
            p.wcEmployeeRate = pay::rate(line.WCEMPLERATE);
        }
        p.lbEmployerRate = pay::rate(line.LBEMPLRRATE);
        p.lbEmployeeRate = pay::rate(line.LBEMPLERATE);
        if (line.FRTable && !line.NOFRINGES) {
            Alias<PRUNDET> f(s_);
            eachRow(f, PRUD::KEYTABLEID, {std::int64_t(line.FRTable)}, [&] {
                const std::string type = clipped(f.TYPE.view());
                if (type.size() == 1 && std::string_view("WHFPR").find(type[0]) != std::string_view::npos) {
                    p.fringes.push_back({.number = f.FRINGEID, .type = type[0], .regRate = pay::rate(f.RATE),
                                         .ovtRate = pay::rate(f.OVERTIMERATE), .premRate = pay::rate(f.PREMIUMRATE),
                                         .paidToEmployee = f.PAIDTOEMPLOYEE != 0, .taxable = f.TAXABLE != 0});
                    unionFringes_[{line.FRTable, f.FRINGEID}] = {pay::rate(f.RATE), pay::rate(f.OVERTIMERATE),
                                                                 pay::rate(f.PREMIUMRATE), clipped(f.PAIDBY.view())};
                }
                return true;
            });
        }
        return p;
    }

    // The deduction's own setup: its kind, limit rule, exemptions and match.
    void fromSetup(pay::Deduction& d, unsigned number, bool ignoreExemptions)
    {
        const PRDED* found = setup_.deduction(number);
        if (!found)
            return;
        const PRDED& setup = *found;
        // A text that names no method is taken as a flat amount.
        switch (deductionMethod(setup)) {
        case DeductionMethod::PercentOfGross: d.kind = pay::Deduction::Kind::PercentOfGross; break;
        case DeductionMethod::PercentOfNet: d.kind = pay::Deduction::Kind::PercentOfNet; break;
        case DeductionMethod::AmountPerHour: d.kind = pay::Deduction::Kind::PerHour; break;
        default: d.kind = pay::Deduction::Kind::Flat; break;
        }
        d.limitOnGross = clipped(setup.LIMITBASE.view()).starts_with("Gross");
        d.remainingBalance = setup.REDUCELIMIT != 0;
        if (!ignoreExemptions) {
            // A section 125 plan is exempt from the employee's wage taxes whatever its flags say; from FUTA
            // only when marked so, as the year's exempt wages and the 940 count it.
            const bool all = setup.SECTION125 != 0;
            d.exemptFederal = all || setup.EXEMPTFEDTAX;
            d.exemptSS = all || setup.EXEMPTSS;
            d.exemptMC = all || setup.EXEMPTMC;
            d.exemptFUTA = exemptFromFuta(setup);
            d.exemptState = all || setup.EXEMPTSTATETAX;
            d.exemptSUI = all || setup.EXEMPTSTATEUNEMP;
            d.exemptSDI = all || setup.EXEMPTDISABILITY;
        }
        d.accrual = setup.ACCRUAL != 0;
        d.match = setup.EMPLOYERMATCH != 0;
        d.matchPercent = setup.MATCHPERCENT;
        if (setup.MATCHLIMITTYPE == 0)
            d.matchLimitPercent = pay::rate(setup.MATCHLIMIT);
        // A balance is the employee's own: 0 there is a loan repaid, not the deduction's default.
        if (d.limit.isZero() && !d.remainingBalance)
            d.limit = setup.LIMIT;
    }

    // A deduction of the set-up taken as one flat amount, once: no limit, balance or match.
    pay::Deduction flatOnce(std::uint16_t number, const Decimal& amount)
    {
        pay::Deduction d;
        d.number = number;
        fromSetup(d, number, false);
        d.kind = pay::Deduction::Kind::Flat;
        d.rate = amount;
        d.limit = Decimal();
        d.remainingBalance = d.match = false;
        return d;
    }

    pay::Deduction oneTimeDeduction(const PRTIMDET& line)
    {
        // A deduction typed on the timesheet is that amount, once.
        pay::Deduction d = flatOnce(line.DEDNUMBER, line.AMOUNT);
        d.accrual = false;
        return d;
    }

    void addStandardDeductions(const PREMP& e, int year, const std::vector<long>& unpaid, pay::PayInput& in)
    {
        Alias<PREMPD> ed(s_);
        static const std::vector<int> fields = columnsOf(&PREMPD::DedNumber, &PREMPD::RATE, &PREMPD::LIMIT,
                                                         &PREMPD::NOTTOEXCEED, &PREMPD::IGNOREEXEMPTFLAGS);
        ed.fileBuffer().columns = fields;
        eachRow(ed, PRED::KEYEMPLOYEEPRIORITY, {std::int64_t(e.EmployeeID)}, [&] {
            pay::Deduction d;
            d.number = ed.DedNumber;
            d.rate = pay::rate(ed.RATE);
            d.limit = ed.LIMIT;
            d.notToExceed = ed.NOTTOEXCEED;
            fromSetup(d, ed.DedNumber, ed.IGNOREEXEMPTFLAGS != 0);
            d.yearToDate = deductionYear(s_, e.EmployeeID, ed.DedNumber, year, unpaid);
            in.deductions.push_back(d);
            return true;
        });
    }

    // The posted line of a timesheet line.
    // `taxable`: the line's pay is among the wages the check is taxed on.
    // The check's union transactions: one per fringe of each union table its lines were charged to, with
    // the part of the fringe those lines earned, the hours of the table's lines (the same on each of the
    // table's fringes, so a report counts a check's hours on a table once) and the fringe's rates; the
    // certified craft when all those lines share one. A fringe the check does not keep (a handwritten
    // check owes only its fund) makes none.
    void unionTransactions(const PRTRANS& t, const std::vector<PRTIMDET>& lines, const std::vector<std::size_t>& wageLine,
                           const pay::PayInput& in, const pay::PayResult& r)
    {
        struct Hours {
            Decimal reg, ovt, prem;
        };
        std::map<std::uint16_t, Hours> tableHours;
        std::map<std::pair<std::uint16_t, int>, Decimal> parts;     // in table and fringe order
        std::map<std::pair<std::uint16_t, int>, std::set<std::string>> crafts;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t k = wageLine[i];
            if (k == std::string::npos || lines[i].FRTable == 0 || r.lines[k].fringeParts.empty())
                continue;
            Hours& h = tableHours[lines[i].FRTable];
            if (in.lines[k].worked) {
                h.reg += in.lines[k].regHours;
                h.ovt += in.lines[k].ovtHours;
                h.prem += in.lines[k].premHours;
            }
            for (const auto& [number, amount] : r.lines[k].fringeParts) {
                parts[{lines[i].FRTable, number}] += amount;
                crafts[{lines[i].FRTable, number}].insert(clipped(lines[i].CertID.view()));
            }
        }
        for (const auto& [at, amount] : parts) {
            const auto& [table, number] = at;
            const auto taken = std::find_if(r.fringes.begin(), r.fringes.end(),
                                            [number = number](const pay::FringeTaken& f) { return f.number == number; });
            if (taken == r.fringes.end() || amount.isZero())
                continue;
            const UnionFringe& setup = unionFringes_[at];
            const Hours& h = tableHours[table];
            const auto& lineCrafts = crafts[at];
            PRUNTRAN u{};
            u.TRANSID = static_cast<ULong>(t.TransID);
            u.EMPLOYEEID = t.EmployeeID;
            u.UnionID = table;
            u.CertifiedCraft = lineCrafts.size() == 1 ? *lineCrafts.begin() : std::string();
            u.FringeID = std::to_string(number);
            u.POSTINGDATE = t.PeriodEndDate;
            u.REGULARHOURS = h.reg;
            u.OVERTIMEHOURS = h.ovt;
            u.PREMIUMHOURS = h.prem;
            u.REGULARRATE = setup.regRate.toDouble();
            u.OVERTIMERATE = setup.ovtRate.toDouble();
            u.PREMIUMRATE = setup.premRate.toDouble();
            u.AMOUNT = amount;
            u.PAIDBY = setup.paidBy == "Employee" ? "Employee" : "Employer";
            u.Taxable = taken->taxable;
            u.CASHFRINGE = taken->paidToEmployee && setup.paidBy != "Employee";
            u.CASHFRINGEID = static_cast<Byte>(number);
            u.FringeNumber = static_cast<Byte>(number);
            held_.units.push_back(u);
        }
    }

    PRDETAIL postedLine(const PRTRANS& t, const PRTIMDET& line, const pay::LineResult* lr, bool taxable,
                        const std::string& state, const pay::LineTaxPlaces& places)
    {
        PRDETAIL d{};
        d.TransID = t.TransID;
        d.EmployeeID = t.EmployeeID;
        d.RecordType = line.RecordType;
        d.Date_ = line.Date_;
        d.PeriodEndDate = t.PeriodEndDate;
        d.DetailType = line.DETAILTYPE.view();
        d.GLAccount = line.GLAccount.view();
        d.JobID = line.JobID.view();
        d.CostCode = line.CostCode.view();
        d.ChangeOrder = line.ChangeOrder.view();
        d.EquipmentID = line.EquipmentID.view();
        d.CostCategory = line.CostCategory.view();
        d.RegHours = line.REGHOURS;
        d.RegRate = line.REGRATE;
        d.OvtHours = line.OVTHOURS;
        d.OvtRate = line.OVTRATE;
        d.PremiumHours = line.PREMIUMHOURS;
        d.PremiumRate = line.PREMIUMRATE;
        d.Paid = t.Paid;
        d.CertID = line.CertID.view();
        d.WCID = line.WCID.view();
        d.LiabID = line.LiabID.view();
        d.WCState = line.WCState.view();
        d.WCEmplrRate = line.WCEMPLRRATE;
        d.WCEmpleRate = line.WCEMPLERATE;
        d.LBState = line.LBState.view();
        d.LBEmplrRate = line.LBEMPLRRATE;
        d.LBEmpleRate = line.LBEMPLERATE;
        d.State = line.State.view().empty() ? std::string_view(state) : line.State.view();
        d.Locality = places.locality.empty() ? line.Locality.view() : std::string_view(places.locality);
        d.Locality2 = places.locality2.empty() ? line.Locality2.view() : std::string_view(places.locality2);
        d.LocWith = places.localTax;
        d.Loc2With = places.local2Tax;
        d.UnempState = lr ? unemploymentState(line, state) : clipped(line.UnempState.view());
        d.FRTable = line.FRTable;
        d.Description = line.Description.view();
        d.EquipmentUsed = line.EquipmentUsed.view();
        d.EquipmentUnits = line.EQUIPMENTUNITS.value();
        d.EquipmentRate = line.EQUIPMENTRATE;
        d.EquipmentCharge = line.EQUIPMENTCHARGE;
        d.EquipmentDetailType = line.EQUIPMENTDETAILTYPE.view();
        d.EquipmentAccount = line.EquipmentAccount.view();
        d.EquipmentJob = line.EquipmentJob.view();
        d.EquipmentCostCode = line.EquipmentCostCode.view();
        d.EquipmentLocation = line.EquipmentLocation.view();
        if (!lr) {
            d.Deduction = line.AMOUNT;
            d.Amount = line.AMOUNT;
            return d;
        }
        d.RegEarnings = lr->regEarnings;
        d.OvtEarnings = lr->ovtEarnings;
        d.PremiumEarnings = lr->premEarnings;
        d.Amount = lr->amount;
        d.FRTotal = lr->fringes;
        d.TaxableFRTotal = lr->taxableFringes;
        d.WCEmplr = lr->wcEmployer;
        d.WCEmple = lr->wcEmployee;
        d.LBEmplr = lr->lbEmployer;
        d.LBEmple = lr->lbEmployee;
        d.SDIEmplr = lr->sdiEmployer;
        d.StateUnempWith = lr->suiEmployee;
        const Decimal gross = taxable ? lr->gross : Decimal();
        d.WCGross = lr->gross;
        d.LBGross = lr->gross;
        d.SDIGross = gross;
        d.LocWages = places.locality.empty() ? Decimal() : gross;
        d.Loc2Wages = places.locality2.empty() ? Decimal() : gross;
        return d;
    }

    // The check's figures that rest on its pay as a whole, parted among its lines by what each is figured
    // on, so that the lines add up to the check to the cent: the taxable wages by the line's taxable pay,
    // the employer's taxes by the line's wages of each, the state's withholding and disability by its
    // state and disability wages, each deduction's match by the line's part of the deduction's base.
    static void partAmongLines(std::vector<PRDETAIL>& lines, const std::vector<std::size_t>& wageLine,
                               const pay::PayInput& in, const pay::PayResult& r, const std::string& taxState)
    {
        constexpr std::size_t none = std::string::npos;
        const std::size_t n = lines.size();
        using Figure = Dec<15, 2> PRDETAIL::*;
        const auto taxed = [&](std::size_t i) {
            return wageLine[i] != none && in.lines[wageLine[i]].kind != pay::LineKind::NonTaxableOther;
        };
        // What rests on nothing a line earned (tips alone, a fringe) goes with the first taxed line, else
        // the first wage line.
        std::size_t first = none;
        for (std::size_t i = 0; i < n && (first == none || !taxed(first)); ++i)
            if (wageLine[i] != none && (first == none || taxed(i)))
                first = i;
        const auto part = [&](Figure figure, const Decimal& amount, auto&& weight) {
            if (!pay::partOut(amount, n, weight, [&](std::size_t i, const Decimal& d) { lines[i].*figure += d; }) &&
                first != none)
                lines[first].*figure += amount;
        };
        const auto taxablePay = [&](std::size_t i) { return taxed(i) ? r.lines[wageLine[i]].gross : Decimal(); };
        part(&PRDETAIL::SSWages, r.ssWages, taxablePay);
        part(&PRDETAIL::MCWages, r.mcWages, taxablePay);
        part(&PRDETAIL::FedWages, r.fedWages, taxablePay);
        part(&PRDETAIL::FUTAWages, r.futaWages, taxablePay);
        part(&PRDETAIL::StateWages, r.stateWages, taxablePay);
        if (in.unemployment.empty())
            part(&PRDETAIL::SUTAWages, r.suiWages, taxablePay);
        else   // charged to several states: each line carries its own state's
            for (std::size_t i = 0; i < n; ++i)
                if (wageLine[i] != none)
                    lines[i].SUTAWages = r.lines[wageLine[i]].suiWages;

        const auto by = [&](Figure wages) { return [&lines, wages](std::size_t i) { return (lines[i].*wages).value(); }; };
        part(&PRDETAIL::SSAccrual, r.ssAccrued, by(&PRDETAIL::SSWages));
        part(&PRDETAIL::MCAccrual, r.mcAccrued, by(&PRDETAIL::MCWages));
        part(&PRDETAIL::FedUnempAccr, r.futa, by(&PRDETAIL::FUTAWages));
        if (in.unemployment.empty())
            part(&PRDETAIL::StateUnempAccr, r.suiEmployer, by(&PRDETAIL::SUTAWages));
        else
            for (std::size_t i = 0; i < n; ++i)
                if (wageLine[i] != none)
                    lines[i].StateUnempAccr = r.lines[wageLine[i]].suiEmployer;
        part(&PRDETAIL::SDIWithheld, r.sdi, by(&PRDETAIL::SDIGross));

        // A line of special withholding carries its own state tax; the rest is the other lines'.
        Decimal special;
        for (std::size_t i = 0; i < n; ++i) {
            lines[i].StateUnempWages = lines[i].SUTAWages.value();
            if (const std::size_t k = wageLine[i]; k != none) {
                lines[i].StateWith = r.lines[k].specialState;
                special += r.lines[k].specialState;
            }
        }
        // The tax is the taxing state's, worked by its table: its lines carry it, not the lines worked in
        // other states; only a check with no line there parts it among them all.
        const auto ownTax = [&](std::size_t i) {
            const std::size_t k = wageLine[i];
            return taxed(i) && (in.lines[k].special == 'C' || in.lines[k].special == 'S');
        };
        bool inTaxState = false;
        for (std::size_t i = 0; i < n; ++i)
            inTaxState = inTaxState || (!ownTax(i) && lines[i].StateWages.value().sign() != 0 &&
                                        clipped(lines[i].State.view()) == taxState);
        part(&PRDETAIL::StateWith, r.state - special, [&](std::size_t i) {
            if (ownTax(i) || (inTaxState && clipped(lines[i].State.view()) != taxState))
                return Decimal();
            return lines[i].StateWages.value();
        });

        // A match rests on the pay its deduction was taken from: the hours of the lines not kept out of the
        // deductions for one by the hour, else their pay.
        for (const auto& taken : r.deductions) {
            const bool perHour = taken.kind == pay::Deduction::Kind::PerHour;
            const auto base = [&](std::size_t i) {
                const std::size_t k = wageLine[i];
                if (k == none || in.lines[k].noDeductions)
                    return Decimal();
                const pay::PayLine& p = in.lines[k];
                if (!perHour)
                    return r.lines[k].gross;
                return p.kind == pay::LineKind::Hours ? p.regHours + p.ovtHours + p.premHours : Decimal();
            };
            if (!pay::partOut(taken.match, n, base, [&](std::size_t i, const Decimal& d) { lines[i].MatchAmount += d; }))
                part(&PRDETAIL::MatchAmount, taken.match, [&](std::size_t i) {
                    return wageLine[i] == none ? Decimal() : r.lines[wageLine[i]].gross;
                });
        }
    }

    // What the year's other paid checks hold of the capped wages and their taxes: each capped wage as they
    // carried it, and the wages each tax saw before its base.
    struct YearOthers {
        Decimal ss, futa, sui, sdi;                                      // capped, as carried
        Decimal ssGross, futaGross, suiGross, sdiGross;                  // before the bases
        Decimal ssWithheld, ssAccrued, t2Withheld, t2Accrued, futaTax, suiEmployer, suiEmployee, sdiWithheld,
            sdiEmployer;
        Decimal mc, addMedicare;                                         // Medicare wages, the additional tax
    };
    struct Uncapped {
        Decimal ss, futa, sui, sdi;
    };

    // The wages a check's taxes saw before their bases: its taxable pay, less what its deductions exempt
    // from each tax took. A reversal's are its original's turned round.
    Uncapped uncapped(const PRTRANS& t, const PostedRows& rows)
    {
        const bool back = t.GrossPay.value().sign() < 0;
        const Decimal k(back ? -1 : 1);
        const Decimal taxable = k * (grossBeforeNonTaxable(t) + t.REPORTEDTIPS.value() + t.TXFringes.value());
        Decimal ss, futa, sui, sdi;
        for (const auto& ded : rows.deductions) {
            const PRDED* d = setup_.deduction(ded.DedNumber);
            if (!d)
                continue;
            const Decimal amount = k * ded.AMOUNT.value();
            if (wageTaxExempt(*d, d->EXEMPTSS)) ss += amount;
            if (exemptFromFuta(*d)) futa += amount;
            if (wageTaxExempt(*d, d->EXEMPTSTATEUNEMP)) sui += amount;
            if (wageTaxExempt(*d, d->EXEMPTDISABILITY)) sdi += amount;
        }
        const auto left = [&](const Decimal& exempt) { return k * std::max(Decimal(), taxable - exempt); };
        // A check of an employee exempt from Social Security and Medicare carried no wages for either.
        const bool fica = !(t.SSWages.isZero() && t.MCWages.isZero());
        return {fica ? left(ss) : Decimal(), left(futa), left(sui), left(sdi)};
    }

    YearOthers yearWithout(const PRTRANS& original, const std::string& state)
    {
        YearOthers o;
        const int year = payDate(original).year();
        std::vector<PRTRANS> paid;
        Alias<PRTRANS> t(s_);
        eachRow(t, PRTR::KEYEMPLOYEEID, {std::int64_t(original.EmployeeID)}, [&] {
            if (t.Paid == 1 && t.TransID != original.TransID && payDate(t).year() == year)
                paid.push_back(t);
            return true;
        });
        for (const PRTRANS& c : paid) {
            const PostedRows rows = postedRows(s_, c.TransID);
            const Uncapped u = uncapped(c, rows);
            o.ss += c.SSWages;
            o.futa += c.FUTAWages;
            o.ssGross += u.ss;
            o.futaGross += u.futa;
            o.ssWithheld += c.SSWithheld;
            o.ssAccrued += c.SSAccrued;
            o.t2Withheld += c.T2WITHHELD;
            o.t2Accrued += c.T2ACCRUED;
            o.futaTax += c.FedUnemp;
            o.mc += c.MCWages;
            o.addMedicare += c.MCWithheld.value() - c.MCAccrued.value();
            // The state's bases are the state's: its own checks count.
            std::string of;
            for (const auto& line : rows.lines)
                if (of.empty())
                    of = clipped(line.State.view());
            if (of != state)
                continue;
            o.sui += c.SUTAWages;
            o.sdi += c.SDIWages;
            o.suiGross += u.sui;
            o.sdiGross += u.sdi;
            o.suiEmployer += c.StateUnempAccr;
            o.suiEmployee += c.StateUnempWith;
            o.sdiWithheld += c.SDIWithheld;
            for (const auto& line : rows.lines)
                o.sdiEmployer += line.SDIEmplr;
        }
        return o;
    }

    // After a void each capped wage of the year is its base or the wages the year's other checks give it,
    // whichever is less (never more than the check carried is taken back), and each tax, the employee's and
    // the employer's, what those wages carry: the reversal's wages and taxes are the difference, so that
    // what the checks add up to stays the rule. Below the bases a void takes back the check whole.
    void keepCappedWages(const PRTRANS& original, const PostedRows& rows, PRTRANS& reversal,
                         std::vector<PRDETAIL>& lines)
    {
        Alias<PREMP> e(s_);
        e.fileBuffer().columns = payFields();
        e.EmployeeID = original.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            return;
        std::string state;
        for (const auto& line : lines)
            if (state.empty())
                state = clipped(line.State.view());
        const pay::StateTax st = pay::loadStateTax(s_, state, e, &stateTables_);
        const YearOthers o = yearWithout(original, state);
        const Uncapped own = uncapped(original, rows);

        using Figure = Dec<15, 2> PRTRANS::*;
        using LineFigure = Dec<15, 2> PRDETAIL::*;
        // Parts a change of a reversal's figure among its lines, as they carry the figure.
        const auto onLines = [&](LineFigure lf, const Decimal& change) {
            if (change.isZero() || lines.empty())
                return;
            if (!pay::partOut(change, lines.size(), [&](std::size_t i) { return -(lines[i].*lf).value(); },
                              [&](std::size_t i, const Decimal& d) { lines[i].*lf = (lines[i].*lf).value() + d; }))
                lines.front().*lf = (lines.front().*lf).value() + change;
        };
        const auto taxOn = [](const Decimal& wages, const Decimal& rate) { return pay::cents(wages * rate / Decimal(100)); };
        // A tax of the year set to what `wages` carry; `before` is what the year held with the check.
        struct Tax {
            Figure figure;              // null: the lines alone carry it
            LineFigure line;            // null: no line carries it
            Decimal rate, before, check;
        };
        const auto setTaxes = [&](const Decimal& wages, std::initializer_list<Tax> taxes) {
            for (const Tax& t : taxes) {
                const Decimal back = taxOn(wages, t.rate) - t.before;   // what the reversal holds
                const Decimal change = back + t.check;                  // against turning the check round
                if (t.figure)
                    reversal.*t.figure = back;
                if (t.line)
                    onLines(t.line, change);
            }
        };
        // A capped wage the checks carry: the year's after the void, `others` + the reversal's.
        const auto cappedWage = [&](Figure figure, std::initializer_list<LineFigure> lineFigures, const Decimal& others,
                                    const Decimal& grossLeft, const Decimal& base) -> std::optional<Decimal> {
            const Decimal check = (original.*figure).value();
            if (base.sign() <= 0 || check.sign() <= 0)
                return std::nullopt;
            const Decimal kept = std::clamp(std::min(base, grossLeft), others, others + check);
            if (kept == others)
                return std::nullopt;        // all of it leaves the year: the plain reversal
            reversal.*figure = kept - others - check;
            for (LineFigure lf : lineFigures)
                onLines(lf, kept - others);
            return kept;
        };
        // A tax whose wages the checks do not keep: capped when the year's wages were above its base.
        const auto uncappedWage = [&](const Decimal& grossLeft, const Decimal& check, const Decimal& base) -> std::optional<Decimal> {
            if (base.sign() <= 0 || grossLeft + check <= base || check.sign() <= 0)
                return std::nullopt;
            return std::min(base, grossLeft);
        };
        // The base of the voided check's year, not today's set-up (a base changed for a new year): where the
        // year's wages passed it, what its checks carry capped is the base the posting capped them at; below
        // it the void takes back the check whole whatever the base.
        const auto yearBase = [](const Decimal& capped, const Decimal& uncapped, const Decimal& now) {
            return capped.sign() > 0 && uncapped > capped ? capped : now;
        };
        const auto detailSum = [&](LineFigure lf) {
            Decimal sum;
            for (const auto& line : rows.lines)
                sum += (line.*lf).value();
            return sum;
        };

        if (auto w = cappedWage(&PRTRANS::SSWages, {&PRDETAIL::SSWages}, o.ss, o.ssGross,
                                yearBase(o.ss + original.SSWages.value(), o.ssGross + own.ss, fed_.ssLimit)))
            setTaxes(*w, {{&PRTRANS::SSWithheld, nullptr, fed_.ssEmployeeRate, o.ssWithheld + original.SSWithheld.value(),
                           original.SSWithheld.value()},
                          {&PRTRANS::SSAccrued, &PRDETAIL::SSAccrual, fed_.ssEmployerRate,
                           o.ssAccrued + original.SSAccrued.value(), original.SSAccrued.value()}});
        if (fed_.railroad) {
            if (auto w = uncappedWage(o.ssGross, own.ss, fed_.tier2EmployeeLimit))
                setTaxes(*w, {{&PRTRANS::T2WITHHELD, nullptr, fed_.tier2EmployeeRate,
                               o.t2Withheld + original.T2WITHHELD.value(), original.T2WITHHELD.value()}});
            if (auto w = uncappedWage(o.ssGross, own.ss, fed_.tier2EmployerLimit))
                setTaxes(*w, {{&PRTRANS::T2ACCRUED, nullptr, fed_.tier2EmployerRate,
                               o.t2Accrued + original.T2ACCRUED.value(), original.T2ACCRUED.value()}});
        }
        // A railroad payroll's unemployment base is the month's: the year's wages tell no base.
        const Decimal futaBase = fed_.railroad ? fed_.futaLimit
                                               : yearBase(o.futa + original.FUTAWages.value(), o.futaGross + own.futa,
                                                          fed_.futaLimit);
        if (auto w = cappedWage(&PRTRANS::FUTAWages, {&PRDETAIL::FUTAWages}, o.futa, o.futaGross, futaBase))
            setTaxes(*w, {{&PRTRANS::FedUnemp, &PRDETAIL::FedUnempAccr, fed_.futaRate, o.futaTax + original.FedUnemp.value(),
                           original.FedUnemp.value()}});
        if (auto w = cappedWage(&PRTRANS::SUTAWages, {&PRDETAIL::SUTAWages, &PRDETAIL::StateUnempWages}, o.sui,
                                o.suiGross,
                                yearBase(o.sui + original.SUTAWages.value(), o.suiGross + own.sui, st.suiEmployerLimit)))
            setTaxes(*w, {{&PRTRANS::StateUnempAccr, &PRDETAIL::StateUnempAccr, st.suiEmployerRate,
                           o.suiEmployer + original.StateUnempAccr.value(), original.StateUnempAccr.value()}});
        if (auto w = uncappedWage(o.suiGross, own.sui, st.suiEmployeeLimit))
            setTaxes(*w, {{&PRTRANS::StateUnempWith, &PRDETAIL::StateUnempWith, st.suiEmployeeRate,
                           o.suiEmployee + original.StateUnempWith.value(), original.StateUnempWith.value()}});
        if (auto w = cappedWage(&PRTRANS::SDIWages, {}, o.sdi, o.sdiGross,
                                yearBase(o.sdi + original.SDIWages.value(), o.sdiGross + own.sdi, st.sdiLimit))) {
            const Decimal sdiEmployer = detailSum(&PRDETAIL::SDIEmplr);
            setTaxes(*w, {{&PRTRANS::SDIWithheld, &PRDETAIL::SDIWithheld, st.sdiRate,
                           o.sdiWithheld + original.SDIWithheld.value(), original.SDIWithheld.value()},
                          {nullptr, &PRDETAIL::SDIEmplr, st.sdiEmployerRate, o.sdiEmployer + sdiEmployer, sdiEmployer}});
        }
        // The additional Medicare tax of the year is what its Medicare wages above the threshold carry: a check
        // paid after the voided one withheld it on wages the void takes back below the threshold.
        if (fed_.mcAdditionalThreshold.sign() > 0 && original.MCWages.value().sign() > 0) {
            const Decimal own = original.MCWithheld.value() - original.MCAccrued.value();
            const Decimal kept = taxOn(std::max(Decimal(), o.mc - fed_.mcAdditionalThreshold), fed_.mcAdditionalRate);
            const Decimal back = kept - (o.addMedicare + own);
            reversal.MCWithheld = -original.MCAccrued.value() + back;
        }
        // Net pay is what was paid: a void takes the check back as written, its taxes as the year's.
    }

    int reverse(const PRTRANS& original, PRTRANS& reversal)
    {
        // The original's rows as they were posted, before the reversal adds its own.
        const PostedRows rows = postedRows(s_, original.TransID);
        reversal = original;
        negateAmounts(reversal);
        reversal.TransID = static_cast<Long>(nextTrans_++);
        reversal.Voided = static_cast<ULong>(original.TransID);
        reversal.Paid = 1;
        reversal.FPPosted = journal_.period;
        reversal.FPPostedLabel = periodLabel_;
        reversal.PostedJournalNo = static_cast<Long>(journal_.number);
        // Its lines, deductions, fringes and union rows, turned round.
        PostedRows back;
        back.lines = reversed(rows.lines, reversal.TransID);
        back.deductions = reversed(rows.deductions, reversal.TransID);
        back.fringes = reversed(rows.fringes, reversal.TransID);
        if (original.Paid == 1)
            keepCappedWages(original, rows, reversal, back.lines);
        Alias<PRTRANS> out(s_);
        out = reversal;
        if (int rc = add(out))
            return rc;
        PostedRows written = back;
        if (int rc = addAll(written.lines))
            return rc;
        if (int rc = addAll(written.deductions))
            return rc;
        if (int rc = addAll(written.fringes))
            return rc;
        if (int rc = copyReversed<PRUNTRAN>(PRUNTR::KEYTRANSID, original.TransID, reversal.TransID))
            return rc;

        Alias<PRTRANS> was(s_);
        was.TransID = original.TransID;
        if (int rc = get(was, PRTR::KEYTRANSID))
            return rc;
        was.Voided = static_cast<ULong>(reversal.TransID);
        // An unpaid transaction that is voided is never printed.
        if (was.Paid == 0)
            was.Paid = 1;
        if (int rc = put(was))
            return rc;
        if (int rc = moveEmployeeBalances(s_, original, rows, setup_, -1))
            return rc;
        if (int rc = moveJobCost(s_, rows, -1))
            return rc;
        // The year figures move by the reversal, which holds what the void takes back of them.
        if (original.Paid == 1)
            if (int rc = moveYearFigures(s_, reversal, back, 1, &setup_))
                return rc;
        Alias<PREMP> e(s_);
        e.EmployeeID = original.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            clear(e);
        bookTransaction(sys_, original, rows, clipped(e.DefaultAccount.view()), setup_, journal_, -1);
        if (original.Paid == 1)
            bookPayment(sys_, original, clipped(original.CheckingAccount.view()), journal_, -1);
        return err::None;
    }

    // A transaction's rows turned round for its reversal `to`.
    template <class R>
    static std::vector<R> reversed(std::vector<R> rows, long to)
    {
        for (auto& row : rows) {
            negateAmounts(row);
            if constexpr (requires { row.TRANSID; }) {
                row.TRANSID = static_cast<ULong>(to);
                row.RECORDID = 0;
            } else {
                row.TransID = static_cast<Long>(to);
                if constexpr (requires { row.RecordID; })
                    row.RecordID = 0;
            }
            // A reversing line takes a number of its own.
            if constexpr (requires { row.DETAILID; })
                row.DETAILID = 0;
        }
        return rows;
    }

    template <class R, class K>
    int copyReversed(K key, long from, long to)
    {
        std::vector<R> rows;
        Alias<R> a(s_);
        eachRow(a, key, {std::int64_t(from)}, [&] {
            rows.push_back(a);
            return true;
        });
        rows = reversed(std::move(rows), to);
        return addAll(rows);
    }

    int voidCheck(const PRTIMHD& h)
    {
        const std::string check = clipped(h.CheckNo.view());
        std::vector<PRTRANS> paid;
        Alias<PRTRANS> t(s_);
        eachRow(t, PRTR::KEYEMPLOYEECHECK, {std::int64_t(h.EmployeeID), check}, [&] {
            if (t.Voided == 0 && t.Paid != 0)
                paid.push_back(t);
            return true;
        });
        if (paid.empty() || check.empty())
            throw Refusal{"Check " + check + " of employee " + std::to_string(h.EmployeeID) +
                          " is not among the posted checks; its void cannot be posted and nothing was posted."};
        for (auto& original : paid) {
            if (clipped(h.VOIDTYPE.view()) == "C") {
                // The check alone: its transactions wait for a new check. The year figures hold paid pay
                // only, so its pay leaves the year of this check; the new check moves it in again.
                bookPayment(sys_, original, clipped(original.CheckingAccount.view()), journal_, -1);
                if (original.Paid == 1)
                    if (int rc = moveYearFigures(s_, original, postedRows(s_, original.TransID), -1, &setup_))
                        return rc;
                Alias<PRTRANS> was(s_);
                was.TransID = original.TransID;
                if (int rc = get(was, PRTR::KEYTRANSID))
                    return rc;
                was.Paid = 0;
                was.DirectDeposit = 0;
                was.CheckNo = "";
                was.CheckDate = Date();
                was.FPPaid = 0;
                was.FPPaidLabel = "";
                was.PaidJournalNo = 0;
                if (int rc = put(was))
                    return rc;
                // Unpaid again, its deductions' running quarters go back to its period end's.
                if (original.Paid == 1)
                    if (int rc = moveDeductionQuarters(s_, was, postedRows(s_, original.TransID), original.CheckDate))
                        return rc;
                continue;
            }
            PRTRANS reversal{};
            if (int rc = reverse(original, reversal))
                return rc;
            if (int rc = placeAgain(h, original))
                return rc;
        }
        ++posted_;
        return err::None;
    }

    // Options 'O' and 'S' of a void put the voided pay back as an unposted timesheet: in the batch it was
    // posted from, or in the batch the void names.
    int placeAgain(const PRTIMHD& h, const PRTRANS& original)
    {
        const std::string option = clipped(h.VOIDTYPE.view());
        if (option != "O" && option != "S")
            return err::None;
        const std::string batch = option == "O" ? clipped(original.BatchID.view()) : std::to_string(h.VOIDBATCH);
        Alias<PRBATCH> b(s_);
        b.BatchID = static_cast<std::uint16_t>(std::atoi(batch.c_str()));
        if (batch.empty() || get(b, PRB::KEYBATCHID) != err::None)
            throw Refusal{"The void of employee " + std::to_string(h.EmployeeID) + " puts its timesheet in batch " +
                          batch + ", which is not on file; nothing was posted."};
        Alias<PRTIMHD> sheet(s_);
        sheet.EmployeeID = original.EmployeeID;
        sheet.BatchID = batch;
        sheet.ENDDATE = original.PeriodEndDate;
        sheet.TYPE = "T";
        if (int rc = add(sheet))
            return rc;
        std::vector<PRDETAIL> posted;
        Alias<PRDETAIL> d(s_);
        eachRow(d, PRDET::KEYTRANSID, {std::int64_t(original.TransID)}, [&] {
            posted.push_back(d);
            return true;
        });
        for (auto& p : posted) {
            Alias<PRTIMDET> l(s_);
            l.TIMESHEETID = static_cast<Long>(sheet.TimesheetID);
            l.EMPLOYEEID = p.EmployeeID;
            l.BatchID = b.BatchID;
            l.RecordType = p.RecordType;
            l.DETAILTYPE = clipped(p.DetailType.view());
            l.Description = clipped(p.Description.view());
            l.AMOUNT = p.RecordType == 5 ? p.Deduction.value() : p.Amount.value();
            l.GLAccount = clipped(p.GLAccount.view());
            l.JobID = clipped(p.JobID.view());
            l.CostCode = clipped(p.CostCode.view());
            l.ChangeOrder = clipped(p.ChangeOrder.view());
            l.EquipmentID = clipped(p.EquipmentID.view());
            l.CostCategory = clipped(p.CostCategory.view());
            l.CertID = clipped(p.CertID.view());
            l.WCID = clipped(p.WCID.view());
            l.WCState = clipped(p.WCState.view());
            l.WCEMPLRRATE = p.WCEmplrRate;
            l.WCEMPLERATE = p.WCEmpleRate;
            l.LiabID = clipped(p.LiabID.view());
            l.LBState = clipped(p.LBState.view());
            l.LBEMPLRRATE = p.LBEmplrRate;
            l.LBEMPLERATE = p.LBEmpleRate;
            l.State = clipped(p.State.view());
            l.UnempState = clipped(p.UnempState.view());
            l.Locality = clipped(p.Locality.view());
            l.Locality2 = clipped(p.Locality2.view());
            l.FRTable = p.FRTable;
            l.REGRATE = p.RegRate;
            l.OVTRATE = p.OvtRate;
            l.PREMIUMRATE = p.PremiumRate;
            l.RegEarnings = p.RegEarnings;
            l.OvtEarnings = p.OvtEarnings;
            l.PremiumEarnings = p.PremiumEarnings;
            l.Date_ = p.Date_;
            l.REGHOURS = p.RegHours;
            l.OVTHOURS = p.OvtHours;
            l.PREMIUMHOURS = p.PremiumHours;
            if (int rc = add(l))
                return rc;
        }
        return err::None;
    }

    int voidTimesheet(const PRTIMHD& h)
    {
        Alias<PRTRANS> t(s_);
        t.TransID = static_cast<Long>(h.VoidTransID);
        if (get(t, PRTR::KEYTRANSID) != err::None || t.Voided != 0)
            throw Refusal{"Posted timesheet " + std::to_string(h.VoidTransID) + " of employee " +
                          std::to_string(h.EmployeeID) +
                          " is not on file or was voided already; nothing was posted."};
        if (t.Paid != 0)
            throw Refusal{"Posted timesheet " + std::to_string(h.VoidTransID) +
                          " has been paid; void its check instead. Nothing was posted."};
        PRTRANS original = t;
        PRTRANS reversal{};
        if (int rc = reverse(original, reversal))
            return rc;
        if (int rc = placeAgain(h, original))
            return rc;
        ++posted_;
        return err::None;
    }

    Session& s_;
    PostingGlobals& g_;
    SYSTEMS sys_{};
    pay::FederalValues fed_;
    Journal journal_;
    std::string periodLabel_, bank_;
    // The fringe lines of the union tables the batch's lines were charged to, by table and fringe.
    struct UnionFringe {
        Decimal regRate, ovtRate, premRate;
        std::string paidBy;
    };
    std::map<std::pair<std::uint16_t, int>, UnionFringe> unionFringes_;
    std::map<unsigned, Decimal> regularPosted_;   // regular hours posted per employee in this posting
    pay::StateTables stateTables_;
    pay::FilingStatuses filingStatuses_;
    SetupRows setup_{s_};
    long nextTrans_ = 1;
    long nextTransAtStart_ = 1;   // the transactions below it were posted before this posting
    int posted_ = 0;
    HeldRows held_;
};

} // namespace

bool postTaggedBatches(Session& s, PostingGlobals& g, std::string& failure)
{
    try {
        BatchPosting p(s, g);
        if (p.run() != err::None) {
            failure = "The posting could not be written (" + errorText(s) + "); nothing was posted.";
            return false;
        }
        g.postedEmployees = p.posted();
        g.postedJournal = p.journalNumber();
        return true;
    } catch (const Refusal& r) {
        failure = r.text;
        return false;
    }
}

} // namespace tespr
