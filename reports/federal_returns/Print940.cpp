// Form 940 drawn on blank paper: page 1, page 2, Schedule A when line 1b or line 2 is ticked, and the 940-V
// voucher page. Every value comes from the figures the caller hands over; the print only splits the EIN and
// the PIN into their boxes, turns the two choices into marks, and writes the year into the year texts.
#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/Form940Figures.h"
#include "reports/federal_returns/Form940Layout.h"

namespace tespr {

namespace {

using report::Align;
using report::Band;

// What the print works out of the figures for one run.
struct Marks {
    std::array<std::string, 9> ein;     // the EIN's digits, one a box
    std::string state1, state2;         // line 1a's letters
    std::string apply, refund;          // line 15's choice
    std::string yes, no;                // Part 6
    std::array<std::string, 5> pin;
};

Marks marksOf(const Form940Figures& f)
{
    Marks m;
    std::size_t n = 0;
    for (char c : clip(f.ModEmployerID.view()))
        if (c >= '0' && c <= '9' && n < m.ein.size())
            m.ein[n++] = std::string(1, c);
    if (f.Part1b.view() != "X") {
        const std::string st = std::string(f.Part1State.view());
        m.state1 = st.size() > 0 ? st.substr(0, 1) : "";
        m.state2 = st.size() > 1 ? st.substr(1, 1) : "";
    }
    m.apply = f.Apply_Refund.view() == "A" ? "X" : "";
    m.refund = f.Apply_Refund.view() == "R" ? "X" : "";
    m.yes = f.ThirdPartyYes.view() == "X" ? "X" : "";
    m.no = m.yes.empty() ? "X" : "";
    const std::string pin = std::string(f.DesigneePIN.view());
    for (std::size_t i = 0; i < m.pin.size(); ++i)
        m.pin[i] = i < pin.size() && pin[i] != ' ' ? pin.substr(i, 1) : "";
    return m;
}

std::string amount(const Amount& a) { return trim(format(a.value(), "@n-15.2")); }
std::string amountOrBlank(const Amount& a) { return a.isZero() ? std::string() : amount(a); }
// "x .021": three places, no nought before the point.
std::string rateText(const Dec<5, 3>& rate)
{
    std::string t = trim(format(rate.value(), "@n6.3"));
    if (t.starts_with("0."))
        t.erase(0, 1);
    return "x " + t;
}

} // namespace

void Print940(Session& s, const Form940Figures& figures)
{
    const Form940Figures f = figures;
    const Marks m = marksOf(f);
    const std::string y(f.yearText.view().size() ? std::string(f.yearText.view()) : std::string());
    const std::string year = y + std::string(4 - std::min<std::size_t>(4, y.size()), ' ');
    const bool scheduleA = f.Part1b.view() == "X" || f.Part1_2.view() == "X";

    Form940Layout form;
    auto t = [](auto&& value) { return [v = std::string(value)] { return v; }; };

    // Page 1.
    Band& p1 = form.page("PAGE1");
    form.title(p1, "940 for " + year + ":", "Employer's Annual Federal Unemployment (FUTA) Tax Return",
               "Department of the Treasury -- Internal Revenue Service", "OMB No. 1545-0028", "850113");
    form.einCaption(p1, 500, 1100);
    form.page1Heads(p1);
    for (std::size_t i = 0; i < 9; ++i)
        form.field(p1, "TAXID" + std::to_string(i + 1), t(m.ein[i]));
    form.field(p1, "MODCOMPANYNAME", t(f.ModCompanyName.view()));
    form.field(p1, "MODTRADENAME", t(f.ModTradeName.view()));
    form.field(p1, "MODADDRESS", t(f.ModAddress.view()));
    form.field(p1, "MODADDRESS2", t(""));   // the setup keeps no second address line: its box stays empty
    form.field(p1, "MODCITY", t(f.ModCity.view()));
    form.field(p1, "MODSTATE", t(f.ModState.view()));
    form.field(p1, "MODZIP", t(f.ModZip.view()));
    form.field(p1, "AMENDEDRETURN", t(f.AmendedReturn.view()));
    form.field(p1, "MODSUCCESSOREMPLOYER", t(f.ModSuccessorEmployer.view()));
    form.field(p1, "MODNOPAYMENTS", t(f.ModNoPayments.view()));
    form.label(p1, "MODNOPAYMENTS", "c. No payments to employees", "in " + year);
    form.field(p1, "MODFINAL", t(f.ModFinal.view()));
    form.field(p1, "LOCSTATE1", t(m.state1));
    form.field(p1, "LOCSTATE2", t(m.state2));
    form.field(p1, "PART1B", t(f.Part1b.view()));
    form.field(p1, "PART2", t(f.Part1_2.view()));
    form.field(p1, "TOTALPAYMENTS", t(amount(f.TotalPayments)));
    form.field(p1, "EXEMPTPAYMENTS", t(amountOrBlank(f.ExemptPayments)));
    form.field(p1, "PART2_4A", t(f.Part2_4a.view()));
    form.field(p1, "PART2_4B", t(f.Part2_4b.view()));
    form.field(p1, "PART2_4C", t(f.Part2_4c.view()));
    form.field(p1, "PART2_4D", t(f.Part2_4d.view()));
    form.field(p1, "PART2_4E", t(f.Part2_4e.view()));
    form.field(p1, "PAYMENTSOVER7000", t(amount(f.PaymentsOver7000)));
    form.field(p1, "TOTALEXEMPT", t(amount(f.TotalExempt)));
    form.field(p1, "TOTALTAXABLE", t(amount(f.TotalTaxable)));
    form.field(p1, "GROSSFUTA", t(amount(f.GrossFUTA)));
    form.field(p1, "PART3_9", t(amount(f.Part3_9)));
    form.field(p1, "PART3_10", t(amount(f.Part3_10)));
    form.field(p1, "PART3_11", t(amount(f.Part3_11)));
    form.field(p1, "TOTALFUTATAX", t(amount(f.TotalFUTATax)));
    form.field(p1, "TOTALFUTADEPOSITED", t(amount(f.TotalFUTADeposited)));
    form.field(p1, "BALANCEDUE", t(amount(f.BalanceDue)));
    form.field(p1, "OVERPAYMENT", t(amount(f.Overpayment)));
    form.field(p1, "APPLYCHECK", t(m.apply));
    form.field(p1, "REFUNDCHECK", t(m.refund));
    form.foot(p1, "Cat. No. 11234O", "Form 940 (" + year + ")");

    // Page 2.
    Band& p2 = form.page("PAGE2");
    form.scan(p2, "850212");
    form.field(p2, "MODCOMPANYNAME:2", t(f.ModCompanyName.view()));
    form.field(p2, "MODEMPLOYERID", t(f.ModEmployerID.view()));
    form.field(p2, "Q1LIABILITY", t(amountOrBlank(f.Q1Liability)));
    form.field(p2, "Q2LIABILITY", t(amountOrBlank(f.Q2Liability)));
    form.field(p2, "Q3LIABILITY", t(amountOrBlank(f.Q3Liability)));
    form.field(p2, "Q4LIABILITY", t(amountOrBlank(f.Q4Liability)));
    form.field(p2, "TOTALLIABILITY", t(amountOrBlank(f.TotalLiability)));
    form.field(p2, "THIRDPARTYYES", t(m.yes));
    form.field(p2, "THIRDPARTYNO", t(m.no));
    form.field(p2, "DESIGNEENAME", t(f.DesigneeName.view()));
    form.field(p2, "DESIGNEEPHONE", t(f.DesigneePhone.view()));
    for (std::size_t i = 0; i < 5; ++i)
        form.field(p2, "PIN" + std::to_string(i + 1), t(m.pin[i]));
    form.field(p2, "PART7_NAME", t(f.Part7_Name.view()));
    form.field(p2, "PART7_TITLE", t(f.Part7_Title.view()));
    form.field(p2, "PART7_DATE", t(f.Part7_Date.dayNumber() ? format(f.Part7_Date, "@d1") : std::string()));
    form.field(p2, "PART7_PHONE", t(f.Part7_Phone.view()));
    form.preparer(p2);
    form.foot(p2, "Page 2", "Form 940 (" + year + ")");

    // Schedule A.
    Band* schedule = nullptr;
    if (scheduleA) {
        Band& a = form.page("SCHEDULEA");
        schedule = &a;
        form.title(a, "Schedule A (Form 940) for " + year, "Multi-State Employer and Credit Reduction Information", "",
                   "OMB No. 1545-0028", "860312");
        form.einCaption(a, 500, 830);
        for (std::size_t i = 0; i < 9; ++i)
            form.field(a, "TAXID" + std::to_string(i + 1) + ":2", t(m.ein[i]));
        form.field(a, "MODCOMPANYNAME:3", t(f.ModCompanyName.view()));
        form.scheduleAHeads(a);
        for (std::size_t i = 0; i < creditReductionStates; ++i) {
            const auto& r = f.states[i];
            const std::string n = std::to_string(i + 1);
            form.stateLabel(a, i);
            form.field(a, "TRUEFALSE_" + n, t(r.RQTAGGED == 1 ? "X" : ""));
            form.field(a, "FUTAWAGES_" + n, t(amountOrBlank(r.RQTAXABLEWAGES)));
            form.field(a, "REDUCTIONRATE_" + n, t(rateText(r.RQREDUCTIONRATE)));
            form.field(a, "CREDITREDUCTION_" + n, t(amountOrBlank(r.RQREDUCTIONAMOUNT)));
        }
        // The total as the setup worked it out; the print does not add up the rows.
        form.field(a, "TOTALCREDITREDUCTION", t(trim(format(f.TotalCreditReduction.value(), "@n-21.2"))));
        form.foot(a, "Cat. No. 16997C", "Schedule A (Form 940) " + year);
    }

    // The voucher: only its year box is filled.
    Band& v = form.page("VOUCHER");
    form.voucher(v);
    form.field(v, "CALENDARYEAR", t(year));

    runForm940(s, form, "Print940", "Form 940.pdf", [&](auto& frame) {
        frame.print(p1);
        frame.print(p2);
        if (schedule)
            frame.print(*schedule);
        frame.print(v);
    });
}

} // namespace tespr
