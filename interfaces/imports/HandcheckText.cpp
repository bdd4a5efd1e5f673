// The text layer of the handcheck import: records split by the device's format, fields decoded into checks
// and lines, lines joined to their check. It reads no company data (the checks are handed in), so the fuzz
// target reaches it alone.
#include <algorithm>
#include <cctype>
#include <map>

#include "interfaces/imports/Imports.h"

namespace tespr {

// Named, not anonymous: the unity build joins this file with the timesheet reader's.
namespace handcheck_text {

// Turns the text of one or two handcheck files into checks sorted by employee, each with its own
// lines. readHandcheckFiles splits the text into records, and for each one runs a decoder and then
// the caller's check; a record that fails either is noted as an error and left out, while the
// reading goes on. In a single file a line belongs to the check above it, and in two files the
// record ID joins them. Lines wait beside the index of their check until the sort is done, as
// sorting moves the checks.
std::string_view hcTrim(std::string_view t)
{
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return t;
}

std::string hcCut(std::string_view t, std::size_t n) { return std::string(t.substr(0, n)); }

// A whole number no larger than `max`; nothing when it is no number or too large.
std::optional<std::uint32_t> wholeNumber(std::string_view t, std::uint32_t max)
{
    t = hcTrim(t);
    if (t.empty())
        return 0u;
    // Ten digits are enough for 4294967295, the largest 32-bit value, and too few to overflow
    // stoull. 4294967296 passes this test and is refused by `max`. Signs and decimal points are
    // refused here.
    if (t.size() > 10 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const unsigned long long v = std::stoull(std::string(t));
    if (v > max)
        return std::nullopt;
    return std::uint32_t(v);
}

// An amount as written, the implied decimals divided out, kept with 2 places in `digits` digits.
std::optional<Decimal> readAmount(std::string_view text, int shift, int digits)
{
    text = hcTrim(text);
    if (text.empty())
        return Decimal(0);
    auto d = Decimal::parse(text);
    // The size is tested as written, before the division, so a number with 16 digits before the
    // point is refused even if the shift would make it small.
    if (!d || d->integerDigits() > 15)
        return std::nullopt;
    if (shift > 0) {
        // With a shift of 2, p becomes 100 and 12345 turns into 123.45. The quotient keeps 8
        // places, enough for the largest shift the decoders pass, and is rounded to 2 afterwards.
        std::int64_t p = 1;
        for (int i = 0; i < shift; ++i)
            p *= 10;
        *d = div(*d, Decimal(p), 8);
    }
    *d = d->round(2);
    // Two of the digits are the decimals, so 11 leaves 9 before the point and 7 leaves 5. The test
    // follows the rounding because rounding can add a digit: 99999.996 becomes 100000.00, which is
    // too large for 7.
    if (d->integerDigits() > digits - 2)
        return std::nullopt;
    return d;
}

// The field texts of a record by a list: the split fields of a delimited file, or slices of a fixed line.
std::vector<std::string> fieldTexts(const HandcheckLayout& layout, const FileRecord& record,
                                    const std::vector<FieldItem>& items)
{
    // The result has one text for each item, blank where the record is too short, so the decoders
    // can use the same index for texts and items.
    std::vector<std::string> out(items.size());
    if (layout.format == 'F') {
        const auto starts = startPositions(items);
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::size_t s = std::size_t(starts[k] - 1);
            // The test keeps substr from throwing on a start beyond the end of a short line. A
            // slice that begins inside the line and runs past its end is cut short by substr
            // itself.
            if (s < record.text.size())
                out[k] = std::string(hcTrim(std::string_view(record.text).substr(s, std::size_t(items[k].length))));
        }
    } else {
        for (std::size_t k = 0; k < items.size() && k < record.fields.size(); ++k)
            out[k] = record.fields[k];
    }
    return out;
}

bool knownDateFormat(std::string_view f)
{
    static const char* const formats[] = {"MM/DD/YY", "MM-DD-YY", "MMDDYY", "MM/DD/YYYY", "MM-DD-YYYY", "MMDDYYYY",
                                          "DD/MM/YY", "DD-MM-YY", "DDMMYY", "DD/MM/YYYY", "DD-MM-YYYY", "DDMMYYYY"};
    return std::find(std::begin(formats), std::end(formats), f) != std::end(formats);
}

// A date field: blank reads as no date; anything else must be a real date in the device's format.
std::string readDate(const HandcheckLayout& layout, std::string_view value, const char* what, Date& into)
{
    // `into` is written on success alone, so a blank or refused date leaves the value it had.
    value = hcTrim(value);
    if (value.empty())
        return {};
    // The format is looked at after the blank test, so a device with an unknown format fails on
    // its first filled date, not on blank ones.
    if (!knownDateFormat(layout.dateFormat))
        return "Unknown date format: " + hcCut(layout.dateFormat, 20);
    auto d = readImportDate(value, layout.dateFormat);
    if (!d)
        return std::string(what) + " is not valid: " + hcCut(value, 20);
    into = *d;
    return {};
}

bool hasRecordId(const std::vector<FieldItem>& items)
{
    return std::any_of(items.begin(), items.end(), [](const FieldItem& i) { return i.code == 'I'; });
}

// One character decides: a record starting with H or h is a header, whether it reads H or Header.
// On a fixed line one leading quote is skipped first. An empty record is not a header and is taken
// as a detail line.
bool isHeaderLine(const HandcheckLayout& layout, const FileRecord& r)
{
    std::string_view first;
    if (layout.format == 'F') {
        first = r.text;
        if (!first.empty() && first.front() == '"')
            first.remove_prefix(1);
    } else if (!r.fields.empty()) {
        first = r.fields.front();
    }
    return !first.empty() && std::toupper(static_cast<unsigned char>(first.front())) == 'H';
}

} // namespace handcheck_text

using namespace handcheck_text;

// A finish earlier than the start is taken to be on the next day: 22:00 to 06:00 is 360 + 1440 -
// 1320 = 480 minutes. Equal times give 0, and -1 means that a time is missing.
int HandcheckDetail::spanMinutes() const
{
    if (startMinutes < 0 || finishMinutes < 0)
        return -1;
    return finishMinutes >= startMinutes ? finishMinutes - startMinutes : finishMinutes + 24 * 60 - startMinutes;
}

// With two files the record ID is the one link between a line and its check, so both lists must
// carry it. A single file joins them by position and needs none.
std::string handcheckLayoutProblem(const HandcheckLayout& layout)
{
    if (layout.twoFiles && (!hasRecordId(layout.headerItems) || !hasRecordId(layout.detailItems)))
        return "A two-file device needs a \"Record ID\" item in its header and its detail list.";
    return {};
}

// Returns an empty string, or the first problem found, in which case the fields after it are not
// decoded. Starting from a fresh header keeps values of an earlier record out.
std::string decodeHandcheckHeader(const HandcheckLayout& layout, const FileRecord& record, HandcheckHeader& h)
{
    h = HandcheckHeader{};
    h.IQRECNO = record.number;
    // The record number is set before this return, and the splitter's own error takes the place of
    // any decoding.
    if (!record.error.empty())
        return record.error;
    // The clamp bounds the power of ten in readAmount and matches the 8 places kept by its
    // division.
    const int shift = std::clamp(layout.decimalShift, 0, 8);
    const auto texts = fieldTexts(layout, record, layout.headerItems);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string_view v = hcTrim(texts[k]);
        auto amount = [&](Decimal& into, const char* what) -> std::string {
            auto d = readAmount(v, shift, 11);
            if (!d)
                return std::string(what) + " is not valid: " + hcCut(v, 20);
            into = *d;
            return {};
        };
        std::string error;
        // Headers and lines have separate sets of codes: C is the check number here and the cost
        // distribution on a line, F the federal tax here and the finish time there. A new code
        // must go into the switch it is meant for.
        switch (layout.headerItems[k].code) {
        case '*': h.IQRECORDTYPE = v.empty() ? ' ' : v.front(); break;
        case 'I': {
            auto n = wholeNumber(v, 0xFFFFFFFFu);
            if (!n)
                error = "Record ID is not valid: " + hcCut(v, 20);
            else
                h.IQRECORDID = *n;
            break;
        }
        case 'E': {
            // The limit is the range of the 16-bit employee number. Without it 65537 would be
            // narrowed to 1 and find another employee.
            auto n = wholeNumber(v, 65535);
            if (!n)
                error = "Employee ID is not valid: " + hcCut(v, 20);
            else
                h.IQEMPLOYEEID = std::uint16_t(*n);
            break;
        }
        case 'X': h.IQEXTERNALEMPLOYEEID = hcCut(v, 20); break;
        case 'N': h.IQEMPLOYEENAME = hcCut(v, 50); break;
        case 'C': h.IQCHECKNO = hcCut(v, 10); break;
        case 'K': error = readDate(layout, v, "Check Date", h.IQCHECKDATE); break;
        case 'P': error = readDate(layout, v, "Period End Date", h.IQENDDATE); break;
        case '$': error = amount(h.IQNETPAY, "Net Pay"); break;
        case 'F': error = amount(h.IQFEDTAX, "Federal Tax"); break;
        case 'S': error = amount(h.IQSTATETAX, "State Tax"); break;
        case '1': error = amount(h.IQLOCALTAX, "Local Tax"); break;
        case 'Y': error = amount(h.IQSOCIALSECURITY, "Social Security"); break;
        case 'M': error = amount(h.IQMEDICARE, "Medicare"); break;
        case 'D': error = amount(h.IQDISABILITY, "Disability"); break;
        case 'G': error = amount(h.IQGROSS, "Gross"); break;
        case 'H': h.IQFORCEFICAMATCH = v.empty() ? ' ' : v.front(); break;
        // An unknown code is passed over without an error. Its item still takes up its place, so
        // the fields after it are read from the right position.
        default: break;
        }
        if (!error.empty())
            return error;
    }
    // Y, T, 1 and X in either case become 1, and anything else becomes a blank. This stands after
    // the loop so that a list without this item also ends with one of the two values.
    const char f = char(std::toupper(static_cast<unsigned char>(h.IQFORCEFICAMATCH)));
    h.IQFORCEFICAMATCH = (f == 'Y' || f == 'T' || f == '1' || f == 'X') ? '1' : ' ';
    // A gross that is missing, blank or zero is built from the net pay and the withholdings. Net
    // 800.00 with federal 100.00, state 40.00, social security 62.00 and Medicare 14.50 gives
    // 1016.50. A gross given in the file is kept as it is and not compared with this sum.
    if (h.IQGROSS.isZero())
        h.IQGROSS = h.IQNETPAY + h.IQFEDTAX + h.IQSTATETAX + h.IQLOCALTAX + h.IQSOCIALSECURITY + h.IQMEDICARE +
                    h.IQDISABILITY;
    return {};
}

