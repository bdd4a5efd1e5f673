// The calculator a field opens: the clerk types or clicks a sum; "=" works it out. Parsed here, never
// evaluated as script.

export function evaluate(text) {
  let at = 0;
  const src = text.replace(/\s+/g, "");
  const peek = () => src[at];
  const number = () => {
    const m = /^(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/.exec(src.slice(at));
    if (!m) throw new Error("a number is missing");
    at += m[0].length;
    return parseFloat(m[0]);
  };
  const factor = () => {
    if (peek() === "-") { at++; return -factor(); }
    if (peek() === "+") { at++; return factor(); }
    if (peek() === "(") {
      at++;
      const v = sum();
      if (peek() !== ")") throw new Error("a bracket is not closed");
      at++;
      return v;
    }
    return number();
  };
  const product = () => {
    let v = factor();
    while (peek() === "*" || peek() === "/") {
      const op = src[at++];
      const r = factor();
      v = op === "*" ? v * r : v / r;
    }
    return v;
  };
  const sum = () => {
    let v = product();
    while (peek() === "+" || peek() === "-") {
      const op = src[at++];
      const r = product();
      v = op === "+" ? v + r : v - r;
    }
    return v;
  };
  const v = sum();
  if (at !== src.length || !Number.isFinite(v)) throw new Error("not a sum");
  return Math.round(v * 1e10) / 1e10;
}

// Draws the calculator into `dialog`; `done` gets the result as text, or null for Cancel.
export function calculator(dialog, start, done) {
  const display = document.createElement("input");
  display.type = "text";
  display.value = (start || "").trim();
  display.dataset.use = "calculator:display";
  const keys = document.createElement("div");
  keys.className = "calc-keys";
  const work = () => {
    try {
      display.value = String(evaluate(display.value));
      display.classList.remove("invalid");
      return true;
    } catch {
      display.classList.add("invalid");
      return false;
    }
  };
  for (const k of ["7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", ".", "C", "+", "(", ")", "="]) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = k;
    b.dataset.use = `calc:${k}`;
    b.addEventListener("click", () => {
      if (k === "C") display.value = "";
      else if (k === "=") work();
      else display.value += k;
    });
    keys.append(b);
  }
  display.addEventListener("keydown", (e) => {
    if (e.key === "Enter") {
      e.preventDefault();
      work();
    }
  });
  const ok = document.createElement("button");
  ok.type = "button";
  ok.textContent = "OK";
  ok.dataset.use = "button:OK";
  ok.addEventListener("click", () => { if (work()) done(display.value); });
  const cancel = document.createElement("button");
  cancel.type = "button";
  cancel.textContent = "Cancel";
  cancel.dataset.use = "button:Cancel";
  cancel.addEventListener("click", () => done(null));
  const row = document.createElement("div");
  row.className = "buttons";
  row.append(ok, cancel);
  dialog.append(display, keys, row);
}
