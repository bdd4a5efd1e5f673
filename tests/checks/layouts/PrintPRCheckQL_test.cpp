// Paychecks through a designed check form: the shipped form's pages and PDF, the form's filter and order,
// a hostile or broken filter, damaged and foreign form files, and the form designer window editing a
// form that then prints.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "tests/checks/layouts/LayoutFixture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

#include "platform/data/Expression.h"
#include "platform/report/Designer.h"
#include "platform/report/Report.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;
using report::PageMetafile;

// Finds the first word on a page that equals the text exactly, so a phrase of several words finds
// nothing here. The pointer leads into the caller's vector and holds just as long as that vector
// is kept unchanged; nullptr means the page has no such word.
const PdfWord* findWord(const std::vector<PdfWord>& words, int page, std::string_view text)
{
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            return &w;
    return nullptr;
}

// Runs the designed check form from a form file in the test company's folder. A test changes the
// file with save() or the settings with use(), calls print(), and judges the pages that reached
// the recording printer, the PDF on disk and GLOBALRESPONSE, which the tests expect to be 1 after
// success and 2 after a refusal.
struct CheckForm : PrintCheckServerFixture {
    CheckForm()
    {
        m.CHECKFORMAT = "Quillon";
        m.CHECKPASS = "All";
        m.USERMESSAGE = "Happy holidays";
        formPath = installShippedForms(c.folder().string());
        use(formPath);
        // Employee 8 comes before employee 7 while the check numbers rise from 1002 to 1003. Pages
        // sorted by employee would therefore come out as Ann, Bob and fail the tests that expect
        // the order of the run.
        records["All"] = {printRecord(8, "1002", "P", "512.00", "Bob Diaz"),
                          printRecord(7, "1003", "D", "750.25", "Ann Lee")};
    }

    // The designer settings hold the folder and the file name apart, so a path has to be split and
    // both halves set together.
    void use(const std::string& path)
    {
        auto& d = report::designerSettings(s);
        d.REPORTSEARCHPATH = fs::path(path).parent_path().string();
        d.REPORTFILENAME = fs::path(path).filename().string();
    }

    // Reads whatever formPath holds now, which after a save() is the edited form and not the one
    // first installed. An unreadable file marks the test as failed but does not stop it: the
    // caller goes on with an empty form.
    report::DesignedForm shipped()
    {
        auto l = report::readFormFile(formPath);
        EXPECT_TRUE(l.form) << l.error;
        return l.form ? *l.form : report::DesignedForm{};
    }
    // An empty answer from the writer means success. The assertion leaves just this helper, so
    // after a failed write the calling test still runs on with the old file.
    void save(const report::DesignedForm& f) { ASSERT_EQ(report::writeFormFile(f, formPath), ""); }

    // Clears the recorded jobs first, so that the pages returned belong to this call. An empty
    // result means that no job reached the printer, which is how the tests recognise a refused
    // form, a filter that fails and a declined preview.
    std::vector<PageMetafile> print()
    {
        printer->jobs.clear();
        PrintPRCheckQL(s);
        return printer->jobs.empty() ? std::vector<PageMetafile>{} : printer->jobs.back().pages;
    }

    std::string formPath;
};

