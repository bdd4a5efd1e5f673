// Direct deposit: the three deposit states, the full-amount account, the account form's checks, masked
// account numbers, accounts in use kept, the bank lookup, and the voucher password kept only sealed.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DepositAndHistoryTest.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/Snapshot.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {
namespace {

// Plays the user through the direct-deposit window, the account form it opens and the bank lookup,
// and checks what lands in the employee buffer and in the account file. The window's settings go
// into the shared PRE buffer only, while accounts are added to and deleted from the file. Inner
// windows open in the middle of an outer script, so their visits are scripted before the outermost
// procedure is called. run() then checks that the script was used up; tests that loop over cases
// use a script of their own and make that check themselves.
struct DirectDeposit : DepositAndHistoryTest {
    // The caller gives the record id, so that a test can name an account as "57" in the employee's
    // full-amount field. Another employee number makes a row that employee 7's window has to leave
    // out, or that the bank lookup has to take in.
    PRDDEP account(ULong id, std::string bank, std::string routing, std::string number, UShort employee = 7)
    {
        return c.add(PRDDEP{.EMPLOYEEID = employee, .RECORDID = id, .BankName = bank, .Routing = routing,
                            .Account = number, .TYPE = "C"});
    }
    // Answers the text as painted, not the control's value, which matters for a masked entry that
    // paints stars. Control numbers start at 1 and the snapshot's list at 0.
    std::string shown(Window& w, const std::string& use)
    {
        return snapshot(w).controls[std::size_t(w.control(use).number - 1)].shown;
    }
};

TEST_F(DirectDeposit, BoxesSetTheDepositState)
{
    // The stored state is 0 for off, 1 for on without the prenotification box and 2 for on with
    // it.
    struct Case {
        Byte stored;
        bool useOn, preOn;          // the boxes as the window opens
        const char* box;            // the box the user changes
        const char* value;
        Byte after;
    };
    // State 0 opens with the prenotification box already ticked, so ticking the first box alone
    // gives 2, not 1. Clearing the first box gives 0 from state 1 and from state 2, whatever the
    // second box holds.
    for (const Case& k : {Case{0, false, true, "?UseDirectDeposit", "1", 2},
                          Case{2, true, true, "?PreNotification", "0", 1},
                          Case{1, true, false, "?UseDirectDeposit", "0", 0},
                          Case{2, true, true, "?UseDirectDeposit", "0", 0}}) {
        SCOPED_TRACE(int(k.stored));
        // A script per case keeps one case's steps from reaching the next. run() is not used below
        // because it checks the fixture's script and not this one.
        ScriptUi script;
        s.setUi(script);
        PRE.DirectDeposit = k.stored;
        script.on("UpdateDirectDeposit")
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, "Direct Deposit Info for Ann Lee");
                EXPECT_EQ(w.control("?UseDirectDeposit").value.get(), k.useOn ? "1" : "0");
                EXPECT_EQ(w.control("?PreNotification").value.get(), k.preOn ? "1" : "0");
                // The settings and the accounts are off while direct deposit is.
                EXPECT_EQ(w.control("?DepositGroup").disabled, !k.useOn);
            })
            .choose(k.box, k.value)
            .check([&](Window& w) { EXPECT_EQ(w.control("?DepositGroup").disabled, std::string(k.value) == "0" && std::string(k.box) == "?UseDirectDeposit"); })
            .press("Close");
        s.GLOBALREQUEST = ChangeRecord;
        UpdateDirectDeposit(s);
        script.done();
        EXPECT_EQ(PRE.DirectDeposit, k.after);
    }
    EXPECT_EQ(stored().DirectDeposit, 0);       // the employee form saves the buffer, not this window
}

