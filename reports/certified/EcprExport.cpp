// The certified payroll as California's electronic certified payroll record: one XML file per job and week,
// the contractor and project first, then one employee record per printed craft line. Built as a document
// and written whole when the week ends (the file holds full social security numbers, so no half file is
// ever left behind).
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "reports/certified/CraftLines.h"
#include "reports/certified/EcprFiles.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::certified {

namespace ecpr {

// The agency's schema namespace.
constexpr const char* kNamespace = "http://www.dir.ca.gov/dlse/eCPR";

pugi::xml_node add(pugi::xml_node parent, const char* name, std::string_view value = {})
{
    return addText(parent, name, value);
}
pugi::xml_node add(pugi::xml_node parent, const char* name, const Decimal& value)
{
    return add(parent, name, plain(value));
}

std::string joined(std::string_view a, std::string_view b) { return clip(clip(a) + "  " + clip(b)); }

std::string mmddyy(Date d)
{
    char out[8];
    std::snprintf(out, sizeof out, "%02d%02d%02d", d.month(), d.day(), d.year() % 100);
    return out;
}

class EcprWriter : public XmlWeekWriter {
public:
    explicit EcprWriter(const PRLIMITS& definition) : XmlWeekWriter(definition, true, false) {}

    int weekHeader(Session& s, const CertifiedWeek& week) override;
    int employeesOpen(Session& s, const CertifiedWeek& week) override;
    int craftLine(Session& s, const CertifiedWeek& week, const CraftLine& line) override;

private:
    std::string weekText(Date end) const override { return mmddyy(end); }
    pugi::xml_node payrollInfo_;
};

int EcprWriter::weekHeader(Session&, const CertifiedWeek& week)
{
    const SYSTEMS& c = week.company;
    const JCHEADER& job = week.job;
    pugi::xml_node root = startDocument().append_child("CPR:eCPR");
    root.append_attribute("xmlns:CPR") = kNamespace;

    pugi::xml_node contractor = add(root, "CPR:contractorInfo");
    add(contractor, "CPR:contractorName", c.COMPANYNAME.view());
    pugi::xml_node license = add(contractor, "CPR:contractorLicense");
    add(license, "CPR:licenseType", c.LICENSETYPE.view());
    add(license, "CPR:licenseNum", c.LICENSENUM.view());
    add(contractor, "CPR:contractorPWCR", c.PWCRNUMBER.view());
    std::string fein;
    for (char ch : clip(c.FedTaxID.view()))
        if (ch >= '0' && ch <= '9')
            fein += ch;
    add(contractor, "CPR:contractorFEIN", fein);
    pugi::xml_node address = add(contractor, "CPR:contractorAddress");
    add(address, "CPR:street", joined(c.ADDRESS1.view(), c.Address2.view()));
    add(address, "CPR:city", c.CITY.view());
    add(address, "CPR:state", c.STATE.view());
    add(address, "CPR:zip", left(c.ZIP.view(), 5));
    add(contractor, "CPR:insuranceNum", c.INSURANCENUM.view());
    add(contractor, "CPR:contractorEmail", job.CertifiedEmail.view());

    pugi::xml_node project = add(root, "CPR:projectInfo");
    add(project, "CPR:awardingBody");
    add(project, "CPR:contractAgencyID");
    add(project, "CPR:contractAgency", job.ContractAgency.view());
    add(project, "CPR:projectName");
    add(project, "CPR:projectID", job.ProjectID.view());
    add(project, "CPR:awardingBodyID", job.AwardingBodyID.view());
    add(project, "CPR:projectNum", job.ProjectNum.view());
    add(project, "CPR:contractID", job.ContractID.view());
    pugi::xml_node location = add(project, "CPR:projectLocation");
    for (const char* name : {"CPR:description", "CPR:street", "CPR:city", "CPR:county", "CPR:state", "CPR:zip"})
        add(location, name);

    payrollInfo_ = add(root, "CPR:payrollInfo");
    add(payrollInfo_, "CPR:statementOfNP", week.work ? "false" : "true");
    add(payrollInfo_, "CPR:payrollNum");
    add(payrollInfo_, "CPR:amendmentNum");
    add(payrollInfo_, "CPR:forWeekEnding", isoDate(week.periodEnd()));
    return 0;
}

int EcprWriter::employeesOpen(Session&, const CertifiedWeek&)
{
    if (doc_)
        employees_ = add(payrollInfo_, "CPR:employees");
    return 0;
}

int EcprWriter::craftLine(Session&, const CertifiedWeek& week, const CraftLine& line)
{
    if (!doc_ || !employees_)
        return 0;
    const PREMP& e = line.employee;
    const PRTRANS& t = line.check;
    const std::string ssn = nineDigitSsn(e.SSN);
    pugi::xml_node employee = add(employees_, "CPR:employee");
    pugi::xml_node name = add(employee, "CPR:name", e.FullName.view());
    name.append_attribute("id") = (ssn + "::" + upper(clip(e.FullName.view()))).c_str();
    pugi::xml_node address = add(employee, "CPR:address");
    add(address, "CPR:street", joined(e.Address1.view(), e.Address2.view()));
    add(address, "CPR:city", e.City.view());
    add(address, "CPR:state", e.State.view());
    add(address, "CPR:zip", e.Zip.view());
    add(employee, "CPR:ssn", ssn);
    add(employee, "CPR:numWithholdingExemp", Decimal(e.FedExempt));
    add(employee, "CPR:workClass", line.craft.Description.view());

    pugi::xml_node payroll = add(employee, "CPR:payroll");
    pugi::xml_node days = add(payroll, "CPR:hrsWorkedEachDay");
    for (int d = 0; d < 7; ++d) {
        pugi::xml_node day = add(days, "CPR:day");
        day.append_attribute("id") = std::to_string(d + 1).c_str();
        add(day, "CPR:date", isoDate(week.dates[d]));
        add(day, "CPR:straightTime", line.DAY[d]);
        add(day, "CPR:overtime", line.DAYO[d]);
        add(day, "CPR:doubletime", line.DAYP[d]);
    }
    pugi::xml_node hours = add(payroll, "CPR:totHrs");
    add(hours, "CPR:totHrsStraightTime", line.CRAFTHOURS);
    add(hours, "CPR:totHrsOvertime", line.CRAFTHOURSO);
    add(hours, "CPR:totHrsDoubletime", line.CRAFTHOURSP);
    pugi::xml_node rates = add(payroll, "CPR:hrlyPayRate");
    add(rates, "CPR:hrlyPayRateStraightTime", line.RATEREG.round(2));
    add(rates, "CPR:hrlyPayRateOvertime", line.RATEOVT.round(2));
    add(rates, "CPR:hrlyPayRateDoubletime", line.RATEPREM.round(2));
    pugi::xml_node gross = add(payroll, "CPR:grossAmountEarned");
    add(gross, "CPR:thisProject", line.CRAFTGROSS);
    add(gross, "CPR:allWork", line.TRANSGROSS);
    pugi::xml_node deductions = add(payroll, "CPR:deductionsContribPay");
    add(deductions, "CPR:fedTax", Decimal(t.Federal));
    add(deductions, "CPR:FICA", Decimal(t.SSWithheld) + Decimal(t.MCWithheld));
    add(deductions, "CPR:stateTax", Decimal(t.State));
    add(deductions, "CPR:SDI", Decimal(t.SDIWithheld));
    for (const char* fixed : {"CPR:vacationHoliday", "CPR:healthWelfare", "CPR:pension", "CPR:training",
                              "CPR:fundAdmin", "CPR:dues", "CPR:travelSubs", "CPR:savings"})
        add(deductions, fixed, "0.0");
    add(deductions, "CPR:other", line.DEDUCTIONS);
    add(deductions, "CPR:total", "0.0");
    add(deductions, "CPR:notes");
    add(payroll, "CPR:netWagePaidWeek", Decimal(t.NetPay));
    add(payroll, "CPR:checkNum", t.CheckNo.view());
    return 0;
}

} // namespace ecpr

std::unique_ptr<CraftLineWriter> makeEcprWriter(Session&, const PRLIMITS& definition)
{
    return std::make_unique<ecpr::EcprWriter>(definition);
}

} // namespace tespr::certified
