// The five W-2 layouts print the run's queue: every value inside its box of the copy (the PDF read back
// with pdftotext -bbox against W2Boxes.h), the forms per page and their places by the print height,
// masking by copy kind, and nothing printed for an empty queue or a missing definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2Figures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/federal_returns/PrintedForms.h"
#include "tests/reports/w2/W2Boxes.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/W2Company.h"

namespace tespr {
namespace {

namespace forms = testing::forms;
namespace boxes = testing::w2boxes;
using w2::W2Entry;

// A form with every field set and each value told apart; the texts run to their fields' widths so that
// fitting them into their boxes is tested too.
W2Entry everyField(int n = 0)
{
    // The argument becomes the last digit of the SSN, the masked SSN and the control number, which
    // lets a test find each of several forms. It must be one digit, 0 to 9, to keep the number's
    // length.
    W2Entry e;
    e.W2CONTROL = "E00004" + std::to_string(n) + "-S3-007";
    e.W2FEDTAXID = "12-3456789";
    e.W2COMPANYNAME = "TESSARO DEMO BUILDERS OF THE GREATER RIVER VALLEY";
    e.W2COMPANYONE = "1200 INDUSTRIAL PARKWAY NORTH";
    e.W2COMPANYTWO = "SUITE 400";
    e.W2COMPANYTHREE = "SPRINGFIELD, OR 97477";
    e.W2SSN = "123-45-678" + std::to_string(n);
    e.W2SSNMASKED = "XXX-XX-678" + std::to_string(n);
    e.W2FIRSTMIDDLE = "MARGARET A.";
    e.W2LASTNAME = e.W2LASTNOSUFFIX = "WETHERINGTON-SMYTHE";
    e.W2SUFFIX = "III";
    e.W2FULLNAME = "MARGARET A. WETHERINGTON-SMYTHE III";
    e.W2LINEONE = "4417 NORTHWEST CANYON VIEW DRIVE";
    e.W2LINETWO = "APARTMENT 12";
    e.W2LINETHREE = "EUGENE, OR 97401";
    // Each box gets an amount of its own, so a value in the wrong box is noticed: box 3 holds
    // 3003.33, box 10 holds 10010.00 and box 11 holds 11011.11.
    for (int b = 1; b <= 11; ++b)
        e.box(b) = Decimal(std::to_string(b * 1001) + "." + std::string(2, char('0' + b % 10)));
    // The last code is longer than a copy prints; only its first three characters, EEX, are
    // expected in the box.
    const char* codes[] = {"AA", "DD", "W", "EEXYZ"};
    // The slots run from 120.50 to 123.53 in box 12 and from 140.70 to 143.73 in box 14, so no two
    // lines can be mistaken for each other.
    for (int i = 0; i < 4; ++i) {
        e.box12Code(i) = codes[i];
        e.box12Amount(i) = Decimal(std::to_string(120 + i) + ".5" + std::to_string(i));
        e.box14Desc(i) = std::string("UNION DUES LOCAL ") + char('A' + i);
        e.box14Amount(i) = Decimal(std::to_string(140 + i) + ".7" + std::to_string(i));
    }
    // The middle mark, W2BOX13B, is left blank on purpose of the count: a copy with box 13 must
    // then show two marks and not three.
    e.W2BOX13A = "x";
    e.W2BOX13C = "x";
    e.W2BOX15STATE = "OR";
    e.W2BOX15ID = "OR-9988776655443";
    e.W2BOX16 = Decimal("16016.16");
    e.W2BOX17 = Decimal("1717.17");
    e.W2BOX18 = Decimal("18018.18");
    e.W2BOX19 = Decimal("191.91");
    e.W2BOX20 = "EUGENE TRANSIT";
    e.W2BOX15STATEB = "MD";
    e.W2BOX15IDB = "MD-1122334455";
    e.W2BOX16B = Decimal("26026.26");
    e.W2BOX17B = Decimal("2727.27");
    e.W2BOX18B = Decimal("28028.28");
    e.W2BOX19B = Decimal("292.92");
    e.W2BOX20B = "BALTIMORE CITY";
    e.W2EMPLOYEEID = 42;
    return e;
}

// The picture's b turns zero into blanks, and the trim makes that an empty text. This is how a
// zero amount comes to mean an empty box throughout these tests.
std::string amount(const Decimal& d) { return trim(format(d, "@n-15.2b")); }

// What a copy prints in each of its boxes: the texts the box must hold, whole.
struct Prints {
    // The defaults describe the single-wide stock copy, so each layout names only what differs
    // from it.
    bool box9 = false, box13 = true, control = true, splitName = true;
    bool condensedMarks = false;   // box 13's marks in three boxes of their own
    bool nameOverAddress = false;  // box e's one line heads box f's lines in one box
    bool drawn = false;            // the copy's captions stand in its boxes too
};
// Maps the box names of the position tables to the texts each must contain. A name added here must
// exist in the table of every layout that uses it, or expectInBoxes stops with a failure.
std::map<std::string, std::vector<std::string>> expected(const W2Entry& e, const Prints& p)
{
    std::map<std::string, std::vector<std::string>> x;
    auto t = [](const auto& v) { return trim(std::string(v.view())); };
    x["W2SSN"] = {t(e.W2SSN)};
    x["W2FEDTAXID"] = {t(e.W2FEDTAXID)};
    // Without box9 the box gets no entry at all, which makes it one of the boxes that must be
    // empty on stock, not one whose amount is ignored.
    for (int b = 1; b <= 11; ++b)
        if (b != 9 || p.box9)
            x["W2BOX" + std::to_string(b)] = {amount(e.box(b))};
    x["W2COMPANY"] = {t(e.W2COMPANYNAME), t(e.W2COMPANYONE), t(e.W2COMPANYTWO), t(e.W2COMPANYTHREE)};
    if (p.control)
        x["W2CONTROL"] = {t(e.W2CONTROL)};
    // splitName is tested first and wins, so a layout that prints the name over the address must
    // also switch splitName off.
    if (p.splitName) {
        x["W2FIRSTMIDDLE"] = {t(e.W2FIRSTMIDDLE)};
        x["W2LASTNOSUFFIX"] = {t(e.W2LASTNOSUFFIX)};
        x["W2SUFFIX"] = {t(e.W2SUFFIX)};
        x["W2EMPLOYEE"] = {t(e.W2LINEONE), t(e.W2LINETWO), t(e.W2LINETHREE)};
    } else if (p.nameOverAddress) {
        x["W2EMPLOYEE"] = {t(e.W2FULLNAME), t(e.W2LINEONE), t(e.W2LINETWO), t(e.W2LINETHREE)};
    } else {
        x["W2FULLNAME"] = {t(e.W2FULLNAME)};
        x["W2EMPLOYEE"] = {t(e.W2LINEONE), t(e.W2LINETWO), t(e.W2LINETHREE)};
    }
    // Code and amount share one box, so both texts are listed under one name: slot D holds EEX and
    // 123.53.
    for (int i = 0; i < 4; ++i)
        x[std::string("W2BOX12") + char('A' + i)] = {clip(e.box12Code(i).view()).substr(0, 3), amount(e.box12Amount(i))};
    if (p.box13) {
        const std::string marks[] = {t(e.W2BOX13A), t(e.W2BOX13B), t(e.W2BOX13C)};
        if (p.condensedMarks) {
            for (int i = 0; i < 3; ++i)
                x[std::string("W2BOX13") + char('A' + i)] = {marks[i]};
        } else {
            // Only the marks that are set are listed, and the number of x entries is later
            // compared with the number of x words found in the box.
            auto& v = x["W2BOX13"];
            for (const auto& m : marks)
                if (!m.empty())
                    v.push_back(m);
            if (v.empty())
                v = {""};
        }
    }
    // All four lines of box 14 lie in a single box, which therefore collects eight texts, each
    // description followed by its amount.
    for (int i = 0; i < 4; ++i) {
        x["W2BOX14"].push_back(t(e.box14Desc(i)));
        x["W2BOX14"].push_back(amount(e.box14Amount(i)));
    }
    x["W2BOX15STATE"] = {t(e.W2BOX15STATE)}, x["W2BOX15STATEB"] = {t(e.W2BOX15STATEB)};
    x["W2BOX15ID"] = {t(e.W2BOX15ID)}, x["W2BOX15IDB"] = {t(e.W2BOX15IDB)};
    x["W2BOX16"] = {amount(e.W2BOX16)}, x["W2BOX16B"] = {amount(e.W2BOX16B)};
    x["W2BOX17"] = {amount(e.W2BOX17)}, x["W2BOX17B"] = {amount(e.W2BOX17B)};
    x["W2BOX18"] = {amount(e.W2BOX18)}, x["W2BOX18B"] = {amount(e.W2BOX18B)};
    x["W2BOX19"] = {amount(e.W2BOX19)}, x["W2BOX19B"] = {amount(e.W2BOX19B)};
    x["W2BOX20"] = {t(e.W2BOX20)}, x["W2BOX20B"] = {t(e.W2BOX20B)};
    return x;
}

// Drives the layouts without a W-2 run: the tests fill the run's shared data by hand and call a
// layout by its export name, so each form's content and place is known beforehand.
struct W2Layouts : forms::PrintedFormTest {
    std::uint32_t definition = 0;