TEST_F(DirectDeposit, FullAmountNeedsAnAccountBeforeClosing)
{
    account(56, "First Bank", "121000358", "111122223333");
    account(57, "Coast Credit Union", "321171184", "987654321");
    // Deposit on, full amount on and no account chosen: the combination the window must not be
    // closed with.
    PRE.DirectDeposit = 1;
    PRE.DirectDepositFullAmt = 1;
    // The Close button and the window's own close are refused alike, each sending the focus back
    // to the account list; after a choice, Close goes through.
    ui.on("UpdateDirectDeposit")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?UseThisAccount").choices,
                      (std::vector<std::string>{"First Bank  XXXXXXXX3333  C", "Coast Credit Union  XXXXX4321  C"}));
        })
        .press("Close")
        .expectFocus("?UseThisAccount")
        .close()
        .expectFocus("?UseThisAccount")
        .choose("?UseThisAccount", "Coast Credit Union  XXXXX4321  C")
        .press("Close");
    // One message for each refusal. The two texts differ only by the | in the middle, so neither
    // line can stand in for the other.
    ui.expectMessage("Please Supply Account", "Select an account for the direct deposit |of the full payment amount.");
    ui.expectMessage("Please Supply Account", "Select an account for the direct deposit of the full payment amount.");
    run(UpdateDirectDeposit, ChangeRecord);
    // The list shows bank, masked number and type, but what is kept is the account's record id as
    // text; clip() removes the field's padding.
    EXPECT_EQ(clip(PRE.DirectDepAccountNumber.view()), "57");
}

TEST_F(DirectDeposit, OpensOnTheFullAmountAccount)
{
    account(56, "First Bank", "121000358", "111122223333");
    account(57, "Coast Credit Union", "321171184", "987654321");
    PRE.DirectDeposit = 1;
    PRE.DirectDepositFullAmt = 1;
    PRE.DirectDepAccountNumber = "57";
    ui.on("UpdateDirectDeposit")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?UseThisAccount").value.get(), "Coast Credit Union  XXXXX4321  C");
            auto& list = w.control("?Accounts");
            // A selection of 0 would make the index below -1, a huge number once converted to
            // size_t, so the check stops here first.
            ASSERT_GE(list.selected, 1);
            EXPECT_EQ(list.rows[std::size_t(list.selected - 1)][0].text, "Coast Credit Union");
        })
        .press("Close");
    run(UpdateDirectDeposit, ChangeRecord);
    EXPECT_EQ(clip(PRE.DirectDepAccountNumber.view()), "57");
}

TEST_F(DirectDeposit, AFullAmountAccountThatIsGoneShowsNone)
{
    account(56, "First Bank", "121000358", "111122223333");
    PRE.DirectDeposit = 1;
    PRE.DirectDepositFullAmt = 1;
    // No account has id 99. The window must show an empty choice and not fall back on account 56;
    // once the full-amount box is cleared, Close no longer asks for an account.
    PRE.DirectDepAccountNumber = "99";
    ui.on("UpdateDirectDeposit")
        .check([](Window& w) { EXPECT_EQ(w.control("?UseThisAccount").value.get(), ""); })
        .choose("?PRE:DirectDepositFullAmt", "0")
        .press("Close");
    run(UpdateDirectDeposit, ChangeRecord);
    EXPECT_EQ(PRE.DirectDepositFullAmt, 0);
}

TEST_F(DirectDeposit, ListsShowOnlyTheLastFourOfAnAccount)
{
    // Trailing blanks go before the last four characters are kept: "12345   " counts as five
    // characters and shows one X. A number of four digits has nothing left to mask.
    EXPECT_EQ(maskedAccount("123456789"), "XXXXX6789");
    EXPECT_EQ(maskedAccount("12345   "), "X2345");
    EXPECT_EQ(maskedAccount("1234"), "1234");
    EXPECT_EQ(maskedAccount(""), "");

    account(56, "First Bank", "121000358", "111122223333");
    account(60, "Other Bank", "121000358", "555566667777", 8);
    PRE.DirectDeposit = 1;
    ui.on("UpdateDirectDeposit")
        .check([](Window& w) {
            auto& rows = w.control("?Accounts").rows;
            ASSERT_EQ(rows.size(), 1u);                         // only this employee's accounts
            EXPECT_EQ(rows[0][0].text, "First Bank");
            EXPECT_EQ(rows[0][2].text, "XXXXXXXX3333");
        })
        .pick("First Bank")
        .press("&Change")
        .press("Close");
    // The account's own form shows it whole, to be corrected.
    ui.on("UpdatePRDDep")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Changing");
            EXPECT_EQ(shown(w, "?PRDD:Account"), "111122223333");
        })
        .press("Cancel");
    // &Change in the first script opens the account form, so that form's visit had to be scripted
    // before this call.
    run(UpdateDirectDeposit, ChangeRecord);
}

