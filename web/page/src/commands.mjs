// The commands on the sentence: 拆分, 复制, 拆分并复制, 还原, and Ctrl+Enter.

import { TEXT } from "./messages.mjs";
import { ModelLoader } from "./modelLoader.mjs";
import { joinFault, joinForms, splitFault, splitForms, wordListFault } from "./options.mjs";
import { nextFrame } from "./tasks.mjs";
import { $, isLong, progress, resultText, showFieldFault, showResult } from "./views.mjs";

// An option at fault: said beside its field, which is brought into view and
// given the focus, and in the status line.
function refused(page, fault) {
  if (!fault) return false;
  page.status(fault.text, true);
  showFieldFault(fault.field, fault.text);
  return true;
}

// What a split says after it: the first that applies, or nothing.
// cut: what showResult said of a result shown only in part.
function splitStatus(result, options, longLength, cut) {
  if (result.ambiguous) return TEXT.ambiguous(options.separator);
  if (result.whole > 0) return TEXT.wholeOccurrences(result.whole);
  if (cut) return cut;
  return longLength > 0 ? TEXT.longResult(longLength) : "";
}

async function split(page, model) {
  const text = $("sentence").value;
  const options = page.currentOptions();
  if (refused(page, splitFault(page.zelk, options))) return false;
  const long = isLong(text);
  const forms = splitForms(options);
  // A varied split writes the shipped alternatives: only the choice of one
  // character per word needs the model.
  if (forms.onePerWord && !page.zelk.modelLoaded()) {
    progress.show(TEXT.modelLoading, 0, 1);
    await model.load("“每个词只拆一个字”");
  }
  let result;
  try {
    result = await page.zelk.split(text, forms, {
      progress: async (done, total) => {
        progress.show(TEXT.splitting, done, total);
        await nextFrame();
      },
    });
  } catch (error) {
    if (refused(page, wordListFault(error))) return false;
    throw error;
  }
  // The page draws between the last part and the result's layout.
  if (long) await nextFrame();
  const cut = showResult(result.text);
  page.status(splitStatus(result, options, long ? text.length : 0, cut));
  model.keepForOffline();
  return true;
}

async function copy(page) {
  const text = resultText();
  if (text === "") {
    page.status(TEXT.nothingToCopy);
    return;
  }
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Where the clipboard API is refused, the selection is copied: of the
    // whole result, which the box holds for the copy when it shows less.
    const box = $("result");
    const shown = box.value;
    if (shown.length < text.length) box.value = text;
    box.focus();
    box.select();
    const copied = document.execCommand("copy");
    if (shown.length < text.length) box.value = shown;
    if (!copied) {
      page.status(TEXT.copyRefused, true);
      return;
    }
  }
  page.status(TEXT.copied);
}

async function join(page, model) {
  const text = $("sentence").value;
  const options = page.currentOptions();
  if (refused(page, joinFault(page.zelk, options))) return;
  if (!page.zelk.modelLoaded()) {
    progress.show(TEXT.modelLoading, 0, 1);
    await model.load();
  }
  const long = isLong(text);
  const progressOfLong = async (done, total) => {
    if (!long) return;
    progress.show(TEXT.joining, done, total);
    await nextFrame();
  };
  const joined = await page.zelk.join(text, joinForms(options), { progress: progressOfLong });
  // Nothing read back (the sentence was never split): the result stays.
  if (joined === text) {
    page.status(TEXT.nothingJoined);
    return;
  }
  if (long) await nextFrame();
  const cut = showResult(joined);
  page.status(`${TEXT.joined}${cut}`);
}

// Wires the commands; gives {split}, which runs 拆分 as its button does.
export function wireCommands(page) {
  const model = new ModelLoader(page.zelk);
  const run = page.run;
  $("split").addEventListener("click", () => run(() => split(page, model)));
  $("copy").addEventListener("click", () => {
    page.status("");
    copy(page);
  });
  $("split-copy").addEventListener("click", () => run(async () => (await split(page, model)) && (await copy(page))));
  $("join").addEventListener("click", () => run(() => join(page, model)));
  document.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      run(() => split(page, model));
    }
  });
  return { split: () => run(() => split(page, model)) };
}
