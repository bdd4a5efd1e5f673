// The field dictionaries of the four designer earnings reports: the data-source string the form designer
// is shown (its tree, levels, captions and pictures) and the names bound, one for one.
#include <map>
#include <set>

#include "tests/reports/designer/DesignerFixture.h"

#include "platform/window/Window.h"
#include "reports/designer/DesignedEarnings.h"

namespace tespr {
namespace {

struct Entry {
    std::string caption, kind, level, name, picture;
};

// The string's entries, five elements each, every element followed by "|".
std::vector<Entry> entries(const std::string& text)
{
    std::vector<std::string> parts;
    for (std::size_t at = 0, bar; (bar = text.find('|', at)) != std::string::npos; at = bar + 1)
        parts.push_back(text.substr(at, bar - at));
    EXPECT_EQ(parts.size() % 5, 0u);
    EXPECT_EQ(text.back(), '|');
    std::vector<Entry> out;
    for (std::size_t i = 0; i + 4 < parts.size(); i += 5)
        out.push_back({parts[i], parts[i + 1], parts[i + 2], parts[i + 3], parts[i + 4]});
    return out;
}

TEST(FieldCaption, BlanksGoBetweenWordsDigitsAndBeforeTheLowerCaseThatEndsARunOfCapitals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"EmployeeID", "Employee ID"},     {"Q1FedGross", "Q 1 Fed Gross"},   {"W213aDesc", "W 213 a Desc"},
        {"YTDRegHours", "YTDR eg Hours"},  {"Q1EICUser", "Q 1 EICU ser"},     {"dYTDLocalGross", "d YTDL ocal Gross"},
        {"UD10", "UD 10"},                 {"SSN", "SSN"},
    };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(fieldCaption(name), caption) << name;
}

struct Dictionary {
    const char* procedure;
    const FieldDictionary& (*dictionary)();
    void (*print)(Session&);
    std::size_t names;
    std::map<std::string, int> fieldsAtLevel;   // field entries by level, Company Name apart
    const char* opening;
    std::vector<const char*> entries;           // entries the string holds as written
};

