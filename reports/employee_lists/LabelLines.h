// What the mailing labels, the photo cards and the ID cards share: the name and address lines of a label,
// the walk over the employees a definition chooses for them, and the employee's photograph written out of
// the attachment store for one run.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"

namespace tespr {
class Session;
struct PREMP;
struct PRLIMITS;
class ExtractedCopy;
}

namespace tespr::employeelists {

// The name line of a label: with `legal`, the first name, the middle initial and the last name (no
// suffix); otherwise the display name; 50 characters at most.
std::string labelName(const PREMP& e, bool legal);

// The five address lines with the blank ones squeezed out (street lines, town line, province, country).
// Without `streets` the two street lines count as blank.
std::array<std::string, 5> labelAddressLines(const PREMP& e, bool streets = true);

// The employees the definition chooses, printed one at a time in its order; the expired-documents test
// only when `expiredDocuments` says so. Stops at a confirmed cancel.
void eachLabelEmployee(Session& s, report::ReportFrame& f, const PRLIMITS& d, bool expiredDocuments,
                       const std::function<void(const PREMP&)>& print);
// A label or card run on the frame for the definition REPORTFILTER names: no preview question (the
// definitions' preview setting decides), the design's fonts kept, the note when empty counting PREMP. Titled
// by the definition's title, or `caption` ("Mailing Labels 5160") when it has none.
report::FrameResult runCards(Session& s, report::Report& r, std::string caption,
                             const std::function<void(report::ReportFrame&)>& work);

// The tops of the name line and of the address lines actually printed on a label of `height`: the design
// places when the last line ends inside the label, otherwise the lines closed up so that none reaches the
// next label. `lines` counts the non-blank address lines.
std::vector<int> fittedTops(int nameTop, const std::array<int, 5>& lineTops, int lines, int height, int lineHeight);

// A label or card sheet: Arial 10 on letter paper, the labels placed side by side from `area`'s corner,
// `width` by `height` each; answers the label's band.
report::Band& labelBand(report::Report& r, int width, int height);
// A text of a label showing `*value` as it is when the label prints, set smaller to keep inside its box.
report::Control& labelText(report::Band& band, std::string name, report::Rect at, const std::string* value,
                           report::Align a = report::Align::Left);

// A picture frame's size fitted into a square of `limit`: the height first, then the width, keeping the
// proportion; nothing is enlarged.
report::Rect fitPicture(int width, int height, int limit);
report::Rect fitPicture(int width, int height, int maxWidth, int maxHeight);

// The pictures of one run written out of the attachment store into the process's private temporary
// folder; every one is removed when the run ends.
class RunPictures {
public:
    RunPictures();
    ~RunPictures();
    RunPictures(const RunPictures&) = delete;
    RunPictures& operator=(const RunPictures&) = delete;

    struct Picture {
        std::string path;   // a PNG the report engine can draw
        int width = 0, height = 0;   // its own size, thousandths of an inch
    };
    // The employee's photograph: none when he has no photo row or the row names no file (`hasRow` tells
    // which); a row whose picture cannot be written out or read gives a Picture with an empty path.
    std::optional<Picture> employeePhoto(Session& s, unsigned employeeId, bool* hasRow = nullptr);
    // The logo of an employee-list definition: none when there is none or it cannot be written out or read.
    std::optional<Picture> definitionLogo(Session& s, unsigned limitId);

private:
    std::optional<Picture> extract(Session& s);
    std::vector<std::unique_ptr<ExtractedCopy>> copies_;
};

// The stand-in for a photo that cannot be shown: a one-inch frame with "No Photo" in it, placed with its
// right edge at `right` and its top at `top`, hidden until shown.
struct PhotoPlaceholder {
    report::Control* frame = nullptr;
    report::Control* text = nullptr;
    void place(int right, int top);
    void show(bool on);
};
PhotoPlaceholder addPhotoPlaceholder(report::Band& band, const std::string& name);

} // namespace tespr::employeelists
