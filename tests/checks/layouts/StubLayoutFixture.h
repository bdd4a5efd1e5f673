// The two layouts that build their own checks: the print-record company (a carpenter and a salaried
// manager, checks from 1001), a report definition to print on, a recording printer, and readers of the
// printed pages by position. Checks print straight to the printer at the "Higher" height, so a page's
// bands stand at known places.
#pragma once

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/layouts/Layouts.h"
#include "platform/report/Frame.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/checks/paychecks/PrintRecordFixture.h"

namespace tespr {

constexpr int kStubLeft = 500, kStubTop = 344;   // the layouts' page area

// One word of a PDF page as pdftotext -bbox reads it back, in thousandths of an inch from the page's
// top-left corner.
struct StubPdfWord {
    double x, y, right;
    std::string text;
};
inline std::vector<StubPdfWord> stubPdfWords(const std::string& pdf)
{
    const ToolRun r = runTool({"pdftotext", "-bbox", "-q", pdf, "-"});
    std::vector<StubPdfWord> out;
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]) * 1000 / 72, std::stod((*it)[2]) * 1000 / 72,
                       std::stod((*it)[3]) * 1000 / 72, (*it)[4]});
    return out;
}

struct StubLayoutFixture : testing::PrintRecordCompany, ::testing::Test {
    CheckModule& m = checkModule(s);
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    StubLayoutFixture()
    {
        static const bool registered = [] {
            registerLayoutExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        report::setPrinter(s, printer);
        c.add(PRLIMITS{.LimitID = 3});
        s.REPORTFILTER = "3";
        m.PRINTHEIGHT = "Higher";
        m.PREVIEWCHECKS = 0;
        s.DECIMALVARIABLE = Decimal(0);
        company([](SYSTEMS& sys) { sys.PRPRINTCHECKNUMBER = 1; });
    }

    // The pages the printer got from one run of the layout.
    std::vector<report::PageMetafile> print(void (*layout)(Session&))
    {
        printer->jobs.clear();
        layout(s);
        return printer->jobs.empty() ? std::vector<report::PageMetafile>{} : printer->jobs.back().pages;
    }

    // The text whose reference point is (x, y) on the page (left edge, or right edge of a right-aligned
    // field), none when nothing stands there.
    static std::optional<std::string> at(const report::PageMetafile& p, int x, int y)
    {
        for (const report::TextItem* t : p.texts())
            if (t->x == x && t->y == y)
                return t->text;
        return std::nullopt;
    }
    static bool has(const report::PageMetafile& p, std::string_view text) { return p.findText(text) != nullptr; }

    // A posted check of an employee, not yet printed.
    long posted(std::uint16_t employee, const char* net, const char* gross = "0")
    {
        PRTRANS t{};
        t.TransID = ++lastTrans;
        t.EmployeeID = employee;
        t.NetPay = testing::d(net);
        t.GrossPay = testing::d(gross);
        c.add(t);
        return t.TransID;
    }
    void line(long trans, const char* account, const char* amount)
    {
        PRDETAIL l{};
        l.TransID = Long(trans);
        l.RecordType = 1;
        l.GLAccount = account;
        l.Amount = testing::d(amount);
        c.add(l);
    }
    void deduction(long trans, std::uint16_t number, const char* amount)
    {
        PRTDED x{};
        x.TransID = Long(trans);
        x.DedNumber = number;
        x.AMOUNT = testing::d(amount);
        c.add(x);
    }
    void setupDeduction(std::uint16_t number, const char* abbreviation, bool directDeposit = false)
    {
        PRDED x{};
        x.DEDNUMBER = number;
        x.ABBREVIATION = abbreviation;
        x.DIRECTDEPOSIT = directDeposit;
        c.add(x);
    }
    void pay(std::uint16_t employee, const char* sortName, std::uint8_t dd = 0)
    {
        PaycheckRow row;
        row.EMPID = employee;
        row.SORTNAME = sortName;
        row.DD = dd;
        m.pay.push_back(row);
    }
    PRTRANS transaction(long id)
    {
        Alias<PRTRANS> t(s);
        t.TransID = Long(id);
        EXPECT_EQ(get(t, PRTR::KEYTRANSID), err::None);
        return t;
    }
    void employee(std::uint16_t id, const char* first, const char* last, std::uint8_t directDeposit = 0,
                  std::uint8_t full = 0)
    {
        PREMP e{};
        e.EmployeeID = id;
        e.FirstName = first;
        e.LastName = last;
        e.FullName = std::string(first) + " " + last;
        e.Address1 = "4 Elm St";
        e.City = "Reno";
        e.State = "NV";
        e.Zip = "89501";
        e.DirectDeposit = directDeposit;
        e.DirectDepositFullAmt = full;
        c.add(e);
    }

    long lastTrans = 9000;
};

} // namespace tespr
