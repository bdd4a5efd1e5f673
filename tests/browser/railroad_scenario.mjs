// The railroad definitions at the browser on the demo company: the clerk opens the list from the Reports
// menu, adds a CT-1 definition in the form (the specifications-sheet group off for it), saves it, prints it,
// which opens the CT-1 setup on the definition's year, closes the setup and deletes the definition.
import { spawnSync } from "node:child_process";
import path from "node:path";

import { answer, check, control, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

function stored(t, sql) {
  const r = spawnSync("sqlite3", [path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

const title = "Annual CT-1 return";
const list = "BrowseRRLimits";
const form = "UpdateRRLimits";

export const railroadScenario = {
  name: "railroad: a CT-1 definition added, printed into its setup and deleted",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the list opened from the menu", async () => {
      await open(page, "BROWSERRLIMITS@F", list);
      check(await control(page, "?Browse:1").count() === 1, "the railroad definitions list is not shown");
    });

    await t.step("a CT-1 definition saved", async () => {
      await control(page, "?Insert").click();
      await top(page, form).waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:ReportTitle").press("Tab");
      await control(page, "?PRLIM:REPORTTYPE:CT1").check();
      await control(page, "?PRLIM:W2YEAR").fill("2024");
      await control(page, "?PRLIM:W2YEAR").press("Tab");
      await until(async () => await control(page, "?PRLIM:LOCALTAX:1").isDisabled(), "the sheet group disabled for a CT-1");
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || W2YEAR FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "Railroad|CT1|2024", `the definition is stored as ${saved}`);
    });

    await t.step("its print opens the CT-1 setup", async () => {
      await pickRow(page, title);
      await control(page, "?Print").click();
      await top(page, "UpdateCT1Limits").waitFor();
      check((await control(page, "?MODYEAR").inputValue()).trim() === "2024", "the setup's year is not the definition's");
      await control(page, "?CLOSE").click();
      await top(page, list).waitFor();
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