    W2Layouts()
    {
        // The static makes the registration happen once per process although the constructor runs
        // for every test. callProcedure finds the layouts by these exported names.
        static const bool registered = (registerExports(), true);
        (void)registered;
        // Employee 42 is the one everyField puts on its forms.
        c.add(PREMP{.EmployeeID = 42});
        definition = c.add(PRLIMITS{.Report = "W2", .JobTo = "Normal"}).LimitID;
        // A layout learns which definition to use from this text, so it must hold the number that
        // add has just assigned.
        s.REPORTFILTER = std::to_string(definition);
        auto& d = w2::w2Data(s);
        // Year, copy kind and queue are run data that the layouts read and do not receive as
        // arguments, so they are set here the way a run would leave them.
        d.startRun();
        d.TAXYEAR = "2025";
        d.COPYKIND = "Fed";
    }
    // A failed ASSERT leaves only this helper and not the calling test, which then goes on with
    // the definition as it was before.
    void setDefinition(const char* height, Byte mask)
    {
        Alias<PRLIMITS> d(s);
        d.LimitID = definition;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        d.JobTo = height;
        d.PAIDEARNINGS = mask;
        ASSERT_EQ(put(d), err::None);
    }
    // Runs a layout by its export name; the pages the printer got.
    std::vector<report::PageMetafile> run(const char* exportName)
    {
        // Clearing first makes the count below refer to this call alone. No job, or more than one,
        // gives an empty result, which the callers' page checks report.
        printer->jobs.clear();
        callProcedure(s, exportName);
        if (printer->jobs.size() != 1)
            return {};
        return printer->jobs[0].pages;
    }
    std::vector<forms::Word> words(const std::vector<report::PageMetafile>& pages)
    {
        // Going through a real PDF gives the words with the extents they have on paper, which the
        // recorded pages do not show: those hold only where a text starts.
        const std::string pdf = uniqueTempFile("w2", ".pdf").string();
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(pages, pdf));
        return forms::pdfWords(pdf);
    }
    // The top of each place a text is printed, by page.
    static std::vector<std::pair<int, int>> placesOf(const std::vector<report::PageMetafile>& pages, const std::string& text)
    {
        // The whole text must match, pages count from 1 and tops are in thousandths of an inch. A
        // text printed several times is listed each time, in print order.
        std::vector<std::pair<int, int>> at;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto* t : pages[p].texts())
                if (t->text == text)
                    at.push_back({int(p) + 1, t->y});
        return at;
    }
};

