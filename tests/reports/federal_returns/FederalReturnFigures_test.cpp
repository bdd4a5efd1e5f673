// The Form 941 figures kept in forms.ini: what a save writes comes back whole; the designee PIN is never
// on disk in clear, and a plain one of an earlier save is read and sealed by the next; two clerks saving at
// once leave one clerk's section whole, never a mix; the header comes from the company record and the IRS
// address from the state.
#include "reports/federal_returns/FederalReturnFigures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "core/library/Library.h"
#include "platform/runtime/IniFile.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/FileBytes.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// Figures with a value in every kind of saved field, told apart by `n`.
FederalReturnFigures figuresOf(int n)
{
    FederalReturnFigures f;
    const std::string tag = std::to_string(n);
    f.ModCompanyName = "Tessaro Builders " + tag;
    f.ModTradeName = "TB " + tag;
    f.ModAddress = "100 Main St";
    f.ModAddress2 = "Suite " + tag;
    f.ModCity = "Salem";
    f.ModState = "OR";
    f.ModZip = "97301";
    f.ModEmployerID = "93-12345" + tag;
    f.ModNoMoreReturns = "1";
    f.ModFinalWageDate = Date::fromYmd(2025, 12, 26);
    f.ThirdPartyYes = "X";
    f.DesigneeName = "Ann Lee";
    f.DesigneePIN = "4821" + tag.substr(tag.size() - 1);
    f.SignerTitle = "Owner";
    f.DateSigned = Date::fromYmd(2026, 1, 20);
    f.ModQuarter = static_cast<std::uint8_t>(1 + n % 4);
    f.ModYear = 2025;
    f.Mod941_1 = static_cast<std::uint32_t>(n);
    f.Mod941_2 = Decimal(1000 * n) + Decimal("0.25");
    f.Mod941_7 = Decimal("-0.03");
    f.Mod941_15Check = "A";
    f.Mod941_16_1 = Decimal(n);
    f.Mod941_16_2 = Decimal(2 * n);
    f.Mod941_16_3 = Decimal("0.5");
    f.Mod941_16T = Decimal(999999);   // not what the months add to: the restore rebuilds it
    f.DepositSchedule = 'M';
    f.days[0][1].amount = Decimal("10.01");
    f.days[1][15].amount = Decimal(n);
    f.days[2][31].amount = Decimal("-2.5");
    f.ModABCTotal = Decimal(424242);   // likewise
    return f;
}

struct FormsIni : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    fs::path file() { return formsIniPath(s); }
};

TEST_F(FormsIni, WhatASaveWritesComesBackAndTheTotalsAreRebuilt)
{
    const FederalReturnFigures saved = figuresOf(7);
    ASSERT_TRUE(SaveFigures(s, saved));

    FederalReturnFigures back;
    back.ModAddress2 = "Room 9";
    back.SignerTitle = "Clerk";
    RestoreFigures(s, back);
    EXPECT_EQ(back.ModCompanyName.view(), "Tessaro Builders 7");
    EXPECT_EQ(back.ModEmployerID.view(), "93-123457");
    EXPECT_EQ(back.ModNoMoreReturns.view(), "1");
    EXPECT_EQ(back.ModFinalWageDate, saved.ModFinalWageDate);
    EXPECT_EQ(back.DateSigned, saved.DateSigned);
    EXPECT_EQ(back.ModQuarter, saved.ModQuarter);
    EXPECT_EQ(back.ModYear, 2025);
    EXPECT_EQ(back.Mod941_1, 7u);
    EXPECT_EQ(back.Mod941_2, Decimal("7000.25"));
    EXPECT_EQ(back.Mod941_7, Decimal("-0.03"));
    EXPECT_EQ(back.Mod941_15Check.view(), "A");
    EXPECT_EQ(back.DepositSchedule, 'M');
    EXPECT_EQ(back.DesigneePIN.view(), "48217");
    // Never saved: what the window held stays.
    EXPECT_EQ(back.ModAddress2.view(), "Room 9");
    EXPECT_EQ(back.SignerTitle.view(), "Clerk");
    // Rebuilt from the months and the days, whatever the stored totals said.
    EXPECT_EQ(back.Mod941_16T, Decimal("21.5"));
    EXPECT_EQ(back.ModATotal, Decimal("10.01"));
    EXPECT_EQ(back.ModBTotal, Decimal(7));
    EXPECT_EQ(back.ModCTotal, Decimal("-2.5"));
    EXPECT_EQ(back.ModABCTotal, Decimal("14.51"));
    EXPECT_EQ(back.days[1][15].amount, Decimal(7));
    EXPECT_EQ(back.days[2][31].amount, Decimal("-2.5"));

    // The day keys carry the day without a leading zero; dates are day numbers.
    const IniFile ini(file());
    EXPECT_EQ(ini.getString("941", "BQAAmount1"), "10.01");
    EXPECT_EQ(ini.getString("941", "BQCAmount31"), "-2.5");
    EXPECT_FALSE(ini.find("941", "BQAAmount01"));
    EXPECT_EQ(ini.getString("941", "DateSigned"), std::to_string(saved.DateSigned.dayNumber()));
    EXPECT_FALSE(ini.find("941", "ModAddress2"));
    EXPECT_FALSE(ini.find("941", "SignerTitle"));
    EXPECT_EQ(ini.keys("941").size(), 77u + 93u);   // the keyed figures and the 93 days
}

