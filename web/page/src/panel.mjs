// The 库 panel: the user's own entries looked up, saved, deleted (after a
// confirmation), exported and imported, and taken over when another tab of
// the page changes them.

import { TEXT } from "./messages.mjs";
import { ENTRIES_KEY } from "./storage.mjs";
import { $, download } from "./views.mjs";

function report(page, result) {
  page.panelStatus(result.text, result.error);
  if ("value" in result) $("value").value = result.value;
  if (result.focus) $(result.focus).focus();
}

// 删除 asks first; the key asked about is the one deleted.
function wireDelete(page) {
  let pendingDelete = null;
  const closeConfirm = () => {
    $("confirm").hidden = true;
    pendingDelete = null;
  };
  $("delete").addEventListener("click", () => {
    const key = $("key").value;
    const refused = page.entries.refuseDelete(key);
    if (refused) {
      closeConfirm();
      report(page, refused);
      return;
    }
    pendingDelete = key;
    $("confirm-text").textContent = TEXT.deleteQuestion(key);
    $("confirm").hidden = false;
    $("confirm-yes").focus();
  });
  $("confirm-yes").addEventListener("click", () => {
    const key = pendingDelete;
    closeConfirm();
    if (key !== null) report(page, page.entries.remove(key));
    $("delete").focus();
  });
  $("confirm-no").addEventListener("click", () => {
    closeConfirm();
    page.panelStatus("");
    $("delete").focus();
  });
}

// 导出, the unreadable copies' export, and 导入 of a file.
function wireFiles(page) {
  $("export").addEventListener("click", () => {
    const { tsv, count } = page.entries.export();
    download(tsv, "zelk-entries.tsv");
    page.panelStatus(TEXT.exported(count));
  });
  $("export-unreadable").addEventListener("click", () => {
    const copies = page.store.unreadableCopies();
    if (copies.length > 0) download(copies[copies.length - 1].value, "zelk-entries-unreadable.tsv");
  });
  $("import").addEventListener("change", async () => {
    const file = $("import").files[0];
    $("import").value = "";
    if (!file) return;
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      page.panelStatus(TEXT.fileUnreadable(file.name), true);
      return;
    }
    report(page, page.entries.import(bytes, file.name));
  });
}

export function wirePanel(page) {
  $("export-unreadable").hidden = page.store.unreadableCopies().length === 0;
  $("ku").addEventListener("click", () => {
    const open = $("panel").hidden;
    $("panel").hidden = !open;
    $("ku").setAttribute("aria-expanded", String(open));
    if (open) $("key").focus();
  });
  for (const id of ["lookup", "save", "delete", "export"]) $(id).addEventListener("click", () => page.panelStatus(""), { capture: true });
  $("lookup").addEventListener("click", () => report(page, page.entries.lookup($("key").value)));
  $("save").addEventListener("click", () => report(page, page.entries.save($("key").value, $("value").value)));
  wireDelete(page);
  wireFiles(page);
  // Another tab of the page changed the entries: take them over.
  self.addEventListener("storage", (event) => {
    if (event.key !== ENTRIES_KEY) return;
    const problem = page.entries.load();
    page.panelStatus(problem ? problem.text : TEXT.changedElsewhere, Boolean(problem));
  });
}
