// Paychecks on one installation's own stock: the stub on top, figures only (the stock carries the
// captions), and the check, void check or voucher face below it. The stub builder makes, stamps and
// prints each check itself; the stub adds regular, overtime, premium and other earnings with their rates,
// four deduction columns and a few year-to-date figures.
#include <string>

#include "checks/layouts/CheckLayoutRun.h"
#include "checks/layouts/Layouts.h"
#include "checks/layouts/StubBuilder.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

using report::Align;
using report::Band;
using report::BandKind;
using report::Font;

namespace {

Decimal vkMoney(double v) { return Decimal::fromDouble(v, 2); }

class CustomVKLayout : public StubCheckBuilder {
public:
    CustomVKLayout(Session& s, const SYSTEMS& company)
        : StubCheckBuilder(s, company), r_(report::Paper::letter(), report::Rect{500, 344, 7700, 10500})
    {
        steps = {.distribution = false, .voucherPrefix = false, .timeOff = false, .fringeLegend = false,
                 .forcePaychecks = false};
        r_.defaultFont = Font{"Courier New", 12};
        buildStub();
        for (Face face : {Face::Check, Face::Void, Face::Voucher})
            buildFace(face);
    }

    void run()
    {
        if (sys_.PRPRINTCHECKNUMBER == 0)
            for (const char* face : {"CHECK", "VOIDCHECK"})
                r_[face].control("?CHECKNO")->hidden = true;
        runCheckLayout(s_, {.name = "PrintPRCkCustomVK", .report = r_,
                            .buildAndPrint = [this](report::ReportFrame& f) {
                                frame_ = &f;
                                build();
                                frame_ = nullptr;
                            }});
    }

private:
    void buildStub();
    void buildFace(Face face);
    void printCheck(Face face) override;
    void employeeFigures(const PREMP& e) override;
    void checkFigures(const PRTRANS& t) override;
    void afterChecks(const PREMP& e, const std::vector<long>& ids) override;
    void handwrittenFigures(const PRTIMHD& h, const PREMP& e) override;
    void alignmentFigures() override;
    void resetFigures() override;
    void priorFigures(std::uint16_t employee, int year, bool tier2);

    report::Report r_;
    report::ReportFrame* frame_ = nullptr;

    // The stub's fields and the sums they are made of.
    Decimal REGHOURSWK, REGURATE, OVTHOURSWK, OVTMRATE, PREMHOURSWK, PREMRATE, REGEARN, OVTEARN, OTHEREARN, TOTALWK;
    Decimal FICAWK, FEDWK, STATEWK, TOTDEDWK, TOTALYD, FICAYD, FEDYD, STATEYD;
    Decimal premiumEarnings, gross, nonTaxable, localTax, stateYear;
    Decimal priorGross, priorOther, priorFederal, priorFica;
};

// Right-aligned figures, in the stub's pictures.
report::Control& vkFigure(Band& b, const char* name, int x, int y, const Decimal& v, const char* picture, int width = 600)
{
    (void)pictureWidth(picture);
    return b.text(name, {x, y, width, 198}, [&v, picture] { return trim(format(v, picture)); }, Align::Right);
}

void CustomVKLayout::buildStub()
{
    Band& b = r_.addBand("STUB", BandKind::Detail, 4833);
    b.text("?PERIODENDDATE", {302, 3250, 600, 198}, [this] { return trim(format(PERIODENDDATE, "@d1b")); },
           Align::Right);
    vkFigure(b, "?REGHOURSWK", 917, 3250, REGHOURSWK, "@N9.2b");
    vkFigure(b, "?REGURATE", 1615, 3250, REGURATE, "@n9.2b");
    vkFigure(b, "?OVTHOURSWK", 2104, 3250, OVTHOURSWK, "@n9.2b");
    vkFigure(b, "?OVTMRATE", 2792, 3250, OVTMRATE, "@n9.2b");
    vkFigure(b, "?PREMHOURSWK", 3292, 3250, PREMHOURSWK, "@n9.2b");
    vkFigure(b, "?PREMRATE", 4198, 3250, PREMRATE, "@n6.2b");
    vkFigure(b, "?REGEARN", 4885, 3250, REGEARN, "@n12.2b");
    vkFigure(b, "?OVTEARN", 5625, 3250, OVTEARN, "@n12.2b");
    vkFigure(b, "?OTHEREARN", 6385, 3250, OTHEREARN, "@n12.2b");
    vkFigure(b, "?TOTALWK", 7313, 3250, TOTALWK, "@n12.2b");
    const int columns[4] = {2396, 3021, 3646, 4229};
    const int amounts[4] = {2250, 2875, 3500, 4083};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        b.text("?DEDNAME" + n, {columns[i], 3865, 479, 156}, [this, i] { return DEDNAME[i]; }, Align::Center);
        vkFigure(b, ("?DEDWK" + n).c_str(), amounts[i], 3958, DEDWK[i], "@n-10.2b");
    }
    vkFigure(b, "?FICAWK", 63, 3958, FICAWK, "@n-10.2b");
    vkFigure(b, "?FEDWK", 1000, 3958, FEDWK, "@n-10.2b");
    vkFigure(b, "?STATEWK", 1688, 3958, STATEWK, "@n-10.2b");
    vkFigure(b, "?TOTDEDWK", 4865, 3958, TOTDEDWK, "@n-11.2b");
    vkFigure(b, "?NETWK", 7313, 3958, NETWK, "@n12.2b");
    vkFigure(b, "?TOTALYD", 510, 4635, TOTALYD, "@n12.2b");
    vkFigure(b, "?FICAYD", 1948, 4635, FICAYD, "@n-10.2b");
    vkFigure(b, "?FEDYD", 3260, 4635, FEDYD, "@n-10.2b");
    vkFigure(b, "?STATEYD", 4521, 4635, STATEYD, "@n-10.2b");
    for (auto& c : b.controls())
        c.font = Font{"Arial Narrow", 10};
}

