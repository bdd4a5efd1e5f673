// The designer runtime's form files, its bound names and its barcode.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/report/Designer.h"
#include "platform/runtime/Paths.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRSTATE.h"

// GCC 12 at -O3 takes the font of every FormObject built here, temporaries and named ones alike, for
// uninitialised where they are destroyed; each is built whole, so its warning is off for this file only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tespr::report {
namespace {

// Builds a form that uses each kind of value the file format must carry: quotes, backslashes, line
// breaks, tabs, colours, a picture and a fractional font size. A new attribute of a form should
// get a non-default value here, or the round-trip test cannot notice its loss.
DesignedForm sampleForm()
{
    DesignedForm f;
    f.reportType = "PrintPRCheckQL";
    // The quotes and the backslash must be escaped in the file, since values there are written
    // between quotes.
    f.name = "Check \"A\" \\ B";
    f.filter = "=PRCP:EmployeeID > 3";
    f.order = "-PRCP:CheckNumber";
    f.landscape = true;
    f.pageArea = {250, 300, 8000, 10400};
    FormBand header{.kind = FormBandKind::PageHeader, .height = 500};
    // A point size with more digits than a stream writes by default must come back as it went.
    header.objects.push_back({.kind = FormObjectKind::Text, .rect = {0, 0, 3000, 200},
                              .font = {"Arial", 10.1234567, true, false, false, Color{10, 20, 30}},
                              .align = Align::Center, .value = "Line one\nline two\ttab"});
    FormBand detail{.kind = FormBandKind::Detail, .height = 3500, .pageAfter = true};
    detail.objects.push_back({.kind = FormObjectKind::Field, .rect = {100, 200, 1500, 167},
                              .align = Align::Right, .value = "PRCP:NetPayWTD", .picture = "@n-15.2"});
    detail.objects.push_back({.kind = FormObjectKind::Box, .rect = {0, 0, 8000, 3500}, .penWidth = 10,
                              .fill = Color{230, 230, 230}});
    // A height of 0 makes this a horizontal line; the loaded form must keep the zero.
    detail.objects.push_back({.kind = FormObjectKind::Line, .rect = {0, 3400, 8000, 0}, .penWidth = 5});
    detail.objects.push_back({.kind = FormObjectKind::Image, .rect = {0, 0, 1000, 500}, .value = "=LOGO"});
    detail.objects.push_back({.kind = FormObjectKind::Barcode, .rect = {5000, 100, 2000, 300},
                              .value = "PRCP:CheckNumber"});
    f.bands = {header, detail};
    return f;
}

// Compares whole forms with ==, first through text in memory and then through a file, so a failure
// in the first half points at the text format and one in the second at the file handling.
TEST(DesignedFormFile, SavedFormLoadsBackUnchanged)
{
    const DesignedForm f = sampleForm();
    FormLoad back = parseForm(formText(f));
    ASSERT_TRUE(back.form) << back.error;
    EXPECT_EQ(*back.form, f);

    const auto path = std::filesystem::temp_directory_path() / "designer-roundtrip.frm";
    // An empty string is success; anything else is the error text, which the failed assertion
    // prints.
    ASSERT_EQ(writeFormFile(f, path), "");
    FormLoad fromDisk = readFormFile(path);
    ASSERT_TRUE(fromDisk.form) << fromDisk.error;
    EXPECT_EQ(*fromDisk.form, f);
    std::filesystem::remove(path);
}

// Each case pairs a damaged text with the exact message expected, including the line number, so a
// change of wording in the parser must be made here too.
TEST(DesignedFormFile, DamagedFilesNameWhatIsWrongAndWhere)
{
    const std::string head = "TESPR-FORM 1\nform type=\"X\" name=\"Y\"\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"%PDF-1.4\nstuff", "this is not a form file (it must begin with \"TESPR-FORM 1\")"},
        {"", "this is not a form file (it must begin with \"TESPR-FORM 1\")"},
        {"TESPR-FORM 1\nband kind=detail height=100\n", "the form line is missing"},
        {head + "text x=1 y=2\n", "line 3: a text object before the first band"},
        {head + "band kind=detail height=100\n  circle x=1\n", "line 4: unknown line \"circle\""},
        {head + "band kind=detail height=100\n  text x=1 value=\"open\n", "line 4: the value of value has no closing quote"},
        {head + "band kind=detail height=abc\n", "line 3: height must be a whole number from 0 to 100000, not \"abc\""},
        {head + "band kind=middle height=100\n", "line 3: a band is a header, detail or footer, not \"middle\""},
        {head + "band kind=detail height=100\n  field x=1 picture=\"@q99\"\n",
         "line 4: the picture \"@q99\" is not one the formatter knows"},
        {head + "band kind=detail height=100\n  box x=1 colour=#000000\n", "line 4: unknown attribute \"colour\" of box"},
        {head + "band kind=detail height=100\n  text x=1 size=0\n", "line 4: size must be from 1 to 500 points, not \"0\""},
        {head + "band kind=detail height=100\n  box fill=red\n", "line 4: a colour is written #RRGGBB, not \"red\""},
        {head + "filter value=\"" + std::string(1100, 'x') + "\"\n", "line 3: the filter is longer than 1024 characters"},
    };
    for (const Case& k : cases) {
        // The strict reader gives no form at all when anything is wrong, only the message.
        FormLoad l = parseForm(k.text);
        EXPECT_FALSE(l.form) << k.text;
        EXPECT_EQ(l.error, k.error) << k.text;
    }
    EXPECT_EQ(readFormFile("/nonexistent/form.frm").error, "the file does not exist");
}