TEST_F(DirectDeposit, RoutingNumbersAreBlankOrNineDigits)
{
    struct Case {
        const char* routing;
        bool accepted;
    };
    // "1210.0358", "+12100035" and "1210 0358" are nine characters long, and the first two even
    // read as numbers, so neither a length test nor a numeric conversion is enough: each character
    // has to be a digit.
    for (const Case& k : {Case{"", true}, Case{"011000015", true}, Case{"12100035", false},
                          Case{"1210003580", false}, Case{"1210.0358", false}, Case{"+12100035", false},
                          Case{"1210 0358", false}, Case{"ABCDEFGHI", false}}) {
        SCOPED_TRACE(k.routing);
        ScriptUi script;
        s.setUi(script);
        // Where the focus goes tells whether the entry was accepted: on to the account number, or
        // back to the routing number together with a message.
        auto& visit = script.on("UpdatePRDDep").type("?PRDD:Routing", k.routing);
        if (k.accepted) {
            visit.expectFocus("?PRDD:Account").press("Cancel");
        } else {
            visit.expectFocus("?PRDD:Routing").press("Cancel");
            script.expectMessage("Invalid Number", "The Routing Number must be 9 numeric digits in length");
        }
        s.GLOBALREQUEST = InsertRecord;
        UpdatePRDDep(s);
        script.done();
    }
    // Each visit ended in Cancel, so even the accepted numbers leave no row.
    EXPECT_EQ(c.count<PRDDEP>(), 0);
}

TEST_F(DirectDeposit, AnAccountIsSavedOnlyWhole)
{
    // The account form's visit, scripted below, plays between &Add and the check after it, so that
    // check sees the list already refreshed with the new row.
    ui.on("UpdateDirectDeposit")
        .choose("?UseDirectDeposit", "1")
        .press("&Add")
        .check([](Window& w) {
            auto& rows = w.control("?Accounts").rows;
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][2].text, "XXXXX6789");
            EXPECT_EQ(rows[0][3].text, "C");
            EXPECT_EQ(w.control("?UseThisAccount").choices, std::vector<std::string>{"Harbor Bank  XXXXX6789  C"});
        })
        .press("Close");
    // OK goes to the first field still missing, in the order bank, routing, account, and saves on
    // the fourth press. A blank routing number may be left while typing, as the test above shows,
    // but it cannot be saved.
    ui.on("UpdatePRDDep")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding");
            EXPECT_EQ(w.control("?PRDD:TYPE").value.get(), "C");     // a new account is a checking account
        })
        .press("OK")
        .expectFocus("?PRDD:BankName")
        .type("?PRDD:BankName", "Harbor Bank")
        .press("OK")
        .expectFocus("?PRDD:Routing")
        .type("?PRDD:Routing", "026009593")
        .press("OK")
        .expectFocus("?PRDD:Account")
        .type("?PRDD:Account", "123456789")
        .press("OK");
    run(UpdateDirectDeposit, ChangeRecord);
    // Missing fields are answered by the focus alone, without a message.
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(c.count<PRDDEP>(), 1);
    Alias<PRDDEP> a(s);
    // With a count of 1, the first row by id is the one just added.
    ASSERT_EQ(first(a, PRDD::KEYRECORDID), err::None);
    EXPECT_EQ(a.EMPLOYEEID, 7);
    EXPECT_EQ(clip(a.Account.view()), "123456789");       // stored whole
    EXPECT_EQ(clip(a.TYPE.view()), "C");
    // The window opened at state 0, where one tick gives 2, as in the box test.
    EXPECT_EQ(PRE.DirectDeposit, 2);
}

