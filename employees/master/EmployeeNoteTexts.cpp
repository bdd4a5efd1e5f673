// The words of the employee change history. Each audited employee field is one row of a table: how its
// value is compared, how it is shown and which sentence form reports its change, so that the order of the
// rows is the order of the note.
#include "employees/master/EmployeeNoteTexts.h"

#include <cstdio>
#include <vector>

#include "employees/master/EmployeeAudit.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

// Compares an old and a new copy of an employee, or of one deduction line, and words each
// difference as a sentence for a note. employeeFieldChanges walks the rows of employeeRows: a row
// turns the two values into Sides and, when their keys differ, hands them to sentence.
// timeOffChanges works by time-off class, and the line functions word a deduction line that was
// added, changed or removed. employeeFieldChanges and timeOffChanges put a break before each
// sentence, while newEmployeeSummary puts breaks only between its lines. Text collected in a
// NoteMemo is cut to its width.
void NoteMemo::append(std::string_view more)
{
    text = cutTo(clip(text) + std::string(more), width);
}

// The remainder is padded to four digits, so a number ending in 0067 gives "XXX-XX-0067". Zero
// gives four zeros here; a caller that wants a blank must test for it.
std::string maskedSSN(long ssn)
{
    if (ssn < 0)
        ssn = -ssn;
    char last4[8];
    std::snprintf(last4, sizeof last4, "%04ld", ssn % 10000);
    return std::string("XXX-XX-") + last4;
}

std::string maskedAccount(std::string_view digits)
{
    // Clipped first, so that trailing blanks are not counted among the last four characters.
    const std::string out = clip(digits);
    const std::size_t n = utf8Length(out);
    // "12345678" becomes "XXXX5678". Up to four characters come back as they are; the test also
    // keeps the unsigned n - 4 from wrapping round.
    return n <= 4 ? out : std::string(n - 4, 'X') + right(out, 4);
}