void CustomVKLayout::buildFace(Face face)
{
    const char* name = face == Face::Check ? "CHECK" : face == Face::Void ? "VOIDCHECK" : "DDEPCHECK";
    Band& b = r_.addBand(name, BandKind::Detail, 3333);
    const std::string* lines[4] = {&THEFULLNAME, &ADDRESS1, &ADDRESS2, &ADDRESS3};
    const char* names[4] = {"?THEFULLNAME", "?ADDRESS1", "?ADDRESS2", "?ADDRESS3"};
    const int y[4] = {2125, 2302, 2479, 2646};
    for (int i = 0; i < 4; ++i)
        b.text(names[i], {1250, y[i], i == 3 ? 3802 : 3750, 260}, [line = lines[i]] { return *line; });
    b.text("?CHECKNO", {6271, 719, 1271, 229}, [this] { return CHECKNO; }, Align::Right);
    b.text("?NETWK", {6188, 1938, 1300, 229}, [this] { return trim(format(NETWK, "@n$-17.2")); }, Align::Right);
    auto date = [this] { return trim(format(CHECKDATE, "@d1")); };
    switch (face) {
    case Face::Check:
        b.text("?CHECKDATE", {4813, 1938, 1271, 229}, date, Align::Right);
        b.text("?CheckWords", {1042, 1510, 7396, 260}, [this] { return CheckWords; }).fit = true;
        break;
    case Face::Void:
        b.text("?CHECKDATE", {5438, 1938, 1000, 229}, date);
        b.text("", {1031, 1448, 6600, 600}, std::string("VOID**VOID**VOID**VOID**"));
        break;
    case Face::Voucher:
        b.text("?CHECKDATE", {5438, 1938, 1000, 229}, date);
        b.text("", {1042, 1510, 5000, 260}, std::string("Non-Negotiable Direct Deposit Voucher For:"));
        b.text("", {5146, 2646, 2400, 260}, std::string("**** Non-Negotiable ****"));
        break;
    }
    for (auto& c : b.controls())
        c.font = Font{"Arial Narrow", 12};
    if (face == Face::Void)
        b.controls()[b.controls().size() - 1].font = Font{"Arial Narrow", 36};
}

