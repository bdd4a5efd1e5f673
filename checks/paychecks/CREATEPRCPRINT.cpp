// The print-record builder: empties this session's print job and fills it with one record per check of
// the pay queue (and per copy), built from each employee's unpaid posted transactions, which it stamps with
// the check number and date; or with the one record of an alignment test or a handwritten check.
#include <algorithm>
#include <map>
#include <set>

#include "checks/paychecks/CheckBuilder.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORF.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// Several prior-year figures arrive as double; rounding to two decimals first keeps a binary
// residue from reaching the totals or making addStateItem open an entry for an amount that is
// really zero.
Decimal money(double v) { return Decimal::fromDouble(v, 2); }
// Rates are compared with == when posted lines are merged, so they all go through this one
// conversion to three decimals.
Decimal rateOf(double v) { return Decimal::fromDouble(v, 3); }

// Union layouts show only these fringes.
bool unionLayoutFringe(int number)
{
    // unionFringes applies this test to the current amounts and gatherEarlierFigures to the year
    // amounts, so both columns of the stub cover the same fringes.
    return number == 1 || number == 2 || number == 3 || number == 6 || number == 15 || number == 16;
}

SYSTEMS companyRecord(Session& s)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    // Only the first row the read returns is used. If it fails, the build goes on with a
    // default-constructed record.
    if (next(sys) != err::None)
        return SYSTEMS{};
    return sys;
}

void fillCompanyLines(Session& s, const SYSTEMS& sys)
{
    auto& m = checkModule(s);
    // Cleared before the format test, so a format that prints no company lines does not inherit
    // those of an earlier build.
    m.CONAME = m.COLINE1 = m.COLINE2 = m.COLINE3 = m.COLINE4 = "";
    const std::string format = clip(m.CHECKFORMAT);
    if (!((m.VOUCHERNUMBERPREFIX == "DD" && m.VOUCHERCOMPANYADDRESS == 1) || format.starts_with("Magnetic") ||
          format == "Quillon"))
        return;
    // Without a city the comma goes too: Dayton, OH and 45402 give "Dayton, OH  45402", while a
    // blank city gives "OH  45402".
    const std::string city = blankText(sys.CITY.view())
                                 ? clip(sys.STATE.view()) + "  " + clip(sys.ZIP.view())
                                 : clip(sys.CITY.view()) + ", " + clip(sys.STATE.view()) + "  " + clip(sys.ZIP.view());
    const std::string phone = "PHONE  " + cutTo(sys.PHONE.view(), 14);
    m.CONAME = upper(clip(sys.COMPANYNAME.view()));
    m.COLINE1 = upper(clip(sys.ADDRESS1.view()));
    if (!blankText(sys.Address2.view())) {
        m.COLINE2 = upper(clip(sys.Address2.view()));
        m.COLINE3 = upper(city);
        m.COLINE4 = upper(phone);
    } else {
        // With no second address line, city and phone move up one place and COLINE4 stays blank
        // from the clearing above.
        m.COLINE2 = upper(city);
        m.COLINE3 = upper(phone);
    }
}

// The setup row of a deduction; a number with none reads as an empty row.
PRDED deductionSetup(Session& s, int number)
{
    Alias<PRDED> d(s);
    d.DEDNUMBER = static_cast<UShort>(number);
    if (get(d, PRD::KEYDEDNUMBER) != err::None)
        return PRDED{};
    return d;
}

// Returns an empty optional for an unknown number, unlike deductionSetup, because callers skip a
// fringe or leave its name blank when it has no setup row.
std::optional<PRFRINGE> fringeSetup(Session& s, long number)
{
    Alias<PRFRINGE> f(s);
    f.FRINGEID = static_cast<ULong>(number);
    if (get(f, PRF::KEYFRINGEID) != err::None)
        return std::nullopt;
    return static_cast<PRFRINGE&>(f);
}

// One check run build: the checks of the pay queue in this pass, with their copies.
class CheckRun {
public:
    CheckRun(Session& s, const SYSTEMS& sys, StubContext& c) : s_(s), m_(checkModule(s)), sys_(sys), c_(c) {}

