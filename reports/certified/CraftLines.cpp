// The craft lines of the certified payroll report: every employee of a job and week with one line per
// check and craft, the line's hours, rates, gross and check amounts, the job totals they add to, the
// itemized fringes, deductions and accruals below a line, and the deductions summed for the statements.
// Also the export writers the lines go to: entered once per process by the writers' own registration,
// chosen per run by the definition's export kind.
#include "reports/certified/CraftLines.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/certified/CertifiedPages.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRUNTRAN.h"

namespace tespr::certified {

namespace craftlines {

struct Writers {
    std::mutex mutex;
    std::map<ExportKind, CraftLineWriterMaker> makers;
};
Writers& writers()
{
    static Writers w;
    return w;
}

// A session's own maker, in place of the process's writers.
struct SessionWriter {
    CraftLineWriterMaker make;
};

} // namespace craftlines
using namespace craftlines;

void registerCraftLineWriter(ExportKind kind, CraftLineWriterMaker make)
{
    std::lock_guard lock(writers().mutex);
    writers().makers[kind] = std::move(make);
}

void setSessionCraftLineWriter(Session& s, CraftLineWriterMaker make) { s.slot<SessionWriter>().make = std::move(make); }

std::unique_ptr<CraftLineWriter> craftLineWriter(Session& s, const PRLIMITS& definition)
{
    if (auto& own = s.slot<SessionWriter>().make)
        return own(s, definition);
    const auto kind = static_cast<ExportKind>(definition.MATERIAL);
    if (kind == ExportKind::None)
        return nullptr;
    CraftLineWriterMaker make;
    {
        std::lock_guard lock(writers().mutex);
        auto it = writers().makers.find(kind);
        if (it == writers().makers.end())
            return nullptr;
        make = it->second;
    }
    return make(s, definition);
}

} // namespace tespr::certified

// ---- The employees and craft lines of one job and week ----