// Named, not anonymous: a unity build joins this file with others of the folder.
namespace note_texts {

// A picture's text inside a sentence: left-justified and clipped.
template <class V>
std::string shown(const V& value, std::string_view picture)
{
    // The picture pads to its full width, which inside a sentence would leave gaps before and
    // after the value.
    return clip(left(format(value, picture)));
}

std::string clipped(std::string_view v) { return clip(v); }

// One side of a comparison: what is compared, what the sentence shows, and whether it counts as empty.
struct Side {
    // The key alone decides whether there was a change. It may hold more than the text shows, so
    // it must not be put into a sentence.
    std::string key;
    std::string text;
    // Chooses between the added, removed and changed wording. Form::Plain does not look at it, so
    // Sides made for that form may leave it false.
    bool empty = false;
};

Side textSide(std::string_view v)
{
    // Clipping makes trailing blanks no change, while a difference in case is one.
    std::string t = clip(v);
    return {t, t, t.empty()};
}
// Zero counts as empty, so a number going from 0 to 3 is worded as added, not as changed from 0.
Side numberSide(const Decimal& d) { return {d.toString(), d.isZero() ? std::string() : plain(d), d.isZero()}; }
Side amountSide(const Decimal& d, std::string_view picture) { return {d.toString(), shown(d, picture), d.isZero()}; }
// Writes the value in hexadecimal floating point, which loses nothing. Rates that differ only
// beyond the decimals a picture shows still get different keys.
std::string realKey(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}
Side realSide(double v, std::string_view picture) { return {realKey(v), shown(v, picture), v == 0}; }
// The key is the day number, so the comparison does not depend on the picture the date is shown
// with.
Side dateSide(Date d, std::string_view picture)
{
    return {std::to_string(d.dayNumber()), shown(d, picture), d.isNull()};
}

// Plain names both values whatever they are. The others word a value that appears or disappears
// differently from one that changes, each in its own way.
enum class Form { Quoted, Plain, Amount, AddedRemoved, Dated };

// Expects sides with different keys, so at most one of them is empty and the last return of a form
// can assume an empty old side. In the quoted form, City from "Provo" to blank reads "City of
// 'Provo' was removed."
std::string sentence(Form form, const std::string& cap, const Side& o, const Side& n)
{
    switch (form) {
    case Form::Quoted:
        if (!o.empty && !n.empty)
            return cap + " changed from '" + o.text + "' to '" + n.text + ".'";
        if (!o.empty)
            return cap + " of '" + o.text + "' was removed.";
        return cap + " of '" + n.text + "' was added.";
    case Form::Plain:
        return cap + " changed from " + o.text + " to " + n.text + ".";
    case Form::Amount:
        if (!o.empty && !n.empty)
            return cap + " changed from " + o.text + " to " + n.text + ".";
        // Setting an amount to zero does not name the old amount, unlike the forms that report a
        // removal.
        if (!o.empty)
            return cap + " set to zero.";
        return cap + " set at " + n.text + ".";
    case Form::AddedRemoved:
        if (!o.empty && !n.empty)
            return cap + " changed from " + o.text + " to " + n.text + ".";
        if (!o.empty)
            return cap + " of " + o.text + " was removed.";
        return cap + " of " + n.text + " was added.";
    case Form::Dated:
        // The old side is tested first here because a date that appears is the first of the three
        // cases; both sides cannot be null when the keys differ.
        if (o.empty)
            return cap + " of " + n.text + " added.";
        // A cleared date is reported as removed rather than as a change to nothing.
        if (n.empty)
            return cap + " of " + o.text + " was removed.";
        return cap + " changed from " + o.text + " to " + n.text + ".";
    }
    return {};
}

// A row answers the sentence (or sentences, noteCRLF-joined) its change gives, or blank when unchanged.
using Row = std::function<std::string(const PREMP& o, const PREMP& n, const NoteWords& w)>;
using SideOf = std::function<Side(const PREMP&, const NoteWords&)>;

// One function reads both records, so old and new get their keys in the same way. The row keeps
// its own copies of caption and function, as it outlives this call.
Row compared(std::string cap, Form form, SideOf side)
{
    return [cap = std::move(cap), form, side = std::move(side)](const PREMP& o, const PREMP& n, const NoteWords& w) {
        Side a = side(o, w), b = side(n, w);
        return a.key == b.key ? std::string() : sentence(form, cap, a, b);
    };
}
// The old and the new value shown differently (marital status).
Row compared(std::string cap, Form form, SideOf oldSide, SideOf newSide)
{
    // The two functions may word a value differently but must build their keys alike, or an
    // unchanged field would be reported.
    return [cap = std::move(cap), form, oldSide = std::move(oldSide), newSide = std::move(newSide)](
               const PREMP& o, const PREMP& n, const NoteWords& w) {
        Side a = oldSide(o, w), b = newSide(n, w);
        return a.key == b.key ? std::string() : sentence(form, cap, a, b);
    };
}
// A fixed sentence chosen by the new value: on when not zero, or only when 1.
template <class M>
Row flag(M PREMP::*field, std::string whenOn, std::string whenOff, bool onlyOne = false)
{
    // Captures by value, since the strings are gone when flag returns. The raw values are compared
    // first, so the sentence is chosen only for a field that changed.
    return [=](const PREMP& o, const PREMP& n, const NoteWords&) {
        if (o.*field == n.*field)
            return std::string();
        // With onlyOne a value such as 2 counts as off; without it, as on.
        return (onlyOne ? n.*field == 1 : n.*field != 0) ? whenOn : whenOff;
    };
}
template <std::size_t N>
SideOf text(Str<N> PREMP::*field)
{
    // Holds only the pointer to the member. The value is read when a row runs, so one table serves
    // all employees.
    return [field](const PREMP& e, const NoteWords&) { return textSide((e.*field).view()); };
}
template <class M>
SideOf number(M PREMP::*field)
{
    return [field](const PREMP& e, const NoteWords&) { return numberSide(Decimal(e.*field)); };
}
template <class M>
SideOf amount(M PREMP::*field, std::string picture)
{
    return [field, picture](const PREMP& e, const NoteWords&) { return amountSide(e.*field, picture); };
}
SideOf real(double PREMP::*field, std::string picture)
{
    // The picture is copied into the function because the row is used long after the caller's
    // string has gone.
    return [field, picture](const PREMP& e, const NoteWords&) { return realSide(e.*field, picture); };
}
SideOf date(Date PREMP::*field)
{
    return [field](const PREMP& e, const NoteWords&) { return dateSide(e.*field, "@d1"); };
}

// Both wordings are prepared here and the choice is left to each call, because the table is built
// once while ratesAsChanges comes with the words of the call. A rate going from 0 to 15 is
// "changed from" one to the other in the first form and "was added" in the second.
Row rateRow(std::string cap, double PREMP::*field)
{
    auto asChange = compared(cap, Form::Plain, real(field, "@n7.2"));
    auto asAdded = compared(cap, Form::AddedRemoved, real(field, "@n7.2"));
    return [=](const PREMP& o, const PREMP& n, const NoteWords& w) {
        return w.ratesAsChanges ? asChange(o, n, w) : asAdded(o, n, w);
    };
}

// Type 0 is an amount; any other type gets a percent sign after the number.
std::string extraPicture(Byte type) { return type == 0 ? "@n18.2" : "@n18.2~%~"; }

const std::vector<Row>& employeeRows()
{
    // Built on the first call and then shared by all calls. A row must therefore capture nothing
    // that belongs to one employee or one call; such things reach it through its arguments.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        r.push_back(compared("Name", Form::Plain, text(&PREMP::FullName)));
        r.push_back(compared("Address 1", Form::Quoted, text(&PREMP::Address1)));
        r.push_back(compared("Address 2", Form::Quoted, text(&PREMP::Address2)));
        r.push_back(compared("City", Form::Quoted, text(&PREMP::City)));
        r.push_back(compared("State", Form::Quoted, text(&PREMP::State)));
        r.push_back(compared("Zip", Form::Quoted, text(&PREMP::Zip)));
        r.push_back(compared("Phone", Form::Quoted, text(&PREMP::Phone)));
        r.push_back(compared("Email", Form::Quoted, text(&PREMP::Email)));
        // The key holds the whole number, so a change in the hidden digits is noticed, while the
        // sentence shows only the masked form. Zero gives a blank text because maskedSSN would
        // show zeros.
        r.push_back(compared("Social Security Number", Form::Quoted, [](const PREMP& e, const NoteWords&) {
            return Side{std::to_string(e.SSN), e.SSN ? maskedSSN(e.SSN) : std::string(), e.SSN == 0};
        }));
        r.push_back(flag(&PREMP::Executive, "Executive Employee status was enabled.",
                         "Executive Employee status was disabled."));
        // The reason is added on a line of its own, and only when the date has changed. A new
        // reason under the same date gives no sentence.
        r.push_back([termination = compared("Termination Date", Form::Dated, date(&PREMP::TerminationDate))](
                        const PREMP& o, const PREMP& n, const NoteWords& w) {
            std::string s = termination(o, n, w);
            if (!s.empty() && !clipped(n.TerminationReason).empty())
                s += std::string(noteCRLF) + clipped(n.TerminationReason);
            return s;
        });
        r.push_back(compared("Re-Hire Date", Form::Dated, date(&PREMP::ReHireDate)));
        // The functions differ for values other than 0 and 1: the old side reads "Single", the new
        // side blank. Both use the number as key.
        r.push_back(compared(
            "Marital Status", Form::Plain,
            [](const PREMP& e, const NoteWords&) {
                return Side{std::to_string(e.MaritalStatus), e.MaritalStatus == 1 ? "Married" : "Single"};
            },
            [](const PREMP& e, const NoteWords&) {
                return Side{std::to_string(e.MaritalStatus),
                            e.MaritalStatus == 0 ? "Single" : e.MaritalStatus == 1 ? "Married" : ""};
            }));
        // The table's number is compared and its name shown, so renaming a tax table is not
        // reported as a change of the employee.
        r.push_back(compared("Federal Tax Table", Form::Plain, [](const PREMP& e, const NoteWords& w) {
            return Side{std::to_string(e.TaxTable), w.taxTableName(e.TaxTable)};
        }));
        r.push_back(compared("W-4 Year", Form::Plain, [](const PREMP& e, const NoteWords&) {
            return Side{e.W4Year.toString(), plain(e.W4Year)};
        }));
        // The last argument makes 1 the only value that counts as checked, as in
        // newEmployeeSummary.
        r.push_back(flag(&PREMP::W4STEP2CHECKBOX, "W-4 Step 2 Checkbox was Checked.", "W-4 Step 2 Checkbox was Unchecked.",
                         true));
        r.push_back(compared("W-4 Exemption Amount", Form::Amount, amount(&PREMP::FEDEXEMPTAMOUNT, "@n18.2")));
        r.push_back(compared("W-4 Other Income Amount", Form::Amount, amount(&PREMP::FEDOTHERINCOME, "@n18.2")));
        r.push_back(compared("W-4 Deductions Amount", Form::Amount, amount(&PREMP::FEDTOTALDEDUCTIONS, "@n18.2")));
        // The types are known to differ at the second return, so the old type alone picks the
        // sentence.
        r.push_back([](const PREMP& o, const PREMP& n, const NoteWords&) {
            if (o.AdditionalFederalType == n.AdditionalFederalType)
                return std::string();
            return std::string(o.AdditionalFederalType == 0
                                   ? "W-4 Extra Federal type changed from 'Amount' to 'Percent of Gross'."
                                   : "W-4 Extra Federal type changed from 'Percent of Gross' to 'Amount'.");
        });
        // Each side uses the picture of its own type, so an amount may change into a percentage
        // within one sentence. The key is the number only: when just the type changes, the row
        // above reports it and this one stays silent.
        r.push_back(compared("W-4 Extra Federal", Form::Amount, [](const PREMP& e, const NoteWords&) {
            return amountSide(e.AdditionalFederal, extraPicture(e.AdditionalFederalType));
        }));
        r.push_back(compared("Default Tax State", Form::Quoted, text(&PREMP::TaxState)));
        r.push_back(compared("Default Work Comp State", Form::Quoted, text(&PREMP::WCompState)));
        r.push_back(compared("Default Gen Liability State", Form::Quoted, text(&PREMP::LBState)));
        r.push_back(compared("Default Unemployment State", Form::Quoted, text(&PREMP::UnempState)));
        r.push_back(compared("Default Locality 1", Form::Quoted, text(&PREMP::DefaultLocality1)));
        r.push_back(compared("Default Locality 2", Form::Quoted, text(&PREMP::DefaultLocality2)));
        r.push_back(compared("Pay Periods per Year", Form::Quoted, number(&PREMP::PayPeriods)));
        r.push_back(compared("Federal Exemptions", Form::Quoted, number(&PREMP::FedExempt)));
        r.push_back(compared("State Exemptions", Form::Quoted, number(&PREMP::StateExempt)));
        r.push_back(compared("Default Work Comp Code", Form::Quoted, text(&PREMP::WComp)));
        r.push_back(compared("Default Gen Liability Code", Form::Quoted, text(&PREMP::Liability)));
        r.push_back(compared("Default Certified Code", Form::Quoted, text(&PREMP::Certified)));
        r.push_back(compared("Default Fringe Table", Form::Quoted, [](const PREMP& e, const NoteWords&) {
            return numberSide(Decimal(unsigned(e.DefaultUnion)));
        }));
        r.push_back(compared("Pay Type", Form::Quoted, text(&PREMP::PayType)));
        r.push_back(rateRow("Regular Rate", &PREMP::RegularRate));
        r.push_back(rateRow("Overtime Rate", &PREMP::OvertimeRate));
        r.push_back(rateRow("Premium Rate", &PREMP::PremiumRate));
        r.push_back(compared("Annual Salary", Form::AddedRemoved, amount(&PREMP::YearlySalary, "@n19.2")));
        r.push_back(compared("Hours Per Pay Period", Form::Quoted, number(&PREMP::HoursPerPayPeriod)));
        r.push_back(compared("Commission Rate", Form::AddedRemoved, real(&PREMP::CommissionRate, "@n7.2~%~")));
        r.push_back(flag(&PREMP::FICA, "Pay FICA box was checked.", "Pay FICA box was unchecked."));
        r.push_back(flag(&PREMP::DirectDeposit, "Direct Deposit was turned on.", "Direct Deposit was turned off."));
        // The codes decide whether there is a change, but the wording comes from eeoBefore and
        // eeoNow, so the caller must fill both to match the two records.
        r.push_back([](const PREMP& o, const PREMP& n, const NoteWords& w) {
            if (o.EEOCategory == n.EEOCategory)
                return std::string();
            const std::string before = clipped(w.eeoBefore), now = clipped(w.eeoNow);
            // A first category is "set" rather than "changed", so the sentence does not name
            // "None" as a former value.
            if (before == "None")
                return "EEO Job Description was set to '" + now + "'.";
            return "EEO Job Description was changed from '" + before + "' to '" + now + "'.";
        });
        // Worded by hand because its sentences fit none of the forms. Equal texts are handled
        // first, so at most one side is blank afterwards.
        r.push_back([](const PREMP& o, const PREMP& n, const NoteWords&) {
            const std::string before = clipped(o.DriverLicense), now = clipped(n.DriverLicense);
            if (before == now)
                return std::string();
            if (now.empty())
                return "Drivers License Number " + before + " was removed.";
            if (before.empty())
                return "Drivers License Number " + now + " was added.";
            return "Drivers License Number was changed from " + before + " to " + now + ".";
        });
        using UserField = Str<40> PREMP::*;
        // Static, so that the rows can use the array without capturing it, long after this
        // function has returned.
        static constexpr UserField userFields[15] = {&PREMP::UD1,  &PREMP::UD2,  &PREMP::UD3,  &PREMP::UD4,
                                                     &PREMP::UD5,  &PREMP::UD6,  &PREMP::UD7,  &PREMP::UD8,
                                                     &PREMP::UD9,  &PREMP::UD10, &PREMP::UD11, &PREMP::UD12,
                                                     &PREMP::UD13, &PREMP::UD14, &PREMP::UD15};
        // The index also picks the label from userFieldLabels, so the labels must be in the same
        // order as UD1 to UD15. It is captured by value because the loop variable changes.
        for (std::size_t i = 0; i < 15; ++i)
            r.push_back([i](const PREMP& o, const PREMP& n, const NoteWords& w) {
                const std::string before = clipped(o.*userFields[i]), now = clipped(n.*userFields[i]);
                if (before == now)
                    return std::string();
                return clipped(w.userFieldLabels[i]) + " was changed from " + before + " to " + now;
            });
        return r;
    }();
    return rows;
}