TEST(DesignedFormFile, FileNameIsFolderAndNameWithOneBackslash)
{
    EXPECT_EQ(DesignerRuntime::composeFileName("C:\\Forms", "Check.frm"), "C:\\Forms\\Check.frm");
    EXPECT_EQ(DesignerRuntime::composeFileName("C:\\Forms\\", "Check.frm"), "C:\\Forms\\Check.frm");
    EXPECT_EQ(DesignerRuntime::composeFileName("", "Check.frm"), "Check.frm");
    EXPECT_EQ(DesignerRuntime::composeFileName("C:\\Forms", ""), "");
    // 140 letters, a backslash and the 9 characters of Check.frm make 150; the result is cut to
    // 144.
    EXPECT_EQ(DesignerRuntime::composeFileName(std::string(140, 'f'), "Check.frm").size(), 144u);
}

TEST(BoundNamesOfAForm, OnlyTheBoundNamesCanBeRead)
{
    TestCompany c;
    Session& s = c.session();
    auto& PRS = s.buffer<PRSTATE>();
    PRS.StateID = "NV";
    PRS.StateName = "Nevada";
    BoundNames names(s);
    // Binding fails for a name the dictionary does not have, so a misspelt field is noticed when
    // it is bound.
    ASSERT_TRUE(names.bindField("PRS:StateID"));
    EXPECT_FALSE(names.bindField("PRS:NoSuchField"));
    std::string note = "hello";
    // The getter refers to note itself, so note must still exist whenever the name is read.
    names.bind("Note", [&note] { return ExprValue(note); });

    // Names are matched without regard to case: PRS:StateID was bound and is found as prs:stateid.
    ASSERT_TRUE(names.lookup("prs:stateid"));
    EXPECT_EQ(names.show("PRS:StateID", ""), "NV");
    EXPECT_EQ(names.show("NOTE", ""), "hello");
    // A field of the dictionary that was not bound is not there for the form.
    EXPECT_FALSE(names.lookup("PRS:StateName"));
    // The expression parses, since parsing does not need the name to be bound. Its test is false
    // even though the buffer does hold Nevada, because the lookup goes through names alone.
    auto e = Expression::parse("PRS:StateName = 'Nevada'");
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->test(names));
    // Bound values are read live.
    PRS.StateID = "CA";
    // The buffer changed after the binding, and the new value shows without binding again.
    EXPECT_EQ(names.show("PRS:StateID", ""), "CA");
}

TEST(FormBarcode, Code39HasStartStopAndNineElementsACharacter)
{
    // The result lists element widths, 3 for wide and 1 for narrow, with bars and spaces taking
    // turns. A character takes 9 entries and the gap after it 1, so character c starts at entry c
    // * 10.
    const std::vector<int> one = code39("1");
    // Start, "1", stop: three characters of nine elements and the two gaps between them.
    ASSERT_EQ(one.size(), 3u * 9 + 2);
    // Each character has three wide elements.
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ(std::count(one.begin() + long(c * 10), one.begin() + long(c * 10 + 9), 3), 3);
    // "1" is wide bar, narrow space, narrow bar, wide space, narrow ..., wide bar at the end.
    EXPECT_EQ(std::vector<int>(one.begin() + 10, one.begin() + 19), (std::vector<int>{3, 1, 1, 3, 1, 1, 1, 1, 3}));
    // The asterisk is the start and stop sign of Code 39 and cannot be data; a character outside
    // the set likewise gives an empty result, not a partial barcode.
    EXPECT_TRUE(code39("a*b").empty());
    EXPECT_TRUE(code39("é").empty());
    // Code 39 has no small letters, so they are encoded as capitals.
    EXPECT_EQ(code39("ab"), code39("AB"));
}

