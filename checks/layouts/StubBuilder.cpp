// The stub builder: the checks of a run built from the posted payroll files, stamped and printed one
// employee at a time; the handwritten check; the alignment sample.
#include "checks/layouts/StubBuilder.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

std::string plainNumber(const Decimal& v)
{
    std::string text = v.normalized().toString();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string fiveDigits(const std::string& number)
{
    return number.size() < 5 ? std::string(5 - number.size(), '0') + number : number;
}

namespace {

std::string ssnText(long ssn, int mode)
{
    std::string digits = std::to_string(ssn < 0 ? -ssn : ssn);
    if (digits.size() < 9)
        digits.insert(0, 9 - digits.size(), '0');
    if (mode == 1)
        return "  " + digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5, 4);
    if (mode == 2)
        return "  XXX-XX-" + digits.substr(5, 4);
    return {};
}

// Hours remaining of a kind: hours earned (a floating value) less the hours taken this week.
Decimal remaining(double earned, const Decimal& taken) { return Decimal::fromDouble(earned, 4) - taken; }

} // namespace

StubCheckBuilder::StubCheckBuilder(Session& s, const SYSTEMS& company) : s_(s), m_(checkModule(s)), sys_(company) {}
StubCheckBuilder::~StubCheckBuilder() = default;

void StubCheckBuilder::build()
{
    const Decimal& mode = s_.DECIMALVARIABLE;
    if (mode == Decimal(1)) {
        BuildAlignmentCheck();
    } else if (!mode.isZero()) {
        BuildHandwrittenCheck();
    } else if (sys_.PRCheckCopies > 1 && sys_.PRCHECKCOLLATE) {
        // Collated copies: the whole run again, numbered from the same first number.
        const CheckNumbers::Place first = CheckNumbers::place(m_);
        for (int copy = 0; copy < sys_.PRCheckCopies; ++copy) {
            CheckNumbers::rewind(m_, first);
            BuildCheckRun();
        }
    } else {
        BuildCheckRun();
    }
}

void StubCheckBuilder::BuildCheckRun()
{
    const int perCheck = sys_.PRCheckCopies < 2 || sys_.PRCHECKCOLLATE ? 1 : sys_.PRCheckCopies;
    for (std::size_t row : CheckNumbers::passRows(m_)) {
        bool printed = false;
        for (int copy = 0; copy < perCheck; ++copy) {
            if (!buildEmployee(row))
                break;
            printed = true;
            m_.pay[row].CHECKNO = CheckNumbers::next(m_).toString();
        }
        if (printed)
            m_.numbers.used(m_);
    }
}

bool StubCheckBuilder::buildEmployee(std::size_t row)
{
    const std::uint16_t employee = m_.pay[row].EMPID;
    DeductionQueue.clear();
    PayTypeQueue.clear();
    Alias<PREMP> e(s_);
    e.EmployeeID = employee;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
        clear(e);
        e.EmployeeID = employee;
    }
    nameAndAddress(e, false);

    VACATIONSICKMESSAGE.clear();
    if (steps.timeOff) {
        const Decimal vacation = remaining(e.VacEarned, e.WTDVacHours);
        if (sys_.PRVACATIONONSTUB == 1 && !vacation.isZero())
            VACATIONSICKMESSAGE = clip(sys_.VacationTitle.view()) + " Hrs Remaining: " + plainNumber(vacation);
        const Decimal sick = remaining(e.SickEarned, e.WTDSickHours);
        if (sys_.PRSICKPAYONSTUB == 1 && !sick.isZero())
            VACATIONSICKMESSAGE = left(VACATIONSICKMESSAGE + "   " + clip(sys_.SickTitle.view()) +
                                       " Hrs Remaining: " + plainNumber(sick));
        VACATIONSICKMESSAGE = cutTo(VACATIONSICKMESSAGE, 200);
    }

    const std::string number = CheckNumbers::next(m_).toString();
    CHECKNO = steps.voucherPrefix && m_.CHECKPASS == "Vouchers" ? clip(m_.VOUCHERNUMBERPREFIX) + number
                                                                 : fiveDigits(number);

    std::vector<long> ids;
    eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        if (t.Paid == 0 || t.Paid == 2)
            ids.push_back(t.TransID);
    }, employee);
    if (!stampChecks(e, ids)) {
        resetCheck();
        return false;
    }

    employeeFigures(e);
    bool taxableFringe = false, nonTaxableFringe = false;
    for (long id : ids)
        postedCheck(id, e, taxableFringe, nonTaxableFringe);
    afterChecks(e, ids);

    CHECKDATE = m_.CHECKDATE;
    PERIODENDDATE = m_.PAYPERIODEND;
    FRINGEMESSAGE.clear();
    if (steps.fringeLegend)
        FRINGEMESSAGE = taxableFringe && nonTaxableFringe ? "*Taxable Fringe  ^Non-Taxable Fringe"
                        : taxableFringe                   ? "*Taxable Fringe Benefit"
                        : nonTaxableFringe                ? "^Non-Taxable Fringe Benefit"
                                                          : "";
    printCheck(runFace(employee));
    resetCheck();
    return true;
}

