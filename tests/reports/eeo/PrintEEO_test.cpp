// The monthly utilization report of February 2025 on the EEO company: every figure of the combined report's
// export, and the CC-257's class rows on the page, against the posted lines and employee records summed here
// with SQL; the note of employees lacking a sex or an ethnic group.
#include "tests/reports/eeo/EeoFixture.h"

#include "platform/runtime/Picture.h"

namespace tespr::eeotests {

namespace {

// The figures of one line as the Part's tables define them, from the SQL rows.
struct Expected {
    std::array<Decimal, 12> hours{};      // all M/F, African American, Hispanic, Asian, Native American, veteran
    std::array<long long, 4> counts{};    // employees M/F, minorities M/F
    Decimal minorityShare, femaleShare;
};
int groupOf(const std::string& ethnic)
{
    const char* groups[] = {"African American", "Hispanic", "Asian", "American Indian"};
    for (int i = 0; i < 4; ++i)
        if (ethnic == groups[i])
            return i;
    return -1;
}
void add(Expected& e, const CodeHours& h, bool count)
{
    if (h.sex != "Male" && h.sex != "Female")
        return;
    const int x = h.sex == "Male" ? 0 : 1;
    const Decimal all = h.regular + h.overtime;
    e.hours[std::size_t(x)] += all;
    const int g = groupOf(h.ethnic);
    if (g >= 0)
        e.hours[std::size_t(2 + 2 * g + x)] += all;
    if (h.veteran)
        e.hours[std::size_t(10 + x)] += all;
    if (count) {
        ++e.counts[std::size_t(x)];
        if (g >= 0)
            ++e.counts[std::size_t(2 + x)];
    }
}
void shares(Expected& e)
{
    const Decimal whole = e.hours[0] + e.hours[1];
    Decimal minority;
    for (int i = 2; i < 10; ++i)
        minority += e.hours[std::size_t(i)];
    e.minorityShare = whole == Decimal() ? Decimal() : div(minority * Decimal(100), whole, 2);
    e.femaleShare = whole == Decimal() ? Decimal() : div(e.hours[1] * Decimal(100), whole, 2);
}
std::string amount(const Decimal& v) { return trim(format(v, "@n-20.2")); }
std::vector<std::string> cells(const Expected& e)
{
    std::vector<std::string> out;
    for (const Decimal& h : e.hours)
        out.push_back(amount(h));
    out.push_back(amount(e.minorityShare) + "%");
    out.push_back(amount(e.femaleShare) + "%");
    for (long long n : e.counts)
        out.push_back(amount(Decimal(n)));
    return out;
}

} // namespace

TEST_F(EeoCompany, CombinedReportFiguresMatchThePostedHours)
{
    const auto hours = februaryHours(*this);
    std::map<std::string, Expected> codes;
    Expected total;
    std::map<int, const CodeHours*> distinct;
    for (const CodeHours& h : hours) {
        add(codes[h.code], h, true);
        add(total, h, false);
        distinct.emplace(h.employee, &h);
    }
    // The run's counts are of distinct employees, whatever the codes they worked under.
    for (auto& [id, h] : distinct) {
        Expected counted;
        add(counted, *h, true);
        for (std::size_t k = 0; k < 4; ++k)
            total.counts[k] += counted.counts[k];
    }
    for (auto& [code, e] : codes)
        shares(e);
    shares(total);
    ASSERT_GE(codes.size(), 3u) << "CARP, CARPAP and LABR were worked in February";

    const Rows rows = exported(definition("C"));
    ASSERT_GT(rows.size(), 6u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Monthly Employment Utilization Report"});
    EXPECT_EQ(rows[5].at(0), "Code");
    std::size_t i = 6;
    for (auto& [code, e] : codes) {
        ASSERT_LT(i, rows.size());
        const auto& row = rows[i++];
        ASSERT_EQ(row.size(), 20u) << code;
        EXPECT_EQ(row[0], code);
        EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.end()), cells(e)) << code;
    }
    const auto& totalRow = rows.at(i++);
    EXPECT_EQ(totalRow.at(1), "Total:");
    EXPECT_EQ(std::vector<std::string>(totalRow.begin() + 2, totalRow.end()), cells(total));
    // The employees without a sex (112) or an ethnic code (113) are noted, each once, in number order.
    bool noted = false;
    for (; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == std::string(kExceptionNote)) {
            ASSERT_LT(i + 1, rows.size());
            EXPECT_EQ(rows[i + 1].at(0), " (112) Jordan Vega; (113) Sam Novak");
            noted = true;
        }
    EXPECT_TRUE(noted);
    EXPECT_EQ(report::reportState(s).LIMIT[0], "Report Title: February utilization");
}

