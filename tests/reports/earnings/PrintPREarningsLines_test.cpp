// The earnings report's export read back line by line against the layouts of its blocks, written here
// from the layout tables (fields, their order, the fixed texts and the forms of numbers and dates): every
// line must fit the block it stands in, in the order the blocks follow each other.
#include <regex>
#include <set>

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/earnings/EarningsFixture.h"

namespace tespr {
namespace {

// Applied with regex_match, so the whole cell has to fit: 1,234.50 and -0.75 pass, while 1234.50,
// 12.5 and an empty cell fail.
const std::regex kNumber(R"(-?\d{1,3}(,\d{3})*\.\d\d)");
// Whole counts take the same comma grouping but no sign and no decimals.
const std::regex kWhole(R"(\d{1,3}(,\d{3})*)");
// The outer group is optional, so an empty cell passes. A date that is present needs a two-digit
// day and year, as in 3/07/24.
const std::regex kCheckDate(R"((\d{1,2}/\d\d/\d\d)?)");
// Month and day only, without required padding. An empty cell passes here too.
const std::regex kShortDate(R"((\d{1,2}/\d{1,2})?)");
const std::regex kCountDate(R"(\d\d/\d\d/\d{4})");
// This rule opens two different blocks, the detail and the kinds; next() tells them apart by the
// width of the line below it.
const std::string kRule = std::string(100, '-') + " Transaction Detail " + std::string(100, '-');

// A single forward pass over the rows with one shared cursor, i_. opening() sets the cursor past
// the fixed first lines, next() recognizes the block at the cursor, and that block's method checks
// its lines and leaves the cursor on the first line after them. A block that ends in a blank line
// consumes that line itself, so a blank found by next() can only introduce totals, the employee
// count or the parameters. The cursor is not reset, so an object serves for one check().
class LayoutChecker {
public:
    // The rows are kept by reference and must outlive the checker.
    LayoutChecker(const Rows& rows, bool railroad, bool simplified) : rows_(rows), railroad_(railroad), simplified_(simplified) {}

    // Walks the whole export; the kinds of lines seen.
    std::multiset<std::string> check()
    {
        opening();
        while (i_ < rows_.size()) {
            SCOPED_TRACE("line " + std::to_string(i_ + 1) + ": " + joined(row()));
            const std::size_t before = i_;
            // Once a line fails, the cursor may stand in the middle of a block and later messages
            // would mislead, so the walk stops. HasFailure() looks at the whole test, so an
            // earlier failure also ends this walk after one block.
            if (!next() || ::testing::Test::HasFailure())
                break;
            // next() returns true even when no branch matched. An unmoved cursor is the sign of
            // that, and without this check the loop would never end.
            if (i_ == before) {
                ADD_FAILURE() << "a line of no layout";
                break;
            }
        }
        // ended_ is set by parameters() alone, so a walk broken off by another failure reports
        // this one as well.
        EXPECT_TRUE(ended_) << "no parameter block at the end";
        return seen_;
    }

private:
    const std::vector<std::string>& row(std::size_t ahead = 0) const
    {
        static const std::vector<std::string> none{"<end>"};
        return i_ + ahead < rows_.size() ? rows_[i_ + ahead] : none;
    }
    static std::string joined(const std::vector<std::string>& r)
    {
        std::string out;
        for (auto& c : r)
            out += c + "|";
        return out;
    }
    bool is(const std::vector<std::string>& r, std::initializer_list<std::string> cells) const
    {
        return r == std::vector<std::string>(cells);
    }
    bool one(const std::string& text, std::size_t ahead = 0) const { return row(ahead) == std::vector<std::string>{text}; }
    void number(const std::string& cell) { EXPECT_TRUE(std::regex_match(cell, kNumber)) << "not an amount: " << cell; }
    void empty(const std::string& cell) { EXPECT_EQ(cell, "") << "not empty"; }
    // A line of `n` cells, each a number where `numbers` says and as given elsewhere ("*" any text).
    void cells(std::size_t n, const std::string& numbers, std::vector<std::string> fixed = {})
    {
        const auto& r = row();
        // The assertion leaves only this method, with the cursor unmoved; the caller carries on,
        // and check() stops the walk afterwards.
        ASSERT_EQ(r.size(), n) << joined(r);
        for (std::size_t k = 0; k < n; ++k) {
            if (k < numbers.size() && numbers[k] == 'n')
                number(r[k]);
            else if (k < numbers.size() && numbers[k] == 'e')
                empty(r[k]);
            else if (k < fixed.size() && fixed[k] != "*") {
                EXPECT_EQ(r[k], fixed[k]) << "cell " << k + 1;
            }
        }
        // Moves on even after a wrong cell, so the rest of the block is still compared line for
        // line. Callers must look at row() before calling cells().
        ++i_;
    }
    void see(const std::string& kind) { seen_.insert(kind); }

