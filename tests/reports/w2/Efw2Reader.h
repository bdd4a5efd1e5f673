// A reader of the electronic W-2 file written from the SSA's published layout for filing Forms W-2
// electronically (EFW2) and never from our writer: 512-character records each ended by CR LF, the order
// of the record codes, every field of the RA, RE, RW, RO, RT, RU and RF records with its positions and
// fill (money and counts right-justified and zero-filled, blanks where the publication reserves them),
// and the totals: RT the sums of the RW records, RU of the RO records, RF the count of RW records.
//
// The publication leaves the RS and RV records to the states: their employee block is the publication's,
// their state fields are read here by the state layouts the library keeps for Maryland, Oklahoma, Oregon
// and the other states (the state wage and tax positions 248-297 common to all of them), and each RV is
// checked against the sums of its state's RS records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tespr::testing::efw2 {

enum class Kind {
    Text,     // left-justified, blank filled; no lower-case letter
    Mixed,    // left-justified, blank filled, any letter case (an e-mail address)
    Digits,   // right-justified, zero filled
    Blank,    // reserved by the publication
    Fixed,    // exactly the value given
    Either,   // digits, or blank where the filer has nothing to say
};

struct Field {
    const char* name;
    int from, to;   // positions from 1, both ends included
    Kind kind;
    const char* value = "";
};
using Layout = std::vector<Field>;

// The employee block of RW (from 3) and RS (from 10): SSN, names, address.
inline void employeeBlock(Layout& l, int at)
{
    const int d = at - 3;
    l.insert(l.end(), {{"Social Security Number", 3 + d, 11 + d, Kind::Digits},
                       {"Employee First Name", 12 + d, 26 + d, Kind::Text},
                       {"Employee Middle Name or Initial", 27 + d, 41 + d, Kind::Text},
                       {"Employee Last Name", 42 + d, 61 + d, Kind::Text},
                       {"Suffix", 62 + d, 65 + d, Kind::Text},
                       {"Location Address", 66 + d, 87 + d, Kind::Text},
                       {"Delivery Address", 88 + d, 109 + d, Kind::Text},
                       {"City", 110 + d, 131 + d, Kind::Text},
                       {"State Abbreviation", 132 + d, 133 + d, Kind::Text},
                       {"ZIP Code", 134 + d, 138 + d, Kind::Text},
                       {"ZIP Code Extension", 139 + d, 142 + d, Kind::Text},
                       {"Blank 143", 143 + d, 147 + d, Kind::Blank},
                       {"Foreign State/Province", 148 + d, 170 + d, Kind::Text},
                       {"Foreign Postal Code", 171 + d, 185 + d, Kind::Text},
                       {"Country Code", 186 + d, 187 + d, Kind::Text}});
}

inline const Layout& raLayout()
{
    static const Layout l = {
        {"Record Identifier", 1, 2, Kind::Fixed, "RA"}, {"Submitter's EIN", 3, 11, Kind::Digits},
        {"User Identification", 12, 19, Kind::Text}, {"Software Vendor Code", 20, 23, Kind::Text},
        {"Blank 24", 24, 28, Kind::Blank}, {"Resub Indicator", 29, 29, Kind::Fixed, "0"},
        {"Resub WFID", 30, 35, Kind::Text}, {"Software Code", 36, 37, Kind::Digits},
        {"Company Name", 38, 94, Kind::Text}, {"Company Location Address", 95, 116, Kind::Text},
        {"Company Delivery Address", 117, 138, Kind::Text}, {"Company City", 139, 160, Kind::Text},
        {"Company State Abbreviation", 161, 162, Kind::Text}, {"Company ZIP Code", 163, 167, Kind::Text},
        {"Company ZIP Code Extension", 168, 171, Kind::Text}, {"Blank 172", 172, 176, Kind::Blank},
        {"Company Foreign State/Province", 177, 199, Kind::Text}, {"Company Foreign Postal Code", 200, 214, Kind::Text},
        {"Company Country Code", 215, 216, Kind::Text}, {"Submitter Name", 217, 273, Kind::Text},
        {"Submitter Location Address", 274, 295, Kind::Text}, {"Submitter Delivery Address", 296, 317, Kind::Text},
        {"Submitter City", 318, 339, Kind::Text}, {"Submitter State Abbreviation", 340, 341, Kind::Text},
        {"Submitter ZIP Code", 342, 346, Kind::Text}, {"Submitter ZIP Code Extension", 347, 350, Kind::Text},
        {"Blank 351", 351, 355, Kind::Blank}, {"Submitter Foreign State/Province", 356, 378, Kind::Text},
        {"Submitter Foreign Postal Code", 379, 393, Kind::Text}, {"Submitter Country Code", 394, 395, Kind::Text},
        {"Contact Name", 396, 422, Kind::Text}, {"Contact Phone Number", 423, 437, Kind::Text},
        {"Contact Phone Extension", 438, 442, Kind::Text}, {"Blank 443", 443, 445, Kind::Blank},
        {"Contact E-Mail/Internet", 446, 485, Kind::Mixed}, {"Blank 486", 486, 488, Kind::Blank},
        {"Contact Fax", 489, 498, Kind::Text}, {"Blank 499", 499, 499, Kind::Blank},
        {"Preparer Code", 500, 500, Kind::Text}, {"Blank 501", 501, 512, Kind::Blank}};
    return l;
}