// Every box's texts stand whole inside the box (words inside the box, joined in reading order).
void expectInBoxes(const std::vector<forms::Word>& words, int page, const boxes::Boxes& table,
                   const std::map<std::string, std::vector<std::string>>& want, const std::string& copy, bool drawn)
{
    // Goes by the expected fields, not by the words found, so a value that was never printed fails
    // as surely as one in the wrong place.
    for (const auto& [field, texts] : want) {
        const auto box = table.find(field);
        ASSERT_NE(box, table.end()) << field;
        const std::string inside = forms::inBox(words, page, box->second);
        // On stock an all-blank field must leave its box bare. On a drawn copy the captions stand
        // there, so such a field goes on to the search below.
        if (!drawn && std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); })) {
            EXPECT_EQ(inside, "") << copy << " " << field;
            continue;
        }
        // A search for x would be satisfied by a single mark, so the marks are counted instead.
        if (field == "W2BOX13") {
            // The statutory and sick-pay marks; the retirement plan's box stays empty.
            int marks = 0;
            // The condition adds 1 for every x that lies wholly inside the box on this page, so a
            // mark crossing the edge is not counted.
            for (const auto& w : words)
                marks += w.page == page && w.text == "x" && box->second.holds(w.left, w.top, w.right, w.bottom);
            EXPECT_EQ(marks, int(std::count(texts.begin(), texts.end(), "x"))) << copy << " box 13 holds \"" << inside << "\"";
            continue;
        }
        // A word outside the box is not part of inside, so a text that runs over the edge is no
        // longer found whole. The texts are looked up one by one, and their order within the box
        // is not checked.
        for (const auto& t : texts)
            EXPECT_NE(inside.find(t), std::string::npos)
                << copy << " " << field << ": \"" << t << "\" not inside its box, which holds \"" << inside << "\"";
    }
    // A box the copy leaves empty holds nothing (on stock, where no caption is printed).
    for (const auto& [field, box] : table)
        if (!drawn && !want.count(field) && field != "W2BOX13") {
            EXPECT_EQ(forms::inBox(words, page, box), "") << copy << " " << field;
        }
}