void CustomVKLayout::employeeFigures(const PREMP& e)
{
    eachRow(s_, PRES::KEYEMPLOYEEID, [&](const PREMPS& r) {
        stateYear += r.YTDStateTax;
        const Decimal wc = vkMoney(r.YTDWCEmployee) + vkMoney(r.YTDAddWCEmployee);
        if (r.YTDWCEmployee != 0 || r.YTDAddWCEmployee != 0)
            deduction('P', 1).ytd += wc;
        if (r.YTDUnempEmployee != 0)
            deduction('P', 2).ytd += vkMoney(r.YTDUnempEmployee);
        if (r.YTDLiabEmployee != 0)
            deduction('P', 3).ytd += vkMoney(r.YTDLiabEmployee);
        if (!r.YTDDisability.isZero())
            deduction('P', 4).ytd += r.YTDDisability;
    }, e.EmployeeID);
    eachRow(s_, PRED::KEYEMPLOYEEID, [&](const PREMPD& r) {
        bool made = false;
        Deduction& d = deduction('T', r.DedNumber, &made);
        if (made)
            d.ytd = r.YEAR;
    }, e.EmployeeID);
}

void CustomVKLayout::checkFigures(const PRTRANS& t)
{
    REGHOURSWK += t.RegHours;
    OVTHOURSWK += t.OvtHours;
    PREMHOURSWK += t.PremiumHours;
    REGEARN += t.RegEarnings;
    OVTEARN += t.OvtEarnings;
    premiumEarnings += t.PremiumEarnings;
    gross += grossBeforeNonTaxable(t);   // the non-taxable pay is added apart
    nonTaxable += t.NonTaxPay.value() + t.EICPaid.value();
    FEDWK += t.Federal;
    STATEWK += t.State;
    FICAWK += t.SSWithheld.value() + t.MCWithheld.value() + t.T2WITHHELD.value();
    localTax += t.Local;
}

void CustomVKLayout::afterChecks(const PREMP& e, const std::vector<long>&)
{
    // A union fringe's year figure: the employee's union rows of that fringe on checks of the check
    // date's year.
    const int year = m_.CHECKDATE.dayNumber() ? m_.CHECKDATE.year() : 0;
    std::vector<PRUNTRAN> rows;
    eachRow(s_, PRUNTR::KEYEMPLOYEEID, [&](const PRUNTRAN& u) { rows.push_back(u); }, e.EmployeeID);
    for (Deduction& d : DeductionQueue) {
        if (d.type != 'Z')
            continue;
        for (const PRUNTRAN& u : rows) {
            if (int(val(clip(u.FringeID.view())).toInt()) != d.id)
                continue;
            Alias<PRTRANS> check(s_);
            check.TransID = Long(u.TRANSID);
            if (get(check, PRTR::KEYTRANSID) == err::None && check.CheckDate.dayNumber() &&
                check.CheckDate.year() == year)
                d.ytd += u.AMOUNT;
        }
    }
    priorFigures(e.EmployeeID, int(m_.POSTINGYEAR.toInt()), true);
}

void CustomVKLayout::priorFigures(std::uint16_t employee, int year, bool tier2)
{
    Alias<PRPRIOR> p(s_);
    p.EmployeeID = employee;
    p.EarningsYear = UShort(year);
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        static_cast<PRPRIOR&>(p) = PRPRIOR{};
    priorGross = p.YTDFedGrossUser;
    priorOther = p.YTDOtherPayUser;
    priorFederal = p.YTDFedTaxUser;
    priorFica = p.YTDSocialSecurityUser.value() + p.YTDMedicareUser.value() +
                (tier2 ? p.YTDTier2EmpleUser.value() : Decimal());
}

