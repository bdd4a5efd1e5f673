// The filing of a check run's PDFs on its ledger checks, run by the real check run once the checks are
// posted: one attachment row per check with its PDF in the attachment store, the batch's closing row, the
// paycheck PDFs removed and the vouchers kept for the e-mail.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "checks/register/Register.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/support/PostedClerk.h"

namespace tespr {
namespace {

std::vector<IMAGES> imageRows(Session& s)
{
    std::vector<IMAGES> out;
    for (auto& r : walk(s, IMG::KEYRECORDID))
        out.push_back(r);
    return out;
}

std::string head(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string h(4, '\0');
    in.read(h.data(), 4);
    return h;
}

TEST_F(CheckRunTest, ThePostedRunsPdfsAreFiledOnTheirLedgerChecks)
{
    // Cal is paid in full by direct deposit, with a name longer than the caption holds.
    payByDirectDeposit(c, 3);
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 3;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.FullName = "Fox-Vanderbilt-Montgomery, Calvin Alexander";
        e.Email = "cal@example.com";
        ASSERT_EQ(put(e), err::None);
    }
    checkModule(s).unpaid[2].DD = 1;
    // Jane may see pay, so the run offers her the vouchers' e-mail.
    {
        Alias<USERFILE> u(s);
        u.USERID = std::string("JQ");
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewPayAmounts = 1;
        ASSERT_EQ(put(u), err::None);
    }
    // What the filing left on disk, looked at before the run removes its job's files.
    std::vector<std::pair<std::string, bool>> left;
    clerk.ui.on("EmailVouchers")
        .check([&](Window&) {
            for (const auto& f : checkModule(s).jobPdfs)
                left.emplace_back(std::filesystem::path(f).filename().string(), std::filesystem::exists(f));
        })
        .close();
    clerk.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
    clerk.paper();
    clerk.paper();
    clerk.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    // "Storing Check Images ..." showed while it worked, and closed.
    const auto& shown = clerk.ui.progressShown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::pair<std::string, int>{"Storing Check Images ...", -1}), 1);

    // One row per check on a ledger row of the check's journal, then the closing row of the batch.
    const auto rows = imageRows(s);
    ASSERT_EQ(rows.size(), 4u);
    std::map<std::string, IMAGES> byCaption;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(clip(r.Type.view()), "GLTrans");
        EXPECT_EQ(clip(r.IMAGETYPE.view()), "PDF");
        EXPECT_EQ(clip(r.TEXTID.view()), "");
        Alias<GLTRANS> gl(s);
        gl.RecordID = r.NUMERICID;
        ASSERT_EQ(get(gl, GLT::KEYRECORDID), err::None);
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        ASSERT_EQ(next(sys), err::None);
        EXPECT_EQ(long(gl.JournalNo.value().toInt()), long(sys.PaycheckJournal));
        EXPECT_NE(r.FILEDATE.dayNumber(), 0);
        // The store holds the check's PDF.
        const std::string stored = storedImageFile(s, r.RECORDID);
        ASSERT_FALSE(stored.empty()) << clip(r.CAPTION.view());
        EXPECT_EQ(head(stored), "%PDF");
        byCaption[clip(r.CAPTION.view())] = r;
    }
    EXPECT_EQ(byCaption.count("Check #1001, Employee (2) Diaz, Bob"), 1u);
    EXPECT_EQ(byCaption.count("Check #1002, Employee (1) Lee, Ann"), 1u);
    // The voucher's caption, cut at the field's 50 characters.
    const auto voucher = std::find_if(byCaption.begin(), byCaption.end(), [](auto& kv) {
        return kv.first.rfind("Voucher #", 0) == 0 && kv.first.find("Employee (3) Fox-Vanderbilt") != std::string::npos;
    });
    ASSERT_NE(voucher, byCaption.end());
    EXPECT_EQ(voucher->first.size(), 50u);
    EXPECT_EQ(clip(rows[3].RANGEID.view()), std::to_string(rows[0].RECORDID) + ":" + std::to_string(rows[2].RECORDID));
    EXPECT_EQ(clip(rows[3].FILENAME.view()), "");

    // The paychecks and the run's whole job went; the voucher stayed for the e-mail.
    for (auto& [name, exists] : left) {
        SCOPED_TRACE(name);
        EXPECT_EQ(exists, name.rfind("Voucher #", 0) == 0 || name == "Vouchers.pdf");
    }
    EXPECT_FALSE(left.empty());
}

TEST_F(CheckRunTest, AJournalWithoutPdfsFilesNothing)
{
    clerk.paper();
    clerk.paper();
    clerk.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    EXPECT_EQ(runChecks(s, CheckRunKind::Print), AfterCheckRun::Close);
    clerk.ui.done();
    const auto filed = imageRows(s).size();
    ASSERT_EQ(filed, 4u);   // three checks and the closing row

    // The run removed its PDFs: filing the same journal again finds none and writes nothing, not even a
    // closing row.
    AttachPaycheckPDFs(s);
    clerk.ui.done();
    EXPECT_EQ(imageRows(s).size(), filed);
}

// What the posted company's two real check runs filed: every check and voucher of a run on a ledger row of
// the run's journal, under its caption, and each run's closing row spanning its own rows.
TEST(PostedRunFiling, EachRunsChecksAndVouchersAreFiledOnTheirJournal)
{
    using namespace testing::posted;
    PostedClerk clerk;
    Session& s = clerk.s;
    const auto rows = imageRows(s);
    std::map<std::string, IMAGES> byCaption;
    std::vector<IMAGES> closing;
    for (const auto& r : rows) {
        if (clip(r.RANGEID.view()).empty())
            byCaption[clip(r.CAPTION.view())] = r;
        else
            closing.push_back(r);
    }
    std::set<Long> journals;
    std::size_t filed = 0;
    for (const PRTRANS& t : postedRows(s, [](const PRTRANS& r) { return r.Paid == 1; })) {
        if (checkNumber(t) == handCheckNumber)
            continue;   // paid by the posting, printed by hand: no run filed it
        SCOPED_TRACE(checkNumber(t));
        ++filed;
        journals.insert(t.PaidJournalNo);
        const std::string caption = std::string(isVoucher(t) ? "Voucher #" : "Check #") + checkNumber(t) +
                                    ", Employee (" + std::to_string(t.EmployeeID) + ") " + fullName(s, t.EmployeeID);
        const auto it = byCaption.find(caption.substr(0, 50));
        ASSERT_NE(it, byCaption.end()) << caption;
        Alias<GLTRANS> gl(s);
        gl.RecordID = it->second.NUMERICID;
        ASSERT_EQ(get(gl, GLT::KEYRECORDID), err::None);
        EXPECT_EQ(long(gl.JournalNo.value().toInt()), long(t.PaidJournalNo));
        EXPECT_EQ(head(storedImageFile(s, it->second.RECORDID)), "%PDF");
    }
    EXPECT_EQ(filed, 4u);
    EXPECT_EQ(byCaption.size(), filed);
    ASSERT_EQ(closing.size(), journals.size());
    EXPECT_EQ(journals.size(), 2u);
    for (const auto& c : closing) {
        const std::string range = clip(c.RANGEID.view());
        const auto colon = range.find(':');
        ASSERT_NE(colon, std::string::npos);
        EXPECT_LT(std::stol(range.substr(colon + 1)), long(c.RECORDID));
        EXPECT_LE(std::stol(range.substr(0, colon)), std::stol(range.substr(colon + 1)));
    }
}

} // namespace
} // namespace tespr
