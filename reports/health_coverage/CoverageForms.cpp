#include "reports/health_coverage/CoverageForms.h"

#include <cctype>

#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRALE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PRINSURE.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

void takeMonths(CoveredLine& line, std::string_view stored)
{
    const CoverageMonths c = readCoverage(stored);
    line.allYear = c.kind == Coverage::AllYear;
    if (c.kind == Coverage::PartYear)
        line.months = c.months;
}

// A dependant's SSN is text; the forms read it as the number it holds.
long long ssnNumber(std::string_view text)
{
    long long n = 0;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            n = n * 10 + (c - '0');
    return n;
}

// The employee, then the dependants with coverage, in the order of the dependants' key: six at most.
std::vector<CoveredLine> coveredIndividuals(Session& s, const PREMP& e, std::size_t nameWidth, bool mask)
{
    std::vector<CoveredLine> lines;
    CoveredLine self;
    self.name = cutTo(clip(e.FullName.view()), nameWidth);
    if (e.SSN != 0)
        self.ssn = ssnText(e.SSN, mask);
    else
        self.birthDate = e.BirthDate;
    takeMonths(self, e.HealthCoverage.view());
    lines.push_back(self);
    eachRow<PREMPDEP>(s, PREP::KEYEMPLOYEEID, [&](const PREMPDEP& d) {
        if (lines.size() >= coveredLines || clip(d.CoverageMonths.view()).empty())
            return;
        CoveredLine line;
        line.name = cutTo(clip(d.FirstName.view()) + " " + clip(d.LastName.view()), nameWidth);
        if (!clip(d.SSN.view()).empty())
            line.ssn = ssnText(ssnNumber(d.SSN.view()), mask);
        else
            line.birthDate = d.BIRTHDATE;
        takeMonths(line, d.CoverageMonths.view());
        lines.push_back(line);
    }, e.EmployeeID);
    return lines;
}

// The tagged employees' records, each read into a buffer of its own: a row that cannot be read is noted.
template <class F>
void eachTagged(Session& s, const CoverageModule& m, std::vector<std::int32_t>& unreadable, F f)
{
    for (const auto& row : m.CoverageEmployeeQueue) {
        if (row.mark != 1)
            continue;
        Alias<PREMP> e(s);
        e.EmployeeID = static_cast<UShort>(row.employeeId);
        if (row.employeeId < 0 || row.employeeId > 65535 || get(e, PRE::KEYEMPLOYEEID) != err::None) {
            unreadable.push_back(row.employeeId);
            continue;
        }
        f(static_cast<const PREMP&>(e));
    }
}

// Part I of either statement: the employee's identity boxes. A zero SSN is no number and leaves box 2 blank.
template <class Form>
void fillEmployee(Form& f, const PREMP& e, bool mask)
{
    f.employeeId = e.EmployeeID;
    f.name = cutTo(formEmployeeName(e), 60);
    if (e.SSN != 0)
        f.ssn = ssnText(e.SSN, mask);
    f.street = streetLine(e.Address1.view(), e.Address2.view());
    f.city = clip(e.City.view());
    f.state = clip(e.State.view());
    f.countryZip = countryZip(e.Country.view(), e.Zip.view());
}

std::string amount(const Decimal& d)
{
    return trim(format(d, "@n-12.2b"));
}

std::string count(unsigned n)
{
    return n ? std::to_string(n) : std::string();
}

// The employer's transmittal row (record 1); blank when there is none.
PRINSURE baseRecord(Session& s)
{
    Alias<PRINSURE> r(s);
    r.RecordID = baseRecordId;
    if (get(r, PRIN::KEYRECORDID) != err::None)
        return PRINSURE{};
    return static_cast<PRINSURE&>(r);
}

} // namespace

CoverageEmployer readCoverageEmployer(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return {};
    return {.name = clip(sys.COMPANYNAME.view()),
            .ein = clip(sys.FedTaxID.view()),
            .street = streetLine(sys.ADDRESS1.view(), sys.Address2.view()),
            .city = clip(sys.CITY.view()),
            .state = clip(sys.STATE.view()),
            .countryZip = countryZip(sys.Country.view(), sys.ZIP.view()),
            .phone = clip(sys.PHONE.view())};
}