    void opening()
    {
        // Guards the direct indexing below. With fewer rows the cursor stays at 0, and check()
        // stops after its first step.
        ASSERT_GE(rows_.size(), 5u);
        EXPECT_EQ(rows_[0].size(), 1u);
        EXPECT_TRUE(is(rows_[1], {"Earnings Detail Report"}) || is(rows_[1], {"Earnings Summary Report"}) ||
                    is(rows_[1], {"Earnings Total Report"}));
        EXPECT_TRUE(is(rows_[2], {""}));
        EXPECT_TRUE(is(rows_[3], {"", "", "", "Earnings"}));
        EXPECT_TRUE(is(rows_[4], {"Check Info", "Period End", "Hours", "Hourly", "Other", "Non Tax", "Gross Pay",
                                  "Taxable Gross", "", "", "Withholdings", "", "Net Pay"}));
        i_ = 5;
    }

    // The order of the branches matters, since some patterns overlap. Returns false only after the
    // parameters, which run to the end of the export.
    bool next()
    {
        const auto& r = row();
        if (r.size() == 1 && std::regex_match(r[0], std::regex(R"(\(\d+\) .*?(  \d{3}-\d\d-\d{4})?)"))) {
            see("employee");
            ++i_;
        } else if (r.size() == 1 && r[0].rfind("Phone: ", 0) == 0) {
            see("address");
            ++i_;
        } else if (one(std::string(256, '-'))) {
            checkBlock();
        } else if (one("-------- Time Off Accrued / Used --------")) {
            timeOff();
        } else if (one(kRule)) {
            // Below the rule, the kinds block has a heading of 12 cells and the detail block one
            // of 19 or 21.
            row(1).size() == 12 ? kinds() : detail();
        } else if (one("-------- Deductions --------") || one("--- Taxable Employer Accruals ---") ||
                   one("-------- Fringes --------")) {
            // The heading's own text serves as the kind, which is why the tests look these blocks
            // up by their dashes and all.
            see(r[0]);
            ++i_;
            pairs();
        } else if (one("-------- Accruals --------")) {
            accruals();
        } else if (r.size() == 1 && std::regex_match(r[0], std::regex(R"((-{100}|-{30}) .*? (-{100}|-{30}))"))) {
            // kRule fits this pattern too, with its 100 dashes on either side, so it has to be
            // tested earlier.
            timeOffUsed();
        } else if (one("") && one(std::string(256, '-'), 1)) {
            // The same 256 dashes open a check block; the blank line before them marks the
            // employee's totals.
            totals(false);
        } else if (r.size() == 13 && r[0] == "Grand Totals") {
            totals(true);
        } else if (one(std::string(140, '='))) {
            see("rule");
            ++i_;
        } else if (one("") && one(std::string(34, '-') + " Employee Count " + std::string(34, '-'), 1)) {
            count();
        } else if (one("") && one("Report Parameters:", 1)) {
            parameters();
            return false;
        } else if (simplified_ && r.size() == 2) {
            // The report's fringes are exported without their heading when Simplified.
            see("bare fringe");
            // Without simplified_ a loose pair of cells matches nothing and is reported as a line
            // of no layout.
            pairs();
        }
        return true;
    }

    void checkBlock()
    {
        see("check");
        ++i_;
        EXPECT_TRUE(std::regex_match(row()[0], std::regex("PAID CK# .+|UNPAID")));
        // The row's width is not yet checked here, so a missing second cell is replaced by an
        // empty one, which passes; the cells() call below reports the short row.
        EXPECT_TRUE(std::regex_match(row().size() > 1 ? row()[1] : "", kCheckDate));
        // Amounts stand in cells 3 to 8, then a label and amount for each of two withholdings, and
        // net pay in the 13th cell. The two lines below have no net pay and so only 12 cells.
        cells(13, "**nnnnnn*n*nn", {"*", "*", "", "", "", "", "", "", "Federal:", "", "Social Sec:"});
        cells(12, "eenneeee*n*n", {"", "", "", "", "", "", "", "", "State:", "", "Medicare:"});
        EXPECT_TRUE(std::regex_match(row()[0], kCheckDate));
        cells(12, "*enneeee*n*n", {"*", "", "", "", "", "", "", "", "Local:", "", "SDI:"});
        cells(1, "e");
    }

