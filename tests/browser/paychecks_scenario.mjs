// The paycheck printing window at the browser on the demo company, whose crew week is posted and the
// carpenter's check printed: the unpaid employees listed, some picked for the pay list, one tagged, the
// checks previewed on the 9004M form at the clerk's zoom setting, the message for all checks changed, and the
// window given up with Cancel, which keeps the message in the company's "Print Paychecks" row.
import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";

import { check, control, message, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

const paychecks = "PAYCHECKOPTIONS@F";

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

// The paper prompt a check preview passes ("Switch to Check Stock!", then "Switch to Plain Paper?"), left by
// Continue.
async function paperPrompt(page) {
  await top(page, "SwapPaperWindow").waitFor();
  await control(page, "?CONTINUE").click();
  await until(async () => (await top(page).getAttribute("data-procedure")) !== "SwapPaperWindow" ||
    (await page.locator("dialog.question[open]").count()) > 0, "the paper prompt left");
}

export const paychecksScenario = {
  name: "paychecks: the paycheck printing window",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    // The suite's zoom setting for this clerk's windows (150 %) and the company's check form (9004M), both
    // read as the window opens.
    const setup = path.join(t.company, "ZWSetup.ini");
    const setupBefore = existsSync(setup) ? readFileSync(setup, "utf8") : null;
    const section = "[Norvane Tessaro]";
    writeFileSync(setup, setupBefore?.includes(section)
      ? setupBefore.replace(section, `${section}\r\nPreviewZoom=150`)
      : `${setupBefore ?? ""}\r\n${section}\r\nPreviewZoom=150\r\n`);
    const format = stored(t, "SELECT PRCheckFormat FROM SYSTEMS");
    stored(t, "UPDATE SYSTEMS SET PRCheckFormat = '9004M'");
    try {
      await steps(t, page);
    } finally {
      stored(t, `UPDATE SYSTEMS SET PRCheckFormat = '${format.replace(/'/g, "''")}'`);
      if (setupBefore === null) rmSync(setup, { force: true });
      else writeFileSync(setup, setupBefore);
    }
  },
};

async function steps(t, page) {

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

    await t.step("the checks previewed on the 9004M form at the clerk's zoom", async () => {
      {
        await control(page, "?PREVIEW").click();
        await paperPrompt(page);
        const preview = page.locator("dialog.question.preview[open]");
        await preview.waitFor();
        // Whole page at 150 %: the zoom offered, the pages drawn to fit.
        check(await preview.locator('[data-use="preview:zoom"]').inputValue() === "page", "the previewer is not at the whole page");
        check(await preview.locator('[data-use="preview:zoom"] option[value="150"]').count() === 1, "no 150 % in the zoom");
        check(await preview.locator('[data-use="pages"]').getAttribute("data-fit") === "page", "the pages are not fitted whole");
        await preview.locator('img[data-use="page:1"]').waitFor();
        for (const [tool, icon] of [["Export This Report", "export.ico"], ["Generate PDF File", "pdf.ico"], ["Email Report (pdf)", "eml.ico"]]) {
          const b = preview.locator(`[data-use="preview:${tool}"]`);
          check(await b.count() === 1, `no "${tool}" on the 9004M previewer`);
          check(await b.getAttribute("data-icon") === icon, `"${tool}" without its icon ${icon}`);
        }
        // A check run's preview does not print unless the clerk asked for printed previews.
        check(await preview.locator('[data-use="button:Print"]').count() === 0, "Print offered on the check preview");
        await t.shootAll("9004M preview");
        // The clerk looks at 150 % and closes.
        await preview.locator('[data-use="preview:zoom"]').selectOption("150");
        check(await preview.locator('[data-use="pages"]').getAttribute("data-fit") === "zoom", "the zoom not taken");
        await preview.locator('[data-use="button:Close"]').click();
        await paperPrompt(page);
        await top(page, "PaycheckOptions").waitFor();
      }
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
}
