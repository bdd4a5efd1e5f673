// Form G-440, the cover sheet that goes with each Board form: the employer's data and
// contact, the kind of report just printed (the dispatch's marks), the report medium and the data file's
// label, and the statement that no gross earnings report is sent when the Board's sample was empty.
#include <array>
#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/BoardDrawing.h"
#include "reports/railroad/DC1Figures.h"
#include "reports/railroad/RailroadDefinitions.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace g440form {

using board::caption;
using board::field;
using report::Band;
using report::BandKind;
using report::Rect;

// Lays out and prints one Form G-440 for the definition being printed. The constructor places
// every caption, box and field once, and the fields hold closures that read this object's members
// only when the sheet prints. So for the matching definition PrintFormG440 first copies the row
// into d, then calls prepare to load marks, company data and check boxes, and last prints the
// band. The closures capture this, so a Layout must stay where it was built: a copy's report would
// still read the members of the first object.
struct Layout {
    PRLIMITS d;
    // A copy of the session's marks, taken by prepare. The item 10 boxes and the second statement
    // read this copy, not the session.
    SpecSheetMarks marks;
    // Filled by prepare from the company record, and blank on the sheet when there is no such
    // record.
    std::string company, phone, fax;
    std::array<std::string, 3> address;
    std::array<bool, 5> medium{};   // item 11: A to E
    std::array<bool, 4> label{};    // item 12 (A): none, standard IBM, non-standard, leading tape mark
    // The area is 10000 high, the same as the SHEET band below, so the whole form fits in one
    // band.
    report::Report report{report::Paper::letter(), Rect{500, 500, 7500, 10000}};