// One time-off class of an employee: the sixteen values the audit compares.
struct TimeOff {
    // timeOff fills this struct by position. A new or moved field must take the same place in all
    // three of its lists; many neighbours share a type, so a swap would compile and report the
    // wrong item.
    Byte tracking;
    std::string unitType;
    double earned;
    Date next;
    Decimal frequency;
    std::string interval;
    double rate;
    Byte reset;
    Decimal limit;
    Decimal annualMax;
    Decimal minimum;
    Byte onTimeOff;
    double accrued;
    Decimal carryOver;
    Decimal maxCarryOver;
    Byte annualLimit;

    // Tells timeOffChanges whether a class needs a heading at all. A field left out here would
    // never be reported on its own.
    bool operator==(const TimeOff& b) const
    {
        return tracking == b.tracking && unitType == b.unitType && earned == b.earned && next == b.next &&
               frequency == b.frequency && interval == b.interval && rate == b.rate && reset == b.reset &&
               limit == b.limit && annualMax == b.annualMax && minimum == b.minimum && onTimeOff == b.onTimeOff &&
               accrued == b.accrued && carryOver == b.carryOver && maxCarryOver == b.maxCarryOver &&
               annualLimit == b.annualLimit;
    }
};

// The kinds 0, 1 and 2 are also the indexes of timeOffTitles, so the order here must agree with
// the titles. Any value other than 0 and 1 reads the Pen fields.
TimeOff timeOff(const PREMP& e, int kind)
{
    switch (kind) {
    case 0:
        return {e.VacTracking, clipped(e.VacType), e.VacEarned, e.VACDATE, e.VacFrequency, clipped(e.VacInterval),
                e.VacRate, e.VACRESET, e.VACLIMIT, e.VacAnnualMax, e.VacMinimum, e.VacCalcOnVacHours,
                e.VacHoursAccrued, e.VacCarryOver, e.VacMaxCarryOver, e.VacLimitType};
    case 1:
        return {e.SickTracking, clipped(e.SickType), e.SickEarned, e.SICKDATE, e.SickFrequency,
                clipped(e.SickInterval), e.SickRate, e.SICKRESET, e.SICKLIMIT, e.SickAnnualMax, e.SickMinimum,
                e.SickCalcOnSickHours, e.SickHoursAccrued, e.SickCarryOver, e.SickMaxCarryOver, e.SickLimitType};
    default:
        return {e.PenTracking, clipped(e.PenType), e.PenEarned, e.PENDATE, e.PenFrequency, clipped(e.PenInterval),
                e.PenRate, e.PENRESET, e.PENLIMIT, e.PenAnnualMax, e.PenMinimum, e.PenCalcOnPenHours,
                e.PenHoursAccrued, e.PenCarryOver, e.PenMaxCarryOver, e.PenLimitType};
    }
}

