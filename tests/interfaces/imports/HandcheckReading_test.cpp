// Reading a handcheck device's files against the company: employees by outside or own number, distribution
// checks and import-code translation, two files joined, a two-file device without record ids refused.
#include "tests/interfaces/imports/ImportFixture.h"

#include "suite/tesdata/PRTIMX.h"

namespace tespr {
namespace {

using HandcheckReading = ImportFixture;

// Unknown employees and codes do not fail the read: it still returns true, leaves out what it
// cannot place and lists each in importErrors. `lines` runs parallel to `checks`, so lines[1]
// belongs to checks[1].
TEST_F(HandcheckReading, OneFileFindsEmployeesAndTranslatesCodes)
{
    hire(9, "Ray", "Cy Ray", 18.0, "EX-9");
    const auto d = handcheckDevice("Checks", 'C', 1, 0, "*01X10E05C10$10", "*01@01R05A09C10G10",
                                   writeFile("checks.csv", "H,EX-9,7,3001,300.00\n"
                                                           "D,T,8,300.00,WAGES,\n"
                                                           "H,,8,3002,200.00\n"
                                                           "D,T,8,200.00,NOPE,\n"
                                                           "D,T,8,200.00,,9999\n"
                                                           "H,EX-0,,3003,1\n"
                                                           "H,,44,3004,1\n"));
    // The translation is tied to this device through its LimitID, and turns WAGES into account
    // 5000.
    c.add(PRTIMX{.PRLIMITID = d.LimitID, .ImportCode = "WAGES", .TYPE = "G/L Account", .GLAccount = "5000"});
    HandcheckPreview p;
    ASSERT_TRUE(ReadHandcheckFiles(s, d, p));
    ASSERT_EQ(p.checks.size(), 2u);
    EXPECT_EQ(p.checks[0].IQEMPLOYEEID, 8);
    EXPECT_EQ(p.checks[0].IQEMPLOYEENAME, "Bo Moe");
    // Employee 8 comes first although the file starts with EX-9, so the checks are not in file
    // order. Both of this check's details were refused, for NOPE and for 9999, but the check
    // itself stays.
    EXPECT_TRUE(p.lines[0].empty());
    // The outside number wins over the number in the file.
    EXPECT_EQ(p.checks[1].IQEMPLOYEEID, 9);
    ASSERT_EQ(p.lines[1].size(), 1u);
    EXPECT_EQ(p.lines[1][0].DQGLACCOUNT, "5000");
    EXPECT_EQ(p.lines[1][0].DQDTYPE, 2);
    const auto errors = importErrors(s);
    ASSERT_EQ(errors.size(), 4u);
    // Records are counted over the whole file from 1, headers included, so the NOPE line is record
    // 4.
    EXPECT_EQ(errors[0].record, 4);
    EXPECT_EQ(clip(errors[0].description), "Unknown Import Code:NOPE");
    EXPECT_EQ(clip(errors[1].description), "GL Account: 9999");
    EXPECT_EQ(clip(errors[2].description), "External Employee: EX-0");
    EXPECT_EQ(clip(errors[3].description), "Employee: 44");
}

TEST_F(HandcheckReading, TwoFilesJoinAndADeviceWithoutRecordIdIsRefused)
{
    const auto header = writeFile("head.txt", "1\t7\t4001\t100\n2\t8\t4002\t50\n");
    // The details are out of order on purpose of the join: the first column, not the position,
    // decides which check a line belongs to. Record ID 7 has no header and becomes an error.
    const auto detail = writeFile("det.txt", "2\tT\t4\t50\n1\tT\t8\t100\n1\tT\t\t5\n7\tT\t1\t1\n");
    const auto d = handcheckDevice("Checks", 'T', 2, 0, "I05E05C10$10", "I05@01R05A09", header, detail);
    HandcheckPreview p;
    ASSERT_TRUE(ReadHandcheckFiles(s, d, p));
    ASSERT_EQ(p.checks.size(), 2u);
    EXPECT_EQ(p.lines[0].size(), 2u);    // employee 7, record 1
    EXPECT_EQ(p.lines[1].size(), 1u);
    ASSERT_EQ(importErrors(s).size(), 1u);
    EXPECT_EQ(importErrors(s)[0].description, "No check for Record ID 7");

    const auto refused = handcheckDevice("Checks", 'T', 2, 0, "E05C10$10", "I05@01R05A09", header, detail);
    ui.expectMessage("Handcheck Import", "A two-file device needs a \"Record ID\" item in its header and its detail list.");
    EXPECT_FALSE(ReadHandcheckFiles(s, refused, p));
    // `p` still held the two checks of the first read, so a refusal has to empty the preview too.
    EXPECT_TRUE(p.checks.empty());
}

} // namespace
} // namespace tespr