    // Returns 0 when every check was built and 1 at the first one that cannot be; the caller then
    // discards the whole job.
    int run()
    {
        // postedLine appends to this list for each posted line, so it has to start empty or lines
        // of an earlier run would remain in it.
        if (c_.options.stubDistributionLines)
            m_.stubDistribution.clear();
        // PRCheckCopies packs two counts into its last two digits. With 32, a DD run makes 3
        // copies and any other run 2; with 2 there is no tens digit, so a DD run falls back to the
        // units and makes 2.
        const int units = sys_.PRCheckCopies % 10, tens = sys_.PRCheckCopies / 10 % 10;
        const int copies = m_.VOUCHERNUMBERPREFIX == "DD" ? (tens ? tens : units) : units;
        // Collated copies repeat the whole pass, the others repeat each check in place: two checks
        // in three copies come out as A B A B A B or as A A A B B B. A count of zero still yields
        // one record per check.
        const bool collated = sys_.PRCHECKCOLLATE != 0 && copies > 1;
        const int repetitions = collated ? copies : 1;
        const int perCheck = collated ? 1 : std::max(copies, 1);

        const std::vector<std::size_t> rows = CheckNumbers::passRows(m_);
        const CheckNumbers::Place start = CheckNumbers::place(m_);
        for (int rep = 0; rep < repetitions; ++rep) {
            // Every repetition starts again from the same place in the numbering, so that a
            // collated copy carries the same check number as the first one.
            CheckNumbers::rewind(m_, start);
            for (std::size_t at : rows) {
                PaycheckRow& row = m_.pay[at];
                CheckWork w;
                if (!gather(row, w))
                    return 1;
                // BuildCheckStub gets the queue row through the shared context, so this must be
                // set before the copies are built.
                c_.payRow = &row;
                for (int copy = 0; copy < perCheck; ++copy)
                    if (BuildCheckStub(s_, w, c_) != 0)
                        return 1;
                // The number is recorded and marked used once per check, after all its copies. The
                // transactions were stamped from the same numbering state in gather, so moving
                // this earlier would separate the stamp from the printed number.
                row.CHECKNO = CheckNumbers::next(m_).toString();
                m_.numbers.used(m_);
            }
        }
        c_.payRow = nullptr;
        return 0;
    }

private:
    // Fills w for one employee. The order matters: earlier figures open the year entries, the
    // transactions add the current amounts, fringeYears needs the 'Z' entries those opened, and
    // yearFigures needs the finished current sums.
    bool gather(const PaycheckRow& row, CheckWork& w)
    {
        w.company = sys_;
        // What a check takes of its employee (the stub's name, address and SSN lines, the time-off
        // message, how the pay is deposited): the record's other fields are not read for it.
        static const std::vector<int> checkFields = columnsOf(
            &PREMP::EmployeeID, &PREMP::FirstName, &PREMP::Middle, &PREMP::LastName, &PREMP::Suffix,
            &PREMP::Address1, &PREMP::Address2, &PREMP::City, &PREMP::State, &PREMP::Zip, &PREMP::SSN,
            &PREMP::SSONCHECK, &PREMP::VacEarned, &PREMP::WTDVacHours, &PREMP::VacAnnualMax, &PREMP::SickEarned,
            &PREMP::WTDSickHours, &PREMP::SickAnnualMax, &PREMP::DirectDeposit, &PREMP::DirectDepositFullAmt);
        Alias<PREMP> e(s_);
        // The column list has to be set before the get below, since it limits what that read
        // fetches. A field newly used from w.employee must be added to it.
        e.fileBuffer().columns = checkFields;
        e.EmployeeID = row.EMPID;
        // One missing employee stops the whole run, not just that check, as the false return makes
        // run give up.
        if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
            message(s_, "Employee " + std::to_string(row.EMPID) + " is no longer on file.|No checks were printed.",
                    "Employee Not Found", Icon::Exclamation);
            return false;
        }
        w.employee = e;
        fillEmployeeTexts(s_, w);
        w.periodEnd = m_.PAYPERIODEND;
        const int year = static_cast<int>(m_.POSTINGYEAR.toInt());

