// The EEO definitions at the browser on the demo company: the clerk opens the list from the Reports menu,
// adds a CC-257 definition in the form (the classification field shown for that type alone), prints it from
// the form, where the demo company's posted lines are outside its dates, and deletes it again.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, message, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "CC-257 for the annex";
const list = "BrowseEEOLimits";
const form = "UpdateEEOLimits";

export const eeoScenario = {
  name: "eeo: a CC-257 definition added, printed without detail and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSEEEOLIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the EEO definitions list is not shown");
    });

    await t.step("a CC-257 definition filled in the form", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:ReportTitle").press("Tab");
      check(await control(page, "?LOC:CLASSIFICATION").isHidden(), "the classification field shows for a combined report");
      await control(page, "?PRLIM:REPORTTYPE:U").check();
      await control(page, "?LOC:CLASSIFICATION").waitFor({ state: "visible" });
      await control(page, "?LOC:CLASSIFICATION").selectOption("Classification");
      await control(page, "?PRLIM:SELECTEDDATES").check();
      await control(page, "?PRLIM:DATEFROM").fill("3/1/24");
      await control(page, "?PRLIM:DATEFROM").press("Tab");
      await control(page, "?PRLIM:DATETO").fill("3/31/24");
      await control(page, "?PRLIM:DATETO").press("Tab");
      await control(page, "?CoveredArea").fill("Fresno SMSA");
      await control(page, "?CoveredArea").press("Tab");
    });

    await t.step("printed from the form: nothing within its dates", async () => {
      await control(page, "?SaveAndPrint").click();
      await message(page).waitFor();
      check((await message(page).textContent()).includes("There is no detail within the specified limits."),
        "the empty selection is not told");
      await answer(page, "OK");
      await top(page, form).waitFor();
    });

    await t.step("the definition saved", async () => {
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || QUARTER || '|' || TRIM(AccountFrom) FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "EEO|U|16|Fresno SMSA", `the definition is stored as ${saved}`);
    });

    await t.step("the definition deleted", async () => {
      await pickRow(page, title);
      await control(page, "?Delete").click();
      await answer(page, "Yes");
      await until(async () => !(await rows(page)).some((r) => r[0] === title), "the definition gone from the list");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, list).waitFor({ state: "detached" });
    });
  },
};
