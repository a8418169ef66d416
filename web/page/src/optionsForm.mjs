// The 拆分方式 controls: restored from storage, each change kept as it is
// made, folded away on a narrow screen.

import { TEXT } from "./messages.mjs";
import { optionsSummary } from "./options.mjs";
import { wordCount } from "./wordField.mjs";
import { readOptions, writeOptions } from "./storage.mjs";
import { $ } from "./views.mjs";

// Wires the controls; gives the function that reads the options as they
// stand (and hands the set choice to the engine).
export function wireOptions(zelk, storage, status) {
  const stored = readOptions(storage);
  if (stored.unreadable) status(TEXT.optionsUnreadable, true);
  $("structures").checked = stored.options.structures;
  $("separator").value = stored.options.separator;
  $("mark").value = stored.options.mark;
  $("only").value = stored.options.only;
  $("keep").value = stored.options.keep;
  $("keep-markup").checked = stored.options.keepMarkup;
  $("one-per-word").checked = stored.options.onePerWord;
  $("vary-seed").value = stored.options.varySeed;

  function currentOptions() {
    const options = {
      structures: $("structures").checked,
      separator: $("separator").value,
      mark: $("mark").value,
      only: $("only").value,
      keep: $("keep").value,
      keepMarkup: $("keep-markup").checked,
      onePerWord: $("one-per-word").checked,
      varySeed: $("vary-seed").value,
    };
    zelk.chooseSet(options.structures ? "structures" : "");
    // 每个词只拆一个字 means something only with words to split.
    $("one-per-word").disabled = wordCount(options.only) === 0;
    $("options-summary").textContent = optionsSummary(options);
    return options;
  }
  currentOptions();
  // On a narrow screen the options fold away under their summary, so that
  // the result stands right under the buttons.
  const narrow = self.matchMedia("(max-width: 600px)");
  const fold = () => ($("options").open = !narrow.matches);
  fold();
  narrow.addEventListener("change", fold);
  // Each change of an option is kept as it is made, and said every time it
  // cannot be.
  const keepOptions = () => {
    if (!writeOptions(storage, currentOptions())) status(TEXT.optionsNotKept, true);
  };
  for (const id of ["structures", "keep-markup", "one-per-word"]) $(id).addEventListener("change", keepOptions);
  for (const id of ["separator", "mark", "only", "keep", "vary-seed"]) $(id).addEventListener("input", keepOptions);
  // 换一种: a new seed, and the sentence split again with it.
  $("vary-new").addEventListener("click", () => {
    $("vary-seed").value = String(self.crypto.getRandomValues(new Uint32Array(1))[0]);
    keepOptions();
    $("split").click();
  });
  return currentOptions;
}