        // The ids are collected before anything is written, because transaction updates rows of
        // the same file this loop reads through.
        std::vector<Long> ids;
        eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
            // 0 is not yet paid, and 2 is the mark transaction itself sets. Taking 2 as well lets
            // a second collated repetition, or a new build after a refused one, find the same
            // transactions again; otherwise its checks would be empty.
            if (t.Paid == 0 || t.Paid == 2)
                ids.push_back(t.TransID);
        }, row.EMPID);
        gatherEarlierFigures(s_, w, year, c_.options, false);
        Decimal gross;
        for (Long id : ids)
            transaction(id, w, gross);
        fringeYears(w, ids);
        yearFigures(w, year, gross);
        return true;
    }

    // Adds one transaction with its posted lines, withholdings, deductions and fringes to the
    // check, then stamps it. An id that can no longer be read is passed over.
    void transaction(Long id, CheckWork& w, Decimal& gross)
    {
        Alias<PRTRANS> t(s_);
        t.TransID = id;
        if (get(t, PRTR::KEYTRANSID) != err::None)
            return;
        // Has to come before the sums below, because it raises NetPay in t and NetPayWTD is taken
        // from there.
        if (w.employee.DirectDeposit == 2)
            payPrenoteDepositsByCheck(t);

        gross += grossBeforeNonTaxable(t);   // the check's gross holds its non-taxable pay, kept apart
        w.RegularHoursWTD += t.RegHours;
        w.OvertimeHoursWTD += t.OvtHours;
        w.PremiumHoursWTD += t.PremiumHours;
        w.NonTaxableWTD += t.NonTaxPay;
        w.EICWTD += t.EICPaid;
        w.TotalPayWTD += t.FedWages;
        w.NetPayWTD += t.NetPay;
        w.FedTaxWTD += t.Federal;
        w.FicaWTD += t.SSWithheld.value() + t.MCWithheld.value() + t.T2WITHHELD.value();
        w.StateTaxWTD += t.State;
        w.LocalTaxWTD += t.Local;
        w.VacationWTD += t.VacationPay;
        w.SickWTD += t.SickPay;
        w.PensionWTD += t.PensionPay;
        w.VacationHrsWTD += t.VacationHours;
        w.SickHrsWTD += t.SickHours;
        w.PensionHrsWTD += t.PensionHours;

        eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& line) { postedLine(line, w); }, id);
        stateWithholding(t, w);
        deductions(id, w);
        unionFringes(id, w);

        // The stamp is written before fringeYears runs, which is why that method must leave out
        // the check's own transactions by id and cannot tell them apart by date.
        t.Paid = 2;
        t.CheckNo = CheckNumbers::text(m_);
        t.CheckDate = m_.CHECKDATE;
        put(t);

        if (!t.EICPaid.isZero()) {
            RateEntry eic;
            eic.PAY = t.EICPaid;
            // earningsLines recognises the credit by this exact text to keep it out of the count
            // of nine, so the two strings must stay the same. Each transaction with a credit adds
            // its own entry.
            eic.TYPE = "Earned Income Credit Payment";
            w.RQ.push_back(eic);
        }
    }

    // An employee still in pre-notification is paid the direct deposit by check.
    void payPrenoteDepositsByCheck(Alias<PRTRANS>& t)
    {
        // The numbers are read out first because the loop below rewrites rows of the same file.
        std::vector<UShort> numbers;
        eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& d) { numbers.push_back(d.DedNumber); }, t.TransID);
        for (UShort number : numbers) {
            const PRDED& setup = setupOf(number);
            if (!setup.DIRECTDEPOSIT || setup.ACCRUAL)
                continue;
            Alias<PRTDED> d(s_);
            d.TransID = t.TransID;
            d.DedNumber = number;
            // A deposit already moved has an amount of zero and is skipped, so a repeated build
            // does not add it to the net again. With a net of 400 and a deposit of 150, the first
            // pass leaves 550 and 0, and later passes change nothing.
            if (get(d, PRTRD::KEYTRANSDED) != err::None || d.AMOUNT.isZero())
                continue;
            t.NetPay = t.NetPay.value() + d.AMOUNT.value();
            put(t);
            d.AMOUNT = 0;
            put(d);
        }
    }

    // Deduction setups, read once a build.
    const PRDED& setupOf(int number)
    {
        // std::map keeps references valid when other entries are added, so callers may hold the
        // result while further setups are read. A missing setup is remembered as an empty row and
        // not looked up again.
        auto it = setups_.find(number);
        if (it == setups_.end())
            it = setups_.emplace(number, deductionSetup(s_, number)).first;
        return it->second;
    }

    // Gives a posted line the company's own title when its account, or its cost code on a job
    // line, is one set aside for vacation, sick or pension pay. The first match in that order
    // wins, and an empty string means an ordinary line.
    std::string classTitle(const PRDETAIL& line) const
    {
        const std::string type = clip(line.DetailType.view());
        const std::string account = clip(line.GLAccount.view()), code = clip(line.CostCode.view());
        auto is = [&](const auto& a1, const auto& a2, const auto& costCode) {
            // A blank account or code matches nothing; otherwise a line without one would match
            // every setup field left blank.
            if (type == "G/L Account")
                return !account.empty() && (account == clip(a1.view()) || account == clip(a2.view()));
            return type == "Job" && !code.empty() && code == clip(costCode.view());
        };
        if (is(sys_.VacationPay, sys_.VacationPay2, sys_.VacationPayCostCode))
            return clip(sys_.VacationTitle.view()) + " Pay";
        if (is(sys_.SickPay, sys_.SickPay2, sys_.SickPayCostCode))
            return clip(sys_.SickTitle.view()) + " Pay";
        if (is(sys_.PensionPay, sys_.PensionPay2, sys_.PensionPayCostCode))
            return clip(sys_.PensionTitle.view()) + " Pay";
        return {};
    }

    // Returns a pointer into w.RQ itself, so use it before another entry is added. Total lines are
    // never matched.
    RateEntry* lineWhere(CheckWork& w, const std::function<bool(const RateEntry&)>& match)
    {
        for (auto& e : w.RQ)
            if (!e.TOTALFLAG && match(e))
                return &e;
        return nullptr;
    }
    // Earnings lines count toward the nine the stub shows; EIC lines do not.
    int earningsLines(const CheckWork& w) const
    {
        return static_cast<int>(std::count_if(w.RQ.begin(), w.RQ.end(), [](const RateEntry& e) {
            return !e.TOTALFLAG && e.TYPE != "Earned Income Credit Payment";
        }));
    }

    // Takes one posted line into the check: the optional distribution line, the totals, an
    // earnings line grouped by job or by kind of pay, and the state items. An earnings line is
    // shared by all posted lines that match it.
    void postedLine(const PRDETAIL& line, CheckWork& w)
    {
        if (c_.options.stubDistributionLines)
            distributionLine(line);
        const std::string title = classTitle(line);
        const int type = line.RecordType;
        // These three arrays run in parallel as regular, overtime and premium; the suffix and word
        // tables below use the same index.
        const Decimal hours[] = {line.RegHours, line.OvtHours, line.PremiumHours};
        const Decimal rates[] = {rateOf(line.RegRate), rateOf(line.OvtRate), rateOf(line.PremiumRate)};
        const Decimal earnings[] = {line.RegEarnings, line.OvtEarnings, line.PremiumEarnings};
        const bool other = type == 3 || type == 4 || type == 6;

        // The totals are summed before the limit of nine lines comes into play, so hours and pay
        // that find no room on the stub still count in totalHours and totalLinePay. Type 1 is
        // totalled from its three earnings, types 3, 4 and 6 from Amount.
        if (type == 1) {
            for (int i = 0; i < 3; ++i) {
                w.totalHours += hours[i];
                w.totalLinePay += earnings[i];
            }
        } else if (other && !line.Amount.isZero()) {
            w.totalHours += hours[0] + hours[1] + hours[2];
            w.totalLinePay += line.Amount;
        }

        if (c_.options.stubLinesByJob) {
            const std::string job = clip(line.JobID.view());
            auto addTo = [&](const std::string& name, const Decimal& rate, const Decimal& h, const Decimal& pay) {
                // Lines merge on job and rate, not on the name: 8 regular and 2 overtime hours on
                // one job, both at 20.000, become one line of 10 hours under the name that came
                // first.
                RateEntry* e = lineWhere(w, [&](const RateEntry& r) { return clip(r.JOBID) == job && r.RATE == rate; });
                if (!e) {
                    if (earningsLines(w) >= 9)
                        return;
                    w.RQ.push_back({Decimal(), rate, Decimal(), 0, name, job, 0});
                    e = &w.RQ.back();
                }
                e->HOURS += h;
                e->PAY += pay;
            };
            if (type == 1) {
                static const char* suffix[] = {"", " (Ovt)", " (Prem)"};
                for (int i = 0; i < 3; ++i)
                    if (!hours[i].isZero())
                        addTo((job.empty() ? std::string("Non-Job") : job) + suffix[i], rates[i], hours[i],
                              earnings[i]);
            } else if (other && !line.Amount.isZero()) {
                // These amounts go to the line without a job that has their regular rate, whatever
                // job the row names, and add pay only.
                auto e = lineWhere(w, [&](const RateEntry& r) { return clip(r.JOBID).empty() && r.RATE == rates[0]; });
                if (!e && earningsLines(w) < 9) {
                    w.RQ.push_back({Decimal(), rates[0], Decimal(), 0, "Non-Job", "", 0});
                    e = &w.RQ.back();
                }
                if (e)
                    e->PAY += line.Amount;
            }
        } else if (type == 1) {
            static const char* words[] = {"Regular", "Overtime", "Premium Time"};
            static const char* unionWords[] = {" (RT)", " (OT)", " (DT)"};
            std::string unionName;
            if (c_.options.unionStubLayout && line.FRTable != 0) {
                Alias<PRUNTABL> u(s_);
                u.TABLEID = line.FRTable;
                // If the table cannot be read the name stays empty and the line falls back to the
                // plain words.
                if (get(u, PRUT::KEYTABLEID) == err::None)
                    unionName = clip(u.Description.view());
            }
            for (int i = 0; i < 3; ++i) {
                if (hours[i].isZero())
                    continue;
                // The company's title goes before the union name, and the union name before the
                // plain word. A titled line therefore has the same name for all three kinds of
                // hours and is split only by rate.
                const std::string name = !title.empty()       ? title
                                         : !unionName.empty() ? unionName + unionWords[i]
                                                              : std::string(words[i]);
                RateEntry* e = lineWhere(w, [&](const RateEntry& r) { return r.RATE == rates[i] && r.TYPE == name; });
                if (!e) {
                    // Hours at a rate of zero do not open a line of their own, and neither does a
                    // tenth line; both are already in the totals.
                    if (rates[i].isZero() || earningsLines(w) >= 9)
                        continue;
                    w.RQ.push_back({Decimal(), rates[i], Decimal(), 0, cutTo(name, 40), "", 0});
                    e = &w.RQ.back();
                }
                e->HOURS += hours[i];
                e->PAY += earnings[i];
            }
        } else if (other) {
            const std::string name = cutTo(title.empty() ? clip(line.Description.view()) : title, 40);
            // These lines merge by name alone, so one entry can hold pay at several rates; that is
            // why its rate is worked out again below.
            RateEntry* e = lineWhere(w, [&](const RateEntry& r) { return r.TYPE == name; });
            if (!e && earningsLines(w) < 9) {
                w.RQ.push_back({Decimal(), Decimal(), Decimal(), 0, name, "", 0});
                e = &w.RQ.back();
            }
            if (e) {
                e->HOURS += hours[0] + hours[1] + hours[2];
                e->PAY += line.Amount;
                // The rate shown is an average over the entry: 100.00 for 8 hours gives 12.500. An
                // entry without hours gets zero, which also avoids a division by zero.
                e->RATE = e->HOURS.isZero() ? Decimal() : div(e->PAY, e->HOURS, 3);
            }
        }

        // The state items the employee paid on the line.
        if (!line.WCEmple.isZero() || !line.AddWCEmple.isZero())
            addStateItem(w, 1, line.WCEmple.value() + line.AddWCEmple.value(), &StubDeduction::DEDUCTIONWTD);
        addStateItem(w, 3, line.LBEmple, &StubDeduction::DEDUCTIONWTD);
    }

    // The state's unemployment and disability withheld from the employee: the posting keeps them per
    // check, not on every line.
    void stateWithholding(const PRTRANS& t, CheckWork& w)
    {
        addStateItem(w, 2, t.StateUnempWith, &StubDeduction::DEDUCTIONWTD);
        addStateItem(w, 4, t.SDIWithheld, &StubDeduction::DEDUCTIONWTD);
    }

    void distributionLine(const PRDETAIL& line)
    {
        StubDistributionLine d;
        d.EMPLOYEEID = line.EmployeeID;
        d.DATE = line.Date_;
        // Hours and rate are set together, so a kind of time without hours leaves both unset. The
        // rate is cut to two decimals here, not the three used for matching earnings lines.
        if (!line.RegHours.isZero())
            d.REGHOURS = line.RegHours, d.REGRATE = Decimal::fromDouble(line.RegRate, 2);
        if (!line.OvtHours.isZero())
            d.OVTHOURS = line.OvtHours, d.OVTRATE = Decimal::fromDouble(line.OvtRate, 2);
        if (!line.PremiumHours.isZero())
            d.PREMHOURS = line.PremiumHours, d.PREMRATE = Decimal::fromDouble(line.PremiumRate, 2);
        d.AMOUNT = line.Amount;
        const std::string type = clip(line.DetailType.view());
        if (type == "G/L Account") {
            Alias<GLMASTER> g(s_);
            g.Account = line.GLAccount.view();
            // An account that is not on file still gives a line, with empty parentheses after its
            // number.
            const std::string description = get(g, GLM::KEYACCOUNT) == err::None ? clip(g.Description.view()) : "";
            d.DISTRIBUTION = "Account " + clip(line.GLAccount.view()) + " (" + description + ")";
        } else if (type == "Job") {
            const std::string code = line.CostCode.str();
            Alias<JCCOST> j(s_);
            j.JOBID = line.JobID.view();
            j.COSTCODE = line.CostCode.view();
            const std::string description =
                get(j, JCC::KEYJOBCODETYPE) == err::None ? clip(j.DESCRIPTION.view()) : "";
            // The code is padded to 14 so that both pieces can be taken by position: the first
            // COSTCODELEN characters, then positions 11 to 14 trimmed. With a length of 6,
            // "03-100", four blanks and "L" print as "03-100L".
            d.DISTRIBUTION = "Job " + clip(line.JobID.view()) + ", Code " +
                             sub(padTo(code, 14), 1, payrollGlobals(s_).COSTCODELEN) + clip(sub(padTo(code, 14), 11, 4)) + " (" +
                             description + ")";
            if (!blankText(line.ChangeOrder.view()))
                d.DISTRIBUTION += ", ChgOrd " + clip(line.ChangeOrder.view());
        } else if (type == "Equipment") {
            d.DISTRIBUTION =
                "Equipment " + clip(line.EquipmentID.view()) + ",  Category " + clip(line.CostCategory.view());
        }
        // Cut last, so a long description can push the change order off the end of the text.
        d.DISTRIBUTION = cutTo(d.DISTRIBUTION, 60);
        m_.stubDistribution.push_back(std::move(d));
    }

    void deductions(Long id, CheckWork& w)
    {
        const bool included = m_.INCLUDEACCRUALSINGROSS != 0;
        std::vector<PRTDED> rows;
        eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& d) { rows.push_back(d); }, id);
        for (const auto& row : rows) {
            const PRDED& setup = setupOf(row.DedNumber);
            const Decimal match = row.MatchAmount, amount = row.AMOUNT;
            // Summed for every row, including accruals that are not shown below, because
            // yearFigures needs the full amount for the year and taxable figures.
            w.accrualsWTD += match;
            // When accruals count in gross, the match appears as pay here and again within the
            // deduction below, so the two offset each other. An amount of 30 with a match of 20
            // gives an earnings line of 20 and a deduction of 50.
            if (included && !match.isZero() && earningsLines(w) < 9) {
                const std::string name = clip(setup.DESCRIPTION.view());
                RateEntry* e = lineWhere(w, [&](const RateEntry& r) { return r.TYPE == name; });
                if (!e) {
                    w.RQ.push_back({Decimal(), Decimal(), Decimal(), 0, name, "", std::uint8_t(setup.ACCRUAL ? 0 : 1)});
                    e = &w.RQ.back();
                }
                e->PAY += match;
            }
            if (setup.ACCRUAL && !included)
                continue;
            bool made = false;
            StubDeduction& d = deductionEntry(w, 'T', row.DedNumber, &made);
            // Often the entry already exists from gatherEarlierFigures with its name and flags;
            // they are filled in only for a deduction not met there.
            if (made) {
                d.TAXEXEMPT = setup.EXEMPTFEDTAX;
                d.DEDUCTIONNAME = cutTo(clip(setup.ABBREVIATION.view()), 6);
                d.ACCRUAL = setup.ACCRUAL;
            }
            if (setup.ACCRUAL)
                d.DEDUCTIONWTD += match;
            else
                d.DEDUCTIONWTD += included ? amount + match : amount;
        }
    }

    // Works in two passes over the same rows. The first opens 'Z' entries for taxable fringes the
    // employer pays; the second lets the remaining rows join an entry of the same number whatever
    // order the rows were read in, and opens new ones only for non-taxable fringes.
    void unionFringes(Long id, CheckWork& w)
    {
        std::vector<PRUNTRAN> rows;
        eachRow(s_, PRUNTR::KEYTRANSID, [&](const PRUNTRAN& u) { rows.push_back(u); }, id);
        auto byEmployer = [](const PRUNTRAN& u) { return clip(u.PAIDBY.view()) == "Employer"; };
        for (const auto& u : rows) {
            const std::string fringeId = clip(u.FringeID.view());
            const long number = static_cast<long>(val(fringeId).toInt());
            if (byEmployer(u) && u.Taxable == 1) {
                bool made = false;
                // The key is FringeNumber, or the number in FringeID when that is zero. The second
                // pass and fringeYears use the same rule and must change with it, or amounts will
                // miss their entry.
                StubDeduction& d = deductionEntry(w, 'Z', u.FringeNumber ? u.FringeNumber : int(number), &made);
                if (made) {
                    const auto f = fringeSetup(s_, number);
                    // The asterisk marks a taxable fringe and the caret below a non-taxable one.
                    // The mark is one of the six characters, which leaves five for the
                    // abbreviation.
                    d.DEDUCTIONNAME = cutTo(fringeId == "0" ? std::string("*Cash Fringe")
                                                   : "*" + (f ? clip(f->Abbreviation.view()) : std::string()),
                                   6);
                }
                d.DEDUCTIONWTD += u.AMOUNT;
                w.taxableFringe = true;
            }
            // A taxable row goes into the fringe list as well as the deduction list. Fringe "0"
            // has no place here because its name does not come from a setup row.
            if (byEmployer(u) && fringeId != "0") {
                const auto f = fringeSetup(s_, number);
                if (f && clip(f->PAIDBY.view()) != "Employee" &&
                    (!c_.options.unionStubLayout || unionLayoutFringe(int(number))))
                    fringeEntry(w, clip(f->Description.view())).FRINGEWTD += u.AMOUNT;
            }
        }
        for (const auto& u : rows) {
            if (byEmployer(u) && u.Taxable == 1)
                continue;
            const long number = static_cast<long>(val(clip(u.FringeID.view())).toInt());
            const int key = u.FringeNumber ? u.FringeNumber : int(number);
            if (StubDeduction* d = findDeduction(w, 'Z', key)) {
                d->DEDUCTIONWTD += u.AMOUNT;
                continue;
            }
            const auto f = fringeSetup(s_, number);
            // A new entry needs a setup row that asks for the check stub and is paid by the
            // employer; any other row without a matching entry is left off.
            if (f && f->CHECKSTUB && clip(f->PAIDBY.view()) == "Employer") {
                StubDeduction& d = deductionEntry(w, 'Z', key);
                d.DEDUCTIONNAME = cutTo("^" + clip(f->Abbreviation.view()), 6);
                d.DEDUCTIONWTD += u.AMOUNT;
                w.nonTaxableFringe = true;
            }
        }
    }

    // The year figure of each union fringe on the stub: the employee's union rows of earlier checks of the
    // check date's year, counted once per check (this check's own rows are its current amount).
    void fringeYears(CheckWork& w, const std::vector<Long>& ids)
    {
        // Without a union entry on the stub there is nothing to fill, and reading all the
        // employee's union rows is spared.
        if (std::none_of(w.DQ.begin(), w.DQ.end(), [](const StubDeduction& d) { return d.DEDUCTIONTYPE == 'Z'; }))
            return;
        const std::set<Long> own(ids.begin(), ids.end());
        // Without a check date the year is 0, which no dated transaction matches, so the year
        // figures stay at zero.
        const int year = m_.CHECKDATE.dayNumber() ? m_.CHECKDATE.year() : 0;
        std::vector<PRUNTRAN> rows;
        eachRow(s_, PRUNTR::KEYEMPLOYEEID, [&](const PRUNTRAN& u) { rows.push_back(u); }, w.employee.EmployeeID);
        for (auto& d : w.DQ) {
            if (d.DEDUCTIONTYPE != 'Z')
                continue;
            for (const auto& u : rows) {
                const int key = u.FringeNumber ? u.FringeNumber : int(val(clip(u.FringeID.view())).toInt());
                // The check's own transactions already carry its number and date at this point, so
                // without the test on own they would be counted as earlier ones.
                if (key != d.DEDUCTIONID || own.count(Long(u.TRANSID)))
                    continue;
                // The union row is placed in a year by the check date of its transaction; one that
                // is missing or undated is not counted.
                Alias<PRTRANS> t(s_);
                t.TransID = Long(u.TRANSID);
                if (get(t, PRTR::KEYTRANSID) == err::None && t.CheckDate.dayNumber() && t.CheckDate.year() == year)
                    d.DEDUCTIONYTD += u.AMOUNT;
            }
        }
    }

    // Completes the year side of the check. It must run once, after all transactions are in, since
    // several figures add the current amount to a sum begun in gatherEarlierFigures.
    void yearFigures(CheckWork& w, int year, const Decimal& gross)
    {
        const PRPRIOR p = priorYearFigures(s_, w, year);
        const bool included = m_.INCLUDEACCRUALSINGROSS != 0;
        w.accrualsYTD += w.accrualsWTD;
        // With a gross of 1000 and accruals of 50, the taxable figure is 1050 when accruals count
        // in gross and 1000 when they do not.
        w.TaxableWTD = gross + (included ? w.accrualsWTD : Decimal());
        w.TaxableYTD = p.YTDFedGrossUser.value() + gross + (included ? w.accrualsYTD : Decimal());
        w.EICYTD = w.EICWTD;
        // Added and not assigned: gatherEarlierFigures has already put the year's exempt
        // deductions in here as negative amounts, and counted accruals as positive ones.
        w.TotalPayYTD += p.YTDFedGrossUser.value() + w.TotalPayWTD;
        w.FicaYTD = p.YTDSocialSecurityUser.value() + p.YTDMedicareUser.value() + p.YTDTier2EmpleUser.value() +
                    w.FicaWTD;
        taxTotals(w);
    }

    Session& s_;
    CheckModule& m_;
    // The company record and context are held by reference, so both must outlive the run.
    const SYSTEMS& sys_;
    StubContext& c_;
    std::map<int, PRDED> setups_;
};

} // namespace