TEST_F(CheckForm, DescriptionOfTheNamesIsExactAndEveryNameIsBound)
{
    // The exact length guards the parts of the description that the samples below do not spell
    // out: a name added, dropped or respelled with another length shows up here.
    EXPECT_EQ(checkFormDescription().size(), 10622u);
    const std::string d = clip(checkFormDescription());
    EXPECT_TRUE(d.starts_with("@ProcessedFiles|1|0|PrintPRCheckQL||'PRCPrint'|2|-1|PRCPrint||User ID|5|2|PRCP:UserID|@s3|"));
    EXPECT_NE(d.find("|ABAR outing|5|2|PRCP:ABARouting|@s20|"), std::string::npos);
    EXPECT_NE(d.find("|EICWTD|5|2|PRCP:EICWTD|@n-21.2|EICYTD|5|2|PRCP:EICYTD|@n-21.2|"), std::string::npos);
    EXPECT_NE(d.find("|'PREmp'|3|-2|PREmp||Employee ID|5|3|PRE:EmployeeID|@n_5|"), std::string::npos);
    EXPECT_NE(d.find("|Social Securiy #|5|3|PRE:SSN|@p###-##-####p|"), std::string::npos);
    EXPECT_TRUE(d.ends_with("|@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"
                            "Company Address 1|5|2|CompanyAddress1|@s50|Company Address 2|5|2|CompanyAddress2|@s50|"
                            "Company City|5|2|CompanyCity|@s40|Company State|5|2|CompanyState|@s2|"
                            "Company Zip|5|2|CompanyZip|@s10|Company Phone|5|2|CompanyPhone|@s14|"
                            "Previous Record|5|2|PreviousRecord|@N3|"
                            "User-supplied Check Stub Message|5|2|UserMessage|@s250|"));
    // Every field entry names a field of the dictionary (or one of the nine variables).
    std::vector<std::string> parts;
    // Cuts the description at its bars and keeps empty pieces, because "||" stands for an empty
    // part and dropping it would shift the groups of five that follow. Text after the last bar
    // would be lost, but the description has just been checked to end with one.
    for (std::size_t at = 0, bar; (bar = d.find('|', at)) != std::string::npos; at = bar + 1)
        parts.push_back(d.substr(at, bar - at));
    // Entries are five parts long. "User ID|5|2|PRCP:UserID|@s3|" gives the label, the mark 5, a
    // level, the name and the picture; the heading "@ProcessedFiles|1|0|PrintPRCheckQL||" also
    // gives five, its last one empty.
    ASSERT_EQ(parts.size() % 5, 0u);
    int prcp = 0, pre = 0;
    for (std::size_t i = 0; i < parts.size(); i += 5) {
        // The second part tells the entries apart: 5 marks a field, while the headings carry 1, 2
        // or 3 and name nothing to look up.
        if (parts[i + 1] != "5")
            continue;
        const std::string& name = parts[i + 3];
        // Names without either prefix, such as CompanyName or UserMessage, are variables and not
        // dictionary fields, so they are neither looked up nor counted.
        if (name.starts_with("PRCP:") || name.starts_with("PRE:")) {
            EXPECT_TRUE(findField(s, name)) << name;
            ++(name.starts_with("PRE:") ? pre : prcp);
        }
    }
    EXPECT_EQ(pre, 65);
    EXPECT_EQ(prcp, int(schemaOf<PRCPRINT>().fields.size()) - 3);   // no record id, reserved field or job
}

