// The W-2 definitions at the browser on the demo company: the clerk opens the list from the Reports menu,
// adds a definition in the form with no forms to print and saves it, runs it (the W-2 run's progress
// window opens and closes itself, nothing else is shown), and deletes it.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, message, messageShown, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Year-end W-2 check";
const list = "BrowseW2Limits";
const form = "UpdateW2Limits";

export const w2Scenario = {
  name: "w2: a W-2 definition added, run and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSEW2LIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the W-2 definitions list is not shown");
    });

    await t.step("a definition added through the form", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:REPORTTYPE:N").check();
      await until(async () => await control(page, "?PRLIM:REPORTTYPE:N").isChecked(), "no IRS copies chosen");
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      check(stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || STATEFEDERAL FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "W2|N|N",
        "the new definition is not stored as a W-2 definition printing nothing");
    });

    await t.step("the definition run: its progress window closes itself", async () => {
      await pickRow(page, title);
      await control(page, "?Print").click();
      await top(page, list).waitFor();
      if (await message(page).count()) {
        const shown = await messageShown(page);
        throw new Error(`the run said "${shown.caption}": ${shown.text}`);
      }
    });

    await t.step("the definition deleted", async () => {
      await pickRow(page, title);
      await control(page, "?Delete").click();
      await answer(page, "Yes");
      await until(async () => !(await rows(page)).some((r) => r[0] === title), "the definition gone from the list");
      check(stored(t, `SELECT COUNT(*) FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "0", "the definition is still stored");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, list).waitFor({ state: "detached" });
    });
  },
};
