// The EEO definitions at the browser on the demo company: the clerk opens the list from the Reports menu,
// adds a CC-257 definition in the form (the classification field shown for that type alone), prints it from
// the form, where the demo company's posted lines are outside its dates, and deletes it again.

import {
  answer, check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, message, stored,
  top
} from "./helpers.mjs";

const title = "CC-257 for the annex";
const list = "BrowseEEOLimits";
const form = "UpdateEEOLimits";

export const eeoScenario = {
  name: "eeo: a CC-257 definition added, printed without detail and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEEEOLIMITS@F", list, "EEO definitions");

    await t.step("a CC-257 definition filled in the form", async () => {
      await definitionStarted(page, form, title);
      check(await control(page, "?LOC:CLASSIFICATION").isHidden(), "the classification field shows for a combined report");
      await control(page, "?PRLIM:REPORTTYPE:U").check();
      await control(page, "?LOC:CLASSIFICATION").waitFor({ state: "visible" });
      await control(page, "?LOC:CLASSIFICATION").selectOption("Classification");
      await control(page, "?PRLIM:SELECTEDDATES").check();
      await control(page, "?PRLIM:DATEFROM").fill("3/1/24");
      await control(page, "?PRLIM:DATEFROM").press("Tab");
      await control(page, "?PRLIM:DATETO").fill("3/31/24");
      await control(page, "?PRLIM:DATETO").press("Tab");
      await control(page, "?CoveredArea").fill("Fresno SMSA");
      await control(page, "?CoveredArea").press("Tab");
    });

    await t.step("printed from the form: nothing within its dates", async () => {
      await control(page, "?SaveAndPrint").click();
      await message(page).waitFor();
      check((await message(page).textContent()).includes("There is no detail within the specified limits."),
        "the empty selection is not told");
      await answer(page, "OK");
      await top(page, form).waitFor();
    });

    await t.step("the definition saved", async () => {
      await definitionSaved(page, list, title);
      const saved = stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || QUARTER || '|' || TRIM(AccountFrom) FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === "EEO|U|16|Fresno SMSA", `the definition is stored as ${saved}`);
    });

    await definitionDeleted(t, page, list, title);
  },
};
