// What the check layouts' tests share: the check run's company with its posted week (Ann Lee, Bob Diaz,
// Cal Fox; copied, never built again), the print records made by the real builder for the pay list, the
// layout run into the job's PDF, and the words of that PDF read back with `pdftotext -bbox` at their
// places on the page, in thousandths of an inch.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/layouts/Layouts.h"
#include "platform/report/Report.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr {

// One word of a PDF page where pdftotext found it, in thousandths of an inch from the page's top left.
struct PdfWord {
    int page = 0;          // 1-based
    int x = 0, y = 0, right = 0, bottom = 0;
    std::string text;
};

inline std::string unescapeXml(std::string t)
{
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
            t.replace(at, std::string(from).size(), to);
    return t;
}

inline std::vector<PdfWord> pdfWords(const std::string& pdf)
{
    const ToolRun r = runTool({"pdftotext", "-bbox", "-q", pdf, "-"});
    EXPECT_EQ(r.exit, 0) << "pdftotext could not read " << pdf;
    std::vector<PdfWord> words;
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    auto thousandths = [](const std::string& points) { return int(std::lround(std::stod(points) * 1000 / 72)); };
    std::size_t at = 0;
    while (at < r.out.size()) {
        const std::size_t nextPage = r.out.find("<page ", at);
        const std::size_t line = r.out.find('\n', at);
        const std::size_t end = line == std::string::npos ? r.out.size() : line;
        if (nextPage != std::string::npos && nextPage < end)
            ++page;
        std::smatch m;
        const std::string text = r.out.substr(at, end - at);
        if (std::regex_search(text, m, word))
            words.push_back({page, thousandths(m[1]), thousandths(m[2]), thousandths(m[3]), thousandths(m[4]),
                             unescapeXml(m[5])});
        at = end + 1;
    }
    return words;
}

// Where a text (one or more words on one line) begins on a page: its first word's left and top, and the
// right edge of its last word. None when the page does not show it.
struct PlacedText {
    int x = 0, y = 0, right = 0;
};
inline std::vector<PlacedText> findAll(const std::vector<PdfWord>& words, int page, std::string text)
{
    // The PDF's words are separated by single blanks, whatever the gap on the page.
    text = std::regex_replace(text, std::regex(" +"), " ");
    std::vector<PlacedText> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].page != page)
            continue;
        std::string joined = words[i].text;
        std::size_t j = i;
        while (joined.size() < text.size() && j + 1 < words.size() && words[j + 1].page == page &&
               std::abs(words[j + 1].y - words[i].y) < 30)
            joined += " " + words[++j].text;
        if (joined == text)
            out.push_back({words[i].x, words[i].y, words[j].right});
    }
    return out;
}

// A text at (x, y) on the page, within a hundredth of an inch.
inline ::testing::AssertionResult textAt(const std::vector<PdfWord>& words, int page, const std::string& text,
                                         int x, int y)
{
    const auto found = findAll(words, page, text);
    for (const PlacedText& p : found)
        if (std::abs(p.x - x) <= 10 && std::abs(p.y - y) <= 10)
            return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "\"" << text << "\" not at (" << x << ", " << y << ") on page "
                                                 << page << ";";
    if (found.empty())
        failure << " not on the page";
    for (const PlacedText& p : found)
        failure << " found at (" << p.x << ", " << p.y << ")";
    return failure;
}

// A text whose right edge is at x (a figure right-aligned in its box) and whose top is at y.
inline ::testing::AssertionResult textEndsAt(const std::vector<PdfWord>& words, int page, const std::string& text,
                                             int right, int y)
{
    const auto found = findAll(words, page, text);
    for (const PlacedText& p : found)
        if (std::abs(p.right - right) <= 10 && std::abs(p.y - y) <= 10)
            return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "\"" << text << "\" does not end at (" << right << ", " << y
                                                 << ") on page " << page << ";";
    for (const PlacedText& p : found)
        failure << " found ending at (" << p.right << ", " << p.y << ")";
    return failure;
}

// No word begins at (x, y) on the page (a blank field).
inline bool nothingAt(const std::vector<PdfWord>& words, int page, int x, int y)
{
    for (const PdfWord& w : words)
        if (w.page == page && std::abs(w.x - x) <= 10 && std::abs(w.y - y) <= 10)
            return false;
    return true;
}

// Rewrites this session's print records after the real builder made them (figures it cannot be asked for).
inline void afterBuild(Session& s, std::function<void(PRCPRINT&)> change)
{
    overrideProcedure(s, "CREATEPRCPRINT@F", noArguments([change](Session& ss) {
        CREATEPRCPRINT(ss);
        Alias<PRCPRINT> r(ss);
        setStored(On<PRCPRINT>(r));
        while (next(r) == err::None) {
            change(r);
            put(r);
        }
    }));
}