// The employee's posted checks take the check number and date, and a pre-notification employee's direct
// deposits move back into net pay, all as one unit of work: inside the run's transaction as pending work
// of its own, outside a run in a transaction of its own. A unit that fails is undone whole and the clerk
// told; that employee's check does not print.
bool StubCheckBuilder::stampChecks(const PREMP& e, const std::vector<long>& ids)
{
    if (ids.empty())
        return true;
    struct Transfer {
        long trans;
        UShort number;
        Decimal amount;
    };
    std::vector<Transfer> transfers;
    if (e.DirectDeposit == 2)
        for (long id : ids)
            eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& d) {
                if (d.AMOUNT.isZero())
                    return;
                Alias<PRDED> setup(s_);
                setup.DEDNUMBER = d.DedNumber;
                if (get(setup, PRD::KEYDEDNUMBER) == err::None && setup.DIRECTDEPOSIT)
                    transfers.push_back({id, d.DedNumber, d.AMOUNT});
            }, Long(id));

    Database& db = *s_.database();
    const bool inRun = db.inTransaction();
    std::optional<Transaction> own;
    std::int64_t scope = 0;
    int rc = err::None;
    if (inRun) {
        scope = db.openScope(Database::ScopeKind::Pending);
    } else {
        std::vector<std::string> files{schemaOf<PRTRANS>().table};
        if (!transfers.empty())
            files.push_back(schemaOf<PRTDED>().table);
        own.emplace(db);
        rc = own->begin(files, db.lockWait());
    }
    // Stamped as the posting numbers it: a voucher of its own sequence carries its prefix.
    const std::string number = CheckNumbers::text(m_);
    for (std::size_t i = 0; rc == err::None && i < ids.size(); ++i) {
        Alias<PRTRANS> t(s_);
        t.TransID = Long(ids[i]);
        rc = get(t, PRTR::KEYTRANSID);
        for (const Transfer& x : transfers) {
            if (rc != err::None || x.trans != ids[i])
                continue;
            Alias<PRTDED> d(s_);
            d.TransID = Long(x.trans);
            d.DedNumber = x.number;
            rc = get(d, PRTRD::KEYTRANSDED);
            if (rc == err::None) {
                t.NetPay = t.NetPay.value() + d.AMOUNT.value();
                d.AMOUNT = 0;
                rc = put(d);
            }
        }
        if (rc != err::None)
            break;
        t.Paid = 2;
        t.CheckNo = number;
        t.CheckDate = m_.CHECKDATE;
        rc = put(t);
    }
    const int failed = rc;
    if (rc == err::None)
        rc = inRun ? db.keepScope(scope) : own->commit();
    else if (inRun)
        db.undoScope(scope);
    else
        own->rollback();
    if (rc == err::None)
        return true;
    message(s_,
            "The posted checks of employee " + std::to_string(e.EmployeeID) + " " + clip(THEFULLNAME) +
                " could not be stamped with check number " + number + " (" + err::text(failed ? failed : rc) +
                ").|That check was not printed.",
            "Check Not Printed", Icon::Exclamation);
    return false;
}

void StubCheckBuilder::postedCheck(long id, const PREMP&, bool& taxableFringe, bool& nonTaxableFringe)
{
    Alias<PRTRANS> t(s_);
    t.TransID = Long(id);
    if (get(t, PRTR::KEYTRANSID) != err::None)
        return;
    NETWK += t.NetPay;
    checkFigures(t);

    eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& line) {
        if (steps.distribution) {
            Alias<GLMASTER> gl(s_);
            gl.Account = line.GLAccount.view();
            // An account missing from the ledger is shown by its number.
            const std::string description = get(gl, GLM::KEYACCOUNT) == err::None ? clip(gl.Description.view())
                                                                                  : clip(line.GLAccount.view());
            PayTypeQueue.push_back({clip(line.GLAccount.view()), cutTo(description, 50), line.Amount});
        }
        if (!line.WCEmple.isZero() || !line.AddWCEmple.isZero())
            deduction('P', 1).wtd += line.WCEmple.value() + line.AddWCEmple.value();
        if (!line.StateUnempWith.isZero())
            deduction('P', 2).wtd += line.StateUnempWith;
        if (!line.LBEmple.isZero())
            deduction('P', 3).wtd += line.LBEmple;
        if (!line.SDIWithheld.isZero())
            deduction('P', 4).wtd += line.SDIWithheld;
    }, Long(id));

    eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& d) { deduction('T', d.DedNumber).wtd += d.AMOUNT; }, Long(id));
    unionFringes(id, taxableFringe, nonTaxableFringe);
}