void CustomVKLayout::handwrittenFigures(const PRTIMHD& h, const PREMP& e)
{
    const UShort year = UShort(h.CHECKDATE.dayNumber() ? h.CHECKDATE.year() : 0);
    // Every state of the year's figures, whether or not the employee has a state row set up for it.
    eachRow(s_, PRPS::KEYEMPLOYEEYEAR, [&](const PRPRIORS& p) {
        stateYear += p.YTDStateTaxUser;
        if (p.YTDWCEmployeeUser != 0 || p.YTDAddWCEmployeeUser != 0)
            deduction('P', 1).ytd += vkMoney(p.YTDWCEmployeeUser) + vkMoney(p.YTDAddWCEmployeeUser);
        if (p.YTDUnempEmployeeUser != 0)
            deduction('P', 2).ytd += vkMoney(p.YTDUnempEmployeeUser);
        if (p.YTDLiabEmployeeUser != 0)
            deduction('P', 3).ytd += vkMoney(p.YTDLiabEmployeeUser);
        if (!p.YTDDisabilityUser.isZero())
            deduction('P', 4).ytd += p.YTDDisabilityUser;
    }, e.EmployeeID, year);
    std::vector<UShort> numbers;
    eachRow(s_, PRED::KEYEMPLOYEEID, [&](const PREMPD& r) { numbers.push_back(r.DedNumber); }, e.EmployeeID);
    for (UShort number : numbers) {
        Alias<PRPRIORD> p(s_);
        p.EmployeeID = e.EmployeeID;
        p.DedNumber = Decimal(int(number));
        p.EARNINGSYEAR = year;
        bool made = false;
        Deduction& d = deduction('T', number, &made);
        if (made && get(p, PRPD::KEYEMPLOYEEDEDYEAR) == err::None)
            d.ytd = p.YEARUSER;
    }
    FEDWK = h.FEDERAL;
    FICAWK = h.SOCSEC.value() + h.MEDICARE.value();
    STATEWK = h.STATE;
    localTax = h.LOCAL;
    eachRow(s_, PRTD::KEYTIMESHEETID, [&](const PRTIMDET& line) {
        REGHOURSWK += line.REGHOURS;
        OVTHOURSWK += line.OVTHOURS;
        PREMHOURSWK += line.PREMIUMHOURS;
        (line.NONTAXABLE ? nonTaxable : gross) += line.AMOUNT;
    }, Long(h.TimesheetID));
    priorFigures(e.EmployeeID, year, false);
}

void CustomVKLayout::alignmentFigures()
{
    for (Deduction& d : DeductionQueue)
        d.ytd = Decimal("999.99");
    REGHOURSWK = OVTHOURSWK = Decimal("999.99");
    gross = Decimal("99999.99");
    nonTaxable = Decimal("9999.99");
    FEDWK = FICAWK = STATEWK = localTax = Decimal("999.99");
    priorGross = priorOther = Decimal("99999.99");
    priorFederal = priorFica = stateYear = Decimal("9999.99");
}

void CustomVKLayout::resetFigures()
{
    for (Decimal* v : {&REGHOURSWK, &REGURATE, &OVTHOURSWK, &OVTMRATE, &PREMHOURSWK, &PREMRATE, &REGEARN, &OVTEARN,
                       &OTHEREARN, &TOTALWK, &FICAWK, &FEDWK, &STATEWK, &TOTDEDWK, &TOTALYD, &FICAYD, &FEDYD,
                       &STATEYD, &premiumEarnings, &gross, &nonTaxable, &localTax, &stateYear, &priorGross,
                       &priorOther, &priorFederal, &priorFica})
        *v = Decimal();
}

void CustomVKLayout::printCheck(Face face)
{
    // Four columns of the rows with a figure this check or this year; every row counts in the total.
    DEDNAME.fill(std::string());
    DEDWK.fill(Decimal());
    Decimal deductions;
    int shown = 0;
    for (const Deduction& d : DeductionQueue) {
        if (d.wtd.isZero() && d.ytd.isZero())
            continue;
        if (!d.name.starts_with("^"))
            deductions += d.wtd;
        if (shown < 4) {
            DEDNAME[shown] = d.name;
            DEDWK[shown] = d.wtd;
            ++shown;
        }
    }
    auto rate = [](const Decimal& earnings, const Decimal& hours) {
        return hours.isZero() ? Decimal() : div(earnings, hours, 2);
    };
    REGURATE = rate(REGEARN, REGHOURSWK);
    OVTMRATE = rate(OVTEARN, OVTHOURSWK);
    PREMRATE = rate(premiumEarnings, PREMHOURSWK);
    TOTALWK = gross + nonTaxable;
    OTHEREARN = TOTALWK - REGEARN - OVTEARN;
    TOTDEDWK = FEDWK + FICAWK + STATEWK + localTax + deductions;
    TOTALYD = priorGross + priorOther + TOTALWK;
    FEDYD = priorFederal + FEDWK;
    FICAYD = priorFica + FICAWK;
    STATEYD = stateYear + STATEWK;
    MakeCheckWords();
    frame_->print("STUB");
    frame_->print(face == Face::Check ? "CHECK" : face == Face::Void ? "VOIDCHECK" : "DDEPCHECK");
}

} // namespace

void PrintPRCkCustomVK(Session& s)
{
    // The company record as the dispatch left it.
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    const SYSTEMS company = sys;
    CustomVKLayout layout(s, company);
    layout.run();
}

} // namespace tespr