inline const Layout& reLayout()
{
    static const Layout l = {
        {"Record Identifier", 1, 2, Kind::Fixed, "RE"}, {"Tax Year", 3, 6, Kind::Digits},
        {"Agent Indicator Code", 7, 7, Kind::Text}, {"Employer/Agent EIN", 8, 16, Kind::Digits},
        {"Agent for EIN", 17, 25, Kind::Text}, {"Terminating Business Indicator", 26, 26, Kind::Digits},
        {"Establishment Number", 27, 30, Kind::Text}, {"Other EIN", 31, 39, Kind::Text},
        {"Employer Name", 40, 96, Kind::Text}, {"Location Address", 97, 118, Kind::Text},
        {"Delivery Address", 119, 140, Kind::Text}, {"City", 141, 162, Kind::Text},
        {"State Abbreviation", 163, 164, Kind::Text}, {"ZIP Code", 165, 169, Kind::Text},
        {"ZIP Code Extension", 170, 173, Kind::Text}, {"Kind of Employer", 174, 174, Kind::Text},
        {"Blank 175", 175, 178, Kind::Blank}, {"Foreign State/Province", 179, 201, Kind::Text},
        {"Foreign Postal Code", 202, 216, Kind::Text}, {"Country Code", 217, 218, Kind::Text},
        {"Employment Code", 219, 219, Kind::Text}, {"Tax Jurisdiction Code", 220, 220, Kind::Text},
        {"Third-Party Sick Pay Indicator", 221, 221, Kind::Digits}, {"Employer Contact Name", 222, 248, Kind::Text},
        {"Employer Contact Phone Number", 249, 263, Kind::Text}, {"Employer Contact Phone Extension", 264, 268, Kind::Text},
        {"Employer Contact Fax", 269, 278, Kind::Text}, {"Employer Contact E-Mail/Internet", 279, 318, Kind::Mixed},
        {"Blank 319", 319, 512, Kind::Blank}};
    return l;
}

