// The page: sign-in, the menu, and the clerk's windows drawn from the state the server streams.

import { get, post, setToken } from "./api.js";
import * as windows from "./render.js";
import { helpAsked, resetHelp, resetRefusals, showDownloads, showHelp, showProgress, showQuestion, showRefusal }
  from "./dialogs.js";

let events = null;
// The clerk's desks: each item opened from the menu runs its windows on a desk of its own.
const deskOf = new Map();       // window id -> desk
const captionOf = new Map();    // window id -> caption
let lastLink = 0;

function $(id) { return document.getElementById(id); }

function showSignIn() {
  if (events) { events.close(); events = null; }
  setToken("");
  windows.clear();
  deskOf.clear();
  captionOf.clear();
  lastLink = 0;
  $("desks").replaceChildren();
  $("links").replaceChildren();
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
    let group = null;
    for (const item of await menu.json()) {
      if (item.group !== group) {
        group = item.group;
        const heading = document.createElement("li");
        heading.className = "menu-group";
        heading.textContent = group;
        list.append(heading);
      }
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
  showDesks(state);
  document.body.classList.toggle("waiting", state.cursor === "Wait");
  showQuestion(state.question, state.downloads);
  windows.refocus();
  showProgress($("progress"), state.progress);
  showRefusal($("refusal"), state.refusal);
  showDownloads($("downloads"), state.downloads);
  $("downloads").closest("section").hidden = !(state.downloads || []).length && !$("links").children.length;
  showLink(state.link);
  // Help is for the window it was asked in, while that window is the one on top (help asked outside any
  // window names none).
  const order = state.order || [];
  const top = order[order.length - 1];
  showHelp($("help"), state.help && (!state.help.window || state.help.window === top) ? state.help : null);
  $("desk").dataset.state = state.number;
  // The last window closed: a procedure that failed says why.
  if (before > 0 && windows.windowCount() === 0) sessionNote();
}

// The bar of open desks: each shows the caption of its window on top; the one in front is pressed.
function showDesks(state) {
  const order = state.order || [];
  for (const w of state.windows || []) {
    if (w.snapshot) {
      deskOf.set(w.id, w.desk);
      captionOf.set(w.id, w.snapshot.caption);
    } else if (w.diff && "caption" in w.diff) {
      captionOf.set(w.id, w.diff.caption);
    }
  }
  for (const id of [...deskOf.keys()]) if (!order.includes(id)) { deskOf.delete(id); captionOf.delete(id); }
  const tops = new Map();    // desk -> its window on top, in the order the desks are published
  for (const id of order) {
    const desk = deskOf.get(id);
    tops.delete(desk);
    tops.set(desk, id);
  }
  const front = deskOf.get(order[order.length - 1]);
  const bar = $("desks");
  bar.replaceChildren();
  for (const [desk, id] of [...tops].sort((a, b) => a[0] - b[0])) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = windows.plain(captionOf.get(id) || "");
    button.dataset.use = `desk:${desk}`;
    button.setAttribute("aria-pressed", String(desk === front));
    button.addEventListener("click", async () => {
      const r = await post("/api/focus", { window: id });
      if (!r.ok) $("desk-error").textContent = await r.text();
    });
    bar.append(button);
  }
  bar.hidden = tops.size < 2;
}

// A web address the desktop would have opened goes to a new tab; the link stays offered in case the
// browser blocked the tab.
function showLink(link) {
  if (!link || link.number <= lastLink) return;
  lastLink = link.number;
  if (!/^(https?|mailto):/i.test(link.url)) return;
  const a = document.createElement("a");
  a.href = link.url;
  a.target = "_blank";
  a.rel = "noopener noreferrer";
  a.textContent = link.url;
  a.dataset.use = "link";
  const li = document.createElement("li");
  li.append(a);
  $("links").prepend(li);
  while ($("links").children.length > 5) $("links").lastChild.remove();
  $("downloads").closest("section").hidden = false;
  window.open(link.url, "_blank", "noopener");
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
    $("signin-error").textContent = r.status === 401
      ? "The user ID or the password is wrong. A user who has no password yet cannot sign in: whoever runs " +
        "the server sets one with tespr passwd USERID in the company folder."
      : await r.text();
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
