// The report windows of the check run at the browser on the demo company: the check register's, the stub
// reprint's and the payroll forms export's definitions, each with its form opened by Insert and given up,
// which adds no definition; and the journals to e-mail pay vouchers from, with the e-mail window and its recipient form when the
// demo's check run left a direct-deposit journal.
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";

import { answer, check, control, message, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

// Insert on a definitions list opens its form; Cancel gives it up and the list keeps its rows.
async function insertGivenUp(page, list, form) {
  check(await control(page, "?Browse:1").count() === 1, `${list} shows no definitions list`);
  const before = (await rows(page)).length;
  await control(page, "?Insert").click();
  await top(page, form).waitFor();
  await control(page, "?Cancel").click();
  if (await message(page).count()) await answer(page, "Yes");
  await top(page, list).waitFor();
  await until(async () => (await rows(page)).length === before, "no definition added");
  await control(page, "?Close").click();
  await top(page, list).waitFor({ state: "detached" });
}

export const reportsScenario = {
  name: "reports: the check register, stub reprint and voucher e-mail windows",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the check register's definitions and form", async () => {
      await open(page, "BROWSEPRCHECKREGISTERLIMITS@F", "BrowsePRCheckRegisterLimits");
      await insertGivenUp(page, "BrowsePRCheckRegisterLimits", "UpdatePRCheckRegisterLimits");
    });

    await t.step("the stub reprint's definitions and form", async () => {
      await open(page, "BROWSEPRINTPAYSTUBS@F", "BrowsePrintPayStubs");
      await insertGivenUp(page, "BrowsePrintPayStubs", "UpdatePrintPayStubs");
    });

    await t.step("the payroll forms export's definitions and form", async () => {
      // The forms program's data folder, with its list of forms, is set through Configure first.
      const data = path.join(t.company, "forms data");
      mkdirSync(data, { recursive: true });
      writeFileSync(path.join(data, "forms.txt"), "F941\tForm 941\tFE\tQuarterly\t80000\t0\t3\t0\tEmployer's quarterly\r\n");
      await open(page, "BROWSEAATRIX@F", "BrowseAatrix");
      await control(page, "?Configure").click();
      await top(page, "SetupAatrix").waitFor();
      await control(page, "?AatrixDataPath").fill(data);
      await control(page, "?OK").click();
      await top(page, "BrowseAatrix").waitFor();
      await insertGivenUp(page, "BrowseAatrix", "UpdateAatrix");
    });

    await t.step("the journals to e-mail vouchers from", async () => {
      // The employees whose checks the demo's run paid are paid in full by direct deposit from now on, so
      // their journal is one to e-mail vouchers from.
      stored(t, `UPDATE PREMP SET DirectDeposit = 1, DirectDepositFullAmt = 1
                 WHERE EmployeeID IN (SELECT EmployeeID FROM PRTRANS WHERE Paid <> 0);`);
      await open(page, "BROWSEEMAILVOUCHERS@F", "BrowseEmailVouchers");
      check(await control(page, "?POSTINGLIST").count() === 1, "no journal list on the window");
      const journals = await until(async () => { const r = await rows(page, "?POSTINGLIST"); return r.length > 0 && r; },
        "the demo's paid journal listed");
      {
        await control(page, "?POSTINGLIST").locator("tbody tr").first().click();
        await control(page, "?PROCEED").click();
        await top(page, "EmailVouchers").waitFor();
        const recipients = await rows(page, "?LIST1");
        if (recipients.length > 0) {
          await control(page, "?LIST1").locator("tbody tr").first().click();
          await control(page, "?CHANGE").click();
          await top(page, "UpdatePREmailQ").waitFor();
          await control(page, "?CANCEL").click();
          await top(page, "EmailVouchers").waitFor();
        }
        await control(page, "?CLOSE").click();
        if (await message(page).count()) await answer(page, "Yes");
        await top(page, "BrowseEmailVouchers").waitFor();
      }
      await control(page, "?CLOSE").click();
      await top(page, "BrowseEmailVouchers").waitFor({ state: "detached" });
    });

    await t.step("the e-mail message template given up", async () => {
      await open(page, "UPDATEEMAILSTANDARDMESSAGE@F", "UpdateEmailStandardMessage");
      await control(page, "?CANCELBUTTON").click();
      await top(page, "UpdateEmailStandardMessage").waitFor({ state: "detached" });
    });
  },
};