// Works like the header decoder, with its own codes and with a size for each amount: `digits` is 7
// for hours and piecework units and 9 for the amount, which leaves 5 and 7 digits before the
// point.
std::string decodeHandcheckDetail(const HandcheckLayout& layout, const FileRecord& record, HandcheckDetail& d)
{
    d = HandcheckDetail{};
    d.DQRECNO = record.number;
    if (!record.error.empty())
        return record.error;
    const int shift = std::clamp(layout.decimalShift, 0, 8);
    const auto texts = fieldTexts(layout, record, layout.detailItems);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string_view v = hcTrim(texts[k]);
        auto amount = [&](Decimal& into, int digits, const char* what) -> std::string {
            auto a = readAmount(v, shift, digits);
            if (!a)
                return std::string(what) + " is not valid: " + hcCut(v, 20);
            into = *a;
            return {};
        };
        auto small = [&](int& into, const char* what) -> std::string {
            // Blank gives 0, and a number above 255 is refused rather than cut down to a different
            // table or deduction.
            auto n = wholeNumber(v, 255);
            if (!n)
                return std::string(what) + " is not valid: " + hcCut(v, 20);
            into = int(*n);
            return {};
        };
        auto time = [&](int& into, const char* what) -> std::string {
            // A blank time is no error and leaves the field at its initial value; midnight has to
            // be written out.
            if (v.empty())
                return {};
            auto t = readImportTime(v);
            if (!t)
                return std::string(what) + " is not valid: " + hcCut(v, 20);
            into = *t;
            return {};
        };
        std::string error;
        switch (layout.detailItems[k].code) {
        case '*': d.DQRECORDTYPE = v.empty() ? ' ' : v.front(); break;
        case 'I': {
            auto n = wholeNumber(v, 0xFFFFFFFFu);
            if (!n)
                error = "Record ID is not valid: " + hcCut(v, 20);
            else
                d.DQRECORDID = *n;
            break;
        }
        case '@': d.DQTYPE = v.empty() ? ' ' : v.front(); break;
        case 'D': error = readDate(layout, v, "Date", d.DQDATE); break;
        case 'R': error = amount(d.DQREGHRS, 7, "Regular Hours"); break;
        case 'O': error = amount(d.DQOVTHRS, 7, "Overtime Hours"); break;
        case 'P': error = amount(d.DQPREMHRS, 7, "Premium Hours"); break;
        case 'A': error = amount(d.DQAMOUNT, 9, "Amount"); break;
        case 'W': error = amount(d.DQPIECEWORKUNITS, 7, "Piecework Units"); break;
        case 'S': error = time(d.startMinutes, "Start Time"); break;
        case 'F': error = time(d.finishMinutes, "Finish Time"); break;
        case 'C': d.DQCOSTDISTRIBUTION = hcCut(v, 30); break;
        case 'G': d.DQGLACCOUNT = hcCut(v, 10); break;
        case '1': d.DQJOBID = hcCut(v, 10); break;
        case '2': d.DQCOSTCODE = hcCut(v, 14); break;
        case '3': d.DQEQUIPMENT = hcCut(v, 10); break;
        case '4': d.DQCATEGORY = hcCut(v, 10); break;
        case '5': d.DQDESCRIPTION = hcCut(v, 30); break;
        case '6': error = small(d.DQTIMESHEETTYPE, "Timesheet Type"); break;
        case '7': error = small(d.DQDEDUCTION, "Deduction Number"); break;
        case '8': d.DQCERTID = hcCut(v, 8); break;
        case '9': d.DQWCID = hcCut(v, 10); break;
        case 'w': d.DQWCSTATE = hcCut(v, 2); break;
        case 'L': d.DQLBID = hcCut(v, 10); break;
        case 'l': d.DQLBSTATE = hcCut(v, 2); break;
        case 'T': d.DQSTATE = hcCut(v, 2); break;
        case 'Y': d.DQUNEMPSTATE = hcCut(v, 2); break;
        case '%': d.DQLOCAL = hcCut(v, 5); break;
        case '#': error = small(d.DQFRINGETABLE, "Fringe Table"); break;
        default: break;
        }
        if (!error.empty())
            return error;
    }
    // Equipment goes before a job, and a line with neither is type 2. checkDistribution applies
    // the same order and may still change the type through an import code.
    d.DQDTYPE = !d.DQEQUIPMENT.empty() ? 3 : !d.DQJOBID.empty() ? 1 : 2;
    return {};
}