TEST_F(CheckForm, ShippedFormPrintsEachCheckOnItsPageWithItsTextsInPlace)
{
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const report::TextItem* pay = pages[0].findText("PAY");
    ASSERT_TRUE(pay);
    // An object's place in the form is moved by 250 on both axes when it is printed. PAY stands at
    // x 0 and y 1400 in its band, so it lands at 250 and 1650, the same place that the PDF check
    // further down expects.
    EXPECT_EQ(pay->x, 250);
    EXPECT_EQ(pay->y, 250 + 1400);
    for (const char* text : {"Sierra Builders", "FIRST BANK OF RENO", "1002", "01/17/2025", "512.00", "Bob Diaz",
                             "12 Main St", "Seven Hundred Fifty and 25/100 Dollars", "Happy holidays", "LOAN", "40.00"})
        EXPECT_TRUE(pages[0].findText(text)) << text;
    EXPECT_TRUE(pages[1].findText("Ann Lee"));
    EXPECT_TRUE(pages[1].findText("750.25"));
    // The line of bank figures must be found as one text item and in the MICR face; the right
    // characters in an ordinary font would fail.
    const report::TextItem* micr = pages[0].findText("C001002C A121000358A 123456789C");
    ASSERT_TRUE(micr);
    EXPECT_EQ(micr->font.family, report::MicrFace);
    EXPECT_EQ(micr->y, 250 + 2950);

    // The run's PDF: one page a check, each text where the form puts it (x within 1/100 inch).
    const std::string pdf = file("Paychecks.pdf");
    ASSERT_EQ(pdfPages(pdf), 2);
    // Mode 0600 lets the file's owner read and write it and gives group and others no access.
    EXPECT_EQ(fileMode(pdf), 0600u);
    const auto words = pdfWords(pdf);
    struct Placed {
        int page;
        const char* word;
        int x, y;   // thousandths of an inch from the paper's top-left
    } placed[] = {{1, "PAY", 250, 1650}, {1, "DATE", 5450, 1150}, {1, "AUTHORIZED", 0, 0}, {1, "Bob", 950, 2050},
                  {2, "Ann", 950, 2050}, {1, "Gross", 250, 4317}, {2, "1003", 0, 0}};
    // A row with x 0 asks just that the word is on its page, wherever it stands. The others also
    // compare the place: "Bob" on page 1 and "Ann" on page 2 share 950, 2050 because both pages
    // come from the same band.
    for (const Placed& p : placed) {
        const PdfWord* w = findWord(words, p.page, p.word);
        ASSERT_TRUE(w) << p.word;
        if (p.x == 0)
            continue;
        EXPECT_NEAR(w->x, p.x, 10) << p.word;
        EXPECT_NEAR(w->y, p.y, 42) << p.word;   // within 3 points: pdftotext's box top is the font's ascent
    }
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

TEST_F(CheckForm, FilterAndOrderOfTheFormChooseTheChecks)
{
    // Cutting the PDF into checks relies on page n being check n of the run. When the form's
    // filter or order breaks that match, the pages still print but no PDF is kept, and the clerk
    // gets this message.
    const std::string noPdf = "The check form does not print each check of the run on a page of its own in the order "
                              "of the run (its filter, order or bands differ), so no PDF files of the checks were made.";
    struct Case {
        const char* filter;
        const char* order;
        std::vector<const char*> payees;
        bool pdf;
    } cases[] = {
        {"", "", {"Bob Diaz", "Ann Lee"}, true},
        {"PRCP:EmployeeID = 7", "", {"Ann Lee"}, false},
        {"='PRCP:EmployeeID = ' & (4 * 2)", "", {"Bob Diaz"}, false},
        {"", "+PRCP:CheckNumber", {"Bob Diaz", "Ann Lee"}, true},
        {"", "-PRCP:CheckNumber", {"Ann Lee", "Bob Diaz"}, false},
        {"UPPER(PRE:FirstName) = 'BOB' OR CompanyName = 'Nobody'", "", {"Bob Diaz"}, false},
    };
    // A filter that starts with "=" is worked out first and its result is the filter:
    // 'PRCP:EmployeeID = ' & (4 * 2) becomes "PRCP:EmployeeID = 8", which leaves Bob. Sorting up
    // by check number gives 1002, 1003, the run's own order, so the PDF stays; sorting down
    // reverses it and the PDF goes.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.filter) + " / " + k.order);
        // This reads back what the previous case saved, so a case must set both the filter and the
        // order, even to empty, or it would inherit them.
        auto f = shipped();
        f.filter = k.filter;
        f.order = k.order;
        save(f);
        if (!k.pdf)
            ui.expectMessage("Check Form", noPdf);
        const auto pages = print();
        ASSERT_EQ(pages.size(), k.payees.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_TRUE(pages[i].findText(k.payees[i])) << k.payees[i];
        // The first case leaves a PDF behind, so for the second this also proves that a run
        // without a PDF removes the older one.
        EXPECT_EQ(fs::exists(file("Paychecks.pdf")), k.pdf);
        ui.done();
    }
}

TEST_F(CheckForm, HostileOrBrokenFilterPrintsNothingAndDoesNothing)
{
    // This file does not exist at the start. It would appear if the RUN filter were carried out,
    // so its absence after a run shows that the filter had no effect outside the expression.
    const std::string marker = (c.folder() / "touched").string();
    const std::string filters[] = {
        "=RUN('touch " + marker + "')",
        "=CALL('EMPTYPRINTJOB@F')",
        "REMOVE('" + marker + "') = 0",
        "SYS:PRCheckFilename <> ''",
        "PRCP:EmployeeID = 7 AND",
        "=SYS:PRCheckFilename",
    };
    // A good run first leaves a PDF that the refused runs must take away.
    print();
    ASSERT_TRUE(fs::exists(file("Paychecks.pdf")));
    for (const std::string& filter : filters) {
        SCOPED_TRACE(filter);
        auto f = shipped();
        f.filter = filter;
        save(f);
        // The leading "=" is a mark and not part of the expression, so it is taken off before
        // parsing. Without the mark the whole text is the condition itself.
        const bool evaluated = filter[0] == '=';
        const std::string text = evaluated ? filter.substr(1) : filter;
        // The expected reason comes from the same parser and the same bound names that a form may
        // use, so the test does not repeat their wording. A text that does not parse, such as the
        // one ending in AND, gives the parser's error.
        auto parsed = Expression::parse(text);
        std::string why;
        if (!parsed) {
            why = parsed.error().describe();
        } else {
            for (const std::string& n : parsed->names())
                if (n.starts_with("SYS:"))
                    why = evaluated ? "" : "Unknown name " + n;
            // The error is read without asking whether there is one, so a filter added to the list
            // with "=" has to be one that fails when it is evaluated.
            if (evaluated)
                why = parsed->evaluate(report::BoundNames(s)).error().describe();
        }
        ui.expectMessage("Filter", why + ":|" + filter);
        ui.expectMessage("Report", "Paycheck||No records found!");
        ui.expectMessage("NOTE...", "Nothing to Preview.");
        EXPECT_TRUE(print().empty());
        ui.done();
        EXPECT_FALSE(fs::exists(marker));
        EXPECT_FALSE(fs::exists(file("Paychecks.pdf")));
        // Both print records must still be there, which shows that the procedure named in the CALL
        // filter did not empty them.
        EXPECT_EQ(c.count<PRCPRINT>(), 2);
    }
}

TEST_F(CheckForm, ForeignOrDamagedFormIsRefusedWithItsReason)
{
    // The messages join the folder and the file name with a backslash, though the file itself is
    // opened through formPath. The expected text has to be built the same way.
    const std::string composed = (c.folder().string()) + "\\Paycheck.frm";
    auto f = shipped();
    f.reportType = "PrintFedEarningsQL";
    save(f);
    ui.expectMessage("Different report type", composed + " File contain report of type \"PrintFedEarningsQL\". "
                                              "Required report type: \"PrintPRCheckQL\"!");
    EXPECT_TRUE(print().empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);

    {
        std::ofstream out(formPath, std::ios::trunc);
        out << "TESPR-FORM 1\nform type=\"PrintPRCheckQL\" name=\"X\"\nband kind=detail height=100\n  circle x=1\n";
    }
    ui.expectMessage("Form File", "The form file " + composed + " cannot be loaded:|line 4: unknown line \"circle\"");
    EXPECT_TRUE(print().empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_FALSE(fs::exists(file("Paychecks.pdf")));
    ui.done();
}

TEST_F(CheckForm, FormEditedInTheDesignerWindowPrintsAsEdited)
{
    // With this set to 1, PrintPRCheckQL opens the designer window. It is expected to be back at 0
    // afterwards, so the later print() call prints without opening the window again.
    report::designerSettings(s).REPORTEDITACTION = 1;
    // The script is played when PrintPRCheckQL opens the window, so the messages and the preview
    // answer below can still be added before that call. Of the three objects it tries to add, just
    // the "PAID" text is accepted; the same SYS name is refused first as a field and then inside
    // an expression.
    ui.on("FormDesigner")
        .check([](Window& w) {
            EXPECT_GT(w.control("?Objects").rows.size(), 40u);
            // The list offers the same names as the form description: the print record's fields
            // less three, 65 employee fields and nine variables.
            EXPECT_EQ(w.control("?Names").rows.size(), std::size_t(schemaOf<PRCPRINT>().fields.size() - 3 + 65 + 9));
        })
        .pick("PAY")
        .check([](Window& w) { EXPECT_EQ(w.control("?X").value.get(), "0"); })
        .type("?X", "100")
        .type("?Y", "1500")
        .press("?Change")
        .pick("AUTHORIZED SIGNATURE")
        .press("?Delete")
        .type("?Band", "1")
        .choose("?Kind", "text")
        .type("?X", "4000")
        .type("?Y", "6500")
        .type("?Width", "3000")
        .type("?Height", "200")
        .type("?Value", "=UPPER(PRCP:FullName) & ' PAID'")
        .press("?Add")
        .choose("?Kind", "field")
        .type("?Value", "SYS:PRCheckFilename")
        .press("?Add")
        .type("?Value", "=SYS:PRCheckFilename")
        .choose("?Kind", "text")
        .press("?Add")
        .press("?Preview")
        .press("?Save")
        .press("?Close");
    ui.expectMessage("Form Designer", "A field shows one of the names the form may use; SYS:PRCheckFilename is not one.");
    ui.expectMessage("Form Designer", "The expression reads SYS:PRCHECKFILENAME, which the form may not use.");
    ui.answerPreview(false);
    PrintPRCheckQL(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    EXPECT_EQ(report::desktopThread(), 0);
    EXPECT_EQ(report::designerSettings(s).REPORTEDITACTION, 0);

    const auto saved = shipped();
    const auto& objects = saved.bands.at(0).objects;
    auto find = [&](std::string_view v) {
        return std::find_if(objects.begin(), objects.end(), [&](const report::FormObject& o) { return o.value == v; });
    };
    ASSERT_NE(find("PAY"), objects.end());
    // The script typed X and Y alone, so the width of 500 and the height of 167 must come through
    // the change untouched.
    EXPECT_EQ(find("PAY")->rect, (report::Rect{100, 1500, 500, 167}));
    EXPECT_EQ(find("AUTHORIZED SIGNATURE"), objects.end());

    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const report::TextItem* pay = pages[0].findText("PAY");
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->x, 350);
    EXPECT_EQ(pay->y, 1750);
    EXPECT_FALSE(pages[0].findText("AUTHORIZED SIGNATURE"));
    const report::TextItem* paid = pages[1].findText("ANN LEE PAID");
    ASSERT_TRUE(paid);
    // The added text was placed at 4000, 6500 and the page adds 250 to both. It is looked for on
    // the second page, where the expression turns Ann Lee's name into capitals.
    EXPECT_EQ(paid->x, 4250);
    EXPECT_EQ(paid->y, 6750);
}

TEST_F(CheckForm, DesignerRefusesToSaveWhatCannotBeReadAndKeepsAFontsSize)
{
    auto f = shipped();
    // A size with a fraction shows whether the window rounds. Pressing Change writes the window's
    // values back to the object, so a size shown as 10 or 11 would be saved that way even though
    // the script moved just X.
    for (auto& o : f.bands.at(0).objects)
        if (o.value == "PAY")
            o.font.size = 10.5;
    save(f);
    report::designerSettings(s).REPORTEDITACTION = 1;
    ui.on("FormDesigner")
        .pick("PAY")
        .check([](Window& w) { EXPECT_EQ(w.control("?Size").value.get(), "10.5"); })
        .type("?X", "120")
        .press("?Change")
        .type("?Filter", std::string(1100, 'x'))
        .press("?Save")
        .type("?Filter", "PRCP:EmployeeID = 7")
        .press("?Save")
        .press("?Close");
    // The first Save, with 1100 characters against a limit of 1024, is refused and leaves the
    // window open, so the script can shorten the filter and save again. The saved file must hold
    // the second filter.
    ui.expectMessage("Form Designer", "The form cannot be saved: line 4: the filter is longer than 1024 characters");
    PrintPRCheckQL(s);
    ui.done();
    const auto saved = shipped();
    EXPECT_EQ(saved.filter, "PRCP:EmployeeID = 7");
    const auto& objects = saved.bands.at(0).objects;
    auto pay = std::find_if(objects.begin(), objects.end(), [](const report::FormObject& o) { return o.value == "PAY"; });
    ASSERT_NE(pay, objects.end());
    EXPECT_EQ(pay->rect.x, 120);
    EXPECT_EQ(pay->font.size, 10.5);
}

TEST_F(CheckForm, ADamagedFormOpensInTheDesignerToBeMended)
{
    {
        std::ofstream out(formPath, std::ios::trunc);
        out << "TESPR-FORM 1\nform type=\"PrintPRCheckQL\" name=\"Mine\"\nband kind=detail height=3000 newpage=1\n"
               "  circle x=1\n  field x=100 y=100 width=3000 height=200 value=\"PRCP:FullName\"\n";
    }
    report::designerSettings(s).REPORTEDITACTION = 1;
    // Printing refuses a form with an unknown line, but the designer opens it without that line
    // and says which one it dropped. One object is left in the list, and saving writes a file that
    // the next print() can read.
    ui.expectMessage("Form File", "These lines of the form file are left out; save the form to mend it:|"
                                  "line 4: unknown line \"circle\"");
    ui.on("FormDesigner")
        .check([](Window& w) { EXPECT_EQ(w.control("?Objects").rows.size(), 1u); })
        .press("?Save")
        .press("?Close");
    PrintPRCheckQL(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    // Mended, it prints.
    const auto pages = print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].findText("Bob Diaz"));
}

TEST_F(CheckForm, DesignerIsOneInTheProcessAndStartsANewFormWithoutAFile)
{
    // The number stands in for another thread that holds the designer. The refused call must leave
    // that claim as it is, and the test has to release it itself before the second half can open a
    // window.
    ASSERT_TRUE(report::claimDesktop(424242));
    report::designerSettings(s).REPORTEDITACTION = 1;
    PrintPRCheckQL(s);   // no window: the designer is open elsewhere
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_EQ(report::desktopThread(), 424242);
    report::releaseDesktop();

    auto& d = report::designerSettings(s);
    // With neither a folder nor a file name set, the designer starts an empty form. Closing it
    // without saving answers 2, as a refusal does, and EMAILME must be put back to 0.
    d.REPORTSEARCHPATH.clear();
    d.REPORTFILENAME.clear();
    d.REPORTEDITACTION = 1;
    ui.on("FormDesigner").press("?Close");
    s.EMAILME = 1;
    PrintPRCheckQL(s);
    ui.done();
    ASSERT_FALSE(ui.windows.empty());
    EXPECT_EQ(ui.windows.back().caption, "Form Designer - New report");
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_EQ(s.EMAILME, 0);
    EXPECT_EQ(report::desktopThread(), 0);
}

TEST_F(CheckForm, VoucherPassGoesToTheVoucherPdfAndPreviewFollowsTheRun)
{
    m.CHECKPASS = "Vouchers";
    // The name of the pass picks both the records to print and the PDF's name. Accepting the
    // preview sends the page to the printer; declining it, as below, sends nothing.
    records["Vouchers"] = {printRecord(7, "1003", "D", "750.25", "Ann Lee")};
    m.PREVIEWCHECKS = 1;
    ui.answerPreview(true);
    const auto pages = print();
    ui.done();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 1);
    EXPECT_FALSE(fs::exists(file("Paychecks.pdf")));

    ui.answerPreview(false);
    EXPECT_TRUE(print().empty());
    ui.done();
}