    // Three labelled lines of three amounts each, under a heading line of which only the width and
    // the empty first cell are checked.
    void timeOff()
    {
        see("time off");
        ++i_;
        cells(4, "e");
        cells(4, "*nnn", {"Hours Accrued:"});
        cells(4, "*nnn", {"Hours Taken:"});
        cells(4, "*nnn", {"Amount Paid:"});
    }

    void detail()
    {
        ++i_;
        // The premium layout adds two cells, the premium hours and rate, after the overtime pair,
        // which moves gross from the 7th cell to the 9th.
        const bool premium = row().size() == 21;
        see(premium ? "premium heading" : "heading");
        const std::string fica = railroad_ ? "RR Tax" : "FICA";
        if (premium) {
            cells(21, "", {"", "", "Regular", "", "Overtime", "", "Premium", "", "", "", "", "Unemployment", "", "", "",
                           "", "Union", "", "", "Craft", "Total"});
            cells(21, "", {"Date", "Job Account", "Hours", "Rate", "Hours", "Rate", "Hours", "Rate", "Gross", "", fica,
                           "Federal", "State", "", "Comp", "Workers Comp", "Fringe", "Amount", "Liab.", "Code", "Accrual"});
        } else {
            cells(19, "", {"", "", "Regular", "", "Overtime", "", "", "", "", "Unemployment", "", "", "", "", "Union", "",
                           "", "Craft", "Total"});
            cells(19, "", {"Date", "Job Account", "Hours", "Rate", "Hours", "Rate", "Gross", "", fica, "Federal", "State",
                           "", "Comp", "Workers Comp", "Fringe", "Amount", "Liab.", "Code", "Accrual"});
        }
        // Each pass either moves the cursor by one line or leaves through an assertion, so the
        // loop ends at the totals line or at the end of the rows. In the latter case the totals
        // check below fails on the width.
        while (i_ < rows_.size() && !(row().size() > 1 && row()[1] == "Totals:")) {
            const auto& r = row();
            // Tested before the premium branch because this line has 19 cells even inside a
            // 21-cell block. Its gross and total accrual are filled, but its tax cells must be
            // empty.
            if (r.size() == 19 && r[10] == "(Other Non-Taxable Income") {
                see("non-taxable other pay");
                cells(19, "e*ne*eneee*eeeeeeen",
                      {"", "*", "", "", "Other Pay", "", "", "", "", "", "(Other Non-Taxable Income"});
            } else if (premium) {
                // Must come before the cells at 15 and 16 are read; a wrong width leaves detail()
                // altogether.
                ASSERT_EQ(r.size(), 21u) << joined(r);
                EXPECT_TRUE(std::regex_match(r[15], std::regex(R"(\(.*\))")));
                EXPECT_TRUE(std::regex_match(r[16], std::regex(R"(\d+)")));
                // In the premium layout the word takes the overtime rate's cell and the regular
                // rate stays empty. A salary line still has overtime hours, while a taxable other
                // pay line leaves them empty.
                if (r[5] == "Salary") {
                    see("premium salary");
                    cells(21, "e*nen*" "eene" "nnne" "n**nn*n", {"", "*", "", "", "", "Salary"});
                } else if (r[5] == "Taxable Other Pay") {
                    see("premium taxable other pay");
                    cells(21, "e*nee*een" "ennne" "n**nn*n", {"", "*", "", "", "", "Taxable Other Pay"});
                } else {
                    see("premium hours");
                    EXPECT_TRUE(std::regex_match(r[0], kShortDate));
                    cells(21, "**nnnnnnn*nnn*n**nn*n");
                }
            } else {
                ASSERT_EQ(r.size(), 19u) << joined(r);
                EXPECT_TRUE(std::regex_match(r[13], std::regex(R"(\(.*\))")));
                EXPECT_TRUE(std::regex_match(r[14], std::regex(R"(\d+)")));
                // In the narrower layout the word stands in the regular rate's cell instead, the
                // fourth.
                if (r[3] == "Salary") {
                    see("salary");
                    cells(19, "e*n*nene" "nnne" "n**nn*n", {"", "*", "", "Salary"});
                } else if (r[3] == "Taxable Other Pay") {
                    see("taxable other pay");
                    cells(19, "e*n*eene" "nnne" "n**nn*n", {"", "*", "", "Taxable Other Pay"});
                } else {
                    see("hours");
                    EXPECT_TRUE(std::regex_match(r[0], kShortDate));
                    cells(19, "**nnnnn*nnn*n**nn*n");
                }
            }
        }
        // Hours, gross, taxes and accruals are totalled; the cells under the rates, the
        // compensation text and the craft code must be empty.
        see(premium ? "premium detail totals" : "detail totals");
        if (premium)
            cells(21, "e*nenenenennnenee" "nnen", {"", "Totals:"});
        else
            cells(19, "e*nenenennnenee" "nnen", {"", "Totals:"});
        cells(1, "e");
    }