HandcheckPreview readHandcheckFiles(const HandcheckLayout& layout, std::string_view headerText,
                                    std::string_view detailText, const HandcheckChecks& checks)
{
    HandcheckPreview p;
    // An error entry has a 16-bit record number, so a problem in record 70000 is shown at 65535
    // instead of wrapping round to 4464. The text is cut to 50 characters.
    auto note = [&](std::uint32_t record, const std::string& text) {
        p.errors.push_back({std::uint16_t(std::min<std::uint32_t>(record, 65535)), hcCut(text, 50)});
    };
    // Repeated here because this function can be called without ReadHandcheckFiles. Record 0 marks
    // a problem of the device as a whole.
    if (auto problem = handcheckLayoutProblem(layout); !problem.empty()) {
        note(0, problem);
        return p;
    }
    const DeviceLayout split{.format = layout.format == 'T' ? 'T' : layout.format == 'C' ? 'C' : 'F'};
    auto takeHeader = [&](const FileRecord& r, HandcheckHeader& h) {
        std::string error = decodeHandcheckHeader(layout, r, h);
        // The company check sees cleanly decoded headers alone, and is skipped when the caller
        // supplied none. It may fill in fields, so it has to run before the header is stored and
        // sorted by employee.
        if (error.empty() && checks.header)
            error = checks.header(h);
        if (!error.empty())
            note(r.number, error);
        return error.empty();
    };
    auto takeDetail = [&](const FileRecord& r, HandcheckDetail& d) {
        std::string error = decodeHandcheckDetail(layout, r, d);
        if (error.empty() && checks.detail)
            error = checks.detail(d);
        if (!error.empty())
            note(r.number, error);
        return error.empty();
    };
    // Lines are kept beside their check's index until the checks are sorted.
    std::vector<std::pair<std::size_t, HandcheckDetail>> attached;
    if (!layout.twoFiles) {
        // The check the lines belong to (none before the first). An index rather than an optional, whose value
        // GCC 12 at -O3 wrongly takes for uninitialised.
        constexpr std::size_t none = std::size_t(-1);
        std::size_t current = none;
        for (const FileRecord& r : splitRecords(split, headerText)) {
            if (isHeaderLine(layout, r)) {
                HandcheckHeader h;
                // Cleared before the header is decoded, so the lines under a refused check are
                // refused too. Otherwise they would join the check above and be paid with it.
                current = none;
                if (takeHeader(r, h)) {
                    // Accepted checks are numbered from 1 in file order, replacing an ID read from
                    // the file. The lines below take the same number.
                    h.IQRECORDID = std::uint32_t(p.checks.size() + 1);
                    current = p.checks.size();
                    p.checks.push_back(std::move(h));
                }
                continue;
            }
            HandcheckDetail d;
            // The line is checked before its place is, so a faulty line without a check is
            // reported once, for its own fault.
            if (!takeDetail(r, d))
                continue;
            if (current == none) {
                // A line with no check above it would be lost without a word.
                note(r.number, "Detail line without a check");
                continue;
            }
            d.DQRECORDID = p.checks[current].IQRECORDID;
            attached.emplace_back(current, std::move(d));
        }
    } else {
        // All indexes of an ID are kept, so that a repeated ID can be told from a single match
        // when the lines are joined. A blank ID decodes to 0 and is grouped like other numbers.
        std::map<std::uint32_t, std::vector<std::size_t>> byId;
        for (const FileRecord& r : splitRecords(split, headerText)) {
            HandcheckHeader h;
            if (takeHeader(r, h)) {
                byId[h.IQRECORDID].push_back(p.checks.size());
                p.checks.push_back(std::move(h));
            }
        }
        for (const FileRecord& r : splitRecords(split, detailText)) {
            HandcheckDetail d;
            if (!takeDetail(r, d))
                continue;
            // A line must belong to exactly one check: none would drop it, several would pay it twice.
            const auto it = byId.find(d.DQRECORDID);
            if (it == byId.end()) {
                note(r.number, "No check for Record ID " + std::to_string(d.DQRECORDID));
                continue;
            }
            if (it->second.size() > 1) {
                note(r.number, "Several checks for Record ID " + std::to_string(d.DQRECORDID));
                continue;
            }
            attached.emplace_back(it->second.front(), std::move(d));
        }
    }
    std::vector<std::size_t> order(p.checks.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // By employee, checks of one employee in file order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // std::sort does not keep equal elements in order, so the file index is compared second.
        // That makes all keys different and the result the same on each reading.
        return std::pair(p.checks[a].IQEMPLOYEEID, a) < std::pair(p.checks[b].IQEMPLOYEEID, b);
    });
    std::vector<std::size_t> position(order.size());
    std::vector<HandcheckHeader> sorted;
    sorted.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // `order` says which old check goes to place i, and `position` is its inverse. Employees
        // 30, 10, 20 give the order 1, 2, 0, so old check 0 moves to position 2, check 1 to 0 and
        // check 2 to 1.
        position[order[i]] = i;
        sorted.push_back(std::move(p.checks[order[i]]));
    }
    p.checks = std::move(sorted);
    // p.lines runs parallel to p.checks, with an empty list for a check without lines. Whoever
    // reorders or removes checks later must do the same to the lines.
    p.lines.assign(p.checks.size(), {});
    // `attached` is in file order, so the lines of a check keep the order they had in the file.
    for (auto& [index, line] : attached)
        p.lines[position[index]].push_back(std::move(line));
    return p;
}

} // namespace tespr
