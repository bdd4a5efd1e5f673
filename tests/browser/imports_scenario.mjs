// The timesheet import at the browser on the demo company: an empty batch's Import opens the import window
// with its default devices; the device form opened by Add and given up; a comma file of the scenario's own
// holding a record of an unknown employee previewed, the error list shown and undone, and the window left
// without importing anything. Then the handcheck import of another empty batch: the device form opened by
// Add and given up; a device added through it with an item on its detail list (the item form), then opened
// again to change and given up; a one-file device's file previewed, its refused check listed and Finish
// chosen, the accepted check shown and imported, and the batch showing it.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";

import { answer, check, control, message, messageShown, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

const batches = "BROWSEPRBATCH@F";
const batchId = 77;
const device = "Scenario comma file";
const checkBatchId = 78;
const checkDevice = "Scenario handchecks";
const walkedDevice = "Scenario walked device";

// Highlights the row of list `use` whose cell `column` (trimmed) is `text`, and waits until it shows
// highlighted holding `shown`.
async function highlight(page, use, column, text, shown = text) {
  const list = await rows(page, use);
  const i = list.findIndex((r) => r[column].trim() === text);
  check(i >= 0, `no row ${text} in ${use}: ${JSON.stringify(list)}`);
  await control(page, use).locator("tbody tr").nth(i).click();
  await until(async () => (await control(page, use).locator("tbody tr.selected").innerText()).includes(shown),
    `${text} highlighted in ${use}`);
}

export const importsScenario = {
  name: "imports: the timesheet and handcheck import windows",
  async run(t) {
    // The file sits on the server's machine: employee 9999 is none of the company's.
    const dir = mkdtempSync(path.join(t.company, "imp-"));
    const file = path.join(dir, "bad.csv");
    check(file.length <= 60, `the file name ${file} is longer than a device keeps`);
    writeFileSync(file, "9999,12/14/2026,8.00\n");
    // A check of the demo's first employee with one line, and one of an employee the company does not have.
    const employee = stored(t, "SELECT EmployeeID || '|' || trim(FullName) FROM PREMP ORDER BY EmployeeID LIMIT 1").split("|");
    const checks = path.join(dir, "checks.csv");
    writeFileSync(checks, `H,${employee[0]},5001,250.00\nD,T,8,250.00\nH,9999,5002,10.00\n`);
    // An empty batch to import into and a comma device reading the file (employee, date, hours), written as
    // the suite's own setup would.
    stored(t, `INSERT INTO PRBATCH (BatchID, UserID, Description, DEFAULTDETAILTYPE, DEFAULTTIMESHEETTYPE,
                 ALLOWOVERTIME, DEFAULTTIMESHEETDATE, SortID)
               VALUES (${batchId}, 'DEM', 'Import trial', 'Job', 'T', 1, 1, ${batchId});
               INSERT INTO PRLIMITS (LimitID, USERID, Report, ReportTitle, REPORTTYPE, JobFrom, NameFrom, W2Filename)
               VALUES (7701, 'DEM', 'Timesheet Import', '${device}', 'C', 'MM/DD/YYYY', 'E00D00v00', '${file}');
               INSERT INTO PRBATCH (BatchID, UserID, Description, DEFAULTDETAILTYPE, DEFAULTTIMESHEETTYPE,
                 ALLOWOVERTIME, DEFAULTTIMESHEETDATE, SortID)
               VALUES (${checkBatchId}, 'DEM', 'Handcheck trial', 'Job', 'T', 1, 1, ${checkBatchId});
               INSERT INTO PRLIMITS (LimitID, Report, ReportTitle, REPORTTYPE, JobFrom, QUARTER, FieldList, NameFrom,
                 W2Filename)
               VALUES (7702, 'Handcheck Import', '${checkDevice}', 'C', 'MM/DD/YYYY', 1, '*01E05C10$10', '*01@01R05A09',
                 '${checks}');`);
    try {
      const page = await t.browser();
      await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

      await t.step("the import window of an empty batch", async () => {
        await open(page, batches, "BrowsePRBatch");
        await highlight(page, "?BROWSE:1", 1, String(batchId), "Import trial");
        check((await rows(page, "?LIST")).length === 0, "the trial batch holds entries");
        await control(page, "?IMPORT").click();
        await top(page, "ImportTimeBrowse").waitFor();
        const devices = (await rows(page, "?Source")).map((r) => r[0].trim());
        for (const d of ["*Timesheets Exported from Tessaro", "*Timesheets Exported from Horalink", device])
          check(devices.includes(d), `no device "${d}" in ${JSON.stringify(devices)}`);
        check(await control(page, "?Import").isDisabled(), "Import offered before a preview");
      });

      await t.step("the device form opened by Add and given up", async () => {
        const before = (await rows(page, "?Source")).length;
        await control(page, "?Insert").click();
        await top(page, "UpdateTimeImport").waitFor();
        await control(page, "?Cancel").click();
        if (await message(page).count()) await answer(page, "Yes");
        await top(page, "ImportTimeBrowse").waitFor();
        check((await rows(page, "?Source")).length === before, "a given-up device was listed");
      });

      await t.step("the bad record previewed and its error listed", async () => {
        await highlight(page, "?Source", 0, device);
        await control(page, "?Preview").click();
        await top(page, "BrowseErrQue").waitFor();
        const errors = await rows(page, "?LIST1");
        check(errors.length === 1 && errors[0][0].trim() === "1" && errors[0][1].includes("Employee not found"),
          `errors listed: ${JSON.stringify(errors)}`);
      });

      await t.step("undone, and the window left without importing", async () => {
        await control(page, "?UNDO").click();
        await top(page, "ImportTimeBrowse").waitFor();
        check((await rows(page, "?List")).length === 0, "records of an undone preview listed");
        check(await control(page, "?Import").isDisabled(), "Import offered after an undone preview");
        await control(page, "?Close").click();
        await top(page, "BrowsePRBatch").waitFor();
        check((await rows(page, "?LIST")).length === 0, "the batch holds entries after leaving the import");
        check(stored(t, `SELECT count(*) FROM PRTIMHD WHERE BatchID = ${batchId}`) === "0", "timesheets were written");
      });

      await t.step("the handcheck import window of another empty batch", async () => {
        await highlight(page, "?BROWSE:1", 1, String(checkBatchId), "Handcheck trial");
        await top(page).getByRole("tab", { name: "Handchecks" }).click();
        check((await rows(page, "?LIST:3")).length === 0, "the handcheck trial batch holds checks");
        await control(page, "?IMPORTHANDCHECKS").click();
        await top(page, "ImportCheckBrowse").waitFor();
        const devices = (await rows(page, "?LIST")).map((r) => r[0].trim());
        check(devices.includes(checkDevice), `no device "${checkDevice}" in ${JSON.stringify(devices)}`);
        check(await control(page, "?IMPORT").isDisabled(), "Import offered before a preview");
      });

      await t.step("the handcheck device form opened by Add and given up", async () => {
        const before = (await rows(page, "?LIST")).length;
        await control(page, "?INSERT").click();
        await top(page, "UpdateCheckImport").waitFor();
        await top(page).getByRole("tab", { name: "Timesheet Detail File" }).click();
        await control(page, "?Cancel").click();
        if (await message(page).count()) await answer(page, "Yes");
        await top(page, "ImportCheckBrowse").waitFor();
        check((await rows(page, "?LIST")).length === before, "a given-up device was listed");
      });

      await t.step("a handcheck device added through its form, with an item on its detail list", async () => {
        const before = (await rows(page, "?LIST")).length;
        await control(page, "?INSERT").click();
        await top(page, "UpdateCheckImport").waitFor();
        const name = control(page, "?PRLIM:REPORTTITLE");
        await name.fill(walkedDevice);
        await name.press("Tab");
        await top(page).getByRole("tab", { name: "Timesheet Detail File" }).click();
        await control(page, "?INSERT:2").click();
        await top(page, "UpdateTimeImportItem2").waitFor();
        await control(page, "?FQ2FIELD").selectOption("Amount");
        await control(page, "?OK").click();
        await top(page, "UpdateCheckImport").waitFor();
        await until(async () => (await rows(page, "?LIST2")).some((r) => r.some((c) => c.trim() === "Amount")),
          "the detail item listed");
        await control(page, "?OK").click();
        await top(page, "ImportCheckBrowse").waitFor();
        await until(async () => (await rows(page, "?LIST")).length === before + 1, "the added device listed");
        check(stored(t, `SELECT count(*) FROM PRLIMITS WHERE Report = 'Handcheck Import' AND trim(ReportTitle) = '${walkedDevice}'
                         AND NameFrom LIKE '%A%'`) === "1", "the added device and its detail item were not stored");
      });

      await t.step("the added device opened to change, its item shown, and given up", async () => {
        await highlight(page, "?LIST", 0, walkedDevice);
        await control(page, "?CHANGE").click();
        await top(page, "UpdateCheckImport").waitFor();
        check((await control(page, "?PRLIM:REPORTTITLE").inputValue()).trim() === walkedDevice, "another device opened");
        await top(page).getByRole("tab", { name: "Timesheet Detail File" }).click();
        check((await rows(page, "?LIST2")).some((r) => r.some((c) => c.trim() === "Amount")), "the stored item not shown");
        await control(page, "?Cancel").click();
        if (await message(page).count()) await answer(page, "Yes");
        await top(page, "ImportCheckBrowse").waitFor();
      });

      await t.step("the handcheck file previewed, its refused check listed and Finish chosen", async () => {
        await highlight(page, "?LIST", 0, checkDevice);
        await control(page, "?PREVIEW").click();
        await top(page, "BrowseErrQue").waitFor();
        const errors = await rows(page, "?LIST1");
        check(errors.length === 1 && errors[0][0].trim() === "3" && errors[0][1].includes("Employee: 9999"),
          `errors listed: ${JSON.stringify(errors)}`);
        await control(page, "?FINISH").click();
        await top(page, "ImportCheckBrowse").waitFor();
        // The window is back before its list of previewed checks is drawn again.
        await until(async () => (await rows(page, "?LIST1")).length > 0, "the previewed checks listed");
        const previewed = await rows(page, "?LIST1");
        check(previewed.length === 1 && previewed[0][0].trim() === employee[1] && previewed[0].some((c) => c.trim() === "5001"),
          `checks previewed: ${JSON.stringify(previewed)}`);
        check(!(await control(page, "?IMPORT").isDisabled()), "Import not offered after the preview");
      });

      await t.step("the check imported into the batch", async () => {
        await control(page, "?IMPORT").click();
        const shown = await messageShown(page, "Process Complete");
        check(shown.text.includes("The handchecks have been successfully imported."), `message: ${shown.text}`);
        await answer(page, "OK");
        await top(page, "BrowsePRBatch").waitFor();
        await until(async () => (await rows(page, "?LIST:3")).length === 1, "the imported check in the batch's list");
        check(stored(t, `SELECT count(*) FROM PRTIMHD WHERE BatchID = '${checkBatchId}' AND TYPE = 'H' AND CheckNo = '5001'`) === "1",
          "the check was not written");
        check(stored(t, `SELECT count(*) FROM PRTIMDET WHERE BatchID = ${checkBatchId} AND RecordType = 2`) === "1",
          "the check's line was not written");
        await control(page, "?CLOSE").click();
        await top(page, "BrowsePRBatch").waitFor({ state: "detached" });
      });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  },
};
