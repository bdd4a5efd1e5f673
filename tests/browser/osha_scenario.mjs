// The OSHA definitions at the browser on the demo company: the clerk opens "OSHA Reporting" from the Reports
// menu, adds a Form 301 definition (the form shows the date selection for it, the reporting year for the
// log), saves it, and deletes it again.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, stored
} from "./helpers.mjs";

const title = "Incident reports of the yard";
const list = "BrowseOSHALimits";
const form = "UpdateOshaLimits";

export const oshaScenario = {
  name: "osha: a Form 301 definition added and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEOSHALIMITS@F", list, "OSHA definitions");

    await t.step("a Form 301 definition started in the form", async () => {
      await definitionStarted(page, form, title);
      check(await control(page, "?PRLIM:SELECTEDDATES").isHidden(), "the date selection is offered for the log");
      await control(page, "?PRLIM:REPORTTYPE:301").check();
      await control(page, "?PRLIM:SELECTEDDATES").waitFor({ state: "visible" });
      check(await control(page, "?PRLIM:W2YEAR").isHidden(), "the reporting year is offered for the incident report");
    });

    await t.step("the definition saved", async () => {
      await definitionSaved(page, list, title);
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || ORIENTATION FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "OSHA|301|N", `the definition is stored as ${saved}`);
    });

    await definitionDeleted(t, page, list, title);
  },
};
