// A clerk's day at the browser on the demo company: sign in, find an employee by typing on the list, change
// a rate and save, keep the employees open beside a payroll batch, enter a week's timesheet with a daily
// line on a job by the keyboard alone, then print a report and take its PDF.

import { readFileSync } from "node:fs";

import { check, control, message, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

const employees = "BROWSEPREMP@F";
const batches = "BROWSEPRBATCH@F";
const listing = "STATELISTING";

// The window of a procedure wherever it is on the page, in front or behind.
function windowOf(page, procedure) {
  return page.locator(`#windows > section.window[data-procedure=${JSON.stringify(procedure)}]`);
}

async function selectedRow(page) {
  return control(page, "?Browse:1").locator("tr.selected").first().innerText();
}

// Until the page has drawn the server's answer to the last key: no new state for a moment, as a clerk
// looks before typing on.
async function settled(page) {
  let last = await page.locator("#desk").getAttribute("data-state");
  for (;;) {
    await page.waitForTimeout(250);
    const now = await page.locator("#desk").getAttribute("data-state");
    if (now === last) return;
    last = now;
  }
}

// The keyboard only: Tab until the focus is on the control with that use name.
async function tabTo(page, use, most = 150) {
  await settled(page);
  for (let i = 0; i < most; i++) {
    const at = await page.evaluate(() => document.activeElement?.dataset?.use || "");
    if (at === use) return;
    await page.keyboard.press("Tab");
  }
  throw new Error(`Tab never reached ${use}`);
}

// Types into the field with the focus once Tab has brought it there, and checks the field took it all.
async function typeInto(page, use, text) {
  await tabTo(page, use);
  await settled(page);
  check(await page.evaluate(() => document.activeElement?.dataset?.use) === use, `the focus left ${use} before typing`);
  await page.keyboard.press("Control+A");
  await page.keyboard.type(text, { delay: 30 });
  const value = await page.evaluate(() => document.activeElement?.value ?? "");
  check(value.trim() === text, `${use} took "${value}" of "${text}"`);
}

export const dayScenario = {
  name: "day: a clerk's day",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("employee found by typing on the list", async () => {
      await open(page, employees, "BrowsePREmp");
      await control(page, "?Browse:1").focus();
      await page.keyboard.type("Alv");
      await until(async () => (await selectedRow(page)).includes("Alvarez"), "Alvarez highlighted");
    });

    let rate;
    await t.step("rate changed and saved", async () => {
      await control(page, "?Change").click();
      await top(page, "UpdatePREmp").waitFor();
      await top(page).getByRole("tab", { name: "Rates" }).click();
      const field = control(page, "?PRE:REGULARRATE");
      rate = (Number((await field.inputValue()).replace(/,/g, "")) + 0.5).toFixed(2);
      await field.fill(rate);
      await field.press("Tab");
      await control(page, "?OK").click();
      // The form may tell or ask about the change (its note, unposted timesheets): the clerk takes what
      // each box offers first, until the list is back.
      await until(async () => {
        if ((await message(page).count()) === 1) await message(page).locator("button").first().click();
        return (await top(page, "BrowsePREmp").count()) === 1;
      }, "the list back after the questions");
      check((await selectedRow(page)).includes("Alvarez"), "the employee changed is no longer highlighted");
      const kept = Number(stored(t, "SELECT RegularRate FROM PREMP WHERE EmployeeID = 101"));
      check(kept.toFixed(2) === rate, `the rate stored is ${kept}, not ${rate}`);
      await top(page, "BrowsePREmp").waitFor();
    });

    await t.step("a payroll batch opened beside the employees", async () => {
      await open(page, batches, "BrowsePRBatch");
      check(await windowOf(page, "BrowsePREmp").count() === 1, "the employees closed when the batches opened");
      const bar = page.locator("#desks button");
      await until(async () => (await bar.count()) === 2, "two desks in the bar");
      // Back to the employees and again to the batches, by the bar.
      await page.locator("#desks button", { hasText: "Employees" }).click();
      await top(page, "BrowsePREmp").waitFor();
      await page.locator("#desks button", { hasText: "Payroll Processing" }).click();
      await top(page, "BrowsePRBatch").waitFor();
    });

    await t.step("a week's timesheet entered by the keyboard", async () => {
      const batchRows = await rows(page, "?BROWSE:1");
      const i = batchRows.findIndex((r) => r[1].trim() === "2");
      check(i >= 0, `no batch 2 in ${JSON.stringify(batchRows)}`);
      await control(page, "?BROWSE:1").focus();
      for (let k = 0; k < i; k++) await page.keyboard.press("ArrowDown");
      await tabTo(page, "?INSERT");
      await page.keyboard.press("Enter");
      // The batch's first timesheet asks for the pay period's end: the date offered is kept.
      await top(page, "SetPayPeriod").waitFor();
      await tabTo(page, "?OK");
      await page.keyboard.press("Enter");
      await top(page, "UpdatePRTimHd").waitFor();
      await typeInto(page, "?ENTEREDEMPLOYEE", "102");
      await page.keyboard.press("Enter");
      await tabTo(page, "?INSERT");
      await page.keyboard.press("Enter");
      await top(page, "UpdatePRTimDetDaily").waitFor();
      // F2 on the job opens the job list to pick from; Esc leaves it with the job as typed.
      await tabTo(page, "?PRTD:JobID");
      await page.keyboard.press("F2");
      await until(async () => (await top(page).getAttribute("data-procedure")) !== "UpdatePRTimDetDaily", "the job list");
      await settled(page);
      await page.keyboard.press("Escape");
      await top(page, "UpdatePRTimDetDaily").waitFor();
      await typeInto(page, "?PRTD:JobID", "CIVIC");
      await page.keyboard.press("Tab");
      await typeInto(page, "?PRTD:CostCode", "2000");
      await page.keyboard.press("Tab");
      await typeInto(page, "?PRTD:REGHOURS", "8");
      await page.keyboard.press("Tab");
      await tabTo(page, "?OK");
      await page.keyboard.press("Enter");
      await top(page, "UpdatePRTimHd").waitFor();
      await tabTo(page, "?OK");
      await page.keyboard.press("Enter");
      // A batch with repetitive entry offers the next timesheet at once: Esc gives it up.
      await settled(page);
      if ((await top(page).getAttribute("data-procedure")) === "UpdatePRTimHd") {
        await page.keyboard.press("Escape");
        await settled(page);
        if (await message(page).count()) await page.keyboard.press("Enter");
      }
      await top(page, "BrowsePRBatch").waitFor();
      // Hours are kept in hundredths.
      const lines = stored(t, "SELECT COUNT(*) FROM PRTIMDET WHERE EMPLOYEEID = 102 AND JobID = 'CIVIC' AND REGHOURS = 800");
      check(Number(lines) >= 1, `no daily line of 8 hours on CIVIC for employee 102 (${lines})`);
    });

    await t.step("a report printed and its PDF taken", async () => {
      await page.click(`[data-use="menu:${listing}"]`);
      const ask = message(page);
      await ask.waitFor();
      await ask.locator('[data-use="button:Yes"]').click();
      const preview = page.locator("dialog.question.preview[open]");
      await preview.waitFor();
      const before = await page.locator('a[data-use="download"]').count();
      await preview.locator('[data-use="button:Print"]').click();
      await until(async () => (await page.locator('a[data-use="download"]').count()) > before, "the PDF offered");
      const link = page.locator('a[data-use="download"]').last();
      const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
      const file = t.artifact("listing.pdf");
      await download.saveAs(file);
      check(readFileSync(file).subarray(0, 5).toString() === "%PDF-", "the download is no PDF");
    });
  },
};
