// One distribution-code translation entry of a device: the outside code and what it stands for (a ledger
// account, a job with its cost code, or equipment with its cost category). Only the fields of the entry's
// type show; a missing required code keeps the form open on that field.
#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMX.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

// Edits one PRTIMX row that belongs to the device in the PRLIMITS buffer. The type drives the
// form: showType picks the visible fields, describe looks up the names beside them, and beforeSave
// asks for the codes of that type. Any type other than "Job" or "Equipment", a blank one included,
// is handled as a ledger account in all three places, and a new type has to be added to each of
// them.
void UpdateTranslateTable(Session& s)
{
    auto& PRTX = s.buffer<PRTIMX>();
    auto& module = importModule(s);
    FormWindow w(s, "UpdateTranslateTable", "Import Translate Item");
    w.record(PRTX);
    w.captions("Adding a Table Item", "Changing a Table Item");
    w.help("html/PR_Electronic_Timesheet_Import.htm#su_eti_dctt_insert_or_change_the_table").keepsPlace();
    // Taken before the form runs and used when priming, so that a new entry is tied to the device
    // it was opened from.
    const std::uint32_t device = s.buffer<PRLIMITS>().LimitID;
    w.onPrime([&] {
        PRTX.PRLIMITID = device;
        PRTX.TYPE = "G/L Account";
    });
    // The flag goes from 1 to 2 while a repeated entry is open, and any other value becomes 0. A
    // save turns 2 back into 1, and leaving without completing turns it into 0. After the form
    // closes, 1 therefore means the repeat goes on and 0 means it has ended.
    if (module.TranslateRepeatFlag == 1)
        module.TranslateRepeatFlag = 2;
    else
        module.TranslateRepeatFlag = 0;

    // Both texts are bound to the window by reference, so describe only has to change the strings.
    std::string distribution1, distribution2;
    w.group("Import Code", "?GROUP1");
    w.entry("?PRTX:IMPORTCODE", PRTX.ImportCode);
    w.prompt("Translates to:", "?PROMPT8");
    w.group("Tessaro Code", "?GROUP2");
    w.prompt("Type", "?PRTX:TYPE:Prompt");
    w.dropList("?PRTX:TYPE", PRTX.TYPE, {"G/L Account", "Job", "Equipment"});
    w.prompt("GL Account", "?PRTX:GLACCOUNT:Prompt");
    w.entry("?PRTX:GLACCOUNT", PRTX.GLAccount);
    w.prompt("Job ID", "?PRTX:JOBID:Prompt");
    w.entry("?PRTX:JOBID", PRTX.JobID).upper();
    w.prompt("Equipment ID", "?PRTX:EQUIPMENTID:Prompt");
    w.entry("?PRTX:EQUIPMENTID", PRTX.EquipmentID).upper();
    w.text("?DISTRIBUTION1", distribution1);
    w.prompt("Cost Code", "?PRTX:COSTCODE:Prompt");
    w.entry("?PRTX:COSTCODE", PRTX.CostCode).upper();
    w.prompt("Cost Category", "?PRTX:CATEGORY:Prompt");
    w.entry("?PRTX:CATEGORY", PRTX.Category).upper();
    w.text("?DISTRIBUTION2", distribution2);

    auto describe = [&] {
        const std::string type = clip(PRTX.TYPE.view());
        // Cleared first, so an empty or unknown code leaves its description blank instead of
        // showing the name found for the code before it.
        distribution1.clear();
        distribution2.clear();
        if (type == "Job") {
            Alias<JCHEADER> j(s);
            j.JOBID = PRTX.JobID;
            if (!PRTX.JobID.empty() && get(j, JCH::KEYJOBID) == err::None)
                distribution1 = cutTo(j.JOBNAME.view(), 20);
            // A cost code is looked up under its job, so both go into the key. The same code under
            // another job can have another description.
            Alias<JCCOST> c(s);
            c.JOBID = PRTX.JobID;
            c.COSTCODE = PRTX.CostCode;
            if (!PRTX.CostCode.empty() && get(c, JCC::KEYJOBCODETYPE) == err::None)
                distribution2 = cutTo(c.DESCRIPTION.view(), 20);
        } else if (type == "Equipment") {
            Alias<EQHEADER> e(s);
            e.EquipmentID = PRTX.EquipmentID;
            if (!PRTX.EquipmentID.empty() && get(e, EQH::KEYEQUIPMENTID) == err::None)
                distribution1 = cutTo(e.Description.view(), 20);
            Alias<EQCODE> c(s);
            c.CategoryID = PRTX.Category;
            if (!PRTX.Category.empty() && get(c, EQD::KEYCATEGORYID) == err::None)
                distribution2 = cutTo(c.Description.view(), 20);
        } else {
            Alias<GLMASTER> g(s);
            g.Account = PRTX.GLAccount;
            if (!PRTX.GLAccount.empty() && get(g, GLM::KEYACCOUNT) == err::None)
                distribution1 = cutTo(g.Description.view(), 20);
        }
    };
    // This changes what is visible and then renews the descriptions. It does not clear the codes
    // of the type just left, so they come back if the clerk returns to that type.
    auto showType = [&] {
        const std::string type = clip(PRTX.TYPE.view());
        auto& win = w.window();
        auto show = [&](const char* use, bool on) {
            win.control(use).hide(!on);
            // Each prompt is found by its entry's name with ":Prompt" added. A new entry shown
            // through this helper needs a prompt registered under that name.
            win.control(std::string(use) + ":Prompt").hide(!on);
        };
        show("?PRTX:GLACCOUNT", type != "Job" && type != "Equipment");
        show("?PRTX:JOBID", type == "Job");
        show("?PRTX:COSTCODE", type == "Job");
        show("?PRTX:EQUIPMENTID", type == "Equipment");
        show("?PRTX:CATEGORY", type == "Equipment");
        describe();
    };
    w.after(EventKind::Accepted, "?PRTX:TYPE", [&](const UiEvent&) { showType(); return Proceed; });
    w.after(EventKind::NewSelection, "?PRTX:TYPE", [&](const UiEvent&) { showType(); return Proceed; });
    w.onAccepted("?PRTX:JOBID", [&] {
        // During the OK pass the checks are skipped, so the clerk is not asked a second time about
        // a job already accepted. An empty job is left to beforeSave.
        if (w.inOkPass() || PRTX.JobID.empty())
            return Proceed;
        Alias<JCHEADER> j(s);
        j.JOBID = PRTX.JobID;
        if (get(j, JCH::KEYJOBID) == err::None) {
            const std::string job = clip(PRTX.JobID.view());
            // Closed is tested before inactive, so a job that is both gives the closed message
            // alone. A closed job is refused outright, while an inactive one may be kept.
            if (j.Closed == 1) {
                message(s, "Job " + job + " is closed to new transactions, please select a different Job ID.",
                        "Job is Closed", Icon::Exclamation);
                PRTX.JobID.clear();
                return Refuse;
            }
            // The first button, Yes, answers 1; any other answer clears the job and keeps the
            // clerk on the field. A job that is not found gives no message here and simply has no
            // description.
            if (j.Active == 0 &&
                message(s, "Job " + job + " has been marked 'Inactive', are you sure you want to assign this timesheet to this job",
                        "Assign to Inactive Job?", Icon::Question, "&Yes|&No") != 1) {
                PRTX.JobID.clear();
                return Refuse;
            }
        }
        describe();
        return Proceed;
    }, false);
    w.onAccepted("?PRTX:COSTCODE", [&] {
        if (w.inOkPass())
            return Proceed;
        const std::string code = clip(PRTX.CostCode.view());
        // A code typed at exactly the set length gets an "L" added. With a length of 6, "010100"
        // becomes "010100L"; accepting it again changes nothing, because it now has seven
        // characters. A length of 0 turns this off, which also keeps an empty code from matching.
        if (payrollGlobals(s).COSTCODELEN > 0 && int(code.size()) == payrollGlobals(s).COSTCODELEN)
            PRTX.CostCode = code + "L";
        describe();
        return Proceed;
    }, false);
    for (const char* use : {"?PRTX:GLACCOUNT", "?PRTX:EQUIPMENTID", "?PRTX:CATEGORY"})
        w.onAccepted(use, [&] { if (!w.inOkPass()) describe(); return Proceed; }, false);

    w.beforeSave([&] {
        const std::string type = clip(PRTX.TYPE.view());
        auto need = [&](const Str<14>& value, const char* use) {
            if (!clip(value.view()).empty())
                return true;
            w.window().select(use);
            return false;
        };
        (void)need;
        // Besides answering, this moves the focus to the empty field. The conditions below stop at
        // the first missing code, so the clerk lands on the first of the two; a code of blanks
        // counts as missing.
        auto missing = [&](std::string_view value, const char* use) {
            if (!clip(value).empty())
                return false;
            w.window().select(use);
            return true;
        };
        if (type == "Job" && (missing(PRTX.JobID.view(), "?PRTX:JOBID") || missing(PRTX.CostCode.view(), "?PRTX:COSTCODE")))
            return Refuse;
        if (type == "Equipment" &&
            (missing(PRTX.EquipmentID.view(), "?PRTX:EQUIPMENTID") || missing(PRTX.Category.view(), "?PRTX:CATEGORY")))
            return Refuse;
        if (type != "Job" && type != "Equipment" && missing(PRTX.GLAccount.view(), "?PRTX:GLACCOUNT"))
            return Refuse;
        return Proceed;
    });
    w.afterSave([&] {
        // Marks the repeated entry as saved. The test after run() then no longer finds 2 and
        // leaves the flag at 1.
        if (module.TranslateRepeatFlag == 2)
            module.TranslateRepeatFlag = 1;
    });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    // Must run before the window opens, because a loaded entry raises no change of type that would
    // hide the other fields.
    showType();
    const int response = w.run();
    if (response != RequestCompleted && module.TranslateRepeatFlag == 2)
        module.TranslateRepeatFlag = 0;
}

} // namespace tespr
