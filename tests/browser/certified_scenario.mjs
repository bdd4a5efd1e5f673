// The certified payroll definitions at the browser on the demo company: the clerk opens the list from the
// Reports menu, adds a WH-347 definition in the form, picks its deduction columns, adds a benefit program
// through the form's Benefits list, saves it, and deletes it again with its program.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, rows, stored, top, until
} from "./helpers.mjs";

const title = "Weekly WH-347 for the annex";
const programName = "Carpenters Health Trust";
const list = "BrowseCertifiedLimits";
const form = "UpdateCertifiedLimits";

export const certifiedScenario = {
  name: "certified: a WH-347 definition with its deduction columns and a benefit program added and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSECERTIFIEDLIMITS@F", list, "certified definitions");

    await t.step("a WH-347 definition started in the form", async () => {
      await definitionStarted(page, form, title);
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
      await definitionSaved(page, list, title);
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || Filename FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "Certified|W|0000100000", `the definition is stored as ${saved}`);
      const programs = stored(t, `SELECT COUNT(*) FROM APLIMITS a JOIN PRLIMITS p ON a.VendorFrom = p.LimitID
                                  WHERE p.ReportTitle = '${title}' AND a.LienCPFilename = '${programName}'`);
      check(programs === "1", `the definition has ${programs} programs`);
    });

    await definitionDeleted(t, page, list, title, {
      step: "the definition deleted with its program",
      alsoGone: () => {
        check(stored(t, `SELECT COUNT(*) FROM APLIMITS WHERE LienCPFilename = '${programName}'`) === "0",
          "the deleted definition's program is still stored");
      },
    });
  },
};
