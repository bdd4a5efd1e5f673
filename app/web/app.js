// The page: sign-in, the menu, and the clerk's windows drawn from the state the server streams.

import { get, post, setToken } from "./api.js";
import * as windows from "./render.js";
import { helpAsked, resetHelp, resetRefusals, showDownloads, showHelp, showProgress, showQuestion, showRefusal }
  from "./dialogs.js";

let events = null;

function $(id) { return document.getElementById(id); }

function showSignIn() {
  if (events) { events.close(); events = null; }
  setToken("");
  windows.clear();
  showQuestion(null);
  resetRefusals();
  resetHelp($("help"));
  $("desk").hidden = true;
  $("signin").hidden = false;
  $("user").focus();
}

async function showDesk(session) {
  setToken(session.csrf);
  $("clerk").textContent = session.user;
  $("signin").hidden = true;
  $("desk").hidden = false;
  const menu = await get("/api/menu");
  const list = $("menu");
  list.replaceChildren();
  if (menu.ok) {
    for (const item of await menu.json()) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = item.caption;
      button.dataset.use = `menu:${item.export}`;
      button.addEventListener("click", async () => {
        const r = await post("/api/open", { export: item.export });
        $("desk-error").textContent = r.ok ? "" : await r.text();
      });
      const li = document.createElement("li");
      li.append(button);
      list.append(li);
    }
  }
  events = new EventSource("/api/events");
  const take = (e) => show(JSON.parse(e.data));
  events.addEventListener("state", take);
  events.addEventListener("change", take);
  // The stream retries by itself; a session that ended (idle time, server restart) goes back to sign-in.
  events.addEventListener("error", async () => {
    const r = await get("/api/session");
    if (r.status === 401) showSignIn();
  });
}

function show(state) {
  if (state.signedOut) {
    showSignIn();
    return;
  }
  const before = windows.windowCount();
  windows.apply(state);
  $("menu").closest("nav").classList.toggle("busy", windows.windowCount() > 0);
  document.body.classList.toggle("waiting", state.cursor === "Wait");
  showQuestion(state.question);
  showProgress($("progress"), state.progress);
  showRefusal($("refusal"), state.refusal);
  showDownloads($("downloads"), state.downloads);
  showHelp($("help"), state.help);
  $("desk").dataset.state = state.number;
  // The last window closed: a procedure that failed says why.
  if (before > 0 && windows.windowCount() === 0) sessionNote();
}

async function sessionNote() {
  const r = await get("/api/session");
  if (r.ok) $("desk-error").textContent = (await r.json()).failure || "";
}

async function start() {
  windows.mount($("windows"));
  $("windows").addEventListener("help-asked", helpAsked);
  const r = await get("/api/session");
  if (r.ok) await showDesk(await r.json());
  else showSignIn();
}

$("signin-form").addEventListener("submit", async (e) => {
  e.preventDefault();
  const r = await post("/api/signin", { user: $("user").value, password: $("password").value });
  $("password").value = "";
  if (!r.ok) {
    $("signin-error").textContent = "The user ID or the password is wrong.";
    return;
  }
  $("signin-error").textContent = "";
  await showDesk(await r.json());
});

$("signout").addEventListener("click", async () => {
  await post("/api/signout");
  showSignIn();
});

start();
