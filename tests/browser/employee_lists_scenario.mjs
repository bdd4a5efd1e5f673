// The employee-list definitions at the browser on the demo company: the clerk opens the list from the
// Reports menu, adds a definition through its form (Print Labels closes the data boxes, and unticking it
// opens them again), sees it listed, prints it as the full employee listing to the previewer, begins
// another and gives it up (nothing added), and closes the list.
import { answer, control, definitionsOpened, message, pickRow, previewClosed, rows, top, until } from "./helpers.mjs";

export const employeeListsScenario = {
  name: "employee lists: the definitions and their form",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEEMPLOYEELISTLIMITS@F", "BrowseEmployeeListLimits", "employee list definitions");

    const before = (await rows(page)).length;
    await t.step("UpdateEmployeeListLimits from Add", async () => {
      await control(page, "?Insert").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill("Crew listing");
      await control(page, "?PRLIM:PRIORYEAR").click();
      await until(async () => await control(page, "?PRLIM:INCLUDEPERSONALDATA").isDisabled(), "the data boxes closed");
      await control(page, "?PRLIM:PRIORYEAR").click();
      await until(async () => await control(page, "?PRLIM:INCLUDEPERSONALDATA").isEnabled(), "the data boxes open");
      await control(page, "?OK").click();
      await top(page, "BrowseEmployeeListLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "the definition listed");
    });

    await t.step("the definition printed as the full listing to the previewer", async () => {
      await pickRow(page, "Crew listing");
      await control(page, "?Print").click();
      await previewClosed(page, "listing");
      await top(page, "BrowseEmployeeListLimits").waitFor();
    });

    await t.step("a second definition given up", async () => {
      await control(page, "?Insert").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseEmployeeListLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "nothing added");
    });

    await t.step("BrowseEmployeeListLimits closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowseEmployeeListLimits").waitFor({ state: "detached" });
    });
  },
};
