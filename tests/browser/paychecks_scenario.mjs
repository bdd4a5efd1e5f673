// The paycheck printing window at the browser on the demo company, whose crew week is posted and the
// carpenter's check printed: the unpaid employees listed, some picked for the pay list, one tagged, the message for all checks changed, and the
// window given up with Cancel, which keeps the message in the company's "Print Paychecks" row.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { check, control, message, open, rows, signedIn, top, until } from "./helpers.mjs";

const paychecks = "PAYCHECKOPTIONS@F";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

async function tagIcons(page, use) {
  return control(page, use).locator("tbody tr").evaluateAll((trs) =>
    trs.map((tr) => tr.cells[0].querySelector(".icon")?.dataset.icon || ""));
}

// What a text control shows, whether the page draws it as a field or as plain text.
async function shownText(page, use) {
  const c = control(page, use);
  const value = await c.inputValue().catch(() => null);
  return (value ?? (await c.textContent()) ?? "").trim();
}

export const paychecksScenario = {
  name: "paychecks: the paycheck printing window",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    let unpaid;
    await t.step("the unpaid employees of the posted week", async () => {
      await open(page, paychecks, "PaycheckOptions");
      unpaid = await until(async () => { const r = await rows(page, "?AVLIST"); return r.length >= 1 && r; },
        "the posted week's employees listed");
      const ids = unpaid.map((r) => r[1].trim());
      check(new Set(ids).size === ids.length, `an employee listed twice: ${JSON.stringify(ids)}`);
      check(!(await control(page, "?PAYLIST").isVisible()), "the pay list shows before employees are selected");
    });

    await t.step("employees selected and moved to the pay list", async () => {
      await control(page, "?SELECTEMPLOYEES").check();
      await control(page, "?PAYLIST").waitFor({ state: "visible" });
      await control(page, "?AVLIST").locator("tbody tr").first().click();
      await control(page, "?ADD").click();
      await until(async () => (await rows(page, "?PAYLIST")).length === 1, "one employee on the pay list");
      await until(async () => (await rows(page, "?AVLIST")).length === unpaid.length - 1, "one fewer unpaid");
      await until(async () => (await shownText(page, "?TOTALCHECKS")) === "1", "one check to print");
      await control(page, "?ADDALL").click();
      await until(async () => (await rows(page, "?AVLIST")).length === 0, "every employee on the pay list");
      await until(async () => (await rows(page, "?PAYLIST")).length === unpaid.length, "the pay list full");
      await control(page, "?DELETEALL").click();
      await until(async () => (await rows(page, "?PAYLIST")).length === 0, "the pay list emptied");
    });

    await t.step("an employee tagged", async () => {
      await control(page, "?AVLIST").locator("tbody tr").first().click();
      const before = await tagIcons(page, "?AVLIST");
      await control(page, "?TAG").click();
      await until(async () => (await tagIcons(page, "?AVLIST"))[0] !== before[0], "the tag mark changed");
      await control(page, "?ADD").click();
      await until(async () => (await rows(page, "?PAYLIST")).length === 1, "the tagged employee on the pay list");
    });

    const text = `Safe work week ${Date.now() % 100000}`;
    await t.step("the message for all checks changed", async () => {
      const field = control(page, "?USERMESSAGE");
      await field.fill(text);
      await field.press("Tab");
      await until(async () => (await field.inputValue()).trim() === text, "the message taken");
    });

    await t.step("given up", async () => {
      await control(page, "?CANCELBUTTON").click();
      if (await message(page).count()) await message(page).locator("button").first().click();
      await top(page, "PaycheckOptions").waitFor({ state: "detached" });
      await until(async () => stored(t, "SELECT FieldList FROM PRLIMITS WHERE Report = 'Print Paychecks'").trim() === text,
        "the message kept in the company's row");
    });
  },
};
