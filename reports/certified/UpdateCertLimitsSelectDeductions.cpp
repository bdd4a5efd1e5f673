// The two deductions of the first two deduction columns of Form WH-347, chosen for the certified definition in
// the PRLIMITS buffer: by hand, or left to the report (the two most used). Only the buffer changes; the
// definition form saves the choice with the definition.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/PRDED.h"

namespace tespr {

void UpdateCertLimitsSelectDeductions(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    // The choices of both lists: none, then the standard deductions in number order.
    std::vector<std::string> choices{"Select a Deduction"};
    std::vector<std::uint16_t> numbers{0};
    for (auto& d : walk<PRDED>(s, PRD::KEYDEDNUMBER)) {
        if (d.ACCRUAL != 0)
            continue;
        choices.push_back("(" + std::to_string(d.DEDNUMBER) + ") " + cutTo(d.DESCRIPTION.view(), 25));
        numbers.push_back(d.DEDNUMBER);
    }
    auto choiceOf = [&](std::uint16_t number) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (numbers[i] == number)
                return choices[i];
        return choices.front();   // a deduction gone from the file is not told
    };
    auto numberOf = [&](const std::string& choice) -> std::uint16_t {
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == choice)
                return numbers[i];
        return 0;
    };

    const auto chosen = CertifiedLimits(PRLIM).deductionColumns();
    std::uint8_t manual = chosen ? 1 : 0;
    std::string first = choiceOf(chosen ? chosen->first : 0), second = choiceOf(chosen ? chosen->second : 0);

    WindowManager w(s, "UpdateCertLimitsSelectDeductions", "Select Deductions to Include on Form WH-347");
    w.keepsPlace();
    w.prompt("The form will only allow for three columns for standard deductions. By default, the report will "
             "determine which deductions were taken the most frequently by employees on the job. It will list the "
             "two most frequently used deductions in the first two columns, and the rest of the deductions will be "
             "combined in the third column.");
    w.prompt("Optionally, the user can select which deductions are to be displayed in the first two columns. Once "
             "again, the rest of the deductions will be combined in the third column.");
    w.option("?LOC:MANUAL", "", manual,
             {{"List most frequently used deductions first", "0"}, {"Select the deduction order manually", "1"}});
    w.prompt("First Deduction");
    w.dropList("?LOC:FIRSTDEDUCTION", first, choices);
    w.prompt("Second Deduction");
    w.dropList("?LOC:SECONDDEDUCTION", second, choices);
    w.button("?OK", "&OK", [&] {
        const std::uint16_t a = manual == 1 ? numberOf(first) : 0, b = manual == 1 ? numberOf(second) : 0;
        if (a == 0 && b == 0) {
            PRLIM.Filename = "";
        } else {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%05u%05u", unsigned(a), unsigned(b));
            PRLIM.Filename = digits;
        }
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "&Cancel", [&w] { w.close(RequestCancelled); });
    w.run();
}

} // namespace tespr