// The designed form's previewer takes the zoom setting by its own rule: 2 is passed as it is, values
// above 2 open at that percentage, and the setting is never rewritten.
TEST_F(CheckForm, PreviewOpensAtTheZoomSettingByTheRuntimesRule)
{
    m.PREVIEWCHECKS = 1;
    struct Case {
        int setting;
        long flags;
        int zoom;
    } cases[] = {{0, 0, 100}, {1, PreviewOpening::kPageWidth, 100}, {2, PreviewOpening::kWholePage, 2}, {150, 0, 150}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting);
        s.PREVIEWZOOM = k.setting;
        // The preview is declined, so no job is printed and the test can look at how the previewer
        // was opened. The recorded previews are cleared for each case so that the count of one
        // belongs to this setting.
        ui.answerPreview(false);
        ui.previews.clear();
        EXPECT_TRUE(print().empty());
        ASSERT_EQ(ui.previews.size(), 1u);
        EXPECT_EQ(ui.previews.front().opening.flags, k.flags);
        EXPECT_EQ(ui.previews.front().opening.zoom, k.zoom);
        EXPECT_EQ(s.PREVIEWZOOM, k.setting);
    }
    ui.done();
}

// The form file as a company keeps it (relative to the company folder) or as an older row holds it (whole):
// found against the company folder wherever a file dialog left the session.
TEST_F(CheckForm, DispatchPrintsTheDesignedFormAndCutsItsPdfPerCheck)
{
    const fs::path elsewhere = c.folder() / "appdata";
    fs::create_directories(elsewhere);
    // The session's current folder differs from the company folder, so "Paycheck.frm" is found
    // just when the name is resolved against the company folder. The full path must lead to the
    // same file.
    s.currentFolder = elsewhere;
    for (const std::string& stored : {std::string("Paycheck.frm"), formPath}) {
        SCOPED_TRACE(stored);
        printer->jobs.clear();
        m.CHECKFORMFILE = stored;
        PRINTCHECKSERVER(s);
        ui.done();
        // The two checks go to the printer as one job of two pages, while the PDFs are cut apart
        // by check number. Bob's file must have one page and none of Ann's text.
        ASSERT_EQ(printer->jobs.size(), 1u);
        EXPECT_EQ(printer->jobs[0].pages.size(), 2u);
        const std::string bob = file("Paycheck #1002.pdf");
        ASSERT_EQ(pdfPages(bob), 1);
        EXPECT_NE(pdfText(bob).find("Bob Diaz"), std::string::npos);
        EXPECT_EQ(pdfText(bob).find("Ann Lee"), std::string::npos);
    }
}