// Where a layout prints the copies of its n-th form with the print height "Normal": the page and, per
// copy, the boxes of that copy and what it prints.
struct Layout {
    // The export name alone does not identify an entry, because PRINTW2@F serves both stock and
    // blank paper; name and preformatted together do.
    const char* exportName;
    std::uint8_t preformatted;
    const char* name;
    // Takes the form's index in the queue, counted from 0, and answers with a page counted from 1.
    std::function<std::pair<int, std::vector<std::pair<boxes::Boxes, Prints>>>(int n)> copies;
};
const std::vector<Layout>& layouts()
{
    using boxes::Copy;
    static const Prints standard{};
    // The two halves of a double-wide sheet differ: this one has the name on one line and no box
    // 13, the other has the split name and box 13.
    static const Prints leftDouble{.box9 = true, .box13 = false, .splitName = false};
    static const Prints rightDouble{.box9 = true, .box13 = true, .splitName = true};
    static const Prints drawnCopyA{.drawn = true};
    // Both 4-up kinds put the full name at the head of the address box, which is why splitName is
    // off wherever nameOverAddress is on.
    static const Prints condensed{.splitName = false, .condensedMarks = true, .nameOverAddress = true, .drawn = true};
    static const Prints horizontal{.control = false, .splitName = false, .nameOverAddress = true, .drawn = true};
    using Copies = std::pair<int, std::vector<std::pair<boxes::Boxes, Prints>>>;
    // The single-wide stock entry must stay first, as the continuation test takes it by index 0.
    static const std::vector<Layout> all = {
        // Single-wide stock: two forms a page, 0.125 in down ("Normal") and 0.5 in apart, from 0.5 in.
        {"PRINTW2@F", 0, "single wide",
         [](int n) { return Copies{n / 2 + 1, {{boxes::w2Copy(Copy{.x = 500, .y = 125 + n % 2 * 5500}), standard}}}; }},
        // Blank paper: the Copy A forms from 0.25 in, at the values' pitch of 5.052 in.
        {"PRINTW2@F", 1, "single wide on blank paper",
         [](int n) { return Copies{n / 2 + 1, {{boxes::w2Copy(Copy{.x = 500, .y = 250 + n % 2 * 5052}), drawnCopyA}}}; }},
        // Double wide: 0.5 in between the two forms of a page; the self-mailer's gap follows the second.
        {"PRINTW2DOUBLEWIDE@F", 0, "double wide",
         [](int n) {
             // Two forms a page: form 0 stands at 0 and form 1 at 5500, and form 2 starts page 2
             // at 0 again, since 2 / 2 + 1 is 2.
             const int y = n % 2 * 5500;
             return Copies{n / 2 + 1,
                           {{boxes::w2Copy(Copy{.x = 200, .y = y, .width = 5000, .splitName = false, .stateTwoRows = true}),
                             leftDouble},
                            {boxes::w2Copy(Copy{.x = 5900, .y = y, .width = 7700}), rightDouble}}};
         }},
        {"PRINTW2SELFMAILER@F", 0, "self-mailer",
         [](int n) {
             // The self-mailer's forms follow each other at 5000, and its sides are swapped
             // against the double-wide sheet: the copy with the split name stands on the left.
             const int y = n % 2 * 5000;
             return Copies{n / 2 + 1,
                           {{boxes::w2Copy(Copy{.x = 440, .y = y, .width = 8060}), rightDouble},
                            {boxes::w2Copy(Copy{.x = 8600, .y = y, .width = 4800, .splitName = false, .stateTwoRows = true}),
                             leftDouble}}};
         }},
        // The 4-up pages: a page per form, its four copies in quarters from 0.25 in or in four strips.
        {"PRINTW24UPC@F", 0, "4-up condensed",
         [](int n) {
             // One form takes a whole page, so the page is simply n + 1. The quarters start at 250
             // and 4250 across and at 250 and 5750 down.
             return Copies{n + 1,
                           {{boxes::condensedQuarter(250, 250), condensed}, {boxes::condensedQuarter(250 + 4000, 250), condensed},
                            {boxes::condensedQuarter(250, 5750), condensed},
                            {boxes::condensedQuarter(250 + 4000, 5750), condensed}}};
         }},
        {"PRINTW24UP@F", 0, "4-up horizontal",
         [](int n) {
             // Four strips 2750 apart fill 11000, the full eleven inches of the page.
             return Copies{n + 1,
                           {{boxes::horizontalStrip(0), horizontal}, {boxes::horizontalStrip(2750), horizontal},
                            {boxes::horizontalStrip(5500), horizontal}, {boxes::horizontalStrip(8250), horizontal}}};
         }},
    };
    return all;
}

// Every form of the queue printed by the layout, each value inside its box.
void expectEveryForm(const Layout& l, const std::vector<W2Entry>& queue, const std::vector<forms::Word>& words)
{
    // Each form is looked up by its index in the queue, so a form that was skipped or printed out
    // of order puts the wrong values in every box after it.
    for (std::size_t n = 0; n < queue.size(); ++n) {
        SCOPED_TRACE("form " + std::to_string(n + 1));
        const auto [page, copies] = l.copies(int(n));
        for (std::size_t i = 0; i < copies.size(); ++i)
            expectInBoxes(words, page, copies[i].first, expected(queue[n], copies[i].second),
                          "copy " + std::to_string(i + 1), copies[i].second.drawn);
    }
}

// With a single entry of known content every layout must give one page, and all copies on it are
// checked against the same form.
TEST_F(W2Layouts, EveryValueStandsInsideItsBoxOnEachLayout)
{
    const W2Entry e = everyField();
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.name);
        auto& d = w2::w2Data(s);
        d.W2Queue = {e};
        // Set for each layout because the first two share an export name and differ only in this
        // flag.
        d.PREFORMATTED = l.preformatted;
        const auto pages = run(l.exportName);
        ASSERT_EQ(pages.size(), 1u);
        expectEveryForm(l, d.W2Queue, words(pages));
    }
}