// Any value other than 0 and 1 selects the handwritten check.
BuildMode buildModeOf(const Decimal& v)
{
    if (v.isZero())
        return BuildMode::CheckRun;
    return v == Decimal(1) ? BuildMode::Alignment : BuildMode::Handwritten;
}

StubOptions stubOptions(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    const IniFile ini((folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "ZWSetup.ini");
    // An option is on only when its value is exactly "1"; a missing key reads as "0" and is off.
    auto on = [&](const char* key) { return clip(ini.getString("Norvane Tessaro", key, "0")) == "1"; };
    // The values are matched to the fields of StubOptions by position, so this order must follow
    // the declaration there.
    return {on("StubLinesByJob"), on("UnionStubLayout"), on("StubDistributionLines")};
}

// Type and id together identify an entry, so deduction 3 and fringe 3 can stand side by side. The
// pointer is good only until the next entry is inserted.
StubDeduction* findDeduction(CheckWork& w, char type, int id)
{
    for (auto& d : w.DQ)
        if (d.DEDUCTIONTYPE == type && d.DEDUCTIONID == id)
            return &d;
    return nullptr;
}

// Finds the entry or inserts an empty one. made, when given, is set in both cases, so the caller
// knows whether name and flags still have to be filled in. Use the reference before the next
// insertion.
StubDeduction& deductionEntry(CheckWork& w, char type, int id, bool* made)
{
    if (made)
        *made = false;
    if (StubDeduction* d = findDeduction(w, type, id))
        return *d;
    if (made)
        *made = true;
    StubDeduction d;
    d.DEDUCTIONTYPE = type;
    d.DEDUCTIONID = id;
    // Keeps the list sorted by type and then id, which puts state items 'P' before deductions 'T'
    // and union fringes 'Z'. A new T5 among P1, T3, T9 and Z2 goes in front of T9.
    auto at = std::find_if(w.DQ.begin(), w.DQ.end(), [&](const StubDeduction& e) {
        return e.DEDUCTIONTYPE != type ? e.DEDUCTIONTYPE > type : e.DEDUCTIONID > id;
    });
    return *w.DQ.insert(at, d);
}

// Loads the employee's year row and sets each year figure to the earlier amount plus this check's,
// so the current figures must be complete first.
PRPRIOR priorYearFigures(Session& s, CheckWork& w, int year)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = w.employee.EmployeeID;
    p.EarningsYear = static_cast<UShort>(year);
    // An employee without a row for the year starts from zeros, and the year figures then equal
    // the current check.
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        static_cast<PRPRIOR&>(p) = PRPRIOR{};
    w.ytdVacHours = p.YTDVacHoursUser;
    w.ytdVacDollars = p.YTDVacDollarsUser;
    w.ytdSickHours = p.YTDSickHoursUser;
    w.ytdSickDollars = p.YTDSickDollarsUser;
    w.RegularHoursYTD = p.YTDRegHoursUser.value() + w.RegularHoursWTD;
    w.OvertimeHoursYTD = p.YTDOvertimeHoursUser.value() + w.OvertimeHoursWTD;
    w.PremiumHoursYTD = p.YTDPremiumHoursUser.value() + w.PremiumHoursWTD;
    w.NonTaxableYTD = p.YTDOtherPayUser.value() + w.NonTaxableWTD;
    w.FedTaxYTD = p.YTDFedTaxUser.value() + w.FedTaxWTD;
    // State and local tax are added to, unlike the lines above, because their earlier amounts come
    // from the state and locality rows summed in gatherEarlierFigures. Calling this twice would
    // count the check twice.
    w.StateTaxYTD += w.StateTaxWTD;
    w.LocalTaxYTD += w.LocalTaxWTD;
    return static_cast<PRPRIOR&>(p);
}

