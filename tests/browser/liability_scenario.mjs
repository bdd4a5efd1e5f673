// The general-liability audit definitions at the browser on the demo company: the clerk opens the list
// from the Reports menu, adds a definition in the form (the "30 Day Version" switch only for the report by
// employee, "Non-Job Timesheets" disabling the job group), saves it, and deletes it again.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, stored, until
} from "./helpers.mjs";

const title = "Liability audit by employee";
const list = "BrowseLBAuditLimits";
const form = "UpdateLBAuditLimits";

export const liabilityScenario = {
  name: "liability: a general-liability audit definition added, saved and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSELBAUDITLIMITS@F", list, "liability definitions");

    await t.step("a definition filled in the form", async () => {
      await definitionStarted(page, form, title);
      check(await control(page, "?PRLIM:INCLUDEEQUIPMENT").isDisabled(), "30 Day Version is offered for the audit by job");
      await control(page, "?PRLIM:WCREPORTTYPE:2").check();
      await until(async () => await control(page, "?PRLIM:INCLUDEEQUIPMENT").isEnabled(), "30 Day Version enabled");
      await control(page, "?PRLIM:QUARTER:3").check();
      await until(async () => await control(page, "?PRLIM:SELECTEDJOBS").isDisabled(), "the job group disabled");
    });

    await t.step("the definition saved", async () => {
      await definitionSaved(page, list, title);
      const saved = stored(t, `SELECT Report || '|' || WCREPORTTYPE || '|' || QUARTER || '|' || LABOR FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "LB Audit|2|3|0", `the definition is stored as ${saved}`);
    });

    await definitionDeleted(t, page, list, title);
  },
};
