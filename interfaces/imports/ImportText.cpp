// The text layer of the timesheet import: a file's records (RFC 4180 for comma and tab files), the fields
// of a record decoded by the device's items, and the employee information record. Nothing here reads the
// company's data, so the fuzz targets build it alone.
#include <algorithm>
#include <cctype>

#include "interfaces/imports/Imports.h"

#include <utility>

#include "platform/runtime/TextRecords.h"

namespace tespr {

namespace {

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

bool allDigits(std::string_view t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> smallNumber(std::string_view t)
{
    t = trimmed(t);
    if (!allDigits(t) || t.size() > 6)
        return std::nullopt;
    int n = 0;
    for (char c : t)
        n = n * 10 + (c - '0');
    return n;
}

std::string upperText(std::string_view t)
{
    std::string u(t);
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string cut(std::string_view t, std::size_t n) { return std::string(t.substr(0, n)); }

std::string clipped(std::string_view t)
{
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return std::string(t);
}

// A two-digit year read into the century that keeps it nearest: 00-49 the 2000s, 50-99 the 1900s.
int fullYear(int year, std::size_t digits)
{
    if (digits <= 2)
        return year < 50 ? 2000 + year : 1900 + year;
    return year;
}

std::optional<Date> makeDate(int month, int day, int year)
{
    if (year < 1801 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return Date::fromMdy(month, day, year);
}

// Positions of a value's digits within one of the separated formats.
std::optional<Date> separatedDate(std::string_view text, char separator, bool dayFirst)
{
    const std::size_t p1 = text.find(separator);
    if (p1 == std::string_view::npos)
        return std::nullopt;
    const std::size_t p2 = text.find(separator, p1 + 1);
    if (p2 == std::string_view::npos)
        return std::nullopt;
    const std::string_view a = trimmed(text.substr(0, p1)), b = trimmed(text.substr(p1 + 1, p2 - p1 - 1)),
                           y = trimmed(text.substr(p2 + 1));
    if (a.size() > 2 || b.size() > 2 || (y.size() != 2 && y.size() != 4))
        return std::nullopt;
    auto first = smallNumber(a), second = smallNumber(b), year = smallNumber(y);
    if (!first || !second || !year)
        return std::nullopt;
    return dayFirst ? makeDate(*second, *first, fullYear(*year, y.size()))
                    : makeDate(*first, *second, fullYear(*year, y.size()));
}

Decimal powerOfTen(int n)
{
    Decimal d = 1;
    for (int i = 0; i < n; ++i)
        d = d * Decimal(10);
    return d;
}

// A number as written, blank being 0; implied decimals divided out. Nothing when it is no number.
std::optional<Decimal> readNumber(std::string_view text, int decimalShift)
{
    text = trimmed(text);
    if (text.empty())
        return Decimal(0);
    auto d = Decimal::parse(text);
    if (!d || d->integerDigits() > 15)
        return std::nullopt;
    if (decimalShift > 0)
        *d = div(*d, powerOfTen(decimalShift), 8);
    return d;
}

bool fits(const Decimal& d, int digits, int places)
{
    return d.round(places).integerDigits() <= digits - places;
}

const char* itemName(char code)
{
    switch (code) {
    case 'E': return "Employee ID";
    case 'v': return "Hours";
    case 'R': return "Regular Hours";
    case 'W': return "Piecework Units";
    case 'O': return "Overtime Hours";
    case 'P': return "Premium Hours";
    case 'S': return "Start Time";
    case 'F': return "Finish Time";
    case '7': return "Deduction Number";
    case '#': return "Fringe Table";
    case 'H': return "Other Pay ID";
    default: return "Amount";
    }
}

} // namespace

std::vector<FileRecord> splitRecords(const DeviceLayout& layout, std::string_view text)
{
    std::vector<FileRecord> out;
    bool skipHeader = layout.headerRecord;
    std::uint32_t number = 0;
    if (layout.format != 'F') {
        for (DelimitedRecord& d : readDelimitedRecords(text, layout.format == 'T' ? '\t' : ',')) {
            if (std::exchange(skipHeader, false))
                continue;
            out.push_back({.number = ++number, .fields = std::move(d.fields), .text = std::move(d.text),
                           .error = std::move(d.error)});
        }
        return out;
    }
    text = withoutByteOrderMark(text);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t e = text.find('\n', at);
        if (e == std::string_view::npos)
            e = text.size();
        std::string_view line = text.substr(at, e - at);
        at = e + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (std::exchange(skipHeader, false) || trimmed(line).empty())
            continue;
        out.push_back({.number = ++number, .text = std::string(line)});
    }
    return out;
}

std::optional<Date> readImportDate(std::string_view text, std::string_view format)
{
    text = trimmed(text);
    if (format == "MM/DD/YY" || format == "MM/DD/YYYY")
        return separatedDate(text, '/', false);
    if (format == "MM-DD-YY" || format == "MM-DD-YYYY")
        return separatedDate(text, '-', false);
    if (format == "DD/MM/YY" || format == "DD/MM/YYYY")
        return separatedDate(text, '/', true);
    if (format == "DD-MM-YY" || format == "DD-MM-YYYY")
        return separatedDate(text, '-', true);
    const bool mmdd = format == "MMDDYY" || format == "MMDDYYYY", ddmm = format == "DDMMYY" || format == "DDMMYYYY";
    if (mmdd || ddmm) {
        const std::size_t yearDigits = format.size() - 4;
        if (text.size() != 4 + yearDigits || !allDigits(text))
            return std::nullopt;
        const int a = *smallNumber(text.substr(0, 2)), b = *smallNumber(text.substr(2, 2));
        const int year = fullYear(*smallNumber(text.substr(4)), yearDigits);
        return mmdd ? makeDate(a, b, year) : makeDate(b, a, year);
    }
    if (format == "YYYYMMDD") {
        if (text.size() != 8 || !allDigits(text))
            return std::nullopt;
        return makeDate(*smallNumber(text.substr(4, 2)), *smallNumber(text.substr(6, 2)), *smallNumber(text.substr(0, 4)));
    }
    return std::nullopt;
}

std::optional<int> readImportTime(std::string_view text)
{
    std::string t = upperText(trimmed(text));
    if (t.empty())
        return 0;
    int add = 0;
    bool am = false;
    if (auto a = t.find('A'); a != std::string::npos) {
        t.resize(a);
        am = true;
    } else if (auto p = t.find('P'); p != std::string::npos) {
        t.resize(p);
        add = 12;
    }
    const std::string_view v = trimmed(t);
    int hour = 0, minute = 0;
    if (auto colon = v.find(':'); colon != std::string_view::npos) {
        auto h = smallNumber(v.substr(0, colon)), m = smallNumber(v.substr(colon + 1, 3));
        if (!h || !m || v.size() > colon + 4)
            return std::nullopt;
        hour = *h;
        minute = *m;
    } else {
        auto m = smallNumber(v.substr(0, 3));
        if (!m || v.size() > 3)
            return std::nullopt;
        minute = *m;
    }
    if (am && hour == 12)
        hour = 0;
    if (add && hour >= 1 && hour <= 11)
        hour += 12;
    if (hour > 23 || minute > 59 || ((am || add) && hour > 23))
        return std::nullopt;
    return hour * 60 + minute;
}

std::string completeImportCostCode(std::string_view code, int c)
{
    std::string s = clipped(code);
    const int n = int(s.size());
    if (n == 0 || c <= 0)
        return s;
    if (n == c)
        return s + "L";
    if (n < c) {
        if (s.back() != 'L')
            return std::string(std::size_t(c - n), '0') + s + "L";
        const std::string code = s.substr(0, s.size() - 1);
        return std::string(std::size_t(c - int(code.size())), '0') + code + "L";
    }
    return s;
}

std::optional<Decimal> readImportHours(std::string_view text, int decimalShift)
{
    text = trimmed(text);
    std::optional<Decimal> hours;
    if (auto colon = text.find(':'); colon != std::string_view::npos) {
        auto h = smallNumber(text.substr(0, colon)), m = smallNumber(text.substr(colon + 1));
        if (!h || !m)
            return std::nullopt;
        hours = Decimal(*h) + div(Decimal(*m), Decimal(60), 8);
        if (decimalShift > 0)
            *hours = div(*hours, powerOfTen(decimalShift), 8);
    } else {
        hours = readNumber(text, decimalShift);
    }
    if (!hours)
        return std::nullopt;
    return hours->round(2);
}

std::string decodeRecord(const DeviceLayout& layout, const FileRecord& record, int costCodeLength, ImportRecord& q)
{
    q = ImportRecord{};
    if (!record.error.empty())
        return record.error;
    const int shift = std::clamp(layout.decimalShift, 0, 8);
    const auto starts = startPositions(layout.items);
    bool hasStart = false, hasFinish = false;
    for (std::size_t k = 0; k < layout.items.size(); ++k) {
        const FieldItem& item = layout.items[k];
        std::string field;
        if (layout.format == 'F') {
            const std::size_t s = std::size_t(starts[k] - 1);
            if (s < record.text.size())
                field = record.text.substr(s, std::size_t(item.length));
            std::string_view f = trimmed(field);
            if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
                f = f.substr(1, f.size() - 2);
            field = std::string(f);
        } else if (k < record.fields.size()) {
            field = record.fields[k];
        }
        const std::string_view value = trimmed(field);
        auto bad = [&](const char* what) { return std::string(what) + " is not valid: " + std::string(value.substr(0, 20)); };
        auto number = [&](Decimal& into, int digits, int places) -> bool {
            auto d = readNumber(value, shift);
            if (!d || !fits(*d, digits, places))
                return false;
            into = d->round(places);
            return true;
        };
        auto hours = [&](Decimal& into) -> bool {
            auto h = readImportHours(value, shift);
            if (!h || !fits(*h, 7, 2))
                return false;
            into = *h;
            return true;
        };
        switch (item.code) {
        case 'E': {
            auto n = value.empty() ? std::optional<int>(0) : smallNumber(value);
            if (!n || *n > 65535)
                return bad("Employee ID");
            q.IQEMPLOYEEID = std::uint16_t(*n);
            break;
        }
        case 'X': q.IQEXTERNALEMPLOYEEID = cut(value, 20); break;
        case 'C': {
            std::string joined = q.IQCOSTDISTRIBUTION.empty() ? std::string(value) : q.IQCOSTDISTRIBUTION + " " + std::string(value);
            q.IQCOSTDISTRIBUTION = cut(trimmed(joined), 30);
            break;
        }
        case 'D': {
            auto d = readImportDate(value, layout.dateFormat);
            if (!d)
                return value.empty() ? std::string("Date missing") : bad("Date");
            q.IQDATE = *d;
            break;
        }
        case 'v': if (!hours(q.IQHOURS)) return bad("Hours"); break;
        case 'R':
        case 'W': if (!hours(q.IQREGHRS)) return bad(itemName(item.code)); break;
        case 'O': if (!hours(q.IQOVTHRS)) return bad("Overtime Hours"); break;
        case 'P': if (!hours(q.IQPREMHRS)) return bad("Premium Hours"); break;
        case 'y': {
            q.IQRATETYPE = cut(value, 2);
            const std::string type = upperText(q.IQRATETYPE);
            if (type.empty() || type == "RT") {
                q.IQREGHRS = q.IQHOURS;
                q.IQOVTHRS = q.IQPREMHRS = Decimal(0);
            } else if (type == "OT") {
                q.IQOVTHRS = q.IQHOURS;
                q.IQREGHRS = q.IQPREMHRS = Decimal(0);
            } else if (type == "PT") {
                q.IQPREMHRS = q.IQHOURS;
                q.IQREGHRS = q.IQOVTHRS = Decimal(0);
            }
            break;
        }
        case 'S':
        case 'F': {
            auto t = readImportTime(value);
            if (!t)
                return bad(itemName(item.code));
            (item.code == 'S' ? q.startMinutes : q.finishMinutes) = *t;
            (item.code == 'S' ? hasStart : hasFinish) = true;
            break;
        }
        case 'G': q.IQGLACCOUNT = cut(value, 10); break;
        case '1': q.IQJOBID = cut(value, 10); break;
        case '2': q.IQCOSTCODE = cut(completeImportCostCode(cut(value, 14), costCodeLength), 14); break;
        case '3': q.IQEQUIPMENT = cut(value, 10); break;
        case '4': q.IQCATEGORY = cut(value, 10); break;
        case '5': q.IQDESCRIPTION = cut(value, 30); break;
        case '6': q.IQTTYPE = cut(value, 1); break;
        case '8': q.IQCERTID = cut(value, 8); break;
        case '9': q.IQWCID = cut(value, 10); break;
        case 'w': q.IQWCSTATE = cut(value, 2); break;
        case 'L': q.IQLBID = cut(value, 10); break;
        case 'l': q.IQLBSTATE = cut(value, 2); break;
        case 'T': q.IQSTATE = cut(value, 2); break;
        case 'Y': q.IQUNEMPSTATE = cut(value, 2); break;
        case '%': q.IQLOCAL1 = cut(value, 5); break;
        case '&': q.IQLOCAL2 = cut(value, 5); break;
        case 'e': q.IQEQUIPMENTUSED = cut(value, 10); break;
        case '7':
        case '#':
        case 'H': {
            auto n = value.empty() ? std::optional<int>(0) : smallNumber(value);
            if (!n || *n > (item.code == 'H' ? 999999 : 255))
                return bad(itemName(item.code));
            if (item.code == '7') q.IQDEDUCTIONNO = *n;
            else if (item.code == '#') q.IQFRINGETABLE = *n;
            else q.IQOTHERPAY = std::uint32_t(*n);
            break;
        }
        case ']': if (!number(q.IQFEDTAX, 11, 2)) return bad("Fed Withholding"); break;
        case '}': if (!number(q.IQSTATETAX, 11, 2)) return bad("State Withholding"); break;
        case 'r': if (!number(q.IQREGEARN, 9, 2)) return bad("Regular Earnings"); break;
        case 'o': if (!number(q.IQOVTEARN, 9, 2)) return bad("Overtime Earnings"); break;
        case 'p': if (!number(q.IQPREMEARN, 9, 2)) return bad("Premium Earnings"); break;
        case 'b': if (!number(q.IQREGRATE, 9, 2)) return bad("Regular Rate"); break;
        case 'c': if (!number(q.IQOVTRATE, 9, 2)) return bad("Overtime Rate"); break;
        case 'd': if (!number(q.IQPREMRATE, 9, 2)) return bad("Premium Rate"); break;
        case 'a': if (!number(q.IQSALARYAMOUNT, 9, 2)) return bad("Salary Amount"); break;
        case 't': if (!number(q.IQREPORTEDTIPS, 9, 2)) return bad("Reported Tips"); break;
        case 'h': if (!number(q.IQRETAINEDTIPS, 9, 2)) return bad("Retained Tips"); break;
        default: break;
        }
    }
    if (hasStart && hasFinish) {
        // A finish before the start is a shift past midnight.
        int minutes = q.finishMinutes - q.startMinutes;
        if (minutes < 0)
            minutes += 24 * 60;
        q.IQREGHRS = div(Decimal(minutes), Decimal(60), 2);
    }
    return {};
}

std::string employeeInfoFileName(std::string_view timesheetFile)
{
    const std::size_t slash = timesheetFile.find_last_of("/\\");
    const std::size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string name = upperText(timesheetFile.substr(nameAt));
    const std::size_t pxp = name.find("PXP");
    if (pxp == std::string::npos)
        return {};
    std::string out(timesheetFile);
    out.replace(nameAt + pxp, 3, "PXE");
    return out;
}

std::optional<EmployeeInfoRecord> readEmployeeInfoLine(std::string_view line, std::string* error)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (trimmed(line).empty() || line.front() == 'B')
        return std::nullopt;
    auto fail = [&](std::string why) -> std::optional<EmployeeInfoRecord> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (line.size() < 21)
        return fail("Record too short");
    auto at = [&](std::size_t from, std::size_t length) {
        return from - 1 < line.size() ? std::string(trimmed(line.substr(from - 1, length))) : std::string();
    };
    auto letter = [&](std::size_t pos) { return pos - 1 < line.size() ? char(std::toupper(static_cast<unsigned char>(line[pos - 1]))) : ' '; };
    EmployeeInfoRecord r;
    r.externalId = at(7, 15);
    if (r.externalId.empty())
        return fail("Employee number missing");
    r.lastName = at(22, 15);
    r.firstName = at(37, 14);
    r.middle = at(51, 1);
    r.address1 = at(52, 30);
    r.address2 = at(82, 30);
    r.city = at(112, 16);
    r.state = at(128, 2);
    r.fullName = r.firstName + " " + (r.middle.empty() ? std::string() : r.middle + ". ") + r.lastName;
    const std::string zip = at(130, 9);
    if (zip.size() == 9 && allDigits(zip))
        r.zip = zip.substr(0, 4) == "0000" ? zip.substr(4, 5) : zip.substr(0, 5) + "-" + zip.substr(5, 4);
    else
        r.zip = zip;
    const std::string phone = at(139, 10);
    if (phone.size() == 10 && allDigits(phone))
        r.phone = (phone.substr(0, 3) == "000" ? std::string() : "(" + phone.substr(0, 3) + ") ") + phone.substr(3, 3) + "-" +
                  phone.substr(6, 4);
    else
        r.phone = phone;
    r.male = letter(149) == 'M';
    r.ssn = at(150, 9);
    auto sixDigitDate = [&](const std::string& t, Date& into) -> bool {
        if (t.empty() || t == "000000")
            return true;
        if (t.size() != 6 || !allDigits(t))
            return false;
        auto d = readImportDate(t, "MMDDYY");
        if (!d)
            return false;
        into = *d;
        return true;
    };
    if (!sixDigitDate(at(159, 6), r.birthDate))
        return fail("Birth date is not valid");
    r.married = letter(175) == 'M';
    const std::string whole = at(181, 5), cents = at(186, 2);
    if ((!whole.empty() && !allDigits(whole)) || (!cents.empty() && !allDigits(cents)))
        return fail("Rate is not valid");
    r.rate = Decimal(whole.empty() ? 0 : *smallNumber(whole)) + div(Decimal(cents.empty() ? 0 : *smallNumber(cents)), Decimal(100), 2);
    r.salaried = letter(236) == 'S';
    r.hireText = line.size() >= 242 ? std::string(line.substr(236, 6)) : at(237, 6);
    r.terminationText = line.size() >= 248 ? std::string(line.substr(242, 6)) : at(243, 6);
    if (!sixDigitDate(clipped(r.hireText), r.hireDate))
        return fail("Hire date is not valid");
    if (!sixDigitDate(clipped(r.terminationText), r.terminationDate))
        return fail("Termination date is not valid");
    r.active = letter(252) == 'A';
    return r;
}

} // namespace tespr
