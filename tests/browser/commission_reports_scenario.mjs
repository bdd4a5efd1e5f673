// The commission report and the employee profitability report at the browser on the demo company: the
// receivables module's rows a salesperson's commission comes from (a customer, an invoice, its commission
// row and the ledger's billing of it) are put into the company as receivables would write them; the clerk
// opens the commission definitions from the Reports menu, adds a commission report and a profitability
// report through the form, prints each to the previewer (a page of the report, its PDF offered), deletes
// both and closes the list.
import { answer, check, control, definitionsOpened, message, pickRow, previewClosed, rows, stored, top, until } from "./helpers.mjs";

const list = "BrowseCommissionReportLimits";

export const commissionReportsScenario = {
  name: "commission reports: the commission report and the profitability report printed",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSECOMMISSIONREPORTLIMITS@F", list, "commission definitions");

    await t.step("a salesperson's commission on file, as receivables writes it", async () => {
      const employee = Number(stored(t, "SELECT EmployeeID FROM PRTRANS WHERE GrossPay <> 0 ORDER BY TransID LIMIT 1"));
      check(employee > 0, "the demo company has a paid employee");
      const day = Number(stored(t, "SELECT MAX(PeriodEndDate) FROM PRTRANS"));
      // Receivables' files, as the data layer lays them out, where the demo company has none yet.
      const columns = (names) => names.map((n) => `"${n[0]}" ${n[1] ? "TEXT NOT NULL DEFAULT ''" : "INTEGER NOT NULL DEFAULT 0"}`).join(", ");
      const table = (name, names) =>
        `CREATE TABLE IF NOT EXISTS "${name}" (_rid INTEGER PRIMARY KEY AUTOINCREMENT, _ver INTEGER NOT NULL DEFAULT 0, ${columns(names)});`;
      stored(t, table("ARCUST", [["CUSTOMERID"], ["CUSTOMERNAME", 1]]) +
        table("ARINV", [["InvoiceID"], ["CustomerID"], ["InvoiceNumber", 1], ["InvoiceDate"], ["JobID", 1], ["PaidStatus", 1],
          ["InvoiceAmount"]]) +
        table("ARINVC", [["CommissionID"], ["EMPLOYEEID"], ["INVOICEID"], ["INVOICEPOSTED"], ["COMMISSIONABLE"],
          ["COMMISSIONPERCENT"], ["filler7", 1], ["COMMISSIONAMOUNT"], ["TIMHDID"], ["RECONCILEDAMOUNT"], ["AMOUNTTOPAY"],
          ["TIMDETID"], ["Paid"], ["JOBID", 1]]));
      // Amounts as the company stores decimals: hundredths, and ten-thousandths for the percent.
      stored(t, "INSERT INTO ARCUST (CUSTOMERID, CUSTOMERNAME) VALUES (90001, 'Harbor Foods');" +
        `INSERT INTO ARINV (InvoiceID, CustomerID, InvoiceNumber, InvoiceDate, JobID) VALUES (90001, 90001, 'INV-9001', ${day}, '');` +
        "INSERT INTO ARINVC (CommissionID, EMPLOYEEID, INVOICEID, INVOICEPOSTED, COMMISSIONABLE, COMMISSIONPERCENT, COMMISSIONAMOUNT)" +
        ` VALUES (900001, ${employee}, 90001, 1, 250000, 50000, 12500);` +
        // The ledger's billing row is receivables' ("AR", naming its invoice): payroll's posting writes only
        // its own "PR" rows, so no posting can make this one.
        "INSERT INTO GLTRANS (RecordID, Date, Amount, EmployeeID, Source, InvoiceType, InvoiceID)" +
        ` VALUES (900001, ${day}, 250000, ${employee}, 'AR', 1, 90001);`);
    });

    const reports = [
      { title: "Commissions by salesperson", type: "C" },
      { title: "Profit by employee", type: "P" },
    ];
    for (const r of reports) {
      const before = (await rows(page)).length;
      await t.step(`"${r.title}" added`, async () => {
        await control(page, "?Insert").click();
        await message(page).waitFor();
        await answer(page, "Standard");
        await top(page, "UpdateCommissionReportLimits").waitFor();
        await control(page, "?PRLIM:ReportTitle").fill(r.title);
        await control(page, `?PRLIM:REPORTTYPE:${r.type}`).check();
        await control(page, "?OK").click();
        await top(page, list).waitFor();
        await until(async () => (await rows(page)).length === before + 1, "the definition listed");
      });

      await t.step(`"${r.title}" printed to the previewer`, async () => {
        await pickRow(page, r.title);
        await control(page, "?Print").click();
        await previewClosed(page, "report", { pdf: true });
        await top(page, list).waitFor();
      });

      await t.step(`"${r.title}" deleted`, async () => {
        await pickRow(page, r.title);
        await control(page, "?Delete").click();
        await answer(page, "Yes");
        await until(async () => (await rows(page)).length === before, "the definition gone");
      });
    }

    await t.step(`${list} closed`, async () => {
      await control(page, "?Close").click();
      await top(page, list).waitFor({ state: "detached" });
    });
  },
};