// The check form file that the payroll setup (or a bank account) names is a path like any a clerk types:
// one outside the company's folder, or one of the company's private files, is neither opened in the
// designer from the menu nor printed from by the check run, and nothing is written to it.
TEST_F(CheckForm, AFormFileOutsideTheCompanyOrPrivateIsRefusedAndNothingIsWritten)
{
    // The file lies in the parent of the company folder, which other test processes may share, so
    // the process id keeps their names apart.
    const std::string outsideName = "outside-" + std::to_string(::getpid()) + ".frm";
    const fs::path outside = c.folder().parent_path() / outsideName;
    // The outside file is a copy of a form that prints, so its refusal can come just from where it
    // lies and not from what it holds.
    fs::copy_file(formPath, outside, fs::copy_options::overwrite_existing);
    const fs::path key = c.folder() / "keys" / "company.key";
    ASSERT_TRUE(fs::is_regular_file(key));
    auto contents = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case {
        fs::path file;
        std::string refusal;
    } cases[] = {
        {outside, "The file ../" + outsideName + " is outside the company folder and the folders its setup names."},
        {key, "The file keys/company.key is one of the company's private files; no window reads or writes it."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file.string());
        const std::string before = contents(k.file);
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        // The designer takes the path from the SYSTEMS row and the check run takes it from
        // CHECKFORMFILE. Both are set to the same file in turn, because a check made on one way in
        // would not cover the other.
        sys.PRCheckFilename = k.file.string();
        ASSERT_EQ(put(sys), err::None);
        // No designer window opens on it (the script expects none), so none can save over it.
        ui.expectMessage("Form File", k.refusal);
        DesignCheckForm(s);
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        // Nor does the check run print from it.
        m.CHECKFORMFILE = k.file.string();
        ui.expectMessage("Check Format", k.refusal);
        PRINTCHECKSERVER(s);
        ui.done();
        EXPECT_TRUE(printer->jobs.empty());
        EXPECT_EQ(contents(k.file), before);
    }
    fs::remove(outside);
}