CoverageFormsC collectFormsC(Session& s, const CoverageModule& m)
{
    CoverageFormsC run;
    const CoverageEmployer employer = readCoverageEmployer(s);
    const bool mask = m.MASKSSN == 1;
    eachTagged(s, m, run.unreadable, [&](const PREMP& e) {
        Form1095C f;
        fillEmployee(f, e, mask);
        f.employer = employer;
        const std::string offers = padTo(e.CoverageSeries1.view(), 30);
        const std::string harbors = padTo(e.CoverageSeries2.view(), 30);
        if (offers[0] == '1')
            f.line14[0] = clip(offers.substr(0, 2));
        if (harbors[0] == '2')
            f.line16[0] = clip(harbors.substr(0, 2));
        const Decimal* premiums[13] = {&e.LOWPREMIUMALL.value(), &e.LOWPREMIUMJAN.value(), &e.LOWPREMIUMFEB.value(),
                                       &e.LOWPREMIUMMAR.value(), &e.LOWPREMIUMAPR.value(), &e.LOWPREMIUMMAY.value(),
                                       &e.LOWPREMIUMJUN.value(), &e.LOWPREMIUMJUL.value(), &e.LOWPREMIUMAUG.value(),
                                       &e.LOWPREMIUMSEP.value(), &e.LOWPREMIUMOCT.value(), &e.LOWPREMIUMNOV.value(),
                                       &e.LOWPREMIUMDEC.value()};
        for (std::size_t i = 0; i < 13; ++i)
            f.line15[i] = amount(*premiums[i]);
        for (std::size_t i = 1; i <= 12; ++i) {
            f.line14[i] = clip(offers.substr(2 * i, 2));
            f.line16[i] = clip(harbors.substr(2 * i, 2));
        }
        f.selfInsured = e.SELFINSUREDCOVERAGE == 1;
        if (f.selfInsured)
            f.covered = coveredIndividuals(s, e, 30, mask);
        run.forms.push_back(std::move(f));
    });

    const PRINSURE b = baseRecord(s);
    Form1094C& t = run.transmittal;
    t.employer = employer;
    t.contact = clip(b.InsuranceContact.view());
    t.dgeName = clip(b.DGEName.view());
    t.dgeEin = clip(b.DGEEIN.view());
    t.dgeAddress = clip(b.DGEAddress.view());
    t.dgeCity = clip(b.DGECity.view());
    t.dgeState = clip(b.DGEState.view());
    t.dgeCountryZip = countryZip(b.DGECountry.view(), b.DGEZip.view());
    t.dgeContact = clip(b.DGEContact.view());
    t.dgePhone = clip(b.DGEPhone.view());
    t.forms = static_cast<std::uint32_t>(run.forms.size());
    t.authoritative = b.AUTHORITATIVETRANSMITTAL == 1;
    t.totalAleForms = b.TOTALALEFORMS;
    t.aggregatedYes = b.AGGREGATEDGROUP == 1;
    t.aggregatedNo = !t.aggregatedYes;
    t.certifications = {b.CERTIFICATIONOFELIGIBILITYA == 1, b.CERTIFICATIONOFELIGIBILITYB == 1,
                        b.CERTIFICATIONOFELIGIBILITYC == 1, b.CERTIFICATIONOFELIGIBILITYD == 1};
    const std::string offer = padTo(b.MinimumOfferIndicator.view(), 13);
    const std::string aggregated = padTo(b.AggregatedGroupIndicator.view(), 13);
    const std::string relief = padTo(b.TransitionReliefIndicator.view(), 13);
    const UShort fullTime[13] = {b.FULLTIMECOUNTALL, b.FULLTIMECOUNTJAN, b.FULLTIMECOUNTFEB, b.FULLTIMECOUNTMAR,
                                 b.FULLTIMECOUNTAPR, b.FULLTIMECOUNTMAY, b.FULLTIMECOUNTJUN, b.FULLTIMECOUNTJUL,
                                 b.FULLTIMECOUNTAUG, b.FULLTIMECOUNTSEP, b.FULLTIMECOUNTOCT, b.FULLTIMECOUNTNOV,
                                 b.FULLTIMECOUNTDEC};
    const UShort total[13] = {0, b.EMPLOYEECOUNTJAN, b.EMPLOYEECOUNTFEB, b.EMPLOYEECOUNTMAR, b.EMPLOYEECOUNTAPR,
                              b.EMPLOYEECOUNTMAY, b.EMPLOYEECOUNTJUN, b.EMPLOYEECOUNTJUL, b.EMPLOYEECOUNTAUG,
                              b.EMPLOYEECOUNTSEP, b.EMPLOYEECOUNTOCT, b.EMPLOYEECOUNTNOV, b.EMPLOYEECOUNTDEC};
    const bool wholeYear = offer[12] == 'X';
    for (std::size_t row = 0; row < 13; ++row) {
        // Row 0 is the all-year row, stored in position 13; rows 1-12 are positions 1-12.
        const std::size_t at = row == 0 ? 12 : row - 1;
        auto& month = t.months[row];
        month.fullTime = count(fullTime[row]);
        month.total = count(total[row]);
        if (wholeYear && row != 0)
            continue;
        month.offerYes = offer[at] == 'X';
        month.offerNo = !month.offerYes;
        month.aggregated = aggregated[at] == 'X';
        month.relief = clip(relief.substr(at, 1));
    }
    Alias<PRALE> member(s);
    set(member, PRA::KEYRECORDID);
    while (t.members.size() < 30 && next(member) == err::None)
        t.members.emplace_back(clip(member.Name.view()), clip(member.EIN.view()));
    return run;
}

