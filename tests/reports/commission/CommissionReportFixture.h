// The commission reports' company: a copy of the reporting company (tests/support/ReportingCompany.h: the
// posted company with the void of the carpenter's handwritten check and an executive), clerk DEM, and the
// receivables module's rows the reports read beside the posted pay. Those rows are typed here: customers,
// invoices, commission rows, their payments and the ledger's invoice rows are written by receivables,
// which payroll has no window for, and the posting service posts no commission payments, so the checks
// that paid one get the commission pay receivables' posting leaves on them. Figures are checked against
// sums made here in SQL over the stored rows.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/commission/Commission.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/ARINVCP.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportRuns.h"
#include "tests/support/ReportingCompany.h"
#include "tests/support/TabRows.h"

namespace tespr::commissiontests {

using namespace testing::posted;
using testing::reporting::executive;
using testing::reportParameters;
using Rows = std::vector<std::vector<std::string>>;

inline Decimal dec(const char* text) { return *Decimal::parse(text); }
inline std::string amount(const Decimal& v) { return trim(format(v, "@n-15.2")); }

// Invoices: two posted ones, an unposted one with the same id as the first, and one of a customer that
// is not on file.
inline constexpr ULong firstInvoice = 9001, secondInvoice = 9002, strangerInvoice = 9003, missingInvoice = 7777;
inline constexpr ULong harbor = 501, mesa = 502, goneCustomer = 599;

struct CommissionCompany : PostedClerk {
    TestCompany& c = company;
    // The commission rows by what they are.
    ULong managerPaid = 0, managerOpen = 0, managerUnposted = 0, laborerFull = 0, laborerNoInvoice = 0,
          laborerNoCustomer = 0, carpenterVoided = 0, executiveOpen = 0;
    ULong pendingTimesheet = 0;
    PRTRANS managerCheck{}, laborerCheck{}, voidedCheck{};

    CommissionCompany() : PostedClerk(testing::reporting::copyOfReportingCompany())
    {
        report::reportState(s).pdfWriter = pagesAsPdf();
        c.add(ARCUST{.CUSTOMERID = harbor, .CUSTOMERNAME = "Harbor Foods"});
        c.add(ARCUST{.CUSTOMERID = mesa, .CUSTOMERNAME = "Mesa Clinic"});
        c.add(ARINV{.InvoiceID = firstInvoice, .CustomerID = harbor, .InvoiceNumber = "INV-1001",
                    .InvoiceDate = Date::fromYmd(2025, 1, 6), .JobID = "J100"});
        c.add(ARINV{.InvoiceID = secondInvoice, .CustomerID = mesa, .InvoiceNumber = "INV-1002",
                    .InvoiceDate = Date::fromYmd(2025, 1, 10), .JobID = "J200"});
        c.add(ARINV{.InvoiceID = strangerInvoice, .CustomerID = goneCustomer, .InvoiceNumber = "INV-1003",
                    .InvoiceDate = Date::fromYmd(2025, 1, 14), .JobID = "J300"});
        c.add(ARINVB{.InvoiceID = firstInvoice, .CustomerID = mesa, .InvoiceNumber = "UNP-0001",
                     .InvoiceDate = Date::fromYmd(2025, 1, 12), .JobID = "J400"});

        managerCheck = checksOf(s, manager).at(0);
        laborerCheck = checksOf(s, laborer).at(0);
        for (const PRTRANS& t : checksOf(s, carpenter))
            if (checkNumber(t) == handCheckNumber && t.Voided != 0 && ULong(t.TransID) < t.Voided)
                voidedCheck = t;

        // The manager: one commission partly paid on his check and partly pending on the next week's
        // timesheet, one open, and one on the unposted invoice that shares the first one's id.
        managerPaid = commission(manager, firstInvoice, true, "10000.00", "5.0000", "500.00");
        managerOpen = commission(manager, secondInvoice, true, "4000.00", "2.5000", "100.00");
        managerUnposted = commission(manager, firstInvoice, false, "2000.00", "3.3333", "66.67");
        // Not yet posted: the timesheet receivables' commission is selected on; the posted company's
        // timesheets are all posted.
        pendingTimesheet = c.add(PRTIMHD{.EmployeeID = manager, .BatchID = "9", .ENDDATE = Date::fromYmd(2025, 2, 2)}).TimesheetID;
        tag(managerPaid, pendingTimesheet, "100.00");
        pay(managerCheck, managerPaid, "200.00");

        // The laborer: a whole line, then lines whose invoice, customer or commission row is not on file.
        laborerFull = commission(laborer, secondInvoice, true, "1000.00", "10.0000", "100.00");
        laborerNoInvoice = commission(laborer, missingInvoice, true, "500.00", "10.0000", "50.00");
        laborerNoCustomer = commission(laborer, strangerInvoice, true, "300.00", "10.0000", "30.00");
        pay(laborerCheck, 99999, "25.00");

        // The carpenter: paid on the handwritten check that was voided; its reversal takes it back.
        carpenterVoided = commission(carpenter, secondInvoice, true, "800.00", "5.0000", "40.00");
        pay(voidedCheck, carpenterVoided, "40.00");
        executiveOpen = commission(executive, firstInvoice, true, "600.00", "5.0000", "30.00");
    }