// Lays out one detail band holding each way an object can get its value, then reads the page file
// back. Object positions count from the band, whose top left corner is at (500, 500) on the page,
// so every expected coordinate is the object's own plus 500.
TEST(FormLayoutOfObjects, ObjectsLandInTheirBandsAndAnExpressionPictureIsLeftAlone)
{
    TestCompany c;
    Session& s = c.session();
    // A small picture beside the form.
    PageMetafile tiny{100, 100, {BoxItem{{0, 0, 100, 100}, std::nullopt, 0, Black}}};
    ASSERT_TRUE(writePng(tiny, (c.folder() / "logo.png").string(), 72));

    DesignedForm f;
    f.pageArea = {500, 500, 7500, 10000};
    FormBand detail{.kind = FormBandKind::Detail, .height = 2000};
    detail.objects = {
        {.kind = FormObjectKind::Image, .rect = {0, 0, 500, 500}, .value = "logo.png"},
        {.kind = FormObjectKind::Image, .rect = {600, 0, 500, 500}, .value = "=CompanyLogo"},
        {.kind = FormObjectKind::Text, .rect = {1000, 100, 3000, 200}, .value = "=UPPER(Name) & '!'"},
        {.kind = FormObjectKind::Text, .rect = {1000, 400, 3000, 200}, .value = "=RUN('x')"},
        {.kind = FormObjectKind::Field, .rect = {1000, 700, 3000, 200}, .value = "Amount", .picture = "@n-10.2"},
        {.kind = FormObjectKind::Barcode, .rect = {0, 1000, 2000, 300}, .value = "Name"},
    };
    f.bands = {detail};
    BoundNames names(s);
    names.bind("Name", [] { return ExprValue("Ann"); });
    names.bind("Amount", [] { return ExprValue(*Decimal::parse("-1234.5")); });
    std::string stopped;
    // The page files are left to the caller, which removes them at the end of the test.
    const auto files = layOutOnce(s, f, names, c.folder(), stopped);
    EXPECT_EQ(stopped, "");
    ASSERT_EQ(files.size(), 1u);
    auto page = readMetafile(files[0]);
    ASSERT_TRUE(page);
    int images = 0, bars = 0;
    for (const PageItem& item : page->items) {
        if (auto* img = std::get_if<ImageItem>(&item)) {
            ++images;
            // Only logo.png, at x 0 in its band, may land: 0 + 500 = 500. The picture named by an
            // expression would have been at 1100.
            EXPECT_EQ(img->rect.x, 500);
        }
        // The barcode lies at y 1000 in the band, so 1000 + 500 = 1500 picks out its bars from the
        // other filled boxes.
        if (auto* box = std::get_if<BoxItem>(&item); box && box->fill && box->rect.y == 1500)
            ++bars;
    }
    EXPECT_EQ(images, 1);
    // Start, "A", "N", "N", stop: five characters of five bars.
    EXPECT_EQ(bars, 25);
    // The expression turned Ann into ANN and joined the exclamation mark. Its object at (1000,
    // 100) lands at (1500, 600).
    const TextItem* t = page->findText("ANN!");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x, 1500);
    EXPECT_EQ(t->y, 600);
    // The picture @n-10.2 adds the comma and pads the decimals, so -1234.5 prints as -1,234.50.
    EXPECT_TRUE(page->findText("-1,234.50"));
    // The expression calling RUN leaves no trace on the page, neither a result nor its own source
    // text.
    for (const TextItem* text : page->texts())
        EXPECT_EQ(text->text.find("RUN"), std::string::npos);
    for (const auto& file : files)
        std::filesystem::remove(file);
}