    // One line for each kind, with a label ending in a colon and eleven amounts. The block has no
    // closing line, so the first row of another width ends it.
    void kinds()
    {
        see("kinds");
        ++i_;
        cells(12, "", {"", "Regular", "Overtime", "Premium", "", "", "Unemployment", "", "Workers", "Union", "", "Total"});
        cells(12, "", {"", "Hours", "Hours", "Hours", "Gross", railroad_ ? "RR Tax" : "FICA", "Federal", "State", "Comp",
                       "Amount", "Liab.", "Accrual"});
        while (row().size() == 12) {
            EXPECT_TRUE(std::regex_match(row()[0], std::regex(R"(Jobs:|G/L Accounts:|Equipment:|Inventory:|.*:)")));
            cells(12, "*nnnnnnnnnnn");
        }
    }

    // Takes names with amounts until a row of another width, and accepts none at all after a
    // heading. It leaves the row that ended it for next().
    void pairs()
    {
        while (row().size() == 2) {
            // The '*' given to cells() without a fixed text checks nothing, so the name is tested
            // here.
            EXPECT_FALSE(row()[0].empty());
            cells(2, "*n");
        }
    }

    // Six labelled amounts in a fixed order. A railroad payroll changes the first and fifth labels
    // and may add a seventh line.
    void accruals()
    {
        see("accruals");
        ++i_;
        cells(2, "*n", {railroad_ ? "Tier I Tax:" : "Social Security:"});
        cells(2, "*n", {"Medicare:"});
        cells(2, "*n", {"Workers Comp:"});
        cells(2, "*n", {"Liability Ins:"});
        cells(2, "*n", {railroad_ ? "RUIA:" : "Federal Unempl:"});
        cells(2, "*n", {"State Unempl:"});
        // The label is compared as well as the width, because bare fringe pairs can follow
        // directly in a Simplified export and must be left for pairs().
        if (row().size() == 2 && row()[0] == "Tier II Tax:") {
            EXPECT_TRUE(railroad_);
            see("accruals tier II");
            cells(2, "*n");
        }
    }

    void timeOffUsed()
    {
        // The length of the dashes tells the two apart: 100 for "time off used", 30 for the grand
        // one.
        see(row()[0].rfind(std::string(100, '-'), 0) == 0 ? "time off used" : "grand time off used");
        ++i_;
        // Three groups of a text, an empty cell and an amount after an empty first cell; the texts
        // themselves are not compared.
        cells(10, "e*en*en*en");
        cells(10, "e*en*en*en");
    }

    void totals(bool grand)
    {
        see(grand ? "grand totals" : "employee totals");
        // The employee's totals start with a blank line and a rule, both already recognized by
        // next(). The grand totals start directly on their first line of figures.
        if (!grand) {
            cells(1, "e");
            ++i_;
        }
        cells(13, "*ennnnnn*n*nn", {grand ? "Grand Totals" : "Employee Totals:", "", "", "", "", "", "", "", "Federal:", "",
                                     "Social Sec:"});
        cells(12, "eenneeee*n*n", {"", "", "", "", "", "", "", "", "State:", "", "Medicare:"});
        cells(12, "eenneeee*n*n", {"", "", "", "", "", "", "", "", "Local:", "", "SDI:"});
        // The optional Tier II line is the only one here with ten cells, so its width is enough to
        // recognize it before the closing blank line.
        if (row().size() == 10) {
            EXPECT_TRUE(railroad_);
            see("totals tier II");
            cells(10, "eeeeeeee*n", {"", "", "", "", "", "", "", "", "Tier II Tax:"});
        }
        cells(1, "e");
    }

