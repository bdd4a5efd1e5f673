// The Paychex export at the browser on the demo company: a batch with entries highlighted and tagged in the
// processing window, Export answered with Paychex, the company ID and a transfer folder on the server typed, Proceed,
// and the four files offered to the clerk, the time file at its record width.
import { mkdirSync, readFileSync, readdirSync } from "node:fs";
import path from "node:path";

import { answer, check, control, message, messageShown, open, rows, signedIn, top, until } from "./helpers.mjs";

const batches = "BROWSEPRBATCH@F";
const files = ["DM01_TA.TXT", "CVT1.TXT", "CVT1A.TXT", "CVT1B.TXT"];

export const paychexScenario = {
  name: "paychex: the Paychex export of a tagged batch",
  async run(t) {
    const folder = path.join(t.company, "paychex-transfer");
    mkdirSync(folder, { recursive: true });
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("a batch with entries tagged and Export answered with Paychex", async () => {
      await open(page, batches, "BrowsePRBatch");
      const bold = await control(page, "?BROWSE:1").locator("tbody tr").evaluateAll((trs) =>
        trs.findIndex((tr) => tr.cells[1] && tr.cells[1].classList.contains("bold")));
      check(bold >= 0, "no batch with entries is bold");
      const row = control(page, "?BROWSE:1").locator("tbody tr").nth(bold);
      await row.click();
      await until(async () => ((await row.getAttribute("class")) || "").includes("selected"), "the batch highlighted");
      const box = row.locator("td:first-child .icon");
      const before = await box.getAttribute("data-icon");
      await control(page, "?DASTAG").click();
      await until(async () => (await box.getAttribute("data-icon")) !== before, "the batch's box ticked");
      await control(page, "?EXPORT").click();
      await messageShown(page, "Select Export Type");
      await answer(page, "Paychex");
      await top(page, "ExportPaychex").waitFor();
    });

    await t.step("the four files written and offered", async () => {
      await control(page, "?LOC:PCCOMPANYID").fill("DM01");
      await control(page, "?LOC:PCCOMPANYID").press("Tab");
      await control(page, "?LOC:DESTINATION:2").fill(folder);
      await control(page, "?LOC:DESTINATION:2").press("Tab");
      const offered = await page.locator('a[data-use="download"]').count();
      await control(page, "?PROCEED").click();
      const done = await messageShown(page);
      check(done.caption === "Process Complete", `the export said "${done.caption}": ${done.text}`);
      await answer(page, "OK");
      await until(async () => (await page.locator('a[data-use="download"]').count()) >= offered + 4, "four files offered");
      const names = await page.locator('a[data-use="download"]').allTextContents();
      for (const f of files) check(names.some((n) => n.includes(f)), `${f} not offered: ${JSON.stringify(names)}`);
      // Nothing but the four files is left in the folder: no temporary.
      check(JSON.stringify(readdirSync(folder).sort()) === JSON.stringify([...files].sort()),
        `the folder holds ${JSON.stringify(readdirSync(folder))}`);
      const link = page.locator('a[data-use="download"]', { hasText: files[0] }).last();
      const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
      const saved = t.artifact(files[0]);
      await download.saveAs(saved);
      const records = readFileSync(saved, "latin1").split("\n").filter((r) => r.length > 0);
      check(records.length > 0 && records.every((r) => r.length === 159), "time records are not 159 characters wide");
    });

    await t.step("the window closed", async () => {
      await control(page, "?CLOSE").click();
      await top(page, "BrowsePRBatch").waitFor();
      check(!(await message(page).count()), "a message is left open");
      check((await rows(page, "?BROWSE:1")).length >= 1, "the batches are gone");
      await control(page, "?CLOSE").click();
      await top(page, "BrowsePRBatch").waitFor({ state: "detached" });
    });
  },
};
