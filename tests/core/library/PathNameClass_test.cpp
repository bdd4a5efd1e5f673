/*
 * Splits paths into drive, directory, name and extension, changes single parts and merges them
 * again, checking the flags that tell which parts are present.
 */
#include "core/library/Library.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(PathNameClass, SplitsAndMerges)
{
    PathNameClass p;
    EXPECT_EQ(p.Split("C:\\Data\\Pay.pdf"), 30);
    EXPECT_EQ(p.GetDrive(), "C:");
    EXPECT_EQ(p.GetDirectory(), "\\Data\\");
    EXPECT_EQ(p.GetName(), "Pay");
    EXPECT_EQ(p.GetExtension(), ".pdf");
    EXPECT_EQ(p.Merge(), "C:\\Data\\Pay.pdf");

    // With true, the last part counts as a directory even without a closing backslash, so no name
    // is left.
    p.Split("C:\\Data", true);
    EXPECT_EQ(p.GetDirectory(), "\\Data\\");
    EXPECT_TRUE(p.GetName().empty());
    EXPECT_FALSE(p.HasExtension());

    EXPECT_EQ(p.Split("  Report  "), PathNameClass::HasName);
    EXPECT_EQ(p.Merge(), "Report");

    // Only the last dot starts the extension.
    p.Split("Pay.2026.pdf");
    EXPECT_EQ(p.GetName(), "Pay.2026");
    EXPECT_EQ(p.GetExtension(), ".pdf");
}

TEST(PathNameClass, SettersRefuseInvalidParts)
{
    PathNameClass p;
    p.Split("C:\\Data\\Pay");
    EXPECT_EQ(p.SetExtension("pdf"), 255);
    EXPECT_FALSE(p.HasExtension());
    EXPECT_EQ(p.SetExtension(".pdf"), 0);
    EXPECT_EQ(p.Merge(), "C:\\Data\\Pay.pdf");
    // A refused part answers 255 and leaves the old value in place.
    EXPECT_EQ(p.SetDirectory("Data\\"), 255);
    EXPECT_EQ(p.GetDirectory(), "\\Data\\");
    EXPECT_EQ(p.SetDirectory(".\\"), 0);
    EXPECT_EQ(p.SetDrive("1:"), 255);
    EXPECT_EQ(p.GetDrive(), "C:");
    // An empty drive is valid and removes the part.
    EXPECT_EQ(p.SetDrive(""), 0);
    EXPECT_FALSE(p.HasDrive());
    EXPECT_EQ(p.FLAGS & PathNameClass::HasDrv, 0);
    EXPECT_EQ(p.Merge(), ".\\Pay.pdf");
    p.Clear();
    EXPECT_EQ(p.FLAGS, 0);
    EXPECT_EQ(p.Merge(), "");
}
