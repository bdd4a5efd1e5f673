// What the proof listing tests share: a company of three active employees with entries in two batches
// (and one active employee without any), a user "JQ" who sees rates and executives, the definition "Weekly"
// of the proof listing, and a run of the listing with its pages as PDF text or as the printer got them.
//
//   Batch 1 "Week 1": timesheet of Ann M. Lee (7, 26 pay periods): 40 regular hours at 25.00 on account
//     5000, 45 regular and 2 overtime hours on job 100 cost code 01-100, a loan deduction of 40.00 on
//     account 2100; handwritten check 5001 of Bob Diaz (8, 52 pay periods): 10 hours and 400.00 on account
//     5000, net 300.00, federal 50.00, state 10.00, deductions 20.00.
//   Batch 2 "Week 2": timesheet of Bob Diaz: 8 hours at 20.00 on the vacation account 5100; timesheet of
//     Cal Fox (9, no pay periods): 100 hours at 10.00 on account 5000; voided check 4000 of Ann M. Lee,
//     posted twice (net 300.00 + 200.00, gross 400.00 + 300.00).
//   Dee Ray (10) is active with no entries; Eve Old (11) is inactive.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "core/definitions/Definitions.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/Batches.h"
#include "time/batches/BatchWork.h"

extern char** environ;

namespace tespr {

struct ProofFixture : ::testing::Test {
    // pdftotext of the file with its layout kept, so that a label and its figure stay on one line.
    static std::string layoutText(const std::string& pdf)
    {
        const std::string out = pdf + ".txt";
        std::vector<std::string> args{"pdftotext", "-layout", "-q", "-enc", "UTF-8", pdf, out};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ) != 0)
            return {};
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The figure that follows `label` on its line, or "" when the next thing there is no figure (a blank field).
    static std::string figureAfter(const std::string& block, const std::string& label)
    {
        const auto at = block.find(label);
        if (at == std::string::npos)
            return "<no " + label + ">";
        std::istringstream rest(block.substr(at + label.size(), block.find('\n', at) - at - label.size()));
        std::string token;
        rest >> token;
        const bool figure = !token.empty() && token.find_first_not_of("0123456789,.-") == std::string::npos;
        return figure ? token : std::string();
    }

    // The lines from the n-th (1-based) line holding `marker`, `lines` of them.
    static std::string blockAt(const std::string& text, const std::string& marker, int n = 1, int lines = 6)
    {
        std::size_t at = std::string::npos, from = 0;
        for (int i = 0; i < n; ++i) {
            at = text.find(marker, from);
            if (at == std::string::npos)
                return {};
            from = at + 1;
        }
        at = text.rfind('\n', at);
        at = at == std::string::npos ? 0 : at + 1;
        std::size_t end = at;
        for (int i = 0; i < lines && end != std::string::npos; ++i)
            end = text.find('\n', end + 1);
        return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }

    static int occurrences(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    ProofFixture()
    {
        static const bool registered = (registerBatchExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        userRights(s).EXECPR = 1;
        printer = std::make_shared<report::RecordingPrinter>();
        report::setPrinter(s, printer);
        report::reportState(s).pdfWriter = [](Session&, const report::Report&, const std::vector<std::string>& files,
                                              const report::PdfRequest& want) -> std::optional<std::string> {
            std::vector<report::PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*report::readMetafile(f));
            return report::writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
        };
        c.clock().set(Date::fromYmd(2025, 1, 15), Time::fromHms(9, 0));
        c.add(SYSTEMS{.COMPANYNAME = "Demo Construction", .VacationPay = "5100", .REGULARHOURLIMIT = Decimal(40),
                      .VacationTitle = "Vacation Pay"});
        c.add(USERFILE{.USERID = "JQ", .ViewWageRates = 1, .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        c.add(GLMASTER{.Account = "5000", .Description = "Office Wages"});
        c.add(JCHEADER{.JOBID = "100", .JOBNAME = "Main Street Bridge"});
        hire(7, "Lee", "Ann", "M", "Ann M. Lee", 26);
        hire(8, "Diaz", "Bob", "", "Bob Diaz", 52);
        hire(9, "Fox", "Cal", "", "Cal Fox", 0);
        hire(10, "Ray", "Dee", "", "Dee Ray", 52);
        hire(11, "Old", "Eve", "", "Eve Old", 52, 0);
        c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        c.add(PRBATCH{.BatchID = 2, .Description = "Week 2"});

        const ULong ann = header(1, 7, "T");
        line(ann, 1, {.detail = "G/L Account", .account = "5000", .day = 6, .reg = 40, .regRate = 25});
        line(ann, 2, {.detail = "Job", .job = "100", .costCode = "01-100", .day = 7, .reg = 45, .ovt = 2,
                      .regRate = 25, .ovtRate = 37.5});
        line(ann, 3, {.type = 5, .detail = "G/L Account", .account = "2100", .description = "Loan", .amount = 40});
        PRTIMHD check{.EmployeeID = 8, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .CheckNo = "5001",
                      .CHECKDATE = Date::fromYmd(2025, 1, 10), .TYPE = "H"};
        check.NETPAY = Decimal(300), check.FEDERAL = Decimal(50), check.STATE = Decimal(10);
        const ULong bob = c.add(check).TimesheetID;
        line(bob, 1, {.type = 2, .detail = "G/L Account", .account = "5000", .day = 10, .reg = 10, .amount = 400});
        c.add(PRHCKDET{.TIMESHEETID = Long(bob), .AMOUNT = Decimal(20)});

        line(header(2, 8, "T"), 1, {.detail = "G/L Account", .account = "5100", .day = 13, .reg = 8, .regRate = 20});
        line(header(2, 9, "T"), 1, {.detail = "G/L Account", .account = "5000", .day = 14, .reg = 100, .regRate = 10});
        PRTIMHD voided{.EmployeeID = 7, .BatchID = "2", .CheckNo = "4000", .TYPE = "V"};
        c.add(voided);
        posted(1, 7, "4000", 300, 400);
        posted(2, 7, "4000", 200, 300);

        PRLIMITS all = everything();
        all.LOCALTAX = 1;
        weekly = definition(all);
        postingGlobals(s).TAGQUE = {1, 2};
    }

    void hire(UShort id, const char* last, const char* first, const char* middle, const char* full, int periods,
              Byte status = 1)
    {
        PREMP e{.EmployeeID = id, .FirstName = first, .LastName = last, .Middle = middle, .FullName = full,
                .Status = status};
        e.PayPeriods = Decimal(periods);
        c.add(e);
    }
    ULong header(UShort batch, UShort employee, const char* type)
    {
        return c.add(PRTIMHD{.EmployeeID = employee, .BatchID = std::to_string(batch), .ENDDATE = Date::fromYmd(2025, 1, 11),
                             .TYPE = type}).TimesheetID;
    }
    struct Line {
        Byte type = 1;
        const char* detail = "";
        const char* account = "";
        const char* job = "";
        const char* costCode = "";
        const char* equipment = "";
        const char* description = "";
        int day = 6;
        double reg = 0, ovt = 0, prem = 0;
        double regRate = 0, ovtRate = 0;
        double amount = 0;
        Byte nonTaxable = 0;
    };
    // A line of the timesheet; an hours line earns its hours at its rates.
    void line(ULong timesheet, Short order, Line l)
    {
        PRTIMDET d{.TIMESHEETID = Long(timesheet), .InputOrder = order, .RecordType = l.type, .DETAILTYPE = l.detail,
                   .Description = l.description, .GLAccount = l.account, .JobID = l.job, .CostCode = l.costCode,
                   .EquipmentID = l.equipment};
        d.AMOUNT = Decimal::fromDouble(l.amount, 2);
        d.NONTAXABLE = l.nonTaxable;
        d.Date_ = Date::fromYmd(2025, 1, l.day);
        d.REGHOURS = Decimal::fromDouble(l.reg, 2);
        d.OVTHOURS = Decimal::fromDouble(l.ovt, 2);
        d.PREMIUMHOURS = Decimal::fromDouble(l.prem, 2);
        d.REGRATE = l.regRate, d.OVTRATE = l.ovtRate;
        d.RegEarnings = Decimal::fromDouble(l.reg * l.regRate, 2);
        d.OvtEarnings = Decimal::fromDouble(l.ovt * l.ovtRate, 2);
        c.add(d);
    }
    void posted(Long trans, UShort employee, const char* check, int net, int gross)
    {
        PRTRANS t{.TransID = trans, .EmployeeID = employee, .CheckNo = check};
        t.CheckDate = Date::fromYmd(2024, 12, 20);
        t.PeriodEndDate = Date::fromYmd(2024, 12, 14 + int(trans));
        t.NetPay = Decimal(net), t.GrossPay = Decimal(gross);
        c.add(t);
    }
    // A proof listing definition; the family's defaults unless the test says otherwise.
    ULong definition(PRLIMITS d)
    {
        d.Report = "Timesheet Proof";
        if (clip(d.ReportTitle.view()).empty())
            d.ReportTitle = "Weekly";
        d.USERID = "JQ";
        if (clip(d.PRINTORDER.view()).empty())
            d.PRINTORDER = "E";
        return c.add(d).LimitID;
    }
    static PRLIMITS everything()
    {
        return PRLIMITS{.INCLUDEGL = 1, .INCLUDEJOBS = 1, .INCLUDEEQUIPMENT = 1};
    }

    // Runs the listing of `id` into a PDF, previewed first as the clerk does; answers its text.
    std::string pdf(ULong id)
    {
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 1;
        const std::string file = (c.folder() / "Timesheet Proof Listing.pdf").string();
        ui.answerPreview(false, PreviewToolbar{.pdf = true});
        ui.answerFile(file);
        ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        PrintTimeProof(s);
        ui.done();
        return layoutText(file);
    }
    // Runs the listing of `id` straight to the printer; answers every text of every page, in order.
    std::vector<std::string> printed(ULong id)
    {
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 0;
        printer->jobs.clear();
        PrintTimeProof(s);
        std::vector<std::string> texts;
        for (auto& job : printer->jobs)
            for (auto& page : job.pages)
                for (auto* t : page.texts())
                    texts.push_back(t->text);
        return texts;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& t)
    {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer;
    ULong weekly = 0;
};

} // namespace tespr
