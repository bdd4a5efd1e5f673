// The EEO-1 data file: one fixed-width record of 1,319 characters (the employer's identification, the
// filing answers, the payroll period, the certifying official and contact, eleven groups of counts and the
// EIN), written whole into the known export folder and then shown in the text viewer.
#include <cstring>
#include <filesystem>

#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/session/ClerkFiles.h"
#include "reports/eeo/Eeo1Figures.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr::eeo {

namespace {

std::string leftField(std::string_view text, std::size_t width) { return fixedField(left(text), width); }

std::string number(std::uint32_t v, std::size_t width)
{
    const std::string digits = std::to_string(v);
    return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

// The export's group order: the form lines 1.1, 1.2, 2 to 9 and TOTAL, as the elements hold them.
constexpr int kGroupElements[11] = {1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

std::string eeo1Record(const Eeo1Values& v)
{
    std::string r = "1      11      ";
    r += leftField(v.companyName, 35);
    r += leftField(v.address1, 34);
    r += leftField(v.address2, 25);
    r += fixedField(v.city, 20);
    r += fixedField(v.state, 2);
    r += leftField(v.zip, 5);
    for (bool yes : v.answers)
        r += yes ? "1" : "2";
    r += fixedField(v.duns, 9);
    r += fixedField(v.county, 18);
    r += fixedField(v.periodDigits, 16);
    r += fixedField(v.naics, 6);
    r += fixedField(v.officialTitle, 35);
    r += fixedField(v.officialName, 35);
    std::string phone;
    for (char c : v.phone)
        if (c >= '0' && c <= '9')
            phone += c;
    r += fixedField(phone, 10);
    r += fixedField(v.contactEmail, 40);
    for (int element : kGroupElements) {
        for (int column = 0; column < 14; ++column)
            r += number(v.counts.c[std::size_t(column)][std::size_t(element)], 6);
        r += number(v.counts.c[14][std::size_t(element)], 7);
    }
    r += fixedField(v.ein, 9);
    return r;
}

std::string WriteEEO1ExportFile(Session& s, const Eeo1Values& v)
{
    const int year = s.clock().today().year();
    const std::filesystem::path folder = report::pdfFolder(s);
    const std::filesystem::path file = folder / ("File1" + std::to_string(year) + "0000001.txt");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!mayReplaceFile(s, file))
        return {};
    if (const int failed = writeClerkTextFile(s, file, {eeo1Record(v)})) {
        message(s, std::string(std::strerror(failed)) + " Creating XPTFile", "EEO-1 Export", Icon::Exclamation);
        return {};
    }
    const IniFile settings(suiteSettingsFile(s, "ZWSetup.ini"));
    const std::string viewer = clip(settings.getString("Norvane Tessaro", "TextViewer", ""));
    s.shell().run(viewer.empty() ? "xdg-open" : viewer, {file.string()}, false);
    return file.string();
}

} // namespace tespr::eeo
