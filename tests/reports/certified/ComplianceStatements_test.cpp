// The statements of compliance a certified payroll run closes with: the fixed paragraphs word for word as
// the forms print them, paragraph (1) and the signatory line built from the job and the week, one page per
// job and week in job order with its payroll number, date, withholding and deduction lines summed here in
// SQL over the week's checks, the four layouts rendered and their text read back from the PDF, and a job
// deleted since the run or a deduction without its record.
#include "tests/reports/certified/CertifiedRun.h"

#include <regex>
#include <sstream>

#include "reports/certified/ComplianceStatements.h"

namespace tespr::certifiedtests {
namespace {

using certified::StatementForm;

// A text with every run of blanks and line breaks made one blank.
std::string words(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t' || ch == '\f') {
            // A blank is held back here and written only when a later character follows, so
            // leading and trailing blanks vanish: " a \r\n b " becomes "a b". Page text wraps
            // wherever the layout breaks it, so both sides of a comparison go through this
            // function.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

TEST(StatementTexts, TheFixedParagraphsAreTheFormsWording)
{
    // The start, the break before (3) and the total length are pinned together. The first two
    // checks read only parts of the text; the length catches a dropped or added character in the
    // rest.
    const std::string p23 = certified::kParagraph2And3;
    EXPECT_TRUE(p23.starts_with("     (2) That any payrolls otherwise under this contract required to be submitted for the "
                                "above period are correct and complete;"));
    EXPECT_NE(p23.find("\r\n\r\n     (3) That any apprentices employed in the above period are duly registered in a bona "
                       "fide apprenticeship program"),
              std::string::npos);
    EXPECT_EQ(p23.size(), 819u);
    const std::string a = certified::kParagraph4A, b = certified::kParagraph4B;
    EXPECT_TRUE(a.starts_with("in addition to the basic hourly wage rates paid to each laborer or mechanic listed in the "
                              "above referenced payroll,"));
    EXPECT_TRUE(b.starts_with("Each laborer or mechanic listed in the above referenced payroll has been paid, as indicated "
                              "on the payroll,"));
    // The loop copies both paragraphs into a temporary list; they must share this closing
    // sentence, although their openings differ.
    for (const std::string& s : {a, b})
        EXPECT_TRUE(s.ends_with("except as noted in section 4(c) below.")) << s;
    EXPECT_EQ(a.size(), 293u);
    EXPECT_EQ(b.size(), 294u);
    EXPECT_EQ(std::string(certified::kFinePrint879).size(), 869u);

    const std::pair<int, const char*> days[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},  {11, "11th"},
                                                {12, "12th"}, {13, "13th"}, {17, "17th"}, {21, "21st"}, {22, "22nd"},
                                                {23, "23rd"}, {27, "27th"}, {31, "31st"}};
    // The days 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22, 23 and 31
    // follow their last digit. A rule that looks at the last digit alone would fail on 11 to 13.
    for (const auto& [d, text] : days)
        EXPECT_EQ(certified::ordinalDay(d), text);
}

TEST(StatementTexts, ParagraphOneAndTheSignatoryCarryTheCompanyJobAndWeek)
{
    SYSTEMS sys{};
    sys.COMPANYNAME = "Tessaro Demo Builders";
    sys.ADDRESS1 = "400 Mill Road";
    sys.CITY = "Fresno";
    sys.STATE = "CA";
    sys.ZIP = "93721";
    JCHEADER job{};
    job.JOBNAME = "Civic Center Annex";
    job.CONTRACTNO = "C-2025-88";
    // The first and last day of one seven-day week, the 11th to the 17th. Both ordinals come out
    // as "th", and the month is January at both ends.
    const Date first = Date::fromYmd(2021, 1, 11), last = Date::fromYmd(2021, 1, 17);

    // The WH-347 wording spells the month out ("January, 2021") and takes the company's name as an
    // argument of its own. The other two builders take the name from the SYSTEMS record and write
    // "Jan 2021".
    const std::string wh347 =
        "     (1) That I pay or supervise the payment of the persons employed by Tessaro Demo Builders on the Civic Center "
        "Annex; that during the payroll period commencing on the 11th day of January, 2021, and ending the 17th day of "
        "January, 2021, all persons employed on said project have been paid the full weekly wages earned, that no "
        "rebates have been or will be made either directly or indirectly to or on behalf of said Tessaro Demo Builders "
        "from the full weekly wages earned by any person and that no deductions have been made either directly or "
        "indirectly from the full wages earned by any person, other than permissible deductions as defined in "
        "Regulations, Part 3 (29 C.F.R. Subtitle A), issued by the Secretary of Labor under the Copeland Act, as amended "
        "(48 Stat. 948, 63 Stat. 108, 72 Stat. 967; 76 Stat. 357; 40 U.S.C. \u00a7 3145), and described below:";
    EXPECT_EQ(certified::paragraph1WH347("Tessaro Demo Builders", sys, job, first, last), wh347);
    // The state in the company record alone switches the Oregon reference on. It belongs to the
    // WH-347 paragraph; the DD 879 and traditional paragraphs must stay without it for the same
    // company.
    sys.STATE = "OR";
    const std::string oregon = "other than permissible deductions as specified in ORS 652.610, and as defined in Regulations";
    EXPECT_NE(certified::paragraph1WH347("Tessaro Demo Builders", sys, job, first, last).find(oregon), std::string::npos);
    EXPECT_EQ(certified::paragraph1DD879(sys, job, first, last).find("ORS"), std::string::npos);
    EXPECT_EQ(certified::paragraph1Traditional(sys, job, first, last).find("ORS"), std::string::npos);
    // The state goes back to CA before the next comparisons, because the traditional paragraph
    // prints the company's address and expects "Fresno, CA 93721".
    sys.STATE = "CA";

    // This paragraph and the traditional one look alike but differ in detail: here a comma follows
    // the second "2021", no company address is printed, and the statute is cited as 40 U.S.C. 276c
    // instead of 3145. Each is therefore compared whole.
    EXPECT_EQ(certified::paragraph1DD879(sys, job, first, last),
              "      (1)  That I pay or supervise the payment of the persons employed by Tessaro Demo Builders on the project "
              "or location: Civic Center Annex; project or contract #C-2025-88; that during the payroll period commencing "
              "on the 11th day of Jan 2021, and ending the 17th day of Jan 2021, all persons employed on said project have "
              "been paid the full weekly wages earned, that no rebates have been or will be made either directly or "
              "indirectly to or on behalf of said Tessaro Demo Builders from the full weekly wages earned by any person and "
              "that no deductions have been made either directly or indirectly from the full wages earned by any persons "
              "other than permissible deductions as defined in Regulations, Part 3 (29 CFR Subtitle A), issued by "
              "Secretary of Labor under the Copeland Act, as amended (48 Stat. 948, 63 Stat. 108, 72 Stat. 967, 76 Stat. "
              "357, 40 U.S.C. 276c), and described below:");
    // The address is joined from the separate fields of the company record: street, city, then
    // state and ZIP with a single blank between them.
    EXPECT_EQ(certified::paragraph1Traditional(sys, job, first, last),
              "      (1)  That I pay or supervise the payment of the persons employed by Tessaro Demo Builders, 400 Mill "
              "Road, Fresno, CA 93721 on the project or location: Civic Center Annex; project or contract #C-2025-88; that "
              "during the payroll period commencing on the 11th day of Jan 2021, and ending the 17th day of Jan 2021 all "
              "persons employed on said project have been paid the full weekly wages earned, that no rebates have been or "
              "will be made either directly or indirectly to or on behalf of said Tessaro Demo Builders from the full "
              "weekly wages earned by any persons and that no deductions have been made either directly or indirectly "
              "from the full wages earned by any persons, other than permissible deductions as defined in Regulations, "
              "Part 3 (29 CFR Subtitle A), issued by Secretary of Labor under the Copeland Act, as amended (48 Stat. 948; "
              "63 Stat. 108; 72 Stat. 967; 76 Stat. 357; 40 U.S.C. 3145), and described below:");

    // The signatory line for each form, with and without its parts. The WH-347 line keeps its
    // frame around an empty name, hence the two blanks after "I,". The DD 879 drops the brackets
    // when the title is empty, and the traditional line drops the comma.
    struct Case {
        StatementForm form;
        const char *name, *title, *line;
    } cases[] = {
        {StatementForm::WH347, "Ana Ruiz", "Payroll Manager", "I, Ana Ruiz (Payroll Manager), do hereby state:"},
        {StatementForm::WH347, "", "Payroll Manager", "I,  (Payroll Manager), do hereby state:"},
        {StatementForm::DD879, "Ana Ruiz", "Payroll Manager", "I, Ana Ruiz (Payroll Manager), do hereby state"},
        {StatementForm::DD879, "Ana Ruiz", "", "I, Ana Ruiz, do hereby state"},
        {StatementForm::Traditional, "Ana Ruiz", "Payroll Manager", "Ana Ruiz, Payroll Manager"},
        {StatementForm::Traditional, "Ana Ruiz", "", "Ana Ruiz"},
    };
    // One job record is reused for all cases, so both fields are set each time; otherwise the
    // title of the case before would carry over into one without a title.
    for (const Case& k : cases) {
        job.SUBMITTERNAME = k.name;
        job.SUBMITTERTITLE = k.title;
        EXPECT_EQ(certified::submitterLine(k.form, job), k.line);
    }
}

// Adds to the certified run the means to read a statement back in two ways: as words from the
// rendered PDF, and as placed text items from the recorded page, where the position tells which
// amount belongs to which label.
struct Statements : CertifiedRun {
    // The PDF of a printed job, as pdftotext reads it, page by page.
    std::vector<std::string> pdfPages(const report::RecordingPrinter::Printed& job, const std::string& name)
    {
        // The name becomes the file name in the company's folder, so two PDFs written in one test
        // need different names if both are to remain.
        const auto pdf = c.folder() / (name + ".pdf");
        EXPECT_TRUE(report::writePdf(job.pages, pdf.string()));
        EXPECT_EQ(runTool({"qpdf", "--check", pdf.string()}).exit, 0);
        std::vector<std::string> pages;
        std::istringstream in(pdfText(pdf.string()));
        std::string page;
        // A form feed ends a page in pdftotext's output, so the text gathered up to it is one
        // page. An empty page still counts and keeps the indexes in step with the recorded pages.
        for (char ch; in.get(ch);) {
            if (ch == '\f') {
                pages.push_back(page);
                page.clear();
            } else {
                page += ch;
            }
        }
        // Text left after the last form feed counts as a page only if it holds words. A trailing
        // line break must not add a page and upset the page counts.
        if (!words(page).empty())
            pages.push_back(page);
        return pages;
    }
    // The withholding and deduction lines of a page: label -> amount, read at the block's place.
    static std::map<std::string, std::string> deductionLines(const report::PageMetafile& page, int labelX)
    {
        // Both maps are keyed by the vertical position, which is what joins a label to the amount
        // printed on the same row.
        std::map<int, std::string> labels, amounts;
        for (const report::TextItem* t : page.texts()) {
            if (t->x == labelX && t->align == report::Align::Left)
                labels[t->y] = trim(t->text);
            // Amounts are right-aligned 3000 units to the right of their labels. The alignment is
            // tested too, so that other text starting at the same x is not taken for an amount.
            if (t->x == labelX + 3000 && t->align == report::Align::Right)
                amounts[t->y] = trim(t->text);
        }
        std::map<std::string, std::string> out;
        // A label without an amount on its row maps to an empty string. Equal labels fall together
        // under one key, so all the blank rows of 28 underscores appear as one entry, and the
        // lowest of them decides its value.
        for (const auto& [y, label] : labels)
            out[label] = amounts.contains(y) ? amounts[y] : std::string();
        return out;
    }
    // The week's checks on the job, each once.
    std::string checksOf(const std::string& job, Date end)
    {
        // A check may have several posted lines on the job. Selecting by TransID through IN takes
        // the check once, where a join would add its withholdings once per line. The text starts
        // at FROM, so that callers put their own SELECT in front.
        return "FROM PRTRANS WHERE TransID IN (SELECT d.TransID " + postedLines(job, end) + ")";
    }
};

TEST_F(Statements, ARangeOfWeeksPrintsAPageForEachJobWeekInJobOrder)
{
    // Four week endings lie in this range: January 18 and 25, February 1 and 8. The edit runs
    // after the fixture's defaults, so PRINTINACTIVE = 0 replaces the 1 set there and leaves out
    // weeks without work.
    const ULong id = definition("C", day(1, 18), day(2, 8), [](PRLIMITS& d) {
        d.PRINTSTATEMENTOFCOMPLIANCE = 1;
        d.GENERAL = 0;
        d.PRINTINACTIVE = 0;
    });
    run(id, 1);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 2u) << "the report, then its statement";
    const auto& pages = printer->jobs[1].pages;
    // The order is by job first and week second: the week ending February 1 appears under both
    // jobs, and the Nevada page for it comes after all the California pages.
    const std::vector<std::pair<const char*, Date>> weeks = {{californiaJob, day(1, 18)}, {californiaJob, day(1, 25)},
                                                             {californiaJob, day(2, 1)},  {nevadaJob, day(2, 1)},
                                                             {nevadaJob, day(2, 8)}};
    ASSERT_EQ(pages.size(), weeks.size()) << "weeks without work are left out";
    const auto text = pdfPages(printer->jobs[1], "statements");
    ASSERT_EQ(text.size(), weeks.size());
    for (std::size_t k = 0; k < weeks.size(); ++k) {
        const auto& [job, end] = weeks[k];
        SCOPED_TRACE(std::string(job) + " week ending " + format(end, "@d1"));
        const std::string page = words(text[k]);
        // The expected number is 5 plus the page's index, so the California pages carry 5, 6 and 7
        // and the Nevada pages 8 and 9.
        EXPECT_NE(page.find("PAYROLL NUMBER: " + std::to_string(5 + k)), std::string::npos) << page;
        EXPECT_NE(page.find("DATE: " + format(end, "@d01")), std::string::npos);
        EXPECT_NE(page.find("Job " + std::string(job)), std::string::npos);
        // The remarks are read from the job's record and reduced to single blanks like the page,
        // since the printed block may break them over several lines.
        const std::string remarks = rows("SELECT CERTIFIEDREMARKS FROM JCHEADER WHERE JOBID = '" + std::string(job) + "'")[0][0];
        EXPECT_NE(page.find(words(remarks)), std::string::npos);

        // The recorded page is read here instead of the PDF text, because the pairing of label and
        // amount rests on coordinates. A label missing from the page makes at() throw, which fails
        // the test.
        const auto lines = deductionLines(pages[k], 500 + 4300);
        const std::string checks = checksOf(job, end);
        EXPECT_EQ(lines.at("FEDERAL WH"), amount(sql("SELECT SUM(Federal) " + checks)));
        // One printed line covers two columns of the check: social security and Medicare withheld
        // are added before the comparison.
        EXPECT_EQ(lines.at("FICA WH"), amount(sql("SELECT SUM(SSWithheld + MCWithheld) " + checks)));
        EXPECT_EQ(lines.at("STATE WH"), amount(sql("SELECT SUM(State) " + checks)));
        // Deductions are grouped by their printed description over all of the week's checks on the
        // job, which matches one line per description on the page.
        const auto deductions = rows("SELECT p.DESCRIPTION, SUM(x.AMOUNT) FROM PRTDED x JOIN PRDED p ON p.DEDNUMBER = "
                                     "x.DedNumber WHERE x.TransID IN (SELECT TransID " + checks + ") GROUP BY p.DESCRIPTION");
        // Without this stop an empty result would let the loop below pass without comparing
        // anything.
        ASSERT_FALSE(deductions.empty());
        // The raw sum comes back as a whole number with two implied decimals, so "1234" stands for
        // 12.34. It is turned into a Decimal before it is formatted like the page's amounts.
        for (const auto& d : deductions)
            EXPECT_EQ(lines.at(d[0]), amount(Decimal::fromParts(std::stoll(d[1]), 2))) << d[0];
        EXPECT_EQ(lines.at(std::string(28, '_')), "") << "the lines left over are blank";
        // The contractor's own job is marked contractor, the job it subcontracts subcontractor.
        const bool sub = std::string(job) == nevadaJob;
        // The mark is found by its text and column, and its row then tells which box it is in.
        // Vertical positions grow downward: an X below the "CONTRACTOR" row marks the
        // subcontractor, an X on that row or above it does not.
        const report::TextItem* mark = nullptr;
        for (const report::TextItem* t : pages[k].texts())
            if (t->text == "X" && t->x == 500 + 5000 + 150)
                mark = t;
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->y > pages[k].findText("___  CONTRACTOR")->y, sub);
    }
    // The statement data belongs to the session that ran the report.
    Session other;
    EXPECT_TRUE(certified::statementData(other).SCQ.empty());
    // One row of statement data stands for one job and week, so the rows number the same as the
    // printed pages.
    EXPECT_EQ(certified::statementData(s).SCQ.size(), weeks.size());
}

