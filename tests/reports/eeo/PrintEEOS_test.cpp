// The utilization report with overtime apart on the EEO company's February: the grand hours of every column
// are the regular and the overtime totals together, and the overtime total counts only the employees who
// worked overtime, against SQL over the posted lines.
#include "tests/reports/eeo/EeoFixture.h"

namespace tespr::eeotests {

TEST_F(EeoCompany, OvertimeApartAddsUpToTheGrandTotals)
{
    const Rows rows = exported(definition("S"));
    auto find = [&](const std::string& first, std::size_t from = 0) {
        for (std::size_t i = from; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0] == first)
                return i;
        return rows.size();
    };
    const std::size_t regular = find("---- Regular Hours ---------------------------------");
    const std::size_t overtime = find("---- Overtime Hours ---------------------------------");
    ASSERT_LT(regular, overtime);
    ASSERT_LT(overtime, rows.size());
    auto totalAfter = [&](std::size_t from) {
        for (std::size_t i = from; i < rows.size(); ++i)
            if (rows[i].size() > 1 && rows[i][1] == "Total:")
                return rows[i];
        return std::vector<std::string>{};
    };
    const auto reg = totalAfter(regular), ovt = totalAfter(overtime);
    std::size_t grandAt = overtime;
    for (int n = 0; n < 2; ++n)
        for (++grandAt; grandAt < rows.size() && !(rows[grandAt].size() > 1 && rows[grandAt][1] == "Total:"); ++grandAt) {}
    ASSERT_LT(grandAt, rows.size());
    const auto& grand = rows[grandAt];
    ASSERT_EQ(reg.size(), 20u);
    ASSERT_EQ(ovt.size(), 20u);
    ASSERT_EQ(grand.size(), 20u);
    auto number = [](const std::string& t) {
        std::string plain;
        for (char ch : t)
            if (ch != ',' && ch != '%')
                plain += ch;
        return Decimal(plain);
    };
    for (int column = 2; column < 12; ++column)
        EXPECT_EQ(number(grand[std::size_t(column)]), number(reg[std::size_t(column)]) + number(ovt[std::size_t(column)]))
            << "column " << column;
    EXPECT_EQ(grand[12], reg[12]) << "the grand veteran hours are the regular section's";
    EXPECT_EQ(grand[13], reg[13]);
    EXPECT_EQ(ovt[12], "0.00") << "no veteran hours gathered for overtime";

    // The February lines' overtime and premium hours, and the employees of each sex who worked any.
    const auto ovtHours = sql("SELECT SUM(d.OvtHours + d.PremiumHours) FROM PRDETAIL d JOIN PREMP e ON e.EmployeeID = "
                              "d.EmployeeID WHERE TRIM(d.CertID) <> '' AND TRIM(e.Sex) IN ('Male','Female') AND d.Date "
                              "BETWEEN " + std::to_string(day(1)) + " AND " + std::to_string(day(28)));
    EXPECT_EQ(number(ovt[2]) + number(ovt[3]), Decimal::fromParts(std::stoll(ovtHours.at(0).at(0)), 2));
    const auto workers = sql("SELECT TRIM(e.Sex), COUNT(*) FROM (SELECT d.EmployeeID FROM PRDETAIL d WHERE TRIM(d.CertID) "
                             "<> '' AND d.Date BETWEEN " + std::to_string(day(1)) + " AND " + std::to_string(day(28)) +
                             " GROUP BY d.EmployeeID HAVING SUM(d.OvtHours + d.PremiumHours) <> 0) o JOIN PREMP e ON "
                             "e.EmployeeID = o.EmployeeID GROUP BY TRIM(e.Sex)");
    std::map<std::string, std::string> bySex;
    for (auto& r : workers)
        bySex[r[0]] = r[1] + ".00";
    EXPECT_EQ(ovt[16], bySex.contains("Male") ? bySex["Male"] : "0.00");
    EXPECT_EQ(ovt[17], bySex.contains("Female") ? bySex["Female"] : "0.00");
    EXPECT_EQ(grand[16], reg[16]) << "the grand counts are the regular section's";
}

} // namespace tespr::eeotests