TEST_F(FormsIni, AMissingSectionOrKeyOrNumberRestoresBlankAndZero)
{
    FederalReturnFigures f = figuresOf(3);
    RestoreFigures(s, f);   // no forms.ini at all
    EXPECT_EQ(f.ModCompanyName.view(), "");
    EXPECT_EQ(f.ModQuarter, 0);
    EXPECT_EQ(f.ModYear, 0);
    EXPECT_EQ(f.Mod941_2, Decimal(0));
    EXPECT_EQ(f.days[1][15].amount, Decimal(0));
    EXPECT_EQ(f.ModFinalWageDate.dayNumber(), 0);
    EXPECT_EQ(f.DesigneePIN.view(), "");

    std::ofstream(file()) << "[941]\nMod941_2=lots\nModYear=x2025\nBQBAmount15=12.5\nModState=WV\n";
    RestoreFigures(s, f);
    EXPECT_EQ(f.Mod941_2, Decimal(0));
    EXPECT_EQ(f.ModYear, 0);
    EXPECT_EQ(f.days[1][15].amount, Decimal("12.5"));
    EXPECT_EQ(f.days[1][16].amount, Decimal(0));
    EXPECT_EQ(f.ModState.view(), "WV");
}

// Every file of the company folder, read as bytes: where a PIN in clear would be found.
bool folderHolds(const fs::path& folder, const std::string& text)
{
    for (auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && testing::fileBytes(e.path()).find(text) != std::string::npos)
            return true;
    return false;
}

TEST_F(FormsIni, TheDesigneePinIsSealedAndAnotherClerkOfTheCompanyReadsIt)
{
    FederalReturnFigures f = figuresOf(1);
    f.DesigneePIN = "90517";
    ASSERT_TRUE(SaveFigures(s, f));
    EXPECT_FALSE(folderHolds(c.folder(), "90517"));
    EXPECT_NE(IniFile(file()).getString("941", "DesigneePIN"), "");

    TestCompany other(c.folder(), false);
    FederalReturnFigures back;
    RestoreFigures(other.session(), back);
    EXPECT_EQ(back.DesigneePIN.view(), "90517");

    // A blank PIN is saved blank.
    f.DesigneePIN = "";
    ASSERT_TRUE(SaveFigures(s, f));
    EXPECT_EQ(IniFile(file()).getString("941", "DesigneePIN", "none"), "");
}

// A company key that others may read cannot seal the PIN: the save is refused and nothing of it is written.
TEST_F(FormsIni, ASaveThatCannotSealThePinWritesNothing)
{
    ASSERT_TRUE(SaveFigures(s, figuresOf(1)));
    const std::string before = testing::fileBytes(file());
    TestCompany other(c.folder(), false);
    fs::permissions(c.folder() / "keys" / "company.key", fs::perms::others_read, fs::perm_options::add);
    EXPECT_FALSE(SaveFigures(other.session(), figuresOf(2)));
    EXPECT_EQ(testing::fileBytes(file()), before);
}

TEST_F(FormsIni, APlainPinOfAnEarlierSaveIsReadAndSealedByTheNextSave)
{
    ASSERT_TRUE(SaveFigures(s, figuresOf(2)));
    ASSERT_TRUE(IniFile(file()).write("941", "DesigneePIN", "31337"));

    FederalReturnFigures f;
    RestoreFigures(s, f);
    EXPECT_EQ(f.DesigneePIN.view(), "31337");
    ASSERT_TRUE(SaveFigures(s, f));
    EXPECT_FALSE(folderHolds(c.folder(), "31337"));
    FederalReturnFigures back;
    RestoreFigures(s, back);
    EXPECT_EQ(back.DesigneePIN.view(), "31337");
}

