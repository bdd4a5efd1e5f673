// The employee's Form W-2 for one earnings year, worked out from the year's stored figures when the window
// opens. Only boxes 8, 10, 11, the stored box 12 entries, box 13 and the typed box 14 lines are edited (none
// when it is opened to view); what the view works out itself is shown and never stored; they stay in the PRP and PRE buffers for the employee form to save. Box 12 has four slots: when more entries exist, the
// stored ones keep a slot (they are written back from the slots) and the computed ones left over are listed
// beside the form, with a warning.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace w2_view {

// Works out the W-2 figures for the employee and year in the session's PREMP and PRPRIOR buffers,
// then builds the window that shows them. workOutW2 runs first: it gathers wages, deductions and
// box 12 entries, rewrites the box 12 fields of PRPRIOR and returns the rest in a W2Figures.
// UpdatePRPriorW2 binds controls to those buffers and figures, fills box 14 and the state and
// local lists, and then moves the controls onto the drawn form. Worked-out and typed values have
// separate controls in the same place, with one of the two hidden.
constexpr const char* AmountPicture = "@n-15.2";

// "Anytown, CA  90000", or the second address line first when there is one.
std::array<std::string, 2> addressLines(std::string_view second, std::string_view city, std::string_view state,
                                        std::string_view zip)
{
    const std::string cityLine = clip(city) + ", " + std::string(state) + "  " + std::string(zip);
    if (!clip(second).empty())
        return {clip(second), cityLine};
    return {cityLine, ""};
}

// The first and last fiscal periods whose end dates fall in the year; nothing when none does.
std::optional<std::pair<UShort, UShort>> yearSpan(Session& s, int year)
{
    Alias<GLFISCAL> f(s);
    set(f.fileBuffer(), GLF::KEYFISCALPERIODUP.index);
    std::optional<std::pair<UShort, UShort>> span;
    // The walk counts on period numbers rising with their end dates: earlier years are passed over
    // and the first later year ends it. If periods 13 to 24 end in the year, the result is 13 and
    // 24.
    while (next(f) == err::None) {
        const int y = f.EndDate.year();
        if (y < year)
            continue;
        if (y > year)
            break;
        if (!span)
            span = std::pair{f.FiscalPeriod, f.FiscalPeriod};
        span->second = f.FiscalPeriod;
    }
    return span;
}

// Social Security wages of the year's checks that withheld the employee's share but accrued no employer share.
Decimal wagesWithoutEmployerSS(Session& s, UShort employee, int year)
{
    Decimal sum;
    const auto span = yearSpan(s, year);
    // A year without fiscal periods has no checks to look for, so the sum stays zero and no box 12
    // entry comes of it.
    if (!span)
        return sum;
    Alias<PRTRANS> t(s);
    t.EmployeeID = employee;
    // Reading starts at the year's first period, and the prefix keeps it to this employee. The
    // loop's test on the last period then stops it, so no earlier or later check is read into the
    // sum.
    t.FPPaid = span->first;
    t.fileBuffer().prefix = {View<PRTRANS>::fieldValue(employee)};
    setAt(t, PRTR::KEYEMPLOYEEFPPAID);
    while (next(t) == err::None && t.FPPaid <= span->second)
        if (!t.SSWithheld.isZero() && t.SSAccrued.isZero())
            sum += t.SSWages;
    return sum;
}

// A stored wage base below 50,000 was kept without its hundred thousands.
Decimal repairedWageBase(const Decimal& stored)
{
    // A stored 47,500 becomes 147,500, while 50,000 and above stay as they are. Zero must stay
    // zero, because capAt takes it to mean that there is no limit.
    if (stored > Decimal(0) && stored < Decimal(50000))
        return stored + Decimal(100000);
    return stored;
}

// Lowers wages to the limit in place. A limit of zero or 999,999.99 caps nothing, so an empty
// company record leaves the wages alone.
void capAt(Decimal& wages, const Decimal& limit)
{
    if (!limit.isZero() && limit != 999999.99_d && wages > limit)
        wages = limit;
}