// A figure as a picture shows it, without the padding.
inline std::string shown(const Decimal& v, const char* picture) { return trim(format(v, picture)); }

inline bool onPage(const std::vector<PdfWord>& words, int page, const std::string& text)
{
    return !findAll(words, page, text).empty();
}

// The check run's company, its posted week waiting for checks, the clerk's pay list of all three and a
// layout to print it with.
struct LayoutFixture : ::testing::Test {
    RunCompany run;
    TestCompany& c = run.company;
    Session& s = run.x;
    CheckClerk& clerk = run.jane;
    CheckModule& m = checkModule(s);

    LayoutFixture()
    {
        m.APPDATAFOLDER = (c.folder() / "appdata").string();
        m.POSTINGYEAR = Decimal(2026);
        m.PAYPERIODEND = Date::fromYmd(2026, 1, 10);
        m.CHECKPASS = "All";
        postingGlobals(s).ACCOUNTFIELD = "1000";
        s.DECIMALVARIABLE = Decimal(0);
        c.add(PRLIMITS{.LimitID = 1});
        setSystem([](SYSTEMS& sys) {
            sys.COMPANYNAME = "Sierra Builders";
            sys.ADDRESS1 = "1 Lake Rd";
            sys.CITY = "Reno";
            sys.STATE = "NV";
            sys.ZIP = "89501";
            sys.PRPRINTCHECKNUMBER = 1;
        });
        s.REPORTFILTER = "1";
        address(1, "12 Main St", "Reno", "NV", "89501");
        address(2, "40 Pine Ave", "Sparks", "NV", "89431");
        address(3, "7 Elm Ct", "Carson City", "NV", "89701");
        for (std::uint16_t id = 1; id <= weekEmployees; ++id) {
            PaycheckRow row;
            row.EMPID = id;
            row.SORTNAME = std::string(1, char('A' + id));
            m.pay.push_back(row);
        }
    }
    ~LayoutFixture() override { removeCheckPdfs(s); }

    void address(UShort id, const char* street, const char* city, const char* state, const char* zip)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.Address1 = street;
        e.City = city;
        e.State = state;
        e.Zip = zip;
        ASSERT_EQ(put(e), err::None);
    }

    void setSystem(const std::function<void(SYSTEMS&)>& change)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        change(sys);
        ASSERT_EQ(put(sys), err::None);
    }

    // The posted net pay of an employee's check this week.
    void setNetPay(UShort id, const char* net)
    {
        Alias<PRTRANS> t(s);
        setStored(On<PRTRANS>(t));
        while (next(t) == err::None)
            if (t.EmployeeID == id) {
                t.NetPay = Decimal(std::string_view(net));
                ASSERT_EQ(put(t), err::None);
            }
    }

    // Thirteen more deductions on the employee's posted check (numbers 3 to 15, abbreviated "D3" to "D15"):
    // more than a stub's twelve slots, so that the rest go to "Other".
    void manyDeductions(UShort id)
    {
        Long trans = 0;
        eachRow(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) { trans = t.TransID; }, id);
        ASSERT_NE(trans, 0);
        for (UShort n = 3; n <= 15; ++n) {
            PRDED d{};
            d.DEDNUMBER = n;
            const std::string number = std::to_string(n);
            d.DESCRIPTION = "Deduction " + number;
            d.ABBREVIATION = "D" + number;
            d.TYPE = "Flat Amount";
            c.add(d);
            PRTDED row{};
            row.TransID = trans;
            row.DedNumber = n;
            row.AMOUNT = Decimal(n);
            c.add(row);
        }
    }

    // Prints the pay list's checks through the layout; answers the words of the job's PDF.
    std::vector<PdfWord> print(void (*layout)(Session&))
    {
        layout(s);
        const std::string pdf = file(m.CHECKPASS == "Vouchers" ? "Vouchers.pdf" : "Paychecks.pdf");
        if (!std::filesystem::is_regular_file(pdf))
            return {};
        return pdfWords(pdf);
    }

    // This clerk's print records, in the order of the job's pages.
    std::vector<PRCPRINT> records() { return recordsOf(s); }
    static std::vector<PRCPRINT> recordsOf(Session& session)
    {
        std::vector<PRCPRINT> out;
        for (auto& r : walkPrintJob(session))
            out.push_back(r);
        return out;
    }

    std::filesystem::path folder() { return std::filesystem::path(m.APPDATAFOLDER) / "Norvane"; }
    std::string file(const std::string& name) { return (folder() / name).string(); }
};

} // namespace tespr
