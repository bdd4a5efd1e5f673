// The minimal page: sign-in, the menu, and the clerk's state shown raw as it streams in.
"use strict";

let csrf = "";
let events = null;

function $(id) { return document.getElementById(id); }

async function post(path, body) {
  return fetch(path, {
    method: "POST",
    headers: { "Content-Type": "application/json", "X-CSRF-Token": csrf },
    body: JSON.stringify(body || {}),
    credentials: "same-origin",
  });
}

function showSignIn() {
  if (events) { events.close(); events = null; }
  csrf = "";
  $("desk").hidden = true;
  $("signin").hidden = false;
}

async function showDesk(session) {
  csrf = session.csrf;
  $("clerk").textContent = session.user;
  $("signin").hidden = true;
  $("desk").hidden = false;
  const menu = await fetch("/api/menu", { credentials: "same-origin" });
  const list = $("menu");
  list.replaceChildren();
  if (menu.ok) {
    for (const item of await menu.json()) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = item.caption;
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
  const show = (e) => {
    const state = JSON.parse(e.data);
    $("state").textContent = JSON.stringify(state, null, 2);
    if (state.signedOut) showSignIn();
  };
  events.addEventListener("state", show);
  events.addEventListener("change", show);
}

async function start() {
  const r = await fetch("/api/session", { credentials: "same-origin" });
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