inline const Layout& rwLayout()
{
    static const Layout l = [] {
        Layout r = {{"Record Identifier", 1, 2, Kind::Fixed, "RW"}};
        employeeBlock(r, 3);
        r.insert(r.end(), {
            {"Wages, Tips and Other Compensation", 188, 198, Kind::Digits},
            {"Federal Income Tax Withheld", 199, 209, Kind::Digits},
            {"Social Security Wages", 210, 220, Kind::Digits},
            {"Social Security Tax Withheld", 221, 231, Kind::Digits},
            {"Medicare Wages and Tips", 232, 242, Kind::Digits},
            {"Medicare Tax Withheld", 243, 253, Kind::Digits},
            {"Social Security Tips", 254, 264, Kind::Digits},
            {"Blank 265", 265, 275, Kind::Blank},
            {"Dependent Care Benefits", 276, 286, Kind::Digits},
            {"Deferred Compensation Contributions to Section 401(k)", 287, 297, Kind::Digits},
            {"Deferred Compensation Contributions to Section 403(b)", 298, 308, Kind::Digits},
            {"Deferred Compensation Contributions to Section 408(k)(6)", 309, 319, Kind::Digits},
            {"Deferred Compensation Contributions to Section 457(b)", 320, 330, Kind::Digits},
            {"Deferred Compensation Contributions to Section 501(c)(18)(D)", 331, 341, Kind::Digits},
            {"Blank 342", 342, 352, Kind::Blank},
            {"Nonqualified Plan Section 457 Distributions or Contributions", 353, 363, Kind::Digits},
            {"Employer Contributions to a Health Savings Account", 364, 374, Kind::Digits},
            {"Nonqualified Plan Not Section 457 Distributions or Contributions", 375, 385, Kind::Digits},
            {"Nontaxable Combat Pay", 386, 396, Kind::Digits},
            {"Blank 397", 397, 407, Kind::Blank},
            {"Employer Cost of Premiums for Group Term Life Insurance over $50,000", 408, 418, Kind::Digits},
            {"Income from the Exercise of Nonstatutory Stock Options", 419, 429, Kind::Digits},
            {"Deferrals under a Section 409A Nonqualified Deferred Compensation Plan", 430, 440, Kind::Digits},
            {"Designated Roth Contributions under a Section 401(k) Plan", 441, 451, Kind::Digits},
            {"Designated Roth Contributions under a Section 403(b) Plan", 452, 462, Kind::Digits},
            {"Cost of Employer-Sponsored Health Coverage", 463, 473, Kind::Digits},
            {"Permitted Benefits under a Qualified Small Employer HRA", 474, 484, Kind::Digits},
            {"Blank 485", 485, 485, Kind::Blank},
            {"Statutory Employee Indicator", 486, 486, Kind::Digits},
            {"Blank 487", 487, 487, Kind::Blank},
            {"Retirement Plan Indicator", 488, 488, Kind::Digits},
            {"Third-Party Sick Pay Indicator", 489, 489, Kind::Digits},
            {"Blank 490", 490, 512, Kind::Blank}});
        return r;
    }();
    return l;
}

inline const Layout& roLayout()
{
    static const Layout l = {
        {"Record Identifier", 1, 2, Kind::Fixed, "RO"}, {"Blank 3", 3, 11, Kind::Blank},
        {"Allocated Tips", 12, 22, Kind::Digits}, {"Uncollected Employee Tax on Tips", 23, 33, Kind::Digits},
        {"Medical Savings Account", 34, 44, Kind::Digits}, {"Simple Retirement Account", 45, 55, Kind::Digits},
        {"Qualified Adoption Expenses", 56, 66, Kind::Digits},
        {"Uncollected Social Security or RRTA Tax on Group Term Life Insurance", 67, 77, Kind::Digits},
        {"Uncollected Medicare Tax on Group Term Life Insurance", 78, 88, Kind::Digits},
        {"Income under a Section 409A Nonqualified Deferred Compensation Plan", 89, 99, Kind::Digits},
        {"Blank 100", 100, 110, Kind::Blank},
        {"Designated Roth Contributions under a Governmental Section 457(b) Plan", 111, 121, Kind::Digits},
        {"Income from Qualified Equity Grants under Section 83(i)", 122, 132, Kind::Digits},
        {"Aggregate Deferrals under Section 83(i) Elections", 133, 143, Kind::Digits},
        {"Blank 144", 144, 274, Kind::Blank}, {"Wages Subject to Puerto Rico Tax", 275, 285, Kind::Digits},
        {"Commissions Subject to Puerto Rico Tax", 286, 296, Kind::Digits},
        {"Allowances Subject to Puerto Rico Tax", 297, 307, Kind::Digits},
        {"Tips Subject to Puerto Rico Tax", 308, 318, Kind::Digits},
        {"Total Wages, Commissions, Tips and Allowances Subject to Puerto Rico Tax", 319, 329, Kind::Digits},
        {"Puerto Rico Tax Withheld", 330, 340, Kind::Digits}, {"Retirement Fund Annual Contributions", 341, 351, Kind::Digits},
        {"Blank 352", 352, 362, Kind::Blank},
        {"Total Wages, Tips and Other Compensation Subject to Territory Income Tax", 363, 373, Kind::Digits},
        {"Territory Income Tax Withheld", 374, 384, Kind::Digits}, {"Blank 385", 385, 512, Kind::Blank}};
    return l;
}