// Starts with a break and four blanks, so each item stands indented under the class heading.
std::string changedFromTo(const std::string& what, const std::string& o, const std::string& n)
{
    return std::string(noteCRLF) + "    " + what + " was changed from " + o + " to " + n + ".";
}

std::string boxItem(const std::string& box, Byte now)
{
    return std::string(noteCRLF) + "    The " + box + " box was " + (now == 1 ? "checked" : "unchecked");
}

std::string timeOffItems(const TimeOff& o, const TimeOff& n, const std::string& title)
{
    std::string out;
    // Unit, rate, frequency and interval form one method. A change in any of them, or in several,
    // gives a single item that shows the whole method before and after.
    if (o.unitType != n.unitType || o.rate != n.rate || o.frequency != n.frequency || o.interval != n.interval)
        out += std::string(noteCRLF) + "    Method changed from \"" +
               methodText(o.unitType, o.rate, o.frequency, o.interval) + "\"" + std::string(noteCRLF) + "    to \"" +
               methodText(n.unitType, n.rate, n.frequency, n.interval) + "\".";
    if (o.earned != n.earned)
        out += changedFromTo("\"Remaining to be used\"", plain(o.earned), plain(n.earned));
    // Dates need a picture, while the numbers around them are shown with plain.
    if (o.next != n.next)
        out += changedFromTo("Next Accrual Date", shown(o.next, "@d01"), shown(n.next, "@d01"));
    if (o.annualMax != n.annualMax)
        out += changedFromTo("\"Maximum employee can use per year\"", plain(o.annualMax), plain(n.annualMax));
    if (o.limit != n.limit)
        out += changedFromTo("\"Maximum employee can accrue\"", plain(o.limit), plain(n.limit));
    if (o.annualLimit != n.annualLimit)
        out += boxItem("\"Annual Limit\"", n.annualLimit);
    if (o.accrued != n.accrued)
        out += changedFromTo("\"Accrued Year to Daate\"", plain(o.accrued), plain(n.accrued));
    if (o.reset != n.reset)
        out += boxItem("\"Reset Remaining to be used\"", n.reset);
    if (o.carryOver != n.carryOver)
        out += changedFromTo("\"Carried over from Prior Year\"", plain(o.carryOver), plain(n.carryOver));
    if (o.maxCarryOver != n.maxCarryOver)
        out += changedFromTo("\"Maximum Carry-over Allowed\"", plain(o.maxCarryOver), plain(n.maxCarryOver));
    // The title goes into the name of the box, so the item reads differently for each class.
    if (o.onTimeOff != n.onTimeOff)
        out += boxItem("\"Accrue " + title + " when taking Paid Time Off\"", n.onTimeOff);
    return out;
}

