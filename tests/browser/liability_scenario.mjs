// The general-liability audit definitions at the browser on the demo company: the clerk opens the list
// from the Reports menu, adds a definition in the form (the "30 Day Version" switch only for the report by
// employee, "Non-Job Timesheets" disabling the job group), saves it, and deletes it again.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Liability audit by employee";
const list = "BrowseLBAuditLimits";
const form = "UpdateLBAuditLimits";

export const liabilityScenario = {
  name: "liability: a general-liability audit definition added, saved and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSELBAUDITLIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the liability definitions list is not shown");
    });

    await t.step("a definition filled in the form", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:ReportTitle").press("Tab");
      check(await control(page, "?PRLIM:INCLUDEEQUIPMENT").isDisabled(), "30 Day Version is offered for the audit by job");
      await control(page, "?PRLIM:WCREPORTTYPE:2").check();
      await until(async () => await control(page, "?PRLIM:INCLUDEEQUIPMENT").isEnabled(), "30 Day Version enabled");
      await control(page, "?PRLIM:QUARTER:3").check();
      await until(async () => await control(page, "?PRLIM:SELECTEDJOBS").isDisabled(), "the job group disabled");
    });

    await t.step("the definition saved", async () => {
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT Report || '|' || WCREPORTTYPE || '|' || QUARTER || '|' || LABOR FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "LB Audit|2|3|0", `the definition is stored as ${saved}`);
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
