// A clerk's session for the W-2 run and its definitions: on a given company (a copy of the W-2 company, or
// an empty one), clerk ABC who may see executives' payroll, the whole procedure table, and every layout, the
// W-3 and the electronic file writer noted with what the run handed it and then run, printing straight to
// a recording printer.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/w2/W2Figures.h"
#include "reports/w2/W2Limits.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/support/CompanyEin.h"

namespace tespr {

inline constexpr const char* kW2Procedures[] = {"PRINTW2SELFMAILER@F", "PRINTW2DOUBLEWIDE@F", "PRINTW2@F",
                                                "PRINTW24UPC@F",       "PRINTW24UP@F",        "PRINTW3@F",
                                                "PRINTW2MAG@F"};

// The companies' employees were hired without Social Security numbers, which the electronic file lists as
// faults: each without one gets 600-00-0000 plus his number, as a clerk would type them in.
inline void typeSsns(Session& s)
{
    std::vector<PREMP> rows;
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEEID))
        if (e.SSN <= 0)
            rows.push_back(e);
    for (PREMP& e : rows) {
        Alias<PREMP> a(s);
        a.EmployeeID = e.EmployeeID;
        ASSERT_EQ(get(a, PRE::KEYEMPLOYEEID), err::None);
        a.SSN = 600000000 + e.EmployeeID;
        ASSERT_EQ(put(a), err::None);
    }
}

struct W2Session {
    struct Call {
        std::string procedure;
        std::string copyKind;
        int preformatted = -1;
        std::string pdf;
        int emailMe = -1;
        std::string filter;
        std::size_t forms = 0;
    };

    explicit W2Session(std::optional<std::filesystem::path> copy = std::nullopt)
        : c(copy ? TestCompany(*copy) : TestCompany())
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "ABC";
        if (!exists(s, USR::KEYUSERID, Str<3>("ABC")))
            c.add(USERFILE{.USERID = "ABC", .ViewPayAmounts = 1});
        userRights(s).EXECPR = 1;
        report::setPrinter(s, printer);
        definitionPrinting(s).PRINTPREVIEW = 0;
        // The posted companies were set up without an EIN, which a clerk filing W-2s has typed in.
        if (copy)
            testing::giveCompanyEin(s);
        for (const char* p : kW2Procedures)
            spyProcedure(s, p, [this, p](Session& x) {
                const auto& d = w2::w2Data(x);
                calls.push_back({p, d.COPYKIND.str(), d.PREFORMATTED, x.PDFFILENAME, x.EMAILME, x.REPORTFILTER,
                                 d.W2Queue.size()});
            });
    }

    // A W-2 definition as a new one starts (single wide preformatted government copies, nothing else, box 12
    // qualified plans), changed by `edit`.
    ULong definition(const std::function<void(PRLIMITS&)>& edit = {}, int year = 2025)
    {
        PRLIMITS d{};
        d.USERID = "ABC";
        d.Report = std::string(kW2Family);
        d.ReportTitle = "Year End";
        d.W2YEAR = static_cast<UShort>(year);
        d.REPORTTYPE = "A";
        d.STATEFEDERAL = "N";
        d.REPORTBASEDON = "N";
        d.NONTAXDEDUCTIONS = 1;
        d.ORIENTATION = "R";
        d.PRINTORDER = "N";
        d.JobTo = "Normal";
        d.QUARTER = 1;
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }

    // The run on the definition, as the list hands it over; notices are answered OK unless scripted.
    void run(ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.REPORTFILTER = std::to_string(id);
        ui.on("PrintW2Server");
        PrintW2Server(s);
        ui.done();
    }

    // The W-3's own notice before it prints (`blankPaper`: the whole form on plain paper, else onto a form).
    void expectW3Notice(bool blankPaper)
    {
        ui.expectMessage("About to Print W-3 Form", std::string("The Form W-3 will now be printed.  Please insert a|") +
                                                        (blankPaper ? "blank sheet of paper" : "blank W-3 form") +
                                                        " into the printer before proceeding.");
    }

    // The electronic file writer on a definition that names no file: its window, and the refusal before
    // anything of the file is built (no fault is looked for, nothing written).
    void expectFileRefusedWithoutAName()
    {
        ui.on("PrintW2Mag");
        ui.expectMessage("File Not Allowed", "The definition names no file for the electronic W-2 file.|No file was written.");
    }

    std::optional<PRLIMITS> stored(ULong id)
    {
        Alias<PRLIMITS> d(s);
        d.LimitID = id;
        if (get(d, PRLIM::KEYLIMITID) != err::None)
            return std::nullopt;
        return static_cast<PRLIMITS&>(d);
    }

    std::vector<std::string> called() const
    {
        std::vector<std::string> out;
        for (const Call& k : calls)
            out.push_back(k.procedure);
        return out;
    }

    w2::W2Data& data() { return w2::w2Data(s); }

    // The W-2s of `year` for every employee, printed on blank paper with the W-3's notice answered.
    void runForAll(int year)
    {
        const ULong id = definition([](PRLIMITS& d) { d.REPORTBASEDON = "A"; }, year);
        ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for "
                                                 "all  employees.|Please load the printer with blank paper.");
        expectW3Notice(true);
        run(id);
    }
    // The employee's first form of the run; null when it made none for him.
    const w2::W2Entry* firstFormOf(UShort e)
    {
        for (const w2::W2Entry& f : data().W2Queue)
            if (f.W2EMPLOYEEID == e && f.kind == w2::FormKind::First)
                return &f;
        return nullptr;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::vector<Call> calls;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
};

// What the electronic file needs of a posted company before it is written: its contact is the clerk who
// writes it (Dana Moss), the company's EIN, and the employees' Social Security numbers.
inline void readyForTheFile(W2Session& w)
{
    Alias<USERFILE> u(w.s);
    u.USERID = "ABC";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    u.FirstName = "Dana";
    u.LastName = "Moss";
    ASSERT_EQ(put(u), err::None);
    Alias<SYSTEMS> sys(w.s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.FedTaxID = "12-3456789";
    ASSERT_EQ(put(sys), err::None);
    typeSsns(w.s);
}

} // namespace tespr
