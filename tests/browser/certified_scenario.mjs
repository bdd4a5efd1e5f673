// The certified payroll definitions at the browser on the demo company: the clerk opens the list from the
// Reports menu, adds a WH-347 definition in the form, picks its deduction columns, adds a benefit program
// through the form's Benefits list, saves it, and deletes it again with its program.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Weekly WH-347 for the annex";
const programName = "Carpenters Health Trust";
const list = "BrowseCertifiedLimits";
const form = "UpdateCertifiedLimits";

export const certifiedScenario = {
  name: "certified: a WH-347 definition with its deduction columns and a benefit program added and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSECERTIFIEDLIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the certified definitions list is not shown");
    });

    await t.step("a WH-347 definition started in the form", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:ReportTitle").press("Tab");
      check(await control(page, "?StandardDeductions").isHidden(), "the deduction columns are offered for a certification report");
      await control(page, "?PRLIM:REPORTTYPE:W").check();
      await control(page, "?StandardDeductions").waitFor({ state: "visible" });
    });

    await t.step("its deduction columns chosen", async () => {
      await control(page, "?StandardDeductions").click();
      await top(page, "UpdateCertLimitsSelectDeductions").waitFor();
      await control(page, "?LOC:MANUAL:1").check();
      const first = control(page, "?LOC:FIRSTDEDUCTION");
      const choices = await first.locator("option").allTextContents();
      const dues = choices.find((c) => /^\(1\) /.test(c));
      check(dues !== undefined, `no deduction 1 among ${JSON.stringify(choices)}`);
      await first.selectOption({ label: dues });
      await control(page, "?OK").click();
      await top(page, form).waitFor();
    });

    await t.step("a benefit program added through Benefits", async () => {
      await control(page, "?Benefits").click();
      await top(page, "BrowseBenefitPrograms").waitFor();
      await control(page, "?Insert").click();
      await top(page, "UpdateBenefitProgram").waitFor();
      await control(page, "?APL:LienCPFilename").fill(programName);
      await control(page, "?APL:LienUPFilename").fill("HW-7");
      await control(page, "?APL:NameFrom").fill("Maria Lopez");
      await control(page, "?APL:LIENCFFILENAME").selectOption("Fringe Health/Welfare");
      await control(page, "?OK").click();
      await top(page, "BrowseBenefitPrograms").waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === programName), "the program listed");
      await control(page, "?Close").click();
      await top(page, form).waitFor();
    });

    await t.step("the definition saved", async () => {
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || Filename FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "Certified|W|0000100000", `the definition is stored as ${saved}`);
      const programs = stored(t, `SELECT COUNT(*) FROM APLIMITS a JOIN PRLIMITS p ON a.VendorFrom = p.LimitID
                                  WHERE p.ReportTitle = '${title}' AND a.LienCPFilename = '${programName}'`);
      check(programs === "1", `the definition has ${programs} programs`);
    });

    await t.step("the definition deleted with its program", async () => {
      await pickRow(page, title);
      await control(page, "?Delete").click();
      await answer(page, "Yes");
      await until(async () => !(await rows(page)).some((r) => r[0] === title), "the definition gone from the list");
      check(stored(t, `SELECT COUNT(*) FROM APLIMITS WHERE LienCPFilename = '${programName}'`) === "0",
        "the deleted definition's program is still stored");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, list).waitFor({ state: "detached" });
    });
  },
};
