// The earnings report definitions at the browser on the demo company: the clerk opens the list from the
// Reports menu, adds a definition through its form, gives up a second one, and closes the list.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { check, control, message, open, rows, signedIn, top, until, answer } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Crew hours by week";

export const earningsDefinitionsScenario = {
  name: "earnings definitions: add one, give up another",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSEEARNINGSDETAILLIMITS@F", "BrowseEarningsDetailLimits");
      check(await control(page, "?Browse:1").count() === 1, "the earnings definitions list is not shown");
    });

    let before = 0;
    await t.step("a definition added through the form", async () => {
      before = (await rows(page)).length;
      await control(page, "?Insert").click();
      await top(page, "UpdateEarningsDetailLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?OK").click();
      await top(page, "BrowseEarningsDetailLimits").waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      check(stored(t, `SELECT Report || '|' || LABELFORMAT FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "Earnings Detail|D",
        "the new definition is not stored as an earnings definition of the detail format");
    });

    await t.step("a second definition given up", async () => {
      await control(page, "?Insert").click();
      await top(page, "UpdateEarningsDetailLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill("Not wanted");
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseEarningsDetailLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "only the first definition added");
      check(stored(t, "SELECT COUNT(*) FROM PRLIMITS WHERE ReportTitle = 'Not wanted'") === "0", "the given-up definition was stored");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowseEarningsDetailLimits").waitFor({ state: "detached" });
    });
  },
};
