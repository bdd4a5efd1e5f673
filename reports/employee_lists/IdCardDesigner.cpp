// The window "Employee ID Card Design": the logo mode, the data the card includes, the fonts of the company
// name and of the employee data, and the logo file, on the PRLIMITS buffer of the settings form, with a
// sample card that follows each choice. Only the logo is written, on OK, into the attachment store.
#include <string>

#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/IdCardDesign.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace employeelists {

namespace {

constexpr int kLogoWidth = 95, kLogoHeight = 45;   // the sample's logo area, window units
constexpr const char* kFontTitle = "Choose font for Employee Information";

std::string fontText(const StoredFont& f)
{
    std::string t = f.typeface.empty() ? std::string("(design typeface)") : f.typeface;
    if (f.size > 0)
        t += ", " + std::to_string(f.size) + " pt";
    if ((f.style & 0xFFF) >= 600)
        t += ", bold";
    if (f.style & 0x1000)
        t += ", italic";
    return t;
}

class Designer {
public:
    explicit Designer(Session& s) : s_(s), PRLIM(s.buffer<PRLIMITS>()), w_(s, "DesignIDCards", "Employee ID Card Design") {}
    void run();

private:
    void build();
    void loadStoredLogo();
    void showLogo(const std::string& path);
    void layout();
    void chooseFont(bool company);
    void lookup();
    bool storeLogo();
    std::string readableLogo(const std::string& typed);
    std::optional<IMAGES> logoRow();

