/*
 * Checks the address taken from a From text, the replacing of merge codes, the stored e-mail
 * settings and the form of a queued voucher e-mail. The settings and form tests each build their
 * own VoucherCompany and hand its session to the code under test. The form test first lays down
 * the clerk's input and the expected message, then runs the form and looks at the entry it
 * changed.
 */
#include "tests/checks/vouchers/VoucherFixture.h"
#include "suite/tesmisc/Tesmisc.h"

#include <fstream>
#include <sstream>

using namespace tespr;
using namespace tespr::vouchertest;

TEST(VoucherAddresses, TheFromTextsAddressIsBetweenItsBrackets)
{
    EXPECT_EQ(fromAddressPart("Pat Payroll <pat@tessaro.example>"), "pat@tessaro.example");
    EXPECT_EQ(fromAddressPart("pat@tessaro.example"), "pat@tessaro.example");
}

TEST(VoucherMerge, EveryCodeIsReplacedAndAValueHoldingItsCodeDoesNotLoop)
{
    EXPECT_EQ(mergeCode("Dear {ContactName}, {ContactName}!", "{ContactName}", "Sam"), "Dear Sam, Sam!");
    // The text put in is not searched again, so a value that holds its own code is replaced once
    // and the merge ends.
    EXPECT_EQ(mergeCode("Paid to {VendorName}.", "{VendorName}", "The {VendorName} Co"), "Paid to The {VendorName} Co.");
    EXPECT_EQ(mergeCode("", "{PayDate}", "01/15/25"), "");
    EXPECT_EQ(mergeCode("{X}" + std::string(600, 'a'), "{X}", "v").size(), 501u);   // 500 kept after the code
}

TEST(VoucherSettings, ThePasswordIsSealedAndAClearOneIsNotUsed)
{
    VoucherCompany v;
    // Stored by the fixture through the settings: sealed on disk, opened for use.
    EXPECT_EQ(v.settingsText().find("smtp-secret"), std::string::npos);
    auto e = loadEmailSettings(v.s);
    ASSERT_TRUE(e.password);
    EXPECT_EQ(*e.password, "smtp-secret");
    EXPECT_FALSE(e.plainPassword);
    EXPECT_EQ(smtpSettings(e).security, SmtpSecurity::StartTls);

    // A password an older version left in clear is not taken into use, and a save removes it.
    IniFile(suiteSettingsFile(v.s, "ZWSetup.ini")).write("Email", "AuthPassword", "clear-text");
    e = loadEmailSettings(v.s);
    EXPECT_FALSE(e.password);
    EXPECT_TRUE(e.plainPassword);
    // No new password is given, so the clear one goes and nothing takes its place.
    ASSERT_TRUE(storeEmailSettings(v.s, e, std::nullopt));
    EXPECT_EQ(v.settingsText(), "");

    // Neither SSL nor STARTTLS: still STARTTLS to another machine; plain only to this one.
    e.tls = 0;
    e.server = "mail.example.com";
    EXPECT_EQ(smtpSettings(e).security, SmtpSecurity::StartTls);
    e.server = "127.0.0.1";
    EXPECT_EQ(smtpSettings(e).security, SmtpSecurity::PlainLoopback);
    e.ssl = 1;
    EXPECT_EQ(smtpSettings(e).security, SmtpSecurity::ImplicitTls);
}

TEST(UpdatePREmailQ, AnAddressIsCheckedAndATaggedEntryNeedsAValidOne)
{
    VoucherCompany v;
    auto ann = v.employee(1, "Ann", "Archer", "ann@example.com");
    auto entry = v.queued(ann, "");
    // The first OK is refused with the message and leaves the form open, so a second address can
    // be typed.
    v.ui.on("UpdatePREmailQ")
        .type("?EQADDRESS", "ann at example")
        .press("?OK")
        .type("?EQADDRESS", "ann.archer+pay@example.org")
        .type("?EQEMPLOYEENAME", "Archer, Ann")
        .press("?OK");
    v.ui.expectMessage("Invalid Email Address", "Please enter a valid email address.");
    EXPECT_EQ(UpdatePREmailQ(v.s, entry, false), RequestCompleted);
    v.ui.done();
    EXPECT_EQ(entry.EQADDRESS, "ann.archer+pay@example.org");
    // The comma typed into the name is dropped when the entry is stored.
    EXPECT_EQ(entry.EQEMPLOYEENAME, "Archer Ann");
    EXPECT_EQ(entry.EQPROBLEM, "Valid");
}
