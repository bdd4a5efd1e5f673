// A long report printed in a served session under the server's default limits: the demo company grown to
// 3,300 employees (copies of one of its own, written with sqlite3 as an import would add them, and removed
// again at the end), the full employee listing previewed, printed to the browser, and its PDF taken with
// every page. Its session stays alive throughout.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { check, control, definitionsOpened, message, messageShown, pickRow, stored, top, until } from "./helpers.mjs";

const copies = 3300;
const fewestPages = 1306;
const firstId = 5001;

// Copies of employee 102 with ids from `firstId` on and names of their own.
function addEmployees(t) {
  const columns = stored(t, "SELECT name FROM pragma_table_info('PREMP') WHERE name <> '_rid'").split("\n");
  const values = columns.map((c) => c === "EmployeeID" ? `${firstId - 1} + n.i`
    : c === "LastName" ? "'Crew' || printf('%04d', n.i)"
    : c === "FullName" ? "FirstName || ' Crew' || printf('%04d', n.i)"
    : `"${c}"`);
  stored(t, `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${copies})
    INSERT INTO PREMP (${columns.map((c) => `"${c}"`).join(", ")})
    SELECT ${values.join(", ")} FROM PREMP, n WHERE EmployeeID = 102;`);
}

function pageCount(file) {
  const r = spawnSync("qpdf", ["--show-npages", file], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`qpdf cannot read ${file}: ${r.stderr}`);
  return Number(r.stdout.trim());
}

export const longPrintScenario = {
  name: "long print: a listing of 3,300 employees printed in a served session",
  async run(t) {
    addEmployees(t);
    try {
      const page = await definitionsOpened(t, "BROWSEEMPLOYEELISTLIMITS@F", "BrowseEmployeeListLimits", "employee list definitions");
      await t.step("a full listing defined", async () => {
        await control(page, "?Insert").click();
        await top(page, "UpdateEmployeeListLimits").waitFor();
        await control(page, "?PRLIM:ReportTitle").fill("Whole crew");
        await control(page, "?OK").click();
        await top(page, "BrowseEmployeeListLimits").waitFor();
      });

      let pages = 0;
      await t.step("the listing printed and its PDF taken whole", async () => {
        await pickRow(page, "Whole crew");
        await control(page, "?Print").click();
        const preview = page.locator("dialog.question.preview[open]");
        await until(async () => (await preview.count()) > 0 || (await message(page).count()) > 0, "the listing's preview", 300000);
        if (await message(page).count()) {
          const shown = await messageShown(page);
          throw new Error(`the listing said "${shown.caption}": ${shown.text}`);
        }
        const before = await page.locator('a[data-use="download"]').count();
        await preview.locator('[data-use="button:Print"]').click();
        await until(async () => (await page.locator('a[data-use="download"]').count()) > before || (await message(page).count()) > 0,
          "the printed listing offered", 540000);
        if (await message(page).count()) {
          const shown = await messageShown(page);
          throw new Error(`printing said "${shown.caption}": ${shown.text}`);
        }
        const link = page.locator('a[data-use="download"]').last();
        const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
        const file = t.artifact("whole-crew.pdf");
        await download.saveAs(file);
        pages = pageCount(file);
        check(pages >= fewestPages, `the printed listing has ${pages} pages for ${copies} employees`);
      });
      console.log(`     (the listing printed ${pages} pages)`);

      await t.step("the session lives on", async () => {
        await top(page, "BrowseEmployeeListLimits").waitFor();
        await control(page, "?Close").click();
        await top(page, "BrowseEmployeeListLimits").waitFor({ state: "detached" });
        check(await message(page).count() === 0, "a message after the print");
      });
    } finally {
      stored(t, `DELETE FROM PREMP WHERE EmployeeID BETWEEN ${firstId} AND ${firstId + copies - 1}`);
    }
  },
};