// A run over `count` records numbered from 1, the number bound as "No"; the pages it previewed are kept.
class CountingForm : public DesignerRuntime {
public:
    // Stands in for a report's record source. The limits are left at their defaults, so a test
    // changes them after construction and before processData.
    CountingForm(Session& s, DesignedForm f, int count) : DesignerRuntime(s), count_(count)
    {
        form = std::move(f);
        REPORTNAME = "Hostile";
        FILENAME = (std::filesystem::path(s.DATAPATH) / "hostile.frm").string();   // pictures beside it
        MAXPROCESSEDRECORDS = unsigned(count);
        // The getter reads no_ through this at each lookup, so the name follows the current
        // record. The object must therefore not be copied or moved once it is built.
        names().bind("No", [this] { return ExprValue(std::to_string(no_)); });
    }
    std::vector<PageMetafile> pages;
    bool previewed = false;

protected:
    // Starting over at 0 makes the first nextRecord deliver record 1.
    void openView() override { no_ = 0; }
    // With a count of 2 the calls give 0, 0 and then 33, with no_ at 1, 2 and still 2: the number
    // stops moving once the records run out.
    void nextRecord() override { FETCHERRORCODE = no_ < count_ ? (++no_, 0) : 33; }
    void closeView() override {}
    void previewReport() override
    {
        // Set before the files are read, so a test can tell a run that never reached its preview
        // from one whose pages could not be read.
        previewed = true;
        // Reads the queued page files into memory during the preview, so the tests can examine the
        // pages after the run.
        if (auto p = readMetafiles(PRINTPREVIEWQUEUE))
            pages = *p;
    }

private:
    int count_, no_ = 0;
};

// With pageAfter set, each record's detail band closes its page, so the number of pages equals the
// number of records printed.
DesignedForm onePageARecord(std::vector<FormObject> objects)
{
    DesignedForm f;
    f.pageArea = {500, 500, 7500, 10000};
    f.bands = {FormBand{.kind = FormBandKind::Detail, .height = 2000, .pageAfter = true, .objects = std::move(objects)}};
    return f;
}

// Finds barcode bars by their height: the barcodes in the tests that call this are all 300 high,
// and other objects must not put filled boxes of that height on the page.
std::vector<Rect> bars(const PageMetafile& p)
{
    std::vector<Rect> out;
    for (const PageItem& item : p.items)
        if (auto* box = std::get_if<BoxItem>(&item); box && box->fill && box->rect.height == 300)
            out.push_back(box->rect);
    return out;
}

// A clock that moves a minute each time it is read: a form that takes "long" without a wait.
struct HurryingClock : Clock {
    // The interface makes now const, hence the mutable time. The first reading is one minute past
    // the epoch, and every reading moves the clock, whoever asks.
    std::chrono::system_clock::time_point now() const override { return at += std::chrono::minutes(1); }
    mutable std::chrono::system_clock::time_point at{};
};

// Guards against a barcode being worked out once and reused for later records.
TEST(DesignedFormRun, ABarcodeShowsTheValueOfEachRecord)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    CountingForm run(s, onePageARecord({{.kind = FormObjectKind::Barcode, .rect = {0, 0, 2000, 300}, .value = "No"}}), 2);
    run.processData();
    ASSERT_EQ(run.pages.size(), 2u);
    // One digit with start and stop is three characters of five bars, 15 in all. Both pages have
    // that many, so only the comparison of the rectangles below shows that 1 and 2 were encoded
    // differently.
    EXPECT_EQ(bars(run.pages[0]).size(), 15u);
    EXPECT_EQ(bars(run.pages[1]).size(), 15u);
    EXPECT_NE(bars(run.pages[0]), bars(run.pages[1]));
    EXPECT_EQ(run.RESPONSE, 1);
}