    Layout()
    {
        report.defaultFont = report::Font{"Arial", 8};
        Band& b = report.addBand("SHEET", BandKind::Detail, 10000);
        // Draws one check box: the frame, the X inside it and the text to its right. With x = 300
        // the frame runs from 300 to 440, the X field from 320 to 440, and the text starts at 500.
        // The test is copied into the field's closure because this helper is gone once the
        // constructor ends, while the field is evaluated later.
        auto mark = [&](std::string use, int x, int y, std::function<bool()> on, std::string text) {
            b.box(Rect{x, y, 140, 140});
            field(b, std::move(use), Rect{x + 20, y, 120, 140}, [on] { return on() ? std::string("X") : std::string(" "); });
            caption(b, x + 200, y, std::move(text), 7);
        };
        caption(b, 2500, 0, "RAILROAD RETIREMENT BOARD", 9, true);
        caption(b, 2400, 150, "REPORT SPECIFICATIONS SHEET", 12, true);
        caption(b, 5500, 400, "RETURN TO:", 7, true);
        caption(b, 5500, 520, "U.S. RAILROAD RETIREMENT BOARD", 7);
        caption(b, 5500, 630, "844 NORTH RUSH STREET", 7);
        caption(b, 5500, 740, "CHICAGO, IL 60611-1275", 7);
        caption(b, 0, 400, "IMPORTANT: The reports are required by the Railroad Retirement Act and the Railroad", 6);
        caption(b, 0, 500, "Unemployment Insurance Act.", 6);
        caption(b, 0, 900, "1. CORPORATE NAME OF EMPLOYER", 6);
        field(b, "?SYS:COMPANYNAME", Rect{0, 1020, 3600, 150}, [this] { return company; });
        // The three lines stand at 1170, 1320 and 1470. Capturing i by value ties each closure to
        // its own line after the loop has ended.
        for (int i = 0; i < 3; ++i)
            field(b, "?ADDRESSBLOC" + std::to_string(i + 1), Rect{0, 1170 + 150 * i, 3600, 150},
                  [this, i] { return address[std::size_t(i)]; });
        caption(b, 0, 1700, "2. OTHER NAME, IF ANY", 6);
        // Items 3 to 9, each a caption with the closure that supplies its value. A null report
        // date prints as blank. The names in uses below pair with these rows by position, so both
        // lists must change together.
        const std::array<std::pair<const char*, std::function<std::string()>>, 7> right{{
            {"3. DATE REPORT BEING SUBMITTED",
             [this] { return d.DATEFROM.isNull() ? std::string() : trim(format(d.DATEFROM, "@d1")); }},
            {"4. EMPLOYER BA NO.", [this] { return clip(d.JobFrom.view()); }},
            {"5. PERSON TO CONTACT REGARDING THIS REPORT", [this] { return clip(d.NameFrom.view()); }},
            {"6. TITLE", [this] { return clip(d.NameTo.view()); }},
            {"7. TELEPHONE NO.", [this] { return phone; }},
            {"8. FACSIMILE NO.", [this] { return fax; }},
            {"9. E-MAIL ADDRESS", [this] { return clip(d.FieldList.view()); }},
        }};
        const char* const uses[7] = {"?PRLIM:DATEFROM", "?PRLIM:JobFrom", "?PRLIM:NameFrom", "?PRLIM:NameTo",
                                     "?SYS:PHONE",      "?SYS:FAX",       "?PRLIM:FieldList"};
        // Rows are 280 apart with the value 110 below its caption: item 5, at i = 2, has its
        // caption at 1460 and its value at 1570.
        for (std::size_t i = 0; i < right.size(); ++i) {
            caption(b, 3900, 900 + 280 * int(i), right[i].first, 6);
            field(b, uses[i], Rect{3900, 1010 + 280 * int(i), 3500, 150}, right[i].second);
        }
        mark("?IAM1", 0, 3000, [] { return false; }, "I AM NOT SUBMITTING AN ANNUAL REPORT BECAUSE THE COMPANY HAS NO EMPLOYEES.");
        // Only an exact "X" marks this box, so the cleared string prints it blank.
        mark("?IAM2", 0, 3200, [this] { return marks.iam2 == "X"; },
             "I AM NOT SUBMITTING A GROSS EARNINGS REPORT BECAUSE NO EMPLOYEE'S SSN ENDS IN 30.");
        caption(b, 0, 3500, "10. TYPE OF REPORT", 7, true);
        // The entries follow the order of SpecSheetMarks::Box, because the loop below uses one
        // index for the text, the field name and the mark. A new Box value needs an entry here and
        // in boxUses: a missing one would be a null pointer that the loop reads.
        const std::array<const char*, SpecSheetMarks::Count> item10{
            "A. ANNUAL REPORT (FORM BA-3)",
            "1. INCLUDES REGULAR COMPENSATION AND SERVICE",
            "2. INCLUDES SICK PAY AND MISCELLANEOUS COMPENSATION",
            "3. INCLUDES EMPLOYEE ADDRESSES",
            "B. ADJUSTMENT REPORT (FORM BA-4)",
            "1. INCLUDES REGULAR COMPENSATION AND SERVICE",
            "2. INCLUDES SICK PAY AND MISCELLANEOUS COMPENSATION",
            "C. SEPARATION ALLOWANCE OR SEVERANCE PAY REPORT (FORM BA-9)",
            "D. GROSS EARNINGS REPORT (FORM BA-11)",
            "E. ADDRESS REPORT (FORM BA-6A)",
        };
        const char* const boxUses[SpecSheetMarks::Count] = {"?BOX10A", "?BOX10A1", "?BOX10A2", "?BOX10A3", "?BOX10B",
                                                            "?BOX10B1", "?BOX10B2", "?BOX10C",  "?BOX10D",  "?BOX10E"};
        for (int i = 0; i < SpecSheetMarks::Count; ++i) {
            // A text that begins with 1, 2 or 3 is a sub-item and is indented by 300. "3. INCLUDES
            // EMPLOYEE ADDRESSES" is indented, "B. ADJUSTMENT REPORT (FORM BA-4)" is not.
            // Rewording the captions can therefore move their boxes.
            const bool sub = item10[std::size_t(i)][0] >= '1' && item10[std::size_t(i)][0] <= '3';
            mark(boxUses[i], sub ? 300 : 0, 3680 + 180 * i,
                 [this, i] { return marks.box[std::size_t(i)] == "X"; }, item10[std::size_t(i)]);
        }
        caption(b, 0, 5600, "11. REPORT MEDIUM (CHECK ONLY ONE)", 7, true);
        const char* const media[5] = {"A. MAGNETIC TAPE CARTRIDGE", "B. CD-ROM OR 3 1/2-INCH DISKETTE",
                                      "C. FTP INTERCHANGE", "D. SECURE EMAIL", "E. PAPER"};
        // The letter comes from the index: i = 2 gives ?BOX11C at height 6140, marked by
        // medium[2].
        for (int i = 0; i < 5; ++i)
            mark("?BOX11" + std::string(1, char('A' + i)), 0, 5780 + 180 * i,
                 [this, i] { return medium[std::size_t(i)]; }, media[i]);
        caption(b, 3900, 5600, "12. (A) LABEL USED (CHECK ONLY ONE)", 7, true);
        const char* const labels[4] = {"NONE", "STANDARD IBM", "NON-STANDARD", "LEADING TAPE MARK"};
        const char* const labelUses[4] = {"?BOX12NONE", "?BOX12IBM", "?BOX12NON", "?BOX12TAPE"};
        for (int i = 0; i < 4; ++i)
            mark(labelUses[i], 3900, 5780 + 180 * i, [this, i] { return label[std::size_t(i)]; }, labels[i]);
        caption(b, 3900, 6550, "(B) FILE NAME", 6);
        field(b, "?PRLIM:W2Filename", Rect{3900, 6670, 3500, 150}, [this] { return clip(d.W2Filename.view()); });
        caption(b, 3900, 6850, "(C) REEL NUMBERS", 6);
        caption(b, 0, 7000, "RECORD LENGTHS:  Form BA-3 = 300   Form BA-4 = 200   Form BA-6A = 180   Form BA-9 = 120   "
                            "Form BA-11 = 120", 6);
        caption(b, 0, 7300, "13. SUBSIDIARIES INCLUDED IN THIS REPORT", 7, true);
        caption(b, 0, 8000, "14. CERTIFICATION: I certify that the information in this report is correct and complete "
                            "to the best of my knowledge.", 6);
        caption(b, 0, 8400, "SIGNATURE", 6);
        caption(b, 4500, 8400, "DATE", 6);
        caption(b, 0, 8800, "REMARKS", 6);
        caption(b, 0, 9800, "Form G-440 (01-08)", 6);
    }