// Two clerks, each in a session of his own on the company, save their own return over and over at once,
// while a third reads the section: every read is one clerk's figures whole. The earlier layout's own keys
// survive both.
TEST_F(FormsIni, TwoClerksSavingAtOnceNeverMixASection)
{
    ASSERT_TRUE(SaveFigures(s, figuresOf(11)));   // the company's key made once, before the race
    ASSERT_TRUE(IniFile(file()).write("941", "Mod941_11", "12.34"));
    TestCompany second(c.folder(), false);
    TestCompany reader(c.folder(), false);
    const FederalReturnFigures mine = figuresOf(11), theirs = figuresOf(22);
    std::atomic<int> saving{2};
    std::atomic<bool> failed{false};
    auto clerk = [&](Session& session, const FederalReturnFigures& f) {
        for (int i = 0; i < 40; ++i)
            if (!SaveFigures(session, f))
                failed = true;
        --saving;
    };
    std::thread a(clerk, std::ref(s), std::cref(mine)), b(clerk, std::ref(second.session()), std::cref(theirs));
    int reads = 0, mixed = 0;
    do {
        FederalReturnFigures f;
        RestoreFigures(reader.session(), f);
        if (f.Mod941_1 == 0)
            continue;   // not saved yet
        ++reads;
        const FederalReturnFigures& whose = f.Mod941_1 == 11 ? mine : theirs;
        mixed += f.ModCompanyName != whose.ModCompanyName || f.Mod941_2 != whose.Mod941_2 ||
                 f.days[1][15].amount != whose.days[1][15].amount || f.ModEmployerID != whose.ModEmployerID ||
                 f.DesigneePIN != whose.DesigneePIN;
    } while (saving > 0);
    a.join();
    b.join();
    EXPECT_FALSE(failed);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(IniFile(file()).getString("941", "Mod941_11"), "12.34");
    EXPECT_EQ(IniFile(file()).sections().size(), 1u);
}

TEST_F(FormsIni, TheHeaderComesFromTheCompanyRecordFittedToItsFields)
{
    c.clock().set(Date::fromYmd(2026, 1, 20));
    c.add(SYSTEMS{.COMPANYNAME = "Tessaro Builders", .ADDRESS1 = "100 Main St", .Address2 = "Suite 4",
                  .CITY = "Salem", .STATE = "OR", .ZIP = "97301", .PHONE = "(503) 555-0100 x1234",
                  .FedTaxID = "93-1234567"});
    FederalReturnFigures f;
    f.ModTradeName = "Old trade name";
    fillHeaderFromCompany(s, f);
    EXPECT_EQ(f.ModCompanyName.view(), "Tessaro Builders");
    EXPECT_EQ(f.ModAddress.view(), "100 Main St");
    EXPECT_EQ(f.ModAddress2.view(), "Suite 4");
    EXPECT_EQ(f.ModCity.view(), "Salem");
    EXPECT_EQ(f.ModState.view(), "OR");
    EXPECT_EQ(f.ModZip.view(), "97301");
    EXPECT_EQ(f.ModEmployerID.view(), "93-1234567");
    EXPECT_EQ(f.SignerPhone.view(), "(503) 555-0100");
    EXPECT_EQ(f.ModTradeName.view(), "");
    EXPECT_EQ(f.DateSigned, Date::fromYmd(2026, 1, 20));
}

TEST(IrsAddress, TheStateAndThePaymentChooseTheAddress)
{
    const struct {
        const char* state;
        bool payment;
        const char* line1;
        const char* line2;
        const char* line3;
    } cases[] = {
        {"wv", false, "Department of the Treasury", "Internal Revenue Service", "Cincinnati, OH 45999-0005"},
        {"NY", true, "Internal Revenue Service", "P.O. Box 804522", "Cincinnati, OH 45280-4522"},
        {"TX", false, "Department of the Treasury", "Internal Revenue Service", "Ogden, UT 84201-0005"},
        {"", false, "Department of the Treasury", "Internal Revenue Service", "Ogden, UT 84201-0005"},
        {"OR", true, "Internal Revenue Service", "PO Box 37941", "Hartford, CT 06176-7941"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("state '") + c.state + "'");
        const IrsAddress a = IrsAddressTable(c.state, c.payment);
        EXPECT_EQ(a.line1, c.line1);
        EXPECT_EQ(a.line2, c.line2);
        EXPECT_EQ(a.line3, c.line3);
    }

    // The envelope request: a fixed layout of 272 characters without the third line.
    const std::string r = envelopeRequest(IrsAddressTable("OR", true));
    ASSERT_EQ(r.size(), 272u);
    EXPECT_EQ(r.substr(0, 10), "Custom    ");
    EXPECT_EQ(r.substr(10, 50).find("Internal Revenue Service"), 0u);
    EXPECT_EQ(r.substr(60, 50), std::string(50, ' '));
    EXPECT_EQ(r.substr(110, 50).find("PO Box 37941"), 0u);
    EXPECT_EQ(r.substr(160, 50), std::string(50, ' '));
    EXPECT_EQ(r.substr(210, 50).find("Hartford "), 0u);
    EXPECT_EQ(r.substr(260, 2), "CT");
    EXPECT_EQ(r.substr(262, 10), "06176-7941");

    // The envelope goes to the suite's envelope procedure with that request.
    registerExports();
    TestCompany c;
    printIrsEnvelope(c.session(), IrsAddressTable("OR", true));
    ASSERT_FALSE(miscRequests(c.session()).asked.empty());
    EXPECT_EQ(miscRequests(c.session()).asked.back(), "BROWSEENVELOPE " + r);
}

} // namespace
} // namespace tespr
