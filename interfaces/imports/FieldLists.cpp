// The field lists of import devices: three characters an item (a code and a two-digit length), the code
// table of timesheet devices, column letters and start positions, and the date formats.
#include <array>

#include "interfaces/imports/Imports.h"

namespace tespr {

namespace {

// Translates between the stored form of an import device's field list and what the program works
// with. decodeFieldList cuts the stored text into items of code and length, encodeFieldList writes
// them back, and startPositions turns the lengths into the columns of a fixed-width line. The
// names and codes of timesheet contents both come from kCodes, so its order is the order of the
// names offered. Nothing here touches the session or a file.
struct CodeName {
    char code;
    const char* name;
};
// In the order the device form offers them.
constexpr std::array<CodeName, 44> kCodes{{
    {'E', "Employee ID"}, {'X', "External Emp ID"}, {'D', "Date"}, {'v', "Hours"}, {'R', "Regular Hours"},
    {'O', "Overtime Hours"}, {'P', "Premium Hours"}, {'r', "Regular Earnings"}, {'o', "Overtime Earnings"},
    {'p', "Premium Earnings"}, {'b', "Regular Rate"}, {'c', "Overtime Rate"}, {'d', "Premium Rate"},
    {'y', "Rate Type"}, {'a', "Salary Amount"}, {'t', "Reported Tips"}, {'h', "Retained Tips"},
    {'W', "Piecework Units"}, {'S', "Start Time"}, {'F', "Finish Time"}, {'C', "Cost Distribution"},
    {'G', "GL Account"}, {'1', "Job ID"}, {'2', "Cost Code"}, {'3', "Equipment ID"}, {'4', "Cost Category"},
    {'5', "Description"}, {'6', "Timesheet Type"}, {'7', "Deduction Number"}, {'8', "Certified Craft"},
    {'9', "Workers Comp Craft"}, {'w', "Workers Comp State"}, {'L', "Gen Liability Craft"},
    {'l', "Gen Liability State"}, {'T', "State"}, {'Y', "Unemployment State"}, {'%', "Locality 1"},
    {'&', "Locality 2"}, {'#', "Fringe Table"}, {']', "Fed Withholding Amount"}, {'}', "State Withholding Amount"},
    {'H', "Other Pay ID"}, {'e', "Equipment Used"}, {'U', "Unused"},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// "E05D08" gives code E with length 5, then code D with length 8. Trailing blanks are dropped
// first, and an incomplete group at the end is ignored.
std::vector<FieldItem> decodeFieldList(std::string_view joined, bool stopAtEnd)
{
    std::size_t length = joined.size();
    while (length > 0 && joined[length - 1] == ' ')
        --length;
    std::vector<FieldItem> items;
    for (std::size_t at = 0; at + 3 <= length; at += 3) {
        const std::string_view item = joined.substr(at, 3);
        // Without `stopAtEnd` the same three characters are read as an item with code # and length
        // 0.
        if (stopAtEnd && item == "###")
            break;
        FieldItem f;
        f.code = item[0];
        // Blanks count as 0, as the two digits are read as a number.
        f.length = (isDigit(item[1]) ? item[1] - '0' : 0) * 10 + (isDigit(item[2]) ? item[2] - '0' : 0);
        items.push_back(f);
    }
    return items;
}

// A list that does not fit is refused as a whole rather than cut, since a cut could split an item
// or lose the last ones. Lengths are limited to 0 to 99 by their two digits; 5 is written as 05.
std::optional<std::string> encodeFieldList(const std::vector<FieldItem>& items, std::size_t width)
{
    std::string text;
    for (const FieldItem& f : items) {
        if (f.length < 0 || f.length > 99)
            return std::nullopt;
        text += f.code;
        text += char('0' + f.length / 10);
        text += char('0' + f.length % 10);
    }
    if (text.size() > width)
        return std::nullopt;
    return text;
}

const std::vector<std::string>& timesheetContentsNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const CodeName& c : kCodes)
            v.emplace_back(c.name);
        return v;
    }();
    return names;
}

// The comparison is case-sensitive, as R and r are different contents. A code outside the table
// reads as "Unused", which contentsCode turns into U, so such a code does not survive a round
// trip.
std::string contentsName(char code)
{
    for (const CodeName& c : kCodes)
        if (c.code == code)
            return c.name;
    return "Unused";
}

char contentsCode(std::string_view name)
{
    for (const CodeName& c : kCodes)
        if (name == c.name)
            return c.code;
    return 'U';
}

// Letters come out last first, and the subtraction of 1 is there because no letter stands for
// zero. For 28, 27 % 26 gives B and 27 / 26 leaves 1, which gives A: "AB". Zero or a negative
// number gives an empty name.
std::string columnName(int number)
{
    std::string letters;
    for (int n = number; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

// Positions count from 1: lengths 5, 8 and 3 start at 1, 6 and 14. Unused items must stay in the
// list, as their lengths move the items after them.
std::vector<int> startPositions(const std::vector<FieldItem>& items)
{
    std::vector<int> starts;
    int start = 1, previous = 0;
    for (const FieldItem& f : items) {
        start += previous;
        starts.push_back(start);
        previous = f.length;
    }
    return starts;
}

const std::vector<std::string>& dateFormats()
{
    static const std::vector<std::string> formats{"MM/DD/YY",   "MM-DD-YY",   "MMDDYY",     "MM/DD/YYYY", "MM-DD-YYYY",
                                                  "MMDDYYYY",   "DD/MM/YY",   "DD-MM-YY",   "DDMMYY",     "DD/MM/YYYY",
                                                  "DD-MM-YYYY", "DDMMYYYY",   "YYYYMMDD"};
    return formats;
}

} // namespace tespr