// On single-wide stock the five heights move the forms down from 0 to 250 in steps of about 63,
// with Normal at 125 and an empty height treated like Normal. Double-wide sheets have Normal at 0
// and Lower at 125. The distance between the forms of a page does not change.
TEST_F(W2Layouts, FormsPerPageAndTheirPlacesFollowThePrintHeight)
{
    struct Case {
        const char* layout;
        const char* height;
        std::uint8_t preformatted;
        int forms;
        std::vector<std::pair<int, int>> ssnTops;   // page, top of the SSN's box of each form
    };
    // The SSN's box is the first row of the single-wide and double-wide copies.
    const std::vector<Case> cases = {
        {"PRINTW2@F", "Normal", 0, 3, {{1, 125}, {1, 5625}, {2, 125}}},
        {"PRINTW2@F", "", 0, 2, {{1, 125}, {1, 5625}}},
        {"PRINTW2@F", "Highest", 0, 3, {{1, 0}, {1, 5500}, {2, 0}}},
        {"PRINTW2@F", "Higher", 0, 2, {{1, 63}, {1, 5563}}},
        {"PRINTW2@F", "Lower", 0, 2, {{1, 188}, {1, 5688}}},
        {"PRINTW2@F", "Lowest", 0, 3, {{1, 250}, {1, 5750}, {2, 250}}},
        {"PRINTW2@F", "Lowest", 1, 3, {{1, 250}, {1, 5302}, {2, 250}}},
        {"PRINTW2DOUBLEWIDE@F", "Normal", 0, 3, {{1, 0}, {1, 5500}, {2, 0}}},
        {"PRINTW2DOUBLEWIDE@F", "Lower", 0, 3, {{1, 125}, {1, 5625}, {2, 125}}},
        {"PRINTW2SELFMAILER@F", "Highest", 0, 3, {{1, 0}, {1, 5000}, {2, 0}}},
        {"PRINTW2SELFMAILER@F", "Lower", 0, 3, {{1, 125}, {1, 5125}, {2, 125}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.layout) + " \"" + k.height + "\" preformatted " + std::to_string(k.preformatted));
        // The mask is switched off so that the full SSN, by which each form is found below, is
        // what gets printed.
        setDefinition(k.height, 0);
        auto& d = w2::w2Data(s);
        d.W2Queue.clear();
        // Every form gets its own last SSN digit, so its place can be told from that of the
        // others.
        for (int n = 0; n < k.forms; ++n)
            d.W2Queue.push_back(everyField(n));
        d.PREFORMATTED = k.preformatted;
        const auto pages = run(k.layout);
        // The last form's page is also the number of pages, so three forms at two a page must give
        // 2.
        ASSERT_EQ(int(pages.size()), int(k.ssnTops.back().first));
        for (int n = 0; n < k.forms; ++n) {
            // The left half's SSN (the first of the two on a double-wide sheet).
            const auto at = placesOf(pages, "123-45-678" + std::to_string(n));
            // Stops here when the SSN was not printed, as front() on an empty list is undefined.
            ASSERT_FALSE(at.empty());
            EXPECT_EQ(at.front().first, k.ssnTops[n].first) << "form " << n;
            // The value stands 0.13 in below its box's top.
            EXPECT_EQ(at.front().second - 130, k.ssnTops[n].second) << "form " << n;
        }
    }
}

TEST_F(W2Layouts, FourUpPagesHoldFourCopiesOfOneEntry)
{
    for (const char* layout : {"PRINTW24UPC@F", "PRINTW24UP@F"}) {
        SCOPED_TRACE(layout);
        auto& d = w2::w2Data(s);
        // Three different entries show that a page repeats one entry four times and does not
        // spread several entries over its quarters.
        d.W2Queue = {everyField(0), everyField(1), everyField(2)};
        const auto pages = run(layout);
        ASSERT_EQ(pages.size(), 3u);
        for (int n = 0; n < 3; ++n) {
            // Four finds, each on page n + 1, mean that the entry fills its own page and appears
            // on no other.
            const auto at = placesOf(pages, "123-45-678" + std::to_string(n));
            ASSERT_EQ(at.size(), 4u);
            for (const auto& [page, y] : at)
                EXPECT_EQ(page, n + 1);
        }
        // The year on each copy of the page.
        EXPECT_EQ(placesOf({pages[0]}, "2025").size(), 4u);
    }
}

TEST_F(W2Layouts, TheCondensedQuartersCarryTheSuppliersIdentifierWhenOneIsSet)
{
    auto& d = w2::w2Data(s);
    d.W2Queue = {everyField()};
    s.currentFolder = c.folder();
    // The run without the setting comes first and shows that the number does not appear by itself.
    EXPECT_TRUE(placesOf(run("PRINTW24UPC@F"), "00-0000042").empty());
    // Written between two runs of the same session, so the second run also shows that the setting
    // is read when printing and is not kept from before.
    ASSERT_TRUE(IniFile(suiteSettingsFile(s, "ZWSetup.ini")).write("W2", "FourUpIdentifier", "00-0000042"));
    EXPECT_EQ(placesOf(run("PRINTW24UPC@F"), "00-0000042").size(), 4u);
}