const Dictionary kDictionaries[] = {
    {"PrintFedEarningsQL", fedEarningsDictionary, PrintFedEarningsQL, 329, {{"2", 171}, {"3", 157}},
     "@ProcessedFiles|1|0|PrintFedEarningsQL||'PRPrior'|2|-1|PRPrior||Employee ID|5|2|PRP:EmployeeID|@n_5|",
     {"YTDR eg Hours|5|2|PRP:YTDRegHours|@n-21.2|", "Q 1 EICU ser|5|2|PRP:Q1EICUser|@n-21.2|",
      "W 213 a Desc|5|2|PRP:W213aDesc|@s1|", "W 29|5|2|PRP:W29|@n11.2|", "|'PREmp'|3|-2|PREmp||Employee ID|5|3|PRE:EmployeeID|@n_5|",
      "Social Securiy #|5|3|PRE:SSN|@p###-##-####p|", "WTD Non SUTA|5|3|PRE:WTDNonSUTA|@n-21.2|",
      "|User Defined Field 10|5|3|PRE:UD10|@s40|W 213 a|5|3|PRE:W213a|@n3|"}},
    {"PrintLocalEarningsQL", localEarningsDictionary, PrintLocalEarningsQL, 253, {{"2", 43}, {"3", 43}, {"4", 166}},
     "@ProcessedFiles|1|0|PrintLocalEarningsQL||'PRPriorL'|2|-1|PRPriorL||Employee ID|5|2|PRPL:EmployeeID|@n_5|",
     {"|'PREmpL'|3|-2|PREmpL||", "|Local Tax Headers|3|-3|PRLocal||Locality|5|4|PRLO:LocalID|@s5|",
      "|Indicate whether the tax is based on Gross Pay, Federal Tax, or State Tax|5|4|PRLO:TaxBase|@s1|",
      "|WTDL ocal Tax|5|3|PREL:WTDLocalTax|@n12.2|", "|WTDL ocal Gross|5|3|PREL:WTDLocalGross|@n10.2|",
      "|'PREmp'|3|-3|PREmp||Employee ID|5|4|PRE:EmployeeID|@n_5|"}},
    {"PrintStateEarningsQL", stateEarningsDictionary, PrintStateEarningsQL, 439, {{"2", 117}, {"3", 110}, {"4", 211}},
     "@ProcessedFiles|1|0|PrintStateEarningsQL||'PRPriorS'|2|-1|PRPriorS||Employee ID|5|2|PRPS:EmployeeID|@n_5|",
     {"|'PREmpS'|3|-2|PREmpS||", "|State Tax Headers|3|-3|PRState||State ID|5|4|PRS:StateID|@s2|",
      "|Indicate which GL Account will be used for the SDI will amount will accrual|5|4|PRS:SDIAccount|@s12|",
      "|Experience Modification Factor|5|4|PRS:WCModFactor|@n-8.3|",
      "|Enter employer rate for additional workers comp|5|4|PRS:AddWCEmployerRate|@n$7.3|",
      "|YTDWCE mployee User|5|2|PRPS:YTDWCEmployeeUser|@n10.2|"}},
    {"PrintEarningsDetailQL", earningsDetailDictionary, PrintEarningsDetailQL, 300, {{"2", 58}, {"3", 241}},
     "@ProcessedFiles|1|0|PrintEarningsDetailQL||Posted Payroll|2|-1|PRTrans||Record ID Number|5|2|PRTR:TransID|@n14|",
     {"|Employee ID Number|5|2|PRTR:EmployeeID|@n_5|", "|Fiscal Period in which Posting occurred|5|2|PRTR:FPPosted|@n_6|",
      "|Fiscal Period in which Payment Occurred|5|2|PRTR:FPPaid|@n_6|",
      "|Posted Detail|4|-2|PRDetail||", "|Employee ID Number|5|3|PRDET:EmployeeID|@n6|",
      "|WCG ross|5|3|PRDET:WCGross|@n-37.16|", "|State Unemp Wages|5|3|PRDET:StateUnempWages|@n-37.16|",
      "|YTDSUTA|5|3|PRE:YTDSUTA|@n-21.2|d YTDSUTA|5|3|PRE:dYTDSUTA|@n-21.2|",
      "|d YTDL iab|5|3|PRE:dYTDLiab|@n-21.2|Posted Detail|"}},
};

TEST(FieldDictionaries, EachStringShowsTheReportsTreeWithEveryNameOnceAndPicturesTheFormatterKnows)
{
    for (const Dictionary& d : kDictionaries) {
        SCOPED_TRACE(d.procedure);
        const std::string text = d.dictionary().levelString();
        EXPECT_TRUE(text.starts_with(d.opening)) << text.substr(0, 200);
        EXPECT_TRUE(text.ends_with("|@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"));
        for (const char* e : d.entries)
            EXPECT_NE(text.find(e), std::string::npos) << e;
        std::map<std::string, int> atLevel;
        std::set<std::string> names;
        for (const Entry& e : entries(text)) {
            if (e.kind != "5")
                continue;
            EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
            EXPECT_NO_THROW(pictureWidth(e.picture)) << e.name << " " << e.picture;
            if (e.name != "CompanyName")
                ++atLevel[e.level];
        }
        EXPECT_EQ(names.size(), d.names);
        EXPECT_EQ(d.dictionary().size(), d.names);
        EXPECT_EQ(atLevel, d.fieldsAtLevel);
    }
}

using DictionaryBinding = DesignerClerk;

// What the form designer lists is what the report bound: the names of the string, one for one.
TEST_F(DictionaryBinding, TheNamesBoundAreTheStringsNames)
{
    for (const Dictionary& d : kDictionaries) {
        SCOPED_TRACE(d.procedure);
        std::set<std::string> described;
        for (const Entry& e : entries(d.dictionary().levelString()))
            if (e.kind == "5")
                described.insert(e.name);
        std::set<std::string> bound;
        auto& settings = report::designerSettings(s);
        settings.REPORTFILENAME.clear();
        settings.REPORTEDITACTION = 1;
        ui.on("FormDesigner")
            .check([&](Window& w) {
                for (const auto& row : w.control("?Names").rows)
                    bound.insert(clip(row.at(0).text));
            })
            .press("?Close");
        d.print(s);
        ui.done();
        EXPECT_EQ(bound, described);
    }
}

} // namespace
} // namespace tespr