    // Skips the blank line and the heading, then takes two heading lines and any number of pay
    // periods. The counts must be whole numbers, without the decimals that amounts carry.
    void count()
    {
        see("count");
        i_ += 2;
        cells(5, "", {"Pay Period", "", "Full-Time Employees", "", "Part-Time Employees"});
        cells(5, "", {"End Date", "", "(30 or More Hours)", "", "(Fewer than 30 Hours)"});
        while (row().size() == 5) {
            EXPECT_TRUE(std::regex_match(row()[0], kCountDate));
            EXPECT_TRUE(std::regex_match(row()[2], kWhole));
            EXPECT_TRUE(std::regex_match(row()[4], kWhole));
            cells(5, "*e*e*");
        }
    }

    // Takes everything up to the end of the export, so a block printed after the parameters would
    // fail here.
    void parameters()
    {
        i_ += 2;
        for (int n = 0; i_ < rows_.size(); ++i_, ++n) {
            // n starts at 0, so nine parameter lines pass and a tenth fails.
            EXPECT_LT(n, 9);
            EXPECT_EQ(row().size(), 1u);
            EXPECT_FALSE(row()[0].empty());
        }
        ended_ = true;
    }

    const Rows& rows_;
    bool railroad_, simplified_;
    std::size_t i_ = 0;
    bool ended_ = false;
    std::multiset<std::string> seen_;
};

// Every option on, and the posted company given what its real runs never post (time off, premium hours, a
// taxable other-pay line, the employee's share of compensation, unemployment and liability, Tier II):
// figures the layouts need to show, not what is checked.
void everySection(EarningsCompany& c, bool railroad)
{
    Session& s = c.s;
    {
        // Finds a transaction by its check number, since the keys below need its id. The check has
        // to exist, as the first row is read without a test.
        auto trans = [&](const char* check) {
            return std::stoi(c.sql(std::string("SELECT TransID FROM PRTRANS WHERE CheckNo = '") + check + "'")[0][0]);
        };
        Alias<PRTRANS> t(s);
        t.TransID = trans("5004");
        ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
        t.VacationHours = 8;
        t.VacationPay = *Decimal::parse("372.00");
        t.VacationAccrued = *Decimal::parse("1.54");
        // Both Tier II amounts are stored for an ordinary payroll as well, so the absence of its
        // Tier II lines comes from the payroll type and not from zero amounts.
        t.T2WITHHELD = *Decimal::parse("12.00");
        t.T2ACCRUED = *Decimal::parse("13.00");
        ASSERT_EQ(put(t), err::None);
        // Changes only the first line of the given type on a check and returns at once; a check
        // without such a line fails the test. Being a lambda, its fatal assertions leave only the
        // lambda, and the remaining changes still run.
        auto line = [&](long check, int recordType, std::function<void(PRDETAIL&)> change) {
            Alias<PRDETAIL> d(s);
            d.fileBuffer().prefix = {std::int64_t(check)};
            set(d, PRDET::KEYTRANSID);
            while (next(d) == err::None)
                if (d.RecordType == recordType) {
                    change(d);
                    ASSERT_EQ(put(d), err::None);
                    return;
                }
            FAIL() << "no line of type " << recordType;
        };
        line(trans("5004"), 1, [](PRDETAIL& d) { d.PremiumHours = 2; });
        line(trans("5003"), 4, [](PRDETAIL& d) { d.RecordType = 3; });
        // The test of the detail looks for these three amounts again as deduction lines, so both
        // places must change together.
        line(trans("5001"), 1, [](PRDETAIL& d) {
            d.WCEmple = *Decimal::parse("1.25");
            d.StateUnempWith = *Decimal::parse("2.00");
            d.LBEmple = *Decimal::parse("0.50");
        });
        // A deduction the company accrues rather than takes, subject to tax.
        Alias<PRDED> ded(s);
        ded.DEDNUMBER = 3;
        ASSERT_EQ(get(ded, PRD::KEYDEDNUMBER), err::None);
        ded.ACCRUAL = 1;
        ASSERT_EQ(put(ded), err::None);
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        ASSERT_EQ(next(sys), err::None);
        // Has to agree with the railroad flag given to LayoutChecker, which decides the labels and
        // whether Tier II lines are allowed.
        sys.PAYROLLTYPE = railroad ? 1 : 0;
        ASSERT_EQ(put(sys), err::None);
    }
}

TEST(EarningsLines, EveryLineOfTheDetailFitsItsBlock)
{
    for (bool railroad : {false, true}) {
        SCOPED_TRACE(railroad ? "railroad" : "ordinary");
        // A new company for each pass, because everySection() alters records; it looks for a type
        // 4 line on check 5003, for instance, and turns it into type 3.
        EarningsCompany c;
        everySection(c, railroad);
        const Rows rows = c.exported(c.definition(everything));
        const auto seen = LayoutChecker(rows, railroad, false).check();
        // The walk alone would also pass if a block were missing from the export, so each kind
        // expected here must have been seen. Premium salary and premium taxable other pay lines
        // are checked where they occur but not required.
        for (const char* kind : {"employee", "address", "check", "time off", "heading", "premium heading", "hours",
                                 "premium hours", "salary", "taxable other pay", "non-taxable other pay", "detail totals",
                                 "premium detail totals", "-------- Deductions --------",
                                 "--- Taxable Employer Accruals ---", "-------- Fringes --------", "accruals",
                                 "time off used", "grand time off used", "employee totals", "grand totals", "kinds", "rule",
                                 "count"})
            EXPECT_TRUE(seen.count(kind)) << kind;
        // Tier II stands in the employee's and the report's totals and accruals only, for a railroad payroll.
        EXPECT_EQ(seen.count("totals tier II"), railroad ? 4u : 0u);
        // The exact count is why the kinds are kept in a multiset: a Tier II line lost from one
        // block would still leave the kind present.
        EXPECT_EQ(seen.count("accruals tier II"), railroad ? 4u : 0u);
        // The worked-out deductions of the laborer's check, by their texts.
        EXPECT_TRUE(hasRow(rows, {"Workers Comp Deduction", "1.25"}));
        // Amounts come from everySection(). This text and the next end in a colon, unlike the one
        // for workers compensation.
        EXPECT_TRUE(hasRow(rows, {"Unemployment Deduction:", "2.00"}));
        EXPECT_TRUE(hasRow(rows, {"Liability Ins. Deduction:", "0.50"}));
    }
}

// Simplified keeps the employee lines, the accruals, fringes, time off used and the count, and drops the
// check blocks, payroll detail, deductions, totals and rules.
TEST_F(EarningsTest, SimplifiedExportsOnlyWhatItsBareBandsDoNotReplace)
{
    everySection(*this, false);
    const Rows rows = exported(definition([](PRLIMITS& d) {
        everything(d);
        // This field is what turns Simplified on here, whatever its name suggests. It is set after
        // everything() so that the general settings cannot overwrite it.
        d.NONTAXDEDUCTIONS = 1;
    }));
    const auto seen = LayoutChecker(rows, false, true).check();
    for (const char* kind : {"employee", "accruals", "--- Taxable Employer Accruals ---", "-------- Fringes --------",
                             "time off used", "count"})
        EXPECT_TRUE(seen.count(kind)) << kind;
    // The report's fringes follow its accruals without their heading.
    const auto last = std::find(rows.rbegin(), rows.rend(), std::vector<std::string>{"-------- Accruals --------"});
    // Searching from the back finds the report's own accruals, which come after those of the
    // employees.
    ASSERT_NE(last, rows.rend());
    // The base of a reverse iterator points one past the element found, so the tail begins with
    // the first line below the heading.
    const Rows tail(last.base(), rows.end());
    // The expected amounts are summed from the posted fringe transactions, independently of the
    // report, and must appear as name and amount pairs in the tail.
    for (const auto& f : records("SELECT f.Description name, SUM(u.AMOUNT) amount FROM PRUNTRAN u JOIN PRFRINGE f ON "
                                 "f.FRINGEID = CAST(u.FRINGEID AS INTEGER) GROUP BY u.FRINGEID"))
        EXPECT_TRUE(hasRow(tail, {f.at("name"), money(f.at("amount"))})) << f.at("name");
    // The heading does occur earlier, as the list above requires, so only the tail can be tested
    // for its absence.
    EXPECT_FALSE(hasRow(tail, {"-------- Fringes --------"}));
    // The employees' time off used stays while the grand one goes, which is why the two are
    // recorded as separate kinds.
    for (const char* kind : {"check", "time off", "heading", "premium heading", "detail totals", "kinds",
                             "-------- Deductions --------", "employee totals", "grand totals", "rule",
                             "grand time off used"})
        EXPECT_FALSE(seen.count(kind)) << kind;
}

} // namespace
} // namespace tespr
