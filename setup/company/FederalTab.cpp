// The Federal Taxes tab of the Payroll Setup Options window: the federal update over all six schedules,
// its hidden keys, and the captions of a railroad payroll. The window builds the controls; this file
// gives them their work.
#include <array>

#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "platform/window/Window.h"
#include "setup/company/CompanySetup.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

constexpr int federalTab = 5;

constexpr std::array federalValueFields = {
    "?SYS:EXEMPTIONAMT", "?SYS:SSRATE2", "?SYS:SSRATE", "?SYS:SSLIMIT", "?SYS:MCRATE", "?SYS:MCLIMIT",
    "?SYS:MCADDITIONALRATE", "?SYS:MCADDITIONALTHRESHOLD", "?SYS:FEDUNEMPRATE", "?SYS:FEDUNEMPLIMIT",
    "?SYS:SINGLESTDDEDUCTION", "?SYS:MARRIEDSTDDEDUCTION", "?SYS:NONRESIDENTALIENAMOUNT",
};

class FederalTab {
public:
    FederalTab(Session& s, FormWindow& w)
        : s_(s), w_(w),
          update_(s, w, FederalScope::AllSchedules, "?AUTOUPDATE", [&w] { w.postPrivate(federalTablesChangedEvent); })
    {
    }

    void attach()
    {
        // The published values are the only source of these fields: they stay locked until Shift+F9.
        for (auto use : federalValueFields)
            w_.window().control(use).readonly();
        setPayrollTypeCaptions();
        w_.after(EventKind::Accepted, "?SYS:PAYROLLTYPE", [this](const UiEvent&) {
            setPayrollTypeCaptions();
            return Proceed;
        });
        w_.after(EventKind::Accepted, "?AUTOUPDATE", [this](const UiEvent&) {
            update_.update();
            return Proceed;
        });
        w_.onKey(Key::F9, [this] {
            if (!shiftOnFederalTab())
                return;
            message(s_, "Federal Tax Setup Fields are now available for editing.", "Editing Allowed",
                    Icon::Information);
            unlockFederalValueFields();
        });
        w_.onKey(Key::F11, [this] {
            if (shiftOnFederalTab())
                exportValues();
        });
        update_.fetch();
    }

private:
    bool shiftOnFederalTab()
    {
        auto& win = w_.window();
        if (!win.lastModifiers().shift)
            return false;
        for (auto& c : win.controls())
            if (c.type == ControlType::Sheet)
                return c.selected == federalTab;
        return false;
    }

    void unlockFederalValueFields()
    {
        for (auto use : federalValueFields)
            w_.window().control(use).readonly(false);
    }

    void setPayrollTypeCaptions()
    {
        const bool railroad = s_.buffer<SYSTEMS>().PAYROLLTYPE == 1;
        auto& win = w_.window();
        win.control("?TIER2GROUP").hide(!railroad);
        win.control("?SOCIALSECURITYGROUP").text = railroad ? "Tier I" : "Social Security";
        win.control("?SYS:SSDEDUCT:PROMPT").text = railroad ? "Tier I Deducted" : "Social Security Withheld";
        win.control("?SYS:SSACCRUAL:PROMPT").text = railroad ? "Tier I Accrued" : "Social Security Accrued";
        win.control("?SYS:SSRATE:PROMPT").text = railroad ? "Tier I Rate" : "Accrual Rate (Employer)";
        win.control("?UNEMPLOYMENTGROUP").text = railroad ? "Railroad Unemployment (RUIA)" : "Unemployment";
        win.control("?SYS:FEDUNEMPLIMIT:PROMPT").text = railroad ? "Monthly Wage Limit" : "Wage Limit";
        if (railroad)
            unlockFederalValueFields();
    }

    // The effective date lives in the window's field, so that its calendar button and the export share it.
    void exportValues()
    {
        auto& field = w_.window().control("?TABLEEFFECTIVEDATE");
        Date effective;
        if (field.value)
            if (auto n = wholeNumber(field.value.get()))
                effective = Date(static_cast<std::int32_t>(*n));
        update_.exportValues(effective);
        if (field.value)
            field.value.set(std::to_string(effective.dayNumber()));
    }

    Session& s_;
    FormWindow& w_;
    FederalUpdateWindow update_;
};

} // namespace

std::shared_ptr<void> attachFederalTab(Session& s, FormWindow& w)
{
    auto tab = std::make_shared<FederalTab>(s, w);
    tab->attach();
    return tab;
}

} // namespace tespr
