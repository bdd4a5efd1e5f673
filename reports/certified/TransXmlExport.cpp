// The certified payroll in the TransXML payroll schema: one XML file per job and week, the contractor and
// payroll period, the definition's benefit programs, then one entry per printed craft line with its rates,
// hours by day, pay and other deductions. Files are named, checked and written as the eCPR files are.
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "reports/certified/CraftLines.h"
#include "reports/certified/EcprFiles.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::certified {

namespace transxml {

constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXlink = "http://www.w3.org/1999/xlink";
constexpr const char* kCommon = "http://www.transxml.org/schemas/common/1.0";
constexpr const char* kPayroll = "http://www.transxml.org/schemas/payroll/1.2";

pugi::xml_node add(pugi::xml_node parent, const char* name, std::string_view value = {})
{
    return addText(parent, name, value);
}

// Exactly two places, half away from zero, no grouping, a leading minus: 1234.5 is "1234.50".
std::string twoPlaces(const Decimal& v)
{
    std::string t = v.round(2).toString();
    const std::size_t point = t.find('.');
    if (point == std::string::npos)
        return t + ".00";
    return t + std::string(2 - (t.size() - point - 1), '0');
}
pugi::xml_node add(pugi::xml_node parent, const char* name, const Decimal& v) { return add(parent, name, twoPlaces(v)); }

// An amount as the schema's currency element: the element, txl:Currency, txl:amount.
void currency(pugi::xml_node parent, const char* name, const Decimal& v)
{
    add(add(add(parent, name), "txl:Currency"), "txl:amount", v);
}

// The schema's code of the employee form's ethnicity texts; anything else has none.
std::string ethnicity(std::string_view stored)
{
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"American Indian", "NA"}, {"Asian", "SA"}, {"African American", "AA"}, {"Caucasian", "WH"},
        {"Hispanic", "HS"},        {"Pacific", "AS"}, {"Mixed", "TWM"},          {"Other", "OTH"},
    };
    const std::string text = clip(stored);
    for (const auto& [from, code] : kCodes)
        if (text == from)
            return std::string(code);
    return {};
}

class TransXmlWriter : public XmlWeekWriter {
public:
    explicit TransXmlWriter(const PRLIMITS& definition)
        : XmlWeekWriter(definition, false, true), limitId_(definition.LimitID)
    {
    }

    int weekHeader(Session& s, const CertifiedWeek& week) override;
    int employeesOpen(Session& s, const CertifiedWeek& week) override;
    int craftLine(Session& s, const CertifiedWeek& week, const CraftLine& line) override;

private:
    void benefitPrograms(Session& s, pugi::xml_node root);
    void labor(Session& s, pugi::xml_node labors, const CertifiedWeek& week, const CraftLine& line);

    std::string weekText(Date end) const override { return isoDate(end); }

    std::uint32_t limitId_;
    pugi::xml_node root_;
};

void TransXmlWriter::benefitPrograms(Session& s, pugi::xml_node root)
{
    const std::vector<BenefitProgram> programs = tespr::benefitPrograms(s, limitId_);
    if (programs.empty())
        return;
    pugi::xml_node list = add(root, "PayrollBenefitPrograms");
    for (const BenefitProgram& p : programs) {
        pugi::xml_node program = add(list, "PayrollBenefitProgram");
        add(program, "benefitProgramName", p.name);
        add(program, "benefitAccountID", p.accountId);
        add(program, "trusteeContactPerson", p.contact);
        add(program, "trusteeContactPhoneNumber", p.phone);
        add(program, "benefitProgramType", p.type);
        add(program, "benefitProgramClass", p.programClass);
    }
}

int TransXmlWriter::weekHeader(Session& s, const CertifiedWeek& week)
{
    root_ = startDocument().append_child("Payroll");
    root_.append_attribute("xmlns:xsi") = kSchemaInstance;
    root_.append_attribute("xmlns:xlink") = kXlink;
    root_.append_attribute("xmlns:txl") = kCommon;
    root_.append_attribute("xmlns") = kPayroll;

    add(root_, "vendorID", week.company.PWCRNUMBER.view());
    add(root_, "contractID", week.job.ContractID.view());
    add(root_, "payrollNumber", std::to_string(week.payrollNumber));
    add(root_, "payrollBeginDate", isoDate(week.dates[0]));
    add(root_, "payrollEndDate", isoDate(week.periodEnd()));
    add(root_, "fringeBenefitPaymentType", "Plan Funds");
    add(root_, "comments");
    benefitPrograms(s, root_);
    return 0;
}

int TransXmlWriter::employeesOpen(Session&, const CertifiedWeek&)
{
    if (doc_)
        employees_ = add(root_, "PayrollEmployees");
    return 0;
}