    ULong commission(UShort employee, ULong invoice, bool posted, const char* commissionable, const char* percent,
                     const char* amount)
    {
        return c.add(ARINVC{.EMPLOYEEID = employee, .INVOICEID = invoice, .INVOICEPOSTED = Byte(posted ? 1 : 0),
                            .COMMISSIONABLE = dec(commissionable), .COMMISSIONPERCENT = dec(percent),
                            .COMMISSIONAMOUNT = dec(amount)})
            .CommissionID;
    }
    void tag(ULong commissionId, ULong timesheet, const char* toPay)
    {
        Alias<ARINVC> a(s);
        a.CommissionID = commissionId;
        ASSERT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
        a.TIMHDID = timesheet;
        a.AMOUNTTOPAY = dec(toPay);
        ASSERT_EQ(put(a), err::None);
    }
    // A payment by the first line of a posted check, with the check's commission pay; a void's reversal
    // carries it turned round.
    void pay(const PRTRANS& check, ULong commissionId, const char* paid)
    {
        ULong line = 0;
        for (auto& d : walk<PRDETAIL>(s, PRDET::KEYTRANSID))
            if (d.TransID == check.TransID && line == 0)
                line = d.DETAILID;
        ASSERT_NE(line, 0u) << "the posted lines are numbered";
        c.add(ARINVCP{.CommissionID = commissionId, .PRTransID = ULong(check.TransID), .AMOUNT = dec(paid),
                      .PRDetailID = line});
        auto commissionPay = [&](Long transId, const Decimal& v) {
            Alias<PRTRANS> t(s);
            t.TransID = transId;
            ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
            t.CommissionPay = Decimal(t.CommissionPay) + v;
            ASSERT_EQ(put(t), err::None);
        };
        commissionPay(check.TransID, dec(paid));
        if (check.Voided != 0)
            commissionPay(Long(check.Voided), -dec(paid));
    }

    ULong definition(std::function<void(PRLIMITS&)> limits = {}, const char* type = "C")
    {
        PRLIMITS d{};
        d.Report = std::string(kCommissionReport);
        d.ReportTitle = "Sales";
        d.USERID = clerkUser;
        d.PRINTORDER = "N";
        d.PRINTINACTIVE = 1;
        d.OTHERINCOME = 1;
        d.REPORTTYPE = type;
        d.INCLUDEOTHER = d.INCLUDETAXDEFERRED = d.INCLUDEUNIONFRINGES = 1;
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }

    // Runs `print` for definition `id` to its previewer's export; the exported rows.
    Rows exported(ULong id, void (*print)(Session&), const std::function<void()>& during = {})
    {
        const auto file = c.folder() / "commission.txt";
        s.REPORTFILTER = std::to_string(id);
        testing::runToExport(s, ui, file, print, during);
        return exportRows(file.string());
    }
    // Runs `print` for definition `id` straight to the printer; the printed pages.
    std::vector<report::PageMetafile> printed(ULong id, void (*print)(Session&))
    {
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 0;
        const std::size_t before = printer->jobs.size();
        print(s);
        definitionPrinting(s).PRINTPREVIEW = 1;
        ui.done();
        return printer->jobs.size() == before ? std::vector<report::PageMetafile>{} : printer->jobs.back().pages;
    }

    Decimal sql(const std::string& statement) { return sqlAmount(c.folder(), statement); }
};

// Every text printed on the pages, in order.
inline std::vector<std::string> pageTexts(const std::vector<report::PageMetafile>& pages)
{
    std::vector<std::string> out;
    for (const auto& p : pages)
        for (const auto* t : p.texts())
            out.push_back(trim(t->text));
    return out;
}

inline bool has(const std::vector<std::string>& v, const std::string& text)
{
    return std::find(v.begin(), v.end(), text) != v.end();
}

} // namespace tespr::commissiontests
