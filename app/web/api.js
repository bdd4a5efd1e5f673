// Talking to the server: JSON posts carrying the session's CSRF token, and the clerk's actions in the order
// the clerk made them.

let csrf = "";

export function setToken(token) { csrf = token; }

export function post(path, body, type = "application/json") {
  return fetch(path, {
    method: "POST",
    headers: { "Content-Type": type, "X-CSRF-Token": csrf },
    body: type === "application/json" ? JSON.stringify(body || {}) : body,
    credentials: "same-origin",
  });
}

export function get(path) {
  return fetch(path, { credentials: "same-origin", cache: "no-store" });
}

// Several fetches may race over separate connections; the server takes actions in arrival order, so each
// waits for the one before it.
let queue = Promise.resolve();

export function act(body) {
  const sent = queue.then(() => post("/api/action", body)).catch(() => null);
  queue = sent;
  return sent;
}