void TransXmlWriter::labor(Session& s, pugi::xml_node labors, const CertifiedWeek& week, const CraftLine& line)
{
    pugi::xml_node l = add(labors, "PayrollEmployeeLabor");
    // The craft code and labor class: a labor class found inside the craft id splits it.
    const std::string craft = clip(line.craft.CertifiedID.view()).empty() ? clip(line.craftId.view())
                                                                           : clip(line.craft.CertifiedID.view());
    const std::string laborClass = clip(line.wage.LaborClass.view());
    if (laborClass.empty()) {
        add(l, "craftCode", craft);
    } else if (const std::size_t p = craft.find(laborClass); p != std::string::npos) {
        add(l, "craftCode", craft.substr(0, p));
        add(l, "laborClass", craft);
    } else {
        add(l, "craftCode", craft);
        add(l, "laborClass", laborClass);
    }
    add(l, "projectID", week.job.ProjectID.view());
    add(l, "ojtProgramIndicator", "false");
    currency(l, "straightTimeHourlyRate", line.RATEREG);
    currency(l, "overtimeHourlyRate", line.RATEOVT);
    const std::pair<const char*, const Decimal*> fringeRates[] = {
        {"healthWellfareRate", &line.HEALTWELLFARERATE},
        {"vacationHolidayRate", &line.VACATIONHOLIDAYRATE},
        {"apprenticeshipFundRate", &line.APPRENTICESHIPFUNDRATE},
        {"pensionRate", &line.PENSIONRATE},
    };
    for (const auto& [name, rate] : fringeRates)
        if (!rate->isZero())
            currency(l, name, *rate);
    add(l, "apprentice", "false");
    add(l, "totalHours", line.CRAFTHOURS + line.CRAFTHOURSO + line.CRAFTHOURSP);
    add(l, "straightTimeHours", line.CRAFTHOURS);
    add(l, "overtimeHours", line.CRAFTHOURSO + line.CRAFTHOURSP);
    const PRTRANS& t = line.check;
    currency(l, "grossPay", line.TRANSGROSS);
    currency(l, "totalDeductions", line.TOTALDEDUCTIONS);
    currency(l, "netPay", t.NetPay);
    currency(l, "fringeBenefits", line.fringeTotal);
    currency(l, "grossProjectAmountEarned", line.CRAFTGROSS);
    currency(l, "regularHourlyRate", line.RATEREG);
    currency(l, "fICAAmount", line.FICA);
    currency(l, "federalWithholdingTaxAmount", t.Federal);
    currency(l, "stateWithholdingTaxAmount", t.State);

    pugi::xml_node hours = add(l, "PayrollEmployeeLaborHours");
    for (int d = 0; d < 7; ++d) {
        const Decimal over = line.DAYO[d] + line.DAYP[d];
        if (line.DAY[d].isZero() && line.DAYO[d].isZero() && line.DAYP[d].isZero())
            continue;
        pugi::xml_node h = add(hours, "PayrollEmployeeLaborHour");
        add(h, "laborHourDate", isoDate(week.dates[d]));
        pugi::xml_node hourly = add(h, "hourlyHours");
        add(hourly, "straightTimeHours", line.DAY[d]);
        if (!line.DAYO[d].isZero() || !line.DAYP[d].isZero())
            add(hourly, "overtimeHours", over);
    }

    // The check's other deductions, in key order: neither employer accruals nor direct deposits. A number
    // without a deduction record still is money taken from the check, so it is listed by its number.
    pugi::xml_node others;
    eachRow(
        s, PRTRD::KEYTRANSDED,
        [&](const PRTDED& d) {
            Alias<PRDED> ded(s);
            ded.DEDNUMBER = d.DedNumber;
            std::string description = "Deduction " + std::to_string(d.DedNumber);
            if (get(ded, PRD::KEYDEDNUMBER) == err::None) {
                if (ded.ACCRUAL || ded.DIRECTDEPOSIT)
                    return;
                description = clip(ded.DESCRIPTION.view());
            }
            if (!others)
                others = add(l, "PayrollEmployeeOtherDeductions");
            pugi::xml_node o = add(others, "PayrollEmployeeOtherDeduction");
            add(o, "description", description);
            currency(o, "amount", d.AMOUNT);
        },
        t.TransID);
}

int TransXmlWriter::craftLine(Session& s, const CertifiedWeek& week, const CraftLine& line)
{
    if (!doc_ || !employees_)
        return 0;
    const PREMP& e = line.employee;
    pugi::xml_node p = add(employees_, "PayrollEmployee");
    add(p, "lastName", e.LastName.view());
    add(p, "firstName", e.FirstName.view());
    const std::string middle = trim(e.Middle.view());
    // One blank stands for no middle name.
    p.append_child("middleInitial").append_child(pugi::node_pcdata).set_value(
        middle.empty() ? " " : std::string(utf8Left(middle, 1)).c_str());
    add(p, "PartialSsn", nineDigitSsn(e.SSN).substr(5));
    add(p, "vendorSuppliedEmployeeID", std::to_string(e.EmployeeID));
    add(p, "gender", e.Sex.view());
    add(p, "ethnicity", ethnicity(e.EthnicCode.view()));
    pugi::xml_node street = add(add(p, "employeeAddress"), "txl:StreetAddress");
    add(street, "txl:street", e.Address1.view());
    if (!clip(e.Address2.view()).empty())
        add(street, "txl:street", e.Address2.view());
    add(street, "txl:cityName", e.City.view());
    add(street, "txl:stateCode", e.State.view());
    const std::string zip = e.Zip.str();
    add(street, "txl:postalCodeID", std::string(utf8Left(zip, 5)));
    if (utf8Length(clip(zip)) == 10)
        add(street, "txl:postalCodeExtension", sub(zip, -4, 4));
    add(street, "txl:addressCategory", "H");
    add(p, "changeIndicator", "false");
    add(p, "salariedEmployeeIndicator", clip(e.PayType.view()) == "Salary" ? "true" : "false");
    labor(s, add(p, "PayrollEmployeeLabors"), week, line);
    return 0;
}

} // namespace transxml

std::unique_ptr<CraftLineWriter> makeTransXmlWriter(Session&, const PRLIMITS& definition)
{
    return std::make_unique<transxml::TransXmlWriter>(definition);
}

} // namespace tespr::certified