std::string lineHeading(const PREMPD& line, const LineKind& kind)
{
    // With the word "Deduction", number 3 and the description "Dental" this gives "Deduction (3)
    // Dental".
    return kind.word + " (" + std::to_string(line.DedNumber) + ") " + clipped(line.DEDDESCRIPTION);
}

// The rate is listed even when it is zero; every other setting gets a line only when it is set.
// The picture for the limits is the caller's, as addedLineGroup and newEmployeeSummary use
// different widths.
std::string settingLines(const PREMPD& l, const LineKind& kind, std::string_view limitPicture)
{
    std::string out = std::string(noteCRLF) + "Deduction Rate set to " + plain(l.RATE) + ".";
    auto line = [&out](const std::string& s) { out += std::string(noteCRLF) + s; };
    if (!l.NOTTOEXCEED.isZero())
        line("Limit per pay period set to " + shown(l.NOTTOEXCEED.value(), limitPicture) + ".");
    if (!l.MONTHLYLIMIT.isZero())
        line("Monthly limit set to " + shown(l.MONTHLYLIMIT.value(), limitPicture) + ".");
    // The account passes through maskedAccount, so the note shows at most its last four digits.
    if (l.DirectDepAccountID != 0)
        line("Direct deposit account set to " + maskedAccount(std::to_string(l.DirectDepAccountID)) + ".");
    if (l.IGNOREEXEMPTFLAGS == 1)
        line("Ignore Exempt Flags box was Checked");
    if (l.VENDORID != 0)
        line("Vendor ID for deducted amounts set to " + std::to_string(l.VENDORID) + ".");
    if (l.APBATCHID != 0)
        line("Invoice batch ID for deducted amounts set to " + std::to_string(l.APBATCHID) + ".");
    // The match lines take their word from kind, so the same code serves every kind of line.
    if (l.MATCHVENDORID != 0)
        line("Vendor ID for " + kind.matchWord + " amounts set to " + std::to_string(l.MATCHVENDORID) + ".");
    if (l.MATCHAPBATCHID != 0)
        line("Invoice batch ID for " + kind.matchWord + " amounts set to " + std::to_string(l.MATCHAPBATCHID) + ".");
    return out;
}

} // namespace note_texts

