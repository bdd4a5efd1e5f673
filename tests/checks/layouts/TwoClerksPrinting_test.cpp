// Two clerks printing checks at the same time on different layouts: each job's print records, pages and
// PDF are the clerk's own.
#include <thread>

#include "tests/checks/layouts/LayoutFixture.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

TEST_F(LayoutFixture, TwoClerksPrintingAtOnceKeepTheirOwnPages)
{
    TestCompany second{c.folder(), false};
    Session& k = second.session();
    CheckClerk karl{k, "KB"};
    k.currentFolder = c.folder();
    suiteSettings(k).INIPATH = c.folder().string();
    second.clock().set(Date::fromYmd(2026, 1, 12));
    openWindow(k);
    CheckModule& km = checkModule(k);
    km = m;
    km.APPDATAFOLDER = (c.folder() / "karl").string();
    km.FIRSTCHECK = Decimal(2001);
    postingGlobals(k).ACCOUNTFIELD = "1000";
    k.DECIMALVARIABLE = Decimal(0);
    k.REPORTFILTER = "1";
    // Jane pays Ann on three-part stock; Karl pays Bob and Cal on the custom stock.
    m.CHECKFORMAT = "9039(b)";
    m.PRINTHEIGHT = "Higher";
    m.pay.resize(1);
    km.CHECKFORMAT = "Custom";
    km.pay.erase(km.pay.begin());

    std::thread other([&] { PrintPRCkCustom(k); });
    PrintPR9039b(s);
    other.join();

    const auto jane = pdfWords(file("Paychecks.pdf"));
    const std::string karlsPdf = (std::filesystem::path(km.APPDATAFOLDER) / "Norvane" / "Paychecks.pdf").string();
    const auto karlsWords = pdfWords(karlsPdf);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 1);
    EXPECT_EQ(pdfPages(karlsPdf), 2);
    auto namesOf = [](Session& session) {
        std::vector<std::string> out;
        for (const PRCPRINT& r : recordsOf(session))
            out.push_back(clip(r.FullName.view()));
        return out;
    };
    // Each session's print records are its own job's, and each clerk's pages carry only her own payees, on
    // her own layout.
    const auto janes = namesOf(s), karls = namesOf(k);
    ASSERT_EQ(janes.size(), 1u);
    ASSERT_EQ(karls.size(), 2u);
    EXPECT_TRUE(textAt(jane, 1, "WITHOLDING TAXES", 500 + 698, 344 + 1063));
    EXPECT_TRUE(onPage(jane, 1, janes[0]));
    for (int page = 1; page <= 2; ++page) {
        EXPECT_TRUE(textAt(karlsWords, page, "WITHOLDING TAXES", 500 + 729, 354 + 3333 + 1135));
        EXPECT_TRUE(onPage(karlsWords, page, karls[page - 1]));
        EXPECT_FALSE(onPage(karlsWords, page, janes[0]));
        EXPECT_FALSE(onPage(jane, 1, karls[page - 1]));
    }
    removeCheckPdfs(k);
}

} // namespace

} // namespace tespr
