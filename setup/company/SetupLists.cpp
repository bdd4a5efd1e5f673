// The code-table lists of the payroll setup window: the standard deductions, the federal withholding tables,
// the states, the fringe dictionary and the unions, each with its form and the window's guards. A list that
// asks "Confirm Delete" itself hands the delete to its form, which then neither shows itself nor asks again,
// and the sentence of the delete is written once the form has carried it out. Only the federal tables and
// the other pay types sort by a click on their headers; the other lists stay in their key's order.
#include "setup/company/SetupWindow.h"

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRUNHD.h"

namespace tespr {

namespace {

// Asked by the delete guards of four of the lists below; the federal tables list has no delete
// guard and leaves the delete to its form. In the three lists whose deletes are logged, the guard
// also prepares the sentence, the form then runs through loggedDeletes, and only a completed
// delete puts the sentence in the log.
constexpr const char* deleteQuestion = "Are you sure you want to delete the highlighted record?";

// The send-to kit is given the window's caption.
std::function<std::string()> sendToCaption(FormWindow& w)
{
    // The caption is read each time it is asked for, so a later change of the caption is followed.
    // The window is held by reference and must outlive the list.
    return [&w] { return w.window().caption; };
}

// Takes the names of the window's controls for the list's actions. Leaving out `sendTo` gives a
// list without the send-to button, as for the federal tables.
std::vector<DetailButton> listButtons(const char* add, const char* change, const char* remove,
                                       const char* sendTo = nullptr)
{
    std::vector<DetailButton> b{{"Insert", add}, {"Change", change}, {"Delete", remove}};
    if (sendTo)
        b.push_back({"SendTo", sendTo});
    return b;
}

} // namespace

// Wraps the form so that the list can call it like any other. `pending` is shared with the list's
// delete guard: the guard runs first and fills it, this wrapper uses and empties it. Inserts and
// changes pass through without a sentence.
Procedure loggedDeletes(std::string name, std::string area, std::shared_ptr<std::string> pending)
{
    auto form = tableProcedure(std::move(name));
    return [form, area = std::move(area), pending](Session& s) {
        // Noted before the form runs, because the form and whatever it calls may leave another
        // request in the session.
        const bool deleting = s.GLOBALREQUEST == DeleteRecord;
        form(s);
        // All three conditions count: a delete the form did not complete writes nothing, and
        // neither does one for which no guard prepared a sentence.
        if (deleting && s.GLOBALRESPONSE == RequestCompleted && !pending->empty())
            logActivity(s, area, *pending);
        // Emptied after every run, whatever its outcome, so that the sentence of a delete that
        // failed cannot be logged with a later one.
        pending->clear();
    };
}

// Shows accruals and deductions together, in number order, since both live in PRDED. ACCRUAL equal
// to 1 marks an employer accrual and decides the type shown, the account shown and the wording of
// the delete sentence.
std::unique_ptr<DetailList> deductionsList(FormWindow& w)
{
    Session& s = w.session();
    auto& PRD = s.buffer<PRDED>();
    // Shared ownership is needed because the guard and the form wrapper both keep this text after
    // the function has returned.
    auto pending = std::make_shared<std::string>();
    auto list = std::make_unique<DetailList>(
        w, PRD, PRD::KEYDEDNUMBER,
        DetailSetup{.name = "LIST:DEDUCTIONS",
                    .form = loggedDeletes("UPDATEPRDED@F", "Setup Payroll Options", pending),
                    .buttons = listButtons("?ADDDEDUCTION", "?CHANGEDEDUCTION", "?DELETEDEDUCTION", "?SENDTO:DEDUCTION"),
                    .sendToTitle = sendToCaption(w),
                    .withParent = false},
        std::vector<BrowseColumn>{
            BrowseColumn("#", PRD.DEDNUMBER, "@n_6"),
            BrowseColumn::computed("Type",
                                   [&PRD] {
                                       return std::string(PRD.ACCRUAL == 1 ? "Employer Accrual" : "Standard Deduction");
                                   },
                                   "@s20"),
            BrowseColumn("Description", PRD.DESCRIPTION, "@s25"),
            BrowseColumn("Abbreviation", PRD.ABBREVIATION, "@s6"),
            // An accrual is booked to the employer's account, a deduction to its own.
            BrowseColumn::computed("Account",
                                   [&PRD] { return (PRD.ACCRUAL == 1 ? PRD.MATCHGLACCOUNT : PRD.GLACCOUNT).str(); },
                                   "@s12")});
    list->list().sortsByHeader(false);
    // The check for employees comes before the question, so the user is not asked to confirm a
    // delete that would then be refused.
    list->list().beforeDelete([&s, &PRD, pending] {
        // A deduction that employees carry stays; the employees are shown instead.
        if (findEmployeesWithDeduction(s, PRD.DEDNUMBER)) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            callProcedure(s, "DISPLAYEMPQ@F");
            return Refuse;
        }
        // The sentence is built once the user has said Yes and before the form runs, while PRD
        // still holds the row to be deleted. For accrual number 7 it starts "Deleted Employer
        // Accrual (7) " and ends with the description.
        if (!ask(s, deleteQuestion, "Confirm Delete"))
            return Refuse;
        *pending = std::string(PRD.ACCRUAL == 1 ? "Deleted Employer Accrual (" : "Deleted Standard Deduction (") +
                   std::to_string(PRD.DEDNUMBER) + ") " + clip(PRD.DESCRIPTION.view());
        return Proceed;
    });
    return list;
}