// The CC-257 rows of each code: journey workers, apprentices and trainees by their classification, the
// sub-total of all, on the page form's rows with the shares signed; the form's corrected approval number.
TEST_F(EeoCompany, Cc257ClassRowsMatchThePostedHours)
{
    const auto hours = februaryHours(*this);
    // Per code the four rows: journey (JOURNEY...), apprentice (APPRENT...), trainee (TRAINEE...), all.
    std::map<std::string, std::array<Expected, 4>> codes;
    for (const CodeHours& h : hours) {
        const std::string cls = upper(h.classification).substr(0, std::min<std::size_t>(7, h.classification.size()));
        const int row = cls == "JOURNEY" ? 0 : cls == "APPRENT" ? 1 : cls == "TRAINEE" ? 2 : -1;
        if (row >= 0)
            add(codes[h.code][std::size_t(row)], h, true);
        add(codes[h.code][3], h, true);
    }
    const ULong id = definition("U", [](PRLIMITS& d) {
        d.QUARTER = 16;           // the classification field
        d.REFFROM = Decimal("22.5");
        d.AccountFrom = "Fresno SMSA";
    });
    definitionPrinting(s).PRINTPREVIEW = 0;
    print(id);
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& page = printer->jobs[0].pages.at(0);
    EXPECT_EQ(page.width, 11000);
    EXPECT_NE(page.findText("OMB No. 1215-0163"), nullptr);
    EXPECT_NE(page.findText("22.50%"), nullptr) << "the minority goal";
    EXPECT_NE(page.findText("Fresno SMSA"), nullptr);
    for (const char* label : {"Journey Worker", "Apprentice", "Trainee", "Sub-Total", "Grand Total"})
        EXPECT_NE(page.findText(label), nullptr) << label;
    // Each code's block: its rows' texts at the row's height, right-aligned at the hour columns' right edges.
    for (auto& [code, rowsOf] : codes) {
        const report::TextItem* codeText = page.findText(code);
        ASSERT_NE(codeText, nullptr) << code;
        for (int r = 0; r < 4; ++r) {
            Expected e = rowsOf[std::size_t(r)];
            shares(e);
            std::vector<std::string> shown;
            for (const auto* t : page.texts())
                if (t->y == codeText->y + r * 150 && t->align == report::Align::Right && t->x > 1800 &&
                    !trim(t->text).empty())
                    shown.push_back(trim(t->text));
            std::vector<std::string> wanted;
            for (int k = 0; k < 10; ++k)
                if (e.hours[std::size_t(k)] != Decimal())
                    wanted.push_back(trim(format(e.hours[std::size_t(k)], "@n-15.2")));
            for (const Decimal* v : {&e.minorityShare, &e.femaleShare})
                if (*v != Decimal())
                    wanted.push_back(trim(format(*v, "@n6.2")) + "%");
            for (long long n : e.counts)
                if (n != 0)
                    wanted.push_back(std::to_string(n));
            EXPECT_EQ(shown, wanted) << code << " row " << r;
        }
    }
}

} // namespace tespr::eeotests