// On the single-wide and double-wide layouts the mask reaches the employee copies and leaves the
// Fed ones alone. The 4-up layouts mask whenever the definition asks, even when the copy kind is
// Fed.
TEST_F(W2Layouts, TheSsnIsMaskedOnTheCopiesTheDefinitionAsks)
{
    struct Case {
        const char* layout;
        const char* copyKind;
        Byte mask;
        bool masked;
    };
    const std::vector<Case> cases = {
        {"PRINTW2@F", "Fed", 1, false},          {"PRINTW2@F", "Emp", 1, true},
        {"PRINTW2@F", "Emp", 0, false},          {"PRINTW2DOUBLEWIDE@F", "Fed", 1, false},
        {"PRINTW2DOUBLEWIDE@F", "Emp", 1, true}, {"PRINTW2SELFMAILER@F", "Emp", 1, true},
        {"PRINTW24UPC@F", "Fed", 1, true},       {"PRINTW24UP@F", "Fed", 1, true},
        {"PRINTW24UP@F", "Emp", 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.layout) + " " + k.copyKind + " mask " + std::to_string(k.mask));
        setDefinition("Normal", k.mask);
        auto& d = w2::w2Data(s);
        // The digit 7 makes the full number 123-45-6787 and the masked one XXX-XX-6787, the two
        // texts searched for below.
        d.W2Queue = {everyField(7)};
        d.COPYKIND = k.copyKind;
        const auto pages = run(k.layout);
        ASSERT_FALSE(pages.empty());
        // Both numbers are looked for, so a copy that prints the two together fails just as one
        // that prints neither.
        EXPECT_EQ(placesOf(pages, "XXX-XX-6787").empty(), !k.masked);
        EXPECT_EQ(placesOf(pages, "123-45-6787").empty(), k.masked);
        // The queue keeps the full number.
        EXPECT_EQ(clip(d.W2Queue[0].W2SSN.view()), "123-45-6787");
    }
}

TEST_F(W2Layouts, BlankFieldsAndZeroAmountsLeaveTheirBoxesEmpty)
{
    // Starts from a full form and clears chosen fields, so an empty box cannot be explained by a
    // form that did not print at all.
    W2Entry e = everyField();
    e.W2BOX12DCODE = "";
    e.W2BOX12DAMT = Decimal();
    e.W2BOX14DDESC = "";
    e.W2BOX14DAMT = Decimal();
    e.W2BOX15STATEB = "";
    e.W2BOX15IDB = "";
    e.W2BOX16B = e.W2BOX17B = e.W2BOX18B = e.W2BOX19B = Decimal();
    e.W2BOX20B = "";
    e.W2BOX7 = Decimal();
    auto& d = w2::w2Data(s);
    d.W2Queue = {e};
    const auto w = words(run("PRINTW2@F"));
    // The place of the first form on single-wide stock at height Normal, which is what the
    // fixture's definition asks for.
    const auto table = boxes::w2Copy(boxes::Copy{.x = 500, .y = 125});
    for (const char* field : {"W2BOX12D", "W2BOX15STATEB", "W2BOX15IDB", "W2BOX16B", "W2BOX17B", "W2BOX18B",
                              "W2BOX19B", "W2BOX20B", "W2BOX7"})
        EXPECT_EQ(forms::inBox(w, 1, table.at(field)), "") << field;
    // Box 14 cannot be expected empty because its other lines are still set. The fourth line must
    // be gone while the third remains.
    EXPECT_EQ(forms::inBox(w, 1, table.at("W2BOX14")).find("UNION DUES LOCAL D"), std::string::npos);
    EXPECT_NE(forms::inBox(w, 1, table.at("W2BOX14")).find("UNION DUES LOCAL C"), std::string::npos);
}

TEST_F(W2Layouts, NothingPrintsForAnEmptyQueueOrAMissingDefinition)
{
    // Previewed, the note counts the employees.
    definitionPrinting(s).PRINTPREVIEW = 1;
    for (const char* layout : {"PRINTW2@F", "PRINTW2DOUBLEWIDE@F", "PRINTW2SELFMAILER@F", "PRINTW24UPC@F", "PRINTW24UP@F"}) {
        SCOPED_TRACE(layout);
        auto& d = w2::w2Data(s);
        d.W2Queue.clear();
        // The end of each turn leaves a number without a definition here, so the valid one is
        // restored and the empty queue is the only reason for not printing.
        s.REPORTFILTER = std::to_string(definition);
        ui.expectMessage("Nothing to Print...", "Your Limits have excluded the one record!");
        printer->jobs.clear();
        callProcedure(s, layout);
        EXPECT_TRUE(printer->jobs.empty());
        EXPECT_EQ(s.GLOBALRESPONSE, 2);

        // Now the queue has a form and the definition is the missing part: the fixture added just
        // one, so its number plus 100 finds none.
        d.W2Queue = {everyField()};
        s.REPORTFILTER = std::to_string(definition + 100);
        ui.expectMessage("Nothing to Print...", "Your Limits have excluded the one record!");
        callProcedure(s, layout);
        EXPECT_TRUE(printer->jobs.empty());
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
    }
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

// The layouts as the W-2 run calls them for a definition of the W-2 company, printing straight to the
// printer.
struct W2LayoutsFromTheRun : ::testing::Test {
    // Must stay the first member: the references below are bound to parts of it, and members are
    // initialised in the order they are declared.
    W2Session w{testing::w2co::copyOfW2Company()};
    Session& s = w.s;
    ScriptUi& ui = w.ui;
    std::shared_ptr<report::RecordingPrinter>& printer = w.printer;
    std::vector<std::string> files;

    // Removes the PDFs after each test, also when an assertion ended it early. Removing a file
    // that was never written is not an error.
    ~W2LayoutsFromTheRun() override
    {
        for (auto& f : files)
            std::filesystem::remove(f);
    }
    // Runs the W-2 run for a 2025 definition that chooses only what `edit` sets; the pages of each print.
    std::vector<std::vector<report::PageMetafile>> runW2(const std::function<void(PRLIMITS&)>& edit)
    {
        // Government copies are switched off before edit runs, so edit has the last word and a
        // test prints only the copies it names itself.
        const ULong id = w.definition([&](PRLIMITS& d) {
            d.REPORTTYPE = "N";
            edit(d);
        });
        printer->jobs.clear();
        w.run(id);
        std::vector<std::vector<report::PageMetafile>> out;
        // The pages are copied out job by job, so a later run that clears the printer does not
        // take them from the caller.
        for (const auto& j : printer->jobs)
            out.push_back(j.pages);
        return out;
    }
    std::vector<forms::Word> words(const std::vector<report::PageMetafile>& pages)
    {
        const std::string pdf = uniqueTempFile("w2run", ".pdf").string();
        // Noted before the PDF is written, so that a file left by a failed write is removed too.
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(pages, pdf));
        return forms::pdfWords(pdf);
    }
};

