// The railroad definitions at the browser on the demo company: the clerk opens the list from the Reports
// menu, adds a CT-1 definition in the form (the Form G-440 group off for it), saves it, prints it,
// which opens the CT-1 setup on the definition's year, closes the setup and deletes the definition.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, pickRow, stored, top,
  until
} from "./helpers.mjs";

const title = "Annual CT-1 return";
const list = "BrowseRRLimits";
const form = "UpdateRRLimits";

export const railroadScenario = {
  name: "railroad: a CT-1 definition added, printed into its setup and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSERRLIMITS@F", list, "railroad definitions");

    await t.step("a CT-1 definition saved", async () => {
      await definitionStarted(page, form, title);
      await control(page, "?PRLIM:REPORTTYPE:CT1").check();
      await control(page, "?PRLIM:W2YEAR").fill("2024");
      await control(page, "?PRLIM:W2YEAR").press("Tab");
      await until(async () => await control(page, "?PRLIM:LOCALTAX:1").isDisabled(), "the sheet group disabled for a CT-1");
      await definitionSaved(page, list, title);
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

    await definitionDeleted(t, page, list, title);
  },
};
