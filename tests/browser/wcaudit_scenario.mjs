// The workers' compensation audit definitions at the browser on the demo company: the clerk opens the list
// from the Reports menu, adds an audit by state with employee detail on non-job timesheets in the form
// (the job and cost-code groups go grey), saves it, and deletes it again.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, stored, until
} from "./helpers.mjs";

const title = "Insurer audit by state";
const list = "BrowseWCAuditLimits";
const form = "UpdateWCAuditLimits";

export const wcauditScenario = {
  name: "wcaudit: an audit by state on non-job timesheets added in the form and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEWCAUDITLIMITS@F", list, "audit definitions");

    await t.step("an audit by state started in the form", async () => {
      await definitionStarted(page, form, title);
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
      await definitionSaved(page, list, title);
      const saved = stored(t, `SELECT Report || '|' || WCREPORTTYPE || '|' || PRINTINACTIVE || '|' || QUARTER || '|' || LABOR
                               FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "WC Audit|3|1|3|0", `the definition is stored as ${saved}`);
    });

    await definitionDeleted(t, page, list, title);
  },
};