TEST_F(DirectDeposit, AnAccountInUseIsKept)
{
    account(56, "First Bank", "121000358", "111122223333");
    account(57, "Coast Credit Union", "321171184", "987654321");
    account(58, "Spare Bank", "321171184", "44445555");
    // Each account stands for one outcome: 56 is held by this deduction, 57 by the full-amount
    // setting and 58 by nothing, so 58 alone can go.
    c.add(PREMPD{.RECORDID = 1, .EmployeeID = 7, .DedNumber = 4, .DEDDESCRIPTION = "Savings Split",
                 .DirectDepAccountID = 56});
    PRE.DirectDeposit = 1;
    PRE.DirectDepositFullAmt = 1;
    PRE.DirectDepAccountNumber = "57";
    ui.on("UpdateDirectDeposit")
        .pick("First Bank")
        .press("&Delete")
        .pick("Coast Credit Union")
        .press("&Delete")
        .pick("Spare Bank")
        .press("&Delete")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?Accounts").rows.size(), 2u);
            EXPECT_EQ(w.control("?UseThisAccount").choices.size(), 2u);
        })
        .press("Close");
    // The two refusals come without a delete question; the free account is the one that gets as
    // far as being asked about, and answer 1 deletes it.
    ui.expectMessage("Account In Use", "This account is used by the deduction Savings Split.  It cannot be deleted.");
    ui.expectMessage("Account In Use",
                     "This account is used by the direct deposit of the full payment amount.  It cannot be deleted.");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(UpdateDirectDeposit, ChangeRecord);
    EXPECT_EQ(c.count<PRDDEP>(), 2);
}

TEST_F(DirectDeposit, TheVoucherPasswordIsKeptSealed)
{
    PRE.DirectDeposit = 1;
    ui.on("UpdateDirectDeposit")
        .type("?PRE:VoucherPassword", "Pelican#42")
        .check([&](Window& w) {
            // The password just typed has ten characters, hence the ten stars below.
            auto& entry = w.control("?PRE:VoucherPassword");
            EXPECT_TRUE(entry.masked);
            EXPECT_EQ(shown(w, "?PRE:VoucherPassword"), "**********");
            EXPECT_FALSE(w.editableValues().count("?PRE:VoucherPassword"));    // never repeated by ditto
        })
        .press("Close");
    run(UpdateDirectDeposit, ChangeRecord);
    // After Close the buffer field holds a marker that stands for the password; the text itself
    // comes back through voucherPassword().
    const std::string marker = clip(PRE.VoucherPassword.view());
    EXPECT_TRUE(SecretStore::isMarker(marker));
    EXPECT_EQ(marker.find("Pelican"), std::string::npos);
    EXPECT_EQ(voucherPassword(s, marker), "Pelican#42");

    // Opened again and closed untouched, the same marker stays; nothing on disk holds the password.
    ui.on("UpdateDirectDeposit")
        .check([&](Window& w) { EXPECT_EQ(shown(w, "?PRE:VoucherPassword"), std::string(marker.size(), '*')); })
        .press("Close");
    // On reopening, the entry holds the marker, so its stars count the marker's characters.
    // Closing has to recognise the unchanged marker, since sealing it again would make the marker
    // itself the password.
    run(UpdateDirectDeposit, ChangeRecord);
    EXPECT_EQ(clip(PRE.VoucherPassword.view()), marker);
    for (auto& f : std::filesystem::recursive_directory_iterator(c.folder())) {
        if (!f.is_regular_file())
            continue;
        // Binary mode gives the bytes as they lie on disk, so the search also covers data files
        // that are not text.
        std::ifstream in(f.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes.find("Pelican#42"), std::string::npos) << f.path();
    }
    // Searches for the first word only, so that a logged fragment counts as well.
    for (auto& line : ui.log)
        EXPECT_EQ(line.find("Pelican"), std::string::npos) << line;

    // Cleared, the record holds nothing.
    ui.on("UpdateDirectDeposit").type("?PRE:VoucherPassword", "").press("Close");
    run(UpdateDirectDeposit, ChangeRecord);
    // Clearing leaves an empty field and not a marker for an empty text. An empty field in turn
    // answers no password at all, as opposed to an empty one.
    EXPECT_EQ(clip(PRE.VoucherPassword.view()), "");
    EXPECT_EQ(voucherPassword(s, ""), std::nullopt);
}