std::string employeeFieldChanges(const PREMP& old, const PREMP& now, const NoteWords& words)
{
    std::string out;
    // Every row runs on every call and answers blank when its field is unchanged. Two equal
    // records therefore give an empty string, which a caller can test.
    for (auto& row : note_texts::employeeRows())
        if (std::string s = row(old, now, words); !s.empty())
            out += std::string(noteCRLF) + s;
    return out;
}

std::string timeOffChanges(const PREMP& old, const PREMP& now, const NoteWords& words)
{
    std::string out;
    for (int kind = 0; kind < 3; ++kind) {
        note_texts::TimeOff o = note_texts::timeOff(old, kind), n = note_texts::timeOff(now, kind);
        // Skips the class before the heading is written, so a class without changes leaves no
        // trace in the note.
        if (o == n)
            continue;
        const std::string title = note_texts::clipped(words.timeOffTitles[static_cast<std::size_t>(kind)]);
        out += std::string(noteCRLF) + "Changes to " + title + " tracking:" + note_texts::timeOffItems(o, n, title);
    }
    return out;
}

std::string methodText(std::string_view unitType, double rate, const Decimal& frequency, std::string_view interval)
{
    // Without a rate the unit, frequency and interval say nothing, so they are ignored.
    if (rate == 0)
        return "No Accrual Defined";
    // Any unit but "H" reads as dollars. The plural needs a rate above 1, so both 1 and 0.5 say
    // "Hour".
    std::string out = plain(rate) + " " + (note_texts::clipped(unitType) == "H" ? "Hour" : "Dollar") + (rate > 1 ? "s" : "");
    // Rate 2, unit "H", frequency 3 and interval "week" give "2 Hours every 3 weeks"; with
    // frequency 1 it is "2 Hours per week". The interval must be stored in the singular, since the
    // s is added here.
    if (frequency > Decimal(1))
        out += " every " + plain(frequency) + " " + note_texts::clipped(interval) + "s";
    else
        out += " per " + note_texts::clipped(interval);
    // A long interval or number can push the text past 32 characters, and its end is then lost.
    return cutTo(out, 32);
}