// A box 14 text field holds 20 characters, so a longer description must be cut the same way before
// it can equal a typed line. Clipping comes after the cut, since the cut itself can leave a blank
// at the end.
std::string cut20(std::string_view text)
{
    return clip(cutTo(text, 20));
}

} // namespace w2_view

// Needs the year's record in PRP and changes its box 12 fields: on return they hold only the
// stored entries, each at the same index as in the result's slots. A second call finds those
// entries again, so working out twice loses none of them.
W2Figures workOutW2(Session& s, PRPRIOR& PRP)
{
    using namespace w2_view;
    W2Figures w;
    const UShort employee = PRP.EmployeeID;
    const int year = PRP.EarningsYear;
    w.federalWages = PRP.YTDFedGrossUser;
    // Tips have their own box 7, so they come out of the box 3 wages: 40,000 with 3,000 of tips
    // shows 37,000.
    w.ssWages = Decimal(PRP.YTDSSWAGEUSER) - PRP.YTDSSTipsUser;
    w.medicareWages = PRP.YTDMCWAGEUSER;

    // Computed amounts with the same code become one entry: two deductions under D of 1,000 and
    // 500 give 1,500. Stored entries are read later and stay separate, even under the same code.
    auto addTo = [&w](const std::string& code, const Decimal& amount) {
        for (auto& e : w.box12)
            if (!e.stored && e.code == code) {
                e.amount += amount;
                return;
            }
        w.box12.push_back({code, amount, false});
    };

    const Decimal cc = wagesWithoutEmployerSS(s, employee, year);
    if (!cc.isZero())
        addTo("CC", cc);

    Alias<PREMPD> d(s);
    d.fileBuffer().prefix = {View<PREMPD>::fieldValue(employee)};
    set(d.fileBuffer(), PRED::KEYEMPLOYEEID.index);
    // Starts from the deductions listed for the employee. One without a definition, or without
    // figures for this year, is passed over and changes neither the wages nor box 12.
    while (next(d) == err::None) {
        Alias<PRDED> def(s);
        def.DEDNUMBER = d.DedNumber;
        if (get(def, PRD::KEYDEDNUMBER) != err::None)
            continue;
        Alias<PRPRIORD> y(s);
        y.EmployeeID = employee;
        y.DedNumber = int(d.DedNumber);
        y.EARNINGSYEAR = UShort(year);
        if (get(y, PRPD::KEYEMPLOYEEDEDYEAR) != err::None)
            continue;
        // Each exemption lowers its own wage box. A deduction of 1,000 exempt from federal tax but
        // not from Social Security or Medicare takes 1,000 off box 1 and leaves boxes 3 and 5
        // alone.
        const Decimal amount = y.YEARUSER;
        if (def.EXEMPTFEDTAX == 1)
            w.federalWages -= amount;
        if (def.EXEMPTSS == 1)
            w.ssWages -= amount;
        if (def.EXEMPTMC == 1)
            w.medicareWages -= amount;
        // This test comes after the wage reductions on purpose of effect: a deduction with no
        // code, or with N, still lowers the wages but makes no box 12 entry.
        const std::string code = upper(clip(def.BOX12CODE.view()));
        if (code.empty() || code == "N")
            continue;
        // Code DD reports the whole cost of health coverage, so the matched part is added: 300
        // from the employee and 700 matched give 1,000. Other codes carry the employee's amount
        // alone.
        addTo(code, code == "DD" ? amount + Decimal(y.MATCHYEARUSER) : amount);
    }

    // The stored entries come out of the buffer; whatever keeps a slot goes back into it.
    Str<2>* codes[] = {&PRP.W212aCode, &PRP.W212bCode, &PRP.W212cCode, &PRP.W212dCode};
    Dec<15, 2>* amounts[] = {&PRP.W212AAMOUNT, &PRP.W212BAMOUNT, &PRP.W212CAMOUNT, &PRP.W212DAMOUNT};
    // All four fields are emptied as they are read, because the entries may return at other
    // positions. A field left full would otherwise sit under a computed entry and be saved with
    // the record. An amount without a code makes no entry.
    for (int i = 0; i < 4; ++i) {
        const std::string code = clip(codes[i]->view());
        if (!code.empty())
            w.box12.push_back({code, *amounts[i], true});
        *codes[i] = std::string_view();
        *amounts[i] = 0;
    }
    // The sort mixes stored and computed entries by code. Being stable, it keeps a computed entry
    // ahead of a stored one with the same code, since the computed ones were added first.
    std::stable_sort(w.box12.begin(), w.box12.end(), [](auto& a, auto& b) { return a.code < b.code; });

    // Four slots: every stored entry, then the computed ones by code as room allows.
    std::size_t room = 4 - std::size_t(std::count_if(w.box12.begin(), w.box12.end(), [](auto& e) { return e.stored; }));
    std::vector<W2Box12Entry> slots;
    // With two stored entries and three computed ones, room starts at 2: the first two computed
    // codes get slots and the third goes to the surplus. Stored entries come from four fields at
    // most, so room cannot start below zero.
    for (auto& e : w.box12) {
        if (e.stored || room > 0) {
            if (!e.stored)
                --room;
            slots.push_back(e);
        } else {
            w.surplus.push_back(e);
        }
    }
    // Only stored entries return to the record. Where a computed entry holds slot i, the record's
    // fields i stay empty, which keeps the worked-out amount from being saved.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        w.slots[i] = slots[i];
        if (slots[i].stored) {
            *codes[i] = slots[i].code;
            *amounts[i] = slots[i].amount;
        }
    }

    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    // Without a company record the buffer is emptied, so both limits are zero and neither wage is
    // capped.
    if (next(company) != err::None)
        clear(company);
    // The caps must come after the exempt deductions. Wages of 170,000 less 5,000 exempt, under a
    // limit of 160,000, give 160,000; capping first would give 155,000.
    capAt(w.ssWages, repairedWageBase(company.SSLIMIT));
    capAt(w.medicareWages, company.MCLIMIT);
    return w;
}

