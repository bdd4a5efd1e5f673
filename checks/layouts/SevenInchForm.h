// What the layouts of the 8.5 by 7 inch check forms share: the sheet, the band fonts, elements placed by
// their top-left corner with a width that follows their picture, the three check faces from a table of
// places, the company settings read once per run, the face a record gets, and the run itself (no log row,
// no spacing bands: the next record's first band no longer fits and starts the next sheet).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "checks/layouts/CheckLayoutRun.h"

namespace tespr {

struct CheckModule;

// Most figures of the forms stand right-aligned in the width of their picture.
inline constexpr report::Align kRight = report::Align::Right;

// A place in a band: x, y from its top-left; a width and height only where the element has a fixed size
// (0: the width follows the picture or the text, the height the font).
struct Spot {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where one face puts its fields. `words` is the amount in words, the void text or the voucher caption.
struct FacePlaces {
    Spot number, date, words, amount;
    int payeeX[4] = {};
    int payeeY[4] = {};
    report::Align dateAlign = report::Align::Left;
};

// The three faces of one stock: CHECK, VOIDCHECK and DDEPCHECK, each followed by the suffix.
struct FaceTable {
    const char* suffix = "";
    int height = 0;
    FacePlaces check, voids, voucher;
    Spot coName;                     // the voucher's company name
    int coLineX = 0;
    int coLineY[4] = {};
    Spot nonNegotiable;
    const char* payeePicture = "@s40";
};

// The company settings the layouts read once per run.
struct SevenInchSettings {
    bool printCheckNumber = true;
    bool currency = false;
    bool ssnOnCheck = false;
    bool trackPremium = false;
    int payrollType = 0;
};

class SevenInchForm {
public:
    SevenInchForm(Session& s, std::string name);

    report::Report& report() { return r_; }
    report::Band& band(std::string_view name) { return r_[name]; }
    // Stub bands print in Arial Narrow 10, face bands in Arial Narrow 12.
    report::Band& stub(std::string name, int height);
    report::Band& face(std::string name, int height);

    // A field of the print record ("PRCP:NetPayWTD") or of the payee's employee record ("PRE:SSN"), shown
    // through its picture; the control is named "?" and the field.
    report::Control& field(report::Band& b, std::string_view name, std::string picture, Spot at,
                           report::Align a = report::Align::Left);
    // A value of the run (a module value or a report variable) shown through a picture.
    report::Control& value(report::Band& b, std::string name, std::function<std::string()> source,
                           std::string_view picture, Spot at, report::Align a = report::Align::Left);
    report::Control& caption(report::Band& b, std::string text, Spot at, report::Align a = report::Align::Left);
    void rule(report::Band& b, int x, int y, int length);
    // A field's picture changed for the run (the company's currency picture).
    void repicture(report::Band& b, std::string_view name, std::string picture);
    // Shows or hides every control of that name.
    static void show(report::Band& b, std::string_view control, bool on);

    void faces(const FaceTable& t);

    // The run: the company settings and the set-up every form shares, then the layout's own `setUp`, the
    // print records built, and `page` for each of them; `zoomToolbar` as CheckLayout's.
    void run(std::function<void()> setUp, std::function<void(report::ReportFrame&)> page, bool zoomToolbar = false);
    const SevenInchSettings& settings() const { return settings_; }

    // The face band for the print record in the buffer: in a check run the payee is read into the
    // session's employee buffer first.
    std::string faceFor(std::string_view suffix = "");
    // The session's employee buffer cleared (a stub printed from an empty employee record).
    void emptyPayee(int employeeId = 0);
    CheckModule& module() { return m_; }
    Session& session() { return s_; }

private:
    std::function<std::string()> source(std::string_view name, const std::string& picture) const;
    Session& s_;
    CheckModule& m_;
    std::string name_;
    report::Report r_;
    SevenInchSettings settings_;
};

// The stubs the 9022 and 9024 stocks share row for row, each at its own places: STUB, PREMIUMSTUB and
// MULTIRATESTUB.
void addStubs9022And9024(SevenInchForm& f, bool for9024);

} // namespace tespr