namespace tespr::certified {

namespace craftlines {

// The standard category of an ethnic code and the code's label slot (0-based).
struct Ethnicity {
    const char* code;
    int slot;
    const char* category;
};
constexpr Ethnicity kEthnicities[] = {
    {"African American", 1, "Black or African American"},
    {"Hispanic", 2, "Hispanic or Latino"},
    {"Asian", 3, "Asian"},
    {"American Indian", 4, "American Indian or Alaska Native"},
    {"Caucasian", 0, "White"},
    {"Pacific", 5, "Native Hawaiian or Other Pacific Islander"},
    {"Mixed", 6, "Two or More Races"},
    {"Other", 7, "Other"},
};

Decimal ratio(const Decimal& amount, const Decimal& hours)
{
    if (hours.isZero())
        return Decimal();
    // Amounts and hours of two places (the usual case) divide in whole hundredths: the rate the general
    // division gives, whose sixteen places cannot round these sizes differently, at a fraction of its cost.
    constexpr std::int64_t kRoom = 1'000'000'000;
    if (amount.places() <= 2 && hours.places() <= 2) {
        const Decimal::Mantissa a = amount.rescale(2).mantissa(), h = hours.rescale(2).mantissa();
        if (a > -kRoom && a < kRoom && h > -kRoom && h < kRoom) {
            const bool negative = (a < 0) != (h < 0);
            const std::int64_t n = std::int64_t(a < 0 ? -a : a) * 10'000, d = std::int64_t(h < 0 ? -h : h);
            std::int64_t q = n / d;
            const std::int64_t r = n % d;
            if (r == 0)
                // Exact in four places: the quotient as division leaves it, without trailing zeros.
                return Decimal::fromParts(negative ? -q : q, 4).normalized();
            if (2 * r >= d)
                ++q;   // half away from zero
            return Decimal::fromParts(negative ? -q : q, 4);
        }
    }
    return (amount / hours).round(4);
}

} // namespace craftlines
using namespace craftlines;

std::string ethnicityText(std::string_view code, const std::array<std::string, 8>& slots)
{
    const std::string c = clip(code);
    for (const Ethnicity& e : kEthnicities)
        if (c == e.code)
            return clip(slots[std::size_t(e.slot)]).empty() ? c : std::string(e.category);
    return c;
}

// The first tax table at or after the employee's, found once a run for each table number.
const std::string& CertifiedRun::taxStatus()
{
    auto [status, unread] = taxStatusOf_.try_emplace(emp_.TaxTable);
    if (unread)
        for (auto& t : walk(s_, PRTT::KEYTABLEID).where(&PRTAXTBL::TABLEID, Condition::Ge, emp_.TaxTable)) {
            status->second = clip(utf8Left(t.TableName.view(), 20));
            break;
        }
    return status->second;
}

std::string CertifiedRun::employeeInfo()
{
    std::string address;
    if (d_.INCLUDEADDRESSINFO == 0)
        address = cutTo(clip(emp_.Address1.view()) + (clip(emp_.Address2.view()).empty() ? "" : ", " + clip(emp_.Address2.view())) +
                            (clip(emp_.City.view()).empty() ? "" : ", " + clip(emp_.City.view())) +
                            (clip(emp_.State.view()).empty() ? "" : "  " + clip(emp_.State.view())) +
                            (clip(emp_.Zip.view()).empty() ? "" : "  " + clip(emp_.Zip.view())),
                        150);
    const std::string& status = taxStatus();
    const std::string six(6, ' ');
    std::string text = idLine_;
    if (!clip(emp_.Sex.view()).empty())
        text += six + clip(emp_.Sex.view());
    if (const std::string ethnic = ethnicityText(emp_.EthnicCode.view(), ethnicSlots_); !ethnic.empty())
        text += six + ethnic;
    text += six + status;
    if (!Decimal(emp_.FedExempt).isZero())
        text += six + std::to_string(Decimal(emp_.FedExempt).toInt()) + " Exemptions";
    if (!address.empty())
        text += six + address;
    if (d_.DEFERREDCOMPENSATION != 0 && !clip(emp_.Phone.view()).empty())
        text += six + clip(emp_.Phone.view());
    if (d_.OTHERINCOME != 0 && !emp_.HireDate.isNull())
        text += six + "Hired " + format(emp_.HireDate, "@d1");
    if (d_.INCLUDEADDRESS != 0 && !emp_.BirthDate.isNull())
        text += six + "Birth Date: " + format(emp_.BirthDate, "@d1");
    return cutTo(left(text), 500);
}

void CertifiedRun::employee(std::span<const std::uint32_t> groups)
{
    const UShort employeeId = groups_[groups.front()].EMPID;
    EmployeeRead* read = nullptr;
    if (auto kept = employeesRead_.find(employeeId); kept != employeesRead_.end() && kept->second.rc == err::None) {
        read = &kept->second;
        if (kept->second.whole) {
            emp_ = *kept->second.whole;
            empFieldsOnly_ = false;
        } else if (empFieldsOnly_) {
            // The row's other members are still cleared from the last employee's fields.
            kept->second.fields.over(emp_);
        } else {
            kept->second.fields.into(emp_);
            empFieldsOnly_ = true;
        }
    } else {
        Alias<PREMP> e(s_);
        e.EmployeeID = employeeId;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            clear(e);
        emp_ = e;
        empFieldsOnly_ = false;
    }
    const std::string ssn = ssnDigits(emp_.SSN);
    switch (d_.PRIORYEAR) {
    case 1:
        idText_ = std::to_string(emp_.EmployeeID);
        idLine_ = "ID: " + idText_;
        break;
    case 2:
        idText_ = "xxx-xx-" + ssn.substr(5);
        idLine_ = "SSN: " + idText_;
        break;
    default:
        idText_ = ssn.substr(0, 3) + "-" + ssn.substr(3, 2) + "-" + ssn.substr(5);
        idLine_ = "SSN: " + idText_;
        break;
    }
    // The WH-347 prints the employee block, the same on each of his lines, and no information line.
    if (layout_ == Layout::WH347) {
        // The tax tables are read as the information line reads them, once a table number.
        (void)taxStatus();
        if (!read) {
            employeeBlock_ = employeeBlock();
        } else {
            if (read->block.empty())
                read->block = employeeBlock();
            employeeBlock_ = read->block;
        }
    } else {
        employeeInfo_ = employeeInfo();
    }
    if (layout_ == Layout::Contractor) {
        const int length = int(utf8Length(clip(emp_.FullName.view())));
        if (report::Control* info = bands_.employee->control("?EMPLOYEEINFO"))
            info->rect.x = length <= 25 ? 1300 : 1300 + 70 * (length - 25);
        frame_->print(*bands_.employee);
        exportEmployee();
    }
    ++grand_.employees;

    for (std::uint32_t group : groups) {
        craftLine(groups_[group]);
        if (stop_ != Stop::None)
            return;
    }
}

void CertifiedRun::craftLine(const CraftGroup& group)
{
    const CheckRead& check = readCheck(group.PRTRANSID);
    // A check split over crafts is loaded once for its lines that follow one another.
    if (&check != checkLoaded_) {
        checkLoaded_ = nullptr;
        if (check.rc == err::None) {
            check_ = check.row;
            checkLoaded_ = &check;
        } else {
            Alias<PRTRANS> t(s_);
            t = check.row;
            clear(t);
            check_ = t;
        }
    }
    static_cast<CraftFigures&>(line_) = CraftFigures{};
    const std::string& craftId = craftNames_[group.craft];
    line_.craftId = craftId;
    line_.identification = cutTo(idText_, 15);

    CraftFigures& l = line_;
    // The day lines in date order, summed in hundredths.
    std::int64_t hours = 0, hoursO = 0, hoursP = 0, gross = 0, grossO = 0, grossP = 0, other = 0, fringe = 0;
    for (const std::int32_t at : group.days) {
        if (at < 0)
            continue;
        const DayLine& row = dayLines_[std::size_t(at)];
        hours += row.REGHOURS;
        hoursO += row.OVTHOURS;
        hoursP += row.PREMHOURS;
        gross += row.CRAFTGROSS;
        grossO += row.CRAFTGROSSO;
        grossP += row.CRAFTGROSSP;
        other += row.CRAFTOTHER;
        fringe += row.FRINGETOTAL;
        if (d_.MATERIAL == int(ExportKind::TransXml)) {
            l.HEALTWELLFARERATE = row.HEALTWELLFARERATE;
            l.VACATIONHOLIDAYRATE = row.VACATIONHOLIDAYRATE;
            l.APPRENTICESHIPFUNDRATE = row.APPRENTICESHIPFUNDRATE;
            l.PENSIONRATE = row.PENSIONRATE;
        }
        const int day = row.REGDATE - dates_[0];
        if (day >= 0 && day < 7) {
            l.DAY[std::size_t(day)] = ofHundredths(row.REGHOURS);
            l.DAYO[std::size_t(day)] = ofHundredths(row.OVTHOURS);
            l.DAYP[std::size_t(day)] = ofHundredths(row.PREMHOURS);
        }
    }
    l.CRAFTHOURS = ofHundredths(hours);
    if (sep_) {
        l.CRAFTHOURSO = ofHundredths(hoursO);
        l.CRAFTHOURSP = ofHundredths(hoursP);
    } else {
        l.CRAFTHOURSO = ofHundredths(hoursO + hoursP);
    }
    l.grossRegular = ofHundredths(gross);
    l.grossOvertime = ofHundredths(grossO);
    l.grossPremium = ofHundredths(grossP);
    l.CRAFTOTHER = ofHundredths(other);
    if (d_.INCLUDEUNIONFRINGES != 0)
        l.fringeTotal = ofHundredths(fringe);
    const std::string number = clip(check_.CheckNo.view());
    l.CHECKNUMBER = number.empty() ? std::string() : "CK# " + number;

    if (d_.INCLUDEUNIONFRINGES != 0 && !omitCheck_) {
        const Decimal hours = l.CRAFTHOURS + l.CRAFTHOURSO + l.CRAFTHOURSP;
        const Decimal r = hours.isZero() ? Decimal() : l.fringeTotal / hours;
        l.fringeRegular = (l.CRAFTHOURS * r).round(2);
        l.fringeOvertime = (l.CRAFTHOURSO * r).round(2);
        l.fringePremium = (l.CRAFTHOURSP * r).round(2);
    }
    if (d_.INCLUDEUNIONFRINGES == 1) {
        l.RATEREG = ratio(l.grossRegular + l.fringeRegular, l.CRAFTHOURS);
        l.RATEOVT = ratio(l.grossOvertime + l.fringeOvertime, l.CRAFTHOURSO);
        l.RATEPREM = ratio(l.grossPremium + l.fringePremium, l.CRAFTHOURSP);
    } else {
        l.RATEREG = ratio(l.grossRegular, l.CRAFTHOURS);
        l.RATEOVT = ratio(l.grossOvertime, l.CRAFTHOURSO);
        l.RATEPREM = ratio(l.grossPremium, l.CRAFTHOURSP);
        if (d_.INCLUDEUNIONFRINGES == 2) {
            l.FRINGERATEREG = ratio(l.fringeRegular, l.CRAFTHOURS).round(2);
            l.FRINGERATEOVT = ratio(l.fringeOvertime, l.CRAFTHOURSO).round(2);
            l.FRINGERATEPREM = ratio(l.fringePremium, l.CRAFTHOURSP).round(2);
        }
    }
    l.CRAFTGROSS = l.grossRegular + l.grossOvertime + l.grossPremium + l.fringeRegular + l.fringeOvertime + l.fringePremium +
                   l.CRAFTOTHER;

    // A check's own amounts go with its first craft line with gross in the job and week, once: a check
    // split over two crafts adds its taxes, net pay and deductions to the totals and the statement once.
    const bool withGross = !l.CRAFTGROSS.isZero();
    l.firstOfCheck = withGross && !checksCounted_.contains(group.PRTRANSID);
    if (l.firstOfCheck) {
        l.FICA = Decimal(check_.SSWithheld) + check_.MCWithheld;
        l.CRAFTOTHER += check_.NonTaxPay;
        l.DEDUCTIONS = Decimal(check_.GrossPay) + check_.FREmpleTotal + check_.NonTaxPay - check_.NetPay -
                       check_.SSWithheld - check_.MCWithheld - check_.State - check_.Federal - check_.Local -
                       check_.SDIWithheld;
    }
    l.LOCALSDIAMT = Decimal(check_.Local) + check_.SDIWithheld;
    localSdiLineTitle_ = "SDI";
    if (!Decimal(check_.Local).isZero() || l.LOCALSDIAMT.isZero())
        localSdiLineTitle_ = "Local";
    if (!Decimal(check_.Local).isZero())
        localSdiTitle_ = "Local";

    std::optional<PRCERT>& craft = craftsRead_[group.craft];
    if (!craft) {
        Alias<PRCERT> c(s_);
        c.CertifiedID = craftId;
        if (get(c, PRC::KEYCERTIFIEDID) != err::None) {
            clear(c);
            c.Description = "Not Found";
        }
        craft = static_cast<const PRCERT&>(c);
    }
    craft_ = *craft;
    // The check's gross here is what it paid the employee: its pay and the fringes paid to him in cash,
    // which the net pay holds and the posted gross does not. Left out, they would show as a negative
    // deduction.
    l.TRANSGROSS = Decimal(check_.GrossPay) + check_.FREmpleTotal;

    if (withGross) {
        if (layout_ == Layout::Contractor) {
            l.TOTALDEDUCTIONS = l.TRANSGROSS - check_.NetPay;
            frame_->print(*bands_.craft);
            exportCraftLine(true);
            const bool toWriter = writer_ && (!xml_ || xmlJob_);
            Alias<JCWAGE> w(s_);
            w.JOBID = job_.JOBID;
            w.CERTID = craftId;
            if (get(w, JCW::KEYJOBCERT) != err::None)
                clear(w);
            wage_ = w;
            if (toWriter) {
                CertifiedWeek week{d_, job_, sys_, layout_, dates_, payrollNumber_, true};
                if (!writer(writer_->craftLine(s_, week, line_)))
                    return;
            }
            if (sep_ && !l.CRAFTHOURSP.isZero()) {
                frame_->print(*bands_.craftPremium);
                exportPremium();
            }
        } else {
            auto deduction = [&](std::size_t i) {
                Decimal amount;
                if (i < MDQ.size())
                    for (const PRTDED& d : deductionsOf(check_.TransID))
                        if (d.DedNumber == UShort(MDQ[i].deduction))
                            amount += d.AMOUNT;
                return amount;
            };
            l.DEDUCTION3 = deduction(0);
            l.DEDUCTION4 = deduction(1);
            l.WITHHOLDING = Decimal(check_.Federal) + check_.State + check_.Local;
            l.TRANSGROSS += check_.NonTaxPay;
            l.TOTALDEDUCTIONS = l.TRANSGROSS - check_.NetPay;
            // The FICA of a check's later lines is 0; its other columns are the check's. They print on the
            // check's first line only, where FICA is in place, so that other deductions never take FICA in.
            l.OTHERDEDUCTION = l.TOTALDEDUCTIONS - (l.firstOfCheck ? l.FICA : Decimal(check_.SSWithheld) + check_.MCWithheld) -
                               l.WITHHOLDING - l.DEDUCTION3 - l.DEDUCTION4;
            check347_ = l.firstOfCheck ? CheckColumns{l.TRANSGROSS, l.FICA, l.WITHHOLDING, l.DEDUCTION3, l.DEDUCTION4,
                                                      l.OTHERDEDUCTION, l.TOTALDEDUCTIONS, check_.NetPay}
                                       : CheckColumns{};
            shown347_ = true;
            frame_->print(*bands_.craft);
            if (writer_ && !xml_) {
                CertifiedWeek week{d_, job_, sys_, layout_, dates_, payrollNumber_, true};
                if (!writer(writer_->craftLine(s_, week, line_)))
                    return;
            }
        }
        addToTotals(true);
        itemized();
        l.FICA = Decimal();
        l.DEDUCTIONS = Decimal();
    } else {
        if (layout_ == Layout::Contractor) {
            frame_->print(*bands_.craftNoCheck);
            exportCraftLine(false);
            if (sep_ && !l.CRAFTHOURSP.isZero()) {
                frame_->print(*bands_.craftNoCheckPremium);
                exportPremium();
            }
        } else {
            // A line without gross shows its hours and rates alone.
            check347_ = CheckColumns{};
            shown347_ = true;
            frame_->print(*bands_.craft);
        }
        addToTotals(false);
    }
    if (layout_ == Layout::Contractor) {
        frame_->print(*bands_.space);
        frame_->exportLine({});
    }
}

// The job totals of the week: hours, gross and other pay of every line; the check's amounts once.
void CertifiedRun::addToTotals(bool withGross)
{
    const CraftFigures& l = line_;
    for (std::size_t i = 0; i < 7; ++i) {
        grand_.DAY[i] += l.DAY[i];
        grand_.DAYO[i] += l.DAYO[i];
        grand_.DAYP[i] += l.DAYP[i];
    }
    grand_.CRAFTHOURS += l.CRAFTHOURS;
    grand_.CRAFTHOURSO += l.CRAFTHOURSO;
    grand_.CRAFTHOURSP += l.CRAFTHOURSP;
    grand_.CRAFTGROSS += l.CRAFTGROSS;
    grand_.CRAFTOTHER += l.CRAFTOTHER;
    if (!withGross || !l.firstOfCheck)
        return;
    grand_.TRANSGROSS += l.TRANSGROSS;
    grand_.FED += check_.Federal;
    grand_.STATE += check_.State;
    grand_.LOCAL += Decimal(check_.Local) + check_.SDIWithheld;
    grand_.FICA += l.FICA;
    grand_.DEDUCTIONS += l.TOTALDEDUCTIONS;
    grand_.WITHHOLDING += l.WITHHOLDING;
    grand_.NETPAY += check_.NetPay;
    grand_.DEDUCTION3 += l.DEDUCTION3;
    grand_.DEDUCTION4 += l.DEDUCTION4;
    grand_.OTHERDEDUCTION += l.OTHERDEDUCTION;
}

// The WH-347 employee block: name and identification, then the address, unless the address is left out.
std::string CertifiedRun::employeeBlock() const
{
    const std::string name = clip(emp_.FullName.view()) + "  (" + idText_ + ")";
    if (d_.INCLUDEADDRESSINFO == 1)
        return "\r\n" + name;
    std::string text = name + "\r\n" + clip(emp_.Address1.view());
    if (!clip(emp_.Address2.view()).empty())
        text += "  " + clip(emp_.Address2.view());
    text += "\r\n";
    std::string city = clip(emp_.City.view()).empty() ? std::string() : clip(emp_.City.view()) + ", ";
    text += left(city + clip(emp_.State.view()) + " " + clip(emp_.Zip.view()));
    return cutTo(text, 1000);
}

// The itemized fringes, deductions and employer accruals under a craft line with gross, and the check's
// deductions summed for the statements (once per check in the job and week).
void CertifiedRun::itemized()
{
    const bool items = layout_ == Layout::Contractor && !omitCheck_;
    int count = 0;
    bool fringesItemized = false;
    if (items && d_.INCLUDEFRINGES == 1) {
        fringesItemized = true;
        eachRow(s_, PRUNTR::KEYTRANSID, [&](const PRUNTRAN& u) {
            const std::string fringe = clip(u.FringeID.view());
            if (fringe != "0" && !FA.contains(packedKey(check_.EmployeeID, check_.TransID, UShort(u.UnionID))))
                return;
            if (clip(u.PAIDBY.view()) != "Employer")
                return;
            if (fringe != "0") {
                Alias<PRFRINGE> f(s_);
                f.FRINGEID = ULong(val(fringe).toInt());
                itemText_ = get(f, PRF::KEYFRINGEID) == err::None ? clip(f.Description.view()) : std::string("Fringe Benefit");
            } else {
                // The posting leaves the row's craft blank: the line's craft is the one it was paid on.
                const std::string craft = clip(u.CertifiedCraft.view());
                itemText_ = "Craft: " + (craft.empty() ? clip(line_.craftId.view()) : craft);
            }
            itemAmount_ = u.AMOUNT;
            printItem(*bands_.fringe, count);
            exportItem(cutTo(itemText_, 20), itemAmount_);
        }, ULong(check_.TransID));
    }

    const bool printDeductions = items && d_.INCLUDEDEDUCTIONSUMMARY == 1;
    const bool toStatement = line_.firstOfCheck;
    int deductions = 0;
    bool heading = false;
    auto headingOnce = [&] {
        if (heading || !fringesItemized)
            return;
        heading = true;
        frame_->print(*bands_.deductionHeader);
        std::vector<std::string> cells(15);
        cells[14] = "----------- DEDUCTIONS -----------";
        frame_->exportLine(cells);
    };
    for (const PRTDED& t : deductionsOf(check_.TransID)) {
        const PRDED* setup = deductionSetup(t.DedNumber);
        const bool known = setup != nullptr;
        if (toStatement) {
            if (known && setup->CERTPRASSESSMENT == 1) {
                scq_.DEDUCTIONS += t.AMOUNT;
            } else {
                auto& dq = statements_.DQ;
                auto it = std::find_if(dq.begin(), dq.end(), [&](const StatementDeduction& r) {
                    return r.DQDEDUCTIONID == t.DedNumber && r.DQJOBID == job_.JOBID && r.DQSCQID == scq_.SCQID;
                });
                if (it == dq.end())
                    dq.push_back({t.DedNumber, job_.JOBID, Decimal(t.AMOUNT), scq_.SCQID});
                else
                    it->DQAMOUNT = it->DQAMOUNT + t.AMOUNT;
            }
        }
        if (!printDeductions)
            continue;
        headingOnce();
        itemText_ = known ? clip(setup->DESCRIPTION.view()) : "Deduction " + std::to_string(t.DedNumber);
        itemAmount_ = t.AMOUNT;
        printItem(*bands_.deduction, deductions);
        exportItem(cutTo(itemText_, 20), itemAmount_);
    }
    if (toStatement)
        checksCounted_.insert(check_.TransID);

    if (!printDeductions)
        return;
    // The employer's accruals of the check, over all its lines.
    std::array<std::pair<const char*, Decimal>, 4> MQ{{{"State Unemployment", {}}, {"Workers Comp", {}},
                                                       {"Liability Ins", {}}, {"State Disability Ins", {}}}};
    eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& d) {
        MQ[0].second += d.StateUnempAccr;
        MQ[1].second += Decimal(d.WCEmplr) + d.AddWCEmplr;
        MQ[2].second += d.LBEmplr;
        MQ[3].second += d.SDIEmplr;
    }, check_.TransID);
    for (const auto& [text, amount] : MQ) {
        if (amount.isZero())
            continue;
        headingOnce();
        itemText_ = text;
        itemAmount_ = amount;
        printItem(*bands_.deduction, deductions);
        exportItem(itemText_, itemAmount_);
    }
}

} // namespace tespr::certified