TEST_F(DirectDeposit, ViewedTheSettingsCannotChange)
{
    account(56, "First Bank", "121000358", "111122223333");
    PRE.DirectDeposit = 2;
    // In a view Close still works, but it must not work out the state anew from the boxes: 2 stays
    // 2.
    ui.on("UpdateDirectDeposit")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("&Add").disabled);
            EXPECT_TRUE(w.control("&Delete").disabled);
            EXPECT_TRUE(w.control("?PreNotification").readOnly);
            EXPECT_TRUE(w.control("?PRE:VoucherPassword").readOnly);
        })
        .press("Close");
    run(UpdateDirectDeposit, ViewRecord);
    EXPECT_EQ(PRE.DirectDeposit, 2);
}

TEST_F(DirectDeposit, TheBankLookupOffersEachBankOnce)
{
    // A bank is its name and routing number together: 52 and 53 agree in both and give one entry,
    // while 54 has another routing number and gives its own. With Zenith that makes three,
    // gathered from the accounts of three employees.
    account(51, "Zenith Savings", "111000025", "1001");
    account(52, "Coast Credit Union", "321171184", "1002", 8);
    account(53, "Coast Credit Union", "321171184", "1003", 9);
    account(54, "Coast Credit Union", "322271627", "1004", 9);
    FillBankList(s);
    const auto& banks = bankList(s).entries;
    ASSERT_EQ(banks.size(), 3u);
    // The order is by name, not by record: Zenith has the lowest id and comes last. Which of the
    // two Coast entries comes first is left open; only their difference is checked.
    EXPECT_EQ(banks[0].bankName, "Coast Credit Union");
    EXPECT_EQ(banks[2].bankName, "Zenith Savings");
    EXPECT_NE(banks[0].routing, banks[1].routing);

    // Picked, the bank fills the new account; cancelled, the account stays as it was.
    ui.on("UpdatePRDDep")
        .type("?PRDD:BankName", "Typed Bank")
        .press("?LookupBank")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRDD:BankName").value.get(), "Typed Bank");
            EXPECT_EQ(w.control("?PRDD:Routing").value.get(), "");
        })
        .focus("?PRDD:BankName")
        .key(Key::F2)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRDD:BankName").value.get(), "Zenith Savings");
            EXPECT_EQ(w.control("?PRDD:Routing").value.get(), "111000025");
        })
        .press("Cancel");
    // The lookup opens twice, by its button and by F2 on the bank name. The two visits are used in
    // the order they are scripted: the first is cancelled, the second picks.
    ui.on("LookupBank")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Select a Previously Entered Bank");
            EXPECT_EQ(w.control("?List").selected, 1);
        })
        .press("&Cancel");
    ui.on("LookupBank").pick("Zenith Savings").click("?List", Key::MouseLeft2);
    run(UpdatePRDDep, InsertRecord);
}

TEST_F(DirectDeposit, ChangesNeedTheEmployeeRight)
{
    // Without the right nothing opens; an executive's accounts need the executive right too.
    Alias<USERFILE> user(s);
    // The alias stays loaded with the user's row, so the right can be taken away here and given
    // back below with a plain put.
    user.USERID = "JQ";
    ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
    user.EditEmployees = 0;
    ASSERT_EQ(put(user), err::None);
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Employee File.");
    EXPECT_EQ(run(UpdateDirectDeposit, ChangeRecord), RequestCancelled);
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Employee File.");
    EXPECT_EQ(run(UpdatePRDDep, InsertRecord), RequestCancelled);

    // The employee right is given back first, so that the refusal below can only concern the
    // executive. Executive is set in the PRE buffer alone, not on file, and that is enough for the
    // window to refuse.
    user.EditEmployees = 1;
    ASSERT_EQ(put(user), err::None);
    PRE.Executive = 1;
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    EXPECT_EQ(run(UpdateDirectDeposit, ChangeRecord), RequestCancelled);
    // Viewing needs no right.
    ui.on("UpdateDirectDeposit").press("Close");
    run(UpdateDirectDeposit, ViewRecord);
}

} // namespace
} // namespace tespr