TEST_F(Statements, TheFourLayoutsPrintTheirFormsWording)
{
    // What differs between the layouts: the form number that goes into GENERAL, phrases found on
    // its page, the count of deduction rows below the withholdings, the x of their labels, and the
    // closing prompts in the order they are called. Form 1 alone asks for the payment date, and
    // does so before the payroll number.
    struct Case {
        int form;
        std::vector<std::string> texts;
        int deductionLines;
        int labelX;
        std::vector<std::string> prompts;
    } cases[] = {
        {0, {"Statement of Compliance", "do hereby certify under penalty of perjury:", "(c) EXCEPTIONS",
             "SECTION 3729 OF TITLE 31"}, 17, 500 + 4300, {"UPDATEPAYROLLNUMBER@F"}},
        {1, {"STATEMENT OF COMPLIANCE", "OMB No 1215-0149", "Expires June 30, 2000", "DD FORM 879, APR 1998",
             "PREVIOUS EDITION MAY BE USED.", words(certified::kFinePrint879), "5. REMARKS", "8. SIGNATURE"},
         17, 500 + 4300, {"GETPAYMENTDATE@F", "UPDATEPAYROLLNUMBER@F"}},
        {2, {"(a) WHERE FRINGE BENEFITS ARE PAID TO APPROVED PLANS, FUNDS, OR PROGRAMS",
             "(b) WHERE FRINGE BENEFITS ARE PAID IN CASH", "(c) EXCEPTIONS", "NAME AND TITLE",
             "SECTION 1001 OF TITLE 18 AND SECTION 231 OF TITLE 31"}, 17, 500 + 4400, {"UPDATEPAYROLLNUMBER@F"}},
        {3, {"STATE OF FLORIDA DEPARTMENT OF TRANSPORTATION", "WAGE AND HOUR RECORD", "700-010-69", "02/11",
             "(a) WHERE FRINGE BENEFITS ARE PAID TO APPROVED PLANS, FUNDS OR PROGRAMS", "(Contractor or Subcontractor)",
             "(Building or work)"}, 15, 500 + 4400, {"UPDATEPAYROLLNUMBER@F"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        const ULong id = definition("C", day(2, 8), day(2, 8), [&](PRLIMITS& d) {
            d.PRINTSTATEMENTOFCOMPLIANCE = 1;
            d.GENERAL = Byte(k.form);
            d.PRINTINACTIVE = 0;
        });
        // The printer and the noted prompts live as long as the fixture. Without clearing them,
        // the second form would find four jobs instead of two and the prompts of both runs.
        printer->jobs.clear();
        prompts.clear();
        run(id, 1);
        ui.done();
        EXPECT_EQ(prompts, k.prompts);
        ASSERT_EQ(printer->jobs.size(), 2u);
        const auto& pages = printer->jobs[1].pages;
        ASSERT_EQ(pages.size(), 1u) << "the Nevada job alone worked that week";
        const std::string page = words(pdfPages(printer->jobs[1], "form" + std::to_string(k.form)).at(0));
        for (const std::string& t : k.texts)
            EXPECT_NE(page.find(words(t)), std::string::npos) << t;
        // The fourth layout words its fringe benefit section differently, so the shared paragraphs
        // 4(a) and 4(b) are looked for on the other three.
        if (k.form != 3) {
            for (const char* fixed : {certified::kParagraph4A, certified::kParagraph4B})
                EXPECT_NE(page.find(words(fixed)), std::string::npos) << fixed;
        }
        if (k.form == 2) {
            EXPECT_NE(page.find(words(certified::kParagraph2And3)), std::string::npos);
        }
        // Paragraph (1) and the signatory of the job and week.
        Alias<JCHEADER> job(s);
        // The key field must hold the job's number before the keyed read. The record is read again
        // in each round and serves as the source of the expected paragraph.
        job.JOBID = nevadaJob;
        ASSERT_EQ(get(job, JCH::KEYJOBID), err::None);
        Alias<SYSTEMS> sys(s);
        // The company record is read without a key: positioned at the start in stored order, the
        // next read delivers the first record.
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        // The paragraph is rebuilt from the records and the week, February 2 to 8, by the builder
        // that belongs to the form. Its exact wording is pinned in the text tests above; here it
        // counts that the page carries the right variant.
        if (k.form == 0) {
            EXPECT_NE(page.find(words(certified::paragraph1Traditional(sys, job, day(2, 2), day(2, 8)))), std::string::npos);
        }
        if (k.form == 1) {
            EXPECT_NE(page.find(words(certified::paragraph1DD879(sys, job, day(2, 2), day(2, 8)))), std::string::npos);
        }
        if (k.form == 2) {
            EXPECT_NE(page.find(words(certified::paragraph1WH347(clip(sys.COMPANYNAME.view()), sys, job, day(2, 2),
                                                                 day(2, 8)))),
                      std::string::npos);
        }
        // Every deduction line the layout has, filled or blank (28 underscores), below the three withholding lines.
        int top = -1, labels = 0;
        // The block starts at the federal withholding label, which the layouts spell in one of two
        // ways. If neither is found, top stays -1 and the assertion stops the test before rows are
        // counted from a wrong place.
        for (const report::TextItem* t : pages[0].texts())
            if (t->x == k.labelX && (t->text == "FEDERAL WH" || t->text == "Federal Withholding"))
                top = t->y;
        ASSERT_GE(top, 0);
        for (const report::TextItem* t : pages[0].texts())
            labels += t->x == k.labelX && t->align == report::Align::Left && t->y >= top && t->y < top + 20 * 125;
        // The window of 20 rows of 125 units holds the three withholding lines and 17 deductions
        // exactly; the Florida layout fills 18 of them. Taking off the three leaves the deduction
        // rows.
        EXPECT_EQ(labels - 3, k.deductionLines);
    }
}

// A job without a submitter's name would print "I, , do hereby state": the clerk is told which job lacks it
// before anything prints, and the run answers 2.
TEST_F(Statements, AJobWithoutASignerIsToldBeforeAnyStatementPrints)
{
    // No statement is asked for in this definition, so the run prints the report alone but still
    // gathers the statement data that the two print procedures work from afterwards.
    const ULong id = definition("C", day(2, 1), day(2, 8), [](PRLIMITS& d) { d.PRINTINACTIVE = 0; });
    run(id);
    ui.done();
    Alias<JCHEADER> job(s);
    job.JOBID = nevadaJob;
    ASSERT_EQ(get(job, JCH::KEYJOBID), err::None);
    // The name is blanked after the run, so the check has to see the job's record as it stands
    // when the statements are printed.
    job.SUBMITTERNAME = "";
    ASSERT_EQ(put(job), err::None);

    printer->jobs.clear();
    s.REPORTFILTER = std::to_string(id);
    // Both print procedures must refuse alike. The Nevada job has two weeks in the data, yet the
    // message names it once.
    for (auto print : {PrintComplianceLegacy, PrintCompliance347}) {
        ui.expectMessage("Statement of Compliance",
                         "The statement of compliance names the person who signs it, and these jobs have no submitter's "
                         "name:||" + std::string(nevadaJob) +
                             "||Enter the submitter's name in each job's certified payroll set-up, then print the statements.");
        // Reset in each round, so that a 2 left by the first procedure cannot pass for the answer
        // of the second.
        s.GLOBALRESPONSE = 0;
        print(s);
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        ui.done();
    }
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(Statements, AJobGoneSinceTheRunIsSkippedAndAnUnknownDeductionIsNumbered)
{
    const ULong id = definition("C", day(2, 1), day(2, 8), [](PRLIMITS& d) { d.PRINTINACTIVE = 0; });
    run(id);
    ui.done();
    auto& data = certified::statementData(s);
    // Three rows: the civic job's week ending February 1, then the Nevada job's weeks ending
    // February 1 and 8.
    ASSERT_EQ(data.SCQ.size(), 3u);
    const certified::StatementRow civic = data.SCQ[0];
    ASSERT_EQ(clip(civic.JOB.view()), californiaJob);
    // A deduction row is tied to its statement by SCQID. Number 99 stands for a deduction without
    // a record, so no description can be found and the line must read "Deduction 99" while keeping
    // its amount.
    data.DQ.push_back({99, civic.JOB, Decimal("12.34"), civic.SCQID});
    Alias<JCHEADER> gone(s);
    gone.JOBID = nevadaJob;
    ASSERT_EQ(get(gone, JCH::KEYJOBID), err::None);
    // The job goes after the run has gathered its rows, so the statement data still names it twice
    // while its record is gone.
    ASSERT_EQ(del(gone), err::None);

    printer->jobs.clear();
    s.REPORTFILTER = std::to_string(id);
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    // Unlike the missing signer, a deleted job does not stop the printing: the remaining page is
    // still previewed and printed. The job is listed once per week, so that the clerk sees which
    // statements are lacking.
    ui.expectMessage("Statement of Compliance", "These jobs are no longer on file, so their statements were not printed:||" +
                                                    std::string(nevadaJob) + "  (week ending 02/01/2025)|" + nevadaJob +
                                                    "  (week ending 02/08/2025)");
    ui.answerPreview(true);
    PrintComplianceLegacy(s);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    ASSERT_EQ(printer->jobs[0].pages.size(), 1u) << "the civic job's page alone";
    const auto lines = Statements::deductionLines(printer->jobs[0].pages[0], 500 + 4300);
    EXPECT_EQ(lines.at("Deduction 99"), "12.34");
    // The skipped job must leave no trace on the page that did print.
    EXPECT_EQ(printer->jobs[0].pages[0].findText(nevadaJob), nullptr);
}

} // namespace
} // namespace tespr::certifiedtests
