// The file and folder dialogs: they browse the company folder only, as the server lists it, with upload
// and download. The answer is a path relative to the company folder; the server resolves it.

import { get, post } from "./api.js";
import { okCancel } from "./dialogs.js";

function join(dir, name) { return dir ? `${dir}/${name}` : name; }

// "Reports|*.rpt|All Files|*.*" -> [{ label, test }]
function filters(text) {
  const parts = (text || "").split("|");
  const out = [];
  for (let i = 0; i + 1 < parts.length; i += 2) {
    // "*.*" means every file, dotted or not.
    const globs = parts[i + 1].split(";").map((g) => g.trim()).filter(Boolean).map((g) => g === "*.*" ? /^/ :
      new RegExp(`^${g.replace(/[.+^${}()[\]\\]/g, "\\$&").replace(/\*/g, ".*").replace(/\?/g, ".")}$`, "i"));
    out.push({ label: parts[i], test: (name) => globs.some((re) => re.test(name)) });
  }
  return out.length ? out : [{ label: "All Files", test: () => true }];
}

export function fileDialog(q, dialog, answer, folders) {
  const f = q.file || {};
  const start = folders ? q.text || "" : f.fileName || "";
  let dir = folders ? start : start.includes("/") ? start.slice(0, start.lastIndexOf("/")) : "";
  const where = document.createElement("p");
  where.className = "where";
  where.dataset.use = "files:dir";
  const listing = document.createElement("ul");
  listing.className = "files";
  listing.dataset.use = "files";
  const name = document.createElement("input");
  name.type = "text";
  name.dataset.use = "files:name";
  name.value = folders ? "" : start.slice(start.lastIndexOf("/") + 1);
  const kinds = filters(f.filter);
  const filter = document.createElement("select");
  filter.dataset.use = "files:filter";
  kinds.forEach((k, i) => filter.append(new Option(k.label, i)));
  filter.addEventListener("change", () => list());
  const error = document.createElement("p");
  error.className = "error";
  error.setAttribute("role", "alert");

  async function list() {
    const r = await get(`/api/files?dir=${encodeURIComponent(dir)}`);
    if (!r.ok) {
      error.textContent = await r.text();
      return;
    }
    const body = await r.json();
    dir = body.dir || "";
    where.textContent = `Company folder${dir ? ` / ${dir}` : ""}`;
    const rows = [];
    if (dir) rows.push(entry("..", true, () => { dir = dir.includes("/") ? dir.slice(0, dir.lastIndexOf("/")) : ""; list(); }));
    const kind = kinds[Number(filter.value) || 0];
    for (const e of body.entries) {
      if (e.dir) rows.push(entry(e.name, true, () => { dir = join(dir, e.name); list(); }));
      else if (!folders && kind.test(e.name)) {
        const row = entry(e.name, false, () => { name.value = e.name; });
        const link = document.createElement("a");
        link.href = `/api/files/download?path=${encodeURIComponent(join(dir, e.name))}`;
        link.download = e.name;
        link.textContent = "Download";
        link.dataset.use = "files:download";
        row.append(` ${e.size} bytes `, link);
        rows.push(row);
      }
    }
    listing.replaceChildren(...rows);
  }

  function entry(label, isDir, onPick) {
    const li = document.createElement("li");
    const b = document.createElement("button");
    b.type = "button";
    b.className = isDir ? "folder" : "file";
    b.textContent = isDir ? `${label}/` : label;
    b.dataset.use = `entry:${label}`;
    b.addEventListener("click", onPick);
    if (!isDir) b.addEventListener("dblclick", () => { name.value = label; choose(); });
    li.append(b);
    return li;
  }

  const upload = document.createElement("input");
  upload.type = "file";
  upload.dataset.use = "files:upload";
  upload.addEventListener("change", async () => {
    const file = upload.files[0];
    if (!file) return;
    const r = await post(`/api/files/upload?dir=${encodeURIComponent(dir)}&name=${encodeURIComponent(file.name)}`,
      file, "application/octet-stream");
    error.textContent = r.ok ? "" : await r.text();
    upload.value = "";
    if (r.ok) name.value = file.name;
    list();
  });

  function choose() {
    if (folders) answer({ text: dir });
    else if (name.value.trim()) answer({ text: join(dir, name.value.trim()) });
  }

  const nameLine = document.createElement("label");
  nameLine.append(folders ? "" : "File name ", folders ? "" : name);
  const uploadLine = document.createElement("label");
  uploadLine.append("Upload ", upload);
  dialog.append(where, listing);
  if (!folders) dialog.append(nameLine, filter);
  dialog.append(uploadLine, error, okCancel(choose, () => answer({})));
  dialog.querySelector('[data-use="button:OK"]').textContent = folders ? "Choose" : f.save ? "Save" : "Open";
  list();
}

