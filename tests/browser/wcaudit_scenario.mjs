// The workers' compensation audit definitions at the browser on the demo company: the clerk opens the list
// from the Reports menu, adds an audit by state with employee detail on non-job timesheets in the form
// (the job and cost-code groups go grey), saves it, and deletes it again.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Insurer audit by state";
const list = "BrowseWCAuditLimits";
const form = "UpdateWCAuditLimits";

export const wcauditScenario = {
  name: "wcaudit: an audit by state on non-job timesheets added in the form and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSEWCAUDITLIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the audit definitions list is not shown");
    });

    await t.step("an audit by state started in the form", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:ReportTitle").press("Tab");
      check(await control(page, "?PRLIM:PRINTINACTIVE").isHidden(), "employee detail is offered for an audit by job");
      await control(page, "?PRLIM:WCREPORTTYPE:3").check();
      await control(page, "?PRLIM:PRINTINACTIVE").waitFor({ state: "visible" });
      await control(page, "?PRLIM:PRINTINACTIVE").check();
    });

    await t.step("non-job timesheets take the jobs and cost codes away", async () => {
      await control(page, "?PRLIM:QUARTER:3").check();
      await until(async () => await control(page, "?PRLIM:SELECTEDJOBS:1").isDisabled(), "the job selection still enabled");
    });

    await t.step("the definition saved", async () => {
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT Report || '|' || WCREPORTTYPE || '|' || PRINTINACTIVE || '|' || QUARTER || '|' || LABOR
                               FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "WC Audit|3|1|3|0", `the definition is stored as ${saved}`);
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
