// The form on one locality: its withholding settings, its brackets (written as each is typed; a new
// locality that is cancelled takes them along, so that the next one given its code starts without them)
// and the payables vendor and batch that receive the withheld tax.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/FieldCase.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "suite/pickers/Pickers.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateForm.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"

namespace tespr {

namespace {

// A locality's brackets (its code's rows of table 0) go with it, so that a later locality given the same
// code starts without them.
void dropLocalBrackets(Session& s, const std::string& code)
{
    Alias<PRTAXITM> row(s);
    std::vector<ULong> ids;
    clear(row);
    row.LOCALID = code;
    setAt(row, PRTI::KEYLOCALID);
    while (next(row) == err::None && upper(clip(row.LOCALID.view())) == upper(code))
        if (row.TableID < 1)
            ids.push_back(row.RECORDID);
    for (ULong id : ids) {
        row.RECORDID = id;
        if (get(row, PRTI::KEYRECORDID) != err::None || del(row) != err::None)
            message(s, errorText(s) + " Deleting PRTaxItm", "PRTAXITM", Icon::Exclamation);
    }
}

} // namespace

void UpdatePRLocal(Session& s)
{
    auto& PRLO = s.buffer<PRLOCAL>();
    auto& PRS = s.buffer<PRSTATE>();

    FormWindow w(s, "UpdatePRLocal", "Update the PRLocal File");
    // The state form asks and logs before it hands a delete over.
    w.record(PRLO).confirmDelete(false);
    w.captions("Adding a Locality", "Changing a Locality");
    w.help("html/SU_PR_Tax_Tables.htm#su_insert_or_change_a_locality_screen");
    w.window().helpTopic = "UpdatePRLocal";
    w.keepsPlace();
    w.history();
    w.remembers({"?PRLO:LocalID", "?PRLO:LocalName", "?PRLO:TaxID", "?PRLO:WithholdingAccount"});
    w.onPrime([&] {
        PRLO.TaxBase = "G";
        PRLO.Cumulative = 1;
        PRLO.StateID = PRS.StateID;
    });
    const std::string opened = toImage(PRLO);

    w.group("Locality Information");
    w.prompt("Locality ID");
    w.entry("?PRLO:LocalID", PRLO.LocalID);
    w.prompt("Locality Name");
    w.entry("?PRLO:LocalName", PRLO.LocalName);
    FieldCasePopup(w, "?PRLO:LocalName", "PRLO:LocalName");
    w.prompt("Identification Number");
    w.entry("?PRLO:TaxID", PRLO.TaxID);
    w.prompt("Withholding Account");
    w.lookup(ledgerAccount(PRLO.WithholdingAccount).on("?PRLO:WithholdingAccount"));
    w.check("?PRLO:Cumulative", "Tax Table is Cumulative", PRLO.Cumulative);
    w.option("?PRLO:TaxBase", "Tax Base", PRLO.TaxBase, {{"Gross Pay", "G"}, {"Federal Tax", "F"}, {"State Tax", "S"}});
    w.check("?PRLO:NoStateTax", "Do Not Withhold State Taxes", PRLO.NoStateTax);
    w.option("?PRLO:TAXTYPE", "Type of Tax", PRLO.TAXTYPE,
             {{"City Income Tax", "1"}, {"County Income Tax", "2"}, {"School District Income Tax", "3"}, {"Other", "0"}});
    auto& box14 = w.check("?PRLO:W2BOX14", "On Form W-2, report this tax in Box 14", PRLO.W2BOX14);

    w.group("Tax Withholding Table");
    // A locality's brackets are the rows of its code in table 0.
    auto& PRTI = s.buffer<PRTAXITM>();
    DetailList brackets(w, PRTI, PRTI::KEYLOCALID,
                        {.name = "Brackets", .keys = {parentKey(PRTI.LOCALID, PRLO.LocalID), fixedKey(PRTI.TableID, "0")}},
                        {{"Minimum", PRTI.Minimum, "@n13b"}, realColumn("Rate", PRTI.RATE, "@n9.4~%~")});

    w.group("Payment of Tax Withholdings");
    w.prompt("Vendor ID");
    w.lookup(payablesVendor(PRLO.TAXVENDORID).on("?PRLO:TAXVENDORID"));
    w.prompt("Batch ID");
    w.lookup(payablesBatch(PRLO.TAXBATCH, "@n4b", SelectAPBatchPR).on("?PRLO:TAXBATCH"));
    w.option("?PRLO:TAXCREATENEW", "If invoice already exists in batch:", PRLO.TAXCREATENEW,
             {{"Add a Line Item", "0"}, {"Create a New Invoice", "1"}});
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    w.onPrivate(windowOpenedEvent, [&] {
        if (PRLO.StateID == "OR")
            box14.text = "Transit Tax, report in Box 14 on Form W-2";
    });
    w.onKey(Key::Insert, [&] { w.press("?Brackets:Insert"); });
    w.onKey(Key::AltI, [&] { w.press("?Brackets:Insert"); });

    w.beforeSave([&] {
        if (PRLO.TAXVENDORID != 0 && PRLO.TAXBATCH == 0) {
            message(s, "Please supply a batch number.", "Missing Batch Number", Icon::Information);
            w.window().select("?PRLO:TAXBATCH");
            return Refuse;
        }
        return Proceed;
    });
    w.afterSave([&] {
        const std::string sentence = "Locality (" + PRLO.LocalID.str() + ") " + PRLO.LocalName.str() +
                                     " from state of " + PRS.StateName.str();
        if (w.request() == InsertRecord)
            logActivity(s, stateLogArea, "Added " + sentence);
        else if (w.request() == ChangeRecord && toImage(PRLO) != opened)
            logActivity(s, stateLogArea, "Changed " + sentence);
    });
    const int request = s.GLOBALREQUEST;
    const std::string code = clip(PRLO.LocalID.view());
    w.run();
    if (request == DeleteRecord && s.GLOBALRESPONSE == RequestCompleted && !code.empty())
        dropLocalBrackets(s, code);
}

} // namespace tespr
