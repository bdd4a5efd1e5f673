// The OSHA definitions at the browser on the demo company: the clerk opens "OSHA Reporting" from the Reports
// menu, adds a Form 301 definition (the form shows the date selection for it, the reporting year for the
// log), saves it, and deletes it again.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Incident reports of the yard";
const list = "BrowseOSHALimits";
const form = "UpdateOshaLimits";

export const oshaScenario = {
  name: "osha: a Form 301 definition added and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSEOSHALIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the OSHA definitions list is not shown");
    });

    await t.step("a Form 301 definition started in the form", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:ReportTitle").press("Tab");
      check(await control(page, "?PRLIM:SELECTEDDATES").isHidden(), "the date selection is offered for the log");
      await control(page, "?PRLIM:REPORTTYPE:301").check();
      await control(page, "?PRLIM:SELECTEDDATES").waitFor({ state: "visible" });
      check(await control(page, "?PRLIM:W2YEAR").isHidden(), "the reporting year is offered for the incident report");
    });

    await t.step("the definition saved", async () => {
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || ORIENTATION FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "OSHA|301|N", `the definition is stored as ${saved}`);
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