// RT: the count of RW records and the total of each RW money field (the RW field's positions beside).
struct Total {
    const char* name;
    int from, to;
    int sumFrom, sumTo;   // the summed field of RW (RT) or RO (RU); 0 = always zeros
};
inline const std::vector<Total>& rtTotals()
{
    static const std::vector<Total> t = {
        {"Wages, Tips and Other Compensation", 10, 24, 188, 198}, {"Federal Income Tax Withheld", 25, 39, 199, 209},
        {"Social Security Wages", 40, 54, 210, 220}, {"Social Security Tax Withheld", 55, 69, 221, 231},
        {"Medicare Wages and Tips", 70, 84, 232, 242}, {"Medicare Tax Withheld", 85, 99, 243, 253},
        {"Social Security Tips", 100, 114, 254, 264}, {"Dependent Care Benefits", 130, 144, 276, 286},
        {"Code D", 145, 159, 287, 297}, {"Code E", 160, 174, 298, 308}, {"Code F", 175, 189, 309, 319},
        {"Code G", 190, 204, 320, 330}, {"Code H", 205, 219, 331, 341},
        {"Nonqualified Plan Section 457", 235, 249, 353, 363}, {"Code W", 250, 264, 364, 374},
        {"Nonqualified Plan Not Section 457", 265, 279, 375, 385}, {"Nontaxable Combat Pay", 280, 294, 386, 396},
        {"Code DD", 295, 309, 463, 473}, {"Code C", 310, 324, 408, 418},
        {"Income Tax Withheld by Third-Party Payer", 325, 339, 0, 0}, {"Code V", 340, 354, 419, 429},
        {"Code Y", 355, 369, 430, 440}, {"Code AA", 370, 384, 441, 451}, {"Code BB", 385, 399, 452, 462},
        {"Code FF", 400, 414, 474, 484}};
    return t;
}
inline const std::vector<Total>& ruTotals()
{
    static const std::vector<Total> t = {
        {"Allocated Tips", 10, 24, 12, 22}, {"Uncollected Employee Tax on Tips", 25, 39, 23, 33},
        {"Medical Savings Account", 40, 54, 34, 44}, {"Simple Retirement Account", 55, 69, 45, 55},
        {"Qualified Adoption Expenses", 70, 84, 56, 66}, {"Uncollected SS or RRTA Tax on GTL", 85, 99, 67, 77},
        {"Uncollected Medicare Tax on GTL", 100, 114, 78, 88}, {"Section 409A Income", 115, 129, 89, 99},
        {"Code EE", 145, 159, 111, 121}, {"Code GG", 160, 174, 122, 132}, {"Code HH", 175, 189, 133, 143},
        {"Wages Subject to Puerto Rico Tax", 355, 369, 275, 285}, {"Commissions Subject to Puerto Rico Tax", 370, 384, 286, 296},
        {"Allowances Subject to Puerto Rico Tax", 385, 399, 297, 307}, {"Tips Subject to Puerto Rico Tax", 400, 414, 308, 318},
        {"Total Subject to Puerto Rico Tax", 415, 429, 319, 329}, {"Puerto Rico Tax Withheld", 430, 444, 330, 340},
        {"Retirement Fund Annual Contributions", 445, 459, 341, 351}, {"Territory Wages", 460, 474, 363, 373},
        {"Territory Income Tax Withheld", 475, 489, 374, 384}};
    return t;
}
inline Layout totalLayout(const char* id, const std::vector<Total>& totals, std::vector<std::pair<int, int>> blanks)
{
    Layout l = {{"Record Identifier", 1, 2, Kind::Fixed, id}, {"Number of Records", 3, 9, Kind::Digits}};
    for (const Total& t : totals)
        l.push_back({t.name, t.from, t.to, Kind::Digits});
    for (auto [from, to] : blanks)
        l.push_back({"Blank", from, to, Kind::Blank});
    return l;
}
inline const Layout& rtLayout()
{
    static const Layout l = totalLayout("RT", rtTotals(), {{115, 129}, {220, 234}, {415, 512}});
    return l;
}
inline const Layout& ruLayout()
{
    static const Layout l = totalLayout("RU", ruTotals(), {{130, 144}, {190, 354}, {490, 512}});
    return l;
}
inline const Layout& rfLayout()
{
    static const Layout l = {{"Record Identifier", 1, 2, Kind::Fixed, "RF"},
                             {"Blank 3", 3, 7, Kind::Blank},
                             {"Number of RW Records", 8, 16, Kind::Digits},
                             {"Blank 17", 17, 512, Kind::Blank}};
    return l;
}