// The union fringes of a check on the stub: employer-paid taxable ones marked "*", then those the fringe
// setup shows on the stub marked "^". A fringe's row goes by the numeric fringe id alone, both when it is
// looked up and when it is made, so that one fringe never makes two rows.
void StubCheckBuilder::unionFringes(long id, bool& taxableFringe, bool& nonTaxableFringe)
{
    std::vector<PRUNTRAN> rows;
    eachRow(s_, PRUNTR::KEYTRANSID, [&](const PRUNTRAN& u) { rows.push_back(u); }, Long(id));
    auto fringeOf = [this](int number) -> std::optional<PRFRINGE> {
        Alias<PRFRINGE> f(s_);
        f.FRINGEID = ULong(number);
        if (get(f, PRF::KEYFRINGEID) != err::None)
            return std::nullopt;
        return static_cast<PRFRINGE&>(f);
    };
    std::vector<bool> taken(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PRUNTRAN& u = rows[i];
        if (clip(u.PAIDBY.view()) != "Employer" || u.Taxable != 1)
            continue;
        taken[i] = true;
        const int fringe = int(val(clip(u.FringeID.view())).toInt());
        bool made = false;
        Deduction& d = deduction('Z', fringe, &made);
        d.wtd += u.AMOUNT;
        if (made) {
            const auto f = fringeOf(fringe);
            d.name = cutTo("*" + (f ? clip(f->Abbreviation.view()) : std::string()), 6);
            taxableFringe = true;
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (taken[i])
            continue;
        const PRUNTRAN& u = rows[i];
        const int fringe = int(val(clip(u.FringeID.view())).toInt());
        if (Deduction* d = findDeduction('Z', fringe)) {
            d->wtd += u.AMOUNT;
            continue;
        }
        const auto f = fringeOf(fringe);
        if (!f || !f->CHECKSTUB || clip(f->PAIDBY.view()) != "Employer")
            continue;
        Deduction& d = deduction('Z', fringe);
        d.name = cutTo("^" + clip(f->Abbreviation.view()), 6);
        d.wtd += u.AMOUNT;
        nonTaxableFringe = true;
    }
}

void StubCheckBuilder::nameAndAddress(const PREMP& e, bool fullName)
{
    std::string name = clip(e.FirstName.view()) + " ";
    if (!clip(e.Middle.view()).empty())
        name += cutTo(left(e.Middle.view()), 1) + ". ";
    name = cutTo(name + clip(e.LastName.view()), 30);
    if (!clip(e.Suffix.view()).empty())
        name = cutTo(clip(name) + ", " + clip(e.Suffix.view()), 30);
    THEFULLNAME = name;

    const std::string city = clip(e.City.view()) + ", " + clip(e.State.view()) + "  " + clip(e.Zip.view());
    ADDRESS1 = cutTo(e.Address1.view(), 40);
    if (!clip(e.Address2.view()).empty()) {
        ADDRESS2 = cutTo(e.Address2.view(), 40);
        ADDRESS3 = cutTo(city, 40);
    } else {
        ADDRESS2 = cutTo(city, 40);
        ADDRESS3.clear();
    }
    const int ssn = sys_.SSONCHECK == 1 ? 1 : sys_.SSONCHECK == 2 ? 2 : 0;
    NAMENUMBERSSN = cutTo("(" + std::to_string(e.EmployeeID) + ") " +
                              (fullName ? clip(e.FullName.view()) : clip(THEFULLNAME)) + ssnText(e.SSN, ssn),
                          50);
}

StubCheckBuilder::Face StubCheckBuilder::runFace(std::uint16_t employee) const
{
    Alias<PREMP> e(s_);
    e.EmployeeID = employee;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        clear(e);
    const bool forced = steps.forcePaychecks && m_.FORCEPAYCHECKS != 0;
    if (e.DirectDepositFullAmt == 1 && e.DirectDeposit == 1 && !forced)
        return Face::Voucher;
    return NETWK > Decimal() ? Face::Check : Face::Void;
}

void StubCheckBuilder::resetCheck()
{
    NETWK = Decimal();
    DEDNAME.fill(std::string());
    DEDWK.fill(Decimal());
    resetFigures();
}

void StubCheckBuilder::BuildHandwrittenCheck()
{
    DeductionQueue.clear();
    PayTypeQueue.clear();
    Alias<PRTIMHD> h(s_);
    h.TimesheetID = ULong(val(clip(s_.GLOBALREPORTLIMIT)).toInt());
    if (get(h, PRTH::KEYTIMESHEETID) != err::None)
        clear(h);
    Alias<PREMP> e(s_);
    e.EmployeeID = h.EmployeeID;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        clear(e);
    nameAndAddress(e, true);
    CHECKNO = fiveDigits(clip(h.CheckNo.view()));
    CHECKDATE = h.CHECKDATE;
    m_.CHECKDATE = h.CHECKDATE;
    PERIODENDDATE = h.ENDDATE;
    NETWK = h.NETPAY;
    VACATIONSICKMESSAGE.clear();
    FRINGEMESSAGE.clear();
    handwrittenFigures(h, e);
    if (!h.SDI.isZero())
        deduction('P', 4).wtd += h.SDI;
    eachRow(s_, PRHCD::KEYTIMESHEETID, [&](const PRHCKDET& d) { deduction('T', d.DEDNUMBER).wtd += d.AMOUNT; },
            Long(h.TimesheetID));
    printCheck(Face::Check);
    resetCheck();
}

void StubCheckBuilder::BuildAlignmentCheck()
{
    DeductionQueue.clear();
    PayTypeQueue.clear();
    THEFULLNAME = "Employee Name";
    ADDRESS1 = "Employee Address 1";
    NAMENUMBERSSN = "(999) Employee Name  000-00-0000";
    ADDRESS2 = "Employee Address 2";
    ADDRESS3 = "City, ST  99999-9999";
    CHECKNO = "00000";
    CHECKDATE = m_.CHECKDATE;
    NETWK = Decimal("99999.99");
    for (int id = 1; id <= 12; ++id) {
        Deduction& d = deduction('T', id);
        d.name = "Ded" + std::to_string(id);
        d.wtd = Decimal("99.99");
    }
    PERIODENDDATE = m_.PAYPERIODEND;
    VACATIONSICKMESSAGE.clear();
    FRINGEMESSAGE.clear();
    alignmentFigures();
    printCheck(Face::Check);
    resetCheck();
}

void StubCheckBuilder::fillSlots()
{
    DEDNAME.fill(std::string());
    DEDWK.fill(Decimal());
    std::size_t n = 0;
    Decimal total;
    for (const Deduction& d : DeductionQueue) {
        if (d.wtd.isZero())
            continue;
        if (n == DEDNAME.size())
            break;
        DEDNAME[n] = d.name;
        DEDWK[n] = d.wtd;
        if (!d.name.starts_with("^"))
            total += d.wtd;
        ++n;
    }
    if (n >= 1 && n <= 10) {
        DEDNAME[n] = "Total:";
        DEDWK[n] = total;
    }

    PTQDESC.fill(std::string());
    PTQAMOUNT.fill(Decimal());
    Decimal sum;
    for (std::size_t i = 0; i < PayTypeQueue.size() && i < PTQDESC.size(); ++i) {
        PTQDESC[i] = PayTypeQueue[i].description;
        PTQAMOUNT[i] = PayTypeQueue[i].amount;
        sum += PayTypeQueue[i].amount;
    }
    if (!PayTypeQueue.empty() && PayTypeQueue.size() <= 11) {
        PTQDESC[PayTypeQueue.size()] = "Total:";
        PTQAMOUNT[PayTypeQueue.size()] = sum;
    }
}

void StubCheckBuilder::MakeCheckWords() { CheckWords = cutTo(AmountToWords(NETWK, sys_.CurrencyFormat == 0), 120); }

StubCheckBuilder::Deduction* StubCheckBuilder::findDeduction(char type, int id)
{
    for (Deduction& d : DeductionQueue)
        if (d.type == type && d.id == id)
            return &d;
    return nullptr;
}

StubCheckBuilder::Deduction& StubCheckBuilder::deduction(char type, int id, bool* made)
{
    if (made)
        *made = false;
    if (Deduction* d = findDeduction(type, id))
        return *d;
    if (made)
        *made = true;
    Deduction d;
    d.type = type;
    d.id = id;
    static constexpr const char* withholdings[] = {"", "WCDed", "Unemp", "Liab", "SDI"};
    if (type == 'P' && id >= 1 && id <= 4)
        d.name = withholdings[id];
    else if (type == 'T')
        d.name = deductionName(id);
    const auto at = std::find_if(DeductionQueue.begin(), DeductionQueue.end(), [&](const Deduction& e) {
        return e.type != type ? e.type > type : e.id > id;
    });
    return *DeductionQueue.insert(at, std::move(d));
}

std::string StubCheckBuilder::deductionName(int number)
{
    Alias<PRDED> d(s_);
    d.DEDNUMBER = UShort(number);
    return get(d, PRD::KEYDEDNUMBER) == err::None ? cutTo(clip(d.ABBREVIATION.view()), 6) : std::string();
}

} // namespace tespr