// Each block lowers one limit far below its default and runs a form that goes over it. Limits on a
// single object drop or cut that object and still give a page, while limits on the whole run stop
// it with a message, no preview and a RESPONSE of 2.
TEST(DesignedFormRun, AHostileFormStopsAtItsLimits)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    const std::string logo = (c.folder() / "logo.png").string();
    // An inch square at 72 dots an inch: 5184 pixels.
    PageMetafile square{1000, 1000, {BoxItem{{0, 0, 1000, 1000}, std::nullopt, 0, Black}}};
    ASSERT_TRUE(writePng(square, logo, 72));
    // A valid picture one level above the company folder, so its refusal can only come from where
    // it lies.
    const std::filesystem::path outside = std::filesystem::path(c.folder()).parent_path() / "designer-outside.png";
    ASSERT_TRUE(writePng(square, outside.string(), 72));
    const FormObject image{.kind = FormObjectKind::Image, .rect = {0, 0, 500, 500}, .value = "logo.png"};
    auto images = [](const PageMetafile& p) {
        return std::count_if(p.items.begin(), p.items.end(), [](const PageItem& i) { return std::holds_alternative<ImageItem>(i); });
    };

    {   // A barcode longer than a barcode may be prints no bars; one within the limit does.
        // Both barcodes are 300 high and so both would be counted by bars; finding only 30 bars,
        // six characters of five, shows that the longer one printed none.
        CountingForm run(s, onePageARecord({{.kind = FormObjectKind::Barcode, .rect = {0, 0, 2000, 300}, .value = "ABCDE"},
                                            {.kind = FormObjectKind::Barcode, .rect = {0, 500, 2000, 300}, .value = "ABCD"}}), 1);
        run.limits.barcodeCharacters = 4;
        run.processData();
        ASSERT_EQ(run.pages.size(), 1u);
        EXPECT_EQ(bars(run.pages[0]).size(), 30u);   // start, four characters, stop
    }
    {   // A text is cut to the characters an object may wrap.
        CountingForm run(s, onePageARecord({{.kind = FormObjectKind::Text, .rect = {0, 0, 7000, 2000},
                                             .value = std::string(50000, 'x')}}), 1);
        run.limits.textCharacters = 300;
        run.processData();
        ASSERT_EQ(run.pages.size(), 1u);
        std::size_t shown = 0;
        // The text wraps over several items, so their lengths are added up. It has no blanks that
        // wrapping could drop, which lets the sum be exactly 300.
        for (const TextItem* t : run.pages[0].texts())
            shown += t->text.size();
        EXPECT_EQ(shown, 300u);
    }
    {   // A picture larger than the limit, or outside the company's folder, or no picture, is not printed.
        // The name ends in .png and the file lies inside the folder, so only its content can give
        // it away.
        std::ofstream(c.folder() / "secret.png") << "not a picture";
        CountingForm run(s, onePageARecord({image, {.kind = FormObjectKind::Image, .rect = {0, 0, 500, 500}, .value = outside.string()},
                                            {.kind = FormObjectKind::Image, .rect = {0, 0, 500, 500}, .value = "../designer-outside.png"},
                                            {.kind = FormObjectKind::Image, .rect = {0, 0, 500, 500}, .value = "company.db"},
                                            {.kind = FormObjectKind::Image, .rect = {0, 0, 500, 500}, .value = "secret.png"}}), 1);
        // The logo has 5184 pixels, well over 99.
        run.limits.imagePixels = 99;
        // The refusals come in one message, in the order of the objects. The second and third
        // objects name the same outside file, once by full path and once by a relative one, and
        // both are reported in the same form.
        ui.expectMessage("Form File", "These pictures of the form are not printed:|logo.png: the picture has more than 99 pixels|"
                                          "The file ../designer-outside.png is outside the company folder and the folders its setup names.|"
                                          "The file ../designer-outside.png is outside the company folder and the folders its setup names.|"
                                          "The file company.db is one of the company's private files; no window reads or writes it.|"
                                          "secret.png: the file is no PNG picture");
        run.processData();
        ui.done();
        ASSERT_EQ(run.pages.size(), 1u);
        EXPECT_EQ(images(run.pages[0]), 0);
        // The same logo under the default limits does print, which shows that the pixel limit
        // alone kept it out above.
        CountingForm allowed(s, onePageARecord({image}), 1);
        allowed.processData();
        ASSERT_EQ(allowed.pages.size(), 1u);
        EXPECT_EQ(images(allowed.pages[0]), 1);
    }
    {   // More pages than a run may make: stopped and told, nothing previewed.
        CountingForm run(s, onePageARecord({{.kind = FormObjectKind::Text, .rect = {0, 0, 1000, 200}, .value = "x"}}), 50);
        run.limits.pages = 3;
        ui.expectMessage("Hostile", "The form makes more than 3 pages; printing stopped.");
        run.processData();
        ui.done();
        EXPECT_FALSE(run.previewed);
        EXPECT_EQ(run.RESPONSE, 2);
        // One record makes one page, so the fourth record is the first to go over the limit of 3;
        // the other 46 are not processed.
        EXPECT_EQ(run.RECORDCOUNTER, 4u);
    }
    {   // Longer than a run may take on the session's clock: stopped and told.
        // The session keeps this clock from here on, so this block comes last; an earlier place
        // would make the other runs hit their time limit.
        s.setClock(std::make_shared<HurryingClock>());
        CountingForm run(s, onePageARecord({{.kind = FormObjectKind::Text, .rect = {0, 0, 1000, 200}, .value = "x"}}), 50);
        run.limits.runTime = std::chrono::minutes(5);
        ui.expectMessage("Hostile", "The form took longer than 5 minutes to print; printing stopped.");
        run.processData();
        ui.done();
        EXPECT_FALSE(run.previewed);
        EXPECT_EQ(run.RESPONSE, 2);
        // The exact record depends on how often the run reads the clock, so the test asks only
        // that it stopped before the 50 were done.
        EXPECT_LT(run.RECORDCOUNTER, 50u);
    }
    std::filesystem::remove(outside);
}