void taxTotals(CheckWork& w)
{
    w.TotalDeductionsWTD = w.FedTaxWTD + w.FicaWTD + w.StateTaxWTD + w.LocalTaxWTD;
    // The year total already holds the earlier deductions and state items, and only the taxes are
    // added here. All four year taxes must be set before this runs, and it may run only once per
    // check.
    w.TotalDeductionsYTD += w.FedTaxYTD + w.FicaYTD + w.StateTaxYTD + w.LocalTaxYTD;
}

// The member pointer chooses the column, so current and year amounts of one item meet in the same
// entry. The id indexes the names below and must be from 1 to 4.
void addStateItem(CheckWork& w, int id, const Decimal& amount, Decimal StubDeduction::*figure)
{
    static constexpr const char* names[] = {"", "WCDed", "Unemp", "LiabR", "SDI"};
    // A zero amount opens no entry, which keeps items the employee does not pay off the stub.
    if (amount.isZero())
        return;
    bool made = false;
    StubDeduction& d = deductionEntry(w, 'P', id, &made);
    if (made)
        d.DEDUCTIONNAME = names[id];
    d.*figure += amount;
}

// Entries are looked up by description and not by fringe id, which is how the current and year
// amounts reach the same line. The reference is good until another fringe is added.
StubFringe& fringeEntry(CheckWork& w, std::string_view description, bool* made)
{
    if (made)
        *made = false;
    for (auto& f : w.FQ)
        if (clip(f.DESCRIPTION) == clip(description))
            return f;
    if (made)
        *made = true;
    w.FQ.push_back({cutTo(description, 20), Decimal(), Decimal()});
    return w.FQ.back();
}

