/*
 * Runs one zelk-clip invocation against a Desktop: it parses the arguments, then either shows the
 * help or version, or transforms the clipboard's text and puts it back. Every outcome and every
 * fault becomes a message through Say instead of escaping, so the caller sees only the exit status
 * and the replaced flag.
 */
#include "clip/ClipRun.h"

#include <iostream>
#include <random>

#include "clip/ClipOptions.h"
#include "clip/ClipWork.h"
#include "tools/FaultTexts.h"
#include "tools/ToolRun.h"

namespace zelk::clip {

namespace {

// Tells the user, and says it on standard error too for a run from a console.
void Say(Desktop& desktop, const std::string& message) {
    std::cerr << "zelk-clip: " << message << "\n";
    desktop.Tell(message);
}

int Run(const ClipOptions& options, Desktop& desktop, bool& replaced) {
    if (options.help) {
        desktop.Show(tool::HelpText(ClipUsage()));
        return 0;
    }
    if (options.version) {
        desktop.Show(tool::VersionText());
        return 0;
    }
    // A fresh seed is drawn on every run, but Split uses it only with --vary.
    const ClipResult result = Transform(options, desktop.ClipboardText(), std::random_device()());
    switch (result.outcome) {
        case ClipOutcome::NoText:
            Say(desktop, options.join ? "剪贴板里没有文字：请先复制要还原的拆分文字。"
                                      : "剪贴板里没有文字：请先复制要拆分的文字。");
            // An empty clipboard ends with status 1, while text left unchanged counts as success
            // (0).
            return 1;
        case ClipOutcome::Unchanged:
            Say(desktop, options.join ? "剪贴板里没有可以还原的拆分，保持原样。"
                                      : "剪贴板里没有可以拆分的字，保持原样。");
            return 0;
        case ClipOutcome::Replaced:
            desktop.PutOnClipboard(result.text);
            replaced = true;
            return 0;
    }
    return 0;
}

}  // namespace

int RunClip(std::span<char* const> arguments, Desktop& desktop, bool& replaced) {
    ClipOptions options;
    try {
        options = ParseClipOptions(arguments);
    } catch (const tool::UsageFault& fault) {
        Say(desktop, std::string(fault.what()) + " (zelk-clip --help)");
        return 2;
    }
    // The prefix is chosen before Run, so an exception from any stage gets the wording of the
    // action that was asked for.
    const std::string failed = options.join ? "还原剪贴板失败：" : "拆分剪贴板失败：";
    try {
        return Run(options, desktop, replaced);
    } catch (const std::exception& error) {
        Say(desktop, failed + tool::FaultTextOf(error));
    }
    // This is reached only after a caught exception.
    return 1;
}

}  // namespace zelk::clip
