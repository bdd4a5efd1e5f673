// Paychecks printed through a check form the clerk designed: the names a check form may use bound to the
// print record, the employee and the run's company lines; the print records walked through the form's
// filter and order; the pages previewed, printed and made into the run's PDF. With an edit action the
// form designer opens on the check form instead.
#include <algorithm>
#include <filesystem>

#include "checks/layouts/Layouts.h"
#include "checks/paychecks/Paychecks.h"
#include "core/designer/DesignedReport.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Designer.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace fs = std::filesystem;

// Named, so that the layouts built together in one unit keep their own helpers apart.
namespace designedcheck {

constexpr const char* kReportType = "PrintPRCheckQL";

struct Entry {
    std::string caption, name, picture;
};

void numbered(std::vector<Entry>& out, const std::string& caption, const std::string& captionAfter,
              const std::string& name, const std::string& nameAfter, const std::string& picture)
{
    for (int i = 1; i <= 12; ++i)
        out.push_back({caption + std::to_string(i) + captionAfter, name + std::to_string(i) + nameAfter, picture});
}

// The print record's names in record order (its record id and the reserved field left out).
std::vector<Entry> printRecordEntries()
{
    std::vector<Entry> e = {
        {"User ID", "UserID", "s3"}, {"Check No", "CheckNumber", "s15"}, {"Long Check Number", "LongCheckNumber", "s15"},
        {"Paid Date", "CheckDate", "d17"}};
    for (int i = 1; i <= 4; ++i)
        e.push_back({"Bank Line " + std::to_string(i), "BankLine" + std::to_string(i), "s50"});
    e.insert(e.end(), {{"ABAR outing", "ABARouting", "s20"}, {"Bank Account", "BankAccount", "s20"},
                       {"MICRL ine", "MICRLine", "s100"}, {"Type", "Type", "s1"},
                       {"Period End Date", "PeriodEndDate", "d17"}, {"Net Amount In Words", "NetAmountInWords", "s200"},
                       {"Employee ID", "EmployeeID", "n6"}});
    for (const char* pair : {"Regular Hours", "Overtime Hours", "Premium Hours", "Taxable", "Non Taxable", "EIC",
                             "Total Pay", "Total Deductions", "Net Pay", "Fed Tax", "Fica", "State Tax", "Local Tax"}) {
        std::string caption = pair, name;
        for (char c : caption)
            if (c != ' ')
                name += c;
        const std::string sep = caption == "EIC" ? "" : " ";
        e.push_back({caption + sep + "WTD", name + "WTD", "n-21.2"});
        e.push_back({caption + sep + "YTD", name + "YTD", "n-21.2"});
    }
    numbered(e, "Deduction ", " WTD", "Deduction", "WTD", "n-21.2");
    numbered(e, "Deduction ", " YTD", "Deduction", "YTD", "n-21.2");
    e.push_back({"Other Deductions WTD", "OtherDeductionsWTD", "n-21.2"});
    e.push_back({"Other Deductions YTD", "OtherDeductionsYTD", "n-21.2"});
    numbered(e, "Deduction Name ", "", "DeductionName", "", "s6");
    e.push_back({"Deduction Name Other", "DeductionNameOther", "s6"});
    e.push_back({"Emp Name Number SSN", "EmpNameNumberSSN", "s70"});
    numbered(e, "Hours ", "", "Hours", "", "n-7.2");
    numbered(e, "Rate Type ", "", "RateType", "", "s1");
    numbered(e, "Rate ", "", "Rate", "", "n-10.3");
    numbered(e, "Pay ", "", "Pay", "", "n-21.2");
    numbered(e, "Rate Definition ", "", "RateDefinition", "", "s54");
    e.push_back({"Full Name", "FullName", "s50"});
    for (int i = 1; i <= 4; ++i)
        e.push_back({"Address " + std::to_string(i), "Address" + std::to_string(i), "s50"});
    e.insert(e.end(), {{"Non Negotiable", "NonNegotiable", "s30"}, {"Vacation WTD", "VacationWTD", "n-21.2"},
                       {"Vacation Hrs WTD", "VacationHrsWTD", "n-7.2"}, {"Sick WTD", "SickWTD", "n-21.2"},
                       {"Sick Hrs WTD", "SickHrsWTD", "n-7.2"}, {"Pension WTD", "PensionWTD", "n-21.2"},
                       {"Pension Hrs WTD", "PensionHrsWTD", "n-7.2"}});
    numbered(e, "Fringe ", " Name", "Fringe", "Name", "s20");
    numbered(e, "Fringe ", " WTD", "Fringe", "WTD", "n-21.2");
    numbered(e, "Fringe ", " YTD", "Fringe", "YTD", "n-21.2");
    e.insert(e.end(), {{"Fringe Message", "FringeMessage", "s40"},
                       {"Vacation Sick Message", "VacationSickMessage", "s200"},
                       {"Paycheck Message", "PaycheckMessage", "s255"}});
    for (Entry& x : e)
        x.name = "PRCP:" + x.name;
    return e;
}

std::vector<Entry> employeeEntries()
{
    std::vector<Entry> e = {
        {"Employee ID", "EmployeeID", "n_5"}, {"First Name", "FirstName", "s20"}, {"Last Name", "LastName", "s20"},
        {"Initial", "Middle", "s20"}, {"Full Name", "FullName", "s50"}, {"Active", "Status", "n3"},
        {"Social Securiy #", "SSN", "p###-##-####p"}, {"Tax Table", "TaxTable", "n6"}, {"Fed Exempt", "FedExempt", "n2"},
        {"State Exempt", "StateExempt", "n2"}, {"Phone", "Phone", "s20"}, {"Phone 2", "Phone2", "s20"},
        {"Email", "Email", "s60"}, {"Default Union", "DefaultUnion", "n6"}, {"Address 1", "Address1", "s50"},
        {"Address 2", "Address2", "s50"}, {"City", "City", "s30"}, {"State", "State", "s2"}, {"Zip", "Zip", "s10"},
        {"Default Locality 1", "DefaultLocality1", "s5"}, {"Default Locality 2", "DefaultLocality2", "s5"},
        {"FICA", "FICA", "n3"}, {"WC Craft", "WComp", "s8"}, {"Liability", "Liability", "s8"},
        {"Certified ID", "Certified", "s8"}, {"LBS tate", "LBState", "s2"}, {"WC omp State", "WCompState", "s2"},
        {"Unemp State", "UnempState", "s2"}, {"Driver License", "DriverLicense", "s20"},
        {"Birth Date", "BirthDate", "d17"}, {"Hire Date", "HireDate", "d17"},
        {"Termination Date", "TerminationDate", "d17"}, {"Termination Reason", "TerminationReason", "s200"},
        {"Re Hire Date", "ReHireDate", "d17"}, {"Classification", "Classification", "s15"},
        {"Pay Periods", "PayPeriods", "n3"}, {"Pay Type", "PayType", "s10"}, {"Sex", "Sex", "s6"},
        {"Ethnic Code", "EthnicCode", "s16"}, {"Executive", "Executive", "n3"}};
    for (int i = 1; i <= 10; ++i)
        e.push_back({"User Defined Field " + std::to_string(i), "UD" + std::to_string(i), "s40"});
    for (auto [earned, caption, name] : {std::tuple{"Vac Earned", "V ac", "Vac"}, std::tuple{"Sick Earned", "S ick", "Sick"},
                                         std::tuple{"Pen Earned", "P en", "Pen"}}) {
        const std::string c = caption, n = name;
        e.push_back({earned, n + "Earned", "n10.2"});
        e.push_back({"WTD" + c + " Hours", "WTD" + n + "Hours", "n-10.2"});
        e.push_back({"WTD" + c + " Dollars", "WTD" + n + "Dollars", "n-21.2"});
        e.push_back({"YTD" + c + " Hours", "YTD" + n + "Hours", "n-13.2"});
        e.push_back({"YTD" + c + " Dollars", "YTD" + n + "Dollars", "n-21.2"});
    }
    for (Entry& x : e)
        x.name = "PRE:" + x.name;
    return e;
}

std::vector<Entry> variableEntries()
{
    std::vector<Entry> e = {
        {"Company Name", "CompanyName", "s50"}, {"Company Address 1", "CompanyAddress1", "s50"},
        {"Company Address 2", "CompanyAddress2", "s50"}, {"Company City", "CompanyCity", "s40"},
        {"Company State", "CompanyState", "s2"}, {"Company Zip", "CompanyZip", "s10"},
        {"Company Phone", "CompanyPhone", "s14"}, {"Previous Record", "PreviousRecord", "N3"},
        {"User-supplied Check Stub Message", "UserMessage", "s250"}};
    return e;
}

// The entries as the dictionary holds them, pictures with their "@".
std::vector<DictionaryField> pictured(const std::vector<Entry>& entries)
{
    std::vector<DictionaryField> out;
    for (const Entry& x : entries)
        out.push_back({x.name, x.caption, "@" + x.picture});
    return out;
}

const FieldDictionary& checkFormDictionary()
{
    static const FieldDictionary d{
        .procedure = kReportType,
        .files = {{.caption = "'PRCPrint'", .name = "PRCPrint", .kind = 2, .depth = 1, .fields = pictured(printRecordEntries())},
                  {.caption = "'PREmp'", .name = "PREmp", .kind = 3, .depth = 2, .fields = pictured(employeeEntries())}},
        .variables = pictured(variableEntries())};
    return d;
}

// The company lines of the check form, from the company's record.
void companyLines(Session& s, DesignedReport& run)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    run.variable("CompanyName") = clip(sys.COMPANYNAME.view());
    run.variable("CompanyAddress1") = clip(sys.ADDRESS1.view());
    run.variable("CompanyAddress2") = clip(sys.Address2.view());
    run.variable("CompanyCity") = clip(sys.CITY.view());
    run.variable("CompanyState") = clip(sys.STATE.view());
    run.variable("CompanyZip") = clip(sys.ZIP.view());
    run.variable("CompanyPhone") = clip(sys.PHONE.view()).substr(0, 14);
}

