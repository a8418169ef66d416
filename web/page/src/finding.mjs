// Finding characters by their parts or the parts' pinyin, the Rime package's
// download, and the coverage of the sentence.

import { EngineFault } from "./engine.mjs";
import { TEXT, faultText } from "./messages.mjs";
import { $, download, say, showCoverage, showFound } from "./views.mjs";
import { zip } from "./zip.mjs";

function find(page) {
  const typed = $("parts").value;
  const parts = typed.split(/\s+/).filter((part) => part);
  if (parts.length === 0) {
    $("found").replaceChildren();
    say("find-status", TEXT.noParts, true);
    $("parts").focus();
    return;
  }
  page.currentOptions();
  // Pinyin (nv zi) finds by the parts' readings; anything else is parts.
  const byPinyin = page.zelk.findByPinyin(typed);
  showFound(byPinyin ?? page.zelk.find(parts, $("exact").checked), parts);
}

function downloadRime(page) {
  page.currentOptions();
  try {
    const files = page.zelk.rimePackage();
    download(zip(files), "zelk-rime.zip", "application/zip");
    say("rime-status", TEXT.rimeWritten(files.length));
  } catch (error) {
    if (!(error instanceof EngineFault)) throw error;
    say("rime-status", faultText(error.fault), true);
  }
}

export function wireFinding(page) {
  $("find").addEventListener("click", () => find(page));
  $("parts").addEventListener("keydown", (event) => {
    if (event.key === "Enter" && !event.ctrlKey) find(page);
  });
  $("rime").addEventListener("click", () => downloadRime(page));
  $("coverage").addEventListener("click", () => {
    page.currentOptions();
    showCoverage(page.zelk.coverage($("sentence").value, 20));
  });
}