// Starts the year side of a check from the stored figures of the employee and year: states,
// localities, deductions and, unless it is handwritten, union fringes. It mostly adds, so w must
// be fresh.
void gatherEarlierFigures(Session& s, CheckWork& w, int year, const StubOptions& o, bool handwritten)
{
    const UShort employee = w.employee.EmployeeID;
    const UShort y = static_cast<UShort>(year);
    const bool included = checkModule(s).INCLUDEACCRUALSINGROSS != 0;

    // Every state of the year's figures: the posting writes one for each state a check was worked in,
    // whether or not the employee has a state row set up for it.
    eachRow(s, PRPS::KEYEMPLOYEEYEAR, [&](const PRPRIORS& p) {
        w.StateTaxYTD += p.YTDStateTaxUser;
        const Decimal wc = money(p.YTDWCEmployeeUser) + money(p.YTDAddWCEmployeeUser);
        const Decimal unemp = money(p.YTDUnempEmployeeUser), liab = money(p.YTDLiabEmployeeUser);
        const Decimal sdi = p.YTDDisabilityUser;
        w.TotalDeductionsYTD += wc + unemp + liab + sdi;
        addStateItem(w, 1, wc, &StubDeduction::DEDUCTIONYTD);
        addStateItem(w, 2, unemp, &StubDeduction::DEDUCTIONYTD);
        addStateItem(w, 3, liab, &StubDeduction::DEDUCTIONYTD);
        addStateItem(w, 4, sdi, &StubDeduction::DEDUCTIONYTD);
    }, employee, y);

    std::vector<std::string> localities;
    // Local tax is looked up only for the localities set up for the employee; one without figures
    // for the year adds nothing.
    eachRow(s, PREL::KEYEMPLOYEEID, [&](const PREMPL& r) { localities.push_back(r.LocalityID.str()); }, employee);
    for (const auto& locality : localities) {
        Alias<PRPRIORL> p(s);
        p.EmployeeID = employee;
        p.LocalityID = locality;
        p.EarningsYear = y;
        if (get(p, PRPL::KEYEMPLOYEELOCALITYYEAR) == err::None)
            w.LocalTaxYTD += p.YTDLocalTaxUser;
    }

    std::vector<UShort> numbers;
    eachRow(s, PRED::KEYEMPLOYEEID, [&](const PREMPD& r) { numbers.push_back(r.DedNumber); }, employee);
    for (UShort number : numbers) {
        Alias<PRPRIORD> p(s);
        p.EmployeeID = employee;
        p.DedNumber = Decimal(int(number));
        p.EARNINGSYEAR = y;
        // A deduction set up for the employee but without figures for the year reads as zeros, so
        // it can still get its entry on the stub.
        if (get(p, PRPD::KEYEMPLOYEEDEDYEAR) != err::None)
            static_cast<PRPRIORD&>(p) = PRPRIORD{};
        const PRDED setup = deductionSetup(s, number);
        if (handwritten) {
            // For a handwritten check, deductions exempt from federal tax are left out of the year
            // total, though they still get an entry below.
            if (!setup.EXEMPTFEDTAX)
                w.TotalDeductionsYTD += p.YEARUSER;
            bool made = false;
            StubDeduction& d = deductionEntry(w, 'T', number, &made);
            if (made) {
                d.DEDUCTIONNAME = cutTo(clip(setup.ABBREVIATION.view()), 6);
                d.DEDUCTIONYTD = p.YEARUSER;
            }
            continue;
        }
        w.accrualsYTD += p.MATCHYEARUSER;
        w.TotalDeductionsYTD += p.YEARUSER;
        if (findDeduction(w, 'T', number))
            continue;
        // The accrual is already in accrualsYTD above, so only its entry on the stub is dropped
        // here.
        if (setup.ACCRUAL && !included)
            continue;
        StubDeduction& d = deductionEntry(w, 'T', number);
        d.TAXEXEMPT = setup.EXEMPTFEDTAX;
        d.DEDUCTIONNAME = cutTo(clip(setup.ABBREVIATION.view()), 6);
        d.ACCRUAL = setup.ACCRUAL;
        if (setup.ACCRUAL) {
            d.DEDUCTIONYTD = p.MATCHYEARUSER;
            if (!setup.EXEMPTFEDTAX)
                w.TotalPayYTD += p.MATCHYEARUSER;
        } else {
            // With 300 deducted and 120 matched over the year, the entry shows 420 when accruals
            // count in gross and 300 when they do not, in step with how deductions builds the
            // current amount.
            d.DEDUCTIONYTD = p.YEARUSER.value() + (included ? p.MATCHYEARUSER.value() : Decimal());
            // Exempt deductions are taken off now, and yearFigures adds the year's gross later:
            // 20000 with 1500 exempt gives 18500 before this check's pay.
            if (setup.EXEMPTFEDTAX == 1)
                w.TotalPayYTD -= p.YEARUSER;
        }
    }
    if (handwritten)
        return;

    std::vector<PRPRIORF> fringes;
    eachRow(s, PRPF::KEYEMPLOYEEYEAR, [&](const PRPRIORF& r) { fringes.push_back(r); }, employee, y);
    for (const auto& f : fringes) {
        // Fringe 0 has no description to be listed under, and unionFringes leaves it out of the
        // current column as well.
        if (f.FringeID == 0 || (o.unionStubLayout && !unionLayoutFringe(f.FringeID)))
            continue;
        const auto setup = fringeSetup(s, f.FringeID);
        if (!setup || clip(setup->PAIDBY.view()) == "Employee")
            continue;
        fringeEntry(w, clip(setup->Description.view())).FRINGEYTD += f.YEARUSER;
    }
}