// The state record: the employee block and the state's wage and tax fields as every layout has them;
// the rest as the state's layout (Maryland "24", Oklahoma "40", Oregon "41", the general one) has it.
inline Layout rsLayout(std::string_view stateCode)
{
    Layout l = {{"Record Identifier", 1, 2, Kind::Fixed, "RS"}};
    employeeBlock(l, 10);
    l.insert(l.end(), {{"State Employer Account Number", 248, 267, Kind::Text},
                       {"Blank 268", 268, 273, Kind::Blank},
                       {"State Code", 274, 275, Kind::Digits},   // blank only where the state has no code
                       {"State Taxable Wages", 276, 286, Kind::Digits},
                       {"State Income Tax Withheld", 287, 297, Kind::Digits}});
    if (stateCode == "24") {
        l.insert(l.end(), {{"State and Taxing Entity Codes", 3, 9, Kind::Blank},
                           {"Reporting Period", 197, 202, Kind::Either}, {"Quarter Total Wages", 203, 213, Kind::Either},
                           {"Quarter Taxable Wages", 214, 224, Kind::Either}, {"Blank 225", 225, 247, Kind::Blank},
                           {"Other State Data", 298, 307, Kind::Digits}, {"Blank 308", 308, 327, Kind::Blank},
                           {"Employer EIN", 328, 336, Kind::Digits}, {"Blank 337", 337, 345, Kind::Blank},
                           {"Federal Wages", 346, 356, Kind::Digits}, {"Federal Income Tax Withheld", 357, 367, Kind::Digits},
                           {"State Exemptions", 368, 369, Kind::Digits}, {"Blank 370", 370, 496, Kind::Blank},
                           {"Creation Date", 497, 504, Kind::Digits}, {"Creation Time", 505, 510, Kind::Digits},
                           {"Sequence", 511, 512, Kind::Fixed, "00"}});
    } else if (stateCode == "40") {
        l.insert(l.end(), {{"State Code 3", 3, 4, Kind::Fixed, "40"}, {"Taxing Entity Code", 5, 9, Kind::Blank},
                           {"Blank 195", 195, 247, Kind::Blank}, {"Other State Data", 298, 307, Kind::Blank},
                           {"Tax Type Code", 308, 308, Kind::Text}, {"Local Taxable Wages", 309, 319, Kind::Digits},
                           {"Local Income Tax Withheld", 320, 330, Kind::Digits},
                           {"State Control Number", 331, 337, Kind::Blank}, {"Supplemental Data", 338, 352, Kind::Text},
                           {"Blank 353", 353, 512, Kind::Blank}});
    } else if (stateCode == "41") {
        l.insert(l.end(), {{"State Code 3", 3, 4, Kind::Fixed, "41"}, {"Taxing Entity Code", 5, 9, Kind::Blank},
                           {"Blank 195", 195, 247, Kind::Blank}, {"Blank 298", 298, 347, Kind::Blank},
                           {"Box 14 Local Wages", 348, 358, Kind::Digits}, {"Box 14 Local Tax", 359, 369, Kind::Digits},
                           {"Blank 370", 370, 512, Kind::Blank}});
    } else {
        l.insert(l.end(), {{"State Code 3", 3, 4, Kind::Either}, {"Taxing Entity Code", 5, 9, Kind::Blank},
                           {"Optional Code", 195, 196, Kind::Blank}, {"Reporting Period", 197, 202, Kind::Either},
                           {"Quarter Total Wages", 203, 213, Kind::Digits}, {"Quarter Taxable Wages", 214, 224, Kind::Digits},
                           {"Blank 225", 225, 247, Kind::Blank}, {"Other State Data", 298, 306, Kind::Blank},
                           {"Locality", 307, 308, Kind::Text}, {"Local Taxable Wages", 309, 319, Kind::Digits},
                           {"Local Income Tax Withheld", 320, 330, Kind::Digits}, {"State Account", 331, 340, Kind::Text},
                           {"Locality Sequence", 341, 343, Kind::Either}, {"Blank 344", 344, 512, Kind::Blank}});
    }
    return l;
}

