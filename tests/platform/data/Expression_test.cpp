/*
 * Runs filter and sort expressions from text to result: a string is parsed, its names are fetched
 * through Bindings, and the value, truth or error is compared with what a table row expects. The
 * helpers eval and passes serve the cases that should succeed and record a test failure themselves
 * when parsing or evaluation goes wrong. The error tests call parse, test and parseOrder directly,
 * because they need the message and position. FakeBindings plays the record and also logs which
 * names were requested. Many tests loop over a local table, so a new rule is usually one more row,
 * and the streamed text tells which row failed.
 */
#include "platform/data/Expression.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"

namespace tespr {

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below. Text is printed in quotes so that a failure message tells '5' from the number
// 5.
void PrintTo(const ExprValue& v, std::ostream* os)
{
    if (v.isText())
        *os << '\'' << v.asText() << '\'';
    else
        *os << v.asText();
}

namespace {

// Names as a view would bind them; fixed-size fields padded to their size as records hold them.
class FakeBindings : public Bindings {
public:
    // The pair type matches the map's own value type, so the braces in a test go straight into the
    // map. If a key is repeated, the first entry wins. Keys must be written in upper case, because
    // names reach lookup that way whatever their spelling in the expression.
    FakeBindings(std::initializer_list<std::pair<const std::string, ExprValue>> values) : values_(values) {}
    std::optional<ExprValue> lookup(std::string_view name) const override
    {
        // Logged before the search, so a name that is not bound leaves a trace too.
        asked.emplace_back(name);
        auto it = values_.find(std::string(name));
        // An empty optional means the name does not exist, which evaluation reports as an error.
        // That differs from a name bound to blank text or 0.
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    // Mutable because lookup is const. Names are kept in request order, repeats included, and the
    // list is not cleared between evaluations.
    mutable std::vector<std::string> asked;

private:
    std::map<std::string, ExprValue> values_;
};

// Without a clock argument, an expression that calls TODAY() ends in an evaluation error.
ExprValue eval(std::string_view text, const Bindings& b, const Clock* clock = nullptr)
{
    auto e = Expression::parse(text);
    EXPECT_TRUE(e.ok()) << text << ": " << (e.ok() ? "" : e.error().describe());
    // EXPECT_TRUE lets the function go on, so it must leave here before e is dereferenced. An
    // ASSERT cannot be used, since it returns void. The marker text shows up in the caller's own
    // comparison.
    if (!e) return ExprValue("parse failed");
    auto v = e->evaluate(b, clock);
    EXPECT_TRUE(v.ok()) << text << ": " << (v.ok() ? "" : v.error().describe());
    return v ? *v : ExprValue("evaluation failed");
}

// Evaluates to a yes or no through test() rather than to a value. A failed parse or evaluation
// also gives false, so for a case that expects false only the EXPECT_TRUE checks here reveal the
// failure.
bool passes(std::string_view text, const Bindings& b)
{
    auto e = Expression::parse(text);
    EXPECT_TRUE(e.ok()) << text << ": " << (e.ok() ? "" : e.error().describe());
    if (!e) return false;
    auto r = e->test(b);
    EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : r.error().describe());
    return r && *r;
}

// With a step of 2 starting at 1, the search looks at characters 1, 3, 5 and so on, where the
// two-letter codes begin. 'MB' at character 5 is found, while 'CM' at character 4 is passed over.
const char* kProvinces = "(INSTRING(PRS:StateID,'ABBCMBNBNLNTNSNUONPEQCSKYT',2,1)>0)";

TEST(ExpressionFilter, ProvinceTestMatchesOnlyWholeCodes)
{
    struct Case {
        const char* state;
        bool province;
    };
    // "CM", "BM" and "NN" occur in the code string but straddle two codes.
    for (Case c : {Case{"AB", true}, Case{"BC", true}, Case{"MB", true}, Case{"YT", true}, Case{"QC", true},
                   Case{"CM", false}, Case{"BM", false}, Case{"NN", false}, Case{"NY", false}, Case{"A ", false},
                   Case{"  ", false}}) {
        FakeBindings b{{"PRS:STATEID", ExprValue(c.state)}};
        EXPECT_EQ(passes(kProvinces, b), c.province) << c.state;
        EXPECT_EQ(passes("(INSTRING(PRS:StateID,'ABBCMBNBNLNTNSNUONPEQCSKYT',2,1)=0)", b), !c.province) << c.state;
        // The same test with its zero written as 00, which must parse as a plain zero.
        EXPECT_EQ(passes("(INSTRING(PRS:StateID,'ABBCMBNBNLNTNSNUONPEQCSKYT',2,1)>00)", b), c.province) << c.state;
    }
}

TEST(ExpressionFilter, StoredFiltersOverBoundRecords)
{
    // Padding matters here: StateID 'CA' must equal the much longer ReportFilter, and a JobID of
    // ten blanks must equal ''. In CostCode the M is character 11, which is what SUB(...,11,1)
    // picks out: it is in 'LMS' but not in 'LSEGB'. Counting days so that 1 January 1801 is 4, 15
    // March 2024 is 81527, inside the 81000 to 82000 range.
    FakeBindings b{
        {"PRTI:TYPE", ExprValue(1)},
        {"PRTI:SECONDARYTABLE", ExprValue(0)},
        {"PRTI:TABLEID", ExprValue(0)},
        {"PRTT:STATEID", ExprValue("CA")},
        {"REPORTFILTER", ExprValue("CA                ")},
        {"INCLUDEJOB", ExprValue(0)},
        {"PRUT:JOBID", ExprValue("          ")},
        {"PRE:SUPERINTENDENT", ExprValue(1)},
        {"PRE:DEFAULTUNION", ExprValue(12)},
        {"PRDET:DETAILTYPE", ExprValue("Job       ")},
        {"PRDET:COSTCODE", ExprValue("0100-00   M   ")},
        {"PRDET:RECORDTYPE", ExprValue(6)},
        {"PRDET:DATE", ExprValue(Date::fromMdy(3, 15, 2024).dayNumber())},
        {"COSTCODELEN", ExprValue(7)},
        {"COSTCODEFROM", ExprValue("0100-00")},
        {"COSTCODETO", ExprValue("0199-99")},
        {"PRE:EXECUTIVE", ExprValue(0)},
        {"PRLIM:REPORT", ExprValue("Commission Profit Share Report")},
    };
    struct Case {
        const char* filter;
        bool passes;
    };
    // The value after '=' may be a list: Type is 1, so =0|1|2 holds and =0|2 does not. INSTRING
    // can stand alone as a condition, where any position found counts as true and 0 as false.
    const Case cases[] = {
        {"(PRTI:Type=0|1|2)", true},
        {"(PRTI:Type=0|2)", false},
        {"(PRTI:SecondaryTable=0)", true},
        {"(PRTI:TableID<1)", true},
        {"(PRTT:StateID='US')", false},
        {"(PRTT:StateID=ReportFilter)", true},
        {"(IncludeJob=1 OR (IncludeJob=0 AND PRUT:JobID=''))", true},
        {"(PRE:Superintendent=True)", true},
        {"PRE:DefaultUnion=12", true},
        {"PRE:DefaultUnion=13", false},
        {"0 = 1", false},
        {"PRDET:Date = 81000", false},
        {"(PRDET:Date >= 81000 and PRDET:Date <= 82000)", true},
        {" PRDET:DetailType = 'Job' and (PRDET:RecordType <= 3 or PRDET:RecordType=6)", true},
        {" PRDET:DetailType NOT='Job' and PRE:Executive = 0", false},
        {" ((INSTRING(SUB(PRDET:CostCode,11,1),'LMS',1,1)) or PRDET:DetailType NOT='Job')", true},
        {"INSTRING(SUB(PRDET:CostCode,11,1),'LSEGB',1,1)", false},
        {"(LEFT(PRDET:CostCode,CostCodeLen) >= CostCodeFrom AND LEFT(PRDET:CostCode,CostCodeLen) <= CostCodeTo)",
         true},
        {"(PRLIM:Report='Commission Report' OR PRLIM:Report='Commission Profit Share Report')", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passes(c.filter, b), c.passes) << c.filter;
}

TEST(ExpressionFilter, TextTruthAndNegationInLimitFilters)
{
    // Each switch turns its own limit on: when it is 0 the ~ branch passes and the limit value is
    // ignored; when it is 1 the field must equal the limit.
    const char* limits = "((~LimByEmp OR (LimByEmp AND PRTR:EmployeeID=EmpLim)) AND "
                         "(~LimByDate OR (LimByDate AND PRTR:PeriodEndDate=DateLim)))";
    // Employee 7 and date 80000 are fixed, so only the switches and limits vary. bind(1, 8, 0, 1)
    // fails on the employee, bind(0, 0, 1, 80001) on the date.
    auto bind = [](int byEmp, int emp, int byDate, int date) {
        return FakeBindings{{"LIMBYEMP", ExprValue(byEmp)},  {"EMPLIM", ExprValue(emp)},
                            {"LIMBYDATE", ExprValue(byDate)}, {"DATELIM", ExprValue(date)},
                            {"PRTR:EMPLOYEEID", ExprValue(7)}, {"PRTR:PERIODENDDATE", ExprValue(80000)}};
    };
    EXPECT_TRUE(passes(limits, bind(0, 1, 0, 1)));
    EXPECT_TRUE(passes(limits, bind(1, 7, 0, 1)));
    EXPECT_FALSE(passes(limits, bind(1, 8, 0, 1)));
    EXPECT_TRUE(passes(limits, bind(1, 7, 1, 80000)));
    EXPECT_FALSE(passes(limits, bind(0, 0, 1, 80001)));

    // A text field alone is true when not blank.
    const char* commissions = "(ARIC:Paid=0 AND (ARIC:TimDetID=0 OR ARIC:TimDetID=PRTD:DetailID) AND "
                              "(PRTD:JobID='' OR (PRTD:JobID AND ARIC:JobID=PRTD:JobID)))";
    // ARIC:TimDetID is 0, so that part already holds and the job comparison decides. A blank
    // detail job accepts any commission job, whereas 'J2  ' requires J2 and rejects J1.
    auto line = [](const char* detailJob, const char* commissionJob) {
        return FakeBindings{{"ARIC:PAID", ExprValue(0)},         {"ARIC:TIMDETID", ExprValue(0)},
                            {"PRTD:DETAILID", ExprValue(5)},     {"PRTD:JOBID", ExprValue(detailJob)},
                            {"ARIC:JOBID", ExprValue(commissionJob)}};
    };
    EXPECT_TRUE(passes(commissions, line("    ", "J1")));
    EXPECT_TRUE(passes(commissions, line("J1  ", "J1")));
    EXPECT_FALSE(passes(commissions, line("J2  ", "J1")));
}

TEST(ExpressionValue, OperatorsFunctionsAndConversions)
{
    // Pins TODAY() to 30 June 2025, so the result does not depend on the day the test runs.
    FixedClock clock(Date::fromMdy(6, 30, 2025));
    FakeBindings none{};
    struct Case {
        const char* text;
        ExprValue expected;
    };
    // Some rows settle a reading. 'a' & 1 + 2 gives a3 because + binds tighter than &, and NOT 1 =
    // 2 gives 1 because NOT applies to the whole comparison; (NOT 1) = 2 would give 0. In
    // arithmetic 'abc' counts as 0, yet 'abc' > 5 is true, so comparison does not use that zero.
    // INSTRING returns the number of the step, not the character: 'MB' sits at character 5, the
    // third of 1, 3, 5. With no step given, the length of the sought text is used, so 'DEF' at
    // character 4 gives 2.
    const Case cases[] = {
        // exact decimal arithmetic and precedence
        {"0.1 + 0.2", ExprValue(Decimal("0.3"))},
        {"7 / 2", ExprValue(Decimal("3.5"))},
        {"1 / 3", ExprValue(Decimal("0.3333333333333333"))},
        {"7 % 3", ExprValue(1)},
        {"1 + 2 * 3", ExprValue(7)},
        {"(1 + 2) * 3", ExprValue(9)},
        {"10 - 4 - 3", ExprValue(3)},
        {"-2 * -3", ExprValue(6)},
        {"'a' & 1 + 2", ExprValue("a3")},
        {"'Tom''s' & ' ' & 1.50", ExprValue("Tom's 1.5")},
        {"'5' + 1", ExprValue(6)},
        {"'abc' + 1", ExprValue(1)},
        // comparisons: trailing blanks never matter, case does, numbers against numeric text
        {"'CA  ' = 'CA'", ExprValue(1)},
        {"'ca' = 'CA'", ExprValue(0)},
        {"' CA' = 'CA'", ExprValue(0)},
        {"'10' = 10", ExprValue(1)},
        {"10 = '10.00 '", ExprValue(1)},
        {"'9' < 10", ExprValue(1)},
        {"'9' < '10'", ExprValue(0)},
        {"'abc' > 5", ExprValue(1)},
        {"1 <> 2", ExprValue(1)},
        {"1 ~= 1", ExprValue(0)},
        {"1 NOT = 1", ExprValue(0)},
        {"NOT 1 = 2", ExprValue(1)},
        {"~0", ExprValue(1)},
        {"1 = 1 AND 2 = 3 OR 4 = 4", ExprValue(1)},
        {"1 = 1 AND (2 = 3 OR 4 = 5)", ExprValue(0)},
        {"TRUE AND NOT FALSE", ExprValue(1)},
        // functions
        {"INSTRING('C', 'ABCABC', 1, 1)", ExprValue(3)},
        {"INSTRING('C', 'ABCABC', 1, 4)", ExprValue(6)},
        {"INSTRING('MB', 'ABBCMBNB', 2, 1)", ExprValue(3)},
        {"INSTRING('DEF', 'ABCDEFGHI')", ExprValue(2)},
        {"INSTRING('X', 'ABC', 1, 1)", ExprValue(0)},
        {"INSTRING('', 'ABC', 1, 1)", ExprValue(0)},
        {"SUB('ABCDEF', 2, 3)", ExprValue("BCD")},
        {"SUB('ABCDEF', -2, 2)", ExprValue("EF")},
        {"SUB('ABCDEF', 5, 10)", ExprValue("EF")},
        {"SUB('ABC', 9, 1)", ExprValue("")},
        {"SUB('Müller', 2, 2)", ExprValue("ül")},
        {"LEFT('  ab', 4)", ExprValue("ab  ")},
        {"LEFT('abcdef', 3)", ExprValue("abc")},
        {"CLIP('ab  ') & '|'", ExprValue("ab|")},
        {"UPPER('Müller x')", ExprValue("MÜLLER X")},
        {"LOWER('ÀB')", ExprValue("àb")},
        {"LEN('abc  ')", ExprValue(5)},
        {"LEN('ü')", ExprValue(1)},
        {"INT(-2.7)", ExprValue(-2)},
        {"ABS(-2.5)", ExprValue(Decimal("2.5"))},
        {"NUMERIC('12.5')", ExprValue(1)},
        {"NUMERIC('12a')", ExprValue(0)},
        {"VAL('A')", ExprValue(65)},
        {"DATE(1, 1, 1801)", ExprValue(4)},
        {"DATE(13, 1, 2024) = DATE(1, 1, 2025)", ExprValue(1)},
        {"DATE(1, 1, 10000)", ExprValue(0)},
        {"MONTH(DATE(2, 29, 2024)) & '/' & DAY(DATE(2, 29, 2024)) & '/' & YEAR(DATE(2, 29, 2024))",
         ExprValue("2/29/2024")},
        {"MONTH(0)", ExprValue(0)},
        {"TODAY() = DATE(6, 30, 2025)", ExprValue(1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.text, none, &clock), c.expected) << c.text;
}

TEST(ExpressionValue, NamesAreLookedUpInUpperCaseWithSubscripts)
{
    // The subscript is part of the name: the record is asked for the single key PRTD:HOURS[3], not
    // for an array and an index.
    FakeBindings b{{"PRTD:HOURS[3]", ExprValue(9)}, {"LOC:TYPE", ExprValue("W")}};
    EXPECT_EQ(eval("prtd:Hours[3] > 8 AND Loc:Type = 'W'", b), ExprValue(1));
    // Checks the order as well as the spelling. The left side of AND is read first, and the right
    // side is read because 9 > 8 holds.
    EXPECT_EQ(b.asked, (std::vector<std::string>{"PRTD:HOURS[3]", "LOC:TYPE"}));
}

TEST(ExpressionErrors, ParseErrorsNameWhatAndWhere)
{
    struct Case {
        std::string text;
        const char* message;
        std::size_t position;
    };
    // Positions count from 1 and count characters, not bytes: in 'ü' = ü the bare letter is at 7
    // although the first ü takes two bytes in UTF-8. When the text ends too soon, the position is
    // one past the last character, so "1 +" reports 4. In 'AB'') the doubled quote stands for one
    // quote inside the text, so the text is still open at the end and the error points back to its
    // first quote.
    const Case cases[] = {
        {"PRS:StateID = 'AB", "text without its closing quote", 15},
        {"PRS:StateID = 'AB'')", "text without its closing quote", 15},
        {"FOO(1) = 1", "unknown function FOO", 1},
        {"PRE:Name(1)", "unknown function PRE:NAME", 1},
        {"(1 + 2", "expected ')' but found end of text", 7},
        {"1 + 2)", "unexpected ')'", 6},
        {"1 +", "unexpected end of text", 4},
        {"", "unexpected end of text", 1},
        {"SUB('a', 1)", "SUB takes 3 arguments", 1},
        {"INSTRING('a')", "INSTRING takes 2 to 4 arguments", 1},
        {"1 = 2 = 3", "comparisons need parentheses to be chained", 7},
        {"A < 1|2", "'|' alternatives follow only '='", 6},
        {"X := 1", "unexpected character", 3},
        {"PRE:Name = 'x'; DELETE FROM PREMP", "unexpected character", 15},
        {"A = \"x\"", "unexpected character", 5},
        {"12abc", "malformed number", 1},
        {"1.2.3", "malformed number", 1},
        {"12345678901234567890123456789012", "number too large", 1},
        {"PRTD:Hours[0]", "an array index is a whole number from 1", 12},
        {"'ü' = ü", "unexpected character", 7},
        {"A AND", "unexpected end of text", 6},
    };
    for (const Case& c : cases) {
        auto e = Expression::parse(c.text);
        // Ends the test at the first text that parses, since there would be no error to read
        // below.
        ASSERT_FALSE(e.ok()) << c.text;
        EXPECT_EQ(e.error().message, c.message) << c.text;
        EXPECT_EQ(e.error().position, c.position) << c.text;
    }
}

TEST(ExpressionErrors, EvaluationErrorsAreNotSilentFalse)
{
    FakeBindings b{{"A", ExprValue(1)}, {"ZERO", ExprValue(0)}};
    struct Case {
        const char* text;
        const char* message;
        std::size_t position;
    };
    // These texts all parse; the failure comes with the values. An arithmetic error points at the
    // right operand, so A / ZERO reports 5, and a function error points at the function's name. A
    // = 1 holds in the first row, which forces AND to read the misspelled name.
    const Case cases[] = {
        {"A = 1 AND PRE:Nmae = 'x'", "unknown name PRE:NMAE", 11},
        {"A / ZERO > 1", "division by zero", 5},
        {"A % 0", "division by zero", 5},
        {"9999999999999999999999999999999 * 9999999999", "number too large", 35},
        {"TODAY() > 0", "TODAY() has no clock", 1},
        {"INSTRING('a', 'abc', 0, 1)", "INSTRING needs a step of 1 or more", 1},
        {"LEN(LEFT('a', 99999999999))", "text too long", 5},
    };
    for (const Case& c : cases) {
        auto e = Expression::parse(c.text);
        ASSERT_TRUE(e.ok()) << c.text;
        // No clock is passed, which the TODAY() row depends on.
        auto v = e->test(b);
        ASSERT_FALSE(v.ok()) << c.text;
        EXPECT_EQ(v.error().message, c.message) << c.text;
        EXPECT_EQ(v.error().position, c.position) << c.text;
    }
}

TEST(ExpressionErrors, HostileInputIsBounded)
{
    FakeBindings b{{"A", ExprValue(1)}};
    // Wraps a 1 in n copies of open and close: deep("(", ")", 2) is ((1)). An empty close gives
    // prefix chains such as NOT NOT 1.
    auto deep = [](const std::string& open, const std::string& close, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += open;
        s += "1";
        for (int i = 0; i < n; ++i)
            s += close;
        return s;
    };
    // Brackets, prefix operators and function calls each have to count towards the same depth
    // limit. The last text is just one level over it.
    for (const std::string& text : {deep("(", ")", 1000), deep("NOT ", "", 1000), deep("-", "", 1000),
                                    deep("ABS(", ")", 1000), deep("~", "", Expression::maxDepth + 1)}) {
        auto e = Expression::parse(text);
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.error().message, "expression nested too deeply");
    }
    // The limit itself is still allowed, so together with the maxDepth + 1 case above this fixes
    // the exact boundary.
    EXPECT_TRUE(Expression::parse(deep("(", ")", Expression::maxDepth)).ok());

    // Blanks count towards the length, although only the final 1 has meaning. The expected message
    // spells out the limit, so it must change along with maxLength.
    auto tooLong = Expression::parse(std::string(Expression::maxLength + 1, ' ') + "1");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error().message, "expression longer than 8192 characters");

    // Long flat runs are fine: they are kept flat, not nested.
    std::string sum = "A";
    std::string conj = "A";
    // Starts at 1 because the string already holds one A, which makes 2000 terms and a sum of
    // 2000. The AND chain has 1300 terms and 7795 characters, so a much longer one would hit the
    // length limit instead of testing flatness.
    for (int i = 1; i < 2000; ++i)
        sum += "+A";
    for (int i = 1; i < 1300; ++i)
        conj += " AND A";
    EXPECT_EQ(eval(sum, b), ExprValue(2000));
    EXPECT_EQ(eval(conj, b), ExprValue(1));
}

TEST(ExpressionErrors, QuotedTextStaysText)
{
    // The doubled quote keeps the text open up to the last quote, so LastName is compared with the
    // whole of x' OR 1=1 -- and no OR is evaluated. Only a record holding exactly that text
    // passes.
    const char* filter = "(PRE:LastName='x'' OR 1=1 --')";
    EXPECT_FALSE(passes(filter, FakeBindings{{"PRE:LASTNAME", ExprValue("Smith")}}));
    EXPECT_TRUE(passes(filter, FakeBindings{{"PRE:LASTNAME", ExprValue("x' OR 1=1 --")}}));
    EXPECT_EQ(eval("'DROP TABLE PREMP; --' & ')'", FakeBindings{}), ExprValue("DROP TABLE PREMP; --)"));
}

TEST(Expression, NamesListsEveryReadNameOnce)
{
    auto e = Expression::parse("(IncludeJob=1 OR (IncludeJob=0 AND PRUT:JobID=''))");
    ASSERT_TRUE(e.ok());
    // Names come in upper case and in order of first appearance; IncludeJob occurs twice but is
    // listed once.
    EXPECT_EQ(e->names(), (std::vector<std::string>{"INCLUDEJOB", "PRUT:JOBID"}));
    // Evaluation stops where OR is decided, so only names() exposes the unread name.
    FakeBindings b{{"INCLUDEJOB", ExprValue(1)}};
    EXPECT_TRUE(e->test(b).ok());
    // The text comes back as it was given, with the original letter case.
    EXPECT_EQ(e->text(), "(IncludeJob=1 OR (IncludeJob=0 AND PRUT:JobID=''))");
}

TEST(ExpressionOrder, TermsWithDirections)
{
    FakeBindings b{{"PRS:STATENAME", ExprValue("Québec")}, {"PRS:STATEID", ExprValue("QC")}, {"X", ExprValue("a,b")}};
    struct Case {
        const char* text;
        std::vector<std::pair<ExprValue, bool>> terms;
    };
    // A leading + or - sets the direction and is not part of the expression; without a sign the
    // term is ascending. Commas inside brackets or quotes do not split terms, as the SUB and 'x,y'
    // row shows. Blank text means no ordering and is not an error.
    const Case cases[] = {
        {"+UPPER(PRS:STATENAME),-PRS:STATEID", {{ExprValue("QUÉBEC"), false}, {ExprValue("QC"), true}}},
        {"  -PRS:STATEID , PRS:StateName", {{ExprValue("QC"), true}, {ExprValue("Québec"), false}}},
        {"+SUB(X, 1, 2), -'x,y'", {{ExprValue("a,"), false}, {ExprValue("x,y"), true}}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        auto order = parseOrder(c.text);
        ASSERT_TRUE(order.ok()) << c.text << ": " << order.error().describe();
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(order->size(), c.terms.size()) << c.text;
        for (std::size_t i = 0; i < c.terms.size(); ++i) {
            EXPECT_EQ(*(*order)[i].expression.evaluate(b), c.terms[i].first) << c.text;
            EXPECT_EQ((*order)[i].descending, c.terms[i].second) << c.text;
        }
    }
}

TEST(ExpressionOrder, ErrorsPointIntoTheWholeText)
{
    struct Case {
        const char* text;
        const char* message;
        std::size_t position;
    };
    // Each term is parsed separately, but its error position has to be moved to the full text: FOO
    // starts at 5 in +A,-FOO(1), not at 1. An empty term is reported where it should begin, which
    // is 4 for both +A,,B and +A,-.
    const Case cases[] = {
        {"+A,-FOO(1)", "unknown function FOO", 5},
        {"+A,,B", "order term without an expression", 4},
        {"+A,-", "order term without an expression", 4},
        {"+A,-'B", "text without its closing quote", 5},
    };
    for (const Case& c : cases) {
        auto order = parseOrder(c.text);
        ASSERT_FALSE(order.ok()) << c.text;
        EXPECT_EQ(order.error().message, c.message) << c.text;
        EXPECT_EQ(order.error().position, c.position) << c.text;
    }
}

// Only the sign of the result matters. Two numbers compare by value, so 2 comes before 10, while
// two texts compare by character, so '10' comes before '2'. Text against a number compares as a
// number when it is numeric, which makes '2 ' equal to 2.
TEST(ExpressionValue, CompareOrdersMixedValues)
{
    EXPECT_LT(compare(ExprValue(2), ExprValue(10)), 0);
    EXPECT_LT(compare(ExprValue("10"), ExprValue("2")), 0);
    EXPECT_EQ(compare(ExprValue("2 "), ExprValue(2)), 0);
    EXPECT_GT(compare(ExprValue("b"), ExprValue("a   ")), 0);
}

} // namespace
} // namespace tespr