constexpr const char* kBlankPaper = "Please load the printer with blank paper.";

TEST_F(W2LayoutsFromTheRun, EachLayoutPrintsEveryFormOfTheRunInItsBoxes)
{
    // One row ties a layout to the copy choice that leads the run to it and to the notice shown
    // before printing.
    struct Choice {
        const char* layout;
        std::uint8_t preformatted;
        const char* governmentCopies;
        const char* employeeCopies;
        std::string notice;
    };
    const std::string fed = "W-2 forms for distribution to the IRS will now|be printed for all  employees.|";
    const std::string emp = "W-2 forms for distribution to employees will now|be printed for all  employees.|";
    // In every row one of the two copy choices is N, so each run makes exactly one print, which is
    // asserted below.
    const std::vector<Choice> choices = {
        {"PRINTW2@F", 1, "A", "N", fed + kBlankPaper},
        {"PRINTW2@F", 0, "B", "N", fed + "Please load the printer with Single Wide W-2 Forms."},
        {"PRINTW2DOUBLEWIDE@F", 0, "C", "N", fed + "Please load the printer with Double Wide W-2 Forms."},
        {"PRINTW2SELFMAILER@F", 0, "D", "N", fed + "Please load the printer with Double Wide Self-Mailer W-2 Forms."},
        {"PRINTW24UPC@F", 0, "N", "A", emp + kBlankPaper},
        {"PRINTW24UP@F", 0, "N", "B",
         "W-2 forms for distribution to employees will now|printed for all  employees.|" + std::string(kBlankPaper)},
    };
    for (const Choice& k : choices) {
        // Every row needs its pair of name and flag in layouts(), because the result is
        // dereferenced without a check for the end.
        const Layout& l = *std::find_if(layouts().begin(), layouts().end(), [&](const Layout& x) {
            return std::string(x.exportName) == k.layout && x.preformatted == k.preformatted;
        });
        SCOPED_TRACE(l.name);
        ui.expectMessage("W-2 Printing for IRS", k.notice);
        const auto prints = runW2([&](PRLIMITS& d) {
            // Replaces the N that runW2 has set; rows for employee copies put the N back.
            d.REPORTTYPE = k.governmentCopies;
            d.STATEFEDERAL = k.employeeCopies;
        });
        ASSERT_EQ(prints.size(), 1u);
        // The queue outlives the run, so the printed pages are compared with the very forms the
        // run has built, totals included.
        const auto& queue = w2::w2Data(s).W2Queue;
        ASSERT_GE(queue.size(), 7u);   // seven employees' W-2s, a continuation, the totalling W-2
        // The page of the last form is the page count: nine forms at two a page end at index 8,
        // and 8 / 2 + 1 gives 5, while a 4-up layout needs nine pages.
        EXPECT_EQ(int(prints[0].size()), l.copies(int(queue.size()) - 1).first);
        expectEveryForm(l, queue, words(prints[0]));
    }
}

TEST_F(W2LayoutsFromTheRun, BoxTwelveEntriesAfterTheFourthPrintOnTheContinuationFormThatFollows)
{
    ui.expectMessage("W-2 Printing for IRS",
                     "W-2 forms for distribution to the IRS will now|be printed for all  employees.|"
                     "Please load the printer with Single Wide W-2 Forms.");
    const auto prints = runW2([](PRLIMITS& d) { d.REPORTTYPE = "B"; });
    ASSERT_EQ(prints.size(), 1u);
    const auto& queue = w2::w2Data(s).W2Queue;
    // The first entry with her number is her own W-2, and the checks that follow require the entry
    // right after it to be the continuation.
    const auto first = std::find_if(queue.begin(), queue.end(),
                                    [](const W2Entry& e) { return e.W2EMPLOYEEID == testing::w2co::marylandHourly; });
    ASSERT_NE(first, queue.end());
    // Checked before the next entry is dereferenced, in case hers is the last one in the queue.
    ASSERT_NE(first + 1, queue.end());
    const W2Entry& more = *(first + 1);
    ASSERT_EQ(more.kind, w2::FormKind::Continuation);
    EXPECT_EQ(more.W2EMPLOYEEID, first->W2EMPLOYEEID);
    EXPECT_EQ(clip(more.W2BOX12ACODE.view()), "W");
    // Printed as the next form: her SSN again, the fifth code in its 12a, boxes 1 to 11 empty.
    const int n = int(first - queue.begin()) + 1;
    // Entry 0 is the single-wide stock layout, the one this run's notice asks paper for. n is the
    // continuation's own index in the queue.
    const auto [page, copies] = layouts()[0].copies(n);
    const auto w = words(prints[0]);
    const auto& box = copies[0].first;
    EXPECT_EQ(forms::inBox(w, page, box.at("W2SSN")), clip(first->W2SSN.view()));
    // The words of a box are joined with a space, so the code and its amount are compared as one
    // text, and anything else in the box would fail.
    EXPECT_EQ(forms::inBox(w, page, box.at("W2BOX12A")), "W " + amount(more.W2BOX12AAMT));
    // Ensures that the comparison above involved a real amount and not a blank one.
    EXPECT_NE(amount(more.W2BOX12AAMT), "");
    for (int b = 1; b <= 11; ++b)
        if (b != 9) {
            EXPECT_EQ(forms::inBox(w, page, box.at("W2BOX" + std::to_string(b))), "") << "box " << b;
        }
}

