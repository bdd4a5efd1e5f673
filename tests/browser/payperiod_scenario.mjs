// A clerk's pay period at the browser on the demo company, by the keyboard where a clerk would use it: the
// employees beside the batches, an employee added, a week of daily lines and a row of the weekly grid, the
// proof listing, the tagged batch's time exported for the payroll service (ADP's file), the posting, the
// checks opened while the print question waits, the direct-deposit voucher e-mailed, and the check
// register. Everything is typed at a clerk's pace (30 ms a key), and the typing steps are repeated twenty times
// with nothing lost. How fast the answers come is the serve bench's to measure: here a wait only ends a test
// that would otherwise hang, so a loaded machine never fails it.
//
// The export stands before the posting: the time exports read the batches' unposted timesheets, which the
// posting takes away.

import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

import { check, control, message, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

const employees = "BROWSEPREMP@F";
const batches = "BROWSEPRBATCH@F";
const pace = { delay: 30 };
const answerWithin = 20000;

// A day number of the runtime (4 is 1 January 1801) as MMDDYYYY.
function mmddyyyy(day) {
  const d = new Date(Date.UTC(1801, 0, 1) + (day - 4) * 86400000);
  const two = (n) => String(n).padStart(2, "0");
  return two(d.getUTCMonth() + 1) + two(d.getUTCDate()) + d.getUTCFullYear();
}

// ADP's amount form, from a stored value in hundredths: two places, no grouping, empty for zero.
function adpAmount(hundredths) {
  const n = Number(hundredths);
  if (n === 0) return "";
  const a = Math.abs(n);
  return `${n < 0 ? "-" : ""}${Math.floor(a / 100)}.${String(a % 100).padStart(2, "0")}`;
}

// ADP's file number: the external number without leading blanks, its first 6 characters or padded with
// zeros on the left to 6; without one, the employee number in 6 digits.
function adpFileNumber(external, employee) {
  const x = external.trimStart().trimEnd();
  if (!x) return String(employee).padStart(6, "0");
  return x.length > 6 ? x.slice(0, 6) : x.padStart(6, "0");
}

const adpHeader = "Co Code,Batch ID,File #,Temp Cost Number,Reg Hours,O/T Hours,Reg Earnings,O/T Earnings," +
  "Hours 3 Code,Hours 3 Amount,Earnings 3 Code,Earnings 3 Amount,Adjust Ded Code,Adjust Ded Amount,Special Action";

// The data lines ADP's time file must hold for a batch, from its stored timesheets: one per line of each
// timesheet ('T'), deductions (5) and non-taxable other pay (4) left out.
function adpLinesOf(t, batch, code) {
  const out = stored(t, `SELECT h.EmployeeID, h.ENDDATE, COALESCE(e.ExternalID, ''), d.REGHOURS, d.OVTHOURS, d.RegEarnings,
      d.OvtEarnings, d.PREMIUMHOURS, d.PremiumEarnings
    FROM PRTIMHD h JOIN PRTIMDET d ON d.TIMESHEETID = h.TimesheetID LEFT JOIN PREMP e ON e.EmployeeID = h.EmployeeID
    WHERE CAST(h.BatchID AS INTEGER) = ${batch} AND h.TYPE = 'T' AND d.RecordType NOT IN (4, 5)`);
  return out.split("\n").filter(Boolean).map((row) => {
    const [employee, end, external, reg, ovt, regPay, ovtPay, prem, premPay] = row.split("|");
    return [code, mmddyyyy(Number(end)), adpFileNumber(external, employee), "", adpAmount(reg), adpAmount(ovt),
      adpAmount(regPay), adpAmount(ovtPay), "Prem Hours", adpAmount(prem), "Prem Earnings", adpAmount(premPay), "", "", ""].join(",");
  });
}

// Presses a message box's button by the keyboard: Tab to it, then Enter.
async function pressInMessage(page, caption) {
  const button = message(page).locator(`[data-use=${JSON.stringify(`button:${caption}`)}]`);
  for (let i = 0; i < 8 && !(await button.evaluate((b) => b === document.activeElement)); i++)
    await page.keyboard.press("Tab");
  check(await button.evaluate((b) => b === document.activeElement), `Tab never reached the message's ${caption}`);
  await page.keyboard.press("Enter");
  await message(page).waitFor({ state: "detached", timeout: answerWithin });
}

// The message box the last key brought: its caption and text.
async function messageWithin(page, timeout = answerWithin) {
  await message(page).waitFor({ timeout });
  return { caption: await message(page).locator(".title").textContent(), text: await message(page).locator(".text").innerText() };
}

function windowOf(page, procedure) {
  return page.locator(`#windows > section.window[data-procedure=${JSON.stringify(procedure)}]`);
}

const focused = (page) => page.evaluate(() => document.activeElement?.dataset?.use || "");
const stateOf = async (page) => Number(await page.locator("#desk").getAttribute("data-state"));

// The server's answer to what the clerk just did: a state newer than `since`.
async function answered(page, since, what) {
  await until(async () => (await stateOf(page)) > since, `the answer to ${what}`, answerWithin);
}

// Tab (Shift+Tab back) until the focus is on the control with that use name.
async function tabTo(page, use, most = 120) {
  // Shift+Tab when the control comes before the focus on the window.
  const back = await top(page).evaluate((section, use) => {
    const el = [...section.querySelectorAll("[data-use]")].find((e) => e.dataset.use === use);
    const at = document.activeElement;
    return !!(el && at && section.contains(at) && (el.compareDocumentPosition(at) & Node.DOCUMENT_POSITION_FOLLOWING));
  }, use);
  for (let i = 0; i < most; i++) {
    if ((await focused(page)) === use) return;
    await page.keyboard.press(back ? "Shift+Tab" : "Tab");
  }
  throw new Error(`Tab never reached ${use}`);
}

// Types into a field at the clerk's pace and leaves it with Tab: the field holds all of it, the focus stays
// in it while typing, and the server answers, showing the text it took.
async function typeField(page, use, text, { shown = text } = {}) {
  await tabTo(page, use);
  const was = await control(page, use).inputValue();
  await page.keyboard.press("Control+A");
  await page.keyboard.type(text, pace);
  const typed = await page.evaluate(() => ({ use: document.activeElement?.dataset?.use, value: document.activeElement?.value }));
  check(typed.use === use && typed.value === text, `typing "${text}" into ${use} left ${JSON.stringify(typed)}`);
  const before = await stateOf(page);
  await page.keyboard.press("Tab");
  if (was !== text) await answered(page, before, `${use} left`);
  const shows = (v) => (shown instanceof RegExp ? shown.test(v) : v === shown);
  await until(async () => shows((await control(page, use).inputValue()).trim()), `${use} showing "${shown}"`, answerWithin)
    .catch(async (e) => { throw new Error(`${e.message}: it shows "${await control(page, use).inputValue()}"`); });
}

// Presses a button by the keyboard; `then` is the window expected on top afterwards.
async function pressKey(page, use, then) {
  await tabTo(page, use);
  await page.keyboard.press("Enter");
  if (then) await top(page, then).waitFor({ timeout: 5000 });
}

// A tab chosen with the mouse, shown before typing goes on (keys typed before it shows would go to the tab left).
async function chooseTab(page, name) {
  const tab = top(page).getByRole("tab", { name, exact: true });
  await tab.click();
  await until(async () => (await tab.getAttribute("aria-selected")) === "true", `the ${name} tab shown`, answerWithin);
}

// Takes each message box the window shows with its first (default) button until the window wanted is on
// top; answers the texts seen.
async function through(page, procedure, most = 6) {
  const seen = [];
  await until(async () => {
    if ((await message(page).count()) === 1 && seen.length < most) {
      seen.push(await message(page).locator(".text").innerText());
      await page.keyboard.press("Enter");
      await message(page).waitFor({ state: "detached" }).catch(() => {});
    }
    return (await top(page, procedure).count()) === 1 && (await message(page).count()) === 0;
  }, `${procedure} on top after its messages`).catch(async (e) => {
    throw new Error(`${e.message} (messages ${JSON.stringify(seen)}, refusal "${await page.locator("#refusal").textContent()}", ` +
      `focus ${await focused(page)})`);
  });
  return seen;
}

// Prints a report from its saved definitions' list: whatever it asks first (a preview wanted?) takes the
// default answer, the preview prints, and the PDF is offered.
async function printDefinition(page, procedure) {
  await top(page, procedure).waitFor({ timeout: answerWithin });
  const offered = page.locator('#downloads a[data-use="download"]');
  const before = await offered.count();
  await top(page).getByRole("button", { name: /^(&?Print|Print Report|Run)$/ }).first().click({ timeout: 5000 }).catch(async (e) => {
    const buttons = await top(page).locator("button[data-use]").evaluateAll((bs) => bs.map((b) => `${b.dataset.use}=${b.textContent}`));
    throw new Error(`${e.message}: ${JSON.stringify(buttons)}`);
  });
  const preview = page.locator("dialog.question.preview[open]");
  await until(async () => {
    if ((await message(page).count()) === 1) await page.keyboard.press("Enter");
    return (await preview.count()) === 1 || (await offered.count()) > before;
  }, `the report of ${procedure} shown or printed`);
  if (await preview.count()) {
    await preview.locator('[data-use="button:Print"]').click();
    await preview.waitFor({ state: "detached" });
  }
  await until(async () => (await offered.count()) > before, `the report of ${procedure} offered`);
  await through(page, procedure);
}

export const payPeriodScenario = {
  name: "payperiod: a clerk's pay period by the keyboard",
  async run(t) {
    const page = await t.browser();

    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the employees beside the batches, each brought forward by a click", async () => {
      await open(page, employees, "BrowsePREmp");
      await open(page, batches, "BrowsePRBatch");
      const a = await windowOf(page, "BrowsePREmp").boundingBox(), b = await windowOf(page, "BrowsePRBatch").boundingBox();
      check(a.y < b.y + b.height && b.y < a.y + a.height, `the employees stand above the batches: ${JSON.stringify([a, b])}`);
      const box = await windowOf(page, "BrowsePREmp").locator(".caption").boundingBox();
      await page.mouse.click(box.x + 20, box.y + box.height / 2);
      await top(page, "BrowsePREmp").waitFor({ timeout: answerWithin });
    });

    const id = "105";
    await t.step("an employee added by the keyboard", async () => {
      await control(page, "?Browse:1").focus();
      await pressKey(page, "?Insert", "UpdatePREmp");
      await typeField(page, "?PRE:EMPLOYEEID", id);
      await typeField(page, "?PRE:FIRSTNAME", "Lena");
      await typeField(page, "?PRE:LASTNAME", "Ortiz");
      await typeField(page, "?PRE:ADDRESS1", "12 Quarry Road");
      await typeField(page, "?PRE:CITY", "Fresno");
      await typeField(page, "?PRE:STATE", "CA");
      await typeField(page, "?PRE:ZIP", "93701");
      await chooseTab(page, "Rates");
      await typeField(page, "?PRE:REGULARRATE", "31.25", { shown: "31.2500" });
      await pressKey(page, "?OK");
      await through(page, "BrowsePREmp");
      check(stored(t, `SELECT LastName || ',' || State || ',' || RegularRate FROM PREMP WHERE EmployeeID = ${id}`) === "Ortiz,CA,31.25",
        `employee ${id} stored as ${stored(t, `SELECT LastName, State, RegularRate FROM PREMP WHERE EmployeeID = ${id}`)}`);
    });

    await t.step("a timesheet with a week of daily lines, by the keyboard", async () => {
      const box = await windowOf(page, "BrowsePRBatch").locator(".caption").boundingBox();
      await page.mouse.click(box.x + 20, box.y + box.height / 2);
      await top(page, "BrowsePRBatch").waitFor({ timeout: answerWithin });
      const list = await rows(page, "?BROWSE:1");
      const i = list.findIndex((r) => r[1].trim() === "2");
      check(i >= 0, `no batch 2 in ${JSON.stringify(list)}`);
      await control(page, "?BROWSE:1").locator("tbody tr").nth(i).click();
      await until(async () => (await control(page, "?BROWSE:1").locator("tbody tr.selected").innerText()).includes("next"),
        "batch 2 highlighted");
      await pressKey(page, "?INSERT");
      await until(async () => ["SetPayPeriod", "UpdatePRTimHd"].includes(await top(page).getAttribute("data-procedure")),
        "the timesheet form");
      if ((await top(page).getAttribute("data-procedure")) === "SetPayPeriod") await pressKey(page, "?OK", "UpdatePRTimHd");
      await typeField(page, "?ENTEREDEMPLOYEE", id);
      for (const day of ["12/14/26", "12/15/26", "12/16/26", "12/17/26", "12/18/26"]) {
        await pressKey(page, "?INSERT", "UpdatePRTimDetDaily");
        await typeField(page, "?PRTD:Date", day);
        await typeField(page, "?PRTD:JobID", "CIVIC");
        await typeField(page, "?PRTD:CostCode", "2000", { shown: /^2000/ });
        await typeField(page, "?PRTD:REGHOURS", "8", { shown: "8.00" });
        await pressKey(page, "?OK");
        await through(page, "UpdatePRTimHd");
      }
      await t.shootAll("a week of daily lines");
      await until(async () => (await rows(page, "?LIST")).length >= 5, "five daily lines listed");
    });

    await t.step("a row of the weekly grid, Monday to Friday along the row", async () => {
      await chooseTab(page, "Weekly");
      await pressKey(page, "?ADD:2", "UpdatePRTempQ");
      // The week in the shop: a distribution of its own beside the daily lines on the job.
      await tabTo(page, "?QDETAILTYPE");
      const before = await stateOf(page);
      await page.keyboard.press("g");
      await page.keyboard.press("Tab");
      await answered(page, before, "the detail type chosen");
      await until(async () => (await control(page, "?QDETAILTYPE").inputValue()).startsWith("G/L"), "G/L Account chosen", answerWithin);
      await typeField(page, "?QGLACCOUNT", "5100", { shown: /^5100/ });
      // The week's columns start on the company's first day: the clerk starts on Monday's.
      const names = await top(page).locator("table.grid thead tr").first().evaluate((tr) =>
        [...tr.querySelectorAll("[data-use]")].map((el) => [el.dataset.use, (el.value ?? el.textContent).trim()]));
      const mondayColumn = Number((/^\?DAY(\d+)NAME$/.exec(names.find(([, v]) => v.startsWith("Mon"))?.[0] || "") || [])[1] || 0);
      check(mondayColumn >= 1 && mondayColumn <= 7, `no Monday among ${JSON.stringify(names)}`);
      // A week whose Monday comes too late for five days along the row (the period's end falls on a
      // Sunday or Monday on some days of the run) takes its five days from the row's first column.
      const monday = mondayColumn <= 3 ? mondayColumn : 1;
      await tabTo(page, `?QREGHOURS${monday}`);
      for (let day = 0; day < 5; day++) {
        await page.keyboard.type("2", pace);
        await page.keyboard.press("Tab");
      }
      await t.shootAll("the week typed along the row");
      for (let day = monday; day < monday + 5; day++)
        await until(async () => (await control(page, `?QREGHOURS${day}`).inputValue()).trim() === "2.00",
          `column ${day}'s regular hours shown as 2.00`, answerWithin);
      for (const use of [`?QOVTHOURS${monday}`, `?QOVTHOURS${monday + 2}`, ...(monday > 1 ? ["?QREGHOURS1"] : [])])
        check((await control(page, use).inputValue()).trim() === "", `${use} took hours`);
      await pressKey(page, "?OK");
      await through(page, "UpdatePRTimHd");
      const sheet = await top(page).getAttribute("data-window");
      await pressKey(page, "?OK");
      // The batch has repetitive entry: the next timesheet is offered at once, and Esc gives it up.
      await until(async () => {
        if ((await message(page).count()) === 1) await page.keyboard.press("Enter");
        return (await top(page, "UpdatePRTimHd").getAttribute("data-window").catch(() => sheet)) !== sheet;
      }, "the next timesheet offered");
      await page.keyboard.press("Escape");
      await through(page, "BrowsePRBatch");
      const hours = stored(t, `SELECT SUM(REGHOURS) FROM PRTIMDET WHERE EMPLOYEEID = ${id}`);
      check(Number(hours) === 5000, `employee ${id} has ${hours} hundredths of regular hours, not 50.00`);
      const shop = stored(t, `SELECT COUNT(*) FROM PRTIMDET WHERE EMPLOYEEID = ${id} AND REGHOURS = 200 AND GLACCOUNT LIKE '5100%'`);
      check(Number(shop) === 5, `${shop} shop days of 2 hours for employee ${id}, not 5`);
    });

    await t.step("the batch tagged and its proof listing", async () => {
      await control(page, "?DASTAG").click();
      await control(page, "?PROOFLIST").click();
      await until(async () => (await top(page).getAttribute("data-procedure")) !== "BrowsePRBatch" || (await message(page).count()) > 0,
        "the proof listing asked for", 5000);
      await printDefinition(page, "BrowseTimeProofLimits");
      await t.shootAll("the proof listing");
      await control(page, "?Close").click();
      await top(page, "BrowsePRBatch").waitFor({ timeout: answerWithin });
    });

    await t.step("the tagged batch's time exported for ADP, by the keyboard", async () => {
      const folder = path.join(t.company, "adp-transfer");
      mkdirSync(folder, { recursive: true });
      // The company's code with the service, a site setting beside the transfer folder's.
      const ini = path.join(t.company, "ZWSetup.ini");
      const settings = readFileSync(ini, "utf8");
      check(settings.includes("[Norvane Tessaro]"), "the suite's settings have no section of their own");
      writeFileSync(ini, settings.replace(/\[Norvane Tessaro\](\r?\n)/, (m, eol) => `${m}ADP Company Code=TSR${eol}`));
      const expected = adpLinesOf(t, 2, "TSR");
      check(expected.filter((l) => l.split(",")[2] === "000105").length === 10, `employee ${id}'s ten lines are not in the batch`);
      await pressKey(page, "?EXPORT");
      const asked = await messageWithin(page);
      check(asked.caption === "Select Export Type", `the export asked "${asked.caption}"`);
      await pressInMessage(page, "ADP");
      await top(page, "ExportADP").waitFor({ timeout: answerWithin });
      await typeField(page, "?LOC:DESTINATION", folder);
      await pressKey(page, "?PROCEED");
      const done = await messageWithin(page);
      // The message names the folder as the clerk knows it: inside the company folder.
      check(done.caption === "Process Complete" && done.text.includes("adp-transfer") && !done.text.includes(t.company),
        `the export said "${done.caption}": ${done.text}`);
      await page.keyboard.press("Enter");
      await message(page).waitFor({ state: "detached", timeout: answerWithin });
      const [header, ...lines] = readFileSync(path.join(folder, "ADP_Time_Export.csv"), "utf8").split(/\r?\n/).filter(Boolean);
      check(header === adpHeader, `the header line is "${header}"`);
      check(lines.every((l) => l.split(",").length === 15), "a line without its 15 fields");
      check(JSON.stringify([...lines].sort()) === JSON.stringify([...expected].sort()),
        `the lines ${JSON.stringify(lines)}, not ${JSON.stringify(expected)}`);
      // Her week as the service reads it: five days of 8 hours on the job, five of 2 in the shop.
      const hers = lines.filter((l) => l.split(",")[2] === "000105").map((l) => l.split(",")[4]).sort();
      check(JSON.stringify(hers) === JSON.stringify([..."22222"].map(() => "2.00").concat([..."88888"].map(() => "8.00"))),
        `her regular hours ${JSON.stringify(hers)}`);
      // The offer comes as its own event, which may follow the message the clerk has already closed.
      await page.locator('#downloads a[data-use="download"]', { hasText: "ADP_Time_Export.csv" }).first()
        .waitFor({ timeout: 5000 }).catch(() => check(false, "the file is not offered to the clerk"));
      await pressKey(page, "?CLOSE", "BrowsePRBatch");
    });

    await t.step("the batch posted", async () => {
      await control(page, "?POST").click();
      const seen = [];
      await until(async () => {
        if ((await message(page).count()) === 1) {
          const text = await message(page).locator(".text").innerText();
          seen.push(text);
          // The posting's own question says No unless the clerk says Yes.
          if (text.includes("Do you wish to post them now?"))
            await message(page).locator('[data-use="button:Yes"]').click();
          else
            await page.keyboard.press("Enter");
          await message(page).waitFor({ state: "detached" }).catch(() => {});
        }
        // Stored at the commit, told after it: the clerk answers the posting's last word too.
        return seen.some((text) => / have been posted\.$/.test(text.trim())) &&
          Number(stored(t, `SELECT COUNT(*) FROM PRTIMHD WHERE EmployeeID = ${id}`)) === 0;
      }, "the timesheet posted", 60000).catch((e) => { throw new Error(`${e.message}; messages ${JSON.stringify(seen)}`); });
      await through(page, "BrowsePRBatch");
      await t.shootAll("posted");
    });

    await t.step("the checks printed, opened while the print question waits", async () => {
      await open(page, "PAYCHECKOPTIONS@F", "PaycheckOptions");
      // The carpenter's voucher is drawn on the checking account, chosen from the list by its number typed.
      await tabTo(page, "?DDCASHACCOUNT");
      await page.keyboard.type("1010", pace);
      const choosing = await stateOf(page);
      await page.keyboard.press("Tab");
      await answered(page, choosing, "the direct-deposit account chosen");
      await until(async () => (await control(page, "?DDCASHACCOUNT").inputValue()).trim().startsWith("1010"),
        "account 1010 chosen", answerWithin);
      await control(page, "?SELECTEMPLOYEES").check();
      await control(page, "?AVLIST").waitFor({ state: "visible" });
      // Hers, and the carpenter's next week, paid by direct deposit.
      for (const [n, name] of [["Ortiz", "her check"], ["Alvarez", "the carpenter's voucher"]]) {
        const list = await rows(page, "?AVLIST");
        const i = list.findIndex((r) => r.join(" ").includes(n));
        check(i >= 0, `${n} is not among the unpaid: ${JSON.stringify(list)}`);
        await control(page, "?AVLIST").locator("tbody tr").nth(i).click();
        await control(page, "?ADD").click();
        await until(async () => (await rows(page, "?PAYLIST")).some((r) => r.join(" ").includes(n)), `${name} on the pay list`);
      }
      await control(page, "?PRINT").click();
      let asked = null;
      await until(async () => {
        const on = await top(page).getAttribute("data-procedure").catch(() => "");
        if ((await message(page).count()) === 1) {
          const text = await message(page).locator(".text").innerText();
          if (text.includes("Did all checks print properly?")) return (asked = text);
          await page.keyboard.press("Enter");
          await message(page).waitFor({ state: "detached" }).catch(() => {});
        } else if (on === "SwapPaperWindow" || on === "DDepPaperWindow") {
          await control(page, "?CONTINUE").click();
          await until(async () => (await top(page).getAttribute("data-window").catch(() => "")) !== on, "the paper prompt left").catch(() => {});
        }
        return false;
      }, "the print question", 60000);
      // The checks the clerk is asked about open from the question itself, each under a name of its own.
      const links = message(page).locator('a[data-use="download"]');
      check(await links.count() >= 1, "the question offers no document to look at");
      const names = await links.allTextContents();
      check(new Set(names).size === names.length, `documents offered under one name: ${JSON.stringify(names)}`);
      const [download] = await Promise.all([page.waitForEvent("download"), links.first().click()]);
      const file = t.artifact("checks.pdf");
      await download.saveAs(file);
      check(readFileSync(file).subarray(0, 5).toString() === "%PDF-", "the checks opened are no PDF");
      check(await message(page).count() === 1, "the question went when the checks were opened");
      await message(page).locator('[data-use="button:Yes"]').click();
      await until(async () => {
        if ((await message(page).count()) === 1) await page.keyboard.press("Enter");
        const on = await top(page).getAttribute("data-procedure").catch(() => "");
        if (on === "SwapPaperWindow") await control(page, "?CONTINUE").click().catch(() => {});
        return on === "EmailVouchers" && (await message(page).count()) === 0;
      }, "the posted run's vouchers offered for e-mail", 60000);
    });

    await t.step("the carpenter's voucher e-mailed, by the keyboard", async () => {
      const mail = path.join(t.company, "Mail");
      const before = new Set(existsSync(mail) ? readdirSync(mail) : []);
      const listed = await rows(page, "?LIST1");
      check(listed.length === 1 && JSON.stringify(listed).includes("Alvarez"), `the vouchers listed: ${JSON.stringify(listed)}`);
      await typeField(page, "?EMAILFROM", "Demo Clerk <payroll@tessaro.example>");
      const sending = await stateOf(page);
      await pressKey(page, "?EMAILSEND");
      await answered(page, sending, "Send Email");
      // The message goes over SMTP to the demo's mail server; the window tells how it went once it has.
      const told = await messageWithin(page, 30000);
      check(told.text === "Email sending finished: sent 1, failed 0.", `the sending ended with "${told.text}"`);
      await page.keyboard.press("Enter");
      await message(page).waitFor({ state: "detached", timeout: answerWithin });
      const arrived = await until(() => {
        const now = existsSync(mail) ? readdirSync(mail).filter((f) => !before.has(f)) : [];
        return now.length > 0 && now;
      }, "the message kept by the mail server");
      check(arrived.length === 1, `the mail server kept ${JSON.stringify(arrived)}`);
      const m = readFileSync(path.join(mail, arrived[0]), "latin1");
      const head = m.slice(0, m.search(/\r?\n\r?\n/));
      check(/^To:.*rosa\.alvarez@example\.com/mi.test(head), `not to the carpenter: ${head}`);
      check(/^From:.*payroll@tessaro\.example/mi.test(head), `not from the clerk's address: ${head}`);
      check(/^Subject: Direct Deposit Pay Voucher from /mi.test(head), `another subject: ${head}`);
      // Her voucher rides along as a PDF.
      const part = /Content-Type: application\/pdf[^]*?\r?\n\r?\n([A-Za-z0-9+\/=\r\n]+)/i.exec(m);
      check(part, "the message has no PDF part");
      check(Buffer.from(part[1].replace(/\s+/g, ""), "base64").subarray(0, 5).toString("latin1") === "%PDF-",
        "the attachment is no PDF");
      await pressKey(page, "?CLOSE");
      await until(async () => {
        if ((await message(page).count()) === 1) await page.keyboard.press("Enter");
        return (await windowOf(page, "PaycheckOptions").count()) === 0 && (await windowOf(page, "EmailVouchers").count()) === 0;
      }, "the check run ended");
    });

    await t.step("the check register printed", async () => {
      await open(page, "BROWSEPRCHECKREGISTERLIMITS@F", "BrowsePRCheckRegisterLimits");
      await printDefinition(page, "BrowsePRCheckRegisterLimits");
      await control(page, "?Close").click();
      await windowOf(page, "BrowsePRCheckRegisterLimits").waitFor({ state: "detached" });
    });

    await t.step("typing at a clerk's pace, twenty times, with nothing lost", async () => {
      await top(page, "BrowsePREmp").waitFor().catch(() => {});
      const box = await windowOf(page, "BrowsePREmp").locator(".caption").boundingBox();
      await page.mouse.click(box.x + 20, box.y + box.height / 2);
      await top(page, "BrowsePREmp").waitFor({ timeout: answerWithin });
      const list = await rows(page, "?Browse:1");
      const i = list.findIndex((r) => r.includes("Ortiz, Lena"));
      check(i >= 0, `employee ${id} not listed: ${JSON.stringify(list)}`);
      await control(page, "?Browse:1").locator("tbody tr").nth(i).click();
      await until(async () => (await control(page, "?Browse:1").locator("tr.selected").innerText()).includes("Ortiz"),
        "the employee highlighted", answerWithin);
      await control(page, "?Browse:1").focus();
      await pressKey(page, "?Change", "UpdatePREmp");
      await chooseTab(page, "General");
      for (let round = 0; round < 20; round++) {
        const [city, state] = round % 2 ? ["Fresno", "CA"] : ["Reno", "NV"];
        await typeField(page, "?PRE:ADDRESS2", `Unit ${round + 1}`);
        await typeField(page, "?PRE:CITY", city);
        await typeField(page, "?PRE:STATE", state);
        // "Change Tax State?": the clerk keeps the tax state (Esc is No).
        if (await message(page).waitFor({ timeout: answerWithin }).then(() => true, () => false)) {
          check(await message(page).locator("button:focus").textContent() === "Yes", "the question's default answer has no focus");
          await page.keyboard.press("Escape");
          await message(page).waitFor({ state: "detached", timeout: answerWithin });
        }
      }
      await pressKey(page, "?OK");
      await through(page, "BrowsePREmp");
      check(stored(t, `SELECT City || ',' || State || ',' || Address2 FROM PREMP WHERE EmployeeID = ${id}`) === "Fresno,CA,Unit 20",
        `employee ${id} kept ${stored(t, `SELECT City, State, Address2 FROM PREMP WHERE EmployeeID = ${id}`)}`);
    });
  },
};
