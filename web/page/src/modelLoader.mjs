// The join model, loaded into the engine the first time 还原 needs it: by
// its scripts from disk, fetched over http(s); and kept for offline use by
// an installed app after its first split.

import { EngineFault } from "./engine.mjs";
import { faultText, TEXT } from "./messages.mjs";
import { fetchModel, ModelDamagedError, ModelError, modelFromScripts } from "./model.mjs";
import { nextFrame } from "./tasks.mjs";
import { progress } from "./views.mjs";

function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = name;
    script.onload = () => {
      script.remove();
      resolve();
    };
    script.onerror = () => {
      script.remove();
      reject(new Error(name));
    };
    document.body.append(script);
  });
}

export class ModelLoader {
  constructor(zelk) {
    this.zelk = zelk;
    this.loading = null;
    this.kept = false;
    this.installed = self.matchMedia("(display-mode: standalone)").matches;
    self.addEventListener("appinstalled", () => (this.installed = true));
  }

  // Loads the model once; a failed load is tried again at the next call.
  // command: what needs it, as the page names it in a message.
  load(command = "还原") {
    this.loading ??= (async () => {
      const { file, bytes: size, chunks } = self.ZELK_DATA.model;
      if (location.protocol === "file:") {
        const bytes = await modelFromScripts(self, loadScript, chunks, size, (done, total) => progress.show(TEXT.modelLoading, done, total));
        await this.take(bytes);
        return;
      }
      const download = (init) =>
        fetchModel((url) => self.fetch(url, init), file, size, (done, total) => progress.show(TEXT.modelDownloading, done, total));
      try {
        await this.take(await download());
      } catch (error) {
        if (!(error instanceof EngineFault)) throw error;
        // A damaged copy may be the browser's HTTP cache's, kept for as long
        // as the host allowed: fetched once more from the host itself.
        try {
          await this.take(await download({ cache: "reload" }));
        } catch (again) {
          throw again instanceof EngineFault ? new ModelDamagedError(faultText(again.fault)) : again;
        }
      }
    })().catch((error) => {
      this.loading = null;
      if (error instanceof EngineFault) error = new ModelError(faultText(error.fault));
      if (error instanceof ModelError) error.command = command;
      throw error;
    });
    return this.loading;
  }

  async take(bytes) {
    progress.show(TEXT.modelPreparing, 1, 1);
    await nextFrame();
    this.zelk.loadModel(bytes);
  }

  // An installed app reads back offline too: the model is fetched once, in
  // the background (the service worker keeps it).
  keepForOffline() {
    if (!this.installed || this.kept || !location.protocol.startsWith("http")) return;
    this.kept = true;
    self
      .fetch(self.ZELK_DATA.model.file)
      .then((response) => response.arrayBuffer())
      .catch(() => (this.kept = false));
  }
}