    // Loads what the closures read. It needs d to be set already, since the check boxes for items
    // 11 and 12 are derived from it.
    void prepare(Session& s)
    {
        marks = specSheetMarks(s);
        // Without a company record the sheet still prints, with the name, address, telephone and
        // facsimile left blank.
        if (const auto sys = companyOnFile(s)) {
            company = clip(sys->COMPANYNAME.view());
            address = dc1Address(*sys);
            phone = cutTo(clip(sys->PHONE.view()), 14);
            fax = cutTo(clip(sys->FAX.view()), 14);
        }
        // The report medium as the definition form stores it: "Secure Email" is 0, "Paper" 4.
        static const int mediumBox[5] = {3, 0, 1, 2, 4};   // by LOCALTAX 0..4: D, A, B, C, E
        // Cleared first so that at most one box is marked, and none when the stored value is above
        // 4. A stored 3, FTP Interchange, gives mediumBox[3] = 2 and marks box C.
        medium = {};
        if (d.LOCALTAX <= 4)
            medium[std::size_t(mediumBox[d.LOCALTAX])] = true;
        label = {};
        // These codes need no table, because they already follow the order of the boxes: a stored
        // 2 marks NON-STANDARD.
        if (d.INCLUDEOTHER <= 3)
            label[d.INCLUDEOTHER] = true;
    }
};

} // namespace g440form

// The frame walks the saved definitions and calls back only for the one whose LimitID equals the
// session's REPORTFILTER. If none matches, or the walk is cancelled before reaching it, no sheet
// is printed, but the statement's mark is cleared all the same.
void PrintFormG440(Session& s)
{
    g440form::Layout layout;
    printRailroadBoardForm(s, layout.report, {"PrintFormG440", "Form G-440.pdf"},
                           [&](report::ReportFrame& frame, const PRLIMITS& d) {
                               // The order matters: prepare reads the copied definition, and print
                               // evaluates the closures over what prepare has set.
                               layout.d = d;
                               layout.prepare(s);
                               frame.print("SHEET");
                           });
    // The empty sample's statement holds for the one sheet after it.
    specSheetMarks(s).iam2.clear();
}

} // namespace tespr