    Session& s_;
    PRLIMITS& PRLIM;
    WindowManager w_;
    std::string logoFile_;       // the entry
    std::string shownName_;      // the stored logo's name as the window opened with it
    std::string companyName_;
    ExtractedCopy preview_;
    Control* logo_ = nullptr;
    Control* company_ = nullptr;
    std::vector<Control*> sample_;
};

void Designer::build()
{
    companyName_ = cutTo(companyName(s_), 40);
    w_.group("", "?CardFrame").move(tespr::Rect{11, 4, 210, 120});
    logo_ = &w_.image("?Logo", "~NoLogo.BMP").move(tespr::Rect{20, 11, kLogoWidth, kLogoHeight}).hide();
    company_ = &w_.text("?CompanyName", companyName_).move(tespr::Rect{12, 11, 209, 10});
    w_.image("?Photo", "tinyman.bmp").move(tespr::Rect{147, 26, 60, 70});
    static const char* sample[] = {"John Q. Sample", "1234 Any Street", "Anytown, TX 75000", "Hired: 01/02/03", "000-00-0000"};
    const int tops[] = {62, 73, 83, 97, 110};
    for (int i = 0; i < 5; ++i)
        sample_.push_back(&w_.prompt(sample[i], "?Sample" + std::to_string(i + 1)).move(tespr::Rect{25, tops[i], 120, 10}));

    w_.option("?PRLIM:REPORTBASEDON", "Company Logo", PRLIM.REPORTBASEDON,
              {{"No Logo on Card", "N"}, {"Logo and Company Name", "C"}, {"Logo Only", "L"}});
    w_.group("Information to Include", "?IncludeGroup");
    w_.check("?PRLIM:LABOR", "Include Address", PRLIM.LABOR);
    w_.check("?PRLIM:MATERIAL", "Include Hire Date", PRLIM.MATERIAL);
    w_.check("?PRLIM:SUBCONTRACT", "Include Social Security #", PRLIM.SUBCONTRACT);
    w_.button("?SetCompanyFont", "Set Font for Company Name...", [this] { chooseFont(true); });
    w_.button("?SetDataFont", "Set Font for Employee Info...", [this] { chooseFont(false); });
    w_.prompt("Logo File Name");
    w_.entry("?PhotoFile", logoFile_, "@s200");
    w_.button("?LookupFile", "...", [this] { lookup(); });
    w_.prompt("NOTE: Including a bitmap logo file on your printout will slow the printing process.  The larger the "
              "bitmap file, the more time it will take to print each page.",
              "?Note");
    w_.button("?OK", "&OK", [this] {
        if (!storeLogo())
            return;
        s_.GLOBALRESPONSE = RequestCompleted;
        w_.close(RequestCompleted);
    });
    w_.onAccepted("?PRLIM:REPORTBASEDON", [this] {
        layout();
        return Proceed;
    }, false);
    w_.onAccepted("?PhotoFile", [this] {
        showLogo(readableLogo(clip(logoFile_)));
        layout();
        return Proceed;
    }, false);
}

std::optional<IMAGES> Designer::logoRow()
{
    Alias<IMAGES> img(s_);
    img.Type = "PRLimits";
    img.NUMERICID = long(PRLIM.LimitID);
    img.CAPTION = "";
    if (get(img, IMG::KEYTYPENUMERICID) != err::None)
        return std::nullopt;
    return static_cast<IMAGES&>(img);
}

// The stored logo is loaded whatever the mode, so that its name shows and OK keeps it; a picture that
// cannot be written out leaves the entry blank rather than a placeholder's name.
void Designer::loadStoredLogo()
{
    const auto row = logoRow();
    if (!row)
        return;
    s_.buffer<IMAGES>() = *row;
    const auto savedPdf = s_.PDFFILENAME;
    preview_.reset(EXTRACTIMAGEFILE(s_));
    s_.PDFFILENAME = savedPdf;
    if (preview_.path().empty())
        return;
    logoFile_ = clip(row->FILENAME.view());
    shownName_ = logoFile_;
    showLogo(preview_.path());
}

// The preview takes the picture's own size, fitted into the logo area keeping its proportion.
void Designer::showLogo(const std::string& path)
{
    const auto image = path.empty() ? std::nullopt : report::loadPng(path);
    if (!image) {
        logo_->text = path.empty() ? "NoLogo.BMP" : path;
        logo_->at.width = kLogoWidth;
        logo_->at.height = kLogoHeight;
        return;
    }
    double wide = image->pixelWidth, high = image->pixelHeight;
    if (high > kLogoHeight) {
        wide = wide * kLogoHeight / high;
        high = kLogoHeight;
    }
    if (wide > kLogoWidth) {
        high = high * kLogoWidth / wide;
        wide = kLogoWidth;
    }
    logo_->text = path;
    logo_->at.width = int(wide + 0.5);
    logo_->at.height = int(high + 0.5);
}

void Designer::layout()
{
    const char mode = PRLIM.REPORTBASEDON.view().empty() ? ' ' : PRLIM.REPORTBASEDON.view()[0];
    logo_->hide(mode != 'C' && mode != 'L');
    company_->hide(mode == 'L');
    company_->at.x = mode == 'C' ? logo_->at.x + logo_->at.width + 3 : 12;
}

void Designer::chooseFont(bool company)
{
    const CardDesign design = cardDesign(PRLIM);
    const StoredFont& now = company ? design.companyFont : design.dataFont;
    const auto chosen = s_.ui().fontDialog(kFontTitle, FontChoice{now.typeface, now.size, now.colour, int(now.style)});
    if (!chosen)
        return;
    const StoredFont f{chosen->name, chosen->size, chosen->colour, chosen->style};
    if (company) {
        storeCompanyFont(PRLIM, f);
        company_->tip = fontText(f);
    } else {
        storeDataFont(PRLIM, f);
        for (Control* c : sample_)
            c->tip = fontText(f);
    }
}

void Designer::lookup()
{
    const std::string before = logoFile_;
    const auto chosen = chooseFile(s_, {.title = "Select a Logo File", .fileName = logoFile_,
                                        .filter = "Bitmap Files|*.bmp|All Files|*.*"});
    logoFile_ = chosen && !chosen->empty() ? *chosen : before;
    if (logoFile_ != before) {
        showLogo(readableLogo(clip(logoFile_)));
        layout();
    }
}

// A typed logo is read only where a clerk's path may lead: the preview of any other shows no logo.
std::string Designer::readableLogo(const std::string& typed)
{
    if (typed.empty())
        return {};
    const ClerkPath where = resolveClerkPath(s_, typed);
    return where ? where.path.string() : std::string();
}

// The logo row follows the entry: added for a new name, renamed and stored again for a changed one,
// removed only when the clerk cleared a name the window showed. A failed write stores nothing. A new name
// that leads where no clerk's path may is refused before anything is written, and the window stays open.
bool Designer::storeLogo()
{
    const std::string name = clip(logoFile_);
    std::string file = name;
    if (!name.empty() && name != shownName_) {
        const ClerkPath where = resolveClerkPath(s_, name);
        if (!where) {
            message(s_, where.refusal, "File Not Allowed", Icon::Exclamation);
            w_.window().select("?PhotoFile");
            return false;
        }
        file = where.path.string();
    }
    auto row = logoRow();
    if (!row) {
        if (name.empty())
            return true;
        Alias<IMAGES> img(s_);
        img.Type = "PRLimits";
        img.NUMERICID = long(PRLIM.LimitID);
        img.CAPTION = "";
        img.FILENAME = name;
        img.FILEDATE = GETFILEDATE(s_, file);
        img.FILETIME = GETFILETIME(s_, file);
        if (img.FILEDATE.isNull())
            img.FILEDATE = s_.clock().today();
        if (img.FILETIME.isNull())
            img.FILETIME = s_.clock().clock();
        if (add(img) != err::None) {
            message(s_, errorText(s_) + " Inserting Images", "", Icon::Exclamation);
            return true;
        }
        s_.buffer<IMAGES>() = img;
        STOREIMAGEFILE(s_);
        return true;
    }
    Alias<IMAGES> img(s_);
    static_cast<IMAGES&>(img) = *row;
    img.RECORDID = row->RECORDID;
    if (get(img, IMG::KEYRECORDID) != err::None)
        return true;
    if (name.empty()) {
        if (shownName_.empty())
            return true;   // nothing was shown, so nothing was cleared
        s_.buffer<IMAGES>() = img;
        REMOVEIMAGEFILE(s_);
        if (del(img) != err::None)
            message(s_, errorText(s_) + " Deleting Images", "", Icon::Exclamation);
        return true;
    }
    if (name == shownName_)
        return true;   // the stored picture stays as it is
    img.FILENAME = name;
    if (put(img) != err::None) {
        message(s_, errorText(s_) + " Saving Images", "", Icon::Exclamation);
        return true;
    }
    s_.buffer<IMAGES>() = img;
    STOREIMAGEFILE(s_);
    return true;
}

void Designer::run()
{
    build();
    loadStoredLogo();
    layout();
    const CardDesign design = cardDesign(PRLIM);
    company_->tip = fontText(design.companyFont);
    for (Control* c : sample_)
        c->tip = fontText(design.dataFont);
    w_.keepsPlace();
    w_.run();
}

} // namespace

} // namespace employeelists

void DesignIDCards(Session& s)
{
    employeelists::Designer d(s);
    d.run();
}

} // namespace tespr