TEST_F(CheckForm, ShippedFormsAreInstalledOnceAndReadTheNamesOfTheirReports)
{
    // Installing again keeps the company's own changes.
    auto f = shipped();
    f.name = "Our check";
    save(f);
    // A second installation must answer the same path and leave an existing file alone; the
    // changed name read back below shows that it was not overwritten.
    EXPECT_EQ(installShippedForms(c.folder().string()), formPath);
    EXPECT_EQ(shipped().name, "Our check");

    auto earnings = report::readFormFile(c.folder() / "Federal Earnings.frm");
    ASSERT_TRUE(earnings.form) << earnings.error;
    EXPECT_EQ(earnings.form->reportType, "PrintFedEarningsQL");
    const std::string names = clip(checkFormDescription());
    for (const auto* form : {&*earnings.form, &f})
        for (const auto& band : form->bands)
            for (const auto& o : band.objects) {
                // Texts and other objects hold literal words or expressions, so just the fields
                // have a value that must be a known name.
                if (o.kind != report::FormObjectKind::Field)
                    continue;
                // The check form's names must be in its own description, with a bar on both sides
                // so that part of a longer name does not match. The earnings form belongs to
                // another report, so its fields are looked up in the dictionary instead.
                if (form == &f)
                    EXPECT_NE(names.find("|" + o.value + "|"), std::string::npos) << o.value;
                else
                    EXPECT_TRUE(o.value == "CompanyName" || findField(s, o.value)) << o.value;
            }
}