// The state total record of a state: the count and sums of that state's RS records.
inline Layout rvLayout(std::string_view stateCode)
{
    if (stateCode == "24")
        return {{"Record Identifier", 1, 9, Kind::Fixed, "RV24MW508"}, {"Tax Year", 10, 13, Kind::Digits},
                {"Employer EIN", 14, 22, Kind::Digits}, {"State ID", 23, 30, Kind::Text},
                {"Company Name", 31, 87, Kind::Text}, {"Location Address", 88, 109, Kind::Text},
                {"City", 110, 131, Kind::Text}, {"State", 132, 133, Kind::Text}, {"ZIP Code", 134, 138, Kind::Text},
                {"ZIP Code Extension", 139, 142, Kind::Text}, {"Number of RS Records", 143, 148, Kind::Digits},
                {"Maryland Tax Withheld", 149, 160, Kind::Digits}, {"Maryland Tax Withheld 2", 161, 172, Kind::Digits},
                {"Maryland Tax Withheld 3", 173, 184, Kind::Digits}, {"Filler 185", 185, 244, Kind::Digits},
                {"Maryland Wages", 245, 256, Kind::Digits}, {"Filler 257", 257, 268, Kind::Digits},
                {"Contact Name", 269, 295, Kind::Text}, {"Blank 296", 296, 296, Kind::Blank},
                {"Contact Title", 297, 311, Kind::Text}, {"Date", 312, 319, Kind::Digits},
                {"Contact Phone", 320, 329, Kind::Text}, {"Flags", 330, 332, Kind::Fixed, "YNN"},
                {"Industry Code", 333, 338, Kind::Text}, {"Blank 339", 339, 496, Kind::Blank},
                {"Creation Date", 497, 504, Kind::Digits}, {"Creation Time", 505, 510, Kind::Digits},
                {"Sequence", 511, 512, Kind::Fixed, "00"}};
    if (stateCode == "40")
        return {{"Record Identifier", 1, 4, Kind::Fixed, "RV40"}, {"Number of RS Records", 5, 11, Kind::Digits},
                {"Employer EIN", 12, 20, Kind::Digits}, {"Blank 21", 21, 41, Kind::Blank},
                {"State Wages", 42, 56, Kind::Digits}, {"State Income Tax", 57, 71, Kind::Digits},
                {"Local Wages", 72, 86, Kind::Digits}, {"Local Income Tax", 87, 101, Kind::Digits},
                {"Blank 102", 102, 512, Kind::Blank}};
    if (stateCode == "41")
        return {{"Record Identifier", 1, 2, Kind::Fixed, "RV"}, {"Number of RS Records", 3, 9, Kind::Digits},
                {"State Wages", 10, 24, Kind::Digits}, {"State Income Tax", 25, 39, Kind::Digits},
                {"Box 14 Local Wages", 40, 54, Kind::Digits}, {"Box 14 Local Tax", 55, 69, Kind::Digits},
                {"Blank 70", 70, 512, Kind::Blank}};
    return {{"Record Identifier", 1, 2, Kind::Fixed, "RV"}, {"Number of RS Records", 3, 9, Kind::Digits},
            {"State Wages", 10, 24, Kind::Digits}, {"State Income Tax", 25, 39, Kind::Digits},
            {"Filler", 40, 512, Kind::Digits}};
}