std::string addedLineGroup(const PREMPD& line, const LineKind& kind)
{
    // Starts with the heading and no break, unlike employeeFieldChanges, so whoever joins several
    // groups must supply the breaks.
    return note_texts::lineHeading(line, kind) + " added with the following settings:" + note_texts::settingLines(line, kind, "@n7.2");
}

std::string changedLineGroup(const PREMPD& o, const PREMPD& n, const LineKind& kind)
{
    // The items are collected first and the heading put in front at the end, so that a line
    // without changes gives a blank answer instead of a bare heading.
    std::string out;
    auto change = [&out](const std::string& what, const std::string& a, const std::string& b) {
        out += std::string(noteCRLF) + what + " changed from " + a + " to " + b + ".";
    };
    // The picture has room for a minus sign. Both values are always shown, so a rate set to zero
    // reads as a change and not as a removal.
    if (o.RATE != n.RATE)
        change("Deduction Rate", note_texts::shown(o.RATE, "@n-15.2"), note_texts::shown(n.RATE, "@n-15.2"));
    if (o.NOTTOEXCEED != n.NOTTOEXCEED)
        change("Limit per pay period", note_texts::shown(o.NOTTOEXCEED.value(), "@n-15.2"), note_texts::shown(n.NOTTOEXCEED.value(), "@n-15.2"));
    if (o.MONTHLYLIMIT != n.MONTHLYLIMIT)
        change("Monthly limit", note_texts::shown(o.MONTHLYLIMIT.value(), "@n-15.2"), note_texts::shown(n.MONTHLYLIMIT.value(), "@n-15.2"));
    if (o.IGNOREEXEMPTFLAGS != n.IGNOREEXEMPTFLAGS)
        out += std::string(noteCRLF) + "Ignore Exempt Flags box was" + (n.IGNOREEXEMPTFLAGS == 1 ? " Checked." : " Unchecked.");
    // Compared as full numbers and masked only for display, so a change in the hidden digits is
    // still reported.
    if (o.DirectDepAccountID != n.DirectDepAccountID)
        change("Direct deposit account", maskedAccount(std::to_string(o.DirectDepAccountID)),
               maskedAccount(std::to_string(n.DirectDepAccountID)));
    if (o.VENDORID != n.VENDORID)
        change("Vendor ID for deducted amounts", std::to_string(o.VENDORID), std::to_string(n.VENDORID));
    if (o.APBATCHID != n.APBATCHID)
        change("Invoice batch ID for deducted amounts", std::to_string(o.APBATCHID), std::to_string(n.APBATCHID));
    if (o.MATCHVENDORID != n.MATCHVENDORID)
        change("Vendor ID for " + kind.matchWord + " amounts", std::to_string(o.MATCHVENDORID),
               std::to_string(n.MATCHVENDORID));
    if (o.MATCHAPBATCHID != n.MATCHAPBATCHID)
        change("Invoice batch ID for " + kind.matchWord + " amounts", std::to_string(o.MATCHAPBATCHID),
               std::to_string(n.MATCHAPBATCHID));
    // A line whose description alone differs also ends here: the description appears in the
    // heading but is not compared.
    if (out.empty())
        return out;
    // The heading is taken from the new line, so it shows the present description.
    return "List of Changes to " + note_texts::lineHeading(n, kind) + ":" + out;
}

std::string removedLineText(const PREMPD& old, const LineKind& kind)
{
    // The line no longer has a new copy, so the heading can only come from the old one.
    return note_texts::lineHeading(old, kind) + " removed.";
}