// The fixed key limits the list to the rows whose StateID is "US", as PRTAXTBL is keyed by state.
// Its form is called without loggedDeletes, so this list writes no sentence for a delete.
std::unique_ptr<DetailList> federalTablesList(FormWindow& w)
{
    Session& s = w.session();
    auto& PRTT = s.buffer<PRTAXTBL>();
    auto list = std::make_unique<DetailList>(
        w, PRTT, PRTT::KEYSTATEID,
        DetailSetup{.name = "LIST:FEDERALTAXTABLES",
                    .keys = {fixedKey(PRTT.StateID, "US")},
                    .form = tableProcedure("UPDATEPRFEDTAX@F"),
                    .buttons = listButtons("?ADDFEDTAXTABLE", "?CHANGEFEDTAXTABLE", "?DELETEFEDTAXTABLE"),
                    .withParent = false},
        std::vector<BrowseColumn>{BrowseColumn("Tax Withholding Tables", PRTT.TableName, "@s30")});
    // The guard keeps a plain pointer to the list it belongs to. Handing the unique_ptr to the
    // caller does not move the object, so the pointer holds for as long as the list exists.
    auto* rows = &list->list();
    rows->beforeInsert([&s, rows] {
        // Counts the rows on the list's page, not those of the file: with two tables shown an
        // insert goes on, with three it is refused with the message.
        if (rows->page().size() < 3)
            return Proceed;
        message(s, "Only three tax tables, Single, Married, and Head of Household |are necessary for calculating "
                   "federal tax withholdings.", "Cannot Add Tax Table", Icon::Exclamation);
        return Refuse;
    });
    return list;
}

// Works like the deductions list, but logs its deletes under the area of state and local taxes.
std::unique_ptr<DetailList> statesList(FormWindow& w)
{
    Session& s = w.session();
    auto& PRS = s.buffer<PRSTATE>();
    auto pending = std::make_shared<std::string>();
    auto list = std::make_unique<DetailList>(
        w, PRS, PRS::KEYSTATEID,
        DetailSetup{.name = "LIST:STATES",
                    .form = loggedDeletes("UPDATEPRSTATE@F", "Setup Payroll State & Local Taxes", pending),
                    .buttons = listButtons("?ADDSTATE", "?CHANGESTATE", "?DELETESTATE", "?SENDTO:STATE"),
                    .sendToTitle = sendToCaption(w),
                    .withParent = false},
        std::vector<BrowseColumn>{BrowseColumn("ID", PRS.StateID, "@s2"), BrowseColumn("Name", PRS.StateName, "@s20")});
    list->list().sortsByHeader(false);
    list->list().beforeDelete([&s, &PRS, pending] {
        // Looks for an employee tax row with this state in PREMPS. One is enough to refuse the
        // delete, and the user is told why without being asked to confirm.
        if (exists(s, PRES::KEYSTATEID, PRS.StateID)) {
            message(s, "Employees are currently set up with taxes in this state.  It cannot be deleted at this time.",
                    "Cannot Delete", Icon::Exclamation);
            return Refuse;
        }
        if (!ask(s, deleteQuestion, "Confirm Delete"))
            return Refuse;
        *pending = "Deleted State (" + clip(PRS.StateID.view()) + ") " + clip(PRS.StateName.view());
        return Proceed;
    });
    return list;
}