TEST_F(W2LayoutsFromTheRun, TheW3TotalsAreTheSumsOfTheRunsW2s)
{
    ui.expectMessage("About to Print W-3 Form",
                     "The Form W-3 will now be printed.  Please insert a|blank W-3 form into the printer before proceeding.");
    // With government copies left at N, this setting brings the W-3 alone: one job of one page.
    const auto prints = runW2([](PRLIMITS& d) { d.REPORTBASEDON = "B"; });
    ASSERT_EQ(prints.size(), 1u);
    ASSERT_EQ(prints[0].size(), 1u);
    const auto w = words(prints[0]);
    const auto table = boxes::w3Page();
    // An unknown box name makes at() throw, so a misspelt name ends the test and cannot pass as an
    // empty box.
    auto in = [&](const char* box) { return forms::inBox(w, 1, table.at(box)); };

    // The sums over the forms the run printed: federal boxes over the employees' own forms (an additional
    // W-2 repeats them), state and local boxes over every form but the totalling one.
    std::array<Decimal, 12> boxSums{};
    Decimal deferred, wages16, tax17, wages18, tax19;
    std::uint32_t forms = 0;
    std::set<std::string> states;
    // Only amounts under these codes go into box 12 of the W-3. W and DD, which the company's
    // forms also carry, are not among them and must not change the sum.
    static const std::set<std::string> deferredCodes = {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"};
    for (const W2Entry& e : w2::w2Data(s).W2Queue) {
        // The totalling forms already hold the sums of the others, so adding them would double
        // every figure.
        if (e.kind == w2::FormKind::Summary || e.kind == w2::FormKind::SummaryContinuation)
            continue;
        // Counted before the additional forms are skipped below, so additional and continuation
        // forms are part of the W-3's form count.
        ++forms;
        // A form has room for two states, and both rows belong to the totals.
        wages16 = wages16 + e.W2BOX16 + e.W2BOX16B;
        tax17 = tax17 + e.W2BOX17 + e.W2BOX17B;
        wages18 = wages18 + e.W2BOX18 + e.W2BOX18B;
        tax19 = tax19 + e.W2BOX19 + e.W2BOX19B;
        // A set keeps each state once, however many forms name it, which the check for more than
        // one state depends on.
        for (const auto* st : {&e.W2BOX15STATE, &e.W2BOX15STATEB})
            if (!clip(st->view()).empty())
                states.insert(clip(st->view()));
        if (e.kind == w2::FormKind::Additional)
            continue;
        // The array has twelve places so that the box number can be the index; place 0 stays
        // unused.
        for (int b = 1; b <= 11; ++b)
            boxSums[std::size_t(b)] = boxSums[std::size_t(b)] + e.box(b);
        // Continuation forms pass through here too, so a deferral printed as a fifth code is still
        // counted.
        for (int i = 0; i < 4; ++i)
            if (deferredCodes.count(clip(e.box12Code(i).view())))
                deferred = deferred + e.box12Amount(i);
    }
    // The X and the empty state number expected below belong to a run over several states, so the
    // data must really contain more than one.
    ASSERT_GT(states.size(), 1u);
    EXPECT_EQ(in("COUNT"), std::to_string(forms));
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        EXPECT_EQ(in(("W3BOX" + std::to_string(b)).c_str()), amount(boxSums[std::size_t(b)])) << "box " << b;
    // A zero sum would be an empty text and would match an empty box 12, so the sum has to be a
    // real amount first.
    EXPECT_NE(amount(deferred), "");
    EXPECT_EQ(in("W3BOX12"), amount(deferred));
    EXPECT_EQ(in("STATE"), "X");
    EXPECT_EQ(in("STATEID"), "");
    EXPECT_EQ(in("BOX16"), amount(wages16));
    EXPECT_EQ(in("BOX17"), amount(tax17));
    EXPECT_EQ(in("BOX18"), amount(wages18));
    EXPECT_EQ(in("BOX19"), amount(tax19));
    EXPECT_EQ(in("W3BOX13"), "");
    EXPECT_EQ(in("W3BOX14"), "");
    EXPECT_EQ(in("W3CONTROL"), "Summary-Total");
}

} // namespace
} // namespace tespr