std::string newEmployeeSummary(const PREMP& e, const std::vector<PREMPD>& lines, const NoteWords& words)
{
    // One entry for each line of the note. An empty address still takes its line, whereas the
    // values passed to ifSet are dropped when blank.
    std::vector<std::string> out;
    out.push_back(note_texts::clipped(e.FullName));
    out.push_back(note_texts::clipped(e.Address1));
    out.push_back(note_texts::clipped(e.Address2));
    out.push_back(note_texts::clipped(e.City) + ", " + left(e.State.view(), 2) + " " + note_texts::clipped(e.Zip));
    out.push_back("");
    out.push_back("Phone: " + note_texts::clipped(e.Phone));
    out.push_back("Email " + note_texts::clipped(e.Email));
    out.push_back("Social Security: " + maskedSSN(e.SSN));
    out.push_back(std::string("Marital Status:") +
                  (e.MaritalStatus == 0 ? " Single" : e.MaritalStatus == 1 ? " Married" : ""));
    out.push_back("W-4 Information:");
    out.push_back("    Federal Tax Table: " + words.taxTableName(e.TaxTable));
    // The W-4 form has no exemption count from 2020 on, so later years list the Step 2(c) box and
    // the amounts instead. A year of 0 takes the first branch.
    if (e.W4Year < 2020) {
        out.push_back("    Federal Exemptions: " + note_texts::shown(e.FedExempt.value(), "@n2"));
    } else {
        out.push_back(std::string("    Step 2(c) box: ") + (e.W4STEP2CHECKBOX == 1 ? "Checked" : "Unchecked"));
        out.push_back("    Exemption Amount: " + note_texts::shown(e.FEDEXEMPTAMOUNT.value(), "@n12.2"));
        out.push_back("    Other Income: " + note_texts::shown(e.FEDOTHERINCOME.value(), "@n12.2"));
        out.push_back("    Deductions: " + note_texts::shown(e.FEDTOTALDEDUCTIONS.value(), "@n12.2"));
    }
    // Outside the year test, because the extra withholding is listed for old and new forms alike.
    // Only type 1 is shown as a percentage.
    out.push_back("    Extra Withholding: " +
                  note_texts::shown(e.AdditionalFederal.value(), e.AdditionalFederalType == 1 ? "@n12.2~%~" : "@n12.2"));
    out.push_back("State Exemptions: " + note_texts::shown(e.StateExempt.value(), "@n2"));
    if (e.HireDate)
        out.push_back("Hire Date: " + note_texts::shown(e.HireDate, "@d1b"));
    // Label and value go in together or not at all, so a blank state or locality leaves no empty
    // label behind.
    auto ifSet = [&out](const std::string& label, std::string_view v) {
        if (!note_texts::clipped(v).empty())
            out.push_back(label + note_texts::clipped(v));
    };
    ifSet("Tax State: ", e.TaxState.view());
    ifSet("Work Comp State: ", e.WCompState.view());
    ifSet("Gen Liability State: ", e.LBState.view());
    ifSet("Unemployment State: ", e.UnempState.view());
    ifSet("Local 1: ", e.DefaultLocality1.view());
    ifSet("Local 2: ", e.DefaultLocality2.view());
    if (!e.PayPeriods.isZero())
        out.push_back("Pay Periods: " + plain(e.PayPeriods.value()));
    // Only the rates that belong to the pay type are listed. The match is exact, and a type
    // outside these four adds no line.
    const std::string payType = note_texts::clipped(e.PayType);
    if (payType == "Hourly") {
        out.push_back("Pay Type: Hourly");
        out.push_back("Regular Rate: " + note_texts::shown(e.RegularRate, "@n7.2"));
        out.push_back("Overtime Rate: " + note_texts::shown(e.OvertimeRate, "@n7.2"));
        out.push_back("Premium Rate: " + note_texts::shown(e.PremiumRate, "@n7.2"));
    } else if (payType == "Salary") {
        out.push_back("Pay Type: Salary");
        out.push_back("Annual Salary: " + note_texts::shown(e.YearlySalary.value(), "@n15.2"));
    } else if (payType == "Commission") {
        out.push_back("Pay Type: Commission");
        out.push_back("Commission Rate: " + note_texts::shown(e.CommissionRate, "@n7.2"));
    } else if (payType == "Piecework") {
        out.push_back("Pay Type: Piecework");
    }
    const LineKind deduction;   // a new employee's lines are all called deductions, their matches "matched"
    for (auto& l : lines) {
        // The empty entry sets each deduction apart by a blank line. The entry after it holds
        // breaks of its own from settingLines, so it covers several lines of the note.
        out.push_back("");
        out.push_back(note_texts::lineHeading(l, deduction) + " added with the following settings:" +
                      note_texts::settingLines(l, deduction, "@n15.2"));
    }
    std::string memo;
    for (std::size_t i = 0; i < out.size(); ++i)
        memo += (i ? std::string(noteCRLF) : std::string()) + out[i];
    return memo;
}

} // namespace tespr