// PREMP and PRPRIOR must already hold the employee and the year. Controls and handlers refer to
// this function's local variables, which is sound because run returns only when the window is
// done; nothing bound here may be moved into a shorter scope.
void UpdatePRPriorW2(Session& s)
{
    using namespace w2_view;
    auto& PRE = s.buffer<PREMP>();
    auto& PRP = s.buffer<PRPRIOR>();
    const bool viewing = s.GLOBALREQUEST == ViewRecord;

    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None)
        clear(company);

    // Must come before the box 12 controls are made, since it rearranges the PRP fields they edit
    // and decides which slots are computed.
    W2Figures fig = workOutW2(s, PRP);
    const auto employer = addressLines(company.Address2.view(), company.CITY.view(), company.STATE.view(),
                                       company.ZIP.view());
    std::string employerName = clip(company.COMPANYNAME.view()), employerStreet = clip(company.ADDRESS1.view());
    std::string employerLine1 = employer[0], employerLine2 = employer[1];
    std::string firstMiddle = clip(PRE.FirstName.view());
    // Only the first letter of the middle name is used: Ann with the middle name Lee shows as "Ann
    // L.". A blank middle name adds neither a space nor a full stop.
    if (const std::string middle = left(PRE.Middle.view()); !clip(middle).empty())
        firstMiddle += " " + sub(middle, 1, 1) + ".";
    const auto home = addressLines(PRE.Address2.view(), PRE.City.view(), PRE.State.view(), PRE.Zip.view());
    std::string homeLine1 = home[0], homeLine2 = home[1];
    bool include125 = true;

    WindowManager w(s, "UpdatePRPriorW2", "W-2 Preview");
    w.keepsPlace();
    Window& win = w.window();
    w.prompt("Earnings Year:");
    w.text("?PRP:EarningsYear", PRP.EarningsYear);

    w.prompt("a Employee's social security number");
    w.text("?PRE:SSN", PRE.SSN).withPicture("p###-##-####p");
    w.prompt("b Employer identification number");
    w.text("?SYS:FedTaxID", company.FedTaxID);
    w.prompt("c Employer's name, address, and ZIP code");
    w.text("?SYS:COMPANYNAME", employerName);
    w.text("?SYS:ADDRESS1", employerStreet);
    w.text("?EmployerLine1", employerLine1);
    w.text("?EmployerLine2", employerLine2);
    w.prompt("e Employee's first name and initial");
    w.text("?LOC:FIRSTMIDDLE", firstMiddle);
    w.text("?PRE:LastName", PRE.LastName);
    w.text("?PRE:Suffix", PRE.Suffix);
    w.prompt("f Employee's address and ZIP code");
    w.text("?PRE:Address1", PRE.Address1);
    w.text("?EmployeeLine1", homeLine1);
    w.text("?EmployeeLine2", homeLine2);

    // Makes a display-only amount. The value is taken by reference, so what is passed must outlive
    // the window, as fig and PRP do.
    auto amount = [&](const char* prompt, std::string use, auto& value) {
        w.prompt(prompt);
        w.text(std::move(use), value).withPicture(AmountPicture);
    };
    amount("1 Wages, tips, other compensation", "?Box1", fig.federalWages);
    amount("2 Federal income tax withheld", "?PRP:YTDFedTaxUser", PRP.YTDFedTaxUser);
    amount("3 Social security wages", "?Box3", fig.ssWages);
    amount("4 Social security tax withheld", "?PRP:YTDSocialSecurityUser", PRP.YTDSocialSecurityUser);
    amount("5 Medicare wages and tips", "?Box5", fig.medicareWages);
    amount("6 Medicare tax withheld", "?PRP:YTDMedicareUser", PRP.YTDMedicareUser);
    amount("7 Social security tips", "?PRP:YTDSSTipsUser", PRP.YTDSSTipsUser);
    w.prompt("8 Allocated tips");
    w.entry("?PRP:W28", PRP.W28, AmountPicture);
    w.prompt("10 Dependent care benefits");
    w.entry("?PRP:W210", PRP.W210, AmountPicture);
    w.prompt("11 Nonqualified plans");
    w.entry("?PRP:W211", PRP.W211, AmountPicture);

    // Box 12: a computed entry is shown, a stored one (or an empty slot) is edited.
    Str<2>* codes[] = {&PRP.W212aCode, &PRP.W212bCode, &PRP.W212cCode, &PRP.W212dCode};
    Dec<15, 2>* amounts[] = {&PRP.W212AAMOUNT, &PRP.W212BAMOUNT, &PRP.W212CAMOUNT, &PRP.W212DAMOUNT};
    const char* codeUses[] = {"?PRP:W212aCode", "?PRP:W212bCode", "?PRP:W212cCode", "?PRP:W212dCode"};
    const char* amountUses[] = {"?PRP:W212AAMOUNT", "?PRP:W212BAMOUNT", "?PRP:W212CAMOUNT", "?PRP:W212DAMOUNT"};
    for (int i = 0; i < 4; ++i) {
        const std::string slot(1, char('a' + i));
        w.prompt("12" + slot);
        auto& slotCode = fig.slots[i].code;
        auto& slotAmount = fig.slots[i].amount;
        // An empty slot has no code and so is not computed; it gets the entry fields, which lets
        // the clerk type a new entry there.
        const bool computed = !slotCode.empty() && !fig.slots[i].stored;
        w.text("?Box12" + slot + "Code", slotCode).hide(!computed);
        w.text("?Box12" + slot + "Amount", slotAmount).withPicture(AmountPicture).hide(!computed);
        w.entry(codeUses[i], *codes[i]).upper().hide(computed);
        w.entry(amountUses[i], *amounts[i], AmountPicture).hide(computed);
    }
    auto& surplus = w.add(ControlType::List, "?Box12Surplus");
    surplus.columns = {{.header = "Box 12 entries without a slot", .width = 40}, {.header = "Amount", .width = 60}};
    for (auto& e : fig.surplus)
        surplus.rows.push_back({Cell{.text = e.code}, Cell{.text = format(e.amount, AmountPicture)}});
    surplus.hide(fig.surplus.empty());

    w.prompt("13");
    // These three ticks belong to the employee record, not to the year, so a change here shows on
    // the form of other years too.
    w.check("?PRE:W213a", "Statutory employee", PRE.W213a);
    w.check("?PRE:W213b", "Retirement plan", PRE.W213b);
    w.check("?PRE:W213c", "Third-party sick pay", PRE.W213c);

    // Box 14: four lines. The state disability and Section 125 lines are worked out from the year's figures
    // and shown, never stored: a W-2 made later takes them from the year as it is then. A line typed with the
    // same text shows the worked-out figure and keeps what was typed; the others stay the clerk's to edit.
    Str<20>* texts[] = {&PRP.W214Desc, &PRP.W214bDesc, &PRP.W214cDesc, &PRP.W214dDesc};
    Dec<15, 2>* lineAmounts[] = {&PRP.W214Amount, &PRP.W214BAMOUNT, &PRP.W214CAMOUNT, &PRP.W214DAMOUNT};
    // The control pointers let show switch a line later. The computed texts and amounts are bound
    // to the shown controls, so changing an array element changes what its line displays.
    std::array<Control*, 4> textFields{}, amountFields{}, shownTexts{}, shownAmounts{};
    std::array<std::string, 4> computedText;
    std::array<Decimal, 4> computedAmount;
    w.prompt("14 Other");
    const char* textUses[] = {"?PRP:W214Desc", "?PRP:W214bDesc", "?PRP:W214cDesc", "?PRP:W214dDesc"};
    const char* lineUses[] = {"?PRP:W214Amount", "?PRP:W214BAMOUNT", "?PRP:W214CAMOUNT", "?PRP:W214DAMOUNT"};
    for (int i = 0; i < 4; ++i) {
        const std::string slot(1, char('a' + i));
        textFields[i] = &w.entry(textUses[i], *texts[i]);
        amountFields[i] = &w.entry(lineUses[i], *lineAmounts[i], AmountPicture);
        shownTexts[i] = &w.text("?Box14" + slot + "Desc", computedText[i]);
        shownAmounts[i] = &w.text("?Box14" + slot + "Amount", computedAmount[i]).withPicture(AmountPicture);
    }
    w.check("?LOC:INCLUDE125", "Include Section 125 Deductions in Box 14", include125);

    const UShort employee = PRP.EmployeeID;
    const UShort year = PRP.EarningsYear;
    // Line i shows a worked-out figure (true) or the stored line.
    auto show = [&](int i, bool computed) {
        textFields[i]->hide(computed);
        amountFields[i]->hide(computed);
        shownTexts[i]->hide(!computed);
        shownAmounts[i]->hide(!computed);
    };
    // The line with this text, else the first one empty and not shown yet; -1 when neither is left.
    auto lineFor = [&](const std::string& text) {
        for (int i = 0; i < 4; ++i)
            if (clip(texts[i]->view()) == text || computedText[i] == text)
                return i;
        // A line with an amount but no text counts as used, so a worked-out figure does not cover
        // it.
        for (int i = 0; i < 4; ++i)
            if (clip(texts[i]->view()).empty() && lineAmounts[i]->isZero() && computedText[i].empty())
                return i;
        return -1;
    };
    auto write = [&](const std::string& text, const Decimal& value) {
        const int i = lineFor(text);
        // When no line is free the figure is not shown; typed lines are not pushed out to make
        // room.
        if (i < 0)
            return;
        computedText[i] = text;
        computedAmount[i] = value;
        show(i, true);
    };
    auto fillBox14 = [&] {
        // fillBox14 runs again at each change of the tick, so it first frees the lines of the last
        // run. Without this, figures of an unticked box would stay on view and hold their lines.
        for (int i = 0; i < 4; ++i) {
            computedText[i].clear();
            computedAmount[i] = Decimal();
            show(i, false);
        }
        Alias<PRPRIORS> st(s);
        st.fileBuffer().prefix = {View<PRPRIORS>::fieldValue(employee), View<PRPRIORS>::fieldValue(year)};
        set(st.fileBuffer(), PRPS::KEYEMPLOYEEYEAR.index);
        // Disability lines are placed before the deductions, so they get the first choice of free
        // lines. State CA with a figure gives the text "CA SDI"; a zero figure takes no line.
        while (next(st) == err::None)
            if (!st.YTDDisabilityUser.isZero())
                write(clip(st.StateID.view()) + " SDI", st.YTDDisabilityUser);
        Alias<PRPRIORD> y(s);
        y.fileBuffer().prefix = {View<PRPRIORD>::fieldValue(employee), View<PRPRIORD>::fieldValue(year)};
        set(y.fileBuffer(), PRPD::KEYEMPLOYEEYEAR.index);
        while (next(y) == err::None) {
            Alias<PRDED> def(s);
            def.DEDNUMBER = UShort(Decimal(y.DedNumber).toInt());
            // Only a deduction that is defined, is not an accrual and is marked as Section 125
            // goes further.
            if (get(def, PRD::KEYDEDNUMBER) != err::None || def.ACCRUAL != 0 || def.SECTION125 != 1)
                continue;
            const std::string text = cut20(def.DESCRIPTION.view());
            // include125 starts as true, so filling the box on opening clears no typed line.
            // Clearing happens in the PRP buffer, and ticking the box again brings back the
            // worked-out figure but not the typed amount.
            if (include125) {
                write(text, y.YEARUSER);
                continue;
            }
            // Unticked by the clerk: a line typed with the deduction's text goes.
            for (int i = 0; i < 4; ++i)
                if (clip(texts[i]->view()) == text) {
                    *texts[i] = std::string_view();
                    *lineAmounts[i] = 0;
                }
        }
    };
    // The first filling needs the box 14 controls to exist, because show works through their
    // pointers.
    fillBox14();
    w.after(EventKind::Accepted, "?LOC:INCLUDE125", [&](const UiEvent&) {
        fillBox14();
        return Proceed;
    });

    // Boxes 15 to 20.
    auto& states = w.add(ControlType::List, "?StateList");
    states.columns = {{.header = "15 State", .width = 20},
                      {.header = "Employer's state ID number", .width = 70},
                      {.header = "16 State wages, tips, etc.", .width = 60},
                      {.header = "17 State income tax", .width = 60}};
    {
        Alias<PRPRIORS> st(s);
        st.fileBuffer().prefix = {View<PRPRIORS>::fieldValue(employee), View<PRPRIORS>::fieldValue(year)};
        set(st.fileBuffer(), PRPS::KEYEMPLOYEEYEAR.index);
        while (next(st) == err::None) {
            Alias<PRSTATE> state(s);
            state.StateID = st.StateID.view();
            std::string taxId;
            // A state without its own record still gets a row, with the ID column blank.
            if (get(state, PRS::KEYSTATEID) == err::None)
                taxId = cutTo(clip(state.TaxID.view()), 15);
            // Box 16 is the gross less the non-taxable deductions: 50,000 with 2,000 of deductions
            // shows 48,000.
            states.rows.push_back({Cell{.text = clip(st.StateID.view())}, Cell{.text = taxId},
                                   Cell{.text = format(Decimal(st.YTDStateGrossUser) - st.YTDStateNonTaxableDedUser, AmountPicture)},
                                   Cell{.text = format(Decimal(st.YTDStateTaxUser), AmountPicture)}});
        }
    }
    auto& locals = w.add(ControlType::List, "?LocalList");
    locals.columns = {{.header = "18 Local wages, tips, etc.", .width = 60},
                      {.header = "19 Local income tax", .width = 60},
                      {.header = "20 Locality name", .width = 30}};
    {
        Alias<PRPRIORL> lo(s);
        lo.fileBuffer().prefix = {View<PRPRIORL>::fieldValue(employee), View<PRPRIORL>::fieldValue(year)};
        set(lo.fileBuffer(), PRPL::KEYEMPLOYEEYEAR.index);
        // Local wages are reduced by their non-taxable deductions in the same way as the state
        // wages. Each locality on file for the year makes one row.
        while (next(lo) == err::None)
            locals.rows.push_back({Cell{.text = format(Decimal(lo.YTDLocalGrossUser) - lo.YTDLocalNonTaxableDedUser, AmountPicture)},
                                   Cell{.text = format(Decimal(lo.YTDLocalTaxUser), AmountPicture)},
                                   Cell{.text = clip(lo.LocalityID.view())}});
    }

    // The fields over the drawing of the form, one window unit to 20 thousandths of an inch.
    auto& form = w.image("?W2Form", writeW2FormPicture(year));
    // The picture is 8000 by 4400 thousandths, the last 400 being the strip for title and year.
    // Divided by 20 that is 400 by 220, so a change of the drawing's size must be made here too.
    form.move({0, 0, 400, 220});
    std::map<std::string, Rect> boxAt;
    // Box 1, drawn at 4400, 400 with a size of 1800 by 400, becomes 220, 20 with a size of 90 by
    // 20.
    for (const auto& b : w2FormBoxes())
        boxAt[b.key] = Rect{b.at.x / 20, b.at.y / 20, b.at.width / 20, b.at.height / 20};
    // Line `line` of a box (lines of `tall` units under its caption), across the share [from, to) of its width.
    auto over = [&](const char* use, const char* key, int line, double from = 0, double to = 1, int tall = 10) {
        // The key must be in the form's table, since at throws for one that is not.
        const Rect b = boxAt.at(key);
        // Two units are kept free at each side and eight above for the caption. The last name in
        // box e (0, 90, 220 wide) runs from 0.4 to 0.85 of 216 units: x is 2 + 86 = 88, y is 98
        // and the width is 97.
        win.control(use).move({b.x + 2 + int((b.width - 4) * from), b.y + 8 + line * tall,
                               int((b.width - 4) * (to - from)), tall});
    };
    over("?PRE:SSN", "a", 0);
    over("?SYS:FedTaxID", "b", 0);
    over("?SYS:COMPANYNAME", "c", 0);
    over("?SYS:ADDRESS1", "c", 1);
    over("?EmployerLine1", "c", 2);
    over("?EmployerLine2", "c", 3);
    over("?LOC:FIRSTMIDDLE", "e", 0, 0, 0.4);
    over("?PRE:LastName", "e", 0, 0.4, 0.85);
    over("?PRE:Suffix", "e", 0, 0.85, 1);
    // Box f is 35 units high. Three lines of 8 under the caption end at 32, where the usual 10
    // would end at 38 and run out of the box.
    over("?PRE:Address1", "f", 0, 0, 1, 8);
    over("?EmployeeLine1", "f", 1, 0, 1, 8);
    over("?EmployeeLine2", "f", 2, 0, 1, 8);
    for (auto [use, key] : {std::pair{"?Box1", "1"}, {"?PRP:YTDFedTaxUser", "2"}, {"?Box3", "3"},
                            {"?PRP:YTDSocialSecurityUser", "4"}, {"?Box5", "5"}, {"?PRP:YTDMedicareUser", "6"},
                            {"?PRP:YTDSSTipsUser", "7"}, {"?PRP:W28", "8"}, {"?PRP:W210", "10"}, {"?PRP:W211", "11"}})
        over(use, key, 0);
    // The shown and the edited control of a slot get the same place; the hiding set above leaves
    // one of them visible. A box is 15 units high, so its line is 6 tall.
    for (int i = 0; i < 4; ++i) {
        const std::string slot(1, char('a' + i)), key = "12" + slot;
        over(("?Box12" + slot + "Code").c_str(), key.c_str(), 0, 0.15, 0.35, 6);
        over(codeUses[i], key.c_str(), 0, 0.15, 0.35, 6);
        over(("?Box12" + slot + "Amount").c_str(), key.c_str(), 0, 0.35, 1, 6);
        over(amountUses[i], key.c_str(), 0, 0.35, 1, 6);
    }
    over("?PRE:W213a", "13", 0, 0, 1.0 / 3);
    over("?PRE:W213b", "13", 0, 1.0 / 3, 2.0 / 3);
    over("?PRE:W213c", "13", 0, 2.0 / 3, 1);
    // Box 14 has 35 units for four lines, so they are 6 tall: 8 + 4 × 6 = 32.
    for (int i = 0; i < 4; ++i) {
        const std::string slot(1, char('a' + i));
        over(textUses[i], "14", i, 0, 0.55, 6);
        over(("?Box14" + slot + "Desc").c_str(), "14", i, 0, 0.55, 6);
        over(lineUses[i], "14", i, 0.55, 1, 6);
        over(("?Box14" + slot + "Amount").c_str(), "14", i, 0.55, 1, 6);
    }
    // Both lists share the wide box 15, which is 50 units high: two bands of 20 under the caption
    // end at 48.
    over("?StateList", "15", 0, 0, 1, 20);
    over("?LocalList", "15", 1, 0, 1, 20);
    // Beside the form: the year, the Section 125 choice and the box 12 entries without a slot.
    win.control("?PRP:EarningsYear").move({410, 10, 40, 10});
    // The form ends at 400 across, so controls from 410 on stand clear of it.
    win.control("?LOC:INCLUDE125").move({410, 30, 150, 10});
    surplus.move({410, 50, 150, 60});

    // The box 12 codes and box 14 texts offer what was typed in them before.
    const std::vector<std::string> remembered = {"?PRP:W212aCode", "?PRP:W212bCode", "?PRP:W212cCode",
                                                 "?PRP:W212dCode", "?PRP:W214Desc", "?PRP:W214bDesc",
                                                 "?PRP:W214cDesc", "?PRP:W214dDesc"};
    offerRemembered(s, win, remembered);
    // The typed texts are remembered before the close is asked for, while the controls still hold
    // them.
    w.button("?Close", "&Close", [&] {
        rememberEntries(s, win, remembered);
        w.close(RequestCompleted);
    }).withTip("Accept data and close the window");
    // Opened to view: every box only shows.
    if (viewing)
        win.makeReadOnly();
    // The warning waits for the window to open, so it comes up with the list it speaks of. Entries
    // are joined with commas, as in "C 120.00, D 900.00".
    if (!fig.surplus.empty())
        w.after(EventKind::OpenWindow, {}, [&](const UiEvent&) {
            std::string leftOver;
            for (auto& e : fig.surplus)
                leftOver += (leftOver.empty() ? "" : ", ") + e.code + " " + clip(left(format(e.amount, AmountPicture)));
            message(s, "Box 12 holds four entries; these are listed beside the form instead: " + leftOver + ".",
                    "Box 12", Icon::Exclamation);
            return Proceed;
        });
    w.run();
}

// The window takes its input from the session's buffers, so it is exported as a call without
// arguments.
void registerW2ViewExports(ExportTable& table)
{
    table.add("UPDATEPRPRIORW2@F", noArguments(UpdatePRPriorW2));
}

} // namespace tespr
