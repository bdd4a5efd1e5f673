// A clerk's session process dies while he works: the process is killed from outside, as the machine's
// memory killer or an administrator would, while he has a form open with typing in it and a second clerk
// has a form of her own open with typing in hers. He is told "Session Ended", his unsaved typing is gone,
// and he signs in again to a working menu; she goes on typing, saves, and the database holds what she saved.

import { readdirSync, readFileSync } from "node:fs";

import {
  answer, check, control, message, messageShown, open, pickRow, rows, signedIn, stored, top, until
} from "./helpers.mjs";

const states = "BROWSEPRSTATE@F";

// The processes whose parent is `parent`, from /proc.
function childrenOf(parent) {
  const out = [];
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, "utf8");
    } catch {
      continue;   // gone meanwhile
    }
    // "pid (comm) state ppid ...": the name may hold blanks and parentheses, so read after the last ")".
    const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
    if (ppid === parent) out.push(Number(name));
  }
  return out;
}

// The server forks one starter, and the starter a process per signed-in clerk.
function sessionProcesses(serverPid) {
  return new Set(childrenOf(serverPid).flatMap(childrenOf));
}

// Opens the state list, highlights `code` and opens its form for a change.
async function changeState(page, code, name) {
  await open(page, states, "BrowsePRState");
  await pickRow(page, code);
  await control(page, "?Change").click();
  await top(page, "UpdatePRState").waitFor();
  await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === name, `${name}'s form`);
}

export const sessionEndScenario = {
  name: "session end: a clerk's session process killed while another clerk types",
  async run(t) {
    const first = await t.browser();
    const second = await t.browser();
    const oregon = stored(t, "SELECT TaxID FROM PRSTATE WHERE StateID = 'OR'");
    const california = stored(t, "SELECT TaxID FROM PRSTATE WHERE StateID = 'CA'");
    const taxId = `OR-${Date.now() % 100000}`;

    let killed;
    await t.step("both clerks at work, each with typing in a form", async () => {
      await signedIn(second, "DEM", t.clerks.DEM);
      const before = sessionProcesses(t.serverPid);
      await signedIn(first, "CLK", t.clerks.CLK);
      const started = await until(() => {
        const now = [...sessionProcesses(t.serverPid)].filter((p) => !before.has(p));
        return now.length === 1 && now;
      }, "one new session process for CLK");
      killed = started[0];
      await changeState(second, "OR", "Oregon");
      await changeState(first, "CA", "California");
      await control(first, "?PRS:TaxID").fill("CA-NEVER-SAVED");
      await control(first, "?PRS:TaxID").press("Tab");
      await until(async () => (await control(first, "?PRS:TaxID").inputValue()).trim() === "CA-NEVER-SAVED", "CLK's typing taken");
      // Half of her Tax ID typed when his session dies.
      await control(second, "?PRS:TaxID").click();
      await second.keyboard.press("Control+A");
      await second.keyboard.type(taxId.slice(0, 3), { delay: 30 });
    });

    await t.step("the first clerk's session process killed", async () => {
      process.kill(killed, "SIGKILL");
      const shown = await messageShown(first, "Session Ended");
      check(shown.text === "Your session ended: it was killed. What its windows had not saved was undone; sign in again to go on.",
        `he is told "${shown.text}"`);
      check(await top(first).count() === 0, "his windows still show after his session ended");
      check(!sessionProcesses(t.serverPid).has(killed), "the killed session process is still there");
    });

    await t.step("the second clerk types on and saves", async () => {
      await second.keyboard.type(taxId.slice(3), { delay: 30 });
      check((await control(second, "?PRS:TaxID").inputValue()) === taxId, "her typing was disturbed");
      await control(second, "?PRS:TaxID").press("Tab");
      await control(second, "?OK").click();
      await top(second, "BrowsePRState").waitFor();
      await until(() => stored(t, "SELECT TaxID FROM PRSTATE WHERE StateID = 'OR'") === taxId, "her Tax ID saved");
      check(await message(second).count() === 0, "she was asked something");
    });

    await t.step("the first clerk signs in again to a working menu", async () => {
      await answer(first, "OK");
      await first.locator("#signin-form").waitFor({ state: "visible" });
      await signedIn(first, "CLK", t.clerks.CLK);
      await open(first, states, "BrowsePRState");
      await until(async () => (await rows(first)).some((r) => r[0] === "CA"), "the states listed");
      check(stored(t, "SELECT TaxID FROM PRSTATE WHERE StateID = 'CA'") === california, "his unsaved typing reached the database");
      // What the dead session held is let go: California opens for a change again.
      await pickRow(first, "CA");
      await control(first, "?Change").click();
      await top(first, "UpdatePRState").waitFor();
      check(await message(first).count() === 0, `the change was refused: ${await message(first).locator(".text").innerText().catch(() => "")}`);
      await control(first, "?Cancel").click();
      await top(first, "BrowsePRState").waitFor();
      await control(first, "?Close").click();
      await top(first, "BrowsePRState").waitFor({ state: "detached" });
    });

    // The demo's Oregon as it was, for whatever runs after.
    stored(t, `UPDATE PRSTATE SET TaxID = '${oregon.replace(/'/g, "''")}' WHERE StateID = 'OR'`);
    await control(second, "?Close").click();
  },
};