// The form comes straight from the procedure table, without loggedDeletes, so there is no pending
// sentence and the guard only has to ask.
std::unique_ptr<DetailList> fringesList(FormWindow& w)
{
    Session& s = w.session();
    auto& PRF = s.buffer<PRFRINGE>();
    auto list = std::make_unique<DetailList>(
        w, PRF, PRF::KEYFRINGEID,
        DetailSetup{.name = "LIST",
                    .form = tableProcedure("UPDATEPRFRINGE@F"),
                    .buttons = listButtons("?ADDFRINGE", "?CHANGEFRINGE", "?DELETEFRINGE", "?SENDTO:FRINGE"),
                    .sendToTitle = sendToCaption(w),
                    .withParent = false},
        std::vector<BrowseColumn>{BrowseColumn("ID", PRF.FRINGEID, "@n_4"),
                                  BrowseColumn("Description", PRF.Description, "@s20"),
                                  BrowseColumn("Account", PRF.Account, "@s12"),
                                  BrowseColumn("Paid By", PRF.PAIDBY, "@s8")});
    list->list().sortsByHeader(false);
    // The fringe form deletes without asking, as its own list asks first; so does this one. The form checks
    // the user's right to change the dictionary itself.
    list->list().beforeDelete([&s] { return ask(s, deleteQuestion, "Confirm Delete") ? Proceed : Refuse; });
    return list;
}

// The flag is taken by reference and read at each action, so the caller may set it after the list
// is built. Its variable must live as long as the list.
std::unique_ptr<DetailList> unionsList(FormWindow& w, const bool& unionsLocked)
{
    Session& s = w.session();
    auto& PRUH = s.buffer<PRUNHD>();
    auto pending = std::make_shared<std::string>();
    auto list = std::make_unique<DetailList>(
        w, PRUH, PRUH::KEYUNIONID,
        DetailSetup{.name = "LIST:2",
                    .form = loggedDeletes("UPDATEPRUNHD@F", "Setup Payroll Unions", pending),
                    .buttons = listButtons("?ADDUNION", "?CHANGEUNION", "?DELETEUNION", "?SENDTO"),
                    .sendToTitle = sendToCaption(w),
                    .withParent = false},
        std::vector<BrowseColumn>{BrowseColumn("ID", PRUH.UNIONID, "@n3"),
                                  BrowseColumn("Description", PRUH.Description, "@s30")});
    list->list().sortsByHeader(false);
    // One guard serves insert, change and delete alike; it shows the message and refuses while the
    // flag is set.
    auto locked = [&s, &unionsLocked] {
        if (!unionsLocked)
            return Proceed;
        message(s, "Your user access level is insufficient to make changes to the Union file.", "Access Denied",
                Icon::Exclamation);
        return Refuse;
    };
    // Delete gets the lock here and the question below. The lock is registered first, so that a
    // user without the right need not answer a question about a delete that cannot happen.
    list->list().beforeInsert(locked).beforeChange(locked).beforeDelete(locked);
    // Prepares the sentence for loggedDeletes only after a Yes; union 12 gives "Deleted Union (12)
    // " followed by its description.
    list->list().beforeDelete([&s, &PRUH, pending] {
        if (!ask(s, deleteQuestion, "Confirm Delete"))
            return Refuse;
        *pending = "Deleted Union (" + std::to_string(PRUH.UNIONID) + ") " + clip(PRUH.Description.view());
        return Proceed;
    });
    return list;
}

} // namespace tespr