// Cancelling when progress reaches 50 of 100 with 10 records stops the run at record 5, and the
// run then ends like one over its limits: no preview and a RESPONSE of 2.
TEST(DesignedFormRun, ProgressShowsAndCancelStopsTheRun)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    ui.cancelProgressAt(50);
    CountingForm run(s, onePageARecord({{.kind = FormObjectKind::Text, .rect = {0, 0, 1000, 200}, .value = "=No"}}), 10);
    run.processData();
    EXPECT_FALSE(run.previewed);
    EXPECT_EQ(run.RESPONSE, 2);
    EXPECT_EQ(run.RECORDCOUNTER, 5u);
    ASSERT_FALSE(ui.progressShown.empty());
    // The last report to the window carries -1, not a percentage, and it must come on a cancelled
    // run too.
    EXPECT_EQ(ui.progressShown.back(), (std::pair<std::string, int>{"Hostile", -1}));
}

// The salvage reader drops what it cannot take and goes on, where the strict one gives up the
// whole form.
TEST(DesignedFormFile, ADamagedFileCanBeReadForMending)
{
    TestCompany c;
    const auto path = c.folder() / "damaged.frm";
    std::ofstream(path) << "TESPR-FORM 1\nform type=\"PrintPRCheckQL\" name=\"Mine\"\nfilter value=\"" << std::string(1100, 'x')
                        << "\"\nband kind=detail height=100\n  circle x=1\n  text x=5 value=\"kept\"\n";
    ASSERT_FALSE(readFormFile(path).form);
    const FormLoad l = salvageFormFile(path);
    ASSERT_TRUE(l.form);
    // Each fault is reported on a line of its own, in file order, alongside the form.
    EXPECT_EQ(l.error, "line 3: the filter is longer than 1024 characters\nline 5: unknown line \"circle\"");
    EXPECT_EQ(l.form->name, "Mine");
    // The overlong filter is left out whole, not cut to 1024 characters.
    EXPECT_EQ(l.form->filter, "");
    ASSERT_EQ(l.form->bands.size(), 1u);
    ASSERT_EQ(l.form->bands[0].objects.size(), 1u);
    EXPECT_EQ(l.form->bands[0].objects[0].value, "kept");
}

// The designer's preview is held to a run's page limit: a form whose bands each fill a page lays out no
// further than the limit, and leaves no page file behind.
TEST(FormPreview, StopsAtThePageLimitAndKeepsNoPage)
{
    TestCompany c;
    Session& s = c.session();
    DesignedForm f;
    f.pageArea = {500, 500, 7500, 10000};
    // Two bands of 6000 need 12000, more than the page area's 10000, so each of the five bands
    // takes a page of its own.
    FormBand detail{.kind = FormBandKind::Detail, .height = 6000};
    detail.objects = {{.kind = FormObjectKind::Text, .rect = {0, 0, 3000, 200}, .value = "'A page'"}};
    f.bands.assign(5, detail);
    BoundNames names(s);
    std::string stopped;
    const auto whole = layOutOnce(s, f, names, c.folder(), stopped);
    EXPECT_EQ(stopped, "");
    EXPECT_EQ(whole.size(), 5u);
    // These pages are removed here because the search at the end accepts no .wmf file in the
    // folder.
    for (const auto& file : whole)
        std::filesystem::remove(file);

    // Only the page limit is lowered; the other limits keep their defaults.
    const auto cut = layOutOnce(s, f, names, c.folder(), stopped, FormLimits{.pages = 3});
    EXPECT_EQ(stopped, "The form makes more than 3 pages; printing stopped.");
    EXPECT_TRUE(cut.empty());
    // The folder belongs to the whole process, so page files left behind by an earlier test would
    // fail this check as well.
    for (auto& e : std::filesystem::directory_iterator(processTempFolder()))
        EXPECT_NE(e.path().extension(), ".wmf") << e.path();
}
} // namespace
} // namespace tespr::report

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