void emptyPrintRecords(Session& s)
{
    if (emptyPrintJob(s) != err::None)
        FileErrorMessage(s, " Deleting PRCPrint");
}

void closePrintRecords(Session& s, PrintRecordBatch& batch)
{
    if (batch.close() != err::None)
        FileErrorMessage(s, " Inserting PRCPrint");
}

// Runs the whole build: empties the job, sets the company lines, then makes the records for the
// mode held in s.DECIMALVARIABLE. The outcome is left in buildRefused.
void buildPrintRecords(Session& s, bool distributionLines)
{
    auto& m = checkModule(s);
    // Reset first, so that a refusal from an earlier build does not stick to this one.
    m.buildRefused = false;
    const BuildMode mode = buildModeOf(s.DECIMALVARIABLE);
    emptyPrintRecords(s);
    const SYSTEMS sys = companyRecord(s);
    fillCompanyLines(s, sys);

    StubContext c;
    c.mode = mode;
    c.options = stubOptions(s);
    // The caller can switch the distribution lines off but cannot switch them on against the
    // setting.
    if (!distributionLines)
        c.options.stubDistributionLines = false;
    // Used for the single record of an alignment or handwritten check; a check run makes a new
    // CheckWork for each check, so that no sums carry over.
    CheckWork w;
    w.company = sys;
    int failed = 0;
    {
        // A run's thousands of records: a commit per group of them, not one each.
        PrintRecordBatch batch(s);
        switch (mode) {
        case BuildMode::CheckRun: failed = CheckRun(s, sys, c).run(); break;
        case BuildMode::Alignment: failed = buildAlignmentCheck(s, w, c); break;
        case BuildMode::Handwritten: failed = buildHandwrittenCheck(s, w, c); break;
        }
        // The batch is closed inside this block so that its records are written before a refused
        // job is emptied below; a batch still open could add records after that.
        closePrintRecords(s, batch);
    }
    if (failed) {
        // Nothing of a refused job prints.
        m.buildRefused = true;
        // Only the print records go. Transactions stamped before the refusal keep their mark of 2,
        // and the next run takes them up again through the test in gather.
        emptyPrintRecords(s);
    }
}

// Passing true leaves the distribution lines to the setting.
void CREATEPRCPRINT(Session& s) { buildPrintRecords(s, true); }

} // namespace tespr