CoverageFormsB collectFormsB(Session& s, const CoverageModule& m)
{
    CoverageFormsB run;
    const CoverageEmployer employer = readCoverageEmployer(s);
    const bool mask = m.MASKSSN == 1;
    eachTagged(s, m, run.unreadable, [&](const PREMP& e) {
        Form1095B f;
        fillEmployee(f, e, mask);
        f.birthDate = e.BirthDate;      // box 3, also where box 2 is blank
        f.origin = clip(e.POLICYORIGIN.view());
        f.shop = clip(e.SHOPIDENTIFIER.view());
        f.employerShown = f.origin == "A" || f.origin == "B";
        if (f.employerShown)
            f.employer = employer;
        if (namesProvider(e.InsuranceProviderID)) {
            Alias<PRINSURE> p(s);
            p.RecordID = e.InsuranceProviderID;
            if (get(p, PRIN::KEYRECORDID) == err::None) {
                f.providerName = clip(p.ProviderName.view());
                f.providerEin = clip(p.ProviderEIN.view());
                f.providerPhone = clip(p.ProviderPhone.view());
                f.providerAddress = clip(p.ProviderAddress.view());
                f.providerCity = clip(p.ProviderCity.view());
                f.providerState = clip(p.ProviderState.view());
                f.providerCountryZip = countryZip(p.ProviderCountry.view(), p.ProviderZip.view());
            }
        }
        f.covered = coveredIndividuals(s, e, 40, mask);
        run.forms.push_back(std::move(f));
    });
    // The filer's contact is the employer's own, from its transmittal row, whoever was printed last.
    run.transmittal.employer = employer;
    run.transmittal.contact = clip(baseRecord(s).InsuranceContact.view());
    run.transmittal.forms = static_cast<std::uint32_t>(run.forms.size());
    return run;
}

std::string unreadableNote(const std::vector<std::int32_t>& employees)
{
    if (employees.empty())
        return {};
    std::string list;
    for (auto id : employees)
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    return "The records of these tagged employees could not be read; no form was printed for them:|" + list;
}

} // namespace tespr