TEST_F(CheckForm, TwoClerksPrintingAtOnceOnDifferentLayoutsKeepTheirOwnPages)
{
    // A second clerk of the same company prints Cal's check on the laser layout meanwhile.
    Session other;
    other.setClock(std::make_shared<FixedClock>(Date::fromYmd(2025, 1, 15)));
    other.setShell(std::make_shared<RecordingShell>());
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.USERID = "CLK";
    auto otherPrinter = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(other, otherPrinter);
    auto& om = checkModule(other);
    om.CHECKFORMAT = "Magnetic";
    om.CHECKPASS = "All";
    // Both runs write a file called Paychecks.pdf, so each clerk needs a data folder of his own or
    // one run would replace the other's file.
    om.APPDATAFOLDER = (c.folder() / "clerk2").string();
    // Cal's posted week, waiting for his paper check: the real builder makes the other clerk's record.
    c.add(PRTRANS{.TransID = 901, .EmployeeID = 9, .Paid = 0, .PeriodEndDate = Date::fromYmd(2025, 1, 10),
                  .GrossPay = Decimal(400), .NetPay = *Decimal::parse("333.00"), .FedWages = Decimal(400)});
    om.POSTINGYEAR = Decimal(2025);
    om.PAYPERIODEND = Date::fromYmd(2025, 1, 10);
    om.FIRSTCHECK = Decimal(2001);
    om.pay = {PaycheckRow{.EMPID = 9, .FULLNAME = "Fox, Cal", .DD = 0, .SORTNAME = "FOX CAL"}};
    other.DECIMALVARIABLE = Decimal(0);
    // The export table is shared by the whole process, so it is filled here, before the second
    // thread starts.
    registerPaycheckExports(ExportTable::instance());

    for (int round = 0; round < 3; ++round) {
        printer->jobs.clear();
        otherPrinter->jobs.clear();
        // Each session and its printer are used by one thread while both runs are going. The join
        // has to come before the jobs are read, and before any assertion that could leave the
        // test, since destroying a thread that is still joinable ends the program.
        std::thread second([&] { PrintPRLaser(other); });
        PrintPRCheckQL(s);
        second.join();
        ASSERT_EQ(printer->jobs.size(), 1u);
        ASSERT_EQ(otherPrinter->jobs.size(), 1u);
        const auto& mine = printer->jobs[0].pages;
        const auto& their = otherPrinter->jobs[0].pages;
        ASSERT_EQ(mine.size(), 2u);
        ASSERT_EQ(their.size(), 1u);
        EXPECT_TRUE(mine[0].findText("Bob Diaz") && mine[1].findText("Ann Lee"));
        EXPECT_TRUE(their[0].findText("Cal Fox"));
        for (const auto& p : mine)
            EXPECT_FALSE(p.findText("Cal Fox"));
        EXPECT_FALSE(their[0].findText("Bob Diaz") || their[0].findText("Ann Lee"));
    }
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 2);
    EXPECT_EQ(pdfPages((fs::path(om.APPDATAFOLDER) / "Norvane" / "Paychecks.pdf").string()), 1);
    removeCheckPdfs(other);
    other.closeCompany();
}