// The print records of the run, each with its employee (whose number stays when the employee is gone).
DesignedView printJobView(Session& s)
{
    DesignedView v(s);
    v.primary<PRCPRINT>([](Session& s) { return walkPrintJob(s); });
    v.join<PREMP, PRCPRINT>(PRE::KEYEMPLOYEEID, [](const PRCPRINT& p, PREMP& e) { e.EmployeeID = p.EmployeeID; });
    return v;
}

class CheckForm : public DesignedReport {
public:
    explicit CheckForm(Session& s)
        : DesignedReport(s,
                         {.reportType = kReportType,
                          .count =
                              [](Session& s) {
                                  long long n = 0;
                                  for ([[maybe_unused]] auto& r : walkPrintJob(s))
                                      ++n;
                                  return n;
                              }},
                         checkFormDictionary(), printJobView(s)),
          m_(checkModule(s))
    {
    }

    bool oneCheckAPage() const;

protected:
    int previewFlag() override { return m_.PREVIEWCHECKS == 1 ? 1 : 0; }
    std::string pdfFileName() override
    {
        return checkPdfName(session(), m_.CHECKPASS == "Vouchers" ? "Vouchers.pdf" : "Paychecks.pdf");
    }
    bool prepareData() override
    {
        callProcedure(session(), "CREATEPRCPRINT@F");
        return !m_.buildRefused;
    }
    void openView() override
    {
        jobOrder_.clear();
        printed_.clear();
        for (auto& r : walkPrintJob(session()))
            jobOrder_.push_back(r.RecordID);
        DesignedReport::openView();
    }
    void rowFetched() override
    {
        const auto& PRCP = session().buffer<PRCPRINT>();
        auto& PRE = session().buffer<PREMP>();
        if (PRE.EmployeeID == 0)
            PRE.EmployeeID = PRCP.EmployeeID;
        printed_.push_back(PRCP.RecordID);
    }
    void previewReport() override;
    // An image named by an expression is the form's own business; only files are loaded.
    bool setImage(const report::FormObject& o) override { return o.value.empty() || o.value[0] != '='; }

private:
    CheckModule& m_;
    std::vector<std::int64_t> jobOrder_, printed_;
};