// A record of the file with its layout, to read its fields by name.
struct Record {
    std::string text;
    Layout layout;
    std::string code() const { return text.substr(0, 2); }
    std::string operator[](std::string_view name) const
    {
        for (const Field& f : layout)
            if (name == f.name)
                return text.substr(static_cast<std::size_t>(f.from - 1), static_cast<std::size_t>(f.to - f.from + 1));
        return "<no field " + std::string(name) + ">";
    }
    long long number(std::string_view name) const { return std::stoll((*this)[name]); }
    long long at(int from, int to) const
    {
        return std::stoll(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
    }
};

struct File {
    std::vector<Record> records;
    std::vector<std::string> faults;   // empty when the file keeps the publication
    std::vector<Record> of(std::string_view code) const
    {
        std::vector<Record> out;
        for (const Record& r : records)
            if (r.code() == code)
                out.push_back(r);
        return out;
    }
};

inline bool only(std::string_view v, std::string_view chars) { return v.find_first_not_of(chars) == std::string_view::npos; }

inline void checkFields(File& f, const Record& r, std::size_t number)
{
    const std::string where = "record " + std::to_string(number) + " (" + r.code() + ") ";
    for (const Field& field : r.layout) {
        const std::string v = r.text.substr(static_cast<std::size_t>(field.from - 1),
                                            static_cast<std::size_t>(field.to - field.from + 1));
        bool ok = true;
        switch (field.kind) {
        case Kind::Text: ok = v.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
                              (v[0] != ' ' || only(v, " ")); break;
        case Kind::Mixed: ok = v[0] != ' ' || only(v, " "); break;
        case Kind::Digits: ok = only(v, "0123456789"); break;
        case Kind::Blank: ok = only(v, " "); break;
        case Kind::Fixed: ok = v == field.value; break;
        case Kind::Either: ok = only(v, "0123456789") || only(v, " "); break;
        }
        if (!ok)
            f.faults.push_back(where + field.name + " [" + std::to_string(field.from) + "-" + std::to_string(field.to) +
                               "] holds \"" + v + "\"");
    }
}

// Reads and checks the whole file.
inline File readEfw2(std::string_view bytes)
{
    File f;
    if (bytes.size() % 514 != 0)
        f.faults.push_back("the file is " + std::to_string(bytes.size()) + " bytes, not a multiple of 514");
    std::vector<std::string> rsStates;   // each RS record's state code (274-275), in file order
    for (std::size_t at = 0; at + 514 <= bytes.size(); at += 514) {
        const std::string_view raw = bytes.substr(at, 514);
        const std::size_t number = at / 514 + 1;
        if (raw.substr(512) != "\r\n")
            f.faults.push_back("record " + std::to_string(number) + " does not end in CR LF after 512 characters");
        Record r{std::string(raw.substr(0, 512)), {}};
        const std::string code = r.code();
        if (code == "RA") r.layout = raLayout();
        else if (code == "RE") r.layout = reLayout();
        else if (code == "RW") r.layout = rwLayout();
        else if (code == "RO") r.layout = roLayout();
        else if (code == "RT") r.layout = rtLayout();
        else if (code == "RU") r.layout = ruLayout();
        else if (code == "RF") r.layout = rfLayout();
        else if (code == "RS") {
            rsStates.push_back(r.text.substr(273, 2));
            r.layout = rsLayout(rsStates.back());
        } else if (code == "RV") {
            // The state totals follow the states in the order their RS records first came.
            std::vector<std::string> firsts;
            for (const std::string& st : rsStates)
                if (std::find(firsts.begin(), firsts.end(), st) == firsts.end())
                    firsts.push_back(st);
            const std::size_t nth = f.of("RV").size();
            r.layout = rvLayout(nth < firsts.size() ? firsts[nth] : "");
        } else {
            f.faults.push_back("record " + std::to_string(number) + " has the unknown code " + code);
        }
        checkFields(f, r, number);
        // The publication's character set is ASCII: no byte above it anywhere.
        if (r.text.find_first_of(std::string(1, '\0')) != std::string::npos ||
            std::any_of(r.text.begin(), r.text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            f.faults.push_back("record " + std::to_string(number) + " holds a byte outside ASCII");
        // Software code 98 (in-house) or 99 (off-the-shelf), the latter only with the vendor's code.
        if (code == "RA") {
            const std::string software = r["Software Code"], vendor = r["Software Vendor Code"];
            if (software != "98" && software != "99")
                f.faults.push_back("RA Software Code is " + software + ", neither 98 nor 99");
            if ((software == "99") != !only(vendor, " "))
                f.faults.push_back("RA Software Code " + software + " with the vendor code \"" + vendor + "\"");
        }
        f.records.push_back(std::move(r));
    }

    // Order: RA, RE, then each employee's RW with its RO and RS records, RT, RU, RV, RF.
    std::string codes;
    for (const Record& r : f.records) {
        const std::string c = r.code();
        codes += c == "RA" ? 'A' : c == "RE" ? 'E' : c == "RW" ? 'W' : c == "RO" ? 'O' : c == "RS" ? 'S'
               : c == "RT" ? 'T' : c == "RU" ? 'U' : c == "RV" ? 'V' : c == "RF" ? 'F' : '?';
    }
    bool ordered = codes.size() >= 5 && codes.rfind("AEW", 0) == 0 && codes.back() == 'F';
    std::size_t i = 2;
    while (ordered && i < codes.size() && codes[i] == 'W') {
        ++i;
        if (i < codes.size() && codes[i] == 'O')
            ++i;
        while (i < codes.size() && codes[i] == 'S')
            ++i;
    }
    ordered = ordered && i < codes.size() && codes[i++] == 'T';
    if (ordered && i < codes.size() && codes[i] == 'U')
        ++i;
    while (ordered && i < codes.size() && codes[i] == 'V')
        ++i;
    ordered = ordered && i + 1 == codes.size();
    if (!ordered)
        f.faults.push_back("the records come in the order " + codes);

    // Totals.
    const auto rw = f.of("RW"), ro = f.of("RO"), rt = f.of("RT"), ru = f.of("RU"), rf = f.of("RF"), rs = f.of("RS"),
               rv = f.of("RV");
    auto sums = [&](const std::vector<Record>& of, const Record& total, const std::vector<Total>& fields, const char* what) {
        for (const Total& t : fields) {
            long long sum = 0;
            if (t.sumFrom)
                for (const Record& r : of)
                    if (only(r.text.substr(static_cast<std::size_t>(t.sumFrom - 1), static_cast<std::size_t>(t.sumTo - t.sumFrom + 1)), "0123456789"))
                        sum += r.at(t.sumFrom, t.sumTo);
            if (only(total[t.name], "0123456789") && total.number(t.name) != sum)
                f.faults.push_back(std::string(what) + " " + t.name + " is " + total[t.name] + ", the records add to " +
                                   std::to_string(sum));
        }
    };
    if (rt.size() == 1) {
        if (rt[0].number("Number of Records") != static_cast<long long>(rw.size()))
            f.faults.push_back("RT counts " + rt[0]["Number of Records"] + " RW records");
        sums(rw, rt[0], rtTotals(), "RT");
    }
    if (ro.empty() != ru.empty())
        f.faults.push_back("RU records: " + std::to_string(ru.size()) + " for " + std::to_string(ro.size()) + " RO records");
    if (ru.size() == 1) {
        if (ru[0].number("Number of Records") != static_cast<long long>(ro.size()))
            f.faults.push_back("RU counts " + ru[0]["Number of Records"] + " RO records");
        sums(ro, ru[0], ruTotals(), "RU");
    }
    if (rf.size() == 1 && rf[0].number("Number of RW Records") != static_cast<long long>(rw.size()))
        f.faults.push_back("RF counts " + rf[0]["Number of RW Records"] + " RW records");
    std::vector<std::string> firsts;
    for (const std::string& st : rsStates)
        if (std::find(firsts.begin(), firsts.end(), st) == firsts.end())
            firsts.push_back(st);
    if (rv.size() != firsts.size())
        f.faults.push_back(std::to_string(rv.size()) + " RV records for " + std::to_string(firsts.size()) + " states");
    for (std::size_t n = 0; n < rv.size() && n < firsts.size(); ++n) {
        long long count = 0, wages = 0, tax = 0;
        for (const Record& r : rs)
            if (r.text.substr(273, 2) == firsts[n]) {
                ++count;
                wages += r.number("State Taxable Wages");
                tax += r.number("State Income Tax Withheld");
            }
        const Record& v = rv[n];
        const bool md = firsts[n] == "24";
        if (v.number("Number of RS Records") != count || v.number(md ? "Maryland Wages" : "State Wages") != wages ||
            v.number(md ? "Maryland Tax Withheld" : "State Income Tax") != tax)
            f.faults.push_back("RV of state " + firsts[n] + " does not total its " + std::to_string(count) + " RS records");
    }
    return f;
}

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string clipped(std::string v)
{
    v.erase(v.find_last_not_of(' ') + 1);
    return v;
}

} // namespace tespr::testing::efw2