TEST_F(CheckForm, DesignerFromTheMenuOpensTheCompanysCheckFormOrInstallsOne)
{
    // The company has no designed check form yet: the shipped one is copied to its folder and named.
    const fs::path company = c.folder() / "company-forms";
    fs::create_directories(company);
    // Points the company path at an empty folder, so that the forms are copied there although the
    // test company's own folder already holds them.
    s.DATAPATH = company.string();
    ui.on("FormDesigner").check([](Window& w) { EXPECT_EQ(w.caption, "Form Designer - Paycheck"); }).press("?Close");
    DesignCheckForm(s);
    ui.done();
    EXPECT_TRUE(fs::exists(company / "Paycheck.frm"));
    EXPECT_TRUE(fs::exists(company / "Federal Earnings.frm"));
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    EXPECT_EQ(clip(sys.PRCheckFilename.view()), "Paycheck.frm");   // kept relative to the company

    // Named already: that file opens, and nothing is copied.
    s.DATAPATH = c.folder().string();
    auto f = shipped();
    f.name = "Our own";
    save(f);
    // The alias still stands on the SYSTEMS row read above, so the put below rewrites that row.
    // The caption "Our own" then proves that the named file was opened and not replaced by the
    // shipped form.
    sys.PRCheckFilename = formPath;
    ASSERT_EQ(put(sys), err::None);
    ui.on("FormDesigner").check([](Window& w) { EXPECT_EQ(w.caption, "Form Designer - Our own"); }).press("?Close");
    DesignCheckForm(s);
    ui.done();

    // Open for another clerk: told, and no window.
    ASSERT_TRUE(report::claimDesktop(77));
    ui.expectMessage("Check Form", "The form designer is open for another clerk. Try again once it is closed.");
    DesignCheckForm(s);
    ui.done();
    // The claim belongs to the process and not to this fixture; left in place, it would keep the
    // designer from opening in later tests.
    report::releaseDesktop();
}

} // namespace
} // namespace tespr