// The dispatcher cuts the run's PDF page by page into one file per check in the order of the print job;
// that only holds while the form prints every check, in that order, on a page of its own.
bool CheckForm::oneCheckAPage() const
{
    if (printed_ != jobOrder_ || recordPages.size() != printed_.size() ||
        PRINTPREVIEWQUEUE.size() != printed_.size())
        return false;
    for (std::size_t i = 0; i < recordPages.size(); ++i)
        if (recordPages[i] != int(i + 1))
            return false;
    return true;
}

void CheckForm::previewReport()
{
    Session& s = session();
    answer = RESPONSE;
    int previewAnswer = 0;
    if (!PRINTPREVIEWQUEUE.empty()) {
        if (PRINTPREVIEWFLAG) {
            PreviewOpening opening = report::designerPreviewOpening(s);
            if (m_.DISABLEPRINTFROMPREVIEW == 1)
                opening.flags |= PreviewOpening::kNoPrint;
            PreviewToolbar pressed;
            // A previewer opened without Print never answers print.
            previewAnswer = s.ui().preview(clip(REPORTNAME), PRINTPREVIEWQUEUE, opening, {}, pressed) ? 1 : 2;
        } else {
            previewAnswer = 1;
        }
        s.GLOBALRESPONSE = previewAnswer;
    } else {
        message(s, "Nothing to Preview.", "NOTE...", Icon::Exclamation);
    }

    // The run's PDF: an older one goes first, so the dispatcher never finds a file of an earlier run.
    const fs::path pdf = toLocalPath(s.PDFFILENAME, s.currentFolder);
    std::error_code ec;
    if (!s.PDFFILENAME.empty())
        fs::remove(pdf, ec);
    if (!PRINTPREVIEWQUEUE.empty() && !s.PDFFILENAME.empty()) {
        const auto pages = report::readMetafiles(PRINTPREVIEWQUEUE);
        if (!oneCheckAPage()) {
            message(s, "The check form does not print each check of the run on a page of its own in the order of "
                       "the run (its filter, order or bands differ), so no PDF files of the checks were made.",
                    "Check Form", Icon::Exclamation);
        } else if (!pages || !report::writePdf(*pages, pdf.string())) {
            message(s, "The PDF file of the checks could not be written: " + pdf.string(), "Check Form",
                    Icon::Exclamation);
            fs::remove(pdf, ec);
        } else {
            keepCheckPdf(s, pdf.string());
        }
    }

    if (previewAnswer == 1) {
        report::PrintJob job{kReportType, int(std::max(1u, COPIES)), true};
        if (!report::printer(s).print(PRINTPREVIEWQUEUE, job))
            message(s, "The checks could not be sent to the printer.", "Report Not Printed", Icon::Exclamation);
    }
}

} // namespace designedcheck

using namespace designedcheck;

const std::string& checkFormDescription()
{
    static const std::string text = [] {
        std::string out = checkFormDictionary().levelString();
        // The runtime gets the description in a buffer of 10,622 characters, blank after its last entry.
        out.resize(std::max<std::size_t>(out.size(), 10622), ' ');
        return out;
    }();
    return text;
}

void PrintPRCheckQL(Session& s)
{
    auto& m = checkModule(s);
    CheckForm run(s);
    companyLines(s, run);
    run.variable("UserMessage") = m.USERMESSAGE.substr(0, 500);
    run.variable("PreviousRecord") = 0;
    run.run();
}

} // namespace tespr
